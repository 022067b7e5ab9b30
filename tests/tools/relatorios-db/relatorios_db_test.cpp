// relatorios-db as scripts run it: a child process, its stdout, stderr and
// exit status.
#include "OdbcSetup.h"
#include "TestDatabase.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

#include <ostream>

namespace rel::db {
namespace {

using testing::TestDatabase;

// Result of one run of the tool: status is the exit code after a normal exit and -1 when the
// process did not exit normally; out and err are stdout and stderr decoded as UTF-8.
struct ToolRun {
    int status;
    QString out, err;
};

// Runs the binary whose path the build gives in RELATORIOS_DB_TOOL and waits for it to end. A run
// that is still going after 60 s records a non-fatal failure, and the test goes on with whatever
// output had been read by then.
ToolRun runTool(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral(RELATORIOS_DB_TOOL), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    // exitCode() only has meaning after a normal exit, so a process that dies maps to -1. That
    // value never equals the 0 or 1 the tests expect.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Three rows: one fully filled, one with every column but the id NULL, and one with a literal tab
// inside the text and half a second on the time. Each gives the output rules a case to show.
constexpr const char* kSchema = R"sql(
CREATE TABLE tVeiculo (IdVeiculo INTEGER, Veiculo VARCHAR(20), Velocidade FLOAT, DataHora DATETIME);
INSERT INTO tVeiculo VALUES (1, 'Transportadora Ávila', 45.2, '2012-03-05 14:30:00.000');
INSERT INTO tVeiculo VALUES (2, NULL, NULL, NULL);
INSERT INTO tVeiculo VALUES (3, 'com	tab', 0.1, '2012-03-06 00:00:00.500');
)sql";

// Expected output is a header of column names, then one line per row, with fields joined by tabs.
// NULL prints as an empty field, the embedded tab prints as backslash-t so the columns do not
// shift, 45.2 prints with a decimal comma, and the date prints as dd/MM/yyyy HH:mm:ss with its
// .500 dropped.
TEST(RelatoriosDbSql, PrintsHeaderAndRowsAsFieldTexts)
{
    TestDatabase db(kSchema);
    const ToolRun r = runTool({"sql", db.path(), "SELECT IdVeiculo, Veiculo, Velocidade, DataHora FROM tVeiculo ORDER BY 1"});
    // On failure the streamed stderr shows the tool's own message next to the wrong status.
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("IdVeiculo\tVeiculo\tVelocidade\tDataHora\n"
                                    "1\tTransportadora Ávila\t45,2\t05/03/2012 14:30:00\n"
                                    "2\t\t\t\n"
                                    "3\tcom\\ttab\t0,1\t06/03/2012 00:00:00\n"));
    EXPECT_EQ(r.err, "");
}

// One --param binding, given as NAME=TYPE:VALUE, and the exact stdout it must give; operator<<
// makes gtest print only the case name.
struct ParamCase {
    const char* name;
    const char* sql;
    const char* param;
    const char* out;
    friend std::ostream& operator<<(std::ostream& os, const ParamCase& c) { return os << c.name; }
};

// StrWithColonsAndEquals shows the value is split only at the first '=' and the first ':' after
// it. FloatPoint and FloatComma accept either decimal separator. DateTime uses the same dd/MM/yyyy
// form the tool prints, so 05/03/2012 23:59:59 passes only row 3, since row 1 is earlier that day
// and row 2 is NULL.
const ParamCase kParamCases[] = {
    {"Int", "SELECT Veiculo FROM tVeiculo WHERE IdVeiculo = :Id", "Id=int:1", "Veiculo\nTransportadora Ávila\n"},
    {"Str", "SELECT IdVeiculo FROM tVeiculo WHERE Veiculo = :V", "V=str:Transportadora Ávila", "IdVeiculo\n1\n"},
    {"StrWithColonsAndEquals", "SELECT :V AS v", "V=str:a=b:c", "v\na=b:c\n"},
    {"FloatPoint", "SELECT IdVeiculo FROM tVeiculo WHERE Velocidade > :F", "F=float:45.1", "IdVeiculo\n1\n"},
    {"FloatComma", "SELECT IdVeiculo FROM tVeiculo WHERE Velocidade > :F", "F=float:45,1", "IdVeiculo\n1\n"},
    {"DateTime", "SELECT IdVeiculo FROM tVeiculo WHERE DataHora > :D", "D=datetime:05/03/2012 23:59:59",
     "IdVeiculo\n3\n"},
};

class RelatoriosDbParam : public ::testing::TestWithParam<ParamCase> {};

// Each case gets a fresh database from kSchema, and stdout is compared whole, header line
// included.
TEST_P(RelatoriosDbParam, BindsTypedValues)
{
    TestDatabase db(kSchema);
    const ToolRun r = runTool({"sql", db.path(), GetParam().sql, "--param", GetParam().param});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QString::fromUtf8(GetParam().out));
}

