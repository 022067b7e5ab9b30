#include "reports/tracking/TfrmRelatEvtOcorridos.h"

#include "reports/frame/PageFrame.h"
#include "reports/tracking/TfrmRelatPos.h"

namespace rel::reports {

using report::Band;
using report::BandKind;

namespace {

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
    Band& transp = r->addGroup(QStringLiteral("Transportadora"), kLine + 4);
    transp.label({0, 2, 90, kLine}, QStringLiteral("Transportadora:")).setBold();
    transp.dataText({90, 2, 400, kLine}, q, QStringLiteral("Transportadora")).setBold();
    Band& veic = r->addGroup(QStringLiteral("Veiculo"), kLine + 2);
    veic.label({20, 0, 50, kLine}, QStringLiteral("Veículo:")).setBold();
    veic.dataText({70, 0, 300, kLine}, q, QStringLiteral("Veiculo")).setBold();

    Band& det = r->addBand(BandKind::Detail, kLine);
    det.dataText({kData, 0, kDataWidth, kLine}, q, QStringLiteral("DataHoraRec"));
    det.dataText({kEvento, 0, kEventoWidth, kLine}, q, QStringLiteral("descricao")).setWordWrap(true);
    return r;
}

} // namespace rel::reports
