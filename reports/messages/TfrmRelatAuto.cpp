/*
 * Builds the authorisation-requests query and declares its report. The designed text is padded so
 * its condition line sits at a fixed index. CarregaQryAuto replaces that one line on every build
 * with the carrier and vehicle condition from handlingWhere. TfrmRelatAuto passes the same query
 * to declareRequestsReport together with this report's captions and cause field.
 */
#include "reports/messages/TfrmRelatAuto.h"

#include "reports/messages/HandlingTable.h"

namespace rel::reports {

namespace {

// The designed text as stored: four empty lines, these lines, then one empty
// line and three lines holding a single blank.
const char kDesigned[] = R"sql(select distinct
       TR.Transportadora,
       V.Veiculo,
       Cmd = tmsg.descricao,
       Autorizacao = dbo.GetAutorizacao(AUT.CausaAutorizacao),
       AUT.DataHoraEm, AUT.DataHoraRec,
       TipoOrigem = 1,
       dhLeitura = isnull(AUT.DataHoraPend,AUT.DataHoraTrat),
       OpLeitura = '',
       dhTratamento = AUT.DataHoraTrat,
       OpTratamento = '',
       CodTratamento = case isnull(AUT.Status,'0')
                            when '3' then '20'
                            when '2' then '0'
                            else '0'
                       end,
       AUT.Motivo,
       CASE WHEN CHARINDEX('||', t1.ComplementoEvt) > 0 THEN LEFT(t1.ComplementoEvt, CHARINDEX('||', t1.ComplementoEvt)-1) ELSE CAST(AUT.StatusVeic AS VARCHAR) END AS EstadoVeic,
       AUT.Localizacao,
       AC.DataHoraAbertura,
       AC.DataHoraFechamento,
       LoginAbertura = USU1.Login,
       LoginFechamento = USU2.Login
from tAutorizacao           AUT with (NOLOCK)
     LEFT JOIN tTeleEvento      t1   on (t1.IDSequencia = AUT.IdSequencia)
     left join tAcomp        AC   on AUT.IdSequencia = AC.IdSequencia
     left join tTeleComando TCMD with (NOLOCK) on AUT.IdTeleCmd = TCMD.IdSequencia
     left join tMensagem     TMSG on TCMD.codmsg = TMSG.codmsg
     left join tUsuario      USU1 on AC.IdUsuAbertura = USU1.IdUsuario
     left join tUsuario      USU2 on AC.IdUsuFechamento = USU2.IdUsuario,
     tVeiculo V
     inner join tUsuarioVeiculo TU on V.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario,
     tTransp TR
where -- completar no codigo
      AUT.IDTerminal  = V.IDTerminal and
      V.IDTransp    = TR.IDTransp and
      AUT.DataHoraEm BETWEEN :DataInicial AND :DataFinal
ORDER BY TR.Transportadora, V.Veiculo, AUT.DataHoraEm)sql";

db::Query& QryAuto(data::TDMprincipal& dm) { return dm.query(QStringLiteral("QryAuto"), kQryAuto()); }

} // namespace

const QString& kQryAuto()
{
    // The four leading newlines shift the designed "where -- completar no codigo" line from index
    // 33 to 37, and kQryAutoWhereLine depends on that. Adding or removing leading lines moves the
    // replaced line.
    static const QString text =
        QStringLiteral("\n").repeated(4) + QString::fromUtf8(kDesigned) + QStringLiteral("\n") + QStringLiteral("\n ").repeated(3);
    return text;
}

data::BuildResult CarregaQryAuto(data::TDMprincipal& dm)
{
    return data::CarregaQry(dm, {
        .query = QryAuto(dm),
        .sql = data::Sql::replaceLine(kQryAutoWhereLine, handlingWhere(dm.criteria(), QStringLiteral("TR.Transportadora = :Transp and "),
                                                                       QStringLiteral("V.Veiculo = :Veic and "))),
        .errorPrefix = QStringLiteral("Erro:CarregaQryAuto:"),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Solicitações de Autorização' com os valores digitados na Seleção."),
    });
}

std::shared_ptr<report::Report> TfrmRelatAuto(data::TDMprincipal& dm)
{
    // The cause field "Autorizacao" is the query column filled by dbo.GetAutorizacao. The query
    // sets TipoOrigem to 1 on every row, and this report asks for the origin as a letter.
    return declareRequestsReport(dm, QryAuto(dm), {.form = "TfrmRelatAuto", .caption = QStringLiteral("Solicitações de Autorização"),
                                                   .title = QStringLiteral("SOLICITAÇÕES DE AUTORIZAÇÃO"),
                                                   .causeHeading = "Solicitação", .causeField = "Autorizacao",
                                                   .originAsLetter = true});
}

} // namespace rel::reports
