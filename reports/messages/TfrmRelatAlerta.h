// "Alertas Gerados pelos Veículos": the alerts (exception kind 2) the
// operator's vehicles raised in the period, never those of message code 131,
// optionally narrowed to the teleevents and occurrences chosen in the
// teleevent selection dialog, with who read and who handled each one; each
// vehicle starts a page.
//
// CarregaQryAlerta loads the data module's QryAlerta: its designed text is
// kept as stored (kQryAlerta) and two lines are replaced on every run -- the
// condition line with the carrier and vehicle fragments, the next one with
// the kind and message-code condition and the selection (alertSelection).
// The selection is the criteria's ListaTeleeventos/ListaOcorrencias, which
// stay as the dialog's last "&Finaliza" left them. It shows its own no-data
// message and catches failures ("Erro:CarregaQryAlerta:").
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

// Indexes of the two lines replaced in the designed text.
inline constexpr int kQryAlertaWhereLine = 44;
inline constexpr int kQryAlertaSelectionLine = 45;

// The designed text of QryAlerta, one line per row.
const QString& kQryAlerta();

// The selection condition that ends the second replaced line:
//   both lists   "(t1.Evento in (E) OR t1.Ocorrencia in (O)) AND "
//   events only  "(t1.Evento in (E)) AND "
//   occurrences  "t1.Ocorrencia in (O) AND "
//   neither      nothing.
// The lists are written from the numbers themselves, comma-separated.
QString alertSelection(const data::CodeList& teleeventos, const data::CodeList& ocorrencias);

data::BuildResult CarregaQryAlerta(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatAlerta(data::TDMprincipal& dm);

} // namespace rel::reports
