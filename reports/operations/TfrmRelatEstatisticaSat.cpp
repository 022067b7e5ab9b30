/*
 * Counts the satellite messages of the period per operator, communication type and serial number,
 * one carrier per page, each ending with a totals grid. CarregaQryEstatisticaSat declares the
 * field types and rewrites the placeholder line of the designed text for the carrier box.
 * TfrmRelatEstatisticaSat builds the header, a carrier group whose footer is the grid, and the
 * detail. One shared Totais ties them together: the Total cell's print handler adds each row, the
 * page-start and carrier-header handlers reset it, and the grid's expressions read it when the
 * footer prints.
 */
#include "reports/operations/TfrmRelatEstatisticaSat.h"

#include "reports/frame/PageFrame.h"
#include "reports/tracking/TrackingCells.h"
#include "vocab/Conversion.h"

#include <array>

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;
using report::Frame;

namespace {

// The inner query counts log rows per operator code, serial number and type, and joins tTransp so
// the placeholder line can filter by carrier. Serials with no vehicle still appear, with
// IdTerminal 0, TerminalID 0 and the unknown-vehicle name. Operator codes outside 0 to 3 print
// "Desconhecida", and a type other than 0 or 1 gives NULL. The designed line is "where" followed
// by a comment, so the next line continues the condition.
const char kDesigned[] = R"sql(select  IdTransp = isnull(T.IdTransp, 0),
        Transportadora = isnull(T.Transportadora,'(Transp. Desconhecida)'),
        IdTerminal = isnull(V.IdTerminal, 0), 
        Veiculo = isnull(V.Veiculo, '(Veic. Desconhecido)'),
        TerminalID = isnull(VD.TerminalID, 0),
        Operadora = case LS.cod_operadora
                        when 0 then 'SkyWave'
                        when 1 then 'SecTrack'
                        when 2 then 'Iridium'
                        when 3 then 'Satamatics'
                        else 'Desconhecida'
                    end,
        Tipo = case LS.tipo_comunicacao
                    when 1 then 'Telecomando'
                    when 0 then 'Teleevento'
               end,
        Total = LS.Qtd
from (select cod_operadora, "Número de Série", tipo_comunicacao, Qtd = count(*)
      from vwlogsatelite as L left join tTransp TT on L.IdTransp = TT.IdTransp
      where -- acrescentar codigo em runtime
            DataHoraCentral BETWEEN :DataInicial AND :DataFinal
      group by cod_operadora, "Número de Série", tipo_comunicacao) as LS
left join tVeiculo as V on LS."Número de Série" = V.IdTerminal
left join tTransp T on V.IdTransp = T.IdTransp
left join tVeicDPlus VD on LS."Número de Série" = VD.IdTerminal
order by Transportadora, Veiculo)sql";

std::vector<db::FieldDef> declaredFields()
{
    using db::FieldKind;
    return {
        typedField("IdTransp", FieldKind::Integer), textField("Transportadora", 50),
        typedField("IdTerminal", FieldKind::Integer), textField("Veiculo", 20), textField("TerminalID", 15),
        textField("Operadora", 12), textField("Tipo", 11), typedField("Total", FieldKind::Integer),
    };
}

db::Query& qryEstatisticaSat(TDMprincipal& dm)
{
    return dm.query(QStringLiteral("qryEstatisticaSat"), kQryEstatisticaSat());
}

// The running totals of the carrier being printed.
struct Totais {
    // Rows of the grid, in the order the operator names are tried.
    static constexpr std::array<const char*, 4> kOperadoras{"SECTRACK", "SKYWAVE", "IRIDIUM", "SATAMATICS"};
    // Indexed in kOperadoras order, which is also the grid's row order (SecTrack, SkyWave,
    // Iridium, Satamatics).
    std::array<int, 4> telecomandos{}, teleeventos{};
    int desconhecidos = 0;
    int idTransp = 0; // the carrier whose totals these are

    // Clears every count and records the carrier the new totals belong to.
    void zera(int carrier) { *this = Totais{.idTransp = carrier}; }

    // One detail row's count (qrTotalPrint).
    void soma(int total, const QString& operadora, const QString& tipo, int idTerminal, const QString& terminalId)
    {
        // Operator names are matched case-blind, and a name that matches none (such as
        // "Desconhecida") adds to no row. For example, total 5 with "SkyWave" and "Teleevento"
        // stops at i = 1 and adds 5 to teleeventos[1]. Any type other than TELECOMANDO, including
        // an empty one, counts as a teleevent.
        for (std::size_t i = 0; i < kOperadoras.size(); ++i) {
            if (operadora.toUpper() != QLatin1String(kOperadoras[i]))
                continue;
            (tipo.toUpper() == QLatin1String("TELECOMANDO") ? telecomandos : teleeventos)[i] += total;
            break;
        }
        // A satellite terminal id that is not a number is a terminal all the
        // same: only a missing one (printed "0") counts as unknown.
        if (idTerminal == 0 && vocab::TryInteger(terminalId) == 0)
            desconhecidos += total;
    }
};

