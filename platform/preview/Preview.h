// Preview: the on-screen preview window of a report (Qt Widgets; only the
// application links this library).
//
// showPreview(report, parent) opens the window at once and lays the report
// out from the event loop, a chunk of rows per timer tick: the first page
// shows as soon as it is complete, a progress bar and "Cancelar" follow the
// rest. The window pages, zooms, searches text across all pages
// (highlighting the hits), prints through the printer dialog and exports
// PDF; Esc closes it. The window deletes itself when closed; the Report must
// outlive it. A preparation failure (ReportError) is shown in a message box
// and the window closes; the program goes on.
#pragma once

#include "report/PageModel.h"
#include "report/Report.h"

#include <QWidget>

namespace rel::preview {

class PreviewWindow;

// Opens a preview of `report`; returns the window (already shown).
PreviewWindow* showPreview(rel::report::Report& report, QWidget* parent = nullptr);

// Prints prepared pages to the default printer with a progress dialog.
// Throws rel::report::ReportError like rel::report::printReport.
void printWithProgress(const rel::report::PreparedReport& pages, QWidget* parent);

} // namespace rel::preview
