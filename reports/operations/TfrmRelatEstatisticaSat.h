// "Estatística Comunicação Satélite": the satellite messages of the period
// counted per tracker serial number, satellite operator and communication
// type, listed carrier by carrier (a page each, carrier of the vehicle that
// now holds the serial number), each carrier closed by the "Totalização"
// grid: telecommands and teleevents per operator and the messages of
// trackers no known vehicle holds.
//
// CarregaQryEstatisticaSat loads the data module's qryEstatisticaSat: the
// placeholder line inside the derived table (kQryEstatisticaSatFiltroLine)
// becomes the carrier condition, or the designed line again for "*". It
// shows its own no-data message and does not catch failures (DbError
// reaches the dispatcher).
//
// TfrmRelatEstatisticaSat keeps the running totals in the report's own
// state: zeroed when a generation starts (its first page) and whenever a
// page starts on another carrier id, so generating the same report again
// (printing from the preview) gives the same figures.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

// Index of the designed text's placeholder line.
inline constexpr int kQryEstatisticaSatFiltroLine = 19;

// The designed text of qryEstatisticaSat, one line per row.
const QString& kQryEstatisticaSat();

data::BuildResult CarregaQryEstatisticaSat(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatEstatisticaSat(data::TDMprincipal& dm);

} // namespace rel::reports
