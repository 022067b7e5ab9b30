// "Comunicação Satélite": every satellite message the central logged in the
// period -- telecommands sent and teleevents received -- carrier by carrier
// and vehicle by vehicle (a page each), with the satellite operator, both
// time stamps, the SkyWave message id in hexadecimal and the description.
//
// CarregaQryComunicSat loads the data module's qryComunicSat: the designed
// text is kept as stored and its placeholder line (kQryComunicSatWhereLine)
// is rebuilt on every run from the seven fragments of the criteria (carrier,
// vehicle, the four operators left out, the communication type). It catches
// failures ("Erro:CarregaQryComunicSat:") and leaves the no-data message to
// the dispatcher, which also refuses the request when no operator or no
// type is ticked. The query is not restricted to the operator's vehicles.
// TfrmComunicPos declares the report on the open qryComunicSat.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

// Index of the designed text's placeholder line.
inline constexpr int kQryComunicSatWhereLine = 17;

// The designed text of qryComunicSat, one line per row.
const QString& kQryComunicSat();

// The placeholder line for the criteria: "where " and the fragments.
QString comunicSatCondition(const data::Criteria& criteria);

data::BuildResult CarregaQryComunicSat(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmComunicPos(data::TDMprincipal& dm);

// The message id cell (QRDBText5Print): the decimal id as eight upper-case
// hexadecimal digits, a negative one as its 32-bit two's complement
// ("-1" -> "FFFFFFFF"); an empty id (not a SkyWave message) prints "-", a
// text that is not an integer prints unchanged.
QString MessageIdText(const QString& text);

} // namespace rel::reports
