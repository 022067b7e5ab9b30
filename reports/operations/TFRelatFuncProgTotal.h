// "Funções Programáveis" -- "Relatório Completo": every function of the
// chosen groups with all it holds: opening reactions, execution conditions,
// each rule with its criterion, test conditions and automatic reactions,
// and closing reactions. A4 landscape; each group and each function starts
// a page; a section and its heading print only when it has lines (the
// test conditions of a criterion-0 rule never print). Built on the queries
// CarregaQryFuncProg opens (FuncProg.h); an empty result prints the frame.
#pragma once

#include "data/DMprincipal.h"
#include "report/Report.h"

#include <memory>

namespace rel::reports {

std::shared_ptr<report::Report> TFRelatFuncProgTotal(data::TDMprincipal& dm);

// The operator cell of both condition lists (qrdbDescricaoOpPrint,
// QRDBText11Print): empty when the row's three operands are blank.
report::PrintHandler conditionOperatorCell(const db::Query& conditions);

} // namespace rel::reports
