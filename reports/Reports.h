// The reports of the program, for the dispatcher.
//
// registerReports() adds every report that exists to the registry: its
// catalogue entry, its builder and its form. The main window and
// relatorios-batch call it once at start; an entry it does not register
// stays "not available yet".
//
// A new report is its own file pair under reports/<subsystem>/ -- the
// builder (a call to data::CarregaQry), the form declared on the shared
// frame (frame/PageFrame.h) and its print handlers -- plus one row here.
#pragma once

#include "data/ReportRegistry.h"

namespace rel::reports {

void registerReports(data::ReportRegistry& registry);

} // namespace rel::reports
