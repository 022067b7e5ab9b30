/*
 * Declares and loads the report of messages exchanged in both directions. CarregaQryMensER joins a
 * received-messages select and a sent-messages select with union, putting the same carrier and
 * vehicle conditions into both halves. Each half labels its rows in Tipo. TfrmRelatMensER then
 * lays out four columns on the vehicle pages from MessagePages.
 */
#include "reports/messages/TfrmRelatMensER.h"

#include "reports/messages/MessagePages.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;

namespace {

const char kReceived[] =
    "select distinct Tipo='Recepção', t4.Transportadora, t3.Veiculo, t1.DataHoraEm, t1.DataHoraRec, Login, "
    "Texto=t1.Texto from tMensagemRec t1 left join tAcomp AC on t1.IdSequencia = AC.IdSequencia left join tUsuario USU1 "
    "on AC.IdUsuAbertura = USU1.IdUsuario, tVeiculo t3 inner join tUsuarioVeiculo as tu on t3.IdTerminal = "
    "tu.IdTerminal and tu.Idusuario = :IdUsuario, tTransp t4 where ";
// The trailing space keeps the date parameter apart from the "union" that kSent begins with.
const char kReceivedTail[] =
    "t1.IdTerminal = t3.IdTerminal and t3.IDTransp = t4.IdTransp and "
    "t1.DataHoraEm BETWEEN :DataInicial AND :DataFinal ";
const char kSent[] =
    "union "
    "select distinct Tipo='Envio', t4.Transportadora, t3.Veiculo, "
    "t2.DataHoraEm, t2.DataHoraRec, Login, "
    "Texto=t1.Texto "
    "from tMensagemEnv t1, tTeleComando t2 "
    "left join tAcomp AC on t2.IdSequencia = AC.IdSequencia "
    "left join tUsuario USU1 on AC.IdUsuAbertura = USU1.IdUsuario, "
    "tVeiculo t3 "
    "inner join tUsuarioVeiculo as tu on t3.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario,"
    "tTransp t4 "
    "where ";
// This ORDER BY ends the union, so it sorts received and sent rows together by carrier, vehicle
// and emission. That keeps each vehicle's rows together for the page group.
const char kSentTail[] =
    "t1.IDSequencia = t2.IdSequencia and "
    "t2.IdTerminal = t3.IdTerminal and t3.IDTransp = t4.IdTransp and "
    "t2.DataHoraEm BETWEEN :DataInicial AND :DataFinal "
    "ORDER BY t4.Transportadora, t3.Veiculo, t1.DataHoraEm";

// Its designed text, replaced by every build.
db::Query& QryMensER(TDMprincipal& dm)
{
    // The designed text is never what a build runs, because CarregaQryMensER replaces the whole
    // text.
    return dm.query(QStringLiteral("QryMensER"), QStringLiteral("spRelatorioMensagemLivre 0, 0"));
}

// The four columns (A4 landscape).
enum Col { Emissao, Recepcao, Sentido, Texto };
// The right edge is 296 + 751 = 1047, the same as the sent-messages layout.
constexpr MessageColumn kColumns[] = {{0, 110}, {112, 110}, {224, 70}, {296, 751}};
constexpr MessageHeading kHeadings[] = {
    {Emissao, 0, "Emissão"}, {Emissao, 1, "Operador"}, {Recepcao, 0, "Recepção"}, {Sentido, 0, "Sentido"},
    {Texto, 0, "Texto"},
};

QRectF cell(Col column, int line, int lines = 1) { return columnCell(kColumns[column], line, lines); }

} // namespace

data::BuildResult CarregaQryMensER(TDMprincipal& dm)
{
    // Computed once and used in both halves, because both alias the carrier as t4 and the vehicle
    // as t3. A criterion therefore filters received and sent messages alike.
    const QString conditions = carrierVehicleFragments(dm.criteria(), "t4", "t3");
    return data::CarregaQry(dm, {
        .query = QryMensER(dm),
        .sql = data::Sql::composed(QString::fromUtf8(kReceived) + conditions + QString::fromUtf8(kReceivedTail)
                                   + QString::fromUtf8(kSent) + conditions + QString::fromUtf8(kSentTail)),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Mensagens' com os valores digitados na Seleção."),
    });
}

std::shared_ptr<report::Report> TfrmRelatMensER(TDMprincipal& dm)
{
    db::Query& q = QryMensER(dm);
    auto r = newReportForm(QStringLiteral("Mensagens"), q);
    Band& det = declareVehiclePages(*r, dm, {.form = "TfrmRelatMensER", .title = QStringLiteral("MENSAGENS")}, q,
                                    kColumns, kHeadings).detail;
    det.dataText(cell(Emissao, 0), q, QStringLiteral("DataHoraEm"));
    det.dataText(cell(Emissao, 1), q, QStringLiteral("Login"));
    det.dataText(cell(Recepcao, 0), q, QStringLiteral("DataHoraRec"));
    // Tipo is 'Recepção' or 'Envio', as set by the half of the union that produced the row.
    det.dataText(cell(Sentido, 0), q, QStringLiteral("Tipo"));
    cutText(det, cell(Texto, 0, 2), q, QStringLiteral("Texto"));
    return r;
}

} // namespace rel::reports
