// PageFrame: the page frame every report prints its rows in -- a header
// with the title, the logo at the top right and the criteria line, and a
// footer with the optional legend, the issue date, "Página:" and the page
// number, the company line and the program version.
//
// A report form declares its frame in one call and then adds its own lines
// to the header below kHeaderTop and its own bands between header and
// footer:
//
//   auto r = newReportForm("Relatório de Veículos", q);   // caption, driving query
//   Band& head = declareFrame(*r, dm, {.form = "TfrmRelatVeic", .title = "RELAÇÃO DE VEÍCULOS",
//                                     .carrierCaption = "Transportadora:", .headerHeight = 36});
//   head.label({0, kHeaderTop, 120, 14}, "Transportadora:");
//
// Which criteria a report's header shows is not written in each report: it
// is the row of the form's name in one table in PageFrame.cpp (period
// printed, set but not printed, or absent; carrier; vehicle or reference
// class; the few special cases). The frame installs the page-start handler
// QuickRepStartPage, which at each page start reads the criteria from the
// data module, the clock, VersaoPrograma and the logo file (Logo.h).
//
// The returned band and the report stay valid as long as the Report lives;
// the handler borrows `dm`, which outlives every report form.
// Errors: an unreadable logo file makes the page start throw ReportError.
#pragma once

#include "data/DMprincipal.h"
#include "report/Report.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>

namespace rel::reports {

// Where the report's own header lines start (design pixels from the top of
// the page header band).
inline constexpr qreal kHeaderTop = 74;
// Height of one text line in the frame's layouts.
inline constexpr qreal kLine = 14;

struct FrameSpec {
    const char* form = "";     // report form name, e.g. "TfrmRelatVeic"
    QString title{};           // e.g. "RELAÇÃO DE VEÍCULOS"
    report::PageSetup::Orientation orientation = report::PageSetup::Orientation::Portrait;
    report::PageSetup::Paper paper = report::PageSetup::Paper::A4;
    QString carrierCaption = QStringLiteral("Frota:"); // for forms that show the carrier
    qreal headerHeight = 0;    // height of the report's own header lines
    // Optional legend line at the top of the footer (empty caption: none;
    // `legend` true with empty texts: an empty line kept for the layout).
    bool legend = false;
    QString legendCaption{};
    QString legendText{};
    QString company = QStringLiteral("Corvanta Tecnologia SA");
    // Runs after the frame's own page-start steps (report-specific labels).
    std::function<void()> alsoAtPageStart = nullptr;
};

// A new report form: its caption (the preview window's title) and its
// driving query, which must stay open while the report is prepared.
std::shared_ptr<report::Report> newReportForm(QString caption, db::Query& dataset);

// Declares the page header and page footer of `report` for its form and
// installs QuickRepStartPage. Returns the page header band, whose height is
// kHeaderTop + layout.headerHeight. Throws std::invalid_argument for a form
// the frame table does not know (a programming error).
report::Band& declareFrame(report::Report& report, data::TDMprincipal& dm, const FrameSpec& layout);

// The issue date: long day name, comma, day, "de", long month name and year,
// in the default locale ("segunda-feira, 5 de março 2012" in pt_BR).
QString issueDateText(const QDateTime& now);

// A period bound as the header prints it: short date, blank, long time
// ("05/03/2012 14:30:00").
QString periodText(const QDateTime& instant);
// The default date-time form: like periodText, but the date alone at exactly
// midnight.
QString periodDateTimeText(const QDateTime& instant);

} // namespace rel::reports
