/*
 * Turns ignition teleevents into one printed line per vehicle and day. CarregaQryIgnicao assembles
 * the statement, keeping events 0 and 1 ordered by carrier, vehicle and emission time.
 * TfrmRelatIgnicao reads the open query once through dayLinesOf, which cuts the rows into vehicles
 * and passes each vehicle's events to IgnitionDays, where dayLine totals each date. The detail's
 * beforePrint finds the current row among those lines and prints only on a day's first row, so the
 * query must be loaded before the form is built and must keep its rows while it prints.
 */
#include "reports/tracking/TfrmRelatIgnicao.h"

#include "db/FieldText.h"
#include "reports/frame/PageFrame.h"

#include <QLocale>
#include <algorithm>

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;

namespace {

// The fixed head of the text; it ends with a blank after "where".
const char kHead[] =
    "select distinct t4.Transportadora, t3.Veiculo, t2.DataHoraEm, t2.DataHoraRec, IdEvento=t2.Evento, t2.Latitude, "
    "t2.Longitude, t2.Validade, t2.Ignicao, EstadoVeic=CASE WHEN CHARINDEX('||', t2.ComplementoEvt) > 0 THEN "
    "LEFT(t2.ComplementoEvt, CHARINDEX('||', t2.ComplementoEvt)-1) ELSE CAST(t2.StatusVeic AS VARCHAR) END, "
    "t2.Localizacao from tTeleEvento t2 with (NOLOCK), tVeiculo t3 with (NOLOCK) inner join tUsuarioVeiculo as tu on "
    "t3.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario, tTransp t4 where ";

db::Query& QryIgnicao(TDMprincipal& dm) { return dm.query(QStringLiteral("QryIgnicao")); }

constexpr qint64 kSecondMs = 1000;
// 23:59:59 in seconds: a day fully on.
constexpr qint64 kDaySeconds = 86399;
// This is 86 399 000, the cap for a span on its own date, so a day that is fully on totals
// 23:59:59 and never 24:00:00.
constexpr qint64 kEndOfDayMs = kDaySeconds * kSecondMs;

qint64 msSinceMidnight(const QDateTime& at) { return at.time().msecsSinceStartOfDay(); }

QString timeOfDay(const QDateTime& at) { return db::timeText(at.time()); }

// round(1000 s / 86399), halves to the even neighbour: the share in tenths.
qint64 tenthsOfDay(qint64 seconds)
{
    // Uses whole-number arithmetic. For example, 43 200 s gives 43 200 000 / 86 399 = 500,
    // remainder 500; twice the remainder is far below 86 399, so the result is 500 tenths (50.0%).
    // 86 399 s gives exactly 1000 (100.0%).
    const qint64 scaled = 1000 * seconds;
    qint64 q = scaled / kDaySeconds;
    const qint64 twice = 2 * (scaled % kDaySeconds);
    if (twice > kDaySeconds || (twice == kDaySeconds && q % 2 == 1))
        ++q;
    return q;
}

// Summarises events[first, end), which are all of one date. When end is below events.size() the
// vehicle has later events, and that is what lets the day's last event run to 23:59:59.
IgnitionDayLine dayLine(std::span<const IgnitionEvent> events, std::size_t first, std::size_t end)
{
    const QDate date = events[first].at.date();
    qint64 totalMs = 0;
    const IgnitionEvent* firstOn = nullptr;
    const IgnitionEvent* lastOff = nullptr;
    for (std::size_t i = first; i < end; ++i) {
        const IgnitionEvent& e = events[i];
        if (e.on && !firstOn)
            firstOn = &e;
        if (!e.on)
            lastOff = &e;
        // Up to the next event, or to 23:59:59 when that is on a later date;
        // the last event counts nothing. Times within one date only: no
        // time-zone rule applies.
        const qint64 at = msSinceMidnight(e.at);
        // For example, on at 08:00 and off at 10:30 adds 9 000 000 ms; a following event at the
        // same or an earlier time adds nothing because of the check below.
        qint64 until = at;
        if (i + 1 < end)
            until = std::min(msSinceMidnight(events[i + 1].at), kEndOfDayMs);
        else if (i + 1 < events.size())
            until = kEndOfDayMs;
        if (e.on && until > at)
            totalMs += until - at;
    }
    // A day with only offs counts up to its last off: a lone off at 07:15 gives 7:15:00. Take an
    // off at 09:00, then an on at 18:00, with a later day following. The on adds 18:00 to 23:59:59
    // (21 599 s), the first event's 9 h are added here, and the total is 53 999 s.
    if (!firstOn)
        totalMs = lastOff ? msSinceMidnight(lastOff->at) : 0;
    else if (lastOff && lastOff->at < firstOn->at)
        totalMs += msSinceMidnight(events[first].at);

    const qint64 seconds = totalMs / kSecondMs;
    const qint64 tenthsOn = tenthsOfDay(seconds);
    const QString naoOcorreu = QStringLiteral("não ocorreu");
    // The off share is 1000 minus the tenths on, so the two printed shares always add up to 100.0;
    // the weekday name follows the default QLocale.
    return {
        .first = int(first),
        .data = db::dateText(date) + QStringLiteral(" - ") + QLocale().toString(date, QStringLiteral("ddd")),
        .totalLigado = db::timeText(QTime(0, 0).addSecs(int(seconds))),
        .perLigado = db::floatText(double(tenthsOn) / 10),
        .perDesligado = db::floatText(double(1000 - tenthsOn) / 10),
        .primeiraIg = firstOn ? timeOfDay(firstOn->at) : naoOcorreu,
        .ultimaDesig = lastOff ? timeOfDay(lastOff->at) : naoOcorreu,
    };
}

// The day lines of every vehicle of the open query, each with the query's
// row its day starts on (in `first`), in row order.
std::vector<IgnitionDayLine> dayLinesOf(db::Query& q)
{
    const db::Field transp = q.fieldByName(QStringLiteral("Transportadora"));
    const db::Field veiculo = q.fieldByName(QStringLiteral("Veiculo"));
    const db::Field dataHoraEm = q.fieldByName(QStringLiteral("DataHoraEm"));
    const db::Field idEvento = q.fieldByName(QStringLiteral("IdEvento"));
    std::vector<IgnitionDayLine> lines;
    std::vector<IgnitionEvent> events;
    // Row number of the current vehicle's first row. Adding it to each line's index within that
    // vehicle turns `first` into a row number that can be compared with recNo in beforePrint.
    int vehicleStart = 0;
    QString carrier, vehicle;
    const auto flush = [&] {
        for (IgnitionDayLine& line : IgnitionDays(events)) {
            line.first += vehicleStart;
            lines.push_back(std::move(line));
        }
        events.clear();
    };
    for (q.first(); !q.eof(); q.next()) {
        const QString c = transp.asString(), v = veiculo.asString();
        // A new vehicle starts when the carrier or vehicle text differs from the previous row's;
        // on the first row nothing has been collected yet, so it only sets them.
        if (!events.empty() && (c != carrier || v != vehicle)) {
            flush();
            vehicleStart = q.recNo();
        }
        carrier = c;
        vehicle = v;
        // Event 0 counts as on; event 1 and a null IdEvento count as off.
        events.push_back({dataHoraEm.asDateTime(), !idEvento.isNull() && idEvento.asInteger() == 0});
    }
    // Flushes the last vehicle; on an empty query nothing was collected, so no line results.
    flush();
    // The scan left the query past its last row.
    q.first();
    return lines;
}

// Left edge and width of the six columns (A4 portrait).
struct Column {
    qreal x, width;
};
constexpr Column kColumns[] = {{0, 120}, {125, 80}, {210, 70}, {285, 80}, {370, 160}, {535, 180}};

} // namespace

