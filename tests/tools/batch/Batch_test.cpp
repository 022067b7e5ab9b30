// relatorios-batch end to end: the real executable for the login refusals,
// the unavailable entries, the option errors and the demo database; the
// same runner in-process with test reports for the written and no-data exits.
#include "app/core/Catalogue.h"
#include "app/core/Dispatch.h"
#include "db/PasswordDigest.h"
#include "data/Builder.h"
#include "data/CentralFixture.h"
#include "LocalTimeZone.h"
#include "report/Report.h"
#include "tools/relatorios-batch/Batch.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rel::tools {
namespace {

using rel::testing::Central;

// Both runProcess and runHere fill this, so in-process tests and executable tests check the same
// exit-code and standard-error pair. The -1 is only the value before either one assigns it.
struct Outcome {
    int exitCode = -1;
    QString err;
};

// The real executable, as a script runs it.
Outcome runProcess(const QStringList& arguments, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    // Only standard error is kept; anything the program prints to standard output is dropped.
    QProcess p;
    p.setProcessEnvironment(env);
    // RELATORIOS_BATCH must expand to a string literal, because QStringLiteral accepts nothing
    // else; it names the executable to start.
    p.start(QStringLiteral(RELATORIOS_BATCH), arguments);
    // The limit is two minutes. It is EXPECT, not ASSERT, so on a timeout the test still goes on
    // to read the exit code and output.
    EXPECT_TRUE(p.waitForFinished(120000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

// Operators: super (level 2, may use reports), sem (no report permission),
// preso (attempts used up), oper (level 0, may use reports), all with the
// password "senha".
class BatchTest : public ::testing::Test {
protected:
    // Operator preso stores 3 attempts, equal to the TentativaLogin counter of 3 inserted here,
    // and the AttemptsUsedUp case expects that operator to be refused. All four operators share
    // one digest of "senha", so only the login, level, HabRel and attempt count tell them apart.
    void SetUp() override
    {
        const QString digest = db::passwordDigestText(QStringLiteral("senha"));
        central.exec("INSERT INTO tContador (NomeCont, Valor) VALUES ('TentativaLogin', 3);"
                     "INSERT INTO tTransp (IDTransp, Transportadora) VALUES (1, 'Alfa'), (2, 'Beta');");
        // A second connection to the same file binds each row's values as parameters, so the
        // digest goes in as a value and is never spliced into the SQL text.
        db::SqliteDriver driver(central.path());
        // This is only the result sink that executeNative takes, and nothing reads it later.
        // Inside SetUp it hides the member out.
        db::RowStore out;
        const char* insert = "INSERT INTO tUsuario (IdUsuario, Login, Nome, Nivel, Senha, HabRel, TentativaLogin) "
                             "VALUES (?, ?, ?, ?, ?, ?, ?)";
        for (const auto& row : {std::vector<db::Value>{1, "super", "Divireve", 2, digest, 1, 0},
                                std::vector<db::Value>{2, "sem", "Sem Relatório", 1, digest, 0, 0},
                                std::vector<db::Value>{3, "preso", "Preso", 0, digest, 1, 3},
                                std::vector<db::Value>{4, "oper", "Operadora", 0, digest, 1, 0}})
            driver.executeNative(insert, row, out);
    }

    // The database path is at index 1 and the password value at index 5. The tests below overwrite
    // a[1], or remove the password pair by looking it up. The text output always goes to out.txt
    // inside the temporary directory.
    QStringList args(const char* login, const char* password, const char* report) const
    {
        return {QStringLiteral("--database"), central.path(),
                QStringLiteral("--login"), QString::fromUtf8(login),
                QStringLiteral("--password"), QString::fromUtf8(password),
                QStringLiteral("--report"), QString::fromUtf8(report),
                QStringLiteral("--text"), out.filePath(QStringLiteral("out.txt"))};
    }

    // argv[0] is added here so runBatch sees the same list a shell would pass. Running in-process
    // lets the test's own registry stand in for the executable's reports. Messages are captured
    // into err through the stream, not through a process pipe.
    Outcome runHere(const QStringList& arguments)
    {
        QString err;
        QTextStream stream(&err);
        // The copy of err below is made while stream still exists, so it holds everything runBatch
        // wrote to it.
        const int code = runBatch(QStringList{QStringLiteral("relatorios-batch")} + arguments, registry, stream);
        return {code, err};
    }

    // Each test gets its own central database file, so the users and carriers from SetUp never
    // carry over between tests.
    Central central;
    QTemporaryDir out;
    // This starts empty in every test. Only runHere uses it; runProcess runs the reports built
    // into the executable.
    data::ReportRegistry registry;
};

struct RefusalCase {
    const char* name;
    const char* login;
    const char* password;
    const char* message;
};

// gtest uses this to print the case by its name in failure messages, instead of dumping the
// struct's bytes.
std::ostream& operator<<(std::ostream& os, const RefusalCase& c) { return os << c.name; }

class LoginRefused : public BatchTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(LoginRefused, ExitsTwoWithTheDialogsMessage)
{
    const RefusalCase& c = GetParam();
    // The caption exists in the catalogue, so the only reason for the refusal is the login. No
    // file may appear, because the run must stop before any output is written.
    const Outcome r = runProcess(args(c.login, c.password, "Veículos"));
    EXPECT_EQ(r.exitCode, kLoginRefused);
    // The comparison is exact: the dialog's text plus one newline, with nothing before or after
    // it.
    EXPECT_EQ(r.err, QString::fromUtf8(c.message) + QLatin1Char('\n'));
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("out.txt"))));
}

const RefusalCase kRefusals[] = {
    {"WrongPassword", "super", "errada", "Senha Incorreta!"},
    {"UnknownLogin", "ninguem", "senha", "Acesso NEGADO !"},
    {"NoReportPermission", "sem", "senha", "Você não tem permissão para acessar o Módulo de Relatórios"},
    {"AttemptsUsedUp", "preso", "senha", "Excedido número de tentativas!"},
};

// gtest allows only letters, digits and underscores in parameter names, so each case supplies its
// own name.
INSTANTIATE_TEST_SUITE_P(Batch, LoginRefused, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

class SupervisorEntry : public BatchTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SupervisorEntry, IsRefusedToAnOperatorOfLevelZero)
{
    // Operator oper has level 0 and HabRel 1, so the login succeeds and the refusal comes from the
    // report itself. The caption then appears, quoted, in the message.
    const Outcome r = runProcess(args("oper", "senha", GetParam()));
    EXPECT_EQ(r.exitCode, kOtherError);
    EXPECT_EQ(r.err, QStringLiteral("Relatório não disponível para este operador: \"%1\"\n").arg(QString::fromUtf8(GetParam())));
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("out.txt"))));
}

