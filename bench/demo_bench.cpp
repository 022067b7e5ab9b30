// bench_demo: how fast the demo central database is generated.
//
// Generates the demo database at VEHICLES x DAYS (default 500 x 30, about
// 4.3 million teleevents at one per vehicle every five minutes) in a
// temporary folder and prints teleevents per second -- by process CPU time
// (the machine may be shared) and by wall-clock time -- the load and index
// phases, and the file size. As a floor it also inserts the same number of
// rows of the same 28 columns with constant values through one prepared
// statement in one transaction, into the same tables (so with the index the
// load keeps), and prints the ratio of the generator's CPU time to that
// floor's.
//
// Usage: bench_demo [VEHICLES [DAYS]]
#include "db/SqliteDriver.h"
#include "embedded/Demo.h"
#include "embedded/Install.h"
#include "embedded/Schema.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

double cpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "bench_demo: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

// The floor: the same number of teleevent rows, constant values.
double floorSeconds(const QString& path, long long rows)
{
    rel::db::SqliteDriver driver(path, true);
    sqlite3* db = driver.handle();
    exec(db, "PRAGMA page_size = 16384; PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; "
             "PRAGMA locking_mode = EXCLUSIVE; PRAGMA cache_size = -262144");
    rel::embedded::applySchema(db, rel::embedded::SchemaPart::Tables);
    const double start = cpuSeconds();
    exec(db, "BEGIN");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO tTeleEvento VALUES (?, 100101, 'TLG-101', 140, NULL, "
                       "'2026-03-10 10:00:00.000', '2026-03-10 10:00:05.000', -23.4538, -46.5333, 0, "
                       "'Rod. Presidente Dutra (BR-116), km 231 - Guarulhos/SP', 80, 2, 1, 2, NULL, NULL, "
                       "4, 2, 0, 2, 0, 0, 1, -1000.0, NULL, -1000, 123456)",
                       -1, &stmt, nullptr);
    for (long long i = 1; i <= rows; ++i) {
        sqlite3_bind_int64(stmt, 1, i);
        sqlite3_step(stmt);
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    exec(db, "COMMIT");
    return cpuSeconds() - start;
}

} // namespace

int main(int argc, char** argv)
{
    rel::embedded::install();
    rel::embedded::DemoOptions options;
    options.vehicles = argc > 1 ? std::atoi(argv[1]) : 500;
    options.days = argc > 2 ? std::atoi(argv[2]) : 30;
    QTemporaryDir dir;

    QElapsedTimer wall;
    wall.start();
    const double cpuStart = cpuSeconds();
    const rel::embedded::DemoResult r = rel::embedded::generateDemo(dir.filePath(QStringLiteral("demo.db")), options);
    const double cpu = cpuSeconds() - cpuStart;
    const double wallSeconds = wall.nsecsElapsed() / 1e9;
    const double floor = floorSeconds(dir.filePath(QStringLiteral("floor.db")), r.teleevents);

    std::printf("demo %d vehicles x %d days: %lld teleevents, file %.1f MB\n", options.vehicles, options.days,
                static_cast<long long>(r.teleevents), r.fileBytes / 1e6);
    std::printf("  CPU  %.2f s  -> %.0f teleevents/s (goal >= 200000)\n", cpu, r.teleevents / cpu);
    std::printf("  wall %.2f s  -> %.0f teleevents/s (load %.2f s, indexes %.2f s)\n", wallSeconds,
                r.teleevents / wallSeconds, r.loadSeconds, r.indexSeconds);
    std::printf("  floor (bare inserts of as many rows) CPU %.2f s; generator / floor = %.2f\n", floor, cpu / floor);
    return 0;
}
