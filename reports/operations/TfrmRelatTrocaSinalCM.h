// "Troca de Sinal em Proprietária": the signal changes between proprietary
// centrals -- logistic teleevents 514 to 520 (message code 149) among the
// alert exceptions -- newest first, each with the cause text the database
// composes (dbo.GetEvtLogistico). The page header names this central
// (TDMprincipal::NomeCentral, read at every page start; empty when no
// central is marked as this one).
//
// CarregaTrocaSinalCM writes the whole statement (one line) on every run:
// the stored text, the carrier and vehicle conditions unless their box is
// "*", the period, kind and code conditions and the order. It is not
// restricted to the operator's vehicles and catches nothing: DbError
// reaches the dispatcher. TfrmRelatTrocaSinalCM declares the report on the
// open query; its frame keeps the built-in picture and the designed
// version caption.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

data::BuildResult CarregaTrocaSinalCM(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatTrocaSinalCM(data::TDMprincipal& dm);

} // namespace rel::reports