// The names are chosen by index because the second caption contains spaces, which gtest rejects in
// a parameter name.
INSTANTIATE_TEST_SUITE_P(Batch, SupervisorEntry, ::testing::Values("Operadores", "Acompanhamento de Operadores"),
                         [](const auto& info) { return std::string(info.index == 0 ? "Operadores" : "Acompanhamento"); });

// SetUp inserts no peripherals, so this checks that the real executable still writes a non-blank
// text file with an empty standard error and a written status.
TEST_F(BatchTest, PeripheralsListingIsWrittenEvenWithoutRows)
{
    const QString text = out.filePath(QStringLiteral("out.txt"));
    const Outcome r = runProcess(args("super", "senha", "Listagem de periféricos"));
    EXPECT_EQ(r.exitCode, kWritten) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_FALSE(file.readAll().trimmed().isEmpty());
}

struct OptionErrorCase {
    const char* name;
    // These arguments are appended after the base arguments from args, so they come last on the
    // command line.
    QStringList extra;
    const char* report;
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const OptionErrorCase& c) { return os << c.name; }

class OptionErrors : public BatchTest, public ::testing::WithParamInterface<OptionErrorCase> {};

TEST_P(OptionErrors, ExitThreeWithAClearMessage)
{
    const OptionErrorCase& c = GetParam();
    // The registry is empty here, so each expected message must come out before any report would
    // be built.
    const Outcome r = runHere(args("super", "senha", c.report) + c.extra);
    EXPECT_EQ(r.exitCode, kOtherError);
    EXPECT_EQ(r.err, QString::fromUtf8(c.message) + QLatin1Char('\n'));
}

