/*
 * Builds the alarms-and-blockings query and declares its report. The designed text gets four
 * leading empty lines, so its condition line lands at a fixed index. CarregaQryBloq replaces that
 * line with the carrier and vehicle condition on every build and passes no error prefix or no-data
 * message. The query accessor is public because another report uses the same query, while
 * TfrmRelatBloq lays it out through declareRequestsReport.
 */
#include "reports/messages/TfrmRelatBloq.h"

#include "reports/messages/HandlingTable.h"

namespace rel::reports {

namespace {

// The designed text as stored: four empty lines, these lines, then one line
// holding a single blank.
const char kDesigned[] = R"sql(select distinct
       TR.Transportadora,
       V.Veiculo,
       EX.DataHoraEm,
       EX.Excecao,
       EX.DataHoraRec,
       dhLeitura = isnull(EX.DataHoraPend, EX.DataHoraTrat),
       OpLeitura = '',
       dhTratamento = EX.DataHoraTrat,
       OpTratamento = '',
       CodTratamento = case isnull(EX.Status,'0')
                            when '3' then '20'
                            when '2' then '0'
                            else '0'
                       end,
       CASE WHEN CHARINDEX('||', t1.ComplementoEvt) > 0 THEN LEFT(t1.ComplementoEvt, CHARINDEX('||', t1.ComplementoEvt)-1) ELSE CAST(EX.StatusVeic AS VARCHAR) END AS EstadoVeic,
       TipoOrigem = EX.Origem,
       EX.Ocorrencia,
       EX.Localizacao,
       EX.Motivo,
       EX.ComplementoEvt,
       EX.DescComplEvt,
       EX.Evento,
       Descricao = case EX.Excecao
                        when 3 then 'Alarme: '
                        when 4 then 'Bloqueio: '
                        else ''
                   end +
                   case EX.CodMsg
                        when 148 then dbo.GetOcorrencia(EX.Ocorrencia, EX.IdTerminal)
                        when 149 then dbo.GetEvtLogistico(EX.Evento, EX.ComplementoEvt, EX.DescComplEvt)
                   end,
       Cmd = tmsg.Descricao,
       EX.CodMsg,
       AC.DataHoraAbertura,
       AC.DataHoraFechamento,
       LoginAbertura = USU1.Login,
       LoginFechamento = USU2.Login
from tExcecao EX with (NOLOCK)
     left join tAcomp as AC           on EX.IdSequencia = AC.IdSequencia
     LEFT JOIN tTeleEvento      t1   on (t1.IDSequencia = EX.IdSequencia)
     left join tUsuario USU1          on AC.IdUsuAbertura = USU1.IdUsuario
     left join tUsuario USU2          on AC.IdUsuFechamento = USU2.IdUsuario
     left join tVeiculo V             on EX.IDTerminal = V.IDTerminal
     inner join tUsuarioVeiculo tu    on V.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario
     left join tTransp TR             on V.IDTransp = TR.IDTransp
     left join tEvento EVT            on EX.Evento = EVT.Evento
     left join tMensagem MSG          on EX.CodMsg = MSG.CodMsg
     left join tTeleComando tcmd with (NOLOCK) on EX.IdTeleCmd = tcmd.IdSequencia
     left join tMensagem tmsg         on tcmd.codmsg = tmsg.codmsg
where -- acrescentar codigo em runtime
      EX.Excecao in (3,4) and EX.CodMsg <> 131 and
      EX.DataHoraEm BETWEEN :DataInicial AND :DataFinal
ORDER BY TR.Transportadora, V.Veiculo, EX.DataHoraEm, EX.Excecao)sql";

} // namespace

const QString& kQryBloq()
{
    // The four leading newlines plus the designed "where -- acrescentar codigo em runtime" line at
    // index 50 give 54, which is kQryBloqWhereLine. Changing this padding moves the replaced line.
    static const QString text = QStringLiteral("\n").repeated(4) + QString::fromUtf8(kDesigned) + QStringLiteral("\n ");
    return text;
}

// Defined outside the anonymous namespace so that it matches the header's declaration and other
// reports can open the same query.
db::Query& QryBloq(data::TDMprincipal& dm) { return dm.query(QStringLiteral("QryBloq"), kQryBloq()); }

data::BuildResult CarregaQryBloq(data::TDMprincipal& dm)
{
    // Only the query and SQL are passed, so this call sets no error prefix or no-data text of its
    // own.
    return data::CarregaQry(dm, {
        .query = QryBloq(dm),
        .sql = data::Sql::replaceLine(kQryBloqWhereLine, handlingWhere(dm.criteria(), QStringLiteral("TR.Transportadora = :Transp AND "),
                                                                       QStringLiteral("V.Veiculo = :Veic AND "))),
    });
}

std::shared_ptr<report::Report> TfrmRelatBloq(data::TDMprincipal& dm)
{
    // "Descricao" is the query column that starts with 'Alarme: ' for kind 3 or 'Bloqueio: ' for
    // kind 4, followed by the occurrence or logistic-event text. Here TipoOrigem is EX.Origem, not
    // QryAuto's constant 1, and the origin is not shown as a letter.
    return declareRequestsReport(dm, QryBloq(dm), {.form = "TfrmRelatBloq", .caption = QStringLiteral("Alarmes e Bloqueios"),
                                                   .title = QStringLiteral("ALARMES E BLOQUEIOS"),
                                                   .causeHeading = "Causa", .causeField = "Descricao",
                                                   .originAsLetter = false});
}

} // namespace rel::reports