// The case name becomes the test name, so each name must be unique and consist only of letters,
// digits and underscores, as gtest requires.
INSTANTIATE_TEST_SUITE_P(Tool, RelatoriosDbParam, ::testing::ValuesIn(kParamCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ErrorCase {
    const char* name;
    std::initializer_list<const char*> args; // "DB" stands for the test database
    const char* message;                     // first line of stderr
    friend std::ostream& operator<<(std::ostream& os, const ErrorCase& c) { return os << c.name; }
};

// Every case must end with status 1, empty stdout and the given first line of stderr. BadSql and
// InitExisting carry the path of the database file, written as "DB" and filled in at run time.
const ErrorCase kErrorCases[] = {
    {"NoCommand", {}, "relatorios-db: falta o comando"},
    {"UnknownCommand", {"apagar", "DB"}, "relatorios-db: comando desconhecido 'apagar'"},
    {"NoBatch", {"sql", "DB"}, "relatorios-db: sql espera um destino e um lote"},
    {"BadSql", {"sql", "DB", "SELECT * FROM tNada"}, "relatorios-db: A tabela \"tNada\" não existe no banco de dados \"DB\"."},
    {"UnknownParam", {"sql", "DB", "SELECT 1", "--param", "X=int:1"}, "relatorios-db: parâmetro 'X' não encontrado"},
    {"UnsetParam", {"sql", "DB", "SELECT :X"}, "relatorios-db: parâmetro 'X' sem valor"},
    {"BadParamForm", {"sql", "DB", "SELECT :X", "--param", "X"}, "relatorios-db: --param espera NOME=TIPO:VALOR, recebeu 'X'"},
    {"BadParamType", {"sql", "DB", "SELECT :X", "--param", "X=date:1"},
     "relatorios-db: tipo de parâmetro desconhecido 'date' (int, str, float, datetime)"},
    {"BadInt", {"sql", "DB", "SELECT :X", "--param", "X=int:1a"},
     "relatorios-db: valor inválido para o parâmetro X do tipo int: '1a'"},
    {"BadDateTime", {"sql", "DB", "SELECT :X", "--param", "X=datetime:2012-03-05"},
     "relatorios-db: valor inválido para o parâmetro X do tipo datetime: '2012-03-05'"},
    {"StrayArgument", {"sql", "DB", "SELECT 1", "demais"}, "relatorios-db: argumento inesperado 'demais'"},
    {"InitExisting", {"init", "DB"}, "relatorios-db: DB: o arquivo já existe"},
};

class RelatoriosDbError : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(RelatoriosDbError, ReportsOnStderrWithStatusOne)
{
    // The database file exists before the run, which InitExisting needs in order to see init
    // refuse an existing file.
    TestDatabase db(kSchema);
    QStringList args;
    // Only an argument that is exactly "DB" is swapped for the path, so SQL text that contains
    // those letters is passed as written.
    for (const char* a : GetParam().args)
        args << (QLatin1String(a) == u"DB" ? db.path() : QString::fromUtf8(a));
    const ToolRun r = runTool(args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    QString expected = QString::fromUtf8(GetParam().message);
    // QString::replace is case-sensitive here, so "relatorios-db:" at the start of each message is
    // untouched. Only "DB:" (the path prefix) and "\"DB\"" (the quoted database name in the
    // engine's message) become the path.
    expected.replace(QStringLiteral("DB:"), db.path() + u':');
    expected.replace(QStringLiteral("\"DB\""), u'"' + db.path() + u'"');
    // section(u'\n', 0, 0) keeps only the first line of stderr, so anything printed after it is
    // not checked.
    EXPECT_EQ(r.err.section(u'\n', 0, 0), expected);
}

INSTANTIATE_TEST_SUITE_P(Tool, RelatoriosDbError, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The empty-schema TestDatabase serves only for its directory. The tool must fail on a path that
// does not exist and must not leave an empty database file behind.
TEST(RelatoriosDbSql, MissingDatabaseFileIsAnErrorAndIsNotCreated)
{
    TestDatabase db("");
    const QString missing = db.dir().filePath(QStringLiteral("nada.db"));
    const ToolRun r = runTool({"sql", missing, "SELECT 1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("relatorios-db: "))) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(RelatoriosDbSql, RunsOnAnOdbcDataSource)
{
    // The table goes into the SQLite file behind the singleton's ODBC data source. DROP TABLE IF
    // EXISTS lets the test run again on the same file.
    TestDatabase::runScript(testing::OdbcSetup::instance().sqliteFile(),
                            "DROP TABLE IF EXISTS t; CREATE TABLE t (Nome VARCHAR(30));"
                            "INSERT INTO t VALUES ('Transportadora Ávila');");
    // --dsn takes the place of a file path, and the LIKE pattern with its leading % travels as a
    // bound str parameter.
    const ToolRun r = runTool({"sql", "--dsn", "teste", "SELECT Nome FROM t WHERE Nome LIKE :P", "--param", "P=str:%Ávila"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, QStringLiteral("Nome\nTransportadora Ávila\n"));
}

// init is followed by sql on the new file; ASSERT_TRUE stops the test first if the file was not
// made, so the second run never reports on a path that does not exist.
TEST(RelatoriosDbInit, CreatesAnEmptyDatabaseThatOpens)
{
    TestDatabase db("");
    const QString path = db.dir().filePath(QStringLiteral("nova.db"));
    const ToolRun init = runTool({"init", path});
    EXPECT_EQ(init.status, 0) << init.err.toStdString();
    ASSERT_TRUE(QFile::exists(path));
    const ToolRun r = runTool({"sql", path, "SELECT 1 AS um"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    // A query with no table still prints its header line, "um", before the value.
    EXPECT_EQ(r.out, "um\n1\n");
}

} // namespace
} // namespace rel::db
