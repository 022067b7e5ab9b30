/*
 * Builds the satellite communication log report and the query behind it. CarregaQryComunicSat
 * declares the fields and swaps the designed "where" line for a condition built from the carrier,
 * vehicle, satellite-operator and message-type options, leaving the date range on the line after
 * it. TfrmComunicPos declares the landscape report on the same named query. Its page header shows
 * the carrier, the vehicle, the terminals and the six options as "Sim" or "Não". Each vehicle
 * starts a page, and each log entry prints as a two-line detail.
 */
#include "reports/operations/TfrmComunicPos.h"

#include "reports/frame/PageFrame.h"
#include "reports/tracking/TrackingCells.h"
#include "vocab/Conversion.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;
using report::Control;

namespace {

// The "where" line is the one comunicSatCondition replaces. That text supplies its own "where" and
// ends every piece with "AND ", so the BETWEEN line below completes the clause. The LEFT JOIN
// keeps log rows that have no carrier, leaving Transportadora null.
const char kDesigned[] = R"sql(select T.Transportadora,
       LS."Número de Série",
       LS."Id Satélite",
       LS."IdTransp",
       LS."IdFrota",
       LS."Veiculo",
       LS."Cod_Operadora",
       LS."Operadora",
       LS."IdSequencia",
       LS."DatahoraLES",
       LS."DataHoraCentral",
       LS."MessageID",
       LS."Tipo_Comunicacao",
       LS."Tipo",
       Descricao = CAST(LS."Descricao" AS VARCHAR(255))
from vwLogSatelite as LS
left join tTransp as T on LS.IdTransp = T.IdTransp
where -- acrescentar codigo em runtime
      DataHoraCentral BETWEEN :DataInicial AND :DataFinal
order by T.Transportadora, LS.Veiculo, LS.DataHoraCentral)sql";

std::vector<db::FieldDef> declaredFields()
{
    using db::FieldKind;
    // The columns whose names contain spaces or accents are built directly as FieldDefs with
    // QString names instead of through the helpers.
    return {
        textField("Transportadora", 50),
        {QStringLiteral("Número de Série"), FieldKind::Integer, 0, {}},
        {QStringLiteral("Id Satélite"), FieldKind::String, 15, {}},
        typedField("IdTransp", FieldKind::Integer), typedField("IdFrota", FieldKind::Integer), textField("Veiculo", 20),
        typedField("Cod_Operadora", FieldKind::SmallInt), textField("Operadora", 8),
        typedField("IdSequencia", FieldKind::Integer), typedField("DatahoraLES", FieldKind::DateTime),
        typedField("DataHoraCentral", FieldKind::DateTime), typedField("MessageID", FieldKind::Integer),
        typedField("Tipo_Comunicacao", FieldKind::SmallInt), textField("Tipo", 11), textField("Descricao", 255),
    };
}

// Both the loader and the report take the query through this function, so both work on the data
// module's single query of that name.
db::Query& qryComunicSat(TDMprincipal& dm) { return dm.query(QStringLiteral("qryComunicSat"), kQryComunicSat()); }

// Returns the fragment when the option is not ticked, so each unticked operator box excludes that
// operator's code.
QString unless(bool ticked, const char* fragment) { return ticked ? QString() : QString::fromLatin1(fragment); }

// The detail's columns (A4 landscape): central / operator time, operator /
// type, message id, description over both lines.
struct Column {
    qreal x, width;
};
constexpr Column kDataHora{0, 130}, kOperadora{140, 105}, kMessageId{255, 95}, kDescricao{360, 686};

// `line` counts rows of kLine height, and `lines` sets how many rows the cell spans. For example,
// cell(kDescricao, 0, 2) gives {360, 0, 686, 2 * kLine}.
QRectF cell(Column c, int line, int lines = 1) { return {c.x, line * kLine, c.width, lines * kLine}; }

} // namespace

