/*
 * Lays a report out page by page in the background and shows the pages as they complete. A
 * zero-interval timer calls layoutChunk, which advances the Layouter by a fixed number of rows,
 * updates the progress bar, shows the first page once one exists and refreshes the controls.
 * PageView paints the current page from the Layouter's result and reads the window's search hits
 * to highlight them. Printing and PDF export use the prepared pages, while spreadsheet export runs
 * a second layout pass. Every ReportError is caught and shown in a message box.
 */
#include "preview/PreviewWindow.h"

#include "preview/Preview.h"
#include "report/Render.h"
#include "report/ReportError.h"
#include "report/Search.h"
#include "report/Table.h"
#include "report/TableWriters.h"

#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <optional>

namespace rel::preview {

using rel::report::PreparedReport;
using rel::report::ReportError;

namespace {
// Rows laid out per timer tick, which bounds how long the event loop waits between ticks; the
// spreadsheet pass reuses it as its progress step.
constexpr int kRowsPerTick = 300;
// Each zoom step multiplies or divides the factor, so 1.0 becomes 1.25 and then 1.5625.
constexpr qreal kZoomStep = 1.25;
// applyZoom clamps every zoom, fitted ones included, to this range.
constexpr qreal kMinZoom = 0.1, kMaxZoom = 8.0;
const QString kTitle = QStringLiteral("Relatórios");

// open() returns at once, so callers go on (fail closes the window right after), and
// WA_DeleteOnClose frees the box when it is dismissed.
void showError(QWidget* parent, const QString& message)
{
    auto* box = new QMessageBox(QMessageBox::Critical, kTitle, message, QMessageBox::Ok, parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

// Runs `job` under a modal progress dialog wired to its progress callback.
template <class Job>
void withProgress(QWidget* parent, const QString& label, int total, Job job)
{
    // The job runs synchronously inside this call. Its callback returns false once Cancel was
    // pressed, and the job must stop on that. The maximum is reset on every call because the job
    // may learn a different total than the estimate passed in.
    QProgressDialog progress(label, QStringLiteral("Cancelar"), 0, total, parent);
    progress.setWindowModality(Qt::WindowModal);
    // A zero minimum duration shows the dialog at once; because the dialog is window-modal,
    // setValue also processes events, so a click on Cancel is seen.
    progress.setMinimumDuration(0);
    job([&](int done, int all) {
        progress.setMaximum(all);
        progress.setValue(done);
        return !progress.wasCanceled();
    });
}
} // namespace

// Paints one prepared page at the window's zoom, with search hits marked.
class PageView : public QWidget {
public:
    explicit PageView(const PreviewWindow& window) : window_(window) {}

    // Sizes the widget to the page at this zoom in screen pixels; a null report gives a zero size,
    // which is how the view stays empty before any page is ready.
    void setPage(const PreparedReport* report, int index, qreal zoom)
    {
        report_ = report;
        index_ = index;
        zoom_ = zoom;
        const QSizeF paper = report ? report->page.paperSize() : QSizeF(0, 0);
        setFixedSize((paper * zoom * logicalDpiX() / report::kDesignDpi).toSize());
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // An index outside the prepared pages leaves a blank white area.
        if (!report_ || index_ < 0 || index_ >= int(report_->pages.size()))
            return;
        // Hit boxes and page content are in design units, so one scale covers both.
        const qreal scale = zoom_ * report::designScale(logicalDpiX());
        painter.scale(scale, scale);
        const auto& hits = window_.searchHits();
        // Highlights are filled before the page is painted so the text stays on top; the current
        // hit is drawn darker than the others.
        for (std::size_t i = 0; i < hits.size(); ++i)
            if (hits[i].page == index_)
                painter.fillRect(hits[i].box, int(i) == window_.currentHit() ? QColor(255, 150, 0) : QColor(255, 230, 0));
        painter.setRenderHint(QPainter::TextAntialiasing);
        report::paintPage(painter, *report_, index_);
    }

public:
    // The same factor paintEvent uses; search() needs it to map a hit box to widget coordinates
    // for scrolling.
    qreal scale() const { return zoom_ * report::designScale(logicalDpiX()); }

private:
    const PreviewWindow& window_;
    const PreparedReport* report_ = nullptr;
    int index_ = -1;
    qreal zoom_ = 1;
};

// layouter_ is built from the same report; the Report is referenced, not owned, and must outlive
// the window.
PreviewWindow::PreviewWindow(rel::report::Report& report, QWidget* parent, SheetInfo sheet)
    : QWidget(parent, Qt::Window), report_(report), sheet_(std::move(sheet)), layouter_(report)
{
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(report.title.isEmpty() ? QStringLiteral("Visualização") : report.title);
    fitToScreen(parent);

    auto button = [this](const QString& text, const QString& name, auto slot) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, slot);
        return b;
    };
    // A tool bar rather than a row of buttons: on a narrow screen the buttons
    // that do not fit go behind its extension arrow instead of being cut off.
    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("ferramentas"));
    bar->setMovable(false);
    // Paging buttons go into needPages_, so they stay disabled until a page exists; the tooltip is
    // chosen by object name.
    for (QPushButton* b : {button(QStringLiteral("|<"), QStringLiteral("primeira"), &PreviewWindow::firstPage),
                           button(QStringLiteral("<"), QStringLiteral("anterior"), &PreviewWindow::previousPage)}) {
        b->setToolTip(b->objectName() == QStringLiteral("primeira") ? QStringLiteral("Primeira página") : QStringLiteral("Página anterior"));
        bar->addWidget(b);
        needPages_.push_back(b);
    }
    pageBox_ = new QSpinBox(this);
    pageBox_->setObjectName(QStringLiteral("pagina"));
    pageBox_->setRange(1, 1);
    // The spin box counts from 1 and showPage from 0; updateControls blocks this signal while it
    // sets the value, which avoids a loop back into showPage.
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    pageTotal_ = new QLabel(QStringLiteral("de 0"), this);
    pageTotal_->setObjectName(QStringLiteral("total"));
    bar->addWidget(pageBox_);
    bar->addWidget(pageTotal_);
    for (QPushButton* b : {button(QStringLiteral(">"), QStringLiteral("proxima"), &PreviewWindow::nextPage),
                           button(QStringLiteral(">|"), QStringLiteral("ultima"), &PreviewWindow::lastPage)}) {
        b->setToolTip(b->objectName() == QStringLiteral("proxima") ? QStringLiteral("Próxima página") : QStringLiteral("Última página"));
        bar->addWidget(b);
        needPages_.push_back(b);
    }
    bar->addSeparator();
    for (QPushButton* b : {button(QStringLiteral("Ampliar"), QStringLiteral("ampliar"), &PreviewWindow::zoomIn),
                           button(QStringLiteral("Reduzir"), QStringLiteral("reduzir"), &PreviewWindow::zoomOut),
                           button(QStringLiteral("100%"), QStringLiteral("cem"), &PreviewWindow::zoomActual),
                           button(QStringLiteral("Largura da página"), QStringLiteral("largura"), &PreviewWindow::fitWidth),
                           button(QStringLiteral("Página inteira"), QStringLiteral("inteira"), &PreviewWindow::wholePage)})
        bar->addWidget(b);
    bar->addSeparator();
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("procurar"));
    searchBox_->setPlaceholderText(QStringLiteral("Procurar texto"));
    searchBox_->setClearButtonEnabled(true);
    searchBox_->setMinimumWidth(160);
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] { search(searchBox_->text()); });
    // Created here but placed on the bottom row below; it also waits for a first page.
    auto* find = button(QStringLiteral("Procurar"), QStringLiteral("botaoProcurar"), [this] { search(searchBox_->text()); });
    needPages_.push_back(find);
    auto* printButton = button(QStringLiteral("Imprimir"), QStringLiteral("imprimir"), &PreviewWindow::print);
    auto* exportButton = button(QStringLiteral("Exportar"), QStringLiteral("exportar"), &PreviewWindow::chooseAndExport);
    exportButton->setToolTip(QStringLiteral("Exportar em PDF, planilha XLSX ou CSV (Ctrl+S)"));
    bar->addWidget(printButton);
    bar->addWidget(exportButton);
    // Printing and exporting need every page, so these two wait for the Layouter to finish.
    needFinished_ = {printButton, exportButton};
    bar->addWidget(button(QStringLiteral("Fechar"), QStringLiteral("fechar"), &QWidget::close));

    view_ = new PageView(*this);
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(view_);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);

    auto* statusBar = new QHBoxLayout;
    status_ = new QLabel(QStringLiteral("Preparando o relatório..."), this);
    status_->setObjectName(QStringLiteral("situacao"));
    progress_ = new QProgressBar(this);
    // The range is refreshed on every tick, because the total may change as layout proceeds.
    progress_->setRange(0, layouter_.rowsTotal());
    cancel_ = new QPushButton(QStringLiteral("Cancelar"), this);
    cancel_->setObjectName(QStringLiteral("cancelar"));
    connect(cancel_, &QPushButton::clicked, this, &PreviewWindow::cancelPreparation);
    // The search box sits on the bottom row, where it is never hidden
    // behind the tool bar's extension arrow (Ctrl+F must reach it).
    statusBar->addWidget(searchBox_);
    statusBar->addWidget(find);
    statusBar->addWidget(status_, 1);
    statusBar->addWidget(progress_);
    statusBar->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addWidget(scroll_, 1);
    layout->addLayout(statusBar);

    auto key = [this](QKeySequence sequence, auto slot) { new QShortcut(sequence, this, slot); };
    key(QKeySequence(Qt::Key_Escape), [this] { close(); });
    key(QKeySequence(Qt::Key_PageDown), [this] { nextPage(); });
    key(QKeySequence(Qt::Key_PageUp), [this] { previousPage(); });
    key(QKeySequence(Qt::Key_Home), [this] { firstPage(); });
    key(QKeySequence(Qt::Key_End), [this] { lastPage(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_F), [this] {
        searchBox_->setFocus(Qt::ShortcutFocusReason);
        searchBox_->selectAll();
    });
    key(QKeySequence(Qt::Key_F3), [this] { search(searchBox_->text()); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Plus), [this] { zoomIn(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), [this] { zoomIn(); }); // the plus key without Shift
    key(QKeySequence(Qt::CTRL | Qt::Key_Minus), [this] { zoomOut(); });
    // Printing and exporting wait, as their buttons do, for every page.
    key(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { if (layouter_.finished()) print(); });
    key(QKeySequence(Qt::CTRL | Qt::Key_S), [this] { if (layouter_.finished()) chooseAndExport(); });

    // A zero interval fires whenever the event loop is idle, so layout runs between user events.
    // isPreparing is defined as this timer being active. The final updateControls sets the initial
    // disabled state.
    timer_ = new QTimer(this);
    connect(timer_, &QTimer::timeout, this, &PreviewWindow::layoutChunk);
    timer_->start(0);
    updateControls();
}

PreviewWindow::~PreviewWindow() = default;

// Opens at most as large as the available area of the screen it appears on
// (the parent's screen), centred on it.
void PreviewWindow::fitToScreen(QWidget* parent)
{
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        // Without a screen no geometry is known, so a fixed size is used.
        resize(1100, 780);
        return;
    }
    const QRect area = screen->availableGeometry();
    // Width is capped at 1400 px and at 95 % of the area, height at 95 %; for a 1920×1040 area
    // that gives 1400×988, centred.
    const QSize size(std::min(1400, area.width() * 95 / 100), area.height() * 95 / 100);
    setGeometry(QRect(area.center() - QPoint(size.width() / 2, size.height() / 2), size));
}

