// Printing through the system's print path: the default CUPS printer is
// the cups-pdf virtual printer set up by scripts/test-services.sh, whose
// output PDF is read back. Without CUPS, the test skips only when it cannot
// set CUPS up itself (not root); as root a missing printer is a failure.
#include "ReportFixture.h"
#include "ToolOutput.h"

#include "report/Render.h"
#include "report/ReportError.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QThread>
#include <unistd.h>

namespace rel::report {
namespace {

using testing::ReportTest;

QString printOutDir()
{
    const QString dir = qEnvironmentVariable("RELATORIOS_PRINT_OUT");
    return dir.isEmpty() ? QStringLiteral("/var/spool/cups-pdf/relatorios") : dir;
}

bool isCompletePdf(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    return p.waitForFinished(10000) && p.exitCode() == 0;
}

// The first PDF in `dir` whose name contains `tag`, waited for until the
// printer has finished writing it.
QString waitForPdf(const QString& dir, const QString& tag, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        for (const QString& f : QDir(dir).entryList({QStringLiteral("*.pdf")}, QDir::Files))
            if (f.contains(tag) && isCompletePdf(QDir(dir).filePath(f)))
                return QDir(dir).filePath(f);
        QThread::msleep(200);
    }
    return {};
}

constexpr int kCompareDpi = 50;

bool inked(const QImage& img, int x, int y)
{
    return x >= 0 && y >= 0 && x < img.width() && y < img.height() && qGray(img.pixel(x, y)) < 160;
}

// The share of a's ink pixels that have ink in b within one pixel.
double inkAgreement(const QImage& a, const QImage& b)
{
    // Rasterisers round the paper size differently by a pixel.
    const int w = std::min(a.width(), b.width()), h = std::min(a.height(), b.height());
    int ink = 0, matched = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (!inked(a, x, y))
                continue;
            ++ink;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = inked(b, x + dx, y + dy);
            matched += near;
        }
    return ink == 0 ? 0 : double(matched) / ink;
}

TEST_F(ReportTest, PrintsToTheDefaultPrinterAndThePrintedPagesReadBack)
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull() || !QDir(printOutDir()).exists()) {
        if (geteuid() != 0)
            GTEST_SKIP() << "CUPS with the cups-pdf default printer is not available and this is not root: "
                            "run scripts/test-services.sh as root to test printing";
        FAIL() << "no default cups-pdf printer: scripts/test-services.sh sets it up";
    }
    auto q = open(QStringLiteral("SELECT id, name FROM t ORDER BY id"));
    makeReport(q.get(), 300);
    detail_->label({0, 20, 500, 40}, QStringLiteral("Linha de detalhe com texto bastante para comparar")).setFontSize(16);
    const QString tag = QStringLiteral("relteste%1").arg(QDateTime::currentMSecsSinceEpoch());
    report_.title = tag;
    const PreparedReport prepared = prepare(report_);
    std::vector<int> progress;
    printReport(prepared, [&](int done, int total) {
        progress.push_back(done * 10 + total);
        return true;
    });
    EXPECT_EQ(progress, (std::vector<int>{12, 22}));

    const QString pdf = waitForPdf(printOutDir(), tag, 60000);
    ASSERT_FALSE(pdf.isEmpty()) << "no printed PDF in " << printOutDir().toStdString();

    // The printer's PDF went through PostScript and lost its text encoding,
    // so its pages are compared as pictures with our own rendering.
    QTemporaryDir dir;
    const QStringList ours = renderPng(prepared, dir.path(), kCompareDpi);
    testing::toolOutput(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kCompareDpi),
                                                     QStringLiteral("-png"), pdf, dir.filePath(QStringLiteral("printed"))});
    const QStringList printed = QDir(dir.path()).entryList({QStringLiteral("printed*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(printed.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QImage mine(ours[i]), theirs(dir.filePath(printed[i]));
        EXPECT_GE(inkAgreement(mine, theirs), 0.95) << "page " << i + 1;
        EXPECT_GE(inkAgreement(theirs, mine), 0.95) << "page " << i + 1;
    }
    // The comparison tells pages apart.
    EXPECT_LT(inkAgreement(QImage(ours[0]), QImage(dir.filePath(printed[1]))), 0.8);
    QFile::remove(pdf);
}

// With CUPS unreachable there is no printer at all; the child process (this
// same executable) must report it with the message the user sees.
TEST_F(ReportTest, NoPrinterAtAllIsReportedClearly)
{
    makeReport(nullptr);
    const PreparedReport prepared = prepare(report_);
    if (qEnvironmentVariableIsSet("RELATORIOS_NO_PRINTER_CHILD")) {
        try {
            printReport(prepared);
            FAIL() << "printed without a printer";
        } catch (const ReportError& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Nenhuma impressora instalada."));
        }
        return;
    }
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("RELATORIOS_NO_PRINTER_CHILD"), QStringLiteral("1"));
    env.insert(QStringLiteral("CUPS_SERVER"), QStringLiteral("/nonexistent/cups.sock"));
    env.insert(QStringLiteral("HOME"), QDir::tempPath()); // no personal lpoptions
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ReportTest.NoPrinterAtAllIsReportedClearly")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAllStandardOutput());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
} // namespace rel::report
