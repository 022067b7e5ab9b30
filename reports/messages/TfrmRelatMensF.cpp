/*
 * Feeds the shared formatted-message loader and layout with the received-message query. kBase
 * stops at WHERE and kTail closes the text with the period and the ordering. loadFormatted writes
 * QryMensF from the two, with the criteria conditions between them. The report is then declared by
 * declareFormattedMessages on the same query.
 */
#include "reports/messages/TfrmRelatMensF.h"

#include "reports/messages/FormattedBlocks.h"

namespace rel::reports {

namespace {

// The runs of blanks are the stored text's own.
const char kBase[] =
    " SELECT tm.IdSequencia, tv.IdTransp, tv.Veiculo, tv.TipoConsole,             tm.DataHoraEm,  "
    "tm.DataHoraRec,                       DataHoraLeit=tm.DatHoraLida, tcm.Titulo,              "
    "TamTexto=len(tm.Texto),                               TextoFormatado=tm.Texto,                              "
    "EstadoVeiculo=tm.StatusVeic,                          Estado=CASE tm.StatusVeic                                                 "
    "WHEN 0 THEN 'Desativado'                                   WHEN 1 THEN 'Local Autorizado'                             "
    "WHEN 2 THEN 'Em Trânsito'                                  WHEN 3 THEN 'Interrompido'                                 "
    "WHEN 4 THEN 'Bloqueado'                                    WHEN 5 THEN 'Em Manobra'                                   "
    "WHEN 6 THEN 'Rastreado'                               END,                                          "
    "tu.Login, tm.Localizacao,                             tt.Transportadora                              FROM "
    "tMacroRec tm with (NOLOCK)                          left  join tVeiculo tv                                      "
    "on tm.IdTerminal    = tv.IdTerminal             left  join tTransp tt                                       "
    "on tv.IDTransp      = tt.IdTransp               inner join tUsuarioVeiculo as tuv                           "
    "on tm.IdTerminal    = tuv.IdTerminal                  and tuv.Idusuario   = :IdUsuario                inner "
    "join tUsuario tu                                      on tuv.IdUsuario = tu.IdUsuario                 left "
    "join tAcomp AC                                         on tm.IdSequencia   = AC.IdSequencia            "
    "inner join tCfgMacro tcm                                    on tcm.idMacro = tm.idMacro                "
    "WHERE ";
// The leading blanks keep the period condition apart from whatever condition text comes before it.
// Sorting by carrier id, vehicle and emission time keeps each vehicle's messages together and in
// time order.
const char kTail[] =
    "   tm.DataHoraEm  BETWEEN :DataInicial AND :DataFinal "
    " ORDER BY tv.IdTransp, tv.Veiculo, tm.DataHoraEm      ";

} // namespace

data::BuildResult CarregaQryMensF(data::TDMprincipal& dm)
{
    // Passing an error prefix is what makes the loader report failures itself; CarregaQryMensFEnv
    // passes none and lets them through.
    return loadFormatted(dm, kBase, kTail, QStringLiteral("Erro:CarregaQryMensF:"),
                         QStringLiteral("Não existe informação para o relatório 'Mensagens Formatadas' com os valores digitados na Seleção."));
}

std::shared_ptr<report::Report> TfrmRelatMensF(data::TDMprincipal& dm)
{
    // The form name, window title and printed title go in as one descriptor.
    // MessageDirection::Received pairs this declaration with kBase's received-side columns, such
    // as read time, vehicle state and location.
    return declareFormattedMessages(dm, {"TfrmRelatMensF", QStringLiteral("Mensagens Formatadas"),
                                         QStringLiteral("MENSAGENS FORMATADAS"), MessageDirection::Received});
}

} // namespace rel::reports
