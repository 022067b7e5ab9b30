// MessagePages: what the message reports share -- the carrier and vehicle
// conditions of their queries, the one-line builder, and the landscape page
// with the current row's carrier and vehicle under the criteria line, two
// lines of column headings, each vehicle starting a new page, and a
// two-line detail band.
//
//   constexpr MessageColumn kColumns[] = {{0, 110}, {112, 110}};
//   constexpr MessageHeading kHeadings[] = {{0, 0, "Emissão"}, {0, 1, "Operador"}, {1, 0, "Texto"}};
//   VehiclePages pages = declareVehiclePages(*r, dm, {.form = "TfrmRelatMens", .title = "MENSAGENS ENVIADAS"},
//                                            q, kColumns, kHeadings);
//   pages.detail.dataText(columnCell(kColumns[0], 0), q, "DataHoraEm");
//
// The returned bands and the report live as long as the report; `dataset`
// is the report's driving query (its name names the group field).
#pragma once

#include "data/Builder.h"
#include "reports/frame/PageFrame.h"

#include <span>

namespace rel::reports {

// "<carrier>.Transportadora = :Transp AND " unless the carrier is "*",
// then "<vehicle>.Veiculo = :Veic AND " unless the vehicle is "*", for
// the table aliases the query gives the carrier and vehicle tables.
QString carrierVehicleFragments(const data::Criteria& criteria, const char* carrierAlias, const char* vehicleAlias);

// The builder of a one-line message query: `base`, the carrier and vehicle
// fragments on aliases t4 and t3, then `tail`; the no-data message is
// shown when the result is empty; failures are not caught.
data::BuildResult loadMessages(data::TDMprincipal& dm, db::Query& query, const char* base, const char* tail,
                               QString noDataMessage);

// A column of a message report (design pixels from the left margin).
struct MessageColumn {
    qreal x, width;
};
// The column's box on line `line` (from 0) of a band, `lines` high.
QRectF columnCell(const MessageColumn& column, int line, int lines = 1);
// A heading: index into the report's columns, its line (0 or 1), its text.
struct MessageHeading {
    int column;
    int line;
    const char* caption;
};

struct VehiclePages {
    report::Band& head;
    report::Band& detail;
};

// The frame of `layout` in landscape with the headings under the carrier
// and vehicle line, a rule under the header, a group on Veiculo that starts
// a page per vehicle (the group band prints nothing) and a detail band of
// two lines.
VehiclePages declareVehiclePages(report::Report& report, data::TDMprincipal& dm, FrameSpec layout,
                                 const db::Query& dataset, std::span<const MessageColumn> columns,
                                 std::span<const MessageHeading> headings);

// A field text wrapped in its box and cut at the box's height with "…".
report::Control& cutText(report::Band& band, QRectF box, const db::Query& dataset, const QString& field);

} // namespace rel::reports
