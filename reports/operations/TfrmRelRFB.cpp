#include "reports/operations/TfrmRelRFB.h"

#include "reports/frame/PageFrame.h"

#include <span>
#include <vector>

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;
using report::Control;

namespace {

// ---- the statements ----------------------------------------------------
//
// Written in SQL Server's dialect, without window functions or common table
// expressions, so that the same text runs on a central and on the embedded
// engine. They are composed once from the fragments below; the statement
// corpus holds each composed text whole.

// The teleevent selection every report starts from: the ignition events of
// the period of the vehicles whose name matches :Veic, that have plates, a
// carrier row and at least one operator. `join` adds a table, `conditions`
// add lines to the where clause.
QString selecao(const char* join, const char* conditions)
{
    return QStringLiteral("  from tTeleEvento t2 (NOLOCK)\n"
                          "       inner join tVeiculo t3 (NOLOCK) on t2.IDTerminal = t3.IDTerminal\n"
                          "       inner join tTransp t4 (NOLOCK) on t3.IDTransp = t4.IDTransp\n")
           + QString::fromUtf8(join)
           + QStringLiteral(" where exists ( select * from tUsuarioVeiculo tu (NOLOCK) where tu.IdTerminal = t2.IDTerminal )\n"
                            "   and t2.Evento in ( 0, 1 )\n"
                            "   and t2.DataHoraEm BETWEEN :Date1 AND :Date2\n"
                            "   and t3.Placas is not null\n"
                            "   and t3.Veiculo like :Veic\n")
           + QString::fromUtf8(conditions);
}

// The earliest later event of the event's tracker with the ignition off
// (the arrival) or on (the next ignition-on).
const char kChegada[] = "( select min(t22.DataHoraEm) from tTeleEvento t22 (NOLOCK) where t22.IDTerminal = t2.IDTerminal"
                        " and t22.DataHoraEm > t2.DataHoraEm and t22.Ignicao = 0 )";
const char kProximaLigada[] = "( select min(t22.DataHoraEm) from tTeleEvento t22 (NOLOCK) where t22.IDTerminal = t2.IDTerminal"
                              " and t22.DataHoraEm > t2.DataHoraEm and t22.Ignicao = 1 )";

const QString& ligadaComChegada()
{
    static const QString text = QStringLiteral("   and t2.Ignicao = 1\n   and ") + QString::fromUtf8(kChegada)
                                + QStringLiteral(" is not null\n");
    return text;
}

// Seconds as hh:mm:ss: at least two digits of hours (all of them past 99),
// minutes and seconds 00 to 59; NULL seconds give NULL.
QString duracao(const QString& seconds)
{
    return QStringLiteral("case when %1 / 3600 < 10 then '0' else '' end + cast(%1 / 3600 as varchar(10))"
                          " + ':' + right('0' + cast(%1 / 60 % 60 as varchar(2)), 2)"
                          " + ':' + right('0' + cast(%1 % 60 as varchar(2)), 2)")
        .arg(seconds);
}

// The odometer reading of the arrival minus the one of the start; "-" when
// either is missing or the odometer went back (replaced or reset).
const char kDistancia[] = "case when v.OdometroChegada >= v.Odometro then cast(v.OdometroChegada - v.Odometro as varchar(12))"
                          " else '-' end";

// A trip: each selected ignition-on event with its arrival, the arrival's
// location and odometer, and `more` columns computed from them.
QString viagens(const char* more)
{
    return QStringLiteral(
               "  from ( select p.*,\n"
               "                ( select min(c.Localizacao) from tTeleEvento c (NOLOCK) where c.IDTerminal = p.IDTerminal"
               " and c.DataHoraEm = p.Chegada and c.Ignicao = 0 ) as LocalChegada,\n"
               "                ( select min(c.Odometro) from tTeleEvento c (NOLOCK) where c.IDTerminal = p.IDTerminal"
               " and c.DataHoraEm = p.Chegada and c.Ignicao = 0 ) as OdometroChegada")
           + QString::fromUtf8(more)
           + QStringLiteral("\n           from ( select t3.Rastreador, t3.Placas, t2.IDTerminal, t2.DataHoraEm, t2.Localizacao,"
                            " t2.Odometro,\n                         ")
           + QString::fromUtf8(kChegada) + QStringLiteral(" as Chegada\n") + selecao("", "")
           + ligadaComChegada() + QStringLiteral("                ) p ) v\n");
}

// The stops of a trip, from its teleevents between the start and the
// arrival: a stop is a run of readings at speed 0 that the vehicle leaves
// moving (the next reading at 1 to 254 km/h; 255 is "no reading"). Counted
// at the run's last reading; its time is the time from each stationary
// reading to the tracker's next one (summed over a derived table: SQL
// Server aggregates no expression that holds a subquery).
const char kParadas[] =
    ",\n                ( select count(*) from tTeleEvento s (NOLOCK) where s.IDTerminal = p.IDTerminal"
    " and s.DataHoraEm > p.DataHoraEm and s.DataHoraEm < p.Chegada and s.Velocidade = 0"
    " and ( select top 1 n.Velocidade from tTeleEvento n (NOLOCK) where n.IDTerminal = s.IDTerminal"
    " and n.DataHoraEm > s.DataHoraEm order by n.DataHoraEm ) between 1 and 254 ) as Paradas,\n"
    "                ( select isnull(sum(datediff(second, x.Parada, x.Seguinte)), 0)"
    " from ( select s.DataHoraEm as Parada, ( select min(n.DataHoraEm) from tTeleEvento n (NOLOCK)"
    " where n.IDTerminal = s.IDTerminal and n.DataHoraEm > s.DataHoraEm ) as Seguinte"
    " from tTeleEvento s (NOLOCK) where s.IDTerminal = p.IDTerminal"
    " and s.DataHoraEm > p.DataHoraEm and s.DataHoraEm < p.Chegada and s.Velocidade = 0"
    " and exists ( select * from tTeleEvento m (NOLOCK) where m.IDTerminal = s.IDTerminal"
    " and m.DataHoraEm > s.DataHoraEm and m.DataHoraEm < p.Chegada and m.Velocidade between 1 and 254 ) ) x ) as SegundosParados";

QString viagemSql()
{
    return QStringLiteral("select distinct\n"
                          "       v.Rastreador as QRLCODIGORASTREADOR,\n"
                          "       v.DataHoraEm as QRLDATAHORAINICIO,\n"
                          "       v.Chegada as QRLDATAHORACHEGADA,\n"
                          "       v.Placas as QRLPLACAVEICULO,\n"
                          "       '-' as QRLPLACAREBOQUE,\n"
                          "       v.Localizacao as QRLCOORDENADAINICIO,\n"
                          "       isnull(nullif(rtrim(v.LocalChegada), ''), 'Indefinida') as QRLCOORDENADAFIM,\n"
                          "       ")
           + duracao(QStringLiteral("datediff(second, v.DataHoraEm, v.Chegada)"))
           + QStringLiteral(" as QRLTEMPOGASTO,\n       ") + QString::fromUtf8(kDistancia)
           + QStringLiteral(" as QRLDISTANCIAPERCORRIDA,\n"
                            "       cast(v.Paradas as varchar(10)) as QRLTOTALPARADAS,\n       ")
           + duracao(QStringLiteral("v.SegundosParados")) + QStringLiteral(" as QRLTOTALTEMPOPARADAS\n")
           + viagens(kParadas)
           + QStringLiteral(" order by QRLCODIGORASTREADOR, QRLDATAHORAINICIO, QRLDATAHORACHEGADA, QRLPLACAVEICULO,"
                            " QRLCOORDENADAINICIO, QRLCOORDENADAFIM");
}

QString paradaSql()
{
    return QStringLiteral("select distinct\n"
                          "       v.Rastreador as QRLCODIGORASTREADOR,\n"
                          "       v.DataHoraEm as QRLDATAHORAPARADA,\n"
                          "       ")
           + duracao(QStringLiteral("datediff(second, v.DataHoraEm, v.ProximaLigada)"))
           + QStringLiteral(" as QRLDURACAOPARADA,\n"
                            "       v.Latitude as QRLLATITUDEPARADA,\n"
                            "       v.Longitude as QRLLONGITUDEPARADA\n"
                            "  from ( select t3.Rastreador, t2.DataHoraEm, t2.Latitude, t2.Longitude,\n"
                            "                ")
           + QString::fromUtf8(kProximaLigada) + QStringLiteral(" as ProximaLigada\n") + selecao("", "   and t2.Ignicao = 1\n")
           + QStringLiteral("       ) v\n"
                            " order by QRLCODIGORASTREADOR, QRLDATAHORAPARADA, QRLLATITUDEPARADA, QRLLONGITUDEPARADA");
}

QString trajetSql()
{
    return QStringLiteral("select distinct\n"
                          "       v.Rastreador as QRLCODIGORASTREADOR,\n"
                          "       v.DataHoraEm as QRLDATAHORAINICIO,\n"
                          "       ")
           + QString::fromUtf8(kDistancia) + QStringLiteral(" as QRLDISTANCIAPERCORRIDA,\n       ")
           + duracao(QStringLiteral("datediff(second, v.DataHoraEm, v.Chegada)")) + QStringLiteral(" as QRLTEMPOROTA\n")
           + viagens("") + QStringLiteral(" order by QRLCODIGORASTREADOR, QRLDATAHORAINICIO");
}

QString desvioSql()
{
    return QStringLiteral("select distinct\n"
                          "       t3.Rastreador as QRLCODIGORASTREADOR,\n"
                          "       t2.DataHoraEm as QRLDATAHORADESVIO,\n"
                          "       '-' as QRLTEMPORETORNOROTA,\n"
                          "       '-' as QRLDISTANCIAFORAROTA,\n"
                          "       t2.Latitude as QRLLATITUDEINICIODESVIO,\n"
                          "       t2.Longitude as QRLLOGITUDEINICIODESVIO,\n"
                          "       '-' as QRLLATITUDEFIMDESVIO,\n"
                          "       '-' as QRLLOGITUDEFIMDESVIO\n")
           + selecao("", "") + ligadaComChegada()
           + QStringLiteral(" order by QRLCODIGORASTREADOR, QRLDATAHORADESVIO, QRLLATITUDEINICIODESVIO, QRLLOGITUDEINICIODESVIO");
}

QString rotasxSql()
{
    return QStringLiteral("select distinct\n"
                          "       t3.Rastreador as QRLCODIGORASTREADOR,\n"
                          "       t2.DataHoraEm as QRLDATAHORAPONTOROTA,\n"
                          "       t2.Latitude as QRLLATITUDEPONTOROTA,\n"
                          "       t2.Longitude as QRLLOGITUDEPONTOROTA\n")
           + selecao("", "") + ligadaComChegada()
           + QStringLiteral(" order by QRLCODIGORASTREADOR, QRLDATAHORAPONTOROTA, QRLLATITUDEPONTOROTA, QRLLOGITUDEPONTOROTA");
}

QString alertaSql()
{
    return QStringLiteral("select distinct\n"
                          "       t3.Rastreador as QRLCODIGORASTREADOR,\n"
                          "       t5.Descricao as QRLTIPOALERTA,\n"
                          "       t2.DataHoraEm as QRLDATAHORAALERTA,\n"
                          "       t2.Latitude as QRLLATITUDEALERTA,\n"
                          "       t2.Longitude as QRLLONGITUDEALERTA\n")
           + selecao("       inner join tEvento t5 (NOLOCK) on t5.Evento = t2.Evento\n", "   and t5.Tratavel = 'S'\n")
           + QStringLiteral(" order by QRLCODIGORASTREADOR, QRLDATAHORAALERTA, QRLTIPOALERTA, QRLLATITUDEALERTA, QRLLONGITUDEALERTA");
}

// ---- the reports -------------------------------------------------------

// A printed column: its label (named after the result column it shows),
// heading and width. A numbered column is not in the statement: it prints
// the line's number.
struct Coluna {
    const char* name;
    const char* heading;
    qreal width;
    bool numbered = false;
};

struct RelatorioRFB {
    const char* operation; // "CarregaQryRFBViagem"
    const char* query;     // "qryRFBViagem"
    const char* form;      // "TfrmRelRFBViagem"
    const char* caption;   // the form's caption
    const char* title;     // printed title
    const char* noDataName;
    const QString& (*sql)();
    std::span<const Coluna> columns;
    int headingLines; // lines of the longest wrapped heading
};

constexpr Coluna kViagem[] = {
    {"QRLCODIGORASTREADOR", "Rastreador", 58},         {"QRLDATAHORAINICIO", "Data Início", 58},
    {"QRLDATAHORACHEGADA", "Data Chegada", 58},        {"QRLPLACAVEICULO", "Veículo", 50},
    {"QRLPLACAREBOQUE", "Reboque", 46},                {"QRLCOORDENADAINICIO", "Coordenada Inicio", 102},
    {"QRLCOORDENADAFIM", "Coordenada Fim", 102},       {"QRLTEMPOGASTO", "Tempo Gasto", 50},
    {"QRLDISTANCIAPERCORRIDA", "Distancia Percorrida", 56}, {"QRLTOTALPARADAS", "Total de Paradas", 44},
    {"QRLTOTALTEMPOPARADAS", "Tempo Total de Paradas", 58},
};
constexpr Coluna kParada[] = {
    {"QRLNUMEROPARADA", "Numero Parada", 80, true}, {"QRLDATAHORAPARADA", "Data Hora Parada", 140},
    {"QRLDURACAOPARADA", "Duração Parada", 110},    {"QRLLATITUDEPARADA", "Latitude Parada", 130},
    {"QRLLONGITUDEPARADA", "Longitude Parada", 130},
};
constexpr Coluna kTrajet[] = {
    {"QRLCODIGORASTREADOR", "Rastreador", 100},
    {"QRLDISTANCIAPERCORRIDA", "Distancia Percorrida", 150},
    {"QRLTEMPOROTA", "Tempo Rota", 150},
};
constexpr Coluna kDesvio[] = {
    {"QRLCODIGORASTREADOR", "Rastreador", 56},          {"QRLDATAHORADESVIO", "Data Hora Desvio", 104},
    {"QRLTEMPORETORNOROTA", "Tempo Retorno Rota", 70},  {"QRLDISTANCIAFORAROTA", "Distancia Fora Rota", 70},
    {"QRLLATITUDEINICIODESVIO", "Latitude Inicio Desvio", 100}, {"QRLLOGITUDEINICIODESVIO", "Logitude Inicio Desvio", 100},
    {"QRLLATITUDEFIMDESVIO", "Latitude Fim Desvio", 100},       {"QRLLOGITUDEFIMDESVIO", "Logitude Fim Desvio", 100},
};
constexpr Coluna kRotasx[] = {
    {"QRLCODIGORASTREADOR", "Rastreador", 100},          {"QRLDATAHORAPONTOROTA", "Data Hora Ponto Rota", 150},
    {"QRLLATITUDEPONTOROTA", "Latitude Ponto Rota", 140}, {"QRLLOGITUDEPONTOROTA", "Logitude Ponto Rota", 140},
};
constexpr Coluna kAlerta[] = {
    {"QRLCODIGORASTREADOR", "Rastreador", 80},         {"QRLTIPOALERTA", "Tipo Alerta", 220},
    {"QRLDATAHORAALERTA", "Data Hora Alerta", 130},    {"QRLLATITUDEALERTA", "Latitude Alerta", 120},
    {"QRLLONGITUDEALERTA", "Longitude Alerta", 120},
};

const RelatorioRFB kRelViagem{"CarregaQryRFBViagem", "qryRFBViagem", "TfrmRelRFBViagem", "RFB Viagem",
                              "RELATÓRIO DE VIAGEM - RFB", "RFB Viagem", kQryRFBViagem, kViagem, 3};
const RelatorioRFB kRelParada{"CarregaQryRFBParada", "qryRFBParada", "TfrmRelRFBParada", "RFB Paradas",
                              "RELATÓRIO DE PARADA - RFB", "RFB Parada", kQryRFBParada, kParada, 1};
const RelatorioRFB kRelTrajet{"CarregaQryRFBTrajet", "qryRFBTrajet", "TfrmRelRFBTrajet", "RFB Trajeto",
                              "RELATÓRIO DE TRAJETO - RFB", "RFB Trajeto", kQryRFBTrajet, kTrajet, 1};
const RelatorioRFB kRelDesvio{"CarregaQryRFBDesvio", "qryRFBDesvio", "TfrmRelRFBDesvio", "RFB Desvio",
                              "RELATÓRIO DE DESVIO - RFB", "RFB Desvio", kQryRFBDesvio, kDesvio, 2};
const RelatorioRFB kRelRotasx{"CarregaQryRFBRotasx", "qryRFBRotasx", "TfrmRelRFBRotasx", "RFB Rota",
                              "RELATÓRIO DE ROTA - RFB", "RFB Rota", kQryRFBRotasx, kRotasx, 1};
const RelatorioRFB kRelAlerta{"CarregaQryRFBAlerta", "qryRFBAlerta", "TfrmRelRFBAlerta", "RFB Alertas",
                              "RELATÓRIO DE ALERTAS - RFB", "RFB Alerta", kQryRFBAlerta, kAlerta, 1};

db::Query& qryRFB(TDMprincipal& dm, const RelatorioRFB& rel)
{
    return dm.query(QString::fromLatin1(rel.query), rel.sql());
}

// The builder of the six.
data::BuildResult CarregaQryRFB(TDMprincipal& dm, const RelatorioRFB& rel)
{
    const QString veiculo = dm.criteria().CmbBxVeiculo();
    return data::CarregaQry(dm, {
        .query = qryRFB(dm, rel),
        .errorPrefix = QStringLiteral("Erro:%1:").arg(QLatin1String(rel.operation)),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório '%1' com os valores digitados na Seleção.")
                             .arg(QLatin1String(rel.noDataName)),
        .dataInicial = QStringLiteral("Date1"),
        .dataFinal = QStringLiteral("Date2"),
        // The vehicle box is a pattern: the chosen name anywhere in the
        // vehicle's name, its "%" and "_" acting as wildcards.
        .bindExtra = [veiculo](db::Query& q) {
            q.paramByName(QStringLiteral("Veic"))
                .setString(veiculo == QLatin1String("*") ? QStringLiteral("%%") : u'%' + veiculo + u'%');
        },
    });
}

// QRLDataPrint, the first cell's print handler: reads every column of the
// current row as text and fills the line's cells with it.
report::PrintHandler QRLDataPrint(const db::Query& q, std::span<const Coluna> columns, std::vector<Control*> cells)
{
    return [&q, columns, cells = std::move(cells)](QString& text) {
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const QString value = columns[i].numbered ? QString::number(q.recNo() + 1)
                                                      : q.fieldByName(QString::fromLatin1(columns[i].name)).text();
            if (i == 0)
                text = value;
            else
                cells[i]->caption = value;
        }
    };
}

