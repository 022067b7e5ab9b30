/*
 * Keeps the teleevent query's designed text, declares its result fields and lays out the report
 * over it. CarregaQryEven declares the fields on the data module's QryEven, swaps the text's
 * 'where' line for the carrier and vehicle condition and loads the query. TfrmRelatEven binds its
 * header, group and detail controls to that same query by name, so it prints whatever the last
 * load opened. Rows come ordered by carrier, vehicle and emission time, so the vehicle group
 * breaks once per vehicle. The column table and cell() put headings and values on one grid of
 * line-high rows.
 */
#include "reports/tracking/TfrmRelatEven.h"

#include "reports/frame/CellHandlers.h"
#include "reports/frame/PageFrame.h"
#include "reports/tracking/TrackingCells.h"
#include "vocab/CodeTables.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;

namespace {

// The designed text as stored; after its last line come five empty lines
// and two lines holding a single blank.
const char kDesigned[] = R"sql(select distinct
       t3.Transportadora,
       t1.Veiculo,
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
       case t1.Ignicao
            when 0 then 'D'
            when 1 then 'L'
            else ' '
       end as Ignicao,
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
                        when 148 then dbo.GetOcorrencia(T7.Ocorrencia, T7.IdTerminal)
                        when 149 then dbo.GetEvtLogistico(T1.Evento, T1.ComplementoEvt, T1.DescComplEvt)
                        else t5.Descricao
                   end, t1.Temperatura, t1.Umidade
from tTeleEvento t1 with (NOLOCK)
     left join tExcecao t7 with (NOLOCK)         on t1.IDSequencia = t7.IDSequencia
     left join tVeiculo t2         on t2.IDTerminal = t1.IDTerminal
     inner join tUsuarioVeiculo tu on t2.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario
     left join tTransp t3          on t2.IDTransp = t3.IDTransp

     left join tMensagem t5        on t1.CodMsg = t5.CodMsg
     left join tEvento  t6         on t1.Evento = t6.Evento
where
t1.DataHoraEm BETWEEN :DataInicial AND :DataFinal
order by t3.Transportadora, t1.Veiculo, t1.DataHoraEm)sql";

// One definition per column of the select, in the select's order and under its names or aliases
// (IdEvento, Complemento, Direcao, EstadoVeic, descricao), 21 in all; a column added to the text
// needs an entry here.
std::vector<db::FieldDef> declaredFields()
{
    using db::FieldKind;
    return {
        textField("Transportadora", 50), textField("Veiculo", 20), typedField("DataHoraEm", FieldKind::DateTime),
        typedField("DataHoraRec", FieldKind::DateTime), typedField("IdEvento", FieldKind::Integer),
        textField("Complemento", 100), textField("DescComplEvt", 145), typedField("Latitude", FieldKind::Float),
        typedField("Longitude", FieldKind::Float), typedField("Validade", FieldKind::SmallInt), textField("Localizacao", 100),
        typedField("Velocidade", FieldKind::SmallInt), typedField("Direcao", FieldKind::SmallInt), textField("Ignicao", 1),
        textField("EstadoVeic", 100), typedField("Ocorrencia", FieldKind::Integer), typedField("CodMsg", FieldKind::Integer),
        typedField("Excecao", FieldKind::SmallInt), textField("descricao", 255), typedField("Temperatura", FieldKind::Float),
        typedField("Umidade", FieldKind::Integer),
    };
}

// The loader and the form both reach the query through this name, which is how the form reads the
// rows CarregaQryEven opened.
db::Query& QryEven(TDMprincipal& dm) { return dm.query(QStringLiteral("QryEven"), kQryEven()); }

// Left edge and width of the seven columns (A4 portrait).
struct Column {
    // Each column starts 4 after the previous one ends (0 + 100 = 100, so the next starts at 104),
    // and the last ends at 666 + 52 = 718.
    qreal x, width;
};
enum Col { Emissao, Evento, Localizacao, Gps, Coordenadas, Estado, Ignicao };
// Each holds its bold heading and its widest single-line value (a full
// date and time, "Sendo Iniciado") with room to spare.
constexpr Column kColumns[] = {
    {0, 100}, {104, 160}, {268, 146}, {418, 74}, {496, 58}, {558, 104}, {666, 52},
};

// A band-relative rectangle `lines` rows tall, starting at row `line`; e.g. cell(Evento, 0, 3) is
// x 104, y 0, width 160, height 3 * kLine. Headings translate it down by headingsTop.
QRectF cell(Col column, int line, int lines = 1)
{
    return {kColumns[column].x, line * kLine, kColumns[column].width, lines * kLine};
}

} // namespace

const QString& kQryEven()
{
    static const QString text = QString::fromUtf8(kDesigned) + QStringLiteral("\n").repeated(5) + QStringLiteral("\n ").repeated(2);
    return text;
}

data::BuildResult CarregaQryEven(TDMprincipal& dm)
{
    db::Query& q = QryEven(dm);
    q.declareFields(declaredFields());
    // Only that line changes, and the keyword goes with it, so the replacement has to open the
    // clause itself. The date range on the next line and the ordering stay as stored.
    return data::CarregaQry(dm, {
        .query = q,
        .sql = data::Sql::replaceLine(kQryEvenWhereLine, carrierVehicleCondition(dm.criteria())),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Teleeventos' com os valores digitados na Seleção."),
    });
}

