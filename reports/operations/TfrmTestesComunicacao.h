// "Testes de Comunicação": the communication tests run on the trackers of
// the operator's vehicles in the period, carrier by carrier (a page each):
// vehicle, tracker model and firmware, the kind of communication the
// tracker has, start and end, the state of the test and the result on each
// network, and who ran it.
//
// CarregaQryTestesComunicacao writes the whole statement (one line) on
// every run: the stored text, the carrier condition unless the carrier box
// is "*", the order. Tests are chosen by their start time and by the
// vehicles associated with the logged-in operator; the vehicle box does not
// apply. Failures are caught as "Erro:CarregaQryTestesComunicacao:".
// TfrmTestesComunicacao declares the report on the open query.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

data::BuildResult CarregaQryTestesComunicacao(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmTestesComunicacao(data::TDMprincipal& dm);

} // namespace rel::reports