// Cuts the events into runs of consecutive equal dates, so the events must be in time order; a
// date that reappeared further on would get a second line.
std::vector<IgnitionDayLine> IgnitionDays(std::span<const IgnitionEvent> events)
{
    std::vector<IgnitionDayLine> lines;
    for (std::size_t first = 0; first < events.size();) {
        std::size_t end = first + 1;
        while (end < events.size() && events[end].at.date() == events[first].at.date())
            ++end;
        lines.push_back(dayLine(events, first, end));
        first = end;
    }
    return lines;
}

data::BuildResult CarregaQryIgnicao(TDMprincipal& dm)
{
    const data::Criteria& c = dm.criteria();
    // kHead ends in 'where ' and each optional fragment ends in AND, so the fixed conditions that
    // follow always close the clause, whichever fragments are present. Those conditions also make
    // the joins to tVeiculo and tTransp, and tUsuarioVeiculo limits the rows to the operator's
    // vehicles.
    const QString sql = QString::fromUtf8(kHead) + data::unlessAll(c.CmbBxTransp(), QStringLiteral("t4.Transportadora = :Transp AND "))
                        + data::unlessAll(c.CmbBxVeiculo(), QStringLiteral("t3.Veiculo = :Veic AND "))
                        + QStringLiteral("t2.Evento in ( 0, 1 ) and ")
                        + QStringLiteral("t2.IDTerminal = t3.IDTerminal and t3.IDTransp = t4.IDTransp and ")
                        + QStringLiteral("t2.DataHoraEm BETWEEN :DataInicial AND :DataFinal ")
                        + QStringLiteral("ORDER BY t4.Transportadora, t3.Veiculo, t2.DataHoraEm");
    return data::CarregaQry(dm, {
        .query = QryIgnicao(dm),
        .sql = data::Sql::composed(sql),
        .errorPrefix = QStringLiteral("Erro:CarregaQryIgnicao:"),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Utilização do Veículo' com os valores digitados na Seleção."),
    });
}

