/*
 * Builds the query text and page layout that the message reports share. carrierVehicleFragments
 * turns the carrier and vehicle criteria into optional conditions that each end in " AND ".
 * loadMessages puts those conditions between a base that ends in "where " and a tail, so the tail
 * must begin with a condition. declareVehiclePages makes the landscape header band, places the
 * headings through columnCell, adds the per-vehicle group and returns the header and detail bands
 * for the caller to fill. cutText adds a field text with a "…" cut mark to such a band.
 */
#include "reports/messages/MessagePages.h"

namespace rel::reports {

QString carrierVehicleFragments(const data::Criteria& criteria, const char* carrierAlias, const char* vehicleAlias)
{
    // Example with aliases t4 and t3: carrier "A" and vehicle "*" give only "t4.Transportadora =
    // :Transp AND ". Both set to "*" give an empty string, and base and tail then join directly.
    return data::unlessAll(criteria.CmbBxTransp(), QString::fromLatin1(carrierAlias) + QStringLiteral(".Transportadora = :Transp AND "))
           + data::unlessAll(criteria.CmbBxVeiculo(), QString::fromLatin1(vehicleAlias) + QStringLiteral(".Veiculo = :Veic AND "));
}

data::BuildResult loadMessages(data::TDMprincipal& dm, db::Query& query, const char* base, const char* tail,
                               QString noDataMessage)
{
    return data::CarregaQry(dm, {
        .query = query,
        .sql = data::Sql::composed(QString::fromUtf8(base) + carrierVehicleFragments(dm.criteria(), "t4", "t3")
                                   + QString::fromUtf8(tail)),
        .noDataMessage = std::move(noDataMessage),
    });
}

QRectF columnCell(const MessageColumn& column, int line, int lines)
{
    return {column.x, line * kLine, column.width, lines * kLine};
}

VehiclePages declareVehiclePages(report::Report& report, data::TDMprincipal& dm, FrameSpec layout,
                                 const db::Query& dataset, std::span<const MessageColumn> columns,
                                 std::span<const MessageHeading> headings)
{
    // The headings start one line plus 4 below the carrier and vehicle row. The header height then
    // works out to kLine + 4 + 2*kLine + 2, which is 3*kLine + 6.
    const qreal headingsTop = kHeaderTop + kLine + 4;
    layout.orientation = report::PageSetup::Orientation::Landscape;
    layout.headerHeight = headingsTop - kHeaderTop + 2 * kLine + 2;
    report::Band& head = declareFrame(report, dm, layout);
    head.label({0, kHeaderTop, 85, kLine}, QStringLiteral("Transportadora:")).setBold();
    head.dataText({85, kHeaderTop, 300, kLine}, dataset, QStringLiteral("Transportadora")).setBold();
    head.label({400, kHeaderTop, 50, kLine}, QStringLiteral("Veículo:")).setBold();
    head.dataText({450, kHeaderTop, 200, kLine}, dataset, QStringLiteral("Veiculo")).setBold();
    for (const MessageHeading& h : headings)
        head.label(columnCell(columns[std::size_t(h.column)], h.line).translated(0, headingsTop), QString::fromUtf8(h.caption))
            .setBold();
    head.frame = report::Frame::bottomLine();
    // The group field is the driving query's name plus ".Veiculo", and a page starts each time it
    // changes. The query must therefore return each vehicle's rows together, which the ORDER BY
    // clauses do.
    report.addGroup(dataset.name() + QStringLiteral(".Veiculo"), 0, /*forceNewPage=*/true);
    return {head, report.addBand(report::BandKind::Detail, 2 * kLine + 2)};
}

report::Control& cutText(report::Band& band, QRectF box, const db::Query& dataset, const QString& field)
{
    return band.dataText(box, dataset, field).setWordWrap(false).setCutMark(QStringLiteral("…"));
}

} // namespace rel::reports
