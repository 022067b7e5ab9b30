/*
 * Builds the "Posições" report on a positions query whose stored text is kept as it is, except for
 * one condition line swapped in at load time. CarregaQryPrinc declares the result fields, puts in
 * the carrier, vehicle and optional code-159 condition, and opens the query through
 * data::CarregaQry. TfrmRelatPos then lays out a landscape report on that same query, fetched by
 * the same name. The detail band places each field in a fixed column grid through cell(). Print
 * handlers rewrite the raw text of several cells, some of them by reading other fields of the
 * current row.
 */
#include "reports/tracking/TfrmRelatPos.h"

#include "reports/frame/CellHandlers.h"
#include "reports/frame/PageFrame.h"
#include "reports/tracking/TrackingCells.h"
#include "vocab/CodeTables.h"
#include "vocab/Conversion.h"
#include "vocab/Formatting.h"
#include "vocab/Technology.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;

namespace {

// The designed text as stored; after its last line come one empty line and
// fourteen lines holding a single blank.
const char kDesigned[] = R"sql(select distinct
       t3.Transportadora,
       t2.Veiculo,
       t1.DataHoraEm,
       t1.DataHoraRec,
       t1.Latitude,
       t1.Longitude,
       Validade = t1.Validade,
       t1.Localizacao,
       t1.Velocidade,
       Direcao=t1.Rumo,
       case t1.Ignicao
            when 0 then 'D'
            when 1 then 'L'
            else ' '
       end as Ignicao,
       CASE WHEN CHARINDEX('||', t1.ComplementoEvt) > 0 THEN LEFT(t1.ComplementoEvt, CHARINDEX('||', t1.ComplementoEvt)-1) ELSE CAST(t1.StatusVeic AS VARCHAR) END AS EstadoVeiculo,
       EvtOrigem = t1.CodMsg,
       t1.Intervalo,
       t1.IntervaloDif,
       t1.TecnologiaEvento,
       t1.TecnologiaIntervalo,
       t1.Intervalo_OP,
       t1.Operadora,
       t1.Intervalo_IP_SMS,
       t1.ComplementoEvt, T1.DescComplEvt,
--       Complemento = cast('' as varchar(1)),
       t6.Evento,
       t7.Ocorrencia,
       descricao = case T7.Excecao
                        when 1 then ''
                        when 2 then 'Alerta: '
                        when 3 then 'Alarme: '
                        when 4 then 'Bloqueio: ' else ''
                   end
                   +
                   case t1.CodMsg
                        when 148 then dbo.GetOcorrencia(T7.Ocorrencia, T7.IdTerminal)
                        when 149 then dbo.GetEvtLogistico(T1.Evento, T1.ComplementoEvt, T1.DescComplEvt)
                        else t5.Descricao
                   end,
       t7.Excecao, t1.Temperatura, t1.Umidade, t2.rastreador
from tTeleEvento t1 with (NOLOCK)
     left join tExcecao t7 with (NOLOCK)            on t1.IDSequencia = t7.IDSequencia
     left join tVeiculo t2 on t2.IDTerminal = t1.IDTerminal
     inner join tUsuarioVeiculo tu on t2.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario
     left join tTransp t3          on t2.IDTransp = t3.IDTransp

     left join tMensagem t5        on t1.CodMsg = t5.CodMsg
     left join tEvento  t6         on t1.Evento = t6.Evento
where -- acrescentar codigo em runtime
      t1.DataHoraEm BETWEEN :DataInicial AND :DataFinal
order by t3.Transportadora, t2.Veiculo, t1.DataHoraEm)sql";

