// "Temperatura e Umidade": the thermometer events of refrigerated vehicles
// in the period (logistic message 149, events 53, 236 and 237), one line
// each -- emission and reception, vehicle and description in the
// thermometer's wording, location, terminal id and GPS validity,
// coordinates, vehicle state, ignition, temperature with the thermometer's
// reporting interval, humidity; each vehicle starts a page.
//
// CarregaQryTemper loads the data module's QryTemper: its designed text is
// kept as stored (kQryTemper) and the condition line is replaced with the
// carrier and vehicle fragments. It shows its own no-data message and does
// not catch failures (DbError reaches the dispatcher). TfrmRelatTemper
// declares the report on the open QryTemper.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

// Index of the designed text's condition line ("where").
inline constexpr int kQryTemperWhereLine = 38;

// The designed text of QryTemper, one line per row.
const QString& kQryTemper();

data::BuildResult CarregaQryTemper(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatTemper(data::TDMprincipal& dm);

} // namespace rel::reports
