// "Veículos" as the user gets it: relatorios-batch on its demo database
// writes the PDF, poppler's pdftotext and pdfinfo read it back. Every page
// carries the title, the criteria line, one carrier's heading and the
// footer; the pages are as many as the carriers of the operator's vehicles
// need, numbered from 1.
#include "reports/ReportsTestSupport.h"


#include "db/Query.h"

#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

namespace rel::reports::testing {
namespace {

// Runs a program; its standard output, or a failure naming what went wrong.
::testing::AssertionResult run(const QString& program, const QStringList& args, QString& out,
                               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return ::testing::AssertionFailure() << program.toStdString() << " failed: " << p.readAllStandardError().toStdString();
    out = QString::fromUtf8(p.readAllStandardOutput());
    return ::testing::AssertionSuccess();
}

// The carrier names (empty for none) of the vehicles associated with `login`.
QSet<QString> carriersOf(const QString& database, const QString& login)
{
    db::Connection connection(QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"), {});
    connection.setTarget(db::Target::sqlite(database));
    db::Query q(connection);
    q.setSql(QStringLiteral("SELECT DISTINCT isnull(tt.Transportadora, '') AS Nome FROM tVeiculo tv"
                            " JOIN tUsuarioVeiculo tu ON tu.IdTerminal = tv.IdTerminal"
                            " JOIN tUsuario u ON u.IdUsuario = tu.IdUsuario AND u.Login = :Login"
                            " LEFT JOIN tTransp tt ON tt.IdTransp = tv.IdTransp"));
    q.paramByName(QStringLiteral("Login")).setString(login);
    QSet<QString> names;
    for (q.open(); !q.eof(); q.next())
        names.insert(q.fieldByName(QStringLiteral("Nome")).asString());
    return names;
}

TEST(VeiculosPdf, BatchDemoPdfHasTheFramedPagesOfEveryCarrier)
{
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("LANG"), QStringLiteral("C.UTF-8")); // a machine without a locale: Portuguese
    env.remove(QStringLiteral("LC_ALL"));
    const QString pdf = dir.filePath(QStringLiteral("veiculos.pdf"));
    QString ignored, info, text;
    ASSERT_TRUE(run(QStringLiteral(RELATORIOS_BATCH),
                    {"--demo", "--login", "supervisor", "--password", "supervisor", "--report", "Veículos", "--pdf", pdf},
                    ignored, env));
    ASSERT_TRUE(run(QStringLiteral("pdfinfo"), {pdf}, info));
    ASSERT_TRUE(run(QStringLiteral("pdftotext"), {"-layout", "-enc", "UTF-8", pdf, "-"}, text));

    const QRegularExpressionMatch pagesLine = QRegularExpression(QStringLiteral(R"(Pages:\s+(\d+))")).match(info);
    ASSERT_TRUE(pagesLine.hasMatch()) << info.toStdString();
    const int pageCount = pagesLine.captured(1).toInt();
    QStringList pages = text.split(u'\f');
    if (pages.size() > pageCount && pages.back().trimmed().isEmpty())
        pages.removeLast();
    ASSERT_EQ(pages.size(), pageCount);

    const QSet<QString> expectedCarriers = carriersOf(dir.filePath(QStringLiteral("data/relatorios/demo.db")), QStringLiteral("supervisor"));
    ASSERT_FALSE(expectedCarriers.isEmpty());
    QSet<QString> carriers;
    const QRegularExpression heading(QStringLiteral(R"(^Transportadora:[ \t]*(.*?)\s*$)"), QRegularExpression::MultilineOption);
    for (int i = 0; i < pageCount; ++i) {
        const QString& page = pages[i];
        SCOPED_TRACE("página " + std::to_string(i + 1));
        EXPECT_TRUE(page.contains(QStringLiteral("RELAÇÃO DE VEÍCULOS")));
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral(R"(Critérios de seleção\s+Transportadora: \*)"))));
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral(R"(Página:\s+%1\s)").arg(i + 1))));
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral(R"(Corvanta Tecnologia SA\s+%1)")
                                                         .arg(QRegularExpression::escape(data::VersaoPrograma())))));
        EXPECT_TRUE(page.contains(issueDateText(QDateTime::currentDateTime())));
        const QRegularExpressionMatch m = heading.match(page);
        ASSERT_TRUE(m.hasMatch()) << page.left(400).toStdString();
        carriers.insert(m.captured(1));
    }
    // A page per carrier at least; more only when a carrier's vehicles fill one.
    EXPECT_EQ(carriers, expectedCarriers);
    EXPECT_GE(pageCount, expectedCarriers.size());
}

} // namespace
} // namespace rel::reports::testing
