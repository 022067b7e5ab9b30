/*
 * Builds the "Temperatura e Umidade" report on thermometer events. The query's stored text is kept
 * except for its bare "where" line, which is replaced at load time with the carrier and vehicle
 * condition. CarregaQryTemper declares the field types and opens QryTemper, and TfrmRelatTemper
 * lays out a portrait report on that same query, fetched by name. One wording handler serves both
 * the vehicle cell and the description cell. The temperature cell's handler gets the whole query
 * and spans the line that the "Umidade" heading labels.
 */
#include "reports/tracking/TfrmRelatTemper.h"

#include "reports/frame/CellHandlers.h"
#include "reports/frame/PageFrame.h"
#include "reports/tracking/TrackingCells.h"
#include "vocab/CodeTables.h"
#include "vocab/Conversion.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;

namespace {

// The designed text as stored; after its last line come one empty line and
// thirteen lines holding a single blank.
const char kDesigned[] = R"sql(select distinct
       t3.Transportadora,
       t1.Veiculo, nserie = t1.IdTerminal, t2.Rastreador, t1.idSequencia,
       t1.DataHoraEm,
       t1.DataHoraRec,
       IdEvento=t1.Evento,
       Complemento=t1.ComplementoEvt, T1.DescComplEvt,
       t1.Latitude,
       t1.Longitude,
       t1.Validade,
       t1.Localizacao,
       t1.Velocidade,
       Direcao=t1.Rumo,
       t1.Ignicao,
       CASE WHEN CHARINDEX('||', t1.ComplementoEvt) > 0 THEN LEFT(t1.ComplementoEvt, CHARINDEX('||', t1.ComplementoEvt)-1) ELSE CAST(t1.StatusVeic AS VARCHAR) END AS EstadoVeic,
       t7.Ocorrencia,
       t5.CodMsg,
       t7.Excecao,
       descricao = case T7.Excecao
                        when 1 then ''
                        when 2 then 'Alerta: '
                        when 3 then 'Alarme: '
                        when 4 then 'Bloqueio: ' else ''
                   end
                   +
                   case t1.CodMsg

                        when 149 then dbo.GetEvtLogistico(T1.Evento, T1.ComplementoEvt, T1.DescComplEvt)

                   end, t1.Temperatura, t1.StatusTemper, t1.Umidade
from tTeleEvento t1 with (NOLOCK)
     left join tExcecao t7 with (NOLOCK)         on t1.IDSequencia = t7.IDSequencia
     left join tVeiculo t2         on t2.IDTerminal = t1.IDTerminal
     inner join tUsuarioVeiculo tu on t2.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario
     left join tTransp t3          on t2.IDTransp = t3.IDTransp

     left join tMensagem t5        on t1.CodMsg = t5.CodMsg
     left join tEvento  t6         on t1.Evento = t6.Evento
where
t1.CodMsg=149 And t1.evento in (53, 236, 237) And t1.DataHoraEm BETWEEN :DataInicial AND :DataFinal
order by t3.Transportadora, t1.IdTerminal, t1.DataHoraEm)sql";

// Types and widths of the select list's columns, in order. Ignicao is numeric here because the
// select passes t1.Ignicao through unchanged, which is why ignitionCell maps it.
std::vector<db::FieldDef> declaredFields()
{
    using db::FieldKind;
    return {
        textField("Transportadora", 50), textField("Veiculo", 20), typedField("nserie", FieldKind::Integer),
        typedField("Rastreador", FieldKind::SmallInt), typedField("idSequencia", FieldKind::Integer),
        typedField("DataHoraEm", FieldKind::DateTime), typedField("DataHoraRec", FieldKind::DateTime),
        typedField("IdEvento", FieldKind::Integer), textField("Complemento", 100), textField("DescComplEvt", 145),
        typedField("Latitude", FieldKind::Float), typedField("Longitude", FieldKind::Float),
        typedField("Validade", FieldKind::SmallInt), textField("Localizacao", 100),
        typedField("Velocidade", FieldKind::SmallInt), typedField("Direcao", FieldKind::SmallInt),
        typedField("Ignicao", FieldKind::SmallInt), textField("EstadoVeic", 100),
        typedField("Ocorrencia", FieldKind::Integer), typedField("CodMsg", FieldKind::Integer),
        typedField("Excecao", FieldKind::SmallInt), textField("descricao", 255),
        typedField("Temperatura", FieldKind::Float), textField("StatusTemper", 50), typedField("Umidade", FieldKind::Integer),
    };
}

