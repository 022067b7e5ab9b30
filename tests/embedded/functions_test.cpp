// The stand-ins of the server's scalar functions, called through the
// program's own path: SQL Server text in a Query on the embedded driver.
#include "TestDemo.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "embedded/Schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace rel::embedded {
namespace {

using db::Connection;
using db::Query;
using db::Target;

// One schema-only database per suite, filled with a small catalogue in SetUpTestSuite and shared
// by every test. Each test points its own connection_ at it in SetUp.
class FunctionsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // install() runs before anything else. createSchema needs a path that does not exist yet,
        // which the fresh temporary directory gives.
        install();
        dir_ = std::make_unique<QTemporaryDir>();
        path_ = dir_->filePath(QStringLiteral("f.db"));
        createSchema(path_);
        db::SqliteDriver driver(path_);
        db::RowStore out;
        // The inserts go through the native driver, not through Query, so only the function calls
        // are routed through the path under test. The values are positional and must follow the
        // column order createSchema gives each table. The case table below reads exactly these
        // rows.
        driver.executeNative(
            "INSERT INTO tOcorrencia VALUES (1, 'Botão de Pânico Acionado', 'S');"
            "INSERT INTO tEvento VALUES (0, 'Ignição Ligada', 'N');"
            "INSERT INTO tEvento VALUES (236, 'Temperatura e Umidade', 'N');"
            "INSERT INTO tEventoPersonalizado VALUES (7, 1, 'Parada Prolongada', 'S');"
            "INSERT INTO tEventoPersonalizado VALUES (3, 0, 'Desvio de Rota do Cliente', 'S');"
            "INSERT INTO tAutorizacaoTipos VALUES (1, 'Abertura de Baú', 'S');",
            {}, out);
    }
    // Resetting the unique_ptr destroys the QTemporaryDir, which removes the directory and the
    // database file in it.
    static void TearDownTestSuite() { dir_.reset(); }

    // Each test object has its own connection_, so the target has to be set again before every
    // test.
    void SetUp() override { connection_.setTarget(Target::sqlite(path_)); }

    // The single value of a one-row, one-column query.
    std::optional<QString> scalar(const QString& sql)
    {
        // Runs the text through Query as SQL Server text. A wrong row count is only reported, and
        // field 0 is still read. NULL becomes nullopt, so a NULL result can be told apart from an
        // empty string.
        Query q(connection_);
        q.setSql(sql);
        q.open();
        EXPECT_EQ(q.recordCount(), 1) << sql.toStdString();
        if (q.field(0).isNull())
            return std::nullopt;
        return q.field(0).asString();
    }

    Connection connection_{QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"), {}};
    // static inline lets SetUpTestSuite set these before any test object exists, and lets every
    // test reach them.
    static inline std::unique_ptr<QTemporaryDir> dir_;
    static inline QString path_;
};

