/*
 * Builds the version-update receipt. CarregaQryRecibo declares qrReciboVersao's fields, writes its
 * text with the optional carrier condition and opens it. TfrmRelatRecibo then declares on that
 * query a header with the carrier and column headings, a group that starts a page per carrier, a
 * dotted-ruled detail per vehicle, and a summary with the note and signature rule.
 * VersionChangeText builds the update cell from the tracker code and the two versions.
 */
#include "reports/messages/TfrmRelatRecibo.h"

#include "reports/frame/PageFrame.h"
#include "reports/tracking/TrackingCells.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;

namespace {

// There is no period condition, so every vehicle with a previous version is listed. The text ends
// after the WHERE conditions so that the carrier condition and the ORDER BY can follow.
const char kSelect[] =
    "SELECT distinct tTransp.Transportadora,        tVeiculo.Veiculo,        tVeiculo.IdTerminal,        "
    "tVeiculo.Rastreador,        Versao_Anterior,        tVeiculo.Versao,        DataHoraVersaoEm,        "
    "DataHoraVersaoRec,        tVeiculo.Placas,        tVeiculo.IDFrota "
    "FROM tTransp, tVeiculo with (NOLOCK) inner join tUsuarioVeiculo as tu on tVeiculo.IdTerminal = tu.IdTerminal and "
    "tu.Idusuario = :IdUsuario WHERE tTransp.IdTransp = tVeiculo.IdTransp and not (Versao_Anterior is null) ";

// Declared before opening so the query's fields take these kinds and sizes. Rastreador's printed
// text is what VersionChangeText compares.
std::vector<db::FieldDef> declaredFields()
{
    using db::FieldKind;
    return {
        textField("Transportadora", 50), textField("Veiculo", 20), typedField("IdTerminal", FieldKind::Integer),
        typedField("Rastreador", FieldKind::SmallInt), textField("Versao_Anterior", 10), textField("Versao", 10),
        typedField("DataHoraVersaoEm", FieldKind::DateTime), typedField("DataHoraVersaoRec", FieldKind::DateTime),
        textField("Placas", 10), typedField("IDFrota", FieldKind::Integer),
    };
}

db::Query& qrReciboVersao(TDMprincipal& dm) { return dm.query(QStringLiteral("qrReciboVersao")); }

// Left edge and width of the six columns (A4 landscape).
struct Column {
    qreal x, width;
};
enum Col { Nome, Placa, Versao, Emissao, Recepcao, Visto };
// Visto starts at 770, eight units after Recepcao ends, while the other gaps are two.
constexpr Column kColumns[] = {{0, 120}, {122, 80}, {204, 310}, {516, 122}, {640, 122}, {770, 277}};

QRectF cell(Col column, int line, int lines = 1)
{
    // For example, cell(Nome, 1) is {0, kLine, 120, kLine}, the second line of the first column.
    return {kColumns[column].x, line * kLine, kColumns[column].width, lines * kLine};
}

} // namespace

QString VersionChangeText(const QString& rastreador, const QString& anterior, const QString& versao)
{
    QString modelo;
    // Codes are matched as exact strings, so a value such as ' 310' falls through to the generic
    // name.
    if (rastreador == u"0")
        modelo = QStringLiteral("Rotaxis");
    else if (rastreador == u"310" || rastreador == u"2000" || rastreador == u"3000")
        modelo = QStringLiteral("Kv ") + rastreador;
    else if (rastreador == u"1310" || rastreador == u"1410")
        modelo = QStringLiteral("Kv 1310");
    else // a model the receipt has no name for: its code
        modelo = (QStringLiteral("Rastreador ") + rastreador).trimmed();
    // Example: the values '1410', '1.2' and '1.3' give 'Kv 1310 - Versão 1.2 para Versão 1.3'.
    return modelo + QStringLiteral(" - Versão ") + anterior + QStringLiteral(" para Versão ") + versao;
}