std::shared_ptr<report::Report> TfrmRelatIgnicao(TDMprincipal& dm)
{
    db::Query& q = QryIgnicao(dm);
    auto r = newReportForm(QStringLiteral("Utilização do Veículo"), q);

    Band& head = declareFrame(*r, dm, {.form = "TfrmRelatIgnicao", .title = QStringLiteral("UTILIZAÇÃO DO VEÍCULO"),
                                       .headerHeight = kLine + 4});
    constexpr const char* kHeadings[] = {"Data", "Total Ligado", "% Ligado", "% Desligado", "Primeira Ignição Ligada",
                                         "Última Ignição Desligada"};
    for (std::size_t i = 0; i < std::size(kHeadings); ++i)
        head.label({kColumns[i].x, kHeaderTop, kColumns[i].width, kLine}, QString::fromUtf8(kHeadings[i])).setBold();
    head.frame = report::Frame::bottomLine();

    Band& carrier = r->addGroup(QStringLiteral("Transportadora"), kLine + 4);
    carrier.label({0, 2, 85, kLine}, QStringLiteral("Transportadora:")).setBold();
    carrier.dataText({85, 2, 400, kLine}, q, QStringLiteral("Transportadora")).setBold();
    Band& vehicle = r->addGroup(QStringLiteral("Veiculo"), kLine + 2);
    vehicle.label({0, 0, 50, kLine}, QStringLiteral("Veículo:")).setBold();
    vehicle.dataText({50, 0, 300, kLine}, q, QStringLiteral("Veiculo")).setBold();

    // One line per vehicle and day, on the row its day starts on.
    Band& det = r->addBand(BandKind::Detail, kLine);
    static const char* const kNames[] = {"QRLData", "QRLTotalLigado", "QRLPerligado", "QRLPerDesligado", "QRLPrimeiraIg",
                                         "QRLUltimaDesig"};
    std::vector<report::Control*> labels;
    for (std::size_t i = 0; i < std::size(kNames); ++i)
        labels.push_back(&det.label({kColumns[i].x, 0, kColumns[i].width, kLine}, {}).setName(QString::fromLatin1(kNames[i])));
    // The lines are worked out here, once, from the query as it stands when the form is built, and
    // every copy of the handler shares them. Their `first` values rise with row order, which
    // lower_bound needs.
    det.beforePrint = [&q, labels, lines = std::make_shared<const std::vector<IgnitionDayLine>>(dayLinesOf(q))](bool& print) {
        const int row = q.recNo();
        const auto line = std::lower_bound(lines->begin(), lines->end(), row,
                                           [](const IgnitionDayLine& l, int r) { return l.first < r; });
        // For example, for a vehicle whose days start on rows 0 and 4, row 4 finds its own line
        // and prints, while row 2 finds the line for row 4 and prints nothing.
        print = line != lines->end() && line->first == row;
        if (!print)
            return;
        const QString* texts[] = {&line->data, &line->totalLigado, &line->perLigado, &line->perDesligado,
                                  &line->primeiraIg, &line->ultimaDesig};
        for (std::size_t i = 0; i < labels.size(); ++i)
            labels[i]->caption = *texts[i];
    };
    return r;
}

} // namespace rel::reports