const PreparedReport& PreviewWindow::pages() const { return layouter_.result(); }
int PreviewWindow::pageCount() const { return layouter_.completedPages(); }
bool PreviewWindow::isPreparing() const { return timer_->isActive(); }

// advance returns true once layout is complete, which stops the timer. On a ReportError, fail
// stops the timer and closes the window, and the return skips touching the widgets. current_ < 0
// holds only until the first page is shown, so the jump to page 0 happens once.
void PreviewWindow::layoutChunk()
{
    try {
        if (layouter_.advance(kRowsPerTick))
            timer_->stop();
    } catch (const ReportError& e) {
        fail(e.message());
        return;
    }
    progress_->setMaximum(layouter_.rowsTotal());
    progress_->setValue(layouter_.rowsDone());
    if (current_ < 0 && pageCount() > 0)
        showPage(0);
    updateControls();
}

void PreviewWindow::fail(const QString& message)
{
    timer_->stop();
    // The box is parented to this window's parent so it survives this window deleting itself on
    // close.
    showError(parentWidget(), message);
    close();
}

// Stopping the timer keeps the pages done so far viewable; print and export stay disabled because
// the Layouter never reports finished.
void PreviewWindow::cancelPreparation()
{
    if (!isPreparing())
        return;
    timer_->stop();
    cancelled_ = true;
    updateControls();
}

