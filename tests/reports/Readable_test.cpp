// Pages nobody has to squint at: every registered entry, run by the real
// relatorios-batch on the demo database with the window's default criteria,
// prints pages on which the engine's layout check finds no overlapping
// texts and no text outside its band or the printable area, and exports a
// spreadsheet whose every column is headed by what it holds. Its pages
// written one by one while the layout runs (PDF and text, the batch's
// streamed path) read exactly like the whole page model the preview holds
// (the path of the layout check and the images): same text dump, same PDF
// text read back with pdftotext. The entries come from the registry itself,
// so an entry registered later (or more demo rows) is covered without a
// line added here.
#include "reports/ReportsTestSupport.h"

#include "app/core/Catalogue.h"
#include "platform/report/ToolOutput.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>

namespace rel::reports::testing {
namespace {

struct Registered {
    QString entry;
    int variant;
};

std::ostream& operator<<(std::ostream& os, const Registered& r) { return os << r.entry.toStdString(); }

std::vector<Registered> registeredEntries()
{
    data::ReportRegistry registry;
    registerReports(registry);
    std::vector<Registered> out;
    for (const data::ReportRegistration& r : registry.all())
        out.push_back({r.entry, r.variant});
    return out;
}

// Entries whose pages are known not to pass yet, with the reason. An entry
// leaves this list as soon as its layout is fixed (the test then fails
// until it is removed here).
const std::map<QString, const char*> kKnownFailures = {};

class Readable : public ::testing::TestWithParam<Registered> {
protected:
    // Runs the entry on a copy of the demo database with `outputs`
    // (options naming files in dir_); true when it wrote them.
    ::testing::AssertionResult runOnDemo(const QStringList& outputs)
    {
        const Registered& r = GetParam();
        const app::CatalogueEntry* entry = app::findEntryByName(r.entry);
        if (!entry)
            return ::testing::AssertionFailure() << "registered entry not in the catalogue";
        const QString database = dir_.filePath(QStringLiteral("demo.db"));
        if (!QFile::exists(database) && !QFile::copy(QStringLiteral(TEST_DEMO_DB), database))
            return ::testing::AssertionFailure() << "no demo database";
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
        // The satellite entries are offered only to their own operator.
        const QString login = entry->hiddenUntilUnlocked ? QStringLiteral("divireve") : QStringLiteral("supervisor");
        QStringList args{"--database", database, "--login", login, "--password", login, "--report", entry->captionText()};
        if (r.variant >= 0) // the programmable-function rows: 0 complete, 1 summary
            args << (r.variant == 0 ? QStringLiteral("--complete") : QStringLiteral("--summary"));

        QProcess batch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        batch.setProcessEnvironment(env);
        batch.start(QStringLiteral(RELATORIOS_BATCH), args + outputs);
        if (!batch.waitForFinished(600000) || batch.exitCode() != 0)
            return ::testing::AssertionFailure() << "nothing written: " << batch.readAllStandardError().toStdString();
        return ::testing::AssertionSuccess();
    }

    QTemporaryDir dir_;
};

TEST_P(Readable, DemoPagesHaveNoOverlapOrOverflow)
{
    const Registered& r = GetParam();
    const QString problems = dir_.filePath(QStringLiteral("problemas.txt"));
    ASSERT_TRUE(runOnDemo({QStringLiteral("--layout-check"), problems}));

    QFile file(problems);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    std::ostringstream shown;
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), 30); ++i)
        shown << lines[i].toStdString() << '\n';
    if (const auto known = kKnownFailures.find(r.entry); known != kKnownFailures.end()) {
        ASSERT_FALSE(lines.isEmpty()) << "the pages are clean now: remove the entry from kKnownFailures";
        GTEST_SKIP() << "known failure: " << known->second << "; " << lines.size() << " problems:\n" << shown.str();
    }
    EXPECT_TRUE(lines.isEmpty()) << lines.size() << " problems, the first ones:\n" << shown.str();
}

// A spreadsheet column is headed by the heading printed above it or by the
// name its report gives it: never empty, never a control's name
// ("QRLabel41", "QRDBText16"), never the collector's placeholder ("Coluna 21"),
// never a criteria caption caught above the headings.
TEST_P(Readable, SpreadsheetColumnsAreHeadedByWhatTheyHold)
{
    const QString csv = dir_.filePath(QStringLiteral("planilha.csv"));
    ASSERT_TRUE(runOnDemo({QStringLiteral("--csv"), csv}));
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray line = file.readLine();
    ASSERT_TRUE(line.startsWith("\xEF\xBB\xBF")); // the byte order mark
    const QString header = QString::fromUtf8(line.mid(3)).trimmed();
    static const QRegularExpression placeholder(QStringLiteral(
        R"(^(Coluna \d+|(QR|qr|Qry|lbl|Lbl|DB|rb|RdBtn|Label|Memo)\w*\d*|[a-z]+[A-Z]\w*|.*_.*|Critérios de seleção.*|a .*)$)"));
    const QStringList headings = header.split(u';');
    ASSERT_FALSE(headings.isEmpty());
    for (const QString& heading : headings) {
        EXPECT_FALSE(heading.trimmed().isEmpty()) << header.toStdString();
        EXPECT_FALSE(placeholder.match(heading).hasMatch()) << heading.toStdString() << " in " << header.toStdString();
    }
}

// Two runs, so an instant of today printed as the issue time may differ.
QString maskNow(QString text)
{
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    return text.replace(QRegularExpression(QRegularExpression::escape(today) + QStringLiteral(" \\d\\d:\\d\\d(:\\d\\d)?")),
                        QStringLiteral("<agora>"));
}

TEST_P(Readable, StreamedPagesEqualTheWholePageModel)
{
    const auto file = [this](const char* name) { return dir_.filePath(QString::fromLatin1(name)); };
    const auto contents = [&](const char* name) {
        QFile f(file(name));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
        return maskNow(QString::fromUtf8(f.readAll()));
    };
    ASSERT_TRUE(runOnDemo({"--layout-check", file("c.txt"), "--text", file("whole.txt"), "--pdf", file("whole.pdf")}));
    ASSERT_TRUE(runOnDemo({"--text", file("streamed.txt"), "--pdf", file("streamed.pdf")}));
    const QString whole = contents("whole.txt");
    EXPECT_FALSE(whole.isEmpty());
    EXPECT_TRUE(whole == contents("streamed.txt")) << "the text dumps differ";
    const QStringList wholePdf = report::testing::pdfPages(file("whole.pdf"));
    const QStringList streamedPdf = report::testing::pdfPages(file("streamed.pdf"));
    EXPECT_EQ(streamedPdf.size(), whole.count(u'\f') + 1);
    ASSERT_EQ(wholePdf.size(), streamedPdf.size());
    for (qsizetype i = 0; i < wholePdf.size(); ++i)
        ASSERT_EQ(maskNow(wholePdf[i]).toStdString(), maskNow(streamedPdf[i]).toStdString()) << "PDF page " << i + 1;
}

INSTANTIATE_TEST_SUITE_P(TodasAsEntradas, Readable, ::testing::ValuesIn(registeredEntries()),
                         [](const auto& info) {
                             std::string name = info.param.entry.toStdString();
                             if (info.param.variant >= 0)
                                 name += "_" + std::to_string(info.param.variant);
                             return name;
                         });

} // namespace
} // namespace rel::reports::testing
