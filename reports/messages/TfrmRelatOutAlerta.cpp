/*
 * Lists alerts for the whole central from one fixed query and declares them as a table of two-line
 * columns under the standard page frame. CarregaQryOutros opens QryOutros with the text of
 * kQryOutros unchanged. TfrmRelatOutAlerta then reads the same query's fields cell by cell.
 */
#include "reports/messages/TfrmRelatOutAlerta.h"

#include "reports/frame/CellHandlers.h"
#include "reports/frame/PageFrame.h"
#include "reports/messages/HandlingTable.h"
#include "vocab/CodeTables.h"
#include "vocab/Formatting.h"

namespace rel::reports {

// A row without a registered vehicle shows a 'Term Sat: ' label for CodMsg 142 and the terminal id
// otherwise. The cause comes from a database function for codes 148 and 149 and from the
// message-type table for the rest. CodTratamento is '20' when the exception status is '3' and '0'
// otherwise, including for a null status. A null terminal id counts as 0 in the register test.
const char kQryOutros[] = R"sql(select     Veiculo = isnull(V.Veiculo, CASE             WHEN TX.CodMsg = 142 THEN CAST('Term Sat: ' + CAST(TX.TerminalID as varchar(15)) AS VARCHAR(25))             ELSE CAST(TX.IdTerminal as varchar(25))             END),     DataHoraEmAlerta=t1.DataHoraEm, DataHoraRec=t1.DataHoraRec,     CausaOutros = cast(             case TX.CodMsg                  when 148 then dbo.GetOcorrencia(TX.Ocorrencia, TX.IdTerminal)                  when 149 then dbo.GetEvtLogistico(t1.Evento, t1.ComplementoEvt, t1.DescComplEvt)                  else (select descricao from tmensagem with (NOLOCK) where codmsg = TX.codmsg)             end as varchar(200)),     dhLeitura = t3.DataHoraAbertura,     dhTratamento = t3.DataHoraFechamento,     CodTratamento= case isnull(TX.Status,'0') when '3' then '20' else '0' end,     Motivo=TX.Motivo, t4.nome as OpLeitura, t5.nome as OpTratamento from     tTeleEvento t1 with (NOLOCK)     left join tVeiculo as V with (NOLOCK) on t1.IdTerminal = V.IdTerminal     left join tExcecao as TX with (NOLOCK) on (t1.IDSequencia  = TX.IDSequencia)     left join tAcomp as t3 with (NOLOCK) on (t3.IdSequencia  = t1.IdSequencia)     inner join tUsuario t4 on (t4.IdUsuario    = t3.IdUsuAbertura)     inner join tUsuario t5 on (t5.IdUsuario    = t3.IdUsuFechamento) where     t1.DataHoraEm BETWEEN :DataInicial AND :DataFinal and     not isnull(tx.IdTerminal,0) in (select idterminal from tveiculo with (NOLOCK)) and     TX.Excecao = 2 ORDER BY     t1.Veiculo, t1.DataHoraEm )sql";

namespace {

db::Query& QryOutros(data::TDMprincipal& dm) { return dm.query(QStringLiteral("QryOutros")); }

} // namespace

data::BuildResult CarregaQryOutros(data::TDMprincipal& dm)
{
    // The text gets no criteria conditions; the period parameters are the only ones it names.
    return data::CarregaQry(dm, {
        .query = QryOutros(dm),
        .sql = data::Sql::composed(QString::fromUtf8(kQryOutros)),
        .errorPrefix = QStringLiteral("Erro:CarregaQryOutros:"),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Outros Alertas' com os valores digitados na Seleção."),
    });
}

std::shared_ptr<report::Report> TfrmRelatOutAlerta(data::TDMprincipal& dm)
{
    db::Query& q = QryOutros(dm);
    auto r = newReportForm(QStringLiteral("Outros Alertas"), q);
    // The header band is high enough for two heading lines plus a small gap.
    report::Band& head = declareFrame(*r, dm, {.form = "TfrmRelatOutAlerta", .title = QStringLiteral("OUTROS ALERTAS"),
                                               .orientation = report::PageSetup::Orientation::Landscape,
                                               .headerHeight = 2 * kLine + 4});
    // Each entry holds two captions, a width, the field for each line and a handler for the first
    // line's text. In the last column, the handler turns CodTratamento into the authorization
    // status text.
    const TwoLineColumn columns[] = {
        {"Emissão", "Recepção", 98, "DataHoraEmAlerta", "DataHoraRec"},
        {"Número de série", "", 150, "Veiculo"},
        {"Causa", "", 280, "CausaOutros"},
        {"Leitura", "Operador", 120, "dhLeitura", "OpLeitura", textRuleCell(vocab::DateOrDash)},
        {"Tratamento", "Operador", 120, "dhTratamento", "OpTratamento", textRuleCell(vocab::DateOrDash)},
        {"Tratamento", "Motivo", 230, "CodTratamento", "Motivo", textRuleCell(vocab::AuthorizationStatusText)},
    };
    declareTwoLineTable(*r, head, kHeaderTop, q, columns);
    return r;
}

} // namespace rel::reports
