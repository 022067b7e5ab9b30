// Every registered entry, run by the real relatorios-batch on the demo
// database with the window's default criteria:
// - pages nobody has to squint at: the engine's layout check finds no
//   overlapping texts and no text outside its band or the printable area;
// - the same result on both of the engine's paths: the pages written one by
//   one while the layout runs (PDF and text, the batch's streamed path) read
//   exactly like the pages of the whole page model the preview holds (the
//   path the layout check and the images take): same text dump, same PDF
//   text read back with pdftotext.
// The entries come from the registry itself, so an entry registered later
// (or more demo rows) is covered without a line added here.
#include "reports/ReportsTestSupport.h"

#include "app/core/Catalogue.h"
#include "platform/report/ToolOutput.h"

#include <QProcess>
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
    void SetUp() override
    {
        entry = app::findEntryByName(GetParam().entry);
        ASSERT_NE(entry, nullptr) << "registered entry not in the catalogue";
        database = dir.filePath(QStringLiteral("demo.db"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_DEMO_DB), database));
        QFile::setPermissions(database, QFile::ReadOwner | QFile::WriteOwner);
    }

    // Runs the entry through relatorios-batch with `outputs` (file names
    // inside the test's folder); expects a written report.
    void run(const QStringList& outputs)
    {
        // The satellite entries are offered only to their own operator.
        const QString login = entry->hiddenUntilUnlocked ? QStringLiteral("divireve") : QStringLiteral("supervisor");
        QStringList args{"--database", database, "--login", login, "--password", login, "--report", entry->captionText()};
        if (GetParam().variant >= 0) // the programmable-function rows: 0 complete, 1 summary
            args << (GetParam().variant == 0 ? QStringLiteral("--complete") : QStringLiteral("--summary"));
        for (int i = 0; i + 1 < outputs.size(); i += 2)
            args << outputs[i] << dir.filePath(outputs[i + 1]);

        QProcess batch;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        batch.setProcessEnvironment(env);
        batch.start(QStringLiteral(RELATORIOS_BATCH), args);
        ASSERT_TRUE(batch.waitForFinished(600000));
        ASSERT_EQ(batch.exitCode(), 0) << "no pages: " << batch.readAllStandardError().toStdString();
    }

    QByteArray contents(const char* name)
    {
        QFile file(dir.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
        return file.readAll();
    }

    QTemporaryDir dir;
    const app::CatalogueEntry* entry = nullptr;
    QString database;
};

TEST_P(Readable, DemoPagesHaveNoOverlapOrOverflow)
{
    ASSERT_NO_FATAL_FAILURE(run({"--layout-check", "problemas.txt"}));
    const QStringList lines = QString::fromUtf8(contents("problemas.txt")).split(u'\n', Qt::SkipEmptyParts);
    std::ostringstream shown;
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), 30); ++i)
        shown << lines[i].toStdString() << '\n';
    if (const auto known = kKnownFailures.find(GetParam().entry); known != kKnownFailures.end()) {
        ASSERT_FALSE(lines.isEmpty()) << "the pages are clean now: remove the entry from kKnownFailures";
        GTEST_SKIP() << "known failure: " << known->second << "; " << lines.size() << " problems:\n" << shown.str();
    }
    EXPECT_TRUE(lines.isEmpty()) << lines.size() << " problems, the first ones:\n" << shown.str();
}

TEST_P(Readable, StreamedPagesEqualTheWholePageModel)
{
    ASSERT_NO_FATAL_FAILURE(run({"--layout-check", "c.txt", "--text", "whole.txt", "--pdf", "whole.pdf"}));
    ASSERT_NO_FATAL_FAILURE(run({"--text", "streamed.txt", "--pdf", "streamed.pdf"}));
    const QByteArray whole = contents("whole.txt");
    EXPECT_FALSE(whole.isEmpty());
    EXPECT_TRUE(whole == contents("streamed.txt")) << "the text dumps differ";
    const QStringList wholePdf = report::testing::pdfPages(dir.filePath(QStringLiteral("whole.pdf")));
    const QStringList streamedPdf = report::testing::pdfPages(dir.filePath(QStringLiteral("streamed.pdf")));
    EXPECT_EQ(streamedPdf.size(), whole.count('\f') + 1);
    ASSERT_EQ(wholePdf.size(), streamedPdf.size());
    for (qsizetype i = 0; i < wholePdf.size(); ++i)
        ASSERT_EQ(wholePdf[i].toStdString(), streamedPdf[i].toStdString()) << "PDF page " << i + 1;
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