// Columns of the detail (A4 portrait): vehicle / operator, satellite
// terminal / serial number, type, count.
constexpr qreal kNomeX = 0, kNomeW = 150, kTerminalX = 160, kTerminalW = 120, kTipoX = 290, kTipoW = 110;
// Each column starts 10 after the previous one ends (150 to 160, 280 to 290, 400 to 410).
constexpr qreal kTotalX = 410, kTotalW = 60;

// The "Totalização" grid: a heading, then a row of column heads and one row
// per operator; the unknown-vehicle cell spans the four operator rows.
constexpr qreal kGridRow = 16;
// The grid is 420 wide (three columns of 100 and one of 120), the same width as the "Totalização"
// heading.
constexpr qreal kGridCol[] = {0, 100, 200, 300};
constexpr qreal kGridColW[] = {100, 100, 100, 120};
constexpr Frame kBox{.top = true, .bottom = true, .left = true, .right = true};

void declareGrid(Band& foot, const std::shared_ptr<Totais>& totais)
{
    // The grid starts one line plus 4 below the band top, under the heading. The footer height in
    // TfrmRelatEstatisticaSat assumes this offset and five grid rows.
    const qreal top = kLine + 4;
    foot.label({0, 2, 420, kLine}, QStringLiteral("Totalização")).setBold();
    // cell(col, row, rows) gives a rectangle; for example, cell(3, 1, 4) is at x 300, one grid row
    // below top, 120 wide and 64 high, spanning the four operator rows.
    auto cell = [&](int col, int row, int rows = 1) {
        return QRectF(kGridCol[col], top + row * kGridRow, kGridColW[col], rows * kGridRow);
    };
    foot.label(cell(0, 0), {}).setFrame(kBox).setName(QStringLiteral("QRLabel15")); // the blank corner
    const char* const heads[] = {"Telecomandos", "Teleeventos", "Veíc. Desconhecido"};
    for (int col = 1; col <= 3; ++col)
        foot.label(cell(col, 0), QString::fromUtf8(heads[col - 1])).setBold().setFrame(kBox).setAlignment(Qt::AlignCenter);
    const char* const names[] = {"SecTrack", "SkyWave", "Iridium", "Satamatics"};
    // Numbers the expressions QRExpr1 to QRExpr8 row by row, telecommands before teleevents,
    // leaving QRExpr9 for the unknown-vehicle cell.
    int expr = 1;
    for (int row = 0; row < 4; ++row) {
        foot.label(cell(0, row + 1), QString::fromLatin1(names[row])).setBold().setFrame(kBox);
        // Each expression captures the shared totals and its row, and reads the count only when
        // the footer prints.
        foot.expression(cell(1, row + 1), [totais, row](QString& t) { t = QString::number(totais->telecomandos[row]); })
            .setFrame(kBox).setAlignment(Qt::AlignCenter).setName(QStringLiteral("QRExpr%1").arg(expr++));
        foot.expression(cell(2, row + 1), [totais, row](QString& t) { t = QString::number(totais->teleeventos[row]); })
            .setFrame(kBox).setAlignment(Qt::AlignCenter).setName(QStringLiteral("QRExpr%1").arg(expr++));
    }
    foot.expression(cell(3, 1, 4), [totais](QString& t) { t = QString::number(totais->desconhecidos); })
        .setFrame(kBox).setAlignment(Qt::AlignCenter).setName(QStringLiteral("QRExpr9"));
}

} // namespace

const QString& kQryEstatisticaSat()
{
    static const QString text = QString::fromUtf8(kDesigned);
    return text;
}

data::BuildResult CarregaQryEstatisticaSat(TDMprincipal& dm)
{
    db::Query& q = qryEstatisticaSat(dm);
    q.declareFields(declaredFields());
    // "*" puts the designed line back: no carrier condition after a run with one.
    const QString line = dm.criteria().CmbBxTransp() == QLatin1String("*")
                             ? kQryEstatisticaSat().split(u'\n')[kQryEstatisticaSatFiltroLine]
                             : QStringLiteral(" where TT.Transportadora = :Transp and ");
    // With a carrier chosen, the new line ends in "and", so the period line that follows completes
    // the where clause. replaceLine works from the designed text on each run.
    return data::CarregaQry(dm, {
        .query = q,
        .sql = data::Sql::replaceLine(kQryEstatisticaSatFiltroLine, line),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Estatística Com. Satélite' com os valores digitados na Seleção."),
    });
}