constexpr qreal kGap = 2;

std::shared_ptr<report::Report> TfrmRelRFB(TDMprincipal& dm, const RelatorioRFB& rel)
{
    db::Query& q = qryRFB(dm, rel);
    auto r = newReportForm(QString::fromUtf8(rel.caption), q);
    Band& head = declareFrame(*r, dm, {.form = rel.form, .title = QString::fromUtf8(rel.title),
                                       .headerHeight = rel.headingLines * kLine + 4});
    head.frame = report::Frame::bottomLine();
    // A little space above each line keeps wrapped lines apart.
    constexpr qreal kPad = 2;
    Band& det = r->addBand(BandKind::Detail, kLine + kPad);
    std::vector<Control*> cells;
    qreal x = 0;
    for (const Coluna& c : rel.columns) {
        head.label({x, kHeaderTop, c.width, rel.headingLines * kLine}, QString::fromUtf8(c.heading)).setBold().setWordWrap(false);
        cells.push_back(&det.label({x, kPad, c.width, kLine}, {}).setName(QString::fromLatin1(c.name)).setWordWrap(true));
        x += c.width + kGap;
    }
    cells.front()->onPrint(QRLDataPrint(q, rel.columns, cells));
    return r;
}

} // namespace

const QString& kQryRFBViagem()
{
    static const QString text = viagemSql();
    return text;
}
const QString& kQryRFBParada()
{
    static const QString text = paradaSql();
    return text;
}
const QString& kQryRFBTrajet()
{
    static const QString text = trajetSql();
    return text;
}
const QString& kQryRFBDesvio()
{
    static const QString text = desvioSql();
    return text;
}
const QString& kQryRFBRotasx()
{
    static const QString text = rotasxSql();
    return text;
}
const QString& kQryRFBAlerta()
{
    static const QString text = alertaSql();
    return text;
}