struct Case {
    const char* name;
    const char* sql;
    std::optional<const char*> expected; // nullopt: NULL
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// The expected strings come from the catalogue inserted in SetUpTestSuite. Ids missing from it
// fall back to a word plus the number, such as "Ocorrência 77". HexOfComplementPart takes
// characters 9–16 of '000101000000000C', which are '0000000C', and expects 12.
const Case kCases[] = {
    {"HexFF", "select dbo.hextoint('FF')", "255"},
    {"HexLowercase", "select dbo.hextoint('0000000a')", "10"},
    {"HexEightFsIsMinusOne", "select dbo.hextoint('FFFFFFFF')", "-1"},
    {"HexBlanksAround", "select dbo.hextoint(' 1A ')", "26"},
    {"HexEmptyIsZero", "select dbo.hextoint('')", "0"},
    {"HexNotHexIsNull", "select dbo.hextoint('1G')", std::nullopt},
    {"HexTooLongIsNull", "select dbo.hextoint('123456789')", std::nullopt},
    {"HexNullIsNull", "select dbo.hextoint(NULL)", std::nullopt},
    {"HexOfComplementPart", "select dbo.hextoint(substring('000101000000000C', 9, 8))", "12"},
    {"Occurrence", "select dbo.GetOcorrencia(1, 100101)", "Botão de Pânico Acionado"},
    {"OccurrenceUnknown", "select dbo.GetOcorrencia(77, 100101)", "Ocorrência 77"},
    {"OccurrenceNullIsNull", "select dbo.GetOcorrencia(NULL, 100101)", std::nullopt},
    {"LogisticEvent", "select dbo.GetEvtLogistico(0, '', NULL)", "Ignição Ligada"},
    {"LogisticEventWithReading", "select dbo.GetEvtLogistico(236, '0000012C', '(45,2%)')",
     "Temperatura e Umidade (45,2%)"},
    {"LogisticEventBlankDescription", "select dbo.GetEvtLogistico(0, '', '   ')", "Ignição Ligada"},
    {"SystemCustomEvent", "select dbo.GetEvtLogistico(2007, '', '')", "Parada Prolongada"},
    {"UserCustomEvent", "select dbo.GetEvtLogistico(1003, '', '')", "Desvio de Rota do Cliente"},
    {"LogisticEventUnknown", "select dbo.GetEvtLogistico(999, '', '')", "Evento 999"},
    {"ConcatenationWithNullIsNull", "select 'Alerta: ' + dbo.GetEvtLogistico(NULL, '', '')", std::nullopt},
    {"Authorisation", "select dbo.GetAutorizacao(1)", "Abertura de Baú"},
    {"AuthorisationUnknown", "select dbo.GetAutorizacao(9)", "Autorização 9"},
};

// Joins the fixture with the parameter interface, so every parameterised case uses the suite's
// shared database and scalar().
class FunctionCaseTest : public FunctionsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(FunctionCaseTest, AnswersLikeTheServer)
{
    const Case& c = GetParam();
    // The case texts contain accented letters, so they are decoded as UTF-8.
    const std::optional<QString> got = scalar(QString::fromUtf8(c.sql));
    if (!c.expected) {
        EXPECT_FALSE(got.has_value()) << got.value_or(QString()).toStdString();
    } else {
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->toStdString(), *c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Functions, FunctionCaseTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FunctionsTest, CatalogueChangesAreSeenAtOnce)
{
    // Before the insert, id 40 must give the fallback text, so the change shown later is a real
    // one.
    EXPECT_EQ(scalar(QStringLiteral("select dbo.GetOcorrencia(40, 1)")), QStringLiteral("Ocorrência 40"));
    {
        // Another connection (the central's own programs) adds the occurrence.
        db::SqliteDriver other(path_);
        db::RowStore out;
        other.executeNative("INSERT INTO tOcorrencia (IdOcorrencia, Descricao, Tratavel) VALUES (40, 'Jammer', 'S')",
                            {}, out);
    }
    EXPECT_EQ(scalar(QStringLiteral("select dbo.GetOcorrencia(40, 1)")), QStringLiteral("Jammer"));
    {
        db::SqliteDriver other(path_);
        db::RowStore out;
        // Removes the row again, because the other tests share this database.
        other.executeNative("DELETE FROM tOcorrencia WHERE IdOcorrencia = 40", {}, out);
    }
}

TEST_F(FunctionsTest, MissingCatalogueIsAnErrorNotAnEmptyText)
{
    QTemporaryDir dir;
    const QString empty = dir.filePath(QStringLiteral("empty.db"));
    { db::SqliteDriver created(empty, true); }
    Connection other(QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"), {});
    other.setTarget(Target::sqlite(empty));
    Query q(other);
    q.setSql(QStringLiteral("select dbo.GetOcorrencia(1, 1)"));
    try {
        q.open();
        // FAIL returns from the test, so reaching it means open() gave a result where an error was
        // required.
        FAIL() << "expected an error";
    } catch (const db::DbError& e) {
        // The error must name the missing table, so a missing catalogue is not mistaken for an
        // empty one.
        EXPECT_NE(e.message().indexOf(QStringLiteral("tOcorrencia")), -1) << e.message().toStdString();
    }
}

} // namespace
} // namespace rel::embedded