data::BuildResult CarregaQryRecibo(TDMprincipal& dm)
{
    // The carrier condition is appended unless the carrier criterion is the all entry. The ORDER
    // BY keeps each carrier's vehicles together, which the page-per-carrier group relies on.
    const QString text = QString::fromUtf8(kSelect)
                         + data::unlessAll(dm.criteria().CmbBxTransp(), QStringLiteral(" and tTransp.Transportadora = :Transp "))
                         + QStringLiteral(" ORDER BY tTransp.Transportadora, tVeiculo.Veiculo;");
    // Field declaration also sits inside the try, so a failure there gives the same version
    // message.
    try {
        db::Query& q = qrReciboVersao(dm);
        q.declareFields(declaredFields());
        return data::CarregaQry(dm, {
            .query = q,
            .sql = data::Sql::composed(text),
            .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Recibo de Atualização de Versão' com os valores digitados na Seleção."),
        });
    } catch (const std::exception&) {
        // Any exception ends here with this message in place of the database's own text.
        dm.messages().showMessage(
            QStringLiteral("Não existe informação para o relatório 'Recibo de Atualização de Versão' para esta versão da Central."));
        return data::BuildResult::failed();
    }
}

std::shared_ptr<report::Report> TfrmRelatRecibo(TDMprincipal& dm)
{
    db::Query& q = qrReciboVersao(dm);
    auto r = newReportForm(QStringLiteral("Recibo de Atualização de Versão"), q);
    // The header holds the carrier line at kHeaderTop, then two heading lines that start kLine + 4
    // below it.
    Band& head = declareFrame(*r, dm, {.form = "TfrmRelatRecibo",
                                       .title = QStringLiteral("RECIBO DE ATUALIZAÇÃO DE VERSÃO DO RASTREADOR"),
                                       .orientation = report::PageSetup::Orientation::Landscape,
                                       .headerHeight = 3 * kLine + 6});
    head.label({0, kHeaderTop, 85, kLine}, QStringLiteral("Transportadora:")).setBold();
    head.dataText({85, kHeaderTop, 400, kLine}, q, QStringLiteral("Transportadora")).setBold();
    struct Heading {
        Col column;
        int line;
        const char* caption;
    };
    constexpr Heading kHeadings[] = {
        {Nome, 0, "Nome"}, {Nome, 1, "Número de Série"}, {Placa, 0, "Placa"}, {Versao, 0, "Atualização de Versão"},
        {Emissao, 0, "Data e Hora Emissão"}, {Recepcao, 0, "Data e Hora Recepção"}, {Visto, 0, "Visto / Observação"},
    };
    for (const Heading& h : kHeadings)
        head.label(cell(h.column, h.line).translated(0, kHeaderTop + kLine + 4), QString::fromUtf8(h.caption)).setBold();
    head.frame = report::Frame::bottomLine();

    // Each carrier starts a page; the group band itself prints nothing.
    r->addGroup(QStringLiteral("qrReciboVersao.Transportadora"), 0, /*forceNewPage=*/true);

    Band& det = r->addBand(BandKind::Detail, 2 * kLine + 6);
    det.frame = report::Frame::bottomLine(report::LineStyle::Dotted);
    det.dataText(cell(Nome, 0), q, QStringLiteral("Veiculo"));
    det.dataText(cell(Nome, 1), q, QStringLiteral("IdTerminal"));
    det.dataText(cell(Placa, 0), q, QStringLiteral("Placas"));
    // The field handles are taken once here and read at each print, so the text follows the
    // current row.
    det.expression(cell(Versao, 0, 2), [rastreador = q.fieldByName(QStringLiteral("Rastreador")),
                                        anterior = q.fieldByName(QStringLiteral("Versao_Anterior")),
                                        versao = q.fieldByName(QStringLiteral("Versao"))](QString& text) {
        text = VersionChangeText(rastreador.text(), anterior.text(), versao.text());
    }).setWordWrap(false).setCutMark(QStringLiteral("…"));
    det.dataText(cell(Emissao, 0), q, QStringLiteral("DataHoraVersaoEm"));
    det.dataText(cell(Recepcao, 0), q, QStringLiteral("DataHoraVersaoRec"));

    // The closing note, and the rule for the signature.
    const qreal width = r->page.printableRect().width();
    Band& summary = r->addBand(BandKind::Summary, 4 * kLine);
    summary.label({0, 2 * kLine, 600, kLine},
                  QStringLiteral("Obs: Os veículos que não apareceram nesta lista não sofreram mudança de versão do rastreador"));
    // The signature rule and its caption sit against the right edge of the printable width.
    summary.shape({width - 260, 2 * kLine, 260, 1}, report::Frame::topLine());
    summary.label({width - 260, 2 * kLine + 2, 260, kLine}, QStringLiteral("Assinatura do responsável"))
        .setAlignment(Qt::AlignHCenter);
    return r;
}

} // namespace rel::reports
