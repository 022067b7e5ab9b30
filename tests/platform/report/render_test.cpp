// Renderers: PDF read back with poppler, PNG pixels, and the error paths.
#include "ReportFixture.h"
#include "ToolOutput.h"

#include "report/Render.h"
#include "report/ReportError.h"

#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>

namespace rel::report {
namespace {

using testing::ReportTest;
using testing::pdfPages;
using testing::toolOutput;

// Each case pairs a paper and orientation with the exact size text pdfinfo must print for it, and
// `name` becomes the suffix of the instantiated test.
struct PaperCase {
    const char* name;
    PageSetup::Paper paper;
    PageSetup::Orientation orientation;
    const char* sizeText; // as pdfinfo prints it
};
// gtest prints a parameter through this operator in failure messages, so a failing case shows its
// name rather than its raw bytes.
std::ostream& operator<<(std::ostream& os, const PaperCase& c) { return os << c.name; }

// ReportTest supplies open, makeReport, prepare, detail_ and report_, and WithParamInterface
// supplies GetParam() with the current PaperCase.
class PdfOutput : public ReportTest, public ::testing::WithParamInterface<PaperCase> {};

TEST_P(PdfOutput, HasThePagesTextAndPaperOfThePreparedReportWithEmbeddedLiberation)
{
    auto q = open(QStringLiteral("SELECT id, name FROM t ORDER BY id"));
    makeReport(q.get(), 300);
    // The bold label makes the bold face appear, which pdffonts checks below; the accented word
    // and the parentheses, backslash, en dash, degree and euro text exercise characters that PDF
    // string literals escape or that lie outside ASCII.
    detail_->label({300, 0, 100, 14}, QStringLiteral("Situação")).setBold();
    detail_->label({400, 0, 150, 14}, QStringLiteral("(a\\b) – 25°C €")).setUnderline();
    report_.page.paper = GetParam().paper;
    report_.page.orientation = GetParam().orientation;
    report_.title = QStringLiteral("Relatório de teste");
    const PreparedReport prepared = prepare(report_);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    renderPdf(prepared, pdf);

    const QString info = toolOutput(QStringLiteral("pdfinfo"), {pdf});
    // The count must be followed by a newline, so that a report of 2 pages cannot match a line
    // reading "Pages: 21".
    EXPECT_TRUE(info.contains(QRegularExpression(
        QStringLiteral("Pages:\\s+%1\\n").arg(prepared.pages.size()))))
        << info.toStdString();
    EXPECT_TRUE(info.contains(QString::fromUtf8(GetParam().sizeText))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Relatório de teste"))) << info.toStdString();

    // Only the glyphs in use are embedded: the whole font files alone are 0.8 MB.
    EXPECT_LT(QFileInfo(pdf).size(), 80000);
    const QString fonts = toolOutput(QStringLiteral("pdffonts"), {pdf});
    // This requires the subset-tagged regular face, whose name carries a '+' prefix, with two
    // adjacent "yes" columns in pdffonts' table.
    EXPECT_TRUE(fonts.contains(QRegularExpression(QStringLiteral("\\+LiberationSans\\s.*yes yes"))))
        << fonts.toStdString();
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-Bold"))) << fonts.toStdString();

    // The words of each PDF page are those of the prepared page.
    const QStringList pdf_pages = pdfPages(pdf);
    const QStringList model = pageTexts(prepared);
    ASSERT_EQ(pdf_pages.size(), model.size());
    // Both sides are split on any run of whitespace, so only the order and content of the words
    // count, not pdftotext's line breaks or spacing.
    const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (int i = 0; i < model.size(); ++i)
        EXPECT_EQ(pdf_pages[i].split(blanks, Qt::SkipEmptyParts), model[i].split(blanks, Qt::SkipEmptyParts))
            << "page " << i + 1;
}

// Sizes are in points: A4 is 210 × 297 mm, and × 72 / 25.4 that gives 595.28 × 841.89; landscape
// swaps the two; Letter's 8.5 × 11 in gives 612 × 792.
const PaperCase kPaperCases[] = {
    {"A4Portrait", PageSetup::Paper::A4, PageSetup::Orientation::Portrait, "595.28 x 841.89 pts (A4)"},
    {"A4Landscape", PageSetup::Paper::A4, PageSetup::Orientation::Landscape, "841.89 x 595.28 pts (A4)"},
    {"LetterPortrait", PageSetup::Paper::Letter, PageSetup::Orientation::Portrait, "612 x 792 pts (letter)"},
};
// The generator uses each case's name as the test suffix, for example
// Render/PdfOutput.…/A4Landscape, so names must stay unique and be valid gtest identifiers.
INSTANTIATE_TEST_SUITE_P(Render, PdfOutput, ::testing::ValuesIn(kPaperCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportTest, PdfTextSitsWhereTheModelPutsIt)
{
    // The margin is honoured: the first text starts 10 mm from the paper's corner.
    makeReport(nullptr);
    const PreparedReport prepared = prepare(report_);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    renderPdf(prepared, pdf);
    // pdftotext -bbox writes one element per word, with xMin, yMin, xMax and yMax in points from
    // the page's top-left corner; "-" sends it to stdout.
    const QString bbox = toolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>CABEÇALHO<"));
    const auto m = word.match(bbox);
    ASSERT_TRUE(m.hasMatch()) << bbox.toStdString();
    // 72 points per inch over 25.4 mm per inch, so 10 mm is about 28.35 pt; y is taken from the
    // word's box top and is allowed 2.5 pt, against 1 pt for x.
    const double mmToPt = 72 / 25.4;
    EXPECT_NEAR(m.captured(1).toDouble(), 10 * mmToPt, 1.0);
    EXPECT_NEAR(m.captured(2).toDouble(), 10 * mmToPt, 2.5);
}

// Text is placed run after run relative to the one before: every run of
// full pages still starts where the model puts it, down to the last row.
TEST_F(ReportTest, EveryRunOfFullPagesSitsWhereTheModelPutsIt)
{
    // 150 rows are meant to fill at least two pages, which the ASSERT below confirms before any
    // page is compared.
    auto q = open(QStringLiteral("SELECT id, name FROM many WHERE id <= 150 ORDER BY id"));
    makeReport(q.get());
    // A second column printing the id gives each line runs at two x positions, so the placement of
    // runs within a line is checked too.
    detail_->dataText({300, 0, 100, 14}, *q, QStringLiteral("id"));
    const PreparedReport prepared = prepare(report_);
    ASSERT_GE(prepared.pages.size(), 2u);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    renderPdf(prepared, pdf);

    // Run coordinates are in design units, and multiplying by 72 / kDesignDpi turns them into PDF
    // points for comparison with pdftotext's boxes.
    const double kPt = 72 / kDesignDpi;
    // The captures are xMin, yMax and the word itself; the box bottom is what gets compared with
    // the run's baseline.
    const QRegularExpression word(
        QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"[0-9.]+\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)<"));
    for (int p = 1; p <= 2; ++p) {
        // -f and -l limit the output to page p, so words from another page cannot satisfy a match.
        const QString bbox = toolOutput(QStringLiteral("pdftotext"),
                                        {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(p),
                                         QStringLiteral("-l"), QString::number(p), pdf, QStringLiteral("-")});
        struct Word {
            double x, bottom;
            QString text;
        };
        std::vector<Word> words;
        for (auto it = word.globalMatch(bbox); it.hasNext();) {
            const auto m = it.next();
            words.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3)});
        }
        const Page& page = prepared.pages[std::size_t(p - 1)];
        // More than 100 runs shows the page is full, so the loop reaches runs down to the last
        // row, where drift from relative placement would be largest.
        ASSERT_GT(page.runs.size(), 100u);
        for (const TextRun& r : page.runs) {
            // Only the run's first space-separated word is looked for, because pdftotext reports
            // each word as its own element.
            const QString first = page.runText(r).toString().section(QLatin1Char(' '), 0, 0);
            const bool found = std::any_of(words.begin(), words.end(), [&](const Word& w) {
                // x must agree within 0.3 pt, so any accumulated drift shows; the bottom may
                // differ by up to 3 pt, since the word box extends below the baseline.
                return w.text == first && std::abs(w.x - r.x * kPt) < 0.3 && std::abs(w.bottom - r.baseline * kPt) < 3;
            });
            EXPECT_TRUE(found) << "page " << p << ": \"" << first.toStdString() << "\" at " << r.x * kPt << ", "
                               << r.baseline * kPt;
        }
    }
}