void PreviewWindow::updateControls()
{
    const int count = pageCount();
    const bool preparing = isPreparing();
    pageTotal_->setText(QStringLiteral("de %1").arg(count));
    {
        // When current_ is -1, the value 0 falls below the minimum of 1 and the spin box shows 1.
        const QSignalBlocker block(pageBox_);
        pageBox_->setRange(1, std::max(count, 1));
        pageBox_->setValue(current_ + 1);
    }
    for (QPushButton* b : needPages_)
        b->setEnabled(count > 0);
    for (QPushButton* b : needFinished_)
        b->setEnabled(layouter_.finished());
    progress_->setVisible(preparing);
    cancel_->setVisible(preparing);
    if (preparing)
        status_->setText(QStringLiteral("Preparando o relatório..."));
    else if (cancelled_)
        status_->setText(QStringLiteral("Preparação cancelada: %1 páginas").arg(count));
    else
        status_->setText(count == 0 ? QStringLiteral("O relatório não tem páginas.") : QString());
}

// Out-of-range requests are clamped, so with 5 pages nextPage on page index 4 asks for 5 and stays
// on 4. With no pages the call does nothing. Each page change scrolls back to the top.
void PreviewWindow::showPage(int index)
{
    if (pageCount() == 0)
        return;
    current_ = std::clamp(index, 0, pageCount() - 1);
    applyZoom();
    scroll_->verticalScrollBar()->setValue(0);
    updateControls();
}

