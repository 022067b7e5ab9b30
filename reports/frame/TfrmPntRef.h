// "Pontos de Referência": the reference points -- named places with address
// and coordinates -- of every class or of the class in the class box,
// classless points first.
//
// CarregaQryPntRef loads the data module's QryPntRef; TfrmPntRef declares the
// report on it, whose latitude and longitude cells (QRDBText3Print,
// QRDBText6Print) print degrees, minutes and seconds.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <memory>

namespace rel::reports {

data::BuildResult CarregaQryPntRef(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmPntRef(data::TDMprincipal& dm);

} // namespace rel::reports
