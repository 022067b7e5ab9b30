// "Eventos Ocorridos": the positions report's rows as a plain list -- the
// reception time and the description as the query delivers it -- grouped by
// carrier and vehicle on the same pages.
//
// Its data is QryVeicPos loaded by CarregaQryPrinc (TfrmRelatPos.h) exactly
// as for "Posições", the life-signal box included although the window
// disables it for this entry. The form has the frame's page-start handler
// and no print handlers.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <memory>

namespace rel::reports {

std::shared_ptr<report::Report> TfrmRelatEvtOcorridos(data::TDMprincipal& dm);

} // namespace rel::reports