// In FitWidth the zoom is the free viewport width over the page width at 100 %, so a 1004 px
// viewport (1000 after the 4 px margin) and an 800 px page give 1.25. WholePage takes the smaller
// of the width and height ratios, and Fixed keeps zoom_ as set. Before any page is shown the view
// gets a null report and stays empty.
void PreviewWindow::applyZoom()
{
    const QSizeF paper = layouter_.result().page.paperSize() * report::designScale(logicalDpiX());
    const QSize area = scroll_->viewport()->size() - QSize(4, 4);
    if (mode_ == ZoomMode::FitWidth && paper.width() > 0)
        zoom_ = area.width() / paper.width();
    else if (mode_ == ZoomMode::WholePage && paper.height() > 0)
        zoom_ = std::min(area.width() / paper.width(), area.height() / paper.height());
    zoom_ = std::clamp(zoom_, kMinZoom, kMaxZoom);
    view_->setPage(current_ >= 0 ? &layouter_.result() : nullptr, current_, zoom_);
}

// Re-applying on resize lets the fit modes follow the window's size.
void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    applyZoom();
}

// The step applies to the zoom in effect, so from a fitted 1.25 it gives 1.5625 and leaves fit
// mode.
void PreviewWindow::zoomIn()
{
    mode_ = ZoomMode::Fixed;
    zoom_ *= kZoomStep;
    applyZoom();
}