// Characters the embedded font's encoding lacks print as one '?' each, never
// vanish and never take a neighbour with them.
TEST_F(ReportTest, PdfPrintsCharactersOutsideItsEncodingAsAVisibleReplacement)
{
    makeReport(nullptr);
    PreparedReport prepared = prepare(report_);
    Page& page = prepared.pages.front();
    const QString odd = QStringLiteral("a\u4E2Db\U0001F600c\u0001d\uFFFDe\xE7\u20AC");
    // The new run is a copy of the first one, keeping its font and x, moved 40 units down so that
    // its text prints on its own line.
    TextRun run = page.runs.front();
    run.baseline += 40;
    // Runs address page.text by offset and length, so the offset is the size of the text before
    // the append; length counts UTF-16 units, so the emoji counts as two.
    run.offset = std::uint32_t(page.text.size());
    run.length = std::uint16_t(odd.size());
    page.text += odd;
    page.runs.push_back(run);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    renderPdf(prepared, pdf);
    // Characters the encoding lacks each become exactly one '?', and ç and the euro sign pass
    // through unchanged.
    EXPECT_TRUE(pdfPages(pdf).front().contains(QStringLiteral("a?b?c?d?e\xE7\u20AC"))) << pdfPages(pdf).front().toStdString();
}

TEST_F(ReportTest, PdfToAnUnwritablePathIsAReportError)
{
    makeReport(nullptr);
    const PreparedReport prepared = prepare(report_);
    // The missing directory makes the output impossible to open, and the test requires a
    // ReportError rather than a silent failure.
    EXPECT_THROW(renderPdf(prepared, QStringLiteral("/nonexistent-dir/r.pdf")), ReportError);
}

