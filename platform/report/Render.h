// Render: painting prepared pages -- on any QPainter (screen preview,
// printer), to a PDF file, to PNG files -- and printing.
//
// Renderers only read the PreparedReport; they never lay out or measure.
// Text prints in Liberation Sans (registered from the Debian fonts-liberation2
// files on first use) and is embedded in PDF output.
//
// Errors: a file that cannot be written and a missing printer throw
// ReportError; when the machine has no printer at all the message is
// "Nenhuma impressora instalada.". A progress callback receives
// (pages done, page count) and returns false to stop early.
#pragma once

#include "report/PageModel.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace rel::report {

using Progress = std::function<bool(int done, int total)>;

// Paints one page. The painter's transformation must map design pixels
// (1/96 inch from the paper's corner) onto the device; see designTransform().
void paintPage(QPainter& painter, const PreparedReport& report, int pageIndex);

// Scale that maps design pixels onto a device of the given resolution.
inline qreal designScale(qreal deviceDpi) { return deviceDpi / kDesignDpi; }

// Writes every page to a PDF file (fonts embedded).
void renderPdf(const PreparedReport& report, const QString& path, const Progress& progress = {});

// A PDF file written page by page as the layout hands the pages over
// (Layout.h, prepare with a sink); finish() writes what the pages share
// (fonts, page tree) and closes the file. The same bytes as renderPdf().
class PdfSink : public PageSink {
public:
    explicit PdfSink(const QString& path); // throws ReportError
    ~PdfSink() override;
    void pageDone(const PreparedReport& report, Page&& page) override;
    // `report`: the preparation's result (title, paper, styles).
    void finish(const PreparedReport& report);

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

// Writes one PNG per page into `dir` ("page-0001.png", ...) at `dpi`;
// returns the file paths.
QStringList renderPng(const PreparedReport& report, const QString& dir, int dpi = 96);

// Prints to the system's default printer: one copy, first paper bin, no
// duplex. Throws ReportError("Nenhuma impressora instalada.") when there is
// no printer at all.
void printReport(const PreparedReport& report, const Progress& progress = {});
// Prints on a printer the caller has set up (the preview's printer dialog).
void printReport(const PreparedReport& report, QPrinter& printer, const Progress& progress = {});

// Makes sure the Liberation fonts are known to Qt's font database.
void registerReportFonts();

} // namespace rel::report
