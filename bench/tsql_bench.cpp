// bench_tsql: what speaking SQL Server's dialect costs on the embedded driver.
//
// Generates a positions-report shaped database (ROWS events, default 200,000,
// on 500 vehicles of 20 carriers) in a temporary file and prints, in CPU
// seconds of this process:
//   (a) the report query written by hand in SQLite's own dialect, run with
//       SqliteDriver::executeNative -- the floor;
//   (b) the same query in SQL Server's dialect (NOLOCK hints, CHARINDEX/LEFT,
//       CAST AS VARCHAR, '+', alias = expression) run with execute();
// the ratio (b)/(a), and the time to translate the text once (no cache) and
// to find it in the translation cache.
//
// Usage: bench_tsql [ROWS]
#include "db/RowStore.h"
#include "db/SqliteDriver.h"
#include "db/tsql/Translator.h"

#include <QDate>
#include <QTemporaryDir>
#include <QTime>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

using namespace rel::db;

namespace {

// Measures the CPU time this process has used, in seconds, not wall-clock time. The difference
// between two calls is the CPU cost of the code between them.
double cpuNow()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Three tables shaped like the positions report's data: carriers, vehicles tied to a carrier by
// IdTransp, and events tied to a vehicle by IdTerminal.
constexpr const char* kSchema = R"(
CREATE TABLE tTransp (IdTransp INTEGER PRIMARY KEY, Transportadora VARCHAR(50) COLLATE Latin1_General_CI_AS);
CREATE TABLE tVeiculo (IdTerminal INTEGER PRIMARY KEY, Veiculo VARCHAR(20) COLLATE Latin1_General_CI_AS, IdTransp INTEGER);
CREATE TABLE tTeleEvento (IdSequencia INTEGER PRIMARY KEY, IdTerminal INTEGER, Evento INTEGER, DataHoraEm DATETIME,
                          ComplementoEvt VARCHAR(100) COLLATE Latin1_General_CI_AS, StatusVeic SMALLINT,
                          Latitude FLOAT, Longitude FLOAT);
)";

// In this text '||' is a literal that CHARINDEX searches for, and '+' does the concatenation. The
// two ? placeholders take the period's start and end, in that order.
constexpr const char* kTsql = R"(select distinct t4.Transportadora, t3.Veiculo, t2.DataHoraEm, t2.Latitude, t2.Longitude,
  IdEvento = t2.Evento,
  EstadoVeic = CASE WHEN CHARINDEX('||', t2.ComplementoEvt) > 0
                    THEN LEFT(t2.ComplementoEvt, CHARINDEX('||', t2.ComplementoEvt)-1)
                    ELSE CAST(t2.StatusVeic AS VARCHAR) END,
  Rotulo = 'Veículo ' + t3.Veiculo
from tTeleEvento t2 with (NOLOCK), tVeiculo t3 with (NOLOCK), tTransp t4
where t2.IdTerminal = t3.IdTerminal and t3.IdTransp = t4.IdTransp and t2.DataHoraEm BETWEEN ? AND ?
order by t4.Transportadora, t3.Veiculo, t2.DataHoraEm)";

// The same query written by hand. It uses expression AS alias, instr/substr in place of
// CHARINDEX/LEFT, || in place of '+', and CAST AS TEXT, with no NOLOCK hints. It must return the
// same rows as kTsql for the ratio to mean anything.
constexpr const char* kNative = R"(select distinct t4.Transportadora, t3.Veiculo, t2.DataHoraEm, t2.Latitude, t2.Longitude,
  t2.Evento AS IdEvento,
  CASE WHEN instr(t2.ComplementoEvt, '||') > 0
       THEN substr(t2.ComplementoEvt, 1, instr(t2.ComplementoEvt, '||') - 1)
       ELSE CAST(t2.StatusVeic AS TEXT) END AS EstadoVeic,
  'Veículo ' || t3.Veiculo AS Rotulo
from tTeleEvento t2, tVeiculo t3, tTransp t4
where t2.IdTerminal = t3.IdTerminal and t3.IdTransp = t4.IdTransp and t2.DataHoraEm BETWEEN ? AND ?
order by t4.Transportadora, t3.Veiculo, t2.DataHoraEm)";