const QString& kQryComunicSat()
{
    static const QString text = QString::fromUtf8(kDesigned);
    return text;
}

QString comunicSatCondition(const data::Criteria& c)
{
    // A type filter is added only when exactly one of the two boxes is ticked. With both ticked,
    // or neither, no type filter is added.
    QString type;
    if (c.chkTelecomandos() && !c.chkTeleeventos())
        type = QStringLiteral("Tipo_Comunicacao = 1 AND ");
    else if (c.chkTeleeventos() && !c.chkTelecomandos())
        type = QStringLiteral("Tipo_Comunicacao = 0 AND ");
    // For example, with every carrier and vehicle chosen and only Satamatics and Skywave ticked,
    // the result would be "where Cod_Operadora <> 2 AND Cod_Operadora <> 1 AND ", followed by the
    // date line.
    return QStringLiteral("where ") + data::unlessAll(c.CmbBxTransp(), QStringLiteral("Transportadora = :Transp AND "))
           + data::unlessAll(c.CmbBxVeiculo(), QStringLiteral("Veiculo = :Veic AND "))
           + unless(c.chkSatamatics(), "Cod_Operadora <> 3 AND ") + unless(c.chkIridium(), "Cod_Operadora <> 2 AND ")
           + unless(c.chkSecTrack(), "Cod_Operadora <> 1 AND ") + unless(c.chkSkywave(), "Cod_Operadora <> 0 AND ")
           + type;
}

data::BuildResult CarregaQryComunicSat(TDMprincipal& dm)
{
    db::Query& q = qryComunicSat(dm);
    // Fields are declared again on every load, before the query opens.
    q.declareFields(declaredFields());
    return data::CarregaQry(dm, {
        .query = q,
        .sql = data::Sql::replaceLine(kQryComunicSatWhereLine, comunicSatCondition(dm.criteria())),
        .errorPrefix = QStringLiteral("Erro:CarregaQryComunicSat:"),
    });
}

QString MessageIdText(const QString& text)
{
    // A missing id prints as "-".
    if (text.isEmpty())
        return QStringLiteral("-");
    return vocab::CellText(text, [&] {
        const auto id = static_cast<std::uint32_t>(vocab::ToInteger(text));
        // The id is shown as 8 uppercase hex digits padded with zeros. For example, "255" prints
        // as "000000FF".
        return QStringLiteral("%1").arg(id, 8, 16, QLatin1Char('0')).toUpper();
    });
}

