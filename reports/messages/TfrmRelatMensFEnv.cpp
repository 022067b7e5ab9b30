/*
 * Gives the shared formatted-message loader and layout the sent-message query. Each row of
 * tMensagemFormatadaEnv is joined to the telecommand that carried it, for its times, operator and
 * vehicle, and to its template by Hash. kBase stops at WHERE and kTail closes it.
 */
#include "reports/messages/TfrmRelatMensFEnv.h"

#include "reports/messages/FormattedBlocks.h"

namespace rel::reports {

namespace {

const char kBase[] =
    "select distinct tm.IdSequencia, tv.IdTransp, tv.Veiculo, tv.TipoConsole,         tc.DataHoraEm, "
    "tc.DataHoraRec, tcm.Titulo, TamTexto=len(tm.Mensagem),         Texto=tm.Mensagem, USU1.Login, "
    "tt.Transportadora     from tMensagemFormatadaEnv tm with (NOLOCK)     left join tTeleComando tc with "
    "(NOLOCK) on tc.IdSequencia = tm.IdSequencia     left join tVeiculo tv on tc.IdTerminal = tv.IdTerminal     "
    "left join tUsuario USU1 on tc.IdUsuario = USU1.IdUsuario     left join tTransp tt on tv.IDTransp = "
    "tt.IdTransp     inner join tUsuarioVeiculo as tu on tv.IdTerminal = tu.IdTerminal and tu.Idusuario = "
    ":IdUsuario     left join tCfgMacro tcm on tcm.Hash = tm.Hash     where ";
// Filters and sorts on the telecommand's emission time, since the selected times here come from
// the telecommand and not from the message row.
const char kTail[] =
    "        tc.DataHoraEm BETWEEN :DataInicial AND :DataFinal "
    "    ORDER BY tv.IdTransp, tv.Veiculo, tc.DataHoraEm ";

} // namespace

data::BuildResult CarregaQryMensFEnv(data::TDMprincipal& dm)
{
    // std::nullopt leaves the loader without an error prefix, so it catches nothing.
    return loadFormatted(dm, kBase, kTail, std::nullopt,
                         QStringLiteral("Não existe informação para o relatório 'Mensagens Formatadas Enviadas' com os valores digitados na Seleção."));
}

std::shared_ptr<report::Report> TfrmRelatMensFEnv(data::TDMprincipal& dm)
{
    return declareFormattedMessages(dm, {"TfrmRelatMensFEnv", QStringLiteral("Mensagens Formatadas Enviadas"),
                                         QStringLiteral("MENSAGENS FORMATADAS ENVIADAS"), MessageDirection::Sent});
}

} // namespace rel::reports