// The query text comes from kQryTemper(), which the header declares and this file defines further
// down, so the load and the report both use one registered query.
db::Query& QryTemper(TDMprincipal& dm) { return dm.query(QStringLiteral("QryTemper"), kQryTemper()); }

// Left edge and width of the seven columns (A4 portrait).
struct Column {
    qreal x, width;
};
// The enumerator order indexes kColumns; the two must change together.
enum Col { Emissao, Evento, Localizacao, Serie, Coordenadas, Estado, Ignicao };
constexpr Column kColumns[] = {
    {0, 104}, {108, 148}, {260, 136}, {404, 62}, {470, 66}, {540, 104}, {648, 70},
};

// Example: cell(Ignicao, 1, 2) starts at x 648, is 70 wide, starts one kLine down and is two kLine
// tall.
QRectF cell(Col column, int line, int lines = 1)
{
    return {kColumns[column].x, line * kLine, kColumns[column].width, lines * kLine};
}

// The vehicle and description cells: the thermometer's wording on the
// current row (one handler for both columns).
report::PrintHandler wordingCell(const db::Query& q)
{
    return [evento = q.fieldByName(QStringLiteral("IdEvento")), complemento = q.fieldByName(QStringLiteral("Complemento")),
            rastreador = q.fieldByName(QStringLiteral("Rastreador"))](QString& text) {
        // A null Rastreador gives nullopt, so the wording rule can tell a missing model apart from
        // model 0.
        const std::optional<int> model = rastreador.isNull() ? std::nullopt : std::optional<int>(int(rastreador.asInteger()));
        text = vocab::CellText(text, [&] {
            // The cell's own text is passed in, so the same rule gives the vehicle cell and the
            // description cell different results.
            return ThermometerWordingText(text, integerOr0(evento), complemento.asString(), model);
        });
    };
}

// The ignition cell (QRDBText11Print): 0 "D", 1 "L", any other value as
// stored.
report::PrintHandler ignitionCell()
{
    return [](QString& text) {
        text = vocab::CellText(text, [&] {
            // Example: "1" gives "L"; "7" stays "7".
            switch (vocab::ToInteger(text)) {
            case 0: return QStringLiteral("D");
            case 1: return QStringLiteral("L");
            default: return text;
            }
        });
    };
}

} // namespace

const QString& kQryTemper()
{
    // Built once, on the first call; it adds thirteen single-blank lines here, against fourteen in
    // the positions query.
    static const QString text = QString::fromUtf8(kDesigned) + QStringLiteral("\n") + QStringLiteral("\n ").repeated(13);
    return text;
}

data::BuildResult CarregaQryTemper(TDMprincipal& dm)
{
    db::Query& q = QryTemper(dm);
    // Fields are declared before CarregaQry opens the query.
    q.declareFields(declaredFields());
    // The whole condition line is replaced, so the designed "where" keyword survives only if
    // carrierVehicleCondition supplies it; the next line's CodMsg, event and date conditions stay
    // as stored. A no-data message is given and no error prefix.
    return data::CarregaQry(dm, {
        .query = q,
        .sql = data::Sql::replaceLine(kQryTemperWhereLine, carrierVehicleCondition(dm.criteria())),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Temperatura e Umidade' com os valores digitados na Seleção."),
    });
}

