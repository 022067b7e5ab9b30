// A fresh embedded central database for the data-module and application-core
// tests: the program's schema, functions and procedures, no rows, in a
// temporary folder; plus a data module on it with in-memory criteria and
// scripted messages. Tests add only the rows their case needs.
#pragma once

#include "data/DMprincipal.h"
#include "db/Connection.h"
#include "db/SqliteDriver.h"
#include "embedded/Install.h"
#include "embedded/Schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace rel::testing {

class Central {
public:
    Central()
    {
        EXPECT_TRUE(QFile::copy(emptyCentral(), path()));
        QFile::setPermissions(path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        connection.setTarget(db::Target::sqlite(path()));
    }

    QString path() const { return dir_.filePath(QStringLiteral("central.db")); }

    // Plain SQLite statements on the file (through a connection that knows
    // the schema's collation).
    void exec(const char* sql)
    {
        db::SqliteDriver driver(path());
        char* error = nullptr;
        const int rc = sqlite3_exec(driver.handle(), sql, nullptr, nullptr, &error);
        const std::string message = error ? error : "";
        sqlite3_free(error);
        ASSERT_EQ(rc, SQLITE_OK) << message << "\n" << sql;
    }

private:
    // The schema is built once per test program and copied for each test.
    static QString emptyCentral()
    {
        static QTemporaryDir dir;
        static const QString path = [] {
            embedded::install();
            const QString p = dir.filePath(QStringLiteral("empty.db"));
            embedded::createSchema(p);
            return p;
        }();
        return path;
    }

    QTemporaryDir dir_;

public:
    db::Connection connection{QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"), {}};
    data::MemoryCriteria criteria;
    data::ScriptedMessages messages;
    data::TDMprincipal dm{connection, criteria, messages};
};

} // namespace rel::testing