std::shared_ptr<report::Report> TfrmRelatEstatisticaSat(TDMprincipal& dm)
{
    db::Query& q = qryEstatisticaSat(dm);
    auto r = newReportForm(QStringLiteral("Estatística Comunicação Satélite"), q);
    // Shared by the page-start, carrier-header, detail and footer handlers, and kept alive by
    // their captures.
    auto totais = std::make_shared<Totais>();
    // The captured field yields the current row's value each time a handler runs.
    const db::Field idTransp = q.fieldByName(QStringLiteral("IdTransp"));
    report::Report* form = r.get();

    Band& head = declareFrame(*r, dm, {.form = "TfrmRelatEstatisticaSat",
                                       .title = QStringLiteral("ESTATÍSTICA COMUNICAÇÃO SATÉLITE"),
                                       .carrierCaption = QStringLiteral("Transportadora:"),
                                       .headerHeight = 3 * kLine + 8,
                                       .alsoAtPageStart = [totais, idTransp, form] {
                                           // A new generation starts from zero.
                                           if (form->pageNumber() == 1)
                                               totais->zera(integerOr0(idTransp));
                                       }});
    head.label({0, kHeaderTop, 85, kLine}, QStringLiteral("Transportadora:")).setBold();
    // QRDBText8: the carrier of the row at which the page starts; a page
    // that starts on another carrier id starts that carrier's totals.
    head.dataText({85, kHeaderTop, 385, kLine}, q, QStringLiteral("Transportadora")).setBold()
        .setName(QStringLiteral("QRDBText8")).onPrint([totais, idTransp](QString&) {
            // A carrier that runs over several pages keeps its totals, because its id is
            // unchanged. Each new carrier starts a new page, so its header resets the totals
            // before its rows print.
            if (const int carrier = integerOr0(idTransp); carrier != totais->idTransp)
                totais->zera(carrier);
        });
    // The column headings take two lines under the carrier line, matching the detail's two lines
    // per row.
    const qreal headsTop = kHeaderTop + kLine + 4;
    struct Heading {
        qreal x, width;
        int line;
        const char* caption;
    };
    constexpr Heading kHeadings[] = {
        {kNomeX, kNomeW, 0, "Nome"}, {kNomeX, kNomeW, 1, "Operadora"},
        {kTerminalX, kTerminalW, 0, "Id Terminal Sat"}, {kTerminalX, kTerminalW, 1, "Número de Série"},
        {kTipoX, kTipoW, 0, "Tipo Comunicação"}, {kTotalX, kTotalW, 0, "Total"},
    };
    // Only the Total heading is right-aligned, over the right-aligned count cell.
    for (const Heading& h : kHeadings)
        head.label({h.x, headsTop + h.line * kLine, h.width, kLine}, QString::fromUtf8(h.caption)).setBold()
            .setAlignment(h.x == kTotalX ? Qt::AlignRight : Qt::AlignLeft);
    head.frame = Frame::bottomLine();

    // Each carrier starts a page and ends with its totals.
    Band& carrier = r->addGroup(QStringLiteral("qryEstatisticaSat.Transportadora"), 0, /*forceNewPage=*/true);
    // The height is the heading line plus 4, then five grid rows (column heads and four
    // operators), plus 6 below.
    declareGrid(r->addGroupFooter(carrier, kLine + 4 + 5 * kGridRow + 6), totais);

    Band& det = r->addBand(BandKind::Detail, 2 * kLine + 2);
    det.dataText({kNomeX, 0, kNomeW, kLine}, q, QStringLiteral("Veiculo"));
    det.dataText({kNomeX, kLine, kNomeW, kLine}, q, QStringLiteral("Operadora"));
    det.dataText({kTerminalX, 0, kTerminalW, kLine}, q, QStringLiteral("TerminalID"));
    // The serial-number line prints the vehicle's IdTerminal, which is 0 when the serial has no
    // vehicle.
    det.dataText({kTerminalX, kLine, kTerminalW, kLine}, q, QStringLiteral("IdTerminal"));
    det.dataText({kTipoX, 0, kTipoW, kLine}, q, QStringLiteral("Tipo"));
    det.dataText({kTotalX, 0, kTotalW, kLine}, q, QStringLiteral("Total")).setAlignment(Qt::AlignRight)
        .setName(QStringLiteral("qrTotal"))
        .onPrint([totais, operadora = q.fieldByName(QStringLiteral("Operadora")), tipo = q.fieldByName(QStringLiteral("Tipo")),
                  idTerminal = q.fieldByName(QStringLiteral("IdTerminal")),
                  terminalId = q.fieldByName(QStringLiteral("TerminalID"))](QString& text) {
            // Totals grow as each row's count prints; a Total text that is not an integer adds
            // nothing.
            if (const auto total = vocab::TryInteger(text))
                totais->soma(*total, operadora.asString(), tipo.asString(), integerOr0(idTerminal), terminalId.asString());
        });
    return r;
}

} // namespace rel::reports