// Declares the report on the query that CarregaQryTemper opened.
std::shared_ptr<report::Report> TfrmRelatTemper(TDMprincipal& dm)
{
    db::Query& q = QryTemper(dm);
    auto r = newReportForm(QStringLiteral("Temperatura e Umidade"), q);

    // No orientation is given, unlike the positions report, so the page keeps its default; three
    // kLine hold the three heading lines, the third only "Umidade".
    Band& head = declareFrame(*r, dm, {.form = "TfrmRelatTemper", .title = QStringLiteral("TEMPERATURA E UMIDADE"),
                                       .headerHeight = 3 * kLine + 4, .legend = true,
                                       .legendCaption = QStringLiteral("Ignição :"),
                                       .legendText = QStringLiteral("   L - Ligada   D - Desligada")});
    struct Heading {
        Col column;
        int line;
        const char* caption;
    };
    // Each entry names its own line, so a column can carry up to three stacked headings, as the
    // ignition column does.
    constexpr Heading kHeadings[] = {
        {Emissao, 0, "Emissão"}, {Emissao, 1, "Recepção"}, {Evento, 0, "Veiculo"}, {Evento, 1, "Evento"},
        {Localizacao, 0, "Localização"}, {Serie, 0, "N.Serie"}, {Serie, 1, "GPS"}, {Coordenadas, 0, "Latitude"},
        {Coordenadas, 1, "Longitude"}, {Estado, 0, "Estado do Veículo"}, {Ignicao, 0, "Ignição"},
        {Ignicao, 1, "Temper."}, {Ignicao, 2, "Umidade"},
    };
    // Headings start at kHeaderTop itself, because this header has no carrier and vehicle line.
    for (const Heading& h : kHeadings)
        head.label(cell(h.column, h.line).translated(0, kHeaderTop), QString::fromUtf8(h.caption)).setBold();
    // The rule under the header (the form draws it with a group band that
    // has no expression).
    head.frame = report::Frame::bottomLine();

    // Each vehicle starts a page; the group band itself prints nothing.
    r->addGroup(QStringLiteral("QryTemper.Veiculo"), 0, /*forceNewPage=*/true);

    // Four lines: location and vehicle state wrap over them, and a
    // temperature with its interval line takes three with the humidity.
    Band& det = r->addBand(BandKind::Detail, 4 * kLine + 2);
    // Built once and attached to two cells, so both share one handler and its fetched fields.
    const report::PrintHandler wording = wordingCell(q);
    det.dataText(cell(Emissao, 0), q, QStringLiteral("DataHoraEm")).setName(QStringLiteral("QRDBText2"));
    det.dataText(cell(Emissao, 1), q, QStringLiteral("DataHoraRec")).setName(QStringLiteral("QRDBText10"));
    det.dataText(cell(Evento, 0), q, QStringLiteral("Veiculo")).setName(QStringLiteral("QRDBText6")).onPrint(wording);
    det.dataText(cell(Evento, 1, 3), q, QStringLiteral("descricao")).setName(QStringLiteral("QRLabel4")).setWordWrap(true)
        .onPrint(wording);
    det.dataText(cell(Localizacao, 0, 4), q, QStringLiteral("Localizacao")).setName(QStringLiteral("QRDBText3")).setWordWrap(true);
    det.dataText(cell(Serie, 0), q, QStringLiteral("nserie")).setName(QStringLiteral("QRDBText12"));
    // GPS validity sits under the terminal id and may wrap over two lines.
    det.dataText(cell(Serie, 1, 2), q, QStringLiteral("Validade")).setName(QStringLiteral("QRDBText5")).setWordWrap(true)
        .onPrint(gpsValidityCell());
    det.dataText(cell(Coordenadas, 0), q, QStringLiteral("Latitude")).setName(QStringLiteral("QRDBText9")).onPrint(coordinateCell(false));
    det.dataText(cell(Coordenadas, 1), q, QStringLiteral("Longitude")).setName(QStringLiteral("QRDBText4")).onPrint(coordinateCell(true));
    det.dataText(cell(Estado, 0, 4), q, QStringLiteral("EstadoVeic")).setName(QStringLiteral("QRDBText7")).setWordWrap(true)
        .onPrint(textRuleCell(vocab::VehicleStateText));
    // The numeric ignition code becomes 'D' or 'L' here, since this select does not convert it.
    det.dataText(cell(Ignicao, 0), q, QStringLiteral("Ignicao")).setName(QStringLiteral("QRDBText11")).onPrint(ignitionCell());
    det.dataText(cell(Ignicao, 1, 2), q, QStringLiteral("Temperatura")).setName(QStringLiteral("qrdbTemper")).setWordWrap(true)
        .onPrint(temperatureAndHumidityCell(q));
    return r;
}

} // namespace rel::reports
