// "Recibo de Atualização de Versão": a receipt to be signed listing, carrier
// by carrier, the operator's vehicles whose tracker firmware was updated
// (those with a recorded previous version), with the change of version and
// when the update was sent and received; a note and a signature rule close
// it. Only the carrier criterion applies.
//
// CarregaQryRecibo writes qrReciboVersao's one-line text; an empty result
// shows the no-data message, and any failure shows the plain message
// "... para esta versão da Central." (the central's database lacks what
// the receipt reads) and returns Failed.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

data::BuildResult CarregaQryRecibo(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatRecibo(data::TDMprincipal& dm);

// The "Atualização de Versão" text: the tracker model by its code `rastreador`
// (the column's printed text) -- "0" Rotaxis; "310", "2000", "3000"
// "Kv <code>"; "1310" and "1410" "Kv 1310"; any other "Rastreador <code>" --
// then " - Versão <anterior> para Versão <versao>".
QString VersionChangeText(const QString& rastreador, const QString& anterior, const QString& versao);

} // namespace rel::reports
