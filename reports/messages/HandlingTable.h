// HandlingTable: what the reports of handled exceptions share -- requests,
// alarms and blockings, alerts and telecommands list one row per event in
// columns two lines high (time of emission over time of reception, time of
// reading over its operator, ...), under the carrier and vehicle of the row
// current at the page start, with a new page for every vehicle.
//
// A form lists its columns as data (TwoLineColumn) and calls
// declareTwoLineTable, which writes the headings into the page header and
// returns the detail band. The handlers and fragments below are the rules
// several of those forms print with. Everything borrows the query, which
// the data module owns and keeps open while the report is prepared.
#pragma once

#include "data/Criteria.h"
#include "data/DMprincipal.h"
#include "db/Query.h"
#include "report/Report.h"
#include "reports/frame/PageFrame.h"

#include <QString>
#include <memory>
#include <span>

namespace rel::reports {

// One column: its two headings, its width, and the fields printed on its two
// lines (`onPrint1` turns the first into text). The column's text wraps
// within its width and the row grows to show all of it.
struct TwoLineColumn {
    const char* heading1;
    const char* heading2;
    qreal width;
    const char* field1;
    const char* field2 = "";
    report::PrintHandler onPrint1 = nullptr;
};

// Writes the headings at `top` of the page header `head` (bold, a rule
// below) and adds the detail band, two lines per row, with the columns left
// to right from the margin. Returns the detail band.
report::Band& declareTwoLineTable(report::Report& report, report::Band& head, qreal top, const db::Query& query,
                                  std::span<const TwoLineColumn> columns);

// A report on `query` with a page sequence per vehicle, A4 landscape: the
// frame `frame` (orientation and header height are set here), under it
// "Transportadora:" and "Veículo:" with the values of the row current at the
// page start, then the columns.
std::shared_ptr<report::Report> vehiclePagesReport(data::TDMprincipal& dm, db::Query& query, const QString& caption,
                                                   FrameSpec frame, std::span<const TwoLineColumn> columns);

// The condition line of these queries: "where " followed by `carrier` unless
// the carrier is "*" and `vehicle` unless the vehicle is "*".
QString handlingWhere(const data::Criteria& criteria, const QString& carrier, const QString& vehicle);

// The treatment cell: AuthorizationStatusText of CodTratamento, " - " and
// the description of the telecommand sent in reply (field `command`, empty
// when none).
report::PrintHandler treatmentCell(const db::Query& query, const QString& command);

// The two request reports ("Solicitações de Autorização", "Alarmes e
// Bloqueios"): one layout, told apart by these.
struct RequestsLayout {
    const char* form;
    QString caption, title;
    const char* causeHeading; // the second column: its heading and field
    const char* causeField;
    bool originAsLetter;      // "Origem" through OriginText, else as stored
};

// Declares a request report on `query` (A4 landscape): the frame, the
// carrier and vehicle line, a page per vehicle, the columns "Emissão",
// cause, "Origem", "Leitura", "Tratamento" (twice), "Estado do Veículo" and
// "Localização", and the origin legend in the footer.
std::shared_ptr<report::Report> declareRequestsReport(data::TDMprincipal& dm, db::Query& query, const RequestsLayout& layout);

} // namespace rel::reports
