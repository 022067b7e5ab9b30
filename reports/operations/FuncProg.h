// What the complete and the summary programmable-function reports
// (TFRelatFuncProgTotal, TfrmRelatFuncProg_Res) share: their group and
// function headings, the rule line, and the queries -- the main list of
// groups and functions, qryFuncProg, and its details -- rules, each rule's
// test conditions and reactions, the function's opening reactions, closing
// reactions and execution conditions, and four counts over the function's
// group. The details are linked to their masters (Query::setMaster): each
// re-runs with the master's current-row keys whenever the master moves.
//
// CarregaQryFuncProg writes the group and function keys of lcmb_grupo and
// lcmb_funcprog into qryFuncProg's placeholder line (kQryFuncProgFiltroLine)
// as integers, then opens the whole family. An empty result is still a
// success (the reports print their frame). Failures while opening are shown
// as "Erro: CarregaQryFuncProg: " followed by the database's message and
// give BuildResult::failed(); the queries opened before stay open.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>

namespace rel::reports {

// Index of qryFuncProg's placeholder line.
inline constexpr int kQryFuncProgFiltroLine = 6;

// The data module's queries of the family, created (with their links) on
// first use.
struct FuncProgQueries {
    db::Query& qryFuncProg;
    db::Query& qryRegra;
    db::Query& qryCondTeste;
    db::Query& qryReacao;
    db::Query& qryReacaoAbert;
    db::Query& qryReacaoFecha;
    db::Query& qryCondExec;
    db::Query& qryTotalReacaoAbert;
    db::Query& qryTotalReacaoFecha;
    db::Query& qryTotalCondicaoExec;
    db::Query& qryTotalRegra;
};

FuncProgQueries funcProgQueries(data::TDMprincipal& dm);

// The designed text of qryFuncProg, one line per row.
const QString& kQryFuncProg();

data::BuildResult CarregaQryFuncProg(data::TDMprincipal& dm);

// The two group headings on qryFuncProg: each group on a new page ("Nome do
// Grupo:"), then each function ("Função Programável:"), on a new page under
// a rule when `functionPage`. Returns the group heading (for its footer).
report::Band& declareFuncProgGroups(report::Report& report, db::Query& qryFuncProg, bool functionPage);

// The rule lines ("Regra:" and the rule's name, `height` tall for what the
// report adds below it); a function without rules prints one empty line.
report::Band& declareRegras(report::Report& report, db::Query& qryRegra, qreal height);

} // namespace rel::reports