// BadInstant uses a day that does not exist in February. Each list case shows one way an item
// fails to be a plain unsigned number: an SQL fragment, a blank after the comma, an empty item, or
// a minus sign.
const OptionErrorCase kOptionErrors[] = {
    {"UnknownCaption", {}, "Nada", "Relatório desconhecido: \"Nada\""},
    {"UnknownCarrier", {"--carrier", "Gama"}, "Veículos", "Transportadora não encontrada: \"Gama\""},
    {"BadInstant", {"--from", "31/02/2024 10:00:00"}, "Veículos",
     "Data inválida em --from: \"31/02/2024 10:00:00\" (use dd/mm/aaaa hh:mm:ss)"},
    {"BadSatelliteOption", {"--satellite-options", "skywave,inmarsat"}, "Veículos",
     "Opção de satélite desconhecida: \"inmarsat\" (use skywave, sectrack, iridium, satamatics, telecomandos, teleeventos)"},
    // The selection codes go into the alert query's text: only numbers pass.
    {"TeleeventsWithSql", {"--teleevents", "10) OR (1=1"}, "Alertas Gerados pelos Veículos",
     "Lista inválida em --teleevents: \"10) OR (1=1\" (use códigos numéricos separados por vírgula)"},
    {"OccurrencesWithABlank", {"--occurrences", "5, 7"}, "Alertas Gerados pelos Veículos",
     "Lista inválida em --occurrences: \"5, 7\" (use códigos numéricos separados por vírgula)"},
    {"OccurrencesWithAnEmptyItem", {"--occurrences", "5,,7"}, "Alertas Gerados pelos Veículos",
     "Lista inválida em --occurrences: \"5,,7\" (use códigos numéricos separados por vírgula)"},
    {"TeleeventsSigned", {"--teleevents", "-5"}, "Alertas Gerados pelos Veículos",
     "Lista inválida em --teleevents: \"-5\" (use códigos numéricos separados por vírgula)"},
};

INSTANTIATE_TEST_SUITE_P(Batch, OptionErrors, ::testing::ValuesIn(kOptionErrors),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchTest, MissingDatabaseFileIsAConnectionError)
{
    QStringList a = args("super", "senha", "Veículos");
    // The database argument points at a file that does not exist. The last check makes sure
    // opening it did not create the file as a side effect.
    a[1] = out.filePath(QStringLiteral("nao-existe.db"));
    const Outcome r = runHere(a);
    EXPECT_EQ(r.exitCode, kOtherError);
    // Only the first line is pinned down, so more detail may follow on later lines.
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Erro na Conexão ao Banco de Dados. Problemas na Rede ou no Servidor\n")));
    EXPECT_FALSE(QFileInfo::exists(a[1]));
}

// An empty file is opened like any database; what it lacks is named, not
// left to the engine's "no such table".
TEST_F(BatchTest, EmptyDatabaseFileIsNamedAsSuch)
{
    QStringList a = args("super", "senha", "Veículos");
    a[1] = out.filePath(QStringLiteral("vazio.db"));
    // The file is created with zero bytes. The exit code is only required not to be kWritten, and
    // the missing table's name is left open.
    QFile empty(a[1]);
    ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
    empty.close();
    const Outcome r = runHere(a);
    EXPECT_NE(r.exitCode, kWritten);
    EXPECT_TRUE(r.err.contains(QStringLiteral("O arquivo \"%1\" está vazio (sem a tabela \"").arg(a[1])))
        << r.err.toStdString();
    EXPECT_FALSE(r.err.contains(QStringLiteral("no such table"))) << r.err.toStdString();
}

