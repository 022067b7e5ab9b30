// "Mensagens Formatadas Enviadas": the formatted messages the central sent
// to the operator's vehicles in the period (by the emission time of the
// carrying telecommand), one block each with its times, the operator who
// issued it, the template title and the screen (FormattedBlocks.h).
//
// CarregaQryMensFEnv rewrites the same QryMensF as CarregaQryMensF, so each
// report shows only its own kind; it catches nothing (DbError reaches the
// dispatcher).
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <memory>

namespace rel::reports {

data::BuildResult CarregaQryMensFEnv(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatMensFEnv(data::TDMprincipal& dm);

} // namespace rel::reports
