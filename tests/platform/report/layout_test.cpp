// The layout pass: band order, groups, page breaks, handlers and the page
// frame, read back from the prepared pages' text.
#include "ReportFixture.h"

#include "report/ReportError.h"

#include <QRegularExpression>

namespace rel::report {
namespace {

using testing::ReportTest;
using testing::framed;

// Every row of t in id order; the expected texts below read it as five rows, a1 to a3 in group A
// and b1, b2 in group B, with n rising from 10 to 50.
const QString kAll = QStringLiteral("SELECT id, grp, name, n FROM t ORDER BY id");

// --- groups ---------------------------------------------------------------

struct GroupCase {
    const char* name;
    bool forceNewPage;
    // Expected text of each page without its frame, in page order; the test wraps each one with
    // framed and its page number.
    std::vector<const char*> pages;
};

// Lets gtest print a case by its name, not its raw bytes, when a parameterised test fails.
std::ostream& operator<<(std::ostream& os, const GroupCase& c) { return os << c.name; }

class GroupBreaks : public ReportTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(GroupBreaks, HeadersOpenAndFootersCloseOnTheGroupsLastRow)
{
    auto q = open(kAll);
    makeReport(q.get());
    // The last argument is the case's forceNewPage: with it set, group B must start a second page,
    // as the ForcedNewPage case expects.
    Band& group = report_.addGroup(QStringLiteral("Query.grp"), 14, GetParam().forceNewPage);
    group.label({0, 0, 50, 14}, QStringLiteral("Grupo:"));
    group.dataText({60, 0, 50, 14}, *q, QStringLiteral("grp"));
    // The footer's dataText on name prints the row the footer closes on, so it shows a3 and b2,
    // the last row of each group.
    Band& end = report_.addGroupFooter(group, 14);
    end.label({0, 0, 50, 14}, QStringLiteral("Fim"));
    end.dataText({60, 0, 50, 14}, *q, QStringLiteral("name"));

