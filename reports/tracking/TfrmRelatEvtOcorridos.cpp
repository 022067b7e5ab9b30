/*
 * Lays out the "Eventos Ocorridos" form over QryVeicPos, which must already be loaded. It has a
 * header with two bold headings over a rule, carrier and vehicle groups, and a one-line detail
 * with the reception time and the wrapped description.
 */
#include "reports/tracking/TfrmRelatEvtOcorridos.h"

#include "reports/frame/PageFrame.h"
#include "reports/tracking/TfrmRelatPos.h"
#include "reports/tracking/TrackingCells.h"

namespace rel::reports {

using report::Band;
using report::BandKind;

namespace {

// Data spans 0–110; Evento starts 5 further on, at 115, and runs to 615.
constexpr qreal kData = 0, kDataWidth = 110;
constexpr qreal kEvento = 115, kEventoWidth = 500;

} // namespace

std::shared_ptr<report::Report> TfrmRelatEvtOcorridos(data::TDMprincipal& dm)
{
    db::Query& q = QryVeicPos(dm);
    auto r = newReportForm(QStringLiteral("Eventos Ocorridos"), q);

    Band& head = declareFrame(*r, dm, {.form = "TfrmRelatEvtOcorridos", .title = QStringLiteral("EVENTOS OCORRIDOS"),
                                       .headerHeight = kLine + 4});
    head.label({kData, kHeaderTop, kDataWidth, kLine}, QStringLiteral("Data")).setBold();
    head.label({kEvento, kHeaderTop, kEventoWidth, kLine}, QStringLiteral("Evento")).setBold();
    head.frame = report::Frame::bottomLine();

    // Carrier and vehicle groups, on the same page.
    declareCarrierVehicleGroups(*r, q, QStringLiteral("Transportadora:"));

    Band& det = r->addBand(BandKind::Detail, kLine);
    det.dataText({kData, 0, kDataWidth, kLine}, q, QStringLiteral("DataHoraRec"));
    det.dataText({kEvento, 0, kEventoWidth, kLine}, q, QStringLiteral("descricao")).setWordWrap(true);
    return r;
}

} // namespace rel::reports
