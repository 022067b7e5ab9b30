// "Mensagens Enviadas": the free-text messages the central sent to the
// operator's vehicles in the period, each with the emission and reception
// times of the telecommand that carried it, its read-confirmation state and
// the login of whoever opened the telecommand's follow-up record; each
// vehicle starts a page.
//
// CarregaQryMens writes QryMens's one-line text from the carrier and vehicle
// criteria, shows its own no-data message and catches nothing (DbError
// reaches the dispatcher). TfrmRelatMens declares the report on the open
// QryMens.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

data::BuildResult CarregaQryMens(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatMens(data::TDMprincipal& dm);

// The "Confirmação de Leitura" column: "N" -> "Não Solicitada",
// "P" -> "Solicitada", "C" -> "Confirmada", anything else unchanged.
QString ConfirmationText(const QString& code);

} // namespace rel::reports
