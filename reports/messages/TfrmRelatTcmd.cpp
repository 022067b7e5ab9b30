/*
 * Builds the telecommand report. queryText turns the stored base into CR LF lines and adds the
 * carrier and vehicle conditions. CarregaQryTcmd opens QryTcmd with that text, and TfrmRelatTcmd
 * declares six columns on vehicle pages. Three cell handlers rewrite the printed text. The command
 * cell goes through CommandDescriptionText or, for a relayed command, gets the client central's
 * name from a separate lookup. The state goes through the send and processing status tables, and
 * the medium through the technology table.
 */
#include "reports/messages/TfrmRelatTcmd.h"

#include "db/DbError.h"
#include "reports/frame/CellHandlers.h"
#include "reports/messages/HandlingTable.h"
#include "reports/tracking/TrackingCells.h"
#include "vocab/CodeTables.h"
#include "vocab/Conversion.h"
#include "vocab/Formatting.h"
#include "vocab/Technology.h"

#include <algorithm>
#include <array>

namespace rel::reports {

namespace {

// The base text as stored; its lines go out separated by CR LF.
const char kBase[] = R"sql(select distinct 
t1.IdSequencia, t3.Transportadora, t2.Veiculo, Comando=tm.Descricao, 
DataHoraCmd=t1.DataHoraEm, Estado=t1.StatusEnvio, 
DiagnosticoOpRemota = isnull(O.DiagnosticoOpRemota, 100), 
DataHoraCnf=t1.DataHoraRec, ac.DataHora as DataHoraAbertura, USU1.Login, t1.CodMsg, t2.Rastreador, t1.CallProgress, t1.Tentativas, Operadora = isnull(t1.Operadora, 255),
IdBaseTroca = GR.IdBase, ttroca.OperadoraCelular, 
t1.EnviadoCentralCliente, t1.IP, 
Periodo_Dif_Atual      = isnull((select Periodo_Dif from tCfgPosicao where IdSequencia = t1.IdSequencia),0),   
Intervalo_CSD_Atual    = isnull((select Intervalo_CSD from tCfgPosicao where IdSequencia = t1.IdSequencia),0), 
Intervalo_SMS_Atual    = isnull((select Intervalo_SMS from tCfgPosicao where IdSequencia = t1.IdSequencia),0), 
Intervalo_IP_Atual     = isnull((select Intervalo_IP  from tCfgPosicao where IdSequencia = t1.IdSequencia),0), 
Intervalo_DPlus_Atual  = isnull((select Intervalo_DPlus from tCfgPosicao where IdSequencia = t1.IdSequencia),0), 
Intervalo_Dif_DPlus_Atual = isnull((select Intervalo_Dif_DPlus  from tCfgPosicao where IdSequencia = t1.IdSequencia),0), 
Periodo_Dif_Anterior   = isnull((select top 1 Periodo_Dif 
                          from tCfgPosicao P inner join tTeleComando T  on P.IdSequencia = T.IdSequencia 
                          where T.IdSequencia < t1.IdSequencia and t.StatusEnvio = 0 and P.IdTerminal = t1.IdTerminal 
                          order by P.IdSequencia desc),0), 
Intervalo_CSD_Anterior = isnull((select top 1 Intervalo_CSD 
                          from tCfgPosicao P inner join tTelecomando T on P.IdSequencia = T.IdSequencia 
                          where T.IdSequencia < t1.IdSequencia and t.StatusEnvio = 0 and P.IdTerminal = t1.IdTerminal 
                          order by P.IdSequencia desc),0), 
Intervalo_SMS_Anterior = isnull((select top 1 Intervalo_SMS 
                          from tCfgPosicao P inner join tTelecomando T on P.IdSequencia = T.IdSequencia 
                          where T.IdSequencia < t1.IdSequencia and t.StatusEnvio = 0 and P.IdTerminal = t1.IdTerminal 
                          order by P.IdSequencia desc),0), 
Intervalo_IP_Anterior  = isnull((select top 1 Intervalo_IP 
                          from tCfgPosicao P inner join tTelecomando T on P.IdSequencia = T.IdSequencia 
                          where T.IdSequencia < t1.IdSequencia and t.StatusEnvio = 0 and P.IdTerminal = t1.IdTerminal 
                          order by P.IdSequencia desc),0),
Intervalo_DPlus_Anterior = isnull((select top 1 Intervalo_DPlus 
                         from tCfgPosicao P inner join tTeleComando T on P.IdSequencia = T.IdSequencia 
                         where T.IdSequencia < t1.IdSequencia and t.StatusEnvio = 0 and P.IdTerminal = t1.IdTerminal 
                         order by P.IdSequencia desc),0),
Intervalo_Dif_DPlus_Anterior  = isnull((select top 1 Intervalo_Dif_DPlus 
                         from tCfgPosicao P inner join tTeleComando T on P.IdSequencia = T.IdSequencia 
                         where T.IdSequencia < t1.IdSequencia and t.StatusEnvio = 0 and P.IdTerminal = t1.IdTerminal 
                         order by P.IdSequencia desc),0) 
from tTeleComando t1 with (NOLOCK) 
left join tCfgGRisco GR on t1.IdSequencia = GR.IdSequencia 
left join tLogOperacao ac on (ac.IdSequencia = t1.IdSequencia and ac.Operacao = 1) 
left join tCfgTrocaOperadoraCelular ttroca with (NOLOCK) on t1.IdSequencia = ttroca.IdSequencia 
left join tOpRemota O on (t1.IdSequencia = O.IdSequencia) 
left join tUsuario USU1 on (ac.IdUsuario = USU1.IdUsuario), 
tMensagem tm, tVeiculo t2 
inner join tUsuarioVeiculo as tu on t2.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario, 
tTransp t3 
where )sql";

// Joins the base's lines and each appended condition, so the whole text uses one line ending.
const QString kCrLf = QStringLiteral("\r\n");

db::Query& QryTcmd(data::TDMprincipal& dm) { return dm.query(QStringLiteral("QryTcmd")); }

// Each optional condition ends in AND, so the fixed join conditions that follow keep the WHERE
// well formed. For example, a chosen carrier with all vehicles gives the base, then
// 't3.Transportadora = :Transp AND ', then the four fixed lines and the ORDER BY. The _Anterior
// columns take the configuration from the terminal's latest earlier telecommand with send status
// 0, or 0 when there is none.
QString queryText(const data::Criteria& c)
{
    return QString::fromUtf8(kBase).replace(u'\n', kCrLf)
           + data::unlessAll(c.CmbBxTransp(), QStringLiteral("t3.Transportadora = :Transp AND "))
           + data::unlessAll(c.CmbBxVeiculo(), QStringLiteral("t2.Veiculo = :Veic AND "))
           + kCrLf + QStringLiteral("t1.IDTerminal = t2.IDTerminal and ")
           + kCrLf + QStringLiteral("t1.CodMsg = tm.CodMsg and ")
           + kCrLf + QStringLiteral("t2.IDTransp = t3.IDTransp and ")
           + kCrLf + QStringLiteral("t1.DataHoraEm BETWEEN :DataInicial AND :DataFinal ")
           + kCrLf + QStringLiteral("ORDER BY t3.Transportadora,t2.Veiculo,t1.DataHoraEm ");
}

// An SMS or cellular interval: the table's text, or the stored number of
// seconds when the table does not know it.
QString secondsText(std::optional<QString> (*table)(const QString&), const QString& seconds)
{
    // For example, when the table has no text for '45', the result is '45 seg'.
    return table(seconds).value_or(seconds + QStringLiteral(" seg"));
}

// Tracker codes whose interval change is described with dial, SMS and cellular values;
// kCellSatellite lists those described with cellular, satellite and temporary values.
constexpr std::array kDialSmsCell = {454, 1450, 1454, 3450, 4450, 4454};
constexpr std::array kCellSatellite = {1460, 1464, 1480, 1484, 4460, 4480};

template <std::size_t N>
bool among(const std::array<int, N>& family, int tracker)
{
    // A linear search, over six entries per family.
    return std::find(family.begin(), family.end(), tracker) != family.end();
}

// The client central's name for `ip` (the IP itself when no central has
// it). A failed lookup ends the report with a message naming it.
QString centralName(db::Connection& connection, const QString& ip)
{
    // Uses its own query on the given connection, separate from QryTcmd, and runs once for each
    // printed cell that needs it.
    try {
        db::Query central(connection);
        central.setSql(QString::fromLatin1(kCentralClienteSql));
        central.paramByName(QStringLiteral("IPCentralDestino")).setString(ip);
        central.open();
        return central.eof() ? ip : central.fieldByName(QStringLiteral("Nome")).asString();
    } catch (const db::DbError& e) {
        // Rethrown as DbError carrying the IP, so the message names the central that failed along
        // with the database's text.
        throw db::DbError(QStringLiteral("Falha ao consultar a central cliente %1: %2").arg(ip, QString::fromUtf8(e.what())));
    }
}

} // namespace