void PreviewWindow::zoomOut()
{
    mode_ = ZoomMode::Fixed;
    zoom_ /= kZoomStep;
    applyZoom();
}

void PreviewWindow::zoomActual()
{
    mode_ = ZoomMode::Fixed;
    zoom_ = 1.0;
    applyZoom();
}

void PreviewWindow::fitWidth()
{
    mode_ = ZoomMode::FitWidth;
    applyZoom();
}

void PreviewWindow::wholePage()
{
    mode_ = ZoomMode::WholePage;
    applyZoom();
}

// Hits are recomputed only when the text changes, over the pages ready at that moment. Repeating
// the same text advances to the next hit and wraps: with 3 hits, hit 2 is followed by (2+1)%3 = 0.
// An empty text clears the status line.
void PreviewWindow::search(const QString& text)
{
    if (text != searchText_) {
        searchText_ = text;
        hits_ = report::findText(layouter_.result(), text, pageCount());
        currentHit_ = -1;
    }
    if (hits_.empty()) {
        status_->setText(text.isEmpty() ? QString() : QStringLiteral("Texto não encontrado: %1").arg(text));
        view_->update();
        return;
    }
    currentHit_ = (currentHit_ + 1) % int(hits_.size());
    const report::TextHit& hit = hits_[currentHit_];
    showPage(hit.page);
    // The hit's centre is scaled from design units into widget pixels and scrolled into view with
    // a 50 px margin.
    const QPointF centre = hit.box.center() * view_->scale();
    scroll_->ensureVisible(int(centre.x()), int(centre.y()), 50, 50);
    view_->update();
    status_->setText(hits_.size() == 1 ? QStringLiteral("1 ocorrência")
                                       : QStringLiteral("%1 de %2 ocorrências").arg(currentHit_ + 1).arg(hits_.size()));
}

void PreviewWindow::exportPdf(const QString& path)
{
    try {
        const PreparedReport& report = layouter_.result();
        // The page count is the initial total; renderPdf reports its own progress through the
        // callback.
        withProgress(this, QStringLiteral("Exportando PDF..."), int(report.pages.size()),
                     [&](const report::Progress& progress) { report::renderPdf(report, path, progress); });
    } catch (const ReportError& e) {
        showError(this, e.message());
    }
}

// Lays the report out again with Keep::Pages, feeding the rows to a TableCollector with a single
// sink, and discards each page. done becomes true only when the pass completes; a cancel returns
// early with done still false. The optionals construct only the chosen writer and destroy it at
// the end of the try block, so its file is released before QFile::remove runs.
void PreviewWindow::exportTable(const QString& path, Format format)
{
    bool done = false;
    try {
        std::optional<report::CsvWriter> csv;
        std::optional<report::XlsxWriter> xlsx;
        // The XLSX sheet is named from SheetInfo, or from the report title when that name is
        // empty, and also records the criteria.
        report::TableSink* sink = format == Format::Csv
                                      ? static_cast<report::TableSink*>(&csv.emplace(path))
                                      : &xlsx.emplace(path, sheet_.name.isEmpty() ? report_.title : sheet_.name,
                                                      sheet_.criteria);
        report::TableCollector table(report_, {sink});
        // The window holds the pages already: this pass drops each one.
        struct Drop final : report::PageSink {
            void pageDone(const PreparedReport&, report::Page&&) override {}
        } drop;
        report::Layouter pass(report_, report::Keep::Pages, &table, &drop);
        withProgress(this, QStringLiteral("Exportando planilha..."), pass.rowsTotal(),
                     [&](const report::Progress& progress) {
                         while (!pass.advance(kRowsPerTick))
                             if (!progress(pass.rowsDone(), pass.rowsTotal()))
                                 return;
                         done = true;
                     });
        if (done) {
            table.finish();
            if (csv)
                csv->close();
            if (xlsx)
                xlsx->close();
        }
    } catch (const ReportError& e) {
        // An exception thrown during finish or close, after done was set, must still lead to
        // removing the partial file.
        done = false;
        showError(this, e.message());
    }
    if (!done)
        QFile::remove(path); // cancelled or failed: no half-written spreadsheet
}

