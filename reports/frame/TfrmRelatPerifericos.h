// "Listagem de periféricos": the peripherals registered on every vehicle's
// tracker, grouped by tracker serial number and listed by zone. No criteria,
// no operator restriction, no page frame: a title band once, a group heading
// per tracker (repeated at the top of a page its peripherals continue on)
// and a plain footer.
//
// AbreCadastroPerifericos reads the register into the data module's
// qryCadastroPerifericos. It reads it afresh on every request -- a second
// request in the same run lists the peripherals registered since -- and it
// succeeds with no rows too: the report then prints its title and footer
// alone. A database failure is not caught (DbError reaches the dispatcher).
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <memory>

namespace rel::reports {

data::BuildResult AbreCadastroPerifericos(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatPerifericos(data::TDMprincipal& dm);

} // namespace rel::reports