// A test report listing the carriers; `rows` false makes its query empty.
void registerCarriers(data::ReportRegistry& registry, const char* entry, bool rows)
{
    registry.add({
        .entry = QString::fromLatin1(entry),
        .builder = [rows](data::TDMprincipal& dm) {
            // The builder and the form both look up the query named QryTeste. The form binds its
            // dataset to that same object, so the report reads the rows the builder loaded.
            return data::CarregaQry(dm, {
                .query = dm.query(QStringLiteral("QryTeste")),
                .sql = data::Sql::composed(QStringLiteral("select Transportadora from tTransp %1 order by Transportadora")
                                               .arg(rows ? QString() : QStringLiteral("where 1 = 0"))),
                .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Teste' com os valores digitados na Seleção."),
            });
        },
        .form = [](data::TDMprincipal& dm) {
            auto r = std::make_shared<report::Report>();
            db::Query& q = dm.query(QStringLiteral("QryTeste"));
            r->dataset = &q;
            r->addBand(report::BandKind::PageHeader, 20).label({0, 0, 300, 16}, QStringLiteral("RELAÇÃO DE TESTE"));
            // This Detail band prints one line per carrier. The CSV check below expects its single
            // column to be headed by the page header's label.
            r->addBand(report::BandKind::Detail, 18).dataText({0, 0, 300, 16}, q, QStringLiteral("Transportadora"));
            return r;
        },
    });
}

