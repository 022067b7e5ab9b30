// "Eventos Especiais": the alarms and blockings of "Alarmes e Bloqueios" as a
// plain list -- the emission time, the cause, and the times and operators of
// their reading and handling -- grouped by carrier and vehicle on the same
// pages.
//
// Its data is QryBloq loaded by CarregaQryBloq (reports/messages/
// TfrmRelatBloq.h) exactly as for "Alarmes e Bloqueios": same rows, same
// order. The form has the frame's page-start handler and no print handlers:
// every field prints as the query delivers it.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <memory>

namespace rel::reports {

std::shared_ptr<report::Report> TfrmRelatEvtEspeciais(data::TDMprincipal& dm);

} // namespace rel::reports
