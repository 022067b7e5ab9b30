/*
 * Declares and loads the sent-messages report. CarregaQryMens composes the whole one-line query
 * from a base, the carrier and vehicle conditions and a tail. TfrmRelatMens builds the vehicle
 * pages from MessagePages and fills the two-line detail band column by column. The Col enum
 * indexes kColumns, so the two must stay in the same order.
 */
#include "reports/messages/TfrmRelatMens.h"

#include "reports/messages/MessagePages.h"
#include "vocab/Formatting.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;

namespace {

// The base ends in "where " and kTail opens with a join condition, so the optional " AND
// "-terminated conditions fit between them.
const char kBase[] =
    "select distinct t3.IdTransp, t3.Veiculo, t2.DataHoraEm, t2.DataHoraRec, Confirmacao=t1.StsConfirmacao, "
    "TamTexto=len(t1.Texto), TextoFormatado=t1.Texto, USU1.Login, t4.Transportadora from tMensagemEnv t1 with (NOLOCK), "
    "tTeleComando t2 with (NOLOCK) left join tAcomp AC on t2.IdSequencia = AC.IdSequencia left join tUsuario USU1 on "
    "AC.IdUsuAbertura = USU1.IdUsuario, tVeiculo t3 inner join tUsuarioVeiculo as tu on t3.IdTerminal = tu.IdTerminal "
    "and tu.Idusuario = :IdUsuario, tTransp t4 where ";

const char kTail[] =
    "t1.IDSequencia = t2.IdSequencia and "
    "t2.IdTerminal = t3.IdTerminal and t3.IDTransp = t4.IdTransp and "
    "t2.DataHoraEm BETWEEN :DataInicial AND :DataFinal "
    "ORDER BY t3.IdTransp, t3.Veiculo, t2.DataHoraEm";

// No designed text is given, because each build writes the full text.
db::Query& QryMens(TDMprincipal& dm) { return dm.query(QStringLiteral("QryMens")); }

// The five columns (A4 landscape).
enum Col { Emissao, Recepcao, Confirmacao, Leitura, Texto };
// Each column starts 2 after the previous one ends: 0+110 gives 112. The last column ends at
// 453+594 = 1047.
constexpr MessageColumn kColumns[] = {{0, 110}, {112, 110}, {224, 125}, {351, 100}, {453, 594}};
constexpr MessageHeading kHeadings[] = {
    {Emissao, 0, "Emissão"}, {Emissao, 1, "Operador"}, {Recepcao, 0, "Recepção"},
    {Confirmacao, 0, "Confirmação de Leitura"}, {Leitura, 0, "Leitura"}, {Texto, 0, "Texto"},
};

QRectF cell(Col column, int line, int lines = 1) { return columnCell(kColumns[column], line, lines); }

} // namespace

QString ConfirmationText(const QString& code)
{
    if (code == u"N")
        return QStringLiteral("Não Solicitada");
    if (code == u"P")
        return QStringLiteral("Solicitada");
    if (code == u"C")
        return QStringLiteral("Confirmada");
    return code;
}

data::BuildResult CarregaQryMens(TDMprincipal& dm)
{
    return loadMessages(dm, QryMens(dm), kBase, kTail,
                        QStringLiteral("Não existe informação para o relatório 'Mensagens Enviadas' com os valores digitados na Seleção."));
}

std::shared_ptr<report::Report> TfrmRelatMens(TDMprincipal& dm)
{
    db::Query& q = QryMens(dm);
    auto r = newReportForm(QStringLiteral("Mensagens Enviadas"), q);
    Band& det = declareVehiclePages(*r, dm, {.form = "TfrmRelatMens", .title = QStringLiteral("MENSAGENS ENVIADAS")}, q,
                                    kColumns, kHeadings).detail;
    det.dataText(cell(Emissao, 0), q, QStringLiteral("DataHoraEm"));
    det.dataText(cell(Emissao, 1), q, QStringLiteral("Login"));
    det.dataText(cell(Recepcao, 0), q, QStringLiteral("DataHoraRec"));
    // Replaces the raw code as it prints, so "P" shows as "Solicitada" and an unknown code prints
    // unchanged.
    det.dataText(cell(Confirmacao, 0), q, QStringLiteral("Confirmacao")).onPrint([](QString& text) { text = ConfirmationText(text); });
    // The column reads a read time the sent-messages query does not return:
    // without that column it shows "-", as for a message never read.
    det.expression(cell(Leitura, 0), [&q](QString& text) {
        // The field is looked up on every print through the captured reference to the data
        // module's query, so that query must outlive the report.
        const auto leitura = q.findField(QStringLiteral("DataHoraLeit"));
        text = vocab::DateOrDash(leitura ? leitura->text() : QString());
    });
    // The text spans both lines of the detail band, which is 2*kLine + 2 high.
    cutText(det, cell(Texto, 0, 2), q, QStringLiteral("TextoFormatado"));
    return r;
}

} // namespace rel::reports
