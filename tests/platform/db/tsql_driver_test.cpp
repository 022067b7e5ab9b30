// The embedded driver's plain path: opening files, binding values, reading
// columns with their kinds and the cells with their types.
#include "db/DbError.h"
#include "db/SqliteDriver.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <QTime>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace rel::db {
namespace {

class SqliteDriverTest : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        driver_ = std::make_unique<SqliteDriver>(dir_.filePath("t.db"), true);
        run("CREATE TABLE t (id INTEGER, small SMALLINT, name VARCHAR(20), price FLOAT, at DATETIME, note TEXT)");
        run("INSERT INTO t VALUES (1, 2, 'um', 1.5, '2024-03-01 10:20:30.456', NULL)");
    }
    void run(const std::string& sql, std::vector<Value> params = {})
    {
        RowStore out;
        driver_->executeNative(sql, params, out);
    }
    QTemporaryDir dir_;
    std::unique_ptr<SqliteDriver> driver_;
};

TEST_F(SqliteDriverTest, ColumnKindsComeFromDeclaredTypes)
{
    RowStore out;
    driver_->executeNative("SELECT id, small, name, price, at, note, id + 1 AS plus FROM t", {}, out);
    const auto& cols = out.columns();
    ASSERT_EQ(cols.size(), 7u);
    EXPECT_EQ(cols[0].kind, FieldKind::Integer);
    EXPECT_EQ(cols[1].kind, FieldKind::SmallInt);
    EXPECT_EQ(cols[2].kind, FieldKind::String);
    EXPECT_EQ(cols[2].size, 20);
    EXPECT_EQ(cols[3].kind, FieldKind::Float);
    EXPECT_EQ(cols[4].kind, FieldKind::DateTime);
    EXPECT_EQ(cols[5].kind, FieldKind::String);
    EXPECT_EQ(cols[6].name, "plus");
    EXPECT_EQ(cols[6].kind, FieldKind::Integer); // no declared type: the first row's value decides
    ASSERT_EQ(out.rowCount(), 1);
    EXPECT_EQ(out.value(0, 0), Value(1));
    EXPECT_EQ(out.value(0, 2), Value("um"));
    EXPECT_EQ(out.value(0, 3), Value(1.5));
    EXPECT_EQ(out.value(0, 4), Value(QDateTime(QDate(2024, 3, 1), QTime(10, 20, 30, 456))));
    EXPECT_TRUE(out.isNull(0, 5));
}

TEST_F(SqliteDriverTest, ParametersBindPositionallyWithDateTimesInStorageForm)
{
    run("INSERT INTO t (id, name, at) VALUES (?, ?, ?)",
        {Value(7), Value(QStringLiteral("ção")), Value(QDateTime(QDate(2024, 3, 2), QTime(0, 0, 0, 5)))});
    RowStore out;
    driver_->executeNative("SELECT name, at FROM t WHERE id = ?", std::vector<Value>{Value(7)}, out);
    ASSERT_EQ(out.rowCount(), 1);
    EXPECT_EQ(out.value(0, 0), Value(QStringLiteral("ção")));
    EXPECT_EQ(out.value(0, 1), Value(QDateTime(QDate(2024, 3, 2), QTime(0, 0, 0, 5))));
    RowStore raw;
    driver_->executeNative("SELECT '[' || at || ']' AS raw FROM t WHERE id = 7", {}, raw);
    EXPECT_EQ(raw.value(0, 0), Value("[2024-03-02 00:00:00.005]"));
}

TEST_F(SqliteDriverTest, FailuresCarrySqliteMessage)
{
    RowStore out;
    try {
        driver_->executeNative("SELECT nope FROM t", {}, out);
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_STREQ(e.what(), "no such column: nope");
    }
    EXPECT_THROW(SqliteDriver(dir_.filePath("missing/x.db")), DbError);
}

// What is wrong with the file or the table, said in Portuguese instead of
// SQLite's own words.
struct FileConditionCase {
    const char* name;
    const char* content;   // the file's bytes; nullptr: the fixture's database
    const char* statement; // run through the driver
    const char* message;   // %1: the file
    friend std::ostream& operator<<(std::ostream& os, const FileConditionCase& c) { return os << c.name; }
};

const FileConditionCase kFileConditions[] = {
    {"EmptyFile", "", "SELECT * FROM tContador",
     "O arquivo \"%1\" está vazio (sem a tabela \"tContador\"): não contém o banco de dados da central."},
    {"NotADatabase", "LogoRelat.wmf, nao um banco de dados", "SELECT * FROM tContador",
     "O arquivo \"%1\" não é um banco de dados."},
    {"MissingTable", nullptr, "SELECT * FROM tNada", "A tabela \"tNada\" não existe no banco de dados \"%1\"."},
};

class FileConditions : public SqliteDriverTest, public ::testing::WithParamInterface<FileConditionCase> {};

TEST_P(FileConditions, AreNamedWithTheFile)
{
    QString path = dir_.filePath("t.db");
    if (GetParam().content) {
        path = dir_.filePath("outro.db");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().content);
    }
    try {
        SqliteDriver driver(path);
        RowStore out;
        driver.executeNative(GetParam().statement, {}, out);
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(GetParam().message).arg(path));
    }
}

