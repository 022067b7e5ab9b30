/*
 * Lays out the "Eventos Especiais" form over QryBloq, so it prints the rows the "Alarmes e
 * Bloqueios" loader last opened. It has a frame, carrier and vehicle groups, and then a
 * four-column table whose header starts at kHeaderTop.
 */
#include "reports/tracking/TfrmRelatEvtEspeciais.h"

#include "reports/frame/PageFrame.h"
#include "reports/messages/HandlingTable.h"
#include "reports/messages/TfrmRelatBloq.h"
#include "reports/tracking/TrackingCells.h"

namespace rel::reports {

using report::Band;

std::shared_ptr<report::Report> TfrmRelatEvtEspeciais(data::TDMprincipal& dm)
{
    db::Query& q = QryBloq(dm);
    auto r = newReportForm(QStringLiteral("Eventos Especiais"), q);
    Band& head = declareFrame(*r, dm, {.form = "TfrmRelatEvtEspeciais", .title = QStringLiteral("EVENTOS ESPECIAIS"),
                                       .headerHeight = 2 * kLine + 4});

    // Carrier and vehicle groups, on the same page.
    declareCarrierVehicleGroups(*r, q, QStringLiteral("Transportadora: "));

    // Widths add up to 110 + 340 + 115 + 115 = 680; Leitura and Tratamento each pair a time with a
    // login.
    const TwoLineColumn columns[] = {
        {"Data", "", 110, "DataHoraEm"},
        {"Causa", "", 340, "Descricao"},
        {"Leitura", "Operador", 115, "DataHoraAbertura", "LoginAbertura"},
        {"Tratamento", "Operador", 115, "DataHoraFechamento", "LoginFechamento"},
    };
    declareTwoLineTable(*r, head, kHeaderTop, q, columns);
    return r;
}

} // namespace rel::reports
