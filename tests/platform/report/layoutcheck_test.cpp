// The layout check: on small declared reports, exactly the overlapping,
// touching, out-of-band and off-page runs are listed, and nothing on pages
// laid out as they should be (stacked lines, a band split across pages).
#include "ReportFixture.h"

#include "report/LayoutCheck.h"

namespace rel::report::testing {
namespace {

using Kind = LayoutProblem::Kind;

// One label of a case: its box in the band and its text.
struct Placed {
    QRectF rect;
    const char* text;
};

struct CheckCase {
    const char* name;
    qreal bandHeight;
    std::vector<Placed> labels;
    std::vector<Kind> expected; // in the check's order: off-page, out of band, overlaps
};

std::ostream& operator<<(std::ostream& os, const CheckCase& c) { return os << c.name; }

// "Data de:" at 8 points is 40.3 design pixels wide.
const CheckCase kCases[] = {
    {"ApartSideBySide", 14, {{{0, 0, 40, 14}, "Data de:"}, {{45, 0, 100, 14}, "08/12/2026"}}, {}},
    {"StackedAtLineHeight", 26, {{{0, 0, 100, 12}, "Vel (Km/h)"}, {{0, 12, 100, 12}, "Ignição"}}, {}},
    {"BlanksDoNotCount", 14, {{{0, 0, 60, 14}, "Data de:      "}, {{44, 0, 100, 14}, "08/12/2026"}}, {}},
    {"Overlapping", 14, {{{0, 0, 30, 14}, "Vel (Km/h)"}, {{30, 0, 60, 14}, "Ignição"}}, {Kind::Overlap}},
    {"Touching", 14, {{{0, 0, 40, 14}, "Data de:"}, {{41, 0, 100, 14}, "08/12/2026"}}, {Kind::Overlap}},
    {"HalfALineBelow", 20, {{{0, 0, 100, 14}, "08/12/2026 00:04:00"}, {{60, 6, 100, 14}, "Sinal de Vida"}}, {Kind::Overlap}},
    {"CellBelowItsBand", 14, {{{0, 0, 50, 14}, "12°C"}, {{60, 10, 50, 4}, "80%"}}, {Kind::OutsideBand}},
    {"PastTheRightMargin", 14, {{{700, 0, 200, 14}, "Meio de Comunicação"}}, {Kind::OutsidePrintable, Kind::OutsideBand}},
};

class Check : public ReportTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(Check, ListsExactlyTheProblems)
{
    const CheckCase& c = GetParam();
    // The second argument is the detail band's height: 14 in most cases, larger where a label sits
    // lower in the band.
    Band& detail = makeReport(nullptr, c.bandHeight);
    for (const Placed& p : c.labels)
        detail.label(p.rect, QString::fromUtf8(p.text));
    // Keep::PagesAndBandBoxes keeps each band's box with the pages, so runs can be compared with
    // their band for OutsideBand.
    const PreparedReport prepared = prepare(report_, Keep::PagesAndBandBoxes);
    std::vector<Kind> kinds;
    QString described;
    // Each problem's description is gathered so a failing case prints them in words.
    for (const LayoutProblem& problem : checkLayout(prepared)) {
        kinds.push_back(problem.kind);
        described += describe(problem) + u'\n';
    }
    EXPECT_EQ(kinds, c.expected) << described.toStdString();
}

INSTANTIATE_TEST_SUITE_P(LayoutCheck, Check, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportTest, LayoutCheckNamesBothRunsAndThePage)
{
    // The first label's 30-wide box is too narrow for its text, which runs into the second label
    // starting at 20.
    makeReport(nullptr).label({0, 0, 30, 14}, QStringLiteral("Posição Automática"));
    detail_->label({20, 0, 100, 14}, QStringLiteral("Meio de Comunicação"));
    const std::vector<LayoutProblem> problems = checkLayout(prepare(report_));
    ASSERT_EQ(problems.size(), 1u);
    // page counts from 0, while describe names it "página 1".
    EXPECT_EQ(problems[0].page, 0);
    EXPECT_TRUE(describe(problems[0]).startsWith(
        QStringLiteral("página 1: sobreposição: \"Posição Automática\" (")))
        << describe(problems[0]).toStdString();
    EXPECT_TRUE(describe(problems[0]).contains(QStringLiteral(" e \"Meio de Comunicação\" (")));
}

TEST_F(ReportTest, LayoutCheckFindsNothingOnABandSplitAcrossPages)
{
    makeReport(nullptr);
    QStringList words;
    for (int i = 1; i <= 300; ++i)
        words << QStringLiteral("palavra%1").arg(i);
    detail_->label({0, 0, 60, 14}, words.join(u' ')).setWordWrap(true);
    // 300 words wrapped at 60 wide spill over at least two pages, and the second page must hold
    // part of the band.
    const PreparedReport prepared = prepare(report_, Keep::PagesAndBandBoxes);
    ASSERT_GE(prepared.pages.size(), 2u);
    ASSERT_FALSE(prepared.pages[1].bands.empty());
    // Any problem found here fails the test with its description.
    for (const LayoutProblem& problem : checkLayout(prepared))
        ADD_FAILURE() << describe(problem).toStdString();
}

} // namespace
} // namespace rel::report::testing
