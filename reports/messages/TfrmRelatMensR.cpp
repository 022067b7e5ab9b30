/*
 * Writes QryMensR through loadMessages and lays out a six-column detail, two lines high, under the
 * vehicle-per-page frame that declareVehiclePages builds from the same column and heading tables.
 * Plain fields print as they come. The read time goes through DateOrDash and the state through
 * VehicleStateText. Four cells span both lines and are cut to fit.
 */
#include "reports/messages/TfrmRelatMensR.h"

#include "reports/frame/CellHandlers.h"
#include "reports/messages/MessagePages.h"
#include "reports/tracking/TrackingCells.h"
#include "vocab/CodeTables.h"
#include "vocab/Formatting.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;

namespace {

// EstadoVeiculo is the part of the event complement before the first '||' when there is one, and
// otherwise the stored vehicle status as text; for example, a complement 'A||B' gives 'A'. The
// tables listed after the commas are joined by conditions that kTail supplies.
const char kBase[] =
    "select distinct t3.IdTransp, t3.Veiculo, t1.DataHoraEm, t1.DataHoraRec, DataHoraLeit=t1.DatHoraLida, "
    "TamTexto=len(t1.Texto), TextoFormatado=t1.Texto, CASE WHEN CHARINDEX('||', t2.ComplementoEvt) > 0 THEN "
    "LEFT(t2.ComplementoEvt, CHARINDEX('||', t2.ComplementoEvt)-1) ELSE CAST(t1.StatusVeic AS VARCHAR) END AS "
    "EstadoVeiculo, USU1.Login,t1.Localizacao, t5.descricao as tipo, t4.Transportadora from tMensagemRec t1 with "
    "(NOLOCK) LEFT JOIN tTeleEvento  t2   on (t2.IDSequencia = t1.IdSequencia) left join tAcomp       AC   on "
    "t1.IdSequencia = AC.IdSequencia left join tUsuario     USU1 on AC.IdUsuAbertura = USU1.IdUsuario, tVeiculo t3 "
    "inner join tUsuarioVeiculo as tu on t3.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario, tTransp t4, "
    "tMensagem t5 where ";

// Without these equalities, the comma-listed vehicle, carrier and message-type tables would
// multiply every message row.
const char kTail[] =
    "t1.IdTerminal  = t3.IdTerminal and "
    "t3.IDTransp    = t4.IdTransp and "
    "t1.codmsg      = t5.codmsg and "
    "t1.DataHoraEm  BETWEEN :DataInicial AND :DataFinal "
    "ORDER BY t3.IdTransp, t3.Veiculo, t1.DataHoraEm";

db::Query& QryMensR(TDMprincipal& dm) { return dm.query(QStringLiteral("QryMensR")); }

// The six columns (A4 landscape).
enum Col { Emissao, Leitura, Tipo, Texto, Estado, Localizacao };
// Each entry is a left edge and a width, and each column ends two units before the next one; for
// example, Texto spans 336 to 716 and Estado starts at 718.
constexpr MessageColumn kColumns[] = {{0, 105}, {107, 105}, {214, 120}, {336, 380}, {718, 110}, {830, 217}};
constexpr MessageHeading kHeadings[] = {
    {Emissao, 0, "Emissão"}, {Emissao, 1, "Recepção"}, {Leitura, 0, "Leitura"}, {Leitura, 1, "Operador"},
    {Tipo, 0, "Tipo"}, {Texto, 0, "Texto"}, {Estado, 0, "Estado do Veículo"}, {Localizacao, 0, "Localização"},
};

// Col values index kColumns, so the enum and the table must stay in the same order.
QRectF cell(Col column, int line, int lines = 1) { return columnCell(kColumns[column], line, lines); }

} // namespace

data::BuildResult CarregaQryMensR(TDMprincipal& dm)
{
    return loadMessages(dm, QryMensR(dm), kBase, kTail,
                        QStringLiteral("Não existe informação para o relatório 'Mensagens Recebidas' com os valores digitados na Seleção."));
}

std::shared_ptr<report::Report> TfrmRelatMensR(TDMprincipal& dm)
{
    db::Query& q = QryMensR(dm);
    auto r = newReportForm(QStringLiteral("Mensagens Recebidas"), q);
    Band& det = declareVehiclePages(*r, dm, {.form = "TfrmRelatMensR", .title = QStringLiteral("MENSAGENS RECEBIDAS")}, q,
                                    kColumns, kHeadings).detail;
    det.dataText(cell(Emissao, 0), q, QStringLiteral("DataHoraEm"));
    det.dataText(cell(Emissao, 1), q, QStringLiteral("DataHoraRec"));
    det.dataText(cell(Leitura, 0), q, QStringLiteral("DataHoraLeit")).onPrint(textRuleCell(vocab::DateOrDash));
    det.dataText(cell(Leitura, 1), q, QStringLiteral("Login"));
    cutText(det, cell(Tipo, 0, 2), q, QStringLiteral("tipo"));
    cutText(det, cell(Texto, 0, 2), q, QStringLiteral("TextoFormatado"));
    cutText(det, cell(Estado, 0, 2), q, QStringLiteral("EstadoVeiculo")).onPrint(textRuleCell(vocab::VehicleStateText));
    cutText(det, cell(Localizacao, 0, 2), q, QStringLiteral("Localizacao"));
    return r;
}

} // namespace rel::reports
