/*
 * Builds and runs the alerts query and declares its report. The designed SQL is padded and kept as
 * one text, and on every build CarregaQryAlerta swaps two of its lines by index. The first swap
 * writes the carrier and vehicle condition. The second writes the kind and message-code condition
 * followed by the teleevent and occurrence selection. TfrmRelatAlerta lays out seven two-line
 * columns on the same query through vehiclePagesReport.
 */
#include "reports/messages/TfrmRelatAlerta.h"

#include "reports/frame/CellHandlers.h"
#include "reports/messages/HandlingTable.h"
#include "vocab/CodeTables.h"
#include "vocab/Formatting.h"

#include <QStringList>

namespace rel::reports {

namespace {

// The designed text as stored; after its last line come eleven empty lines
// and one line holding a single blank.
const char kDesigned[] = R"sql(select distinct
       t4.Transportadora,
       t2.Veiculo,
       t2.DataHoraEm,
       dhLeitura = isnull(t1.DataHoraPend, t1.DataHoraTrat),
       t2.DataHoraRec,
       t1.DataHoraPend,
       OpLeitura = '',
       dhTratamento = t1.DataHoraTrat,
       OpTratamento = '',
       CodTratamento = case isnull(t1.Status, '0')
                            when '3' then '20'
                            when '2' then '0'
                            else '0'
                       end,
       CASE WHEN CHARINDEX('||', t2.ComplementoEvt) > 0 THEN LEFT(t2.ComplementoEvt, CHARINDEX('||', t2.ComplementoEvt)-1) ELSE CAST(t2.StatusVeic AS VARCHAR) END AS EstadoVeic,
       Causa = case t2.CodMsg
                    when 148 then 'Exceção: ' + dbo.GetOcorrencia(T1.Ocorrencia, T1.IdTerminal)
                    when 149 then dbo.GetEvtLogistico(T1.Evento, T1.ComplementoEvt, T1.DescComplEvt)
               end,
       TipoOrigem = 1,
       t1.Ocorrencia,
       t2.Localizacao,
       t1.Motivo,
       t1.Excecao,
       t1.Evento,
       t1.Complementoevt, T1.DescComplEvt,
       t2.CodMsg,
       AC.DataHoraAbertura,
       AC.DataHoraFechamento,
       AC.IdUsuAbertura,
       AC.IdUsuFechamento,
       LoginLeitura = USU1.Login,
       LoginTratamento = USU2.Login
from tExcecao t1 with (NOLOCK)
     left join tAcomp as AC on t1.IDSequencia = AC.IDSequencia
     left join tUsuario as USU1 on AC.IdUsuAbertura = USU1.IdUsuario
     left join tUsuario as USU2 on AC.IdUsuFechamento = USU2.IdUsuario
     left join tTeleEvento t2 with (NOLOCK) on t1.IDSequencia = t2.IDSequencia
     left join tVeiculo t3 on t2.IDTerminal = t3.IDTerminal
     inner join tUsuarioVeiculo as tu on t3.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario
     left join tTransp t4 on t3.IDTransp = t4.IDTransp

     left join tEvento t6 on t1.Evento = t6.Evento
where -- acrescentar o codigo1 em runtime
 t1.Excecao=2 AND t2.CodMsg <> 131 AND 
      t2.DataHoraEm BETWEEN :DataInicial AND :DataFinal
ORDER BY t4.Transportadora, t2.Veiculo, t2.DataHoraEm)sql";

// Fetches the data module's query named QryAlerta and hands it kQryAlerta as its designed text.
db::Query& QryAlerta(data::TDMprincipal& dm) { return dm.query(QStringLiteral("QryAlerta"), kQryAlerta()); }

// The codes as SQL reads them: decimal numbers separated by commas. Only
// numbers reach the text, whatever a list once held.
QString codeListText(const data::CodeList& codes)
{
    // Example: codes {12, 40} become "12,40". An empty list gives an empty string, and
    // alertSelection tests emptiness before using it, so "in ()" is never written.
    QStringList out;
    for (const qint64 code : codes)
        out << QString::number(code);
    return out.join(u',');
}

} // namespace

