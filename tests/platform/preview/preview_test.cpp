// The preview window, offscreen: opening while the layout runs, paging,
// zoom, search, keys, cancelling, closing with Esc, errors and export to
// PDF, XLSX and CSV through the export dialog.
#include "report/ReportFixture.h"
#include "report/ToolOutput.h"

#include "preview/Preview.h"
#include "preview/PreviewWindow.h"

#include <QApplication>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

namespace rel::preview {
namespace {

using report::testing::ReportTest;

// 3000 numbered rows: about 40 pages, several timer ticks of layout.
const QString kManyRows = QStringLiteral("SELECT id, name FROM many ORDER BY id");

// Each test opens a window over kManyRows; window_ is a QPointer, so it turns null once the window
// is destroyed by Esc or by an error, and TearDown deletes only what is left.
class PreviewTest : public ReportTest {
protected:
    PreviewWindow* openPreview(SheetInfo sheet = {})
    {
        // q_ holds the query for the whole test, because makeReport keeps only its raw pointer as
        // the report's dataset.
        q_ = open(kManyRows);
        makeReport(q_.get());
        window_ = showPreview(report_, nullptr, std::move(sheet));
        return window_;
    }
    void waitUntilPrepared()
    {
        // Spins the event loop at most 2000 times and stops early when the window is gone or done;
        // the two asserts then tell a closed window apart from a layout that never finished.
        for (int i = 0; i < 2000 && window_ && window_->isPreparing(); ++i)
            QApplication::processEvents();
        ASSERT_TRUE(window_);
        ASSERT_FALSE(window_->isPreparing());
    }
    void click(const char* name)
    {
        // Buttons are looked up by object name, so renaming one in the window breaks these
        // lookups.
        auto* b = window_->findChild<QPushButton*>(QString::fromLatin1(name));
        ASSERT_TRUE(b) << name;
        b->click();
    }
    QString totalText() const { return window_->findChild<QLabel*>(QStringLiteral("total"))->text(); }
    // data() is null once the window has deleted itself, and deleting null does nothing.
    void TearDown() override { delete window_.data(); }

