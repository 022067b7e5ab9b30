// A throw-away SQLite database file for the database-layer tests: created in
// a temporary folder, filled with plain SQL, and a Connection pointed at it.
#pragma once

#include "db/Connection.h"
#include "db/DbError.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace rel::db::testing {

class TestDatabase {
public:
    // `script` is plain SQLite SQL run once on the new file.
    explicit TestDatabase(const char* script)
    {
        runScript(path(), script);
        connection_.setTarget(Target::sqlite(path()));
    }

    // Runs plain SQLite SQL on a database file (created when missing).
    static void runScript(const QString& file, const char* script)
    {
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
        // Test files need no durability; syncing each statement only slows the run.
        sqlite3_exec(db, "PRAGMA synchronous = OFF; PRAGMA journal_mode = MEMORY;", nullptr, nullptr, nullptr);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, script, nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    QString path() const { return dir_.filePath(QStringLiteral("central.db")); }
    const QTemporaryDir& dir() const { return dir_; }
    Connection& connection() { return connection_; }

private:
    QTemporaryDir dir_;
    Connection connection_{QStringLiteral("dbTeste"), QStringLiteral("dbCentral"), {}};
};

// The message of the DbError that `action` throws; a test failure when it
// throws none.
template <class Action>
QString dbErrorOf(Action&& action)
{
    try {
        action();
    } catch (const DbError& e) {
        return e.message();
    }
    ADD_FAILURE() << "no DbError thrown";
    return {};
}

} // namespace rel::db::testing