// Only codes 18 and 227 get anything appended, and any other code returns the command text
// unchanged. Example: code 18 with tracker 310, which is in neither family, gives the command
// text, then ' de : ', the previous interval code's text, ' para ' and the current one's text.
QString CommandDescriptionText(const CommandRow& row)
{
    using namespace vocab;
    QString text = row.comando;
    if (row.codMsg == 18) {
        text += QStringLiteral(" de : ");
        // The previous values come first, then 'para' and the current ones. SMS and cellular
        // values fall back to seconds through secondsText.
        if (among(kDialSmsCell, row.rastreador)) {
            text += QStringLiteral("Discado = ") + IntervalCodeText(row.csdAnterior)
                    + QStringLiteral(", SMS = ") + secondsText(IntervalSecondsText, row.smsAnterior)
                    + QStringLiteral(", Celular = ") + secondsText(FineIntervalSecondsText, row.ipAnterior)
                    + QStringLiteral(" para Discado = ") + IntervalCodeText(row.csdAtual)
                    + QStringLiteral(", SMS = ") + secondsText(IntervalSecondsText, row.smsAtual)
                    + QStringLiteral(", Celular = ") + secondsText(FineIntervalSecondsText, row.ipAtual);
        } else if (among(kCellSatellite, row.rastreador)) {
            // The temporary part shows only current values: the temporary satellite interval and
            // the period in minutes.
            text += QStringLiteral(" Celular (") + secondsText(FineIntervalSecondsText, row.ipAnterior)
                    + QStringLiteral(" -> ") + secondsText(FineIntervalSecondsText, row.ipAtual) + u')'
                    + QStringLiteral(" Satélite (") + SatelliteIntervalCodeText(row.dplusAnterior)
                    + QStringLiteral(" -> ") + SatelliteIntervalCodeText(row.dplusAtual) + u')'
                    + QStringLiteral(" Temporário (") + SatelliteIntervalCodeText(row.difDplusAtual)
                    + QStringLiteral(" por ") + row.periodoDifAtual + QStringLiteral(" min)");
        } else {
            // Any other tracker shows only the dial interval code, previous then current.
            text += IntervalCodeText(row.csdAnterior) + QStringLiteral(" para ") + IntervalCodeText(row.csdAtual);
        }
    } else if (row.codMsg == 227) {
        // Appends the technology text for the stored cellular operator.
        text += TechnologyText(255, row.operadoraCelular, false);
    }
    return text;
}