data::BuildResult CarregaQryRFBViagem(TDMprincipal& dm) { return CarregaQryRFB(dm, kRelViagem); }
data::BuildResult CarregaQryRFBParada(TDMprincipal& dm) { return CarregaQryRFB(dm, kRelParada); }
data::BuildResult CarregaQryRFBTrajet(TDMprincipal& dm) { return CarregaQryRFB(dm, kRelTrajet); }
data::BuildResult CarregaQryRFBDesvio(TDMprincipal& dm) { return CarregaQryRFB(dm, kRelDesvio); }
data::BuildResult CarregaQryRFBRotasx(TDMprincipal& dm) { return CarregaQryRFB(dm, kRelRotasx); }
data::BuildResult CarregaQryRFBAlerta(TDMprincipal& dm) { return CarregaQryRFB(dm, kRelAlerta); }

std::shared_ptr<report::Report> TfrmRelRFBViagem(TDMprincipal& dm) { return TfrmRelRFB(dm, kRelViagem); }
std::shared_ptr<report::Report> TfrmRelRFBParada(TDMprincipal& dm) { return TfrmRelRFB(dm, kRelParada); }
std::shared_ptr<report::Report> TfrmRelRFBTrajet(TDMprincipal& dm) { return TfrmRelRFB(dm, kRelTrajet); }
std::shared_ptr<report::Report> TfrmRelRFBDesvio(TDMprincipal& dm) { return TfrmRelRFB(dm, kRelDesvio); }
std::shared_ptr<report::Report> TfrmRelRFBRotasx(TDMprincipal& dm) { return TfrmRelRFB(dm, kRelRotasx); }
std::shared_ptr<report::Report> TfrmRelRFBAlerta(TDMprincipal& dm) { return TfrmRelRFB(dm, kRelAlerta); }

} // namespace rel::reports
