/*
 * Paints prepared report pages onto a QPainter and drives PNG output and printing. paintPage draws
 * a page's images, then its lines, then its text runs. Text goes through per-style StyleGlyphs
 * caches that turn Latin-1 text into ready glyph runs, and any other text falls back to drawText.
 * renderPng and the printer paths scale design pixels to the device before painting, and
 * paintPages adds page breaks and progress reporting for paged devices. registerReportFonts adds
 * the Liberation Sans files once per process, and only when Qt does not already know that family.
 */
#include "report/Render.h"

#include "report/ReportError.h"
#include "report/TextMetrics.h"

#include <QDir>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <array>
#include <memory>
#include <mutex>

namespace rel::report {

void registerReportFonts()
{
    static std::once_flag once;
    // call_once runs the body a single time even with concurrent callers; every later call returns
    // at once.
    std::call_once(once, [] {
        if (QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
            return;
        const QDir dir(QStringLiteral("/usr/share/fonts/truetype/liberation2"));
        // A missing directory yields an empty list, so nothing is registered and no error is
        // raised.
        for (const QString& file : dir.entryList({QStringLiteral("LiberationSans-*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(dir.filePath(file));
    });
}

namespace {

// Glyphs of one style on one device: text runs are drawn as ready glyph
// runs (no shaping per run), which is what makes PDF output fast. Only the
// Latin-1 range is cached; any other character sends its run through
// QPainter::drawText.
class StyleGlyphs {
public:
    // raw_ is built from font_, which works only because font_ is declared before raw_ and so is
    // initialised first.
    StyleGlyphs(const Font& style, qreal deviceDpi)
        : font_(deviceFont(style, deviceDpi)), raw_(QRawFont::fromFont(font_))
    {
        // Glyph runs are placed in design pixels, whatever the device.
        raw_.setPixelSize(style.pointSize * kDesignDpi / 72.0);
        // Every slot starts at kUnknown, so a character's glyph is loaded only on first use;
        // advance_ starts at zero.
        index_.fill(kUnknown);
    }

    const QFont& font() const { return font_; }

    // Fills `run` for `text`; false when a character is outside the cache.
    bool prepare(QStringView text, QGlyphRun& run)
    {
        // The member buffers are reused across calls and only resized to this run's length.
        indexes_.resize(text.size());
        positions_.resize(text.size());
        // x sums advances from the run's origin: "AB" with advances 7 and 8 gives positions 0 and
        // 7.
        qreal x = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t ch = text[i].unicode();
            // Returning here leaves run untouched, because the setters below come after the loop.
            if (ch >= 256)
                return false;
            if (index_[ch] == kUnknown)
                load(ch);
            indexes_[i] = index_[ch];
            positions_[i] = QPointF(x, 0);
            x += advance_[ch];
        }
        // The same QGlyphRun is reused for every text run; each setter replaces the previous run's
        // data.
        run.setRawFont(raw_);
        run.setGlyphIndexes(indexes_);
        run.setPositions(positions_);
        run.setUnderline(font_.underline());
        return true;
    }

private:
    // Marks a slot not yet loaded; an index of 0 from the font is still cached as a real value.
    static constexpr quint32 kUnknown = 0xffffffff;
    void load(char16_t ch)
    {
        const QChar c(ch);
        quint32 glyph = 0;
        int count = 1;
        raw_.glyphIndexesForChars(&c, 1, &glyph, &count);
        QPointF adv;
        // Design metrics keep advances independent of hinting at the device size.
        raw_.advancesForGlyphIndexes(&glyph, &adv, 1, QRawFont::UseDesignMetrics);
        index_[ch] = glyph;
        advance_[ch] = adv.x();
    }

    QFont font_;
    QRawFont raw_;
    std::array<quint32, 256> index_;
    std::array<qreal, 256> advance_{};
    // Scratch buffers for prepare(), kept to avoid reallocating for each run.
    QList<quint32> indexes_;
    QList<QPointF> positions_;
};

} // namespace

// Images are drawn first and text last, so text lands on top of lines and lines on top of images.
void paintPage(QPainter& painter, const PreparedReport& report, int pageIndex)
{
    const Page& page = report.pages[pageIndex];
    const qreal dpi = painter.device()->logicalDpiY();
    // save/restore keeps this function's render hint, pen and font from leaking into the caller's
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);

    for (const ImageItem& img : page.images)
        painter.drawImage(img.box, *img.image);

    QPen pen(Qt::black);
    for (const LineItem& l : page.lines) {
        pen.setWidthF(l.width);
        pen.setStyle(l.style == LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
        painter.setPen(pen);
        painter.drawLine(l.from, l.to);
    }

    // Caches are built only for styles this page uses, indexed by the run's style number, and are
    // dropped on return, so each page builds them anew.
    std::vector<std::unique_ptr<StyleGlyphs>> glyphs(report.styles.size());
    painter.setPen(Qt::black);
    QGlyphRun run;
    for (const TextRun& r : page.runs) {
        auto& g = glyphs[r.style];
        if (!g)
            g = std::make_unique<StyleGlyphs>(report.styles[r.style].font, dpi);
        const QStringView text = page.runText(r);
        if (g->prepare(text, run)) {
            painter.drawGlyphRun(QPointF(r.x, r.baseline), run);
        } else {
            painter.setFont(g->font());
            painter.drawText(QPointF(r.x, r.baseline), QString::fromRawData(text.data(), text.size()));
        }
    }
    painter.restore();
}

namespace {

// Zero margins match the page model, whose coordinates start at the paper's corner; any paper
// other than A4 maps to Letter.
QPageLayout pageLayoutOf(const PageSetup& setup)
{
    return QPageLayout(QPageSize(setup.paper == PageSetup::Paper::A4 ? QPageSize::A4 : QPageSize::Letter),
                       setup.orientation == PageSetup::Orientation::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

// Paints every page (or the device's page range) on a paged device the
// painter is already active on.
void paintPages(QPagedPaintDevice& device, QPainter& painter, const PreparedReport& report,
                int from, int to, const Progress& progress)
{
    const qreal scale = designScale(device.logicalDpiX());
    painter.scale(scale, scale);
    // from and to are inclusive: from 2 to 4 gives a total of 3, and progress receives 1, 2, 3.
    const int total = to - from + 1;
    for (int i = from; i <= to; ++i) {
        // newPage only comes between pages, so no blank page trails the last one.
        if (i > from)
            device.newPage();
        paintPage(painter, report, i);
        // A false return stops after the current page, which stays painted.
        if (progress && !progress(i - from + 1, total))
            break;
    }
}

} // namespace

QStringList renderPng(const PreparedReport& report, const QString& dir, int dpi)
{
    QStringList files;
    // At 192 dpi with a 96 design dpi the scale is 2, so each design pixel becomes two image
    // pixels.
    const QSizeF size = report.page.paperSize() * designScale(dpi);
    for (int i = 0; i < int(report.pages.size()); ++i) {
        QImage image(size.toSize(), QImage::Format_RGB32);
        // 96 dpi / 0.0254 is about 3779.5, rounded to 3780 dots per meter.
        const int dotsPerMeter = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        // RGB32 images start uninitialised, so the page is filled with white first.
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(designScale(dpi), designScale(dpi));
            paintPage(painter, report, i);
        }
        // Page 1 becomes "page-0001.png"; pages beyond 9999 simply get more digits.
        const QString file = QDir(dir).filePath(QStringLiteral("page-%1.png").arg(i + 1, 4, 10, QLatin1Char('0')));
        // The first failed write throws; files already written stay on disk.
        if (!image.save(file, "PNG"))
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(file));
        files << file;
    }
    return files;
}

void printReport(const PreparedReport& report, QPrinter& printer, const Progress& progress)
{
    // A full page puts the origin at the paper's corner, in line with the zero margins.
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(report.page));
    // An empty report still applies the layout but never begins painting.
    if (report.pages.empty())
        return;
    int from = 0, to = int(report.pages.size()) - 1;
    // With 5 pages and a requested range of 4..9, from becomes 3 and to becomes 4; a range of 8..9
    // clamps to the last page only.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        from = std::clamp(printer.fromPage() - 1, 0, to);
        to = std::clamp(printer.toPage() - 1, from, to);
    }
    printer.setDocName(report.title.isEmpty() ? QStringLiteral("Relatórios") : report.title);
    QPainter painter;
    if (!painter.begin(&printer))
        throw ReportError(QStringLiteral("Não foi possível imprimir em \"%1\".").arg(printer.printerName()));
    paintPages(printer, painter, report, from, to, progress);
    painter.end();
}

void printReport(const PreparedReport& report, const Progress& progress)
{
    // Without a default printer, the first available printer is used.
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        if (printers.isEmpty())
            throw ReportError(QStringLiteral("Nenhuma impressora instalada."));
        info = printers.first();
    }
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setCopyCount(1);
    printer.setDuplex(QPrinter::DuplexNone);
    printer.setPaperSource(QPrinter::Upper); // the first paper bin
    printReport(report, printer, progress);
}

} // namespace rel::report
