// "Veículos": the vehicle register, carrier by carrier, of the vehicles
// associated with the logged-in operator -- tracker, communication,
// telephone and satellite data, three lines per vehicle.
//
// CarregaQryVeic loads the data module's QryVeic (all carriers, or the one
// in the carrier box); TfrmRelatVeic declares the report "Relatório de
// Veículos" on it: the frame, a forced page per carrier, and the print
// handler of the serial number (QRDBText16Print), which fills the second
// telephone's parentheses and the satellite address of the line.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <memory>

namespace rel::reports {

data::BuildResult CarregaQryVeic(data::TDMprincipal& dm);

// The report form on the open QryVeic (see PageFrame.h for the frame).
std::shared_ptr<report::Report> TfrmRelatVeic(data::TDMprincipal& dm);

} // namespace rel::reports