// The extension is matched without regard to case. Otherwise the selected filter decides, and a
// filter that is not found (index -1) falls back to PDF. For example, "relatorio" with the CSV
// filter becomes "relatorio.csv".
void PreviewWindow::chooseAndExport()
{
    struct Choice {
        Format format;
        QString extension, filter;
    };
    const Choice choices[] = {{Format::Pdf, QStringLiteral(".pdf"), QStringLiteral("Documento PDF (*.pdf)")},
                              {Format::Xlsx, QStringLiteral(".xlsx"), QStringLiteral("Planilha do Excel (*.xlsx)")},
                              {Format::Csv, QStringLiteral(".csv"), QStringLiteral("Planilha CSV (*.csv)")}};
    QStringList filters;
    for (const Choice& c : choices)
        filters << c.filter;
    // Filters separated by ";;" form the dialog's list of file types.
    QFileDialog dialog(this, QStringLiteral("Exportar"), QString(), filters.join(QStringLiteral(";;")));
    dialog.setObjectName(QStringLiteral("dialogoExportar"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString path = dialog.selectedFiles().constFirst();
    const Choice* chosen = nullptr;
    for (const Choice& c : choices)
        if (path.endsWith(c.extension, Qt::CaseInsensitive))
            chosen = &c;
    if (!chosen) {
        chosen = &choices[std::max<qsizetype>(0, filters.indexOf(dialog.selectedNameFilter()))];
        path += chosen->extension;
    }
    if (chosen->format == Format::Pdf)
        exportPdf(path);
    else
        exportTable(path, chosen->format);
}

// Throwing when no printer is installed routes that message through the same catch as printing
// errors. Copies and duplex are reset on each call, and the dialog's page range runs from 1 to the
// page count.
void PreviewWindow::print()
{
    try {
        if (QPrinterInfo::availablePrinters().isEmpty())
            throw ReportError(QStringLiteral("Nenhuma impressora instalada."));
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        printer.setCopyCount(1);
        printer.setDuplex(QPrinter::DuplexNone);
        QPrintDialog dialog(&printer, this);
        dialog.setMinMax(1, pageCount());
        if (dialog.exec() != QDialog::Accepted)
            return;
        withProgress(this, QStringLiteral("Imprimindo..."), pageCount(),
                     [&](const report::Progress& progress) { report::printReport(layouter_.result(), printer, progress); });
    } catch (const ReportError& e) {
        showError(this, e.message());
    }
}

// The window is created on the heap; WA_DeleteOnClose frees it when it closes.
PreviewWindow* showPreview(rel::report::Report& report, QWidget* parent, SheetInfo sheet)
{
    auto* window = new PreviewWindow(report, parent, std::move(sheet));
    window->show();
    return window;
}

// Uses the printReport overload that takes no QPrinter, with the page count as the progress total.
void printWithProgress(const rel::report::PreparedReport& pages, QWidget* parent)
{
    withProgress(parent, QStringLiteral("Imprimindo..."), int(pages.pages.size()),
                 [&](const report::Progress& progress) { report::printReport(pages, progress); });
}

} // namespace rel::preview
