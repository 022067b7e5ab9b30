// "Acompanhamento de Operadores": every operator with the mean time taken,
// in the period, to handle the alerts, alarms, blockings and authorisation
// requests the operator opened and closed, and to read received messages.
//
// CarregaQryAcomp opens the data module's qryAcomp with its stored
// statement (OperatorReports.h: the period bound, failures caught as
// "Erro: CarregaQryAcomp: "); TfrmRelatTempAtend declares the report on
// the open query. Supervisors and managers only (the catalogue decides).
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

// The stored statement of qryAcomp, one line per row.
const QString& kQryAcomp();

data::BuildResult CarregaQryAcomp(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatTempAtend(data::TDMprincipal& dm);

} // namespace rel::reports