INSTANTIATE_TEST_SUITE_P(Driver, FileConditions, ::testing::ValuesIn(kFileConditions),
                         [](const auto& info) { return std::string(info.param.name); });

// The login writes session rows, so a database it may only read is named as such.
TEST_F(SqliteDriverTest, WriteToAReadOnlyDatabaseNamesTheFile)
{
    // Permissions do not stop every user (root), so the connection itself is made read-only.
    run("PRAGMA query_only = ON");
    try {
        run("INSERT INTO t (id) VALUES (2)");
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("O arquivo do banco de dados \"%1\" é somente leitura: o programa precisa gravar nele "
                                 "(sessão do operador). Verifique as permissões do arquivo.")
                      .arg(dir_.filePath("t.db")));
    }
}

// Another writer's lock is waited for a few seconds, then named.
TEST_F(SqliteDriverTest, ADatabaseLockedByAnotherWriterIsNamedAfterWaiting)
{
    SqliteDriver other(dir_.filePath("t.db"));
    RowStore out;
    other.executeNative("BEGIN EXCLUSIVE", {}, out);
    try {
        run("SELECT id FROM t");
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  QStringLiteral("O banco de dados \"%1\" está bloqueado por outro programa há mais de 5 segundos. "
                                 "Tente novamente em instantes.")
                      .arg(dir_.filePath("t.db")));
    }
    other.executeNative("COMMIT", {}, out);
    EXPECT_NO_THROW(run("SELECT id FROM t"));
}

TEST_F(SqliteDriverTest, FirstResultSetOfSeveralStatementsIsReturned)
{
    RowStore out;
    driver_->executeNative("UPDATE t SET small = 3; SELECT small FROM t; SELECT name FROM t", {}, out);
    ASSERT_EQ(out.columns().size(), 1u);
    EXPECT_EQ(out.columns()[0].name, "small");
    EXPECT_EQ(out.value(0, 0), Value(3));
}

// A text run again re-uses the statement prepared the first time: each run
// sees its own values and the database as it is then (rows, columns), and
// between runs nothing holds a read of the file -- not even an IF whose
// condition stepped only once -- so another connection writes at once.
TEST_F(SqliteDriverTest, StatementsRunAgainSeeTheDatabaseAsItIsThen)
{
    const std::string ifBatch = "IF ? = 1 SELECT name FROM t WHERE id = ? ELSE SELECT id FROM t WHERE id = ?";
    const std::string all = "SELECT * FROM t WHERE id = ?";
    RowStore out;
    driver_->execute(ifBatch, std::vector<Value>{Value(1), Value(1), Value(1)}, out);
    EXPECT_EQ(out.value(0, 0), Value("um"));
    driver_->execute(all, std::vector<Value>{Value(1)}, out);
    EXPECT_EQ(out.columns().size(), 6u);

    SqliteDriver other(dir_.filePath("t.db"));
    RowStore none;
    other.executeNative("INSERT INTO t (id, name) VALUES (2, 'dois'); ALTER TABLE t ADD COLUMN extra INTEGER", {}, none);

    driver_->execute(ifBatch, std::vector<Value>{Value(1), Value(2), Value(2)}, out);
    EXPECT_EQ(out.value(0, 0), Value("dois"));
    driver_->execute(ifBatch, std::vector<Value>{Value(0), Value(2), Value(2)}, out);
    EXPECT_EQ(out.value(0, 0), Value(2));
    driver_->execute(all, std::vector<Value>{Value(2)}, out);
    ASSERT_EQ(out.columns().size(), 7u);
    EXPECT_EQ(out.value(0, 2), Value("dois"));
}

// 2018-11-04 00:30 never happened in São Paulo (clocks jumped to 01:00), but a
// stored wall-clock time must come back as stored whatever the local zone.
TEST_F(SqliteDriverTest, WallClockTimesSurviveLocalDaylightSavingGaps)
{
    const QByteArray oldTz = qgetenv("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    run("INSERT INTO t (id, at) VALUES (9, '2018-11-04 00:30:00.250')");
    RowStore out;
    driver_->execute("SELECT at, d = DATEADD(mi, 15, at), c = CONVERT(DATETIME, '04/11/2018 00:45:00', 103) FROM t WHERE id = 9",
                     {}, out);
    if (oldTz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", oldTz);
    tzset();
    ASSERT_EQ(out.rowCount(), 1);
    for (int c = 0; c < 3; ++c)
        ASSERT_TRUE(out.value(0, c).isDateTime()) << c;
    EXPECT_EQ(out.value(0, 0).dateTime().date(), QDate(2018, 11, 4));
    EXPECT_EQ(out.value(0, 0).dateTime().time(), QTime(0, 30, 0, 250));
    EXPECT_EQ(out.value(0, 1).dateTime().time(), QTime(0, 45, 0, 250));
    EXPECT_EQ(out.value(0, 2).dateTime().time(), QTime(0, 45));
}

} // namespace
} // namespace rel::db
