// Preview: the on-screen preview window of a report (Qt Widgets; only the
// application links this library).
//
// showPreview(report, parent) opens the window at once and lays the report
// out from the event loop, a chunk of rows per timer tick: the first page
// shows as soon as it is complete, a progress bar and "Cancelar" follow the
// rest. The window pages, zooms, searches text across all pages
// (highlighting the hits), prints through the printer dialog and exports
// PDF, XLSX or CSV (the spreadsheets through a second pass over the report,
// Table.h); Esc closes it. The window deletes itself when closed; the Report must
// outlive it. A preparation failure (ReportError) is shown in a message box
// and the window closes; the program goes on.
#pragma once

#include "report/PageModel.h"
#include "report/Report.h"
#include "report/TableWriters.h"

#include <QWidget>

namespace rel::preview {

class PreviewWindow;

// What a spreadsheet exported from the preview records: its sheet's name
// (the report's title when empty) and the criteria of the request.
struct SheetInfo {
    QString name;
    std::vector<rel::report::Criterion> criteria;
};

// Opens a preview of `report`; returns the window (already shown).
PreviewWindow* showPreview(rel::report::Report& report, QWidget* parent = nullptr, SheetInfo sheet = {});

// Prints prepared pages to the default printer with a progress dialog.
// Throws rel::report::ReportError like rel::report::printReport.
void printWithProgress(const rel::report::PreparedReport& pages, QWidget* parent);

} // namespace rel::preview