    QStringList expected;
    for (const char* p : GetParam().pages)
        expected << framed(QString::fromUtf8(p), int(expected.size()) + 1);
    EXPECT_EQ(texts(), expected);
}

const GroupCase kGroupCases[] = {
    {"SamePage", false, {"Grupo:\tA\na1\na2\na3\nFim\ta3\nGrupo:\tB\nb1\nb2\nFim\tb2"}},
    {"ForcedNewPage", true, {"Grupo:\tA\na1\na2\na3\nFim\ta3", "Grupo:\tB\nb1\nb2\nFim\tb2"}},
};
// The lambda makes each instantiated test name end in its case's name instead of an index.
INSTANTIATE_TEST_SUITE_P(Report, GroupBreaks, ::testing::ValuesIn(kGroupCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportTest, GroupOnBareFieldNameAndNestedGroupsCloseInnerFirst)
{
    auto q = open(QStringLiteral("SELECT grp, name, n / 30 AS half FROM t ORDER BY id"));
    makeReport(q.get());
    // The outer group is keyed on a bare field name and the inner one on t.half, a field with a
    // table prefix other than Query.
    Band& outer = report_.addGroup(QStringLiteral("grp"), 14);
    outer.dataText({0, 0, 50, 14}, *q, QStringLiteral("grp"));
    Band& inner = report_.addGroup(QStringLiteral("t.half"), 14);
    inner.dataText({0, 0, 50, 14}, *q, QStringLiteral("half")).setName(QStringLiteral("h"));
    // Footers close innermost first: where grp changes from A to B, /half prints before /grp even
    // though half stays 1.
    report_.addGroupFooter(inner, 14).label({0, 0, 50, 14}, QStringLiteral("/half"));
    report_.addGroupFooter(outer, 14).label({0, 0, 50, 14}, QStringLiteral("/grp"));
    // half: a1 0, a2 0, a3 1, b1 1, b2 1 -- b1 keeps half 1 but the outer group changes.
    EXPECT_EQ(texts(), QStringList{framed(QStringLiteral("A\n0\na1\na2\n/half\n1\na3\n/half\n/grp\n"
                                                         "B\n1\nb1\nb2\n/half\n/grp"), 1)});
}

TEST_F(ReportTest, NestedForcedGroupsOpeningTogetherShareOnePage)
{
    auto q = open(QStringLiteral("SELECT grp, name, n / 30 AS half FROM t ORDER BY id"));
    makeReport(q.get());
    report_.addGroup(QStringLiteral("grp"), 14, true).dataText({0, 0, 50, 14}, *q, QStringLiteral("grp"));
    // Both groups force a new page; A and half 0 open on the same row, so they must land on one
    // page, while half changing to 1 at a3 alone starts page 2.
    report_.addGroup(QStringLiteral("half"), 14, true).dataText({0, 0, 50, 14}, *q, QStringLiteral("half"));
    // The outer heading is never left alone on a page; an inner change alone
    // still starts a page.
    EXPECT_EQ(texts(), (QStringList{framed(QStringLiteral("A\n0\na1\na2"), 1), framed(QStringLiteral("1\na3"), 2),
                                    framed(QStringLiteral("B\n1\nb1\nb2"), 3)}));
}

TEST_F(ReportTest, ReportWithoutDatasetPrintsItsDetailOnceAndIgnoresGroups)
{
    makeReport(nullptr);
    detail_->label({0, 0, 100, 14}, QStringLiteral("única"));
    // With no dataset the group is ignored: its "Grupo" label never prints, and the detail prints
    // once.
    report_.addGroup(QStringLiteral("grp"), 14).label({0, 0, 50, 14}, QStringLiteral("Grupo"));
    EXPECT_EQ(texts(), QStringList{framed(QStringLiteral("única"), 1)});
}

TEST_F(ReportTest, LineLongerThanOneRunContinuesInTheNextRunsWithNothingLost)
{
    makeReport(nullptr);
    // An unwrapped label is never cut: 135,536 UTF-16 units need three runs,
    // and the emoji's surrogate pair sits on the first run's boundary.
    const QString longText = QString(65534, u'x') + QString::fromUtf8("\xF0\x9F\x98\x80") + QString(70000, u'y');
    // The box is 100 wide, far narrower than the text, yet an unwrapped label must still print
    // every character.
    detail_->label({0, 0, 100, 14}, longText);
    const PreparedReport prepared = prepare(report_);
    ASSERT_EQ(prepared.pages.size(), 1u);
    const Page& page = prepared.pages.front();
    QString printed;
    std::vector<const TextRun*> pieces;
    // Only runs starting with x, y or the emoji's first surrogate are kept, which leaves out the
    // frame's runs; printed joins them in page order to rebuild the whole text.
    for (const TextRun& r : page.runs)
        if (page.runText(r).startsWith(u'x') || page.runText(r).startsWith(u'y') || page.runText(r).startsWith(u'\xD83D')) {
            printed += page.runText(r);
            pieces.push_back(&r);
        }
    EXPECT_EQ(printed, longText);
    ASSERT_EQ(pieces.size(), 3u);
    // The first piece stops before the emoji rather than splitting its surrogate pair.
    EXPECT_EQ(pieces[0]->length, 65534);
    for (std::size_t i = 1; i < pieces.size(); ++i) {
        // Each piece starts where the previous one ends and shares the first piece's baseline, so
        // the three runs read as one unbroken line.
        EXPECT_FLOAT_EQ(pieces[i]->x, pieces[i - 1]->x + pieces[i - 1]->width);
        EXPECT_FLOAT_EQ(pieces[i]->baseline, pieces[0]->baseline);
    }
}

// A stored text may hold any control character; the page text keeps its
// structure (pages, lines, tab-separated runs) and the character stays visible.
TEST_F(ReportTest, ControlCharactersInDataPrintVisiblyWithoutBreakingTheLines)
{
    makeReport(nullptr);
    // The expected text shows the form feed, escape and delete each as U+FFFD, and the tab as a
    // space, because in the page text a tab separates runs and a newline separates lines.
    detail_->label({0, 0, 300, 14}, QStringLiteral("ABC\f1234\tfim\x1B!\x7F"));
    // A second label 20 below checks that the first one still ends its own line despite the
    // controls in it.
    detail_->label({0, 20, 300, 14}, QStringLiteral("seguinte"));
    const QStringList pages = texts();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0], framed(QStringLiteral("ABC\uFFFD1234 fim\uFFFD!\uFFFD\nseguinte"), 1));
}

// Texts are scanned eight characters at a time, then one by one: a control
// shows wherever it stands, and the characters next to the ranges do not.
TEST_F(ReportTest, ControlCharactersAreFoundAtEveryPositionOfTheText)
{
    // Each stored text differs from its printed one only at the control, at index 7, 8 and 16; the
    // last case holds only neighbours of the control ranges (~ before 0x7F, U+00A0 after 0x9F, the
    // space after 0x1F) and U+00FF, and must print unchanged.
    const struct {
        QString stored, printed;
    } cases[] = {
        {QStringLiteral("0123456\u001F89ABCDEF"), QStringLiteral("0123456\uFFFD89ABCDEF")},   // last of the first eight
        {QStringLiteral("01234567\u009F9ABCDEF"), QStringLiteral("01234567\uFFFD9ABCDEF")},   // first of the next eight
        {QStringLiteral("0123456789ABCDEF\u0085"), QStringLiteral("0123456789ABCDEF\uFFFD")}, // after the last eight
        {QStringLiteral("~\u00A0 0123456789\u00FF"), QStringLiteral("~\u00A0 0123456789\u00FF")},
    };
    // The second argument is the detail band's height, named bandHeight in the layout check; 80
    // holds the four labels placed 20 apart from top 0 to 60.
    makeReport(nullptr, 80);
    QStringList printed;
    qreal top = 0;
    for (const auto& c : cases) {
        detail_->label({0, top, 300, 14}, c.stored);
        printed << c.printed;
        top += 20;
    }
    const QStringList pages = texts();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0], framed(printed.join(u'\n'), 1));
}