std::shared_ptr<report::Report> TfrmComunicPos(TDMprincipal& dm)
{
    db::Query& q = qryComunicSat(dm);
    auto r = newReportForm(QStringLiteral("Comunicação Satélite"), q);

    // The six options of the request, "Sim" or "Não" at each page start.
    struct Option {
        const char* caption;
        const char* label;
        bool (data::Criteria::*ticked)() const;
    };
    static constexpr Option kOptions[] = {
        {"SecTrack:", "qrlSecTrack", &data::Criteria::chkSecTrack},
        {"SkyWave:", "qrlSkyWave", &data::Criteria::chkSkywave},
        {"Iridium:", "qrlIridium", &data::Criteria::chkIridium},
        {"Satamatics:", "qrlSatamatics", &data::Criteria::chkSatamatics},
        {"Telecomandos:", "qrlTelecomandos", &data::Criteria::chkTelecomandos},
        {"Teleeventos:", "qrlTeleeventos", &data::Criteria::chkTeleeventos},
    };
    // The list is shared with the page-start callback and filled after declareFrame registers it,
    // so the callback sees all six labels. The labels are pushed in kOptions order, so index i
    // pairs each label with its option.
    auto optionLabels = std::make_shared<std::vector<Control*>>();
    const data::Criteria& criteria = dm.criteria();
    Band& head = declareFrame(*r, dm, {.form = "TfrmComunicPos", .title = QStringLiteral("COMUNICAÇÃO SATÉLITE"),
                                       .orientation = report::PageSetup::Orientation::Landscape,
                                       .headerHeight = 4 * kLine + 12,
                                       .alsoAtPageStart = [optionLabels, &criteria] {
                                           // Recomputed at each page start from the options
                                           // currently in the criteria.
                                           for (std::size_t i = 0; i < optionLabels->size(); ++i)
                                               (*optionLabels)[i]->caption = (criteria.*kOptions[i].ticked)()
                                                                                 ? QStringLiteral("Sim")
                                                                                 : QStringLiteral("Não");
                                       }});

    // The carrier, vehicle and terminals of the row at which the page starts.
    qreal y = kHeaderTop;
    head.label({0, y, 85, kLine}, QStringLiteral("Transportadora:")).setBold();
    head.dataText({85, y, 250, kLine}, q, QStringLiteral("Transportadora"));
    head.label({345, y, 45, kLine}, QStringLiteral("Veículo:")).setBold();
    head.dataText({390, y, 130, kLine}, q, QStringLiteral("Veiculo"));
    head.label({530, y, 100, kLine}, QStringLiteral("Número de Série:")).setBold();
    head.dataText({635, y, 75, kLine}, q, QStringLiteral("Número de Série"));
    head.label({720, y, 90, kLine}, QStringLiteral("Id Terminal Sat:")).setBold();
    head.dataText({815, y, 110, kLine}, q, QStringLiteral("Id Satélite"));

    y += kLine;
    // Six caption and value pairs, 140 apart, with each value 90 to the right of its caption: x =
    // 0, 140, … 700.
    qreal x = 0;
    for (const Option& o : kOptions) {
        head.label({x, y, 85, kLine}, QString::fromLatin1(o.caption)).setBold();
        optionLabels->push_back(&head.label({x + 90, y, 30, kLine}, {}).setName(QString::fromLatin1(o.label)));
        x += 140;
    }

    y += kLine + 6;
    struct Heading {
        Column column;
        int line;
        const char* caption;
    };
    const Heading kHeadings[] = {
        {kDataHora, 0, "Data e Hora Central"}, {kDataHora, 1, "Data e Hora Operadora"},
        {kOperadora, 0, "Operadora"},          {kOperadora, 1, "Tipo Comunicação"},
        {kMessageId, 0, "Message ID"},         {kMessageId, 1, "(apenas Skywave)"},
        {kDescricao, 0, "Descrição"},
    };
    // The headings reuse the detail's column rectangles, shifted down to y, so each heading lines
    // up with its cells.
    for (const Heading& h : kHeadings)
        head.label(cell(h.column, h.line).translated(0, y), QString::fromUtf8(h.caption)).setBold();
    head.frame = report::Frame::bottomLine();

    // Each vehicle starts a page; the group band itself prints nothing.
    r->addGroup(QStringLiteral("qryComunicSat.Veiculo"), 0, /*forceNewPage=*/true);

    // Two lines per log entry, plus 2 of spacing.
    Band& det = r->addBand(BandKind::Detail, 2 * kLine + 2);
    det.dataText(cell(kDataHora, 0), q, QStringLiteral("DataHoraCentral"));
    det.dataText(cell(kDataHora, 1), q, QStringLiteral("DatahoraLES"));
    det.dataText(cell(kOperadora, 0), q, QStringLiteral("Operadora"));
    det.dataText(cell(kOperadora, 1), q, QStringLiteral("Tipo"));
    // The raw MessageID is replaced at print time by MessageIdText.
    det.dataText(cell(kMessageId, 0), q, QStringLiteral("MessageID")).setName(QStringLiteral("QRDBText5"))
        .onPrint([](QString& text) { text = MessageIdText(text); });
    // The description spans both lines and wraps inside them.
    det.dataText(cell(kDescricao, 0, 2), q, QStringLiteral("Descricao")).setWordWrap(true);
    return r;
}

} // namespace rel::reports
