// Rows read ahead: a report's main query returns with its first rows while a
// second connection reads the rest on a thread. Whatever the reader does
// with the query, it must see exactly what a whole fetch gives, failures
// included, and the main connection must go on working beside the reading.
#include "db/DbError.h"
#include "db/Query.h"
#include "db/SqliteDriver.h"

#include "TestDatabase.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <thread>

namespace rel::db {
namespace {

using testing::TestDatabase;
using Clock = std::chrono::steady_clock;

// 5,000 rows: far more than the reading hands over at a time. Row 3,000
// holds the one integer whose absolute value SQLite refuses.
constexpr const char* kSchema = R"sql(
CREATE TABLE tLinha (N INTEGER PRIMARY KEY, V INTEGER, Texto VARCHAR(20), Em DATETIME);
WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c WHERE n < 5000)
INSERT INTO tLinha SELECT n, CASE WHEN n = 3000 THEN -9223372036854775807 - 1 ELSE n * 7 END,
    CASE WHEN n % 10 = 0 THEN NULL ELSE 'linha ' || n END,
    printf('2012-03-%02d %02d:%02d:00.000', 1 + n % 28, n % 24, n % 60) FROM c;
)sql";

constexpr const char* kAllRows = "SELECT N, Texto, Em FROM tLinha ORDER BY N DESC";

QString rowText(const Query& q)
{
    QStringList cells;
    for (int c = 0; c < q.fieldCount(); ++c)
        cells << q.field(c).text();
    return cells.join(u'\t');
}

QStringList walk(Query& q)
{
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << rowText(q);
    return rows;
}

// The moves a reader makes right after opening, before the reading is over:
// each must land where it does on a whole fetch.
struct Move {
    const char* name;
    std::function<void(Query&)> apply;
};

const Move kMoves[] = {
    {"recordCount", [](Query& q) { EXPECT_EQ(q.recordCount(), 5000); }},
    {"last", [](Query& q) { q.last(); }},
    {"moveTo", [](Query& q) { q.moveTo(4321); }},
    {"moveTo past the end", [](Query& q) { q.moveTo(9999); }},
    {"hasRow then prior", [](Query& q) {
         EXPECT_TRUE(q.hasRow(4999));
         EXPECT_FALSE(q.hasRow(5000));
         q.moveTo(2);
         q.prior();
     }},
};

TEST(QueryReadAhead, GivesTheRowsOfAWholeFetchWhateverTheReaderDoes)
{
    TestDatabase db(kSchema);
    Query whole(db.connection());
    whole.setSql(QString::fromLatin1(kAllRows));
    whole.open();
    const QStringList expected = walk(whole);
    ASSERT_EQ(expected.size(), 5000);

    Query ahead(db.connection());
    ahead.setSql(QString::fromLatin1(kAllRows));
    ahead.open(Query::Fetch::Ahead);
    EXPECT_FALSE(ahead.eof());
    EXPECT_EQ(walk(ahead), expected);
    EXPECT_EQ(ahead.recordCount(), 5000);

    for (const Move& move : kMoves) {
        SCOPED_TRACE(move.name);
        whole.close();
        whole.open();
        ahead.close();
        ahead.open(Query::Fetch::Ahead);
        move.apply(whole);
        move.apply(ahead);
        EXPECT_EQ(ahead.recNo(), whole.recNo());
        EXPECT_EQ(ahead.eof(), whole.eof());
        EXPECT_EQ(ahead.bof(), whole.bof());
        EXPECT_EQ(rowText(ahead), rowText(whole));
    }
}

TEST(QueryReadAhead, AnEmptyResultEndsAtOnceWithItsColumns)
{
    TestDatabase db(kSchema);
    Query q(db.connection());
    q.setSql(QStringLiteral("SELECT N, Texto FROM tLinha WHERE N < 0"));
    q.open(Query::Fetch::Ahead);
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_TRUE(q.fieldByName(QStringLiteral("Texto")).isNull());
}

