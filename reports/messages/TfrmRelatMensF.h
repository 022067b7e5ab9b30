// "Mensagens Formatadas": the formatted messages the operator's vehicles
// sent in the period, one block each with its times, read time, operator,
// vehicle state, template title, location and the screen the driver filled
// in (FormattedBlocks.h).
//
// CarregaQryMensF rewrites QryMensF's one-line text from the carrier and
// vehicle criteria; a failure while binding the period or opening shows
// "Erro:CarregaQryMensF:" with the database's message and returns Failed.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <memory>

namespace rel::reports {

data::BuildResult CarregaQryMensF(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatMensF(data::TDMprincipal& dm);

} // namespace rel::reports
