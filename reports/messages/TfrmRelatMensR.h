// "Mensagens Recebidas": the free-text messages the operator's vehicles sent
// to the central in the period, with their type, read time, the vehicle's
// state and location, and the login of whoever opened the message's
// follow-up record; each vehicle starts a page.
//
// CarregaQryMensR writes QryMensR's one-line text from the carrier and
// vehicle criteria, shows its own no-data message and catches nothing
// (DbError reaches the dispatcher). TfrmRelatMensR declares the report on
// the open QryMensR.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <memory>

namespace rel::reports {

data::BuildResult CarregaQryMensR(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatMensR(data::TDMprincipal& dm);

} // namespace rel::reports
