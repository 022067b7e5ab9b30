// "Mensagens Livres": the free-text messages received from and sent to the
// operator's vehicles in the period, in one list marked "Recepção" or
// "Envio"; each vehicle starts a page. The report's own title and no-data
// message call it "Mensagens".
//
// CarregaQryMensER writes QryMensER's text, a union of the received and
// the sent half, each with the carrier and vehicle conditions of the
// criteria; every parameter name occurs in both halves and takes its one
// value in both. It shows its own no-data message and catches nothing
// (DbError reaches the dispatcher). TfrmRelatMensER declares the report on
// the open QryMensER.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <memory>

namespace rel::reports {

data::BuildResult CarregaQryMensER(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatMensER(data::TDMprincipal& dm);

} // namespace rel::reports