// Types and text widths of the result columns, in the select list's order; CarregaQryPrinc
// declares them on the query before every load. Ignicao is text of width 1 because the select
// turns the stored 0/1 into 'D', 'L' or a blank.
std::vector<db::FieldDef> declaredFields()
{
    using db::FieldKind;
    return {
        textField("Transportadora", 50), textField("Veiculo", 20), typedField("DataHoraEm", FieldKind::DateTime),
        typedField("DataHoraRec", FieldKind::DateTime), typedField("Latitude", FieldKind::Float), typedField("Longitude", FieldKind::Float),
        typedField("Validade", FieldKind::SmallInt), textField("Localizacao", 100), typedField("Velocidade", FieldKind::SmallInt),
        typedField("Direcao", FieldKind::SmallInt), textField("Ignicao", 1), textField("EstadoVeiculo", 100),
        typedField("EvtOrigem", FieldKind::Integer), typedField("Intervalo", FieldKind::SmallInt), typedField("IntervaloDif", FieldKind::SmallInt),
        typedField("TecnologiaEvento", FieldKind::SmallInt), typedField("TecnologiaIntervalo", FieldKind::SmallInt),
        typedField("Intervalo_OP", FieldKind::SmallInt), typedField("Operadora", FieldKind::Integer),
        typedField("Intervalo_IP_SMS", FieldKind::Integer), textField("ComplementoEvt", 100), textField("DescComplEvt", 145),
        typedField("Evento", FieldKind::Integer), typedField("Ocorrencia", FieldKind::Integer), textField("descricao", 255),
        typedField("Excecao", FieldKind::SmallInt), typedField("Temperatura", FieldKind::Float), typedField("Umidade", FieldKind::Integer),
        typedField("rastreador", FieldKind::SmallInt),
    };
}

} // namespace

// The function-local static is built once, on the first call, and every caller gets a reference to
// that same text, so QryVeicPos always registers the query with identical designed text.
const QString& kQryVeicPos()
{
    static const QString text = QString::fromUtf8(kDesigned) + QStringLiteral("\n") + QStringLiteral("\n ").repeated(14);
    return text;
}

QString QryVeicPosWhere(const data::Criteria& criteria)
{
    // The code fragment ends in "And " because the designed line after the replaced one begins
    // with the date range, which completes the condition. Example: with chkSinalVida() false the
    // line gains "t1.codmsg <> 159 And "; with it true nothing is appended and those rows stay.
    return carrierVehicleCondition(criteria) + (criteria.chkSinalVida() ? QString() : QStringLiteral("t1.codmsg <> 159 And "));
}

db::Query& QryVeicPos(TDMprincipal& dm)
{
    // The query is looked up in the data module by name, so CarregaQryPrinc and TfrmRelatPos work
    // on the same object; the report only reads what the load opened.
    return dm.query(QStringLiteral("QryVeicPos"), kQryVeicPos());
}

data::BuildResult CarregaQryPrinc(TDMprincipal& dm)
{
    db::Query& q = QryVeicPos(dm);
    // Fields are declared before CarregaQry opens the query, so its columns take these types and
    // widths.
    q.declareFields(declaredFields());
    // Only the condition line is rewritten, by its index in the designed text; failures are
    // reported with the given prefix, and no no-data message is passed.
    return data::CarregaQry(dm, {
        .query = q,
        .sql = data::Sql::replaceLine(kQryVeicPosWhereLine, QryVeicPosWhere(dm.criteria())),
        .errorPrefix = QStringLiteral("Erro:CarregaQryPrinc:"),
    });
}