    std::unique_ptr<db::Query> q_;
    QPointer<PreviewWindow> window_;
};

TEST_F(PreviewTest, ShowsTheFirstPageWhileLaterPagesAreStillPrepared)
{
    openPreview();
    // One pass of events lays out the first page while preparation goes on; until it ends,
    // cancelar stays visible and imprimir disabled.
    QApplication::processEvents();
    ASSERT_TRUE(window_->isPreparing());
    EXPECT_GT(window_->pageCount(), 0);
    EXPECT_EQ(window_->currentPage(), 0);
    EXPECT_TRUE(window_->findChild<QPushButton*>(QStringLiteral("cancelar"))->isVisibleTo(window_));
    EXPECT_FALSE(window_->findChild<QPushButton*>(QStringLiteral("imprimir"))->isEnabled());
    waitUntilPrepared();
    // prepare(report_) lays the same report out again in one call, giving the full page count the
    // window must reach.
    const int pages = int(prepare(report_).pages.size());
    EXPECT_GT(pages, 20);
    EXPECT_EQ(window_->pageCount(), pages);
    EXPECT_EQ(totalText(), QStringLiteral("de %1").arg(pages));
    EXPECT_FALSE(window_->findChild<QPushButton*>(QStringLiteral("cancelar"))->isVisibleTo(window_));
    EXPECT_TRUE(window_->findChild<QPushButton*>(QStringLiteral("imprimir"))->isEnabled());
}

TEST_F(PreviewTest, PagesWithButtonsAndThePageBox)
{
    openPreview();
    waitUntilPrepared();
    click("proxima");
    EXPECT_EQ(window_->currentPage(), 1);
    click("ultima");
    EXPECT_EQ(window_->currentPage(), window_->pageCount() - 1);
    // Next on the last page is clamped rather than wrapping.
    click("proxima"); // stays on the last page
    EXPECT_EQ(window_->currentPage(), window_->pageCount() - 1);
    click("anterior");
    EXPECT_EQ(window_->currentPage(), window_->pageCount() - 2);
    click("primeira");
    EXPECT_EQ(window_->currentPage(), 0);
    // The page box counts from 1: a value of 3 shows page index 2.
    window_->findChild<QSpinBox*>(QStringLiteral("pagina"))->setValue(3);
    EXPECT_EQ(window_->currentPage(), 2);
}

TEST_F(PreviewTest, ZoomButtonsScaleThePage)
{
    openPreview();
    waitUntilPrepared();
    auto* view = window_->findChild<QScrollArea*>()->widget();
    // From 100%, one ampliar gives 1.25 and two reduzir from there are expected to land on 0.8.
    click("cem");
    EXPECT_DOUBLE_EQ(window_->zoom(), 1.0);
    const int width100 = view->width();
    click("ampliar");
    EXPECT_DOUBLE_EQ(window_->zoom(), 1.25);
    // The page widget's width follows the zoom within 2 pixels of rounding: 1.25 times its 100%
    // width.
    EXPECT_NEAR(view->width(), width100 * 1.25, 2);
    click("reduzir");
    click("reduzir");
    EXPECT_DOUBLE_EQ(window_->zoom(), 0.8);
    // inteira makes the whole page fit the viewport; largura then fills its width, less about 4
    // pixels.
    click("inteira");
    const QSize viewport = window_->findChild<QScrollArea*>()->viewport()->size();
    EXPECT_LE(view->height(), viewport.height());
    EXPECT_LE(view->width(), viewport.width());
    click("largura");
    EXPECT_NEAR(view->width(), viewport.width() - 4, 2);
}

TEST_F(PreviewTest, SearchFindsTextOnAnyPageAndGoesThere)
{
    openPreview();
    waitUntilPrepared();
    // The query is upper case and the run is lower case, so search ignores case; the window moves
    // to the hit's page, beyond page 30 since row 2999 is near the end.
    window_->search(QStringLiteral("LINHA 2999"));
    ASSERT_EQ(window_->searchHits().size(), 1u);
    const report::TextHit hit = window_->searchHits()[0];
    EXPECT_EQ(window_->currentPage(), hit.page);
    const auto& page = window_->pages().pages[hit.page];
    EXPECT_EQ(page.runText(page.runs[hit.run]), u"linha 2999");
    EXPECT_GT(hit.page, 30);
    // Several hits: each search moves to the next one.
    window_->search(QStringLiteral("linha 70"));
    // "linha 70" matches row 70 and rows 700 to 709; no rows reach 7000, so there are 11 hits.
    ASSERT_EQ(window_->searchHits().size(), 11u); // 70 and 700..709
    const int first = window_->currentPage();
    // Repeating the same text moves to the next hit instead of starting over.
    window_->search(QStringLiteral("linha 70"));
    EXPECT_EQ(window_->currentHit(), 1);
    EXPECT_EQ(window_->currentPage(), window_->searchHits()[1].page);
    EXPECT_LE(first, window_->currentPage());
    // A text with no match leaves the hit list empty.
    window_->search(QStringLiteral("não existe"));
    EXPECT_TRUE(window_->searchHits().empty());
}

// The mark covers the characters found, not the whole run: "29" inside
// "linha 2929" is two boxes, left to right, each inside the run and
// narrower than it.
TEST_F(PreviewTest, SearchMarksOnlyTheCharactersFound)
{
    openPreview();
    waitUntilPrepared();
    // The first search gives the box of the whole run "linha 2929" to compare against.
    window_->search(QStringLiteral("LINHA 2929"));
    ASSERT_EQ(window_->searchHits().size(), 1u);
    const report::TextHit whole = window_->searchHits()[0];
    // "29" also occurs in many other rows, so only the hits inside the same page and run are kept.
    window_->search(QStringLiteral("29"));
    std::vector<QRectF> inRun;
    for (const report::TextHit& h : window_->searchHits())
        if (h.page == whole.page && h.run == whole.run)
            inRun.push_back(h.box);
    ASSERT_EQ(inRun.size(), 2u);
    for (const QRectF& box : inRun) {
        EXPECT_GT(box.left(), whole.box.left());
        EXPECT_LE(box.right(), whole.box.right() + 0.01);
        EXPECT_LT(box.width(), whole.box.width() / 3);
        EXPECT_DOUBLE_EQ(box.top(), whole.box.top());
    }
    // The two marks touch, and the second ends where the run ends because "29" is its last two
    // characters.
    EXPECT_NEAR(inRun[0].right(), inRun[1].left(), 0.01); // "2929": adjacent
    EXPECT_NEAR(inRun[1].right(), whole.box.right(), 0.01);
}

// Keys do what their buttons do.
TEST_F(PreviewTest, KeyboardPagesZoomsAndSearches)
{
    openPreview();
    waitUntilPrepared();
    // Key events reach the window only when it is active, so it is activated and awaited before
    // any key is sent.
    QApplication::setActiveWindow(window_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
    QTest::keyClick(window_, Qt::Key_End);
    EXPECT_EQ(window_->currentPage(), window_->pageCount() - 1);
    QTest::keyClick(window_, Qt::Key_PageUp);
    EXPECT_EQ(window_->currentPage(), window_->pageCount() - 2);
    QTest::keyClick(window_, Qt::Key_Home);
    EXPECT_EQ(window_->currentPage(), 0);
    QTest::keyClick(window_, Qt::Key_PageDown);
    EXPECT_EQ(window_->currentPage(), 1);
    // Zoom is reset to 100% first so the key steps give the same values as the button test.
    click("cem");
    QTest::keyClick(window_, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window_->zoom(), 1.25);
    QTest::keyClick(window_, Qt::Key_Minus, Qt::ControlModifier);
    QTest::keyClick(window_, Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(window_->zoom(), 0.8);
    // Ctrl+F puts focus in the search box, Return makes the first search (hit 0), and F3 moves to
    // the next hit.
    QTest::keyClick(window_, Qt::Key_F, Qt::ControlModifier);
    auto* box = window_->findChild<QLineEdit*>(QStringLiteral("procurar"));
    ASSERT_TRUE(box->hasFocus());
    QTest::keyClicks(box, QStringLiteral("linha 70"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(window_->currentHit(), 0);
    QTest::keyClick(window_, Qt::Key_F3);
    EXPECT_EQ(window_->currentHit(), 1);
    EXPECT_EQ(window_->currentPage(), window_->searchHits()[1].page);
}

// Never larger than the screen's available area; the buttons that do not
// fit a narrow window stay reachable behind the tool bar's extension arrow,
// so the window can shrink to a 1024-pixel screen without cutting any off.
TEST_F(PreviewTest, OpensWithinTheScreen)
{
    openPreview();
    // Checked right after opening, while pages may still be laid out.
    const QRect area = window_->screen()->availableGeometry();
    EXPECT_LE(window_->width(), area.width());
    EXPECT_LE(window_->height(), area.height());
    EXPECT_TRUE(area.contains(window_->geometry()));
    auto* bar = window_->findChild<QToolBar*>(QStringLiteral("ferramentas"));
    ASSERT_TRUE(bar);
    EXPECT_TRUE(bar->isAncestorOf(window_->findChild<QPushButton*>(QStringLiteral("imprimir"))));
    // 95% of 1024 is 972 pixels; the minimum width must stay below it.
    EXPECT_LT(window_->minimumSizeHint().width(), 1024 * 95 / 100); // fits the smallest screen we support
}

TEST_F(PreviewTest, CancelStopsPreparationAndKeepsTheWindowUsable)
{
    openPreview();
    QApplication::processEvents();
    ASSERT_TRUE(window_->isPreparing());
    // The count read just after cancelling must not change over further event passes, so no pages
    // are added after the cancel.
    click("cancelar");
    const int pages = window_->pageCount();
    for (int i = 0; i < 20; ++i)
        QApplication::processEvents();
    EXPECT_FALSE(window_->isPreparing());
    EXPECT_EQ(window_->pageCount(), pages);
    EXPECT_GT(pages, 0);
    EXPECT_EQ(window_->findChild<QLabel*>(QStringLiteral("situacao"))->text(),
              QStringLiteral("Preparação cancelada: %1 páginas").arg(pages));
    // The pages made before the cancel can still be browsed.
    click("ultima");
    EXPECT_EQ(window_->currentPage(), pages - 1);
}

TEST_F(PreviewTest, EscapeClosesTheWindow)
{
    openPreview();
    waitUntilPrepared();
    window_->activateWindow();
    // The window goes away through a deferred delete, so posted DeferredDelete events are flushed
    // before the QPointer is checked.
    QTest::keyClick(window_, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window_.isNull());
}

TEST_F(PreviewTest, PreparationErrorIsShownAndTheWindowCloses)
{
    q_ = open(kManyRows);
    makeReport(q_.get());
    // The first detail control's print handler throws on the text of row 1000, partway through
    // preparation.
    detail_->controls.front()->onPrint([](QString& text) {
        if (text == QStringLiteral("linha 1000"))
            throw std::runtime_error("Falha ao ler a linha 1000");
    });
    // The message box is looked for under this parent, since the preview window itself is
    // destroyed.
    QWidget parent;
    window_ = showPreview(report_, &parent);
    // Deferred deletes are flushed on every pass, so the loop ends as soon as the window is
    // destroyed.
    for (int i = 0; i < 2000 && window_; ++i) {
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(window_.isNull());
    auto* box = parent.findChild<QMessageBox*>();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("Falha ao ler a linha 1000"));
}

// The export button (and Ctrl+S) asks for the file in one dialog whose
// types are the formats: a name without extension takes the chosen type's,
// a name with one of the three extensions is written in that format.
TEST_F(PreviewTest, ExportDialogWritesPdfXlsxOrCsvAsChosen)
{
    // Sheet name and criteria pairs; the XLSX checks below expect the name as the sheet's title
    // and the criterion value among the document's properties.
    openPreview({QStringLiteral("Posições"), {{QStringLiteral("Transportadora"), QStringLiteral("Beta")}}});
    waitUntilPrepared();
    QTemporaryDir dir;
    const struct {
        int filter;          // type chosen in the dialog
        const char* typed;   // name typed
        const char* written; // file expected
        bool byKey;          // Ctrl+S instead of the button
    } cases[] = {{0, "previa", "previa.pdf", false},
                 {1, "planilha", "planilha.xlsx", true},
                 {2, "linhas", "linhas.csv", false},
                 {0, "escolhida.csv", "escolhida.csv", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        if (c.byKey) {
            QApplication::setActiveWindow(window_);
            ASSERT_TRUE(QTest::qWaitForWindowActive(window_));
        }
        QStringList filters;
        // The dialog blocks inside the click; the zero-delay timer runs this lambda from within
        // the dialog's own event loop, where it picks the type, types the name and accepts. A
        // failed ASSERT here leaves only the lambda, not the test.
        QTimer::singleShot(0, window_, [&] {
            auto* dialog = window_->findChild<QFileDialog*>(QStringLiteral("dialogoExportar"));
            ASSERT_TRUE(dialog);
            filters = dialog->nameFilters();
            // QStringList::value gives an empty string for an index out of range.
            dialog->selectNameFilter(filters.value(c.filter));
            dialog->selectFile(dir.filePath(QString::fromUtf8(c.typed)));
            static_cast<QDialog*>(dialog)->accept(); // as the "Salvar" button does
        });
        if (c.byKey)
            QTest::keyClick(window_, Qt::Key_S, Qt::ControlModifier);
        else
            click("exportar");
        // The type order PDF, XLSX, CSV is what makes the cases' indices 0, 1 and 2 mean those
        // formats.
        EXPECT_EQ(filters, (QStringList{QStringLiteral("Documento PDF (*.pdf)"), QStringLiteral("Planilha do Excel (*.xlsx)"),
                                        QStringLiteral("Planilha CSV (*.csv)")}));
        // Exactly one file matching the expected name; in the last case the typed .csv wins over
        // the PDF type chosen.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).filter(QString::fromUtf8(c.written)).size(), 1);
    }

    // The PDF must have as many pages as the preview.
    const QString info = report::testing::toolOutput(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("previa.pdf"))});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(window_->pageCount())))) << info.toStdString();

    // Every detail line is a row under the header, in the sheet named
    // after the report, with the criteria among the document's properties.
    const QJsonObject book = QJsonDocument::fromJson(report::testing::toolOutput(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import json, sys, zipfile
import xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
rows = ET.fromstring(z.read('xl/worksheets/sheet1.xml')).findall('.//m:row', ns)
print(json.dumps({'rows': len(rows), 'second': ''.join(rows[1].itertext()), 'last': ''.join(rows[-1].itertext()),
                  'sheet': ET.fromstring(z.read('xl/workbook.xml')).find('.//m:sheet', ns).get('name'),
                  'custom': z.read('docProps/custom.xml').decode()}))
)"), dir.filePath(QStringLiteral("planilha.xlsx"))}).toUtf8()).object();
    EXPECT_EQ(book[u"rows"].toInt(), 3001);
    EXPECT_EQ(book[u"second"].toString(), QStringLiteral("linha 1"));
    EXPECT_EQ(book[u"last"].toString(), QStringLiteral("linha 3000"));
    EXPECT_EQ(book[u"sheet"].toString(), QStringLiteral("Posições"));
    EXPECT_TRUE(book[u"custom"].toString().contains(QStringLiteral("Beta")));

    // Each CSV is read as UTF-8 with an optional byte order mark and ";" between fields; it holds
    // the header and one field per line.
    for (const char* csv : {"linhas.csv", "escolhida.csv"}) {
        const QJsonArray rows = QJsonDocument::fromJson(report::testing::toolOutput(QStringLiteral("python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import csv, json, sys
with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:
    print(json.dumps(list(csv.reader(f, delimiter=';'))))
)"), dir.filePath(QString::fromUtf8(csv))}).toUtf8()).array();
        ASSERT_EQ(rows.size(), 3001) << csv;
        EXPECT_EQ(rows[1].toArray().toVariantList(), QVariantList{QStringLiteral("linha 1")});
        EXPECT_EQ(rows[3000].toArray().toVariantList(), QVariantList{QStringLiteral("linha 3000")});
    }
    // The preview still shows its own pages after the second pass.
    EXPECT_FALSE(window_->isPreparing());
    // The export pass leaves the preview's own pages in place.
    EXPECT_GT(window_->pageCount(), 20);
}

} // namespace
} // namespace rel::preview