const QString& kQryAlerta()
{
    // Built once on the first call. The padding only follows the text, so the indexes counted from
    // the top are unchanged: index 44 is "where -- acrescentar..." and 45 is the "t1.Excecao=2"
    // line.
    static const QString text = QString::fromUtf8(kDesigned) + QStringLiteral("\n").repeated(11) + QStringLiteral("\n ");
    return text;
}

QString alertSelection(const data::CodeList& teleeventos, const data::CodeList& ocorrencias)
{
    const QString events = codeListText(teleeventos), occurrences = codeListText(ocorrencias);
    // Example: events {5, 7} with no occurrences reach the second branch and give "(t1.Evento in
    // (5,7)) AND ".
    if (!teleeventos.empty() && !ocorrencias.empty())
        return QStringLiteral("(t1.Evento in (%1) OR t1.Ocorrencia in (%2)) AND ").arg(events, occurrences);
    if (!teleeventos.empty())
        return QStringLiteral("(t1.Evento in (%1)) AND ").arg(events);
    if (!ocorrencias.empty())
        return QStringLiteral("t1.Ocorrencia in (%1) AND ").arg(occurrences);
    return {};
}

data::BuildResult CarregaQryAlerta(data::TDMprincipal& dm)
{
    const data::Criteria& c = dm.criteria();
    return data::CarregaQry(dm, {
        .query = QryAlerta(dm),
        .sql = data::Sql::replaceLines({
            {kQryAlertaWhereLine, handlingWhere(c, QStringLiteral("t4.Transportadora = :Transp AND "), QStringLiteral("t3.Veiculo = :Veic AND "))},
            {kQryAlertaSelectionLine, QStringLiteral(" t1.Excecao=2 AND t2.CodMsg <> 131 AND ") + alertSelection(c.ListaTeleeventos(), c.ListaOcorrencias())},
        }),
        .errorPrefix = QStringLiteral("Erro:CarregaQryAlerta:"),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Alertas Gerados pelos Veículos' com os valores digitados na Seleção."),
    });
}

std::shared_ptr<report::Report> TfrmRelatAlerta(data::TDMprincipal& dm)
{
    db::Query& q = QryAlerta(dm);
    // The read and handling columns take the follow-up record's opening and closing times and
    // logins (DataHoraAbertura, LoginLeitura, DataHoraFechamento, LoginTratamento). They do not
    // use dhLeitura or dhTratamento, which the query also returns. The Motivo column pairs with
    // CodTratamento, which the query maps from Status '3' to '20' and from anything else to '0'.
    const TwoLineColumn columns[] = {
        {"Emissão", "Recepção", 98, "DataHoraEm", "DataHoraRec"},
        {"Causa", "", 210, "Causa"},
        {"Leitura", "Operador", 98, "DataHoraAbertura", "LoginLeitura", textRuleCell(vocab::DateOrDash)},
        {"Tratamento", "Operador", 98, "DataHoraFechamento", "LoginTratamento", textRuleCell(vocab::DateOrDash)},
        {"Tratamento", "Motivo", 180, "CodTratamento", "Motivo", textRuleCell(vocab::AuthorizationStatusText)},
        {"Estado do Veículo", "", 110, "EstadoVeic", "", textRuleCell(vocab::VehicleStateText)},
        {"Localização", "", 185, "Localizacao"},
    };
    return vehiclePagesReport(dm, q, QStringLiteral("Alertas Gerados pelos Veículos"),
                              {.form = "TfrmRelatAlerta", .title = QStringLiteral("ALERTAS GERADOS PELOS VEÍCULOS")}, columns);
}

} // namespace rel::reports
