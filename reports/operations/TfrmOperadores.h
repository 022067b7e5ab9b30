// "Operadores": every operator with access level, account state, the last
// logon and logoff and the mean connection length in the period, counting
// only connections that started in the period and ended with a normal
// logoff (StatusLogoff 1).
//
// CarregaQryOperadores opens the data module's qryOperadores with its
// stored statement (OperatorReports.h: the period bound, failures caught
// as "Erro: CarregaQryOperadores: "); TfrmOperadores declares the report on
// the open query. Supervisors and managers only (the catalogue decides).
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

// The stored statement of qryOperadores, one line per row.
const QString& kQryOperadores();

data::BuildResult CarregaQryOperadores(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmOperadores(data::TDMprincipal& dm);

} // namespace rel::reports
