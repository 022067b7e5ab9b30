// "Teleeventos": every teleevent of the operator's vehicles in the period,
// one line each -- emission and reception, description, location, GPS
// validity, coordinates, vehicle state, ignition, temperature (with the
// thermometer's reporting interval when the event carries it) and humidity;
// each vehicle starts a page.
//
// CarregaQryEven loads the data module's QryEven: its designed text is kept
// as stored (kQryEven) and the condition line is replaced with the carrier
// and vehicle fragments. It shows its own no-data message and does not
// catch failures (DbError reaches the dispatcher). TfrmRelatEven declares
// the report on the open QryEven.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

// Index of the designed text's condition line ("where").
inline constexpr int kQryEvenWhereLine = 42;

// The designed text of QryEven, one line per row.
const QString& kQryEven();

data::BuildResult CarregaQryEven(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatEven(data::TDMprincipal& dm);

} // namespace rel::reports