namespace {

// Left edge and width of the ten columns (A4 landscape).
struct Column {
    qreal x, width;
};
// The enumerator order indexes kColumns, so adding or moving a column means changing both
// together.
enum Col { Emissao, Coordenadas, Gps, Localizacao, Velocidade, Ignicao, Estado, Evento, Intervalo, Meio };
// Each holds its bold heading and its widest single-line value (a full
// date and time, "Sendo Iniciado") with room to spare.
constexpr Column kColumns[] = {
    {0, 100}, {104, 62}, {170, 74}, {248, 150}, {402, 56},
    {462, 50}, {516, 100}, {620, 196}, {820, 106}, {930, 117},
};

// Turns a column and a band line into a rectangle: cell(Evento, 1, 3), for example, spans x 620 to
// 816, starts one kLine down and is three kLine tall.
QRectF cell(Col column, int line, int lines = 1)
{
    return {kColumns[column].x, line * kLine, kColumns[column].width, lines * kLine};
}

// The interval column's handler (QRDBText11Print): the rule of
// PositionIntervalText on the current row.
report::PrintHandler intervalCell(const db::Query& q)
{
    // The field handles are fetched once, when the handler is made; every print reads their text
    // for the current row.
    return [intervaloDif = q.fieldByName(QStringLiteral("IntervaloDif")),
            ipSms = q.fieldByName(QStringLiteral("Intervalo_IP_SMS")),
            tecEvento = q.fieldByName(QStringLiteral("TecnologiaEvento")),
            tecIntervalo = q.fieldByName(QStringLiteral("TecnologiaIntervalo")),
            op = q.fieldByName(QStringLiteral("Intervalo_OP"))](QString& text) {
        // The cell's own text (Intervalo) goes in with the other interval fields; the three
        // integer fields pass through integerOr0.
        const IntervalRow row{text, intervaloDif.text(), ipSms.text(), integerOr0(tecEvento), integerOr0(tecIntervalo),
                              integerOr0(op)};
        text = vocab::CellText(text, [&] { return PositionIntervalText(row); });
    };
}

// The technology column's handler (QRDBText12Print): technology and
// operator, the operator on its own line; nothing when the technology does
// not read as a number.
report::PrintHandler technologyCell(const db::Query& q)
{
    return [operadora = q.fieldByName(QStringLiteral("Operadora"))](QString& text) {
        // Unlike the other handlers, CellText gets an empty string here rather than the cell's
        // text as its first argument.
        text = vocab::CellText(QString(), [&] {
            // The cell's own text, the TecnologiaEvento value, is read as the technology number
            // and joined with the current row's operator.
            return vocab::TechnologyText(vocab::ToInteger(text), integerOr0(operadora), /*lineBreak=*/true);
        });
    };
}

} // namespace