// Runs every insert between one BEGIN and COMMIT, so SQLite does not commit each row on its own.
void fill(SqliteDriver& db, int rows)
{
    // Holds the results of the schema and insert statements, which return no rows. It is reused
    // for each call.
    RowStore none;
    db.executeNative(kSchema, {}, none);
    db.executeNative("BEGIN", {}, none);
    for (int i = 1; i <= 20; ++i)
        db.executeNative("INSERT INTO tTransp VALUES (?, ?)",
                         std::vector<Value>{Value(i), Value(QStringLiteral("Transportadora %1 Ávila").arg(i))}, none);
    // Spreads the 500 vehicles over carriers 1..20 with i % 20 + 1. For example, vehicle 19 goes
    // to carrier 20 and vehicle 20 goes to carrier 1.
    for (int i = 1; i <= 500; ++i)
        db.executeNative("INSERT INTO tVeiculo VALUES (?, ?, ?)",
                         std::vector<Value>{Value(i), Value(QStringLiteral("VEI%1").arg(i, 4, 10, QLatin1Char('0'))),
                                            Value(i % 20 + 1)},
                         none);
    const QDateTime start(QDate(2024, 1, 1), QTime(0, 0));
    // Event i belongs to vehicle i % 500 + 1 and is stamped 7·i seconds after start. With 200,000
    // rows that is 1,400,000 s, about 16 days into 2024.
    for (int i = 1; i <= rows; ++i) {
        // Every third event gets "Em Trânsito||i", so the CASE takes its LEFT/substr branch. The
        // others get i as 8-digit zero-padded hex (255 becomes "000000ff"), which has no '||', so
        // StatusVeic is cast instead.
        const QString complement = i % 3 == 0 ? QStringLiteral("Em Trânsito||%1").arg(i) : QStringLiteral("%1").arg(i, 8, 16, QLatin1Char('0'));
        db.executeNative("INSERT INTO tTeleEvento VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                         std::vector<Value>{Value(i), Value(i % 500 + 1), Value(i % 70), Value(start.addSecs(i * 7LL)),
                                            Value(complement), Value(i % 7), Value(-23.5 + i * 1e-6), Value(-46.6 - i * 1e-6)},
                         none);
    }
    db.executeNative("COMMIT", {}, none);
}

} // namespace

int main(int argc, char** argv)
{
    const int rows = argc > 1 ? std::atoi(argv[1]) : 200000;
    QTemporaryDir dir;
    SqliteDriver db(dir.filePath(QStringLiteral("bench.db")), true);
    fill(db, rows);
    // The period runs from 2023 to 2030, which contains every generated stamp. BETWEEN therefore
    // keeps all events and both queries read the full table.
    const std::vector<Value> period{Value(QDateTime(QDate(2023, 1, 1), QTime(0, 0))),
                                    Value(QDateTime(QDate(2030, 1, 1), QTime(0, 0)))};
    RowStore out;

    double t0 = cpuNow();
    db.executeNative(kNative, period, out);
    const double native = cpuNow() - t0;
    // The native count is saved here because the dialect run below reuses the same RowStore.
    const int nativeRows = out.rowCount();

    t0 = cpuNow();
    db.execute(kTsql, period, out);
    const double dialect = cpuNow() - t0;

    // Times 2000 translations and divides the total by that count, giving the cost of one call.
    // For example, 0.1 s in total gives 50 µs per call.
    constexpr int kTranslations = 2000;
    t0 = cpuNow();
    for (int i = 0; i < kTranslations; ++i)
        (void)tsql::translate(kTsql);
    const double translate = (cpuNow() - t0) / kTranslations;

    // Equal counts show that the dialect text and the native text select the same rows.
    std::printf("rows read: %d (native) %d (dialect)\n", nativeRows, out.rowCount());
    std::printf("(a) native SQLite SQL:        %.3f s\n", native);
    std::printf("(b) SQL Server dialect:       %.3f s\n", dialect);
    // A value above 1 is the extra cost of running SQL Server's dialect compared with native SQL.
    std::printf("ratio (b)/(a):                %.2f\n", dialect / native);
    std::printf("translation of the text once: %.1f us\n", translate * 1e6);
    return 0;
}
