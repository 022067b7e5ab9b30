// CellHandlers: print handlers that several reports attach to their cells.
//
// Each returns a report::PrintHandler that replaces the text about to print.
// Conversions follow the vocabulary's one rule (vocab/Conversion.h): a text
// that does not read as the number needed prints unchanged.
#pragma once

#include "report/Report.h"

namespace rel::reports {

// A coordinate in decimal degrees -> degrees, minutes, seconds and
// hemisphere letter (vocab::CoordinateText).
report::PrintHandler coordinateCell(bool isLongitude);

// "1" -> "Sim"; anything else, the empty text included -> "Não".
report::PrintHandler simNaoCell();

// A text-to-text vocabulary rule applied to the cell (VehicleStateText,
// DateOrDash, OriginText, ...); a text the rule cannot read prints unchanged.
report::PrintHandler textRuleCell(QString (*rule)(const QString&));

} // namespace rel::reports
