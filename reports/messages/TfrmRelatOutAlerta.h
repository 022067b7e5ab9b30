// "Outros Alertas": the alerts (exception kind 2) raised in the period by
// terminals that are not in the vehicle register, for the whole central --
// neither carrier, vehicle nor operator restricts it -- with the operators
// who opened and closed each follow-up record. Alerts whose follow-up record
// lacks either operator are not listed. Rows follow the query's order on
// continuous pages.
//
// CarregaQryOutros writes the whole text of QryOutros (kQryOutros, one
// line), shows its own no-data message and catches failures
// ("Erro:CarregaQryOutros:").
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <memory>

namespace rel::reports {

// The one-line text of QryOutros, runs of blanks included.
extern const char kQryOutros[];

data::BuildResult CarregaQryOutros(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatOutAlerta(data::TDMprincipal& dm);

} // namespace rel::reports
