// The six customs (RFB) trip reports: trips ("RFB Viagem"), stops ("RFB
// Paradas"), routes travelled ("RFB Trajeto"), route deviations ("RFB
// Desvio"), route points ("RFB Rota") and alerts ("RFB Alertas").
//
// They are one report with six statements: every statement starts from the
// same selection of ignition teleevents of the chosen vehicles (kSelecaoRFB
// in the .cpp) and names each result column after the label that prints it;
// one builder loads any of them and one form layout prints any of them,
// driven by the report's row in the table of the .cpp (statement, columns,
// title, messages). The line is filled by one handler, QRLDataPrint.
//
// Each CarregaQryRFB* loads the data module's qryRFB* (its stored text,
// parameters only): :Veic is "%" + the vehicle box + "%" ("%%" for "*"),
// bound as a LIKE pattern; :Date1/:Date2 the period in whole seconds. It
// shows its own no-data message and catches failures as
// "Erro:CarregaQryRFB...:" + the database's message. Each TfrmRelRFB*
// declares its report on the open query.
//
// How the columns the customs authority reads are computed (durations,
// distances, stops, the columns without a data source) is documented in
// docs/REPORTS.md, section "RFB".
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

// The stored texts of the six queries.
const QString& kQryRFBViagem();
const QString& kQryRFBParada();
const QString& kQryRFBTrajet();
const QString& kQryRFBDesvio();
const QString& kQryRFBRotasx();
const QString& kQryRFBAlerta();

data::BuildResult CarregaQryRFBViagem(data::TDMprincipal& dm);
data::BuildResult CarregaQryRFBParada(data::TDMprincipal& dm);
data::BuildResult CarregaQryRFBTrajet(data::TDMprincipal& dm);
data::BuildResult CarregaQryRFBDesvio(data::TDMprincipal& dm);
data::BuildResult CarregaQryRFBRotasx(data::TDMprincipal& dm);
data::BuildResult CarregaQryRFBAlerta(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelRFBViagem(data::TDMprincipal& dm);
std::shared_ptr<report::Report> TfrmRelRFBParada(data::TDMprincipal& dm);
std::shared_ptr<report::Report> TfrmRelRFBTrajet(data::TDMprincipal& dm);
std::shared_ptr<report::Report> TfrmRelRFBDesvio(data::TDMprincipal& dm);
std::shared_ptr<report::Report> TfrmRelRFBRotasx(data::TDMprincipal& dm);
std::shared_ptr<report::Report> TfrmRelRFBAlerta(data::TDMprincipal& dm);

} // namespace rel::reports