TEST_F(ReportTest, UnknownGroupFieldIsAReportErrorWithTheDatabaseMessage)
{
    auto q = open(kAll);
    makeReport(q.get());
    // Query.semcampo names no column of kAll; the error must come from prepare and carry the
    // field's name.
    report_.addGroup(QStringLiteral("Query.semcampo"), 14);
    try {
        prepare(report_);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("semcampo"))) << e.message().toStdString();
    }
}

// --- page frame -------------------------------------------------------------

TEST_F(ReportTest, HeadersFootersAndPageNumbersRepeatOnEveryPage)
{
    auto q = open(kAll);
    makeReport(q.get(), 300); // three rows fit a page
    // The column header is added before the title, and the expected first page shows Nome above
    // TÍTULO; the title and summary print once, on the first and last page, while the column
    // header repeats.
    report_.addBand(BandKind::ColumnHeader, 14).label({0, 0, 100, 14}, QStringLiteral("Nome"));
    report_.addBand(BandKind::Title, 14).label({0, 0, 100, 14}, QStringLiteral("TÍTULO"));
    report_.addBand(BandKind::Summary, 14).label({0, 0, 100, 14}, QStringLiteral("Total"));
    EXPECT_EQ(texts(), (QStringList{framed(QStringLiteral("Nome\nTÍTULO\na1\na2\na3"), 1),
                                    framed(QStringLiteral("Nome\nb1\nb2\nTotal"), 2)}));
}

struct FrameCase {
    const char* name;
    bool firstPageHeader, lastPageFooter;
    // headerOnFirst and footerOnLast are the outcomes each case expects; every case turns off at
    // most one option, so page 1 always keeps its footer and page 2 its header.
    bool headerOnFirst, footerOnLast;
};
std::ostream& operator<<(std::ostream& os, const FrameCase& c) { return os << c.name; }

class FirstAndLastPage : public ReportTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FirstAndLastPage, OptionsDropOnlyTheFirstHeaderAndTheLastFooter)
{
    auto q = open(kAll);
    makeReport(q.get(), 300);
    report_.firstPageHeader = GetParam().firstPageHeader;
    report_.lastPageFooter = GetParam().lastPageFooter;
    const QStringList pages = texts();
    ASSERT_EQ(pages.size(), 2);
    // The fixture's page header begins each page with CABEÇALHO and its footer ends each page with
    // "Página:\tN".
    EXPECT_EQ(pages[0].startsWith(QStringLiteral("CABEÇALHO\n")), GetParam().headerOnFirst);
    EXPECT_TRUE(pages[0].endsWith(QStringLiteral("Página:\t1")));
    EXPECT_TRUE(pages[1].startsWith(QStringLiteral("CABEÇALHO\n")));
    EXPECT_EQ(pages[1].endsWith(QStringLiteral("Página:\t2")), GetParam().footerOnLast);
}