data::BuildResult CarregaQryTcmd(data::TDMprincipal& dm)
{
    // The error prefix makes CarregaQry report failures with this text followed by the database's
    // message.
    return data::CarregaQry(dm, {
        .query = QryTcmd(dm),
        .sql = data::Sql::composed(queryText(dm.criteria())),
        .errorPrefix = QStringLiteral("Erro em : [CarregaQryTcmd] \nDetalhe: "),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Telecomandos' com os valores digitados na Seleção."),
    });
}

std::shared_ptr<report::Report> TfrmRelatTcmd(data::TDMprincipal& dm)
{
    db::Query& q = QryTcmd(dm);
    // Each call looks up the named field on QryTcmd. The handlers below capture the results once,
    // at declaration.
    const auto field = [&q](const char* name) { return q.fieldByName(QString::fromLatin1(name)); };
    // The command cell: the description, then for a command relayed to a
    // client central (not "0.0.0.0") that central on a line of its own.
    auto command = [&dm, codMsg = field("CodMsg"), rastreador = field("Rastreador"), operadora = field("OperadoraCelular"),
                    csdAnt = field("Intervalo_CSD_Anterior"), smsAnt = field("Intervalo_SMS_Anterior"),
                    ipAnt = field("Intervalo_IP_Anterior"), dplusAnt = field("Intervalo_DPlus_Anterior"),
                    csd = field("Intervalo_CSD_Atual"), sms = field("Intervalo_SMS_Atual"), ip = field("Intervalo_IP_Atual"),
                    dplus = field("Intervalo_DPlus_Atual"), difDplus = field("Intervalo_Dif_DPlus_Atual"),
                    periodo = field("Periodo_Dif_Atual"), relayed = field("EnviadoCentralCliente"),
                    destination = field("IP")](QString& text) {
        const int code = integerOr0(codMsg);
        // Codes 18 and 227 get the full description and never the central line.
        if (code == 18 || code == 227) {
            text = vocab::CellText(text, [&] {
                // The row is built from the current record, with the printed command text as its
                // base.
                return CommandDescriptionText({text, code, integerOr0(rastreador), integerOr0(operadora), csdAnt.text(),
                                               smsAnt.text(), ipAnt.text(), dplusAnt.text(), csd.text(), sms.text(), ip.text(),
                                               dplus.text(), difDplus.text(), periodo.text()});
            });
            return;
        }
        const QString target = destination.asString();
        if (!target.isEmpty() && target != QLatin1String("0.0.0.0") && integerOr0(relayed) == 1)
            text += kCrLf + centralName(dm.RoGrupo(), target);
    };
    // The state: the send status, and for a command sent the vehicle's
    // processing result. A state that is not a number prints as stored.
    auto state = [diagnosis = field("DiagnosticoOpRemota")](QString& text) {
        text = vocab::CellText(text, [&] {
            QString out = vocab::SendStatusText(text);
            // Only status '0' gets the processing result appended. The SQL gives diagnosis 100
            // when the command has no remote-operation row.
            if (text == QLatin1String("0"))
                out += vocab::ProcessingStatusText(diagnosis.text());
            return out;
        });
    };
    // The medium and its network operator on a second line; a medium that
    // is not a number prints empty.
    auto medium = [operadora = field("Operadora")](QString& text) {
        const std::optional<int> technology = vocab::TryInteger(text);
        // The SQL gives Operadora 255 in place of null, so the technology lookup gets a number for
        // the operator.
        text = technology ? vocab::TechnologyText(*technology, integerOr0(operadora), true) : QString();
    };
    // Only Emissão has a second line, the operator's login; the other columns print one field
    // each.
    const TwoLineColumn columns[] = {
        {"Emissão", "Operador", 98, "DataHoraCmd", "Login"},
        {"Telecomando", "", 410, "Comando", "", command},
        {"Confirmação", "", 98, "DataHoraCnf", "", textRuleCell(vocab::DateOrDash)},
        {"Estado", "", 200, "Estado", "", state},
        {"Meio de Comunicação", "", 120, "CallProgress", "", medium},
        {"Tentativa Nº", "", 70, "Tentativas"},
    };
    // vehiclePagesReport builds the page frame, headings and detail from these columns on QryTcmd.
    return vehiclePagesReport(dm, q, QStringLiteral("Telecomandos"), {.form = "TfrmRelatTcmd", .title = QStringLiteral("TELECOMANDOS")},
                              columns);
}

} // namespace rel::reports
