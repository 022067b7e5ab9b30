// CodeTables: the Portuguese texts the reports print for stored codes -- vehicle
// state, GPS validity, heading, exception origin, authorisation treatment,
// sending and processing status, the four reporting-interval encodings, and
// an operator's access level and account state.
//
// Every function takes the text a report column is about to print (the
// column's integer value as decimal text, see Conversion.h for how it is read)
// and returns the text to print instead. The replies for unknown codes and for
// texts that are not integers are part of the vocabulary:
//
//   function                   unknown code                 not an integer
//   VehicleStateText           "-"                          the text itself
//   GpsValidityText            "-"                          "-"
//   DirectionText              "-"                          "-"
//   OriginText                 "-"                          ConversionError
//   AuthorizationStatusText    "-"                          "-"
//   SendStatusText             "Erro no Envio"              ConversionError
//   ProcessingStatusText       " e processado com erros     empty text reads as
//                              pelo veículo"                100; else ConversionError
//   IntervalCodeText           " - "                        " - "
//   SatelliteIntervalCodeText  "???" (255: empty text)      ConversionError
//   IntervalSecondsText        nothing (255: empty text)    empty text
//   FineIntervalSecondsText    nothing (255: empty text)    empty text
//   OperatorLevelText          the text itself              the text itself
//   OperatorStatusText         the text itself              the text itself
//
// The two seconds tables answer "nothing" for a value they do not know: the
// caller then keeps the text it already held (the positions report and the
// telecommands report rely on it). ConversionError is meant to be caught per
// cell with CellText (Conversion.h).
#pragma once

#include <QString>
#include <optional>

namespace rel::vocab {

QString VehicleStateText(const QString& code);
QString GpsValidityText(const QString& code);
QString DirectionText(const QString& code);
QString OriginText(const QString& code);
QString AuthorizationStatusText(const QString& code);
QString SendStatusText(const QString& code);
QString ProcessingStatusText(const QString& code);
QString IntervalCodeText(const QString& code);
QString SatelliteIntervalCodeText(const QString& code);
[[nodiscard]] std::optional<QString> IntervalSecondsText(const QString& seconds);
[[nodiscard]] std::optional<QString> FineIntervalSecondsText(const QString& seconds);
// tUsuario.Nivel (0 operator, 1 supervisor, 2 manager) and tUsuario.Status;
// an empty Status (NULL) prints empty.
QString OperatorLevelText(const QString& code);
QString OperatorStatusText(const QString& code);

} // namespace rel::vocab
