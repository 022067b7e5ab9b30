// "Funções Programáveis" -- "Relatório Resumido": per function, an "X" for
// each kind of item it has (opening reactions, execution conditions,
// closing reactions) and its rule names; each group on a new page, closed
// by the group's totals. A4 portrait, on the queries CarregaQryFuncProg
// opens (FuncProg.h); an empty result prints the frame.
#pragma once

#include "data/DMprincipal.h"
#include "report/Report.h"

#include <memory>

namespace rel::reports {

std::shared_ptr<report::Report> TfrmRelatFuncProg_Res(data::TDMprincipal& dm);

} // namespace rel::reports