// One run writes four files. In the text output, Alfa must come before Beta, following the query's
// order by.
TEST_F(BatchTest, WrittenReportAsTextPdfAndSpreadsheetsInOneRun)
{
    registerCarriers(registry, "RdBtnVeic", true);
    const QString pdf = out.filePath(QStringLiteral("out.pdf"));
    const QString csv = out.filePath(QStringLiteral("out.csv"));
    const QString xlsx = out.filePath(QStringLiteral("out.xlsx"));
    const Outcome r = runHere(args("super", "senha", "Veículos")
                              + QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv,
                                            QStringLiteral("--xlsx"), xlsx});
    EXPECT_EQ(r.exitCode, kWritten) << r.err.toStdString();
    EXPECT_EQ(r.err, QString());

    QFile text(out.filePath(QStringLiteral("out.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    const QString pages = QString::fromUtf8(text.readAll());
    EXPECT_TRUE(pages.contains(QStringLiteral("RELAÇÃO DE TESTE"))) << pages.toStdString();
    EXPECT_LT(pages.indexOf(QStringLiteral("Alfa")), pages.indexOf(QStringLiteral("Beta")));

    QProcess pdftotext;
    // The "-" makes pdftotext write to standard output. The test needs pdftotext on the PATH.
    pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(60000));
    const QString fromPdf = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(fromPdf.contains(QStringLiteral("RELAÇÃO DE TESTE"))) << fromPdf.toStdString();
    EXPECT_TRUE(fromPdf.contains(QStringLiteral("Beta")));

    // The detail's one column, headed by the text printed above it.
    QFile table(csv);
    ASSERT_TRUE(table.open(QIODevice::ReadOnly));
    // The file starts with the UTF-8 byte-order mark and is UTF-8 throughout. Each line ends in
    // CRLF: the header line is the label, then one line per carrier.
    EXPECT_EQ(table.readAll(), QByteArray("\xEF\xBB\xBFRELA\xC3\x87\xC3\x83O DE TESTE\r\nAlfa\r\nBeta\r\n"));
    QProcess unzip;
    // python3's zipfile reads the workbook and first-sheet XML from the xlsx archive. The test
    // then checks that the sheet is named after the caption and that a cell holds Beta.
    unzip.start(QStringLiteral("python3"), {QStringLiteral("-c"),
                                            QStringLiteral("import sys, zipfile; z = zipfile.ZipFile(sys.argv[1]); "
                                                           "sys.stdout.write(z.read('xl/workbook.xml').decode() "
                                                           "+ z.read('xl/worksheets/sheet1.xml').decode())"),
                                            xlsx});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    const QString book = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(book.contains(QStringLiteral("name=\"Veículos\""))) << book.toStdString();
    EXPECT_TRUE(book.contains(QStringLiteral("<t>Beta</t>"))) << book.toStdString();
}

// A report that fails half-way (its handler throws on the second carrier,
// each carrier on a page of its own, so the first page is already written)
// leaves no PDF, text or spreadsheet file behind, only its message and status.
TEST_F(BatchTest, FailureHalfWayLeavesNoFileBehind)
{
    // A new group for each Transportadora with a forced new page puts Alfa on page one and Beta on
    // page two. The onPrint throw for Beta therefore happens after a page has already been
    // produced.
    registry.add({
        .entry = QStringLiteral("RdBtnVeic"),
        .builder = [](data::TDMprincipal& dm) {
            return data::CarregaQry(dm, {.query = dm.query(QStringLiteral("QryTeste")),
                                         .sql = data::Sql::composed(QStringLiteral("select Transportadora from tTransp order by Transportadora")),
                                         .noDataMessage = QStringLiteral("sem dados")});
        },
        .form = [](data::TDMprincipal& dm) {
            auto r = std::make_shared<report::Report>();
            db::Query& q = dm.query(QStringLiteral("QryTeste"));
            r->dataset = &q;
            r->addGroup(QStringLiteral("Transportadora"), 0, /*forceNewPage=*/true);
            r->addBand(report::BandKind::Detail, 18).dataText({0, 0, 300, 16}, q, QStringLiteral("Transportadora")).onPrint([](QString& text) {
                if (text == QLatin1String("Beta"))
                    throw std::runtime_error("Falha na segunda página");
            });
            return r;
        },
    });
    const QString pdf = out.filePath(QStringLiteral("out.pdf"));
    const QString csv = out.filePath(QStringLiteral("out.csv"));
    const QString xlsx = out.filePath(QStringLiteral("out.xlsx"));
    const Outcome r = runHere(args("super", "senha", "Veículos")
                              + QStringList{QStringLiteral("--pdf"), pdf, QStringLiteral("--csv"), csv, QStringLiteral("--xlsx"), xlsx});
    EXPECT_EQ(r.exitCode, kOtherError);
    EXPECT_TRUE(r.err.contains(QStringLiteral("Falha na segunda página"))) << r.err.toStdString();
    // None of the four outputs may exist, including the text file from args. This shows that no
    // partial file survives the exception.
    for (const QString& file : {pdf, out.filePath(QStringLiteral("out.txt")), csv, xlsx})
        EXPECT_FALSE(QFileInfo::exists(file)) << file.toStdString();
}

// A bundle: one file per report and format named from the caption and the
// period, the entry without data skipped with its message, a failing entry
// reported while the others are still written; a summary line per report.
TEST_F(BatchTest, BundleWritesEachReportAndReportsNoDataAndFailures)
{
    // There are three entries: one with rows, one whose query is empty, and one whose builder
    // throws and has no form.
    registerCarriers(registry, "RdBtnVeic", true);
    registerCarriers(registry, "RdBtnClasses", false);
    registry.add({.entry = QStringLiteral("RdBtnPos"),
                  .builder = [](data::TDMprincipal&) -> data::BuildResult { throw std::runtime_error("Falha de teste"); },
                  .form = nullptr});
    const QString dir = out.filePath(QStringLiteral("pacote"));
    const QStringList bundle{"--database", central.path(), "--login", "super", "--password", "senha",
                             "--report", "Veículos", "--report", "Classes de Referência", "--out-dir", dir,
                             "--formats", "pdf,csv", "--from", "01/03/2024 00:00:00", "--to", "31/03/2024 23:59:59"};
    Outcome r = runHere(bundle);
    EXPECT_EQ(r.exitCode, kWritten) << r.err.toStdString();
    // Files are named caption_from_to, with the dates written year-month-day: 01/03/2024 gives
    // 2024-03-01. The no-data entry first prints its own message, then its summary line. A run
    // with no failures still exits kWritten even though one entry had no data.
    EXPECT_EQ(r.err, QStringLiteral("Veículos: gravado Veículos_2024-03-01_2024-03-31.pdf, Veículos_2024-03-01_2024-03-31.csv\n"
                                    "Não existe informação para o relatório 'Teste' com os valores digitados na Seleção.\n"
                                    "Classes de Referência: sem dados\n"));
    // entryList sorts the names, so the csv comes before the pdf. Only these two files exist,
    // because --formats asked for only pdf and csv, and the empty entry wrote nothing.
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), (QStringList{"Veículos_2024-03-01_2024-03-31.csv", "Veículos_2024-03-01_2024-03-31.pdf"}));
    QFile csv(QDir(dir).filePath(QStringLiteral("Veículos_2024-03-01_2024-03-31.csv")));
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    EXPECT_TRUE(csv.readAll().endsWith("Alfa\r\nBeta\r\n"));

    // The same directory is used again. Adding the throwing entry turns the exit into kOtherError,
    // but the entries before it are still written, as the first summary line shows.
    r = runHere(bundle + QStringList{"--report", "Posições"});
    EXPECT_EQ(r.exitCode, kOtherError);
    EXPECT_TRUE(r.err.endsWith(QStringLiteral("Posições: falhou\n"))) << r.err.toStdString();
    EXPECT_TRUE(r.err.startsWith(QStringLiteral("Veículos: gravado "))) << r.err.toStdString();
}

