// "Alarmes e Bloqueios": the alarms (exception kind 3) and blockings (kind
// 4) the operator's vehicles raised in the period, never those of message
// code 131, with who read and who handled each one, the treatment and the
// telecommand sent in reply; each vehicle starts a page.
//
// CarregaQryBloq loads the data module's QryBloq: its designed text is kept
// as stored (kQryBloq) and its condition line is replaced on every run with
// the carrier and vehicle fragments. It catches nothing (DbError reaches the
// dispatcher) and shows no message of its own on an empty result: the
// dispatcher names the entry that asked, for the same builder and query also
// drive "Eventos Especiais" (reports/tracking/TfrmRelatEvtEspeciais.h).
// TfrmRelatBloq declares the report on the open QryBloq (HandlingTable.h).
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

// Index of the designed text's condition line ("where -- acrescentar codigo
// em runtime").
inline constexpr int kQryBloqWhereLine = 54;

// The designed text of QryBloq, one line per row.
const QString& kQryBloq();

data::BuildResult CarregaQryBloq(data::TDMprincipal& dm);

// The data module's alarms-and-blockings query (created with its designed text).
db::Query& QryBloq(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatBloq(data::TDMprincipal& dm);

} // namespace rel::reports
