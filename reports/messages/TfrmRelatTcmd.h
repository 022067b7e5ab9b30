// "Telecomandos": the commands the central sent to the operator's vehicles
// in the period -- when and by whom each was issued, what it was (for a
// reporting-interval command the old and new intervals, for a command
// relayed to a client central that central's name), when the vehicle
// confirmed it, its send state and the vehicle's processing result, the
// medium and the number of attempts; each vehicle starts a page.
//
// CarregaQryTcmd writes the whole text of QryTcmd (kQryTcmdBase and the
// condition pieces, lines separated by CR LF) and catches failures ("Erro
// em : [CarregaQryTcmd] " and "Detalhe: " on a second line). TfrmRelatTcmd
// declares the report on the open QryTcmd; its command cell runs the
// client-central lookup (kCentralClienteSql) for each relayed command.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

// The values of a telecommand row the command description reads, as the
// query prints them (integers in decimal).
struct CommandRow {
    QString comando;
    int codMsg = 0;
    int rastreador = 0;
    int operadoraCelular = 0;
    QString csdAnterior, smsAnterior, ipAnterior, dplusAnterior;
    QString csdAtual, smsAtual, ipAtual, dplusAtual, difDplusAtual, periodoDifAtual;
};

// The "Telecomando" cell without the client central: the description, and
//   code 18  " de : " and the old and new intervals, laid out by tracker
//            family (dial-up/SMS/cellular; cellular/satellite/temporary; or
//            the dial-up codes alone);
//   code 227 the cellular operator's name in parentheses.
// An SMS or cellular interval outside the seconds tables prints as its
// number and " seg".
QString CommandDescriptionText(const CommandRow& row);

// The client-central lookup: the central's name for the destination IP.
inline constexpr const char* kCentralClienteSql = "select Nome from tCentral where IP = :IPCentralDestino ";

data::BuildResult CarregaQryTcmd(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatTcmd(data::TDMprincipal& dm);

} // namespace rel::reports
