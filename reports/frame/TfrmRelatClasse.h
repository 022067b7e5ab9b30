// "Classes de Referência": the reference classes in the database's order --
// name, picture file name and whether the class shows on the map.
//
// CarregaClasse loads the data module's QryClasse; TfrmRelatClasse declares
// the report on it, whose visibility cell (QRDBText7Print) prints "Sim" or
// "Não".
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <memory>

namespace rel::reports {

data::BuildResult CarregaClasse(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatClasse(data::TDMprincipal& dm);

} // namespace rel::reports