// Declares the report on the query that CarregaQryPrinc opened; the frame, header controls, group
// and detail band are declared in this order.
std::shared_ptr<report::Report> TfrmRelatPos(TDMprincipal& dm)
{
    db::Query& q = QryVeicPos(dm);
    auto r = newReportForm(QStringLiteral("Posições"), q);

    // A headerHeight of four kLine covers the carrier line and three heading lines, the third
    // holding only "Umidade" under the ignition column.
    Band& head = declareFrame(*r, dm, {.form = "TfrmRelatPos", .title = QStringLiteral("POSIÇÕES DO VEÍCULO"),
                                       .orientation = report::PageSetup::Orientation::Landscape,
                                       .headerHeight = 4 * kLine + 6, .legend = true,
                                       .legendCaption = QStringLiteral("Ignição:"),
                                       .legendText = QStringLiteral("   L - Ligada   D - Desligada")});
    // The carrier and vehicle of the row current when the page starts.
    head.label({0, kHeaderTop, 85, kLine}, QStringLiteral("Transportadora:")).setBold();
    head.dataText({85, kHeaderTop, 300, kLine}, q, QStringLiteral("Transportadora")).setBold();
    head.label({400, kHeaderTop, 50, kLine}, QStringLiteral("Veículo:")).setBold();
    head.dataText({450, kHeaderTop, 200, kLine}, q, QStringLiteral("VEICULO")).setBold();
    struct Heading {
        Col column;
        const char* first;
        const char* second;
    };
    constexpr Heading kHeadings[] = {
        {Emissao, "Emissão", "Recepção"}, {Coordenadas, "Latitude", "Longitude"}, {Gps, "GPS", ""},
        {Localizacao, "Localização", ""}, {Velocidade, "Vel (Km/h)", "Rumo"}, {Ignicao, "Ignição", "Temper."},
        {Estado, "Estado do Veículo", ""}, {Evento, "Evento", ""}, {Intervalo, "Posição Automática", ""},
        {Meio, "Meio de Comunicação", ""},
    };
    // Headings start one line plus 4 below kHeaderTop, so they sit under the carrier and vehicle
    // line.
    const qreal headingsTop = kHeaderTop + kLine + 4;
    for (const Heading& h : kHeadings) {
        for (int line = 0; line < 2; ++line) {
            const char* caption = line == 0 ? h.first : h.second;
            // An empty second caption adds no label, so single-line headings leave their second
            // line blank.
            if (*caption)
                head.label(cell(h.column, line).translated(0, headingsTop), QString::fromUtf8(caption)).setBold();
        }
    }
    // The only third-line heading, placed by hand over the humidity cell at cell(Ignicao, 2) in
    // the detail.
    head.label(cell(Ignicao, 2).translated(0, headingsTop), QStringLiteral("Umidade")).setBold();

    // Each vehicle starts a page; the group band itself prints nothing.
    r->addGroup(QStringLiteral("QryVeicPos.Veiculo"), 0, /*forceNewPage=*/true);

    // Three lines hold the ignition, temperature and humidity stack and the three-line wrapped
    // cells; the extra 2 separates rows.
    Band& det = r->addBand(BandKind::Detail, 3 * kLine + 2);
    det.dataText(cell(Emissao, 0), q, QStringLiteral("DataHoraEm")).setName(QStringLiteral("QRDBText2"));
    det.dataText(cell(Emissao, 1), q, QStringLiteral("DataHoraRec")).setName(QStringLiteral("QRDBText14"));
    det.dataText(cell(Coordenadas, 0), q, QStringLiteral("Latitude")).setName(QStringLiteral("QRDBText9")).onPrint(coordinateCell(false));
    det.dataText(cell(Coordenadas, 1), q, QStringLiteral("Longitude")).setName(QStringLiteral("QRDBText4")).onPrint(coordinateCell(true));
    det.dataText(cell(Gps, 0), q, QStringLiteral("Validade")).setName(QStringLiteral("QRDBText5")).onPrint(gpsValidityCell());
    // Location wraps over all three lines of the band.
    det.dataText(cell(Localizacao, 0, 3), q, QStringLiteral("Localizacao")).setName(QStringLiteral("QRDBText3")).setWordWrap(true);
    det.dataText(cell(Velocidade, 0), q, QStringLiteral("Velocidade")).setName(QStringLiteral("QRDBText10")).onPrint([](QString& text) {
        text = vocab::CellText(text, [&] { return vocab::DashFor255(text); });
    });
    det.dataText(cell(Velocidade, 1), q, QStringLiteral("Direcao")).setName(QStringLiteral("QRDBText13")).onPrint([](QString& text) {
        text = vocab::DirectionText(text);
    });
    // No handler here: the query already yields 'D', 'L' or a blank for ignition.
    det.dataText(cell(Ignicao, 0), q, QStringLiteral("ignicao")).setName(QStringLiteral("QRDBText7"));
    det.dataText(cell(Ignicao, 1), q, QStringLiteral("Temperatura")).setName(QStringLiteral("qrdbTemper")).onPrint([](QString& text) {
        text = vocab::CellText(text, [&] { return vocab::TemperatureText(vocab::ToReal(text)); });
    });
    // Humidity takes the third line under ignition and temperature, matching the "Umidade"
    // heading.
    det.dataText(cell(Ignicao, 2), q, QStringLiteral("Umidade")).setName(QStringLiteral("qrdbUmidade")).onPrint(humidityCell());
    det.dataText(cell(Estado, 0, 3), q, QStringLiteral("estadoveiculo")).setName(QStringLiteral("QRDBText6")).setWordWrap(true)
        .onPrint(textRuleCell(vocab::VehicleStateText));
    // The description cell is given the query and the names of the event and complement fields,
    // which descriptionCell reads for the current row.
    det.dataText(cell(Evento, 0, 3), q, QStringLiteral("descricao")).setName(QStringLiteral("QRDBText15")).setWordWrap(true)
        .onPrint(descriptionCell(q, QStringLiteral("Evento"), QStringLiteral("ComplementoEvt")));
    // The interval cell spans two lines; its text is built by intervalCell from the cell's own
    // value and four other fields of the row.
    det.dataText(cell(Intervalo, 0, 2), q, QStringLiteral("intervalo")).setName(QStringLiteral("QRDBText11")).setWordWrap(false)
        .onPrint(intervalCell(q));
    // The technology field is the cell's value, and technologyCell adds the operator on its own
    // line, which is why this cell is two lines tall.
    det.dataText(cell(Meio, 0, 2), q, QStringLiteral("tecnologiaevento")).setName(QStringLiteral("QRDBText12")).setWordWrap(false)
        .onPrint(technologyCell(q));
    return r;
}

} // namespace rel::reports