std::shared_ptr<report::Report> TfrmRelatEven(TDMprincipal& dm)
{
    db::Query& q = QryEven(dm);
    auto r = newReportForm(QStringLiteral("Teleeventos"), q);

    // The legend explains the letters the select gives Ignicao: 0 becomes D, 1 becomes L, and
    // anything else becomes a blank.
    Band& head = declareFrame(*r, dm, {.form = "TfrmRelatEven", .title = QStringLiteral("TELEEVENTOS"),
                                       .headerHeight = 4 * kLine + 8, .legend = true,
                                       .legendCaption = QStringLiteral("Ignição :"),
                                       .legendText = QStringLiteral("   L - Ligada   D - Desligada")});
    // The carrier and vehicle of the row current when the page starts.
    head.label({0, kHeaderTop, 85, kLine}, QStringLiteral("Transportadora:")).setBold();
    head.dataText({85, kHeaderTop, 250, kLine}, q, QStringLiteral("Transportadora")).setBold();
    head.label({350, kHeaderTop, 50, kLine}, QStringLiteral("Veículo:")).setBold();
    head.dataText({400, kHeaderTop, 200, kLine}, q, QStringLiteral("VEICULO")).setBold();
    struct Heading {
        Col column;
        int line;
        const char* caption;
    };
    // Captions stack on the detail's rows: Ignição, Temper. and Umidade sit over the ignition cell
    // (row 0) and the two-row temperature cell (rows 1–2).
    constexpr Heading kHeadings[] = {
        {Emissao, 0, "Emissão"}, {Emissao, 1, "Recepção"}, {Evento, 0, "Evento"}, {Localizacao, 0, "Localização"},
        {Gps, 0, "GPS"}, {Coordenadas, 0, "Latitude"}, {Coordenadas, 1, "Longitude"}, {Estado, 0, "Estado do Veículo"},
        {Ignicao, 0, "Ignição"}, {Ignicao, 1, "Temper."}, {Ignicao, 2, "Umidade"},
    };
    const qreal headingsTop = kHeaderTop + kLine + 4;
    for (const Heading& h : kHeadings)
        head.label(cell(h.column, h.line).translated(0, headingsTop), QString::fromUtf8(h.caption)).setBold();
    // The rule under the header.
    head.frame = report::Frame::bottomLine();

    // Each vehicle starts a page; the group band itself prints nothing.
    r->addGroup(QStringLiteral("QryEven.Veiculo"), 0, /*forceNewPage=*/true);

    // Three lines; a fourth when the temperature carries its interval.
    Band& det = r->addBand(BandKind::Detail, 3 * kLine + 2);
    det.dataText(cell(Emissao, 0), q, QStringLiteral("DataHoraEm")).setName(QStringLiteral("QRDBText2"));
    det.dataText(cell(Emissao, 1), q, QStringLiteral("DataHoraRec")).setName(QStringLiteral("QRDBText10"));
    // The select builds descricao from a prefix chosen by Excecao (2 'Alerta: ', 3 'Alarme: ', 4
    // 'Bloqueio: ', otherwise none). After the prefix comes a database function's text for message
    // 148 or 149, and the message's own description for any other message.
    det.dataText(cell(Evento, 0, 3), q, QStringLiteral("descricao")).setName(QStringLiteral("QRLabel4")).setWordWrap(true)
        .onPrint(descriptionCell(q, QStringLiteral("IdEvento"), QStringLiteral("Complemento")));
    det.dataText(cell(Localizacao, 0, 3), q, QStringLiteral("Localizacao")).setName(QStringLiteral("QRDBText3")).setWordWrap(true);
    det.dataText(cell(Gps, 0), q, QStringLiteral("Validade")).setName(QStringLiteral("QRDBText5")).onPrint(gpsValidityCell());
    // One handler serves both coordinates: its flag is false for latitude and true for longitude.
    det.dataText(cell(Coordenadas, 0), q, QStringLiteral("Latitude")).setName(QStringLiteral("QRDBText9")).onPrint(coordinateCell(false));
    det.dataText(cell(Coordenadas, 1), q, QStringLiteral("Longitude")).setName(QStringLiteral("QRDBText4")).onPrint(coordinateCell(true));
    // EstadoVeic is ComplementoEvt up to its first '||' when it has one (e.g. 'A||B' gives 'A'),
    // otherwise StatusVeic as text.
    det.dataText(cell(Estado, 0, 3), q, QStringLiteral("EstadoVeic")).setName(QStringLiteral("QRDBText7")).setWordWrap(true)
        .onPrint(textRuleCell(vocab::VehicleStateText));
    det.dataText(cell(Ignicao, 0), q, QStringLiteral("Ignicao")).setName(QStringLiteral("QRDBText11"));
    // One control fills rows 1–2 of the last column, so the humidity under the Umidade heading
    // comes from this same handler.
    det.dataText(cell(Ignicao, 1, 2), q, QStringLiteral("Temperatura")).setName(QStringLiteral("qrdbTemper")).setWordWrap(true)
        .onPrint(temperatureAndHumidityCell(q));
    return r;
}

} // namespace rel::reports