TEST_F(ReportTest, PngPagesShowTextLinesAndImages)
{
    makeReport(nullptr);
    // The detail band starts 20 units below the top, so this shape's bottom edge lies at 20 + 30 +
    // 10 = 60, and that is the row band checked for the dotted rule at the end.
    detail_->shape({0, 30, 300, 10}, Frame::bottomLine(LineStyle::Dotted, 2));
    QImage red(2, 2, QImage::Format_RGB32);
    red.fill(Qt::red);
    // A 2×2 red picture in a 121×52 box: the box's centre is red only if the picture is stretched
    // to fill the whole box.
    detail_->image({400, 0, 121, 52}, std::make_shared<QImage>(red));
    const PreparedReport prepared = prepare(report_);
    QTemporaryDir dir;
    const QStringList files = renderPng(prepared, dir.path(), 96);
    ASSERT_EQ(files.size(), 1);
    const QImage page(files[0]);
    // At 96 dpi, A4's 210 × 297 mm comes to 793.7 × 1122.5 px, which gives 794 × 1123.
    EXPECT_EQ(page.size(), QSize(794, 1123));
    // The test uses the printable rect's coordinates directly as pixel positions in this 96 dpi
    // image.
    const QRectF area = prepared.page.printableRect();
    // The logo box is filled with its picture, stretched.
    const QPoint logo = QPointF(area.left() + 400 + 60, area.top() + 20 + 26).toPoint();
    // The centre is 400 + 60 across and 20 + 26 down, half of the box's 121 × 52, which keeps the
    // sample clear of the box's edges.
    EXPECT_EQ(page.pixelColor(logo), QColor(Qt::red));
    // The header text left ink in its line; the space under it is white.
    auto inked = [&](int y0, int y1) {
        // A pixel with lightness below 128 counts as ink; only the 300 units from the left edge
        // are scanned, the width of the rule.
        for (int y = y0; y < y1; ++y)
            for (int x = int(area.left()); x < int(area.left()) + 300; ++x)
                if (page.pixelColor(x, y).lightness() < 128)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(int(area.top()), int(area.top()) + 14));
    // Rows 15 to 57 must be blank, which separates the header's ink from the rule at row 60.
    EXPECT_FALSE(inked(int(area.top()) + 15, int(area.top()) + 58));
    EXPECT_TRUE(inked(int(area.top()) + 58, int(area.top()) + 62)); // the dotted rule
}

} // namespace
} // namespace rel::report
