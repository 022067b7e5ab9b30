#include "report/Render.h"

#include "report/ReportError.h"
#include "report/TextMetrics.h"

#include <QDir>
#include <QFontDatabase>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <mutex>

namespace rel::report {

void registerReportFonts()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (QFontDatabase::families().contains(QStringLiteral("Liberation Sans")))
            return;
        const QDir dir(QStringLiteral("/usr/share/fonts/truetype/liberation2"));
        for (const QString& file : dir.entryList({QStringLiteral("LiberationSans-*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(dir.filePath(file));
    });
}

void paintPage(QPainter& painter, const PreparedReport& report, int pageIndex)
{
    const Page& page = report.pages[pageIndex];
    const qreal dpi = painter.device()->logicalDpiY();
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

    // Fonts are built once per style for this device.
    std::vector<QFont> fonts;
    fonts.reserve(report.styles.size());
    for (const StyleInfo& s : report.styles)
        fonts.push_back(deviceFont(s.font, dpi));
    painter.setPen(Qt::black);
    int current = -1;
    for (const TextRun& r : page.runs) {
        if (r.style != current) {
            current = r.style;
            painter.setFont(fonts[current]);
        }
        const QStringView text = page.runText(r);
        painter.drawText(QPointF(r.x, r.baseline), QString::fromRawData(text.data(), text.size()));
    }
    painter.restore();
}

namespace {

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
    const int total = to - from + 1;
    for (int i = from; i <= to; ++i) {
        if (i > from)
            device.newPage();
        paintPage(painter, report, i);
        if (progress && !progress(i - from + 1, total))
            break;
    }
}

} // namespace

void renderPdf(const PreparedReport& report, const QString& path, const Progress& progress)
{
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setTitle(report.title);
    writer.setCreator(QStringLiteral("Relatórios"));
    QPageLayout layout = pageLayoutOf(report.page);
    layout.setMode(QPageLayout::FullPageMode);
    writer.setPageLayout(layout);
    QPainter painter;
    if (!painter.begin(&writer))
        throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path));
    if (!report.pages.empty())
        paintPages(writer, painter, report, 0, int(report.pages.size()) - 1, progress);
    painter.end();
}

QStringList renderPng(const PreparedReport& report, const QString& dir, int dpi)
{
    QStringList files;
    const QSizeF size = report.page.paperSize() * designScale(dpi);
    for (int i = 0; i < int(report.pages.size()); ++i) {
        QImage image(size.toSize(), QImage::Format_RGB32);
        const int dotsPerMeter = qRound(dpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.scale(designScale(dpi), designScale(dpi));
            paintPage(painter, report, i);
        }
        const QString file = QDir(dir).filePath(QStringLiteral("page-%1.png").arg(i + 1, 4, 10, QLatin1Char('0')));
        if (!image.save(file, "PNG"))
            throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(file));
        files << file;
    }
    return files;
}

void printReport(const PreparedReport& report, QPrinter& printer, const Progress& progress)
{
    printer.setFullPage(true);
    printer.setPageLayout(pageLayoutOf(report.page));
    if (report.pages.empty())
        return;
    int from = 0, to = int(report.pages.size()) - 1;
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