const FrameCase kFrameCases[] = {
    {"Both", true, true, true, true},
    {"NoFirstHeader", false, true, false, true},
    {"NoLastFooter", true, false, true, false},
};
INSTANTIATE_TEST_SUITE_P(Report, FirstAndLastPage, ::testing::ValuesIn(kFrameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportTest, PageStartHandlerRunsBeforeEachHeaderAndSeesThePageNumber)
{
    auto q = open(kAll);
    makeReport(q.get(), 300);
    // The label sits at x 300 in the page header, so the page text shows it after a tab beside
    // CABEÇALHO.
    Control& label = header_->label({300, 0, 100, 14}, QString());
    // The handler writes the caption through the captured reference before the header prints, so
    // each page shows its own number: "início 1", then "início 2".
    report_.onStartPage = [&] { label.caption = QStringLiteral("início %1").arg(report_.pageNumber()); };
    const QStringList pages = texts();
    ASSERT_EQ(pages.size(), 2);
    EXPECT_TRUE(pages[0].startsWith(QStringLiteral("CABEÇALHO\tinício 1\n")));
    EXPECT_TRUE(pages[1].startsWith(QStringLiteral("CABEÇALHO\tinício 2\n")));
}

struct EmptyCase {
    const char* name;
    bool printIfEmpty;
    QStringList pages;
};
std::ostream& operator<<(std::ostream& os, const EmptyCase& c) { return os << c.name; }

class EmptyDataset : public ReportTest, public ::testing::WithParamInterface<EmptyCase> {};

TEST_P(EmptyDataset, PrintsTheFrameOnlyWhenAsked)
{
    // id < 0 matches no row, so the dataset opens empty.
    auto q = open(QStringLiteral("SELECT id, grp, name, n FROM t WHERE id < 0"));
    makeReport(q.get());
    report_.addGroup(QStringLiteral("grp"), 14).label({0, 0, 50, 14}, QStringLiteral("Grupo"));
    report_.addBand(BandKind::Summary, 14).label({0, 0, 100, 14}, QStringLiteral("Total"));
    report_.printIfEmpty = GetParam().printIfEmpty;
    EXPECT_EQ(texts(), GetParam().pages);
}

// With printIfEmpty on, one page holds the header, the summary and the footer; the group header
// never prints, since no row opens a group. Off gives no pages at all.
const EmptyCase kEmptyCases[] = {
    {"On", true, {QStringLiteral("CABEÇALHO\nTotal\nPágina:\t1")}},
    {"Off", false, {}},
};
INSTANTIATE_TEST_SUITE_P(Report, EmptyDataset, ::testing::ValuesIn(kEmptyCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- handlers ---------------------------------------------------------------

TEST_F(ReportTest, PrintHandlerReplacesItsTextAndSetsALaterSiblingsCaption)
{
    auto q = open(kAll);
    Band& detail = makeReport(q.get());
    Control& sibling = detail.label({300, 0, 100, 14}, QStringLiteral("desenho"));
    int calls = 0;
    // controls.front() is the detail's first control, the one printing the row's name; its handler
    // runs before the sibling at x 300 prints, so the caption set here shows on the same row, n=10
    // beside A1.
    detail.controls.front()->onPrint([&](QString& text) {
        ++calls;
        sibling.caption = QStringLiteral("n=") + q->fieldByName(QStringLiteral("n")).text();
        text = text.toUpper();
    });
    EXPECT_EQ(texts(), QStringList{framed(QStringLiteral("A1\tn=10\nA2\tn=20\nA3\tn=30\nB1\tn=40\nB2\tn=50"), 1)});
    // One call per row: five.
    EXPECT_EQ(calls, 5);
}

TEST_F(ReportTest, ALabelFollowsChangesToItsBoxFontAndAlignmentBetweenRows)
{
    // Row by row the label changes one thing at a time while its text stays
    // the same, so only where and how it prints tells the rows apart.
    struct Look {
        qreal left;
        bool bold;
        Qt::Alignment alignment;
    };
    auto q = open(kAll);
    Band& detail = makeReport(q.get());
    Control& label = detail.label({300, 0, 100, 14}, QStringLiteral("marca"));
    // Five looks, one per row, taken in order by beforePrint; rows 1 and 5 share a look, so the
    // label must return to its first state.
    std::vector<Look> looks = {{300, false, Qt::AlignLeft}, {250, false, Qt::AlignLeft}, {250, false, Qt::AlignRight},
                               {250, true, Qt::AlignRight}, {300, false, Qt::AlignLeft}};
    std::size_t row = 0;
    // beforePrint runs once per detail row before its controls print, so row indexes the look of
    // the row about to print.
    detail.beforePrint = [&](bool&) {
        const Look& l = looks[row++];
        label.rect.moveLeft(l.left);
        label.font.bold = l.bold;
        label.alignment = l.alignment;
    };
    const PreparedReport prepared = prepare(report_);
    ASSERT_EQ(prepared.pages.size(), 1u);
    std::vector<const TextRun*> marks;
    for (const TextRun& r : prepared.pages[0].runs)
        if (prepared.pages[0].runText(r) == u"marca")
            marks.push_back(&r);
    ASSERT_EQ(marks.size(), looks.size());
    // Run positions are page coordinates, so a box's left is offset by the printable rect's left
    // edge.
    const float left = float(report_.page.printableRect().left());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        SCOPED_TRACE(i);
        const Look& l = looks[i];
        EXPECT_EQ(prepared.styles[marks[i]->style].font.bold, l.bold);
        // Left-aligned, the run starts at the box's left; right-aligned, it ends at the box's
        // right, l.left + 100 for a box 100 wide.
        if (l.alignment == Qt::AlignLeft)
            EXPECT_FLOAT_EQ(marks[i]->x, left + float(l.left));
        else
            EXPECT_FLOAT_EQ(marks[i]->x + marks[i]->width, left + float(l.left) + 100);
    }
}

TEST_F(ReportTest, HandlersRunOncePerPrintedBandAlsoWhenItMovesToTheNextPage)
{
    auto q = open(kAll);
    makeReport(q.get(), 300); // the fourth row does not fit the first page
    int before = 0, printed = 0, headers = 0;
    detail_->beforePrint = [&](bool&) { ++before; };
    detail_->controls.front()->onPrint([&](QString& text) { text += QStringLiteral(" #%1").arg(++printed); });
    header_->controls.front()->onPrint([&](QString&) { ++headers; });
    EXPECT_EQ(texts(), (QStringList{framed(QStringLiteral("a1 #1\na2 #2\na3 #3"), 1),
                                    framed(QStringLiteral("b1 #4\nb2 #5"), 2)}));
    // b1 moves to page 2, yet beforePrint and the print handler count it once: five each; the
    // header handler runs once per page, twice.
    EXPECT_EQ(before, 5);
    EXPECT_EQ(printed, 5);
    EXPECT_EQ(headers, 2);
}

TEST_F(ReportTest, BeforePrintSuppressesTheBandAndItsChild)
{
    auto q = open(kAll);
    Band& detail = makeReport(q.get());
    report_.addChild(detail, 14).label({0, 0, 100, 14}, QStringLiteral("filho"));
    // print is set false where n is 20, so a2 and its child "filho" are both left out while the
    // other four rows keep theirs.
    detail.beforePrint = [&](bool& print) { print = q->fieldByName(QStringLiteral("n")).asInteger() != 20; };
    EXPECT_EQ(texts(), QStringList{framed(QStringLiteral("a1\nfilho\na3\nfilho\nb1\nfilho\nb2\nfilho"), 1)});
}

TEST_F(ReportTest, HandlerThatMovesTheDatasetDecidesWhereTheEngineContinues)
{
    // One line per group: the handler walks the group's rows and leaves the
    // dataset on its last row, as a day line does.
    auto q = open(kAll);
    makeReport(q.get());
    detail_->controls.clear();
    detail_->expression({0, 0, 100, 14}, [&](QString& text) {
        const QString grp = q->fieldByName(QStringLiteral("grp")).text();
        int count = 0;
        while (!q->eof() && q->fieldByName(QStringLiteral("grp")).text() == grp) {
            ++count;
            q->next();
        }
        // Stepping back to the group's last row lets the engine's own move to the next row land on
        // the next group's first row; at the end nothing steps back, so the engine sees eof and
        // stops after B.
        if (!q->eof())
            q->prior();
        text = grp + QStringLiteral(" %1").arg(count);
    });
    EXPECT_EQ(texts(), QStringList{framed(QStringLiteral("A 3\nB 2"), 1)});
}

TEST_F(ReportTest, HandlerWalkingToTheEndFinishesTheReport)
{
    auto q = open(kAll);
    makeReport(q.get());
    // On the first row the handler walks to eof, so only a1 prints before the summary.
    detail_->controls.front()->onPrint([&](QString&) {
        while (!q->eof())
            q->next();
    });
    report_.addBand(BandKind::Summary, 14).label({0, 0, 100, 14}, QStringLiteral("fim"));
    EXPECT_EQ(texts(), QStringList{framed(QStringLiteral("a1\nfim"), 1)});
}

TEST_F(ReportTest, HandlerFailureStopsPreparationWithItsMessageAndCanBeRetried)
{
    auto q = open(kAll);
    makeReport(q.get());
    bool failing = true;
    detail_->controls.front()->onPrint([&](QString& text) {
        // failing lets the retry below run the same handler without throwing.
        if (failing && text == QStringLiteral("a3"))
            throw std::runtime_error("falhou na linha a3");
    });
    try {
        prepare(report_);
        FAIL() << "no error";
    } catch (const ReportError& e) {
        // The ReportError carries the std::runtime_error's message unchanged.
        EXPECT_EQ(e.message(), QStringLiteral("falhou na linha a3"));
    }
    // After the failure the page number is back to 0, and a second prepare with the same report
    // succeeds with one page.
    EXPECT_EQ(report_.pageNumber(), 0);
    failing = false;
    EXPECT_EQ(texts().size(), 1);
}

TEST_F(ReportTest, DataTextOnAMissingFieldFailsWithTheDatabaseMessage)
{
    auto q = open(kAll);
    makeReport(q.get());
    detail_->dataText({300, 0, 100, 14}, *q, QStringLiteral("inexistente"));
    EXPECT_THROW(prepare(report_), ReportError);
}

// --- sub-details and child bands -----------------------------------------

TEST_F(ReportTest, SubDetailPrintsPerMasterRowWithItsOwnGroups)
{
    auto q = open(kAll);
    makeReport(q.get());
    db::Query items(db_.connection());
    // :id follows the master's current row, so items holds only that row's children, reopened as q
    // moves.
    items.setSql(QStringLiteral("SELECT kind, item FROM items WHERE parent = :id ORDER BY kind, item"));
    items.setMaster(q.get());
    items.open();
    Band& sub = report_.addSubDetail(items, 14);
    sub.dataText({20, 0, 100, 14}, items, QStringLiteral("item"));
    // Passing &sub attaches the group to the sub-detail, so items are grouped by kind within each
    // master row, and the group closes before the next master row prints.
    Band& kind = report_.addGroup(QStringLiteral("items.kind"), 14, false, &sub);
    kind.label({10, 0, 40, 14}, QStringLiteral("Tipo:"));
    kind.dataText({60, 0, 40, 14}, items, QStringLiteral("kind"));
    report_.addGroupFooter(kind, 14).label({10, 0, 100, 14}, QStringLiteral("fim tipo"));
    // The master detail's child prints right after it and before the sub-detail's rows, as the
    // expected text shows.
    report_.addChild(*detail_, 14).label({0, 0, 100, 14}, QStringLiteral("filho"));

    // a2 and a3 have no items, so no group heading or footer prints for them.
    EXPECT_EQ(texts(), QStringList{framed(QStringLiteral(
        "a1\nfilho\nTipo:\tx\ni1\ni2\nfim tipo\nTipo:\ty\ni3\nfim tipo\n"
        "a2\nfilho\na3\nfilho\n"
        "b1\nfilho\nTipo:\ty\ni4\nfim tipo\n"
        "b2\nfilho"), 1)});
}

TEST_F(ReportTest, SubDetailHeadingPrintsOnceBeforeItsRowsAndAnEmptyOneOnlyWhenAsked)
{
    auto q = open(QStringLiteral("SELECT id, name FROM t WHERE id IN (1, 2) ORDER BY id"));
    makeReport(q.get());
    db::Query items(db_.connection());
    items.setSql(QStringLiteral("SELECT item FROM items WHERE parent = :id ORDER BY item"));
    items.setMaster(q.get());
    items.open();
    Band& sub = report_.addSubDetail(items, 14);
    sub.dataText({20, 0, 100, 14}, items, QStringLiteral("item"));
    sub.label({200, 0, 40, 14}, QStringLiteral("linha"));
    report_.addSubDetailHeader(sub, 14).label({10, 0, 100, 14}, QStringLiteral("Itens:"));

    // "Itens:" prints once above a1's three items; a2 has none, so by default nothing follows it.
    EXPECT_EQ(texts(), QStringList{framed(QStringLiteral("a1\nItens:\ni1\tlinha\ni2\tlinha\ni3\tlinha\na2"), 1)});
    // With printIfEmpty on, a2 gets the heading and one sub row whose data text is empty, so only
    // "linha" shows.
    sub.printIfEmpty = true;
    EXPECT_EQ(texts(), QStringList{framed(
        QStringLiteral("a1\nItens:\ni1\tlinha\ni2\tlinha\ni3\tlinha\na2\nItens:\nlinha"), 1)});
}

// --- text, stretching and page breaks -------------------------------------

// Words of the prepared text, page by page, without the page frame.
QStringList bodyWords(const PreparedReport& pages)
{
    QStringList words;
    // Each page's text loses the fixture's header word and the "Página:" footer, and the rest is
    // split on whitespace.
    for (QString text : pageTexts(pages)) {
        text.remove(QStringLiteral("CABEÇALHO"));
        text.remove(QRegularExpression(QStringLiteral("Página:\t\\d+")));
        words << text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    }
    return words;
}

// Every run of a page lies above the page footer's space, and no two runs
// of the body overlap.
void expectNoOverlap(const PreparedReport& prepared, float footerHeight)
{
    const float footerTop = float(prepared.page.printableRect().bottom()) - footerHeight;
    for (std::size_t p = 0; p < prepared.pages.size(); ++p) {
        std::vector<QRectF> boxes;
        for (const TextRun& r : prepared.pages[p].runs) {
            const QRectF box = prepared.runRect(r);
            // Runs at or below the footer's top are the footer itself; the 0.01 absorbs float
            // rounding.
            if (box.top() >= footerTop - 0.01)
                continue; // the footer itself
            EXPECT_LE(box.bottom(), footerTop + 0.01) << "page " << p + 1;
            for (const QRectF& other : boxes)
                EXPECT_FALSE(box.adjusted(0.5, 0.5, -0.5, -0.5).intersects(other)) << "page " << p + 1;
            boxes.push_back(box);
        }
    }
}

const QString kLongRows = QStringLiteral("SELECT id, name FROM longs ORDER BY id");

TEST_F(ReportTest, StretchingTextGrowsTheBandAndPushesRowsToTheNextPageWithoutOverlap)
{
    auto q = open(kLongRows);
    Band& detail = makeReport(q.get());
    // At 60 wide each name wraps over many lines, growing the row's band well past its 14.
    detail.controls.front()->rect.setWidth(60);
    detail.controls.front()->setWordWrap(true);
    detail.label({100, 0, 60, 14}, QStringLiteral("ao lado"));
    const PreparedReport prepared = prepare(report_);
    EXPECT_GE(prepared.pages.size(), 3u);
    const QStringList words = bodyWords(prepared);
    EXPECT_EQ(words.count(QStringLiteral("palavra")), 5 * 40);
    // Forty "palavra" per row over five rows; "ao lado" beside each row prints once per row, not
    // once per wrapped line.
    EXPECT_EQ(words.count(QStringLiteral("ao")), 5);
    expectNoOverlap(prepared, 20);
    // A row never starts at the bottom of one page and continues on the next.
    for (const QString& page : pageTexts(prepared))
        EXPECT_TRUE(page.split(u'\n')[1].startsWith(u'a') || page.split(u'\n')[1].startsWith(u'b'));
}

struct BoxCase {
    const char* name;
    bool wrap, stretch;
    qreal boxHeight;
    int lines;
};
std::ostream& operator<<(std::ostream& os, const BoxCase& c) { return os << c.name; }

class TextBox : public ReportTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(TextBox, WrapsStretchesOrCutsAtTheBox)
{
    auto q = open(QStringLiteral("SELECT id, name FROM longs WHERE id = 1"));
    Band& detail = makeReport(q.get());
    Control& c = *detail.controls.front();
    c.rect = QRectF(0, 0, 60, GetParam().boxHeight);
    // The argument passed to setWordWrap is the case's stretch flag; without wrap the control
    // keeps its defaults.
    if (GetParam().wrap)
        c.setWordWrap(GetParam().stretch);
    const QStringList pages = texts();
    ASSERT_EQ(pages.size(), 1);
    // Two of the page's lines are the header and footer, so newlines - 2 + 1 counts the body
    // lines: for 40 body lines, 42 lines hold 41 newlines and 41 - 2 + 1 = 40.
    EXPECT_EQ(pages[0].count(u'\n') - 2 + 1, GetParam().lines) << pages[0].toStdString();
}

// A 25-high box holds two wrapped lines; the stretched one grows to show all 40.
const BoxCase kBoxCases[] = {
    {"SingleLineIsNeverCut", false, false, 14, 1},
    {"WrapCutAtTwoLines", true, false, 25, 2},
    {"WrapStretchShowsEveryWord", true, true, 14, 40},
};
INSTANTIATE_TEST_SUITE_P(Report, TextBox, ::testing::ValuesIn(kBoxCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportTest, CutTextEndsItsLastShownLineWithTheMarkWithinTheBox)
{
    auto q = open(QStringLiteral("SELECT id, name FROM longs WHERE id = 1"));
    // A detail band 30 high leaves room for the 25-high box.
    Band& detail = makeReport(q.get(), 30);
    detail.controls.front()->setWordWrap(false).setCutMark(QStringLiteral("…")).rect = QRectF(0, 0, 60, 25);
    // The same mark on a box tall enough for its text prints no mark.
    detail.label({100, 0, 60, 14}, QStringLiteral("cabe")).setWordWrap(false).setCutMark(QStringLiteral("…"));
    const PreparedReport prepared = prepare(report_);
    ASSERT_EQ(prepared.pages.size(), 1u);
    const float left = float(report_.page.printableRect().left());
    QStringList marked;
    for (const TextRun& r : prepared.pages[0].runs) {
        const QString text = prepared.pages[0].runText(r).toString();
        if (text.contains(u'…')) {
            marked << text;
            // Even with the mark added, the run must end within the 60-wide box, measured from the
            // printable left edge.
            EXPECT_LE(r.x + r.width, left + 60.01f) << text.toStdString();
        }
    }
    // Two lines of the long text shown, the second ending with the mark.
    EXPECT_EQ(marked, QStringList{QStringLiteral("palavra…")});
    const QStringList lines = pageTexts(prepared).value(0).split(u'\n');
    // The first shown line, "a1 palavra", shares its page line with "cabe", whose text fits and so
    // carries no mark.
    EXPECT_TRUE(lines.contains(QStringLiteral("a1 palavra\tcabe"))) << lines.join(u'|').toStdString();
}

TEST_F(ReportTest, MemoPrintsOneLinePerPieceEachWrappedToItsWidth)
{
    makeReport(nullptr);
    Control& memo = detail_->memo({0, 0, 100, 200});
    // The text breaks at \r, \r\n and \n, and \n\n leaves an empty piece between the long line and
    // fim.
    memo.caption = QStringLiteral("linha um\rlinha dois\r\numa linha três bem longa que passa da largura\n\nfim");
    const PreparedReport prepared = prepare(report_);
    const QStringList lines = pageTexts(prepared).value(0).split(u'\n');
    ASSERT_GE(lines.size(), 7);
    EXPECT_EQ(lines[1], QStringLiteral("linha um"));
    EXPECT_EQ(lines[2], QStringLiteral("linha dois"));
    // lines[0] is the page header and the last line the footer, with fim just before it; the empty
    // piece adds no line to the page text, so the slice holds only the wrapped long piece.
    const QStringList wrapped = lines.mid(3, lines.size() - 3 - 2);
    EXPECT_GE(wrapped.size(), 3);
    EXPECT_EQ(wrapped.join(u' '), QStringLiteral("uma linha três bem longa que passa da largura"));
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("fim"));
    for (const TextRun& r : prepared.pages[0].runs)
        EXPECT_LE(r.width, 100.01f);
    // The empty piece keeps its line: "fim" sits two lines below the last wrapped line.
    float lastWrapped = 0, fim = 0;
    for (const TextRun& r : prepared.pages[0].runs) {
        const QStringView t = prepared.pages[0].runText(r);
        if (t == u"fim") fim = r.baseline;
        else if (wrapped.last() == t) lastWrapped = r.baseline;
    }
    // A line's height is its style's ascent plus descent, taken from styles[0].
    const float lineHeight = prepared.styles[0].ascent + prepared.styles[0].descent;
    EXPECT_NEAR(fim - lastWrapped, 2 * lineHeight, 0.01);
}

TEST_F(ReportTest, BandTallerThanAPageIsSplitBetweenLinesAndNothingIsLost)
{
    makeReport(nullptr);
    QStringList words;
    // 200 words in a 30-wide wrapped box need far more lines than one page holds.
    for (int i = 1; i <= 200; ++i)
        words << QStringLiteral("w%1").arg(i);
    Control& text = detail_->label({0, 0, 30, 14}, words.join(u' '));
    text.setWordWrap(true);
    detail_->shape({40, 0, 10, 14}, Frame::box());
    // A 5000-high image in the same band; its box on page 1 must stop above the 20-high footer.
    detail_->image({60, 0, 50, 5000}, std::make_shared<QImage>(4, 4, QImage::Format_RGB32));
    const PreparedReport prepared = prepare(report_);
    EXPECT_GE(prepared.pages.size(), 3u);
    EXPECT_EQ(bodyWords(prepared), words);
    expectNoOverlap(prepared, 20);
    ASSERT_FALSE(prepared.pages[0].images.empty());
    EXPECT_LE(prepared.pages[0].images[0].box.bottom(), prepared.page.printableRect().bottom() - 20 + 0.01);
}

TEST_F(ReportTest, HeaderTallerThanThePageStillFinishes)
{
    auto q = open(kAll);
    makeReport(q.get());
    // A header taller than the page; the test only needs layout to end with all five rows printed.
    header_->height = 5000;
    const PreparedReport prepared = prepare(report_);
    EXPECT_EQ(bodyWords(prepared), (QStringList{"a1", "a2", "a3", "b1", "b2"}));
}

// --- incremental layout -----------------------------------------------------

TEST_F(ReportTest, IncrementalLayoutGivesTheSamePagesAndFinalisesThemInOrder)
{
    auto q = open(kAll);
    makeReport(q.get(), 300);
    const QStringList whole = texts();
    Layouter layouter(report_);
    int steps = 0, lastCompleted = 0;
    // advance(1) returns true once layout is done, so the loop counts the steps before that.
    while (!layouter.advance(1)) {
        ++steps;
        // Completed pages never decrease, and rowsDone never passes rowsTotal.
        EXPECT_GE(layouter.completedPages(), lastCompleted);
        lastCompleted = layouter.completedPages();
        EXPECT_LE(layouter.rowsDone(), layouter.rowsTotal());
    }
    EXPECT_GE(steps, 3);
    EXPECT_EQ(layouter.completedPages(), 2);
    // take() hands over the pages, which must match the text prepare gave in one pass.
    EXPECT_EQ(pageTexts(layouter.take()), whole);
}

} // namespace
} // namespace rel::report
