// Test helpers: one demo database per test program, and small readers.
#pragma once

#include "db/RowStore.h"
#include "db/SqliteDriver.h"
#include "embedded/Demo.h"
#include "embedded/Install.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace rel::embedded::testing {

// The options of the shared demo database (the build makes TEST_DEMO_DB
// with the same ones): the default size, a fixed end.
inline DemoOptions sharedDemoOptions()
{
    DemoOptions o;
    o.end = QDate(2026, 3, 10);
    return o;
}

// A private copy of the build's demo database, made on first use; it lives
// until the test program ends, so tests may change it.
inline const QString& sharedDemoPath()
{
    static QTemporaryDir dir;
    static const QString path = [] {
        install();
        const QString p = dir.filePath(QStringLiteral("demo.db"));
        if (!QFile::copy(QStringLiteral(TEST_DEMO_DB), p))
            throw std::runtime_error("cannot copy " TEST_DEMO_DB);
        QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner);
        return p;
    }();
    return path;
}

// Runs plain SQLite text on a database file and returns the result.
inline db::RowStore nativeQuery(const QString& path, const std::string& sql)
{
    db::SqliteDriver driver(path);
    db::RowStore out;
    driver.executeNative(sql, {}, out);
    return out;
}

// The single integer a native query returns.
inline std::int64_t nativeCount(const QString& path, const std::string& sql)
{
    const db::RowStore out = nativeQuery(path, sql);
    EXPECT_EQ(out.rowCount(), 1) << sql;
    return out.rowCount() == 1 ? out.value(0, 0).integer() : -1;
}

} // namespace rel::embedded::testing
