// "Posições": every teleevent the operator's vehicles sent in the period --
// emission and reception, coordinates, GPS validity, location, speed and
// heading, ignition, temperature and humidity, vehicle state, the event
// description, the automatic reporting interval and the channel -- one page
// sequence per vehicle.
//
// CarregaQryPrinc loads the data module's QryVeicPos: its designed text is
// kept as stored (kQryVeicPos) and only the condition line is replaced, with
// the carrier, vehicle and life-signal fragments. The same builder and query
// drive "Eventos Ocorridos" (TfrmRelatEvtOcorridos.h). It catches failures
// ("Erro:CarregaQryPrinc:") and shows no no-data message: the dispatcher
// names the report that asked.
//
// TfrmRelatPos declares the report on the open QryVeicPos: the frame with
// the carrier and vehicle of the row current at each page start, a new page
// per vehicle, the detail's print handlers (TrackingCells.h and the
// vocabulary) and the ignition legend.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

// Index of the designed text's condition line ("where -- acrescentar codigo
// em runtime"), replaced by every build.
inline constexpr int kQryVeicPosWhereLine = 50;

// The designed text of QryVeicPos, one line per row.
const QString& kQryVeicPos();

// The line that replaces the condition line for the criteria: "where "
// followed by the carrier, vehicle and (without the life signal) the
// code-159 fragments.
QString QryVeicPosWhere(const data::Criteria& criteria);

data::BuildResult CarregaQryPrinc(data::TDMprincipal& dm);

// The data module's positions query (created with its designed text).
db::Query& QryVeicPos(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatPos(data::TDMprincipal& dm);

} // namespace rel::reports