TEST(QueryReadAhead, AFailureWhileReadingReachesTheReaderAsADatabaseError)
{
    TestDatabase db(kSchema);
    Query q(db.connection());
    q.setSql(QStringLiteral("SELECT N, ABS(V) AS A FROM tLinha ORDER BY N"));
    q.open(Query::Fetch::Ahead);
    int read = 0;
    const QString message = testing::dbErrorOf([&] {
        for (; !q.eof(); q.next()) {
            EXPECT_EQ(q.fieldByName(QStringLiteral("A")).asInteger(), 7 * (read + 1));
            ++read;
        }
    });
    EXPECT_EQ(message, QStringLiteral("integer overflow"));
    EXPECT_LE(read, 2999) << "no row at or after the failing one";
    // The query still answers, and opens again.
    EXPECT_THROW(q.recordCount(), DbError) << "a result cut short is never passed off as complete";
    q.close();
    q.setSql(QStringLiteral("SELECT N FROM tLinha WHERE N <> 3000"));
    q.open(Query::Fetch::Ahead);
    EXPECT_EQ(q.recordCount(), 4999);
}

TEST(QueryReadAhead, ClosingWhileReadingStopsTheReading)
{
    TestDatabase db(kSchema);
    // 25 million rows: reading them all would take many seconds.
    const QString huge = QStringLiteral("SELECT a.N, b.Texto FROM tLinha a, tLinha b");
    const auto started = Clock::now();
    {
        Query q(db.connection());
        q.setSql(huge);
        q.open(Query::Fetch::Ahead);
        EXPECT_FALSE(q.eof());
        q.close();
        q.open(Query::Fetch::Ahead); // and once more, left to the destructor
        q.next();
    }
    EXPECT_LT(Clock::now() - started, std::chrono::seconds(20));
    Query after(db.connection());
    after.setSql(QStringLiteral("SELECT COUNT(*) AS Total FROM tLinha"));
    after.open();
    EXPECT_EQ(after.fieldByName(QStringLiteral("Total")).asInteger(), 5000);
}

// What only this connection sees -- rows of its open transaction, its
// temporary tables -- is read on this connection, not ahead on another.
TEST(QueryReadAhead, WhatOnlyThisConnectionSeesIsStillRead)
{
    TestDatabase db(kSchema);
    auto& driver = dynamic_cast<SqliteDriver&>(db.connection().driver());
    RowStore none;
    driver.executeNative("CREATE TEMP TABLE tSo (N INTEGER)", {}, none);
    driver.executeNative("INSERT INTO tSo VALUES (1), (2), (3)", {}, none);
    Query temp(db.connection());
    temp.setSql(QStringLiteral("SELECT N FROM tSo ORDER BY N"));
    temp.open(Query::Fetch::Ahead);
    EXPECT_EQ(temp.recordCount(), 3);

    driver.executeNative("BEGIN", {}, none);
    driver.executeNative("DELETE FROM tLinha WHERE N > 10", {}, none);
    Query q(db.connection());
    q.setSql(QStringLiteral("SELECT N FROM tLinha"));
    q.open(Query::Fetch::Ahead);
    EXPECT_EQ(q.recordCount(), 10) << "the uncommitted delete counts";
    q.close();
    driver.executeNative("ROLLBACK", {}, none);
}

// A write on the main connection while a result is read ahead waits for the
// reading to end; committing beside it would fail once the database's busy
// timeout (5 s) ran out. The reading is slowed to take longer than that.
TEST(QueryReadAhead, AWriteWaitsForTheReadingInsteadOfFailing)
{
    SqliteDriver::registerInstaller([](sqlite3* handle) {
        sqlite3_create_function_v2(
            handle, "dbo_devagar", 1, SQLITE_UTF8, nullptr,
            [](sqlite3_context* ctx, int, sqlite3_value** argv) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                sqlite3_result_value(ctx, argv[0]);
            },
            nullptr, nullptr, nullptr);
    });
    TestDatabase db(kSchema);
    Query slow(db.connection());
    slow.setSql(QStringLiteral("SELECT dbo.devagar(N) AS Lento FROM tLinha WHERE N <= 3000 ORDER BY N"));
    slow.open(Query::Fetch::Ahead);
    ASSERT_FALSE(slow.eof());

    Query write(db.connection());
    write.setSql(QStringLiteral("UPDATE tLinha SET Texto = 'novo' WHERE N = 1"));
    EXPECT_NO_THROW(write.open());
    EXPECT_EQ(slow.recordCount(), 3000);
    Query check(db.connection());
    check.setSql(QStringLiteral("SELECT Texto FROM tLinha WHERE N = 1"));
    check.open();
    EXPECT_EQ(check.fieldByName(QStringLiteral("Texto")).asString(), QStringLiteral("novo"));
}

} // namespace
} // namespace rel::db