// The password without the command line: --password-file (its first line)
// before $RELATORIOS_PASSWORD; --password, when given, before both.
TEST_F(BatchTest, PasswordFromFileOrEnvironment)
{
    registerCarriers(registry, "RdBtnVeic", true);
    QFile file(out.filePath(QStringLiteral("senha.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("senha\n");
    file.close();
    QStringList base = args("super", "senha", "Veículos");
    // The value is removed first, at the flag's index plus one, and the flag after it. Removing
    // the flag first would shift the value and the index would point at the wrong item.
    base.removeAt(base.indexOf(QStringLiteral("--password")) + 1);
    base.removeOne(QStringLiteral("--password"));

    // runHere runs in this process, so the variable set here is the one the runner reads.
    qputenv("RELATORIOS_PASSWORD", "senha");
    EXPECT_EQ(runHere(base).exitCode, kWritten);
    qputenv("RELATORIOS_PASSWORD", "errada");
    // The environment now holds the wrong password, so a written result proves the file's first
    // line was used ahead of it.
    EXPECT_EQ(runHere(base + QStringList{"--password-file", file.fileName()}).exitCode, kWritten);
    EXPECT_EQ(runHere(base).exitCode, kLoginRefused);
    // The variable is cleared before the last check, so the missing-password message is produced
    // and no later test sees the variable.
    qunsetenv("RELATORIOS_PASSWORD");
    const Outcome missing = runHere(base);
    EXPECT_EQ(missing.exitCode, kOtherError);
    EXPECT_EQ(missing.err, QStringLiteral("Falta a senha: --password-file ARQUIVO, RELATORIOS_PASSWORD ou --password\n"));
}

TEST_F(BatchTest, NoDataExitsOneWithTheMessageAndWritesNothing)
{
    registerCarriers(registry, "RdBtnVeic", false);
    const Outcome r = runHere(args("super", "senha", "Veículos"));
    EXPECT_EQ(r.exitCode, kNoData);
    EXPECT_EQ(r.err, QStringLiteral("Não existe informação para o relatório 'Teste' com os valores digitados na Seleção.\n"));
    EXPECT_FALSE(QFileInfo::exists(out.filePath(QStringLiteral("out.txt"))));
}

TEST_F(BatchTest, SelectionListsReachTheBuilderAsCodes)
{
    // Both lists start at 99, so an assertion can only pass if the builder really assigned them.
    data::CodeList teleeventos{99}, ocorrencias{99};
    registry.add({.entry = QStringLiteral("RdBtnAlerta"),
                  .builder = [&](data::TDMprincipal& dm) {
                      teleeventos = dm.criteria().ListaTeleeventos();
                      ocorrencias = dm.criteria().ListaOcorrencias();
                      return data::BuildResult::noData();
                  },
                  .form = nullptr});
    const Outcome r = runHere(args("super", "senha", "Alertas Gerados pelos Veículos")
                              + QStringList{"--teleevents", "10,2007", "--occurrences", ""});
    EXPECT_EQ(r.exitCode, kNoData) << r.err.toStdString();
    EXPECT_EQ(teleeventos, (data::CodeList{10, 2007}));
    EXPECT_EQ(ocorrencias, data::CodeList{});
}

TEST_F(BatchTest, ReversedPeriodExitsThree)
{
    registerCarriers(registry, "RdBtnVeic", true);
    // The start is one day after the end apart from the time of day, so the period is reversed
    // even though it spans less than a day.
    const Outcome r = runHere(args("super", "senha", "Veículos")
                          + QStringList{"--from", "02/01/2024 00:00:00", "--to", "01/01/2024 23:59:59"});
    EXPECT_EQ(r.exitCode, kOtherError);
    EXPECT_EQ(r.err, QStringLiteral("A Emissão Inicial não deve ser posterior à Emissão Final.\n"));
}

// Brazilian clocks skipped 04/11/2018 00:00-00:59; the central still holds
// rows stamped then, and a period starting or ending in that hour selects them.
TEST_F(BatchTest, PeriodBoundsInADaylightSavingGapAreWallClockTimes)
{
    // The zone stays in effect while zone exists, that is, for this test's body. Rows 1 and 2 are
    // stamped inside the hour São Paulo skipped; row 3, at 01:00, is after the period.
    const rel::testing::LocalTimeZone zone(rel::testing::kSaoPaulo);
    central.exec("INSERT INTO tTeleEvento (IDSequencia, IDTerminal, DataHoraEm) VALUES"
                 " (1, 10, '2018-11-04 00:10:00.000'), (2, 10, '2018-11-04 00:30:00.500'), (3, 10, '2018-11-04 01:00:00.000')");
    registry.add({
        .entry = QStringLiteral("RdBtnVeic"),
        .builder = [](data::TDMprincipal& dm) {
            return data::CarregaQry(dm, {
                .query = dm.query(QStringLiteral("QryTeste")),
                .sql = data::Sql::composed(QStringLiteral("select IDSequencia from tTeleEvento "
                                                          "where DataHoraEm between :DataInicial and :DataFinal order by 1")),
            });
        },
        .form = [](data::TDMprincipal& dm) {
            auto r = std::make_shared<report::Report>();
            db::Query& q = dm.query(QStringLiteral("QryTeste"));
            r->dataset = &q;
            r->addBand(report::BandKind::Detail, 18).dataText({0, 0, 300, 16}, q, QStringLiteral("IDSequencia"));
            return r;
        },
    });
    const Outcome r = runHere(args("super", "senha", "Veículos")
                              + QStringList{"--from", "04/11/2018 00:00:00", "--to", "04/11/2018 00:30:00"});
    ASSERT_EQ(r.exitCode, kWritten) << r.err.toStdString();
    QFile text(out.filePath(QStringLiteral("out.txt")));
    ASSERT_TRUE(text.open(QIODevice::ReadOnly));
    // Only a Detail band is defined, so each non-empty text line is one IDSequencia.
    EXPECT_EQ(QString::fromUtf8(text.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts), (QStringList{"1", "2"}));
}

TEST(BatchDemo, CreatesTheDemoDatabaseOnceUnderTheUsersDataFolder)
{
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Pointing XDG_DATA_HOME at a temporary folder keeps the demo database out of the real user's
    // data folder; the file is expected under relatorios/demo.db there.
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    // The wrong password gives a quick, known exit. The demo file must already exist by the time
    // the login is refused.
    const QStringList a{"--demo", "--login", "supervisor", "--password", "errada", "--report", "Veículos",
                        "--text", home.filePath(QStringLiteral("out.txt"))};
    const QString demo = home.filePath(QStringLiteral("relatorios/demo.db"));

    const Outcome first = runProcess(a, env);
    EXPECT_EQ(first.exitCode, kLoginRefused) << first.err.toStdString();
    EXPECT_EQ(first.err, QStringLiteral("Senha Incorreta!\n"));
    ASSERT_TRUE(QFileInfo::exists(demo));
    const QDateTime built = QFileInfo(demo).birthTime();

    const Outcome second = runProcess(a, env);
    EXPECT_EQ(second.exitCode, kLoginRefused);
    // An unchanged birth time shows the second run reused the file instead of building it again.
    // No .partial file may be left over from the build.
    EXPECT_EQ(QFileInfo(demo).birthTime(), built);
    EXPECT_FALSE(QFileInfo::exists(demo + QStringLiteral(".partial")));
}

} // namespace
} // namespace rel::tools

int main(int argc, char** argv)
{
    // The variable must be set before QGuiApplication is constructed, because the platform plugin
    // is chosen at that point. Offscreen lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
