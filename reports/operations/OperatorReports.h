// OperatorReports: what the two reports about the central's own operators
// share -- "Acompanhamento de Operadores" (TfrmRelatTempAtend.h) and
// "Operadores" (TfrmOperadores.h).
//
// Both statements select the whole operator row (u.*) and are run as
// stored: the builder only binds :Data1 and :Data2 (each name may occur
// several times in the text; every occurrence takes the one value) and
// catches failures with its own "Erro: <builder>: " prefix. The row carries
// Senha; it is declared so the row reads whole, and no report prints it.
#pragma once

#include "data/Builder.h"
#include "db/Query.h"
#include "report/Report.h"

#include <QString>
#include <vector>

namespace rel::reports {

// The eight operator fields followed by `extra`.
std::vector<db::FieldDef> operatorFields(std::vector<db::FieldDef> extra);

// A date-time field printed "hh:nn:ss": a mean duration the database holds
// as days since 1900-01-01, shown without its whole days (26 h: 02:00:00).
db::FieldDef durationField(const char* name);

// Runs the query as stored with the period bound; `builder` names the
// operation in the error box, `report` the report in the no-data message.
data::BuildResult CarregaQryOperadorPeriodo(data::TDMprincipal& dm, db::Query& query, const char* builder,
                                            const char* report);

// The level cell (QRDBText4): 0, 1, 2 -> "Operador", "Supervisor", "Gerente".
report::PrintHandler levelCell();

} // namespace rel::reports
