// "Solicitações de Autorização": the authorisation requests the operator's
// vehicles sent in the period (to open a trailer, to interrupt a trip, ...)
// with who read and who handled each one, the treatment and the telecommand
// sent in reply; each vehicle starts a page.
//
// CarregaQryAuto loads the data module's QryAuto: its designed text is kept
// as stored (kQryAuto) and its condition line is replaced on every run with
// the carrier and vehicle fragments. It shows its own no-data message and
// catches failures ("Erro:CarregaQryAuto:"). TfrmRelatAuto declares the
// report on the open QryAuto (HandlingTable.h).
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

// Index of the designed text's condition line ("where -- completar no codigo").
inline constexpr int kQryAutoWhereLine = 37;

// The designed text of QryAuto, one line per row.
const QString& kQryAuto();

data::BuildResult CarregaQryAuto(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatAuto(data::TDMprincipal& dm);

} // namespace rel::reports
