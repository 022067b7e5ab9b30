// bench_db: what the database layer costs over bare SQLite.
//
// Generates a table of ROWS rows (default 1,000,000) with 12 mixed columns
// (integers, reals, texts, date-times) in a temporary SQLite file, then
//   (a) steps "SELECT * ..." with the bare sqlite3 C API, reading every
//       column with sqlite3_column_text -- the floor;
//   (b) opens the same statement as a Query through the layer and reads
//       every field's text();
// and prints the time of each, the ratio (b)/(a), and the memory the open
// query holds per row above the raw data size (from RowStore::memoryBytes
// and from the process's resident set, /proc/self/status). Times are CPU
// seconds of this process.
//
// Usage: bench_db [ROWS]
#include "db/Connection.h"
#include "db/Query.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace rel::db;

namespace {

// Process CPU time: the machine may be shared, and wall-clock time would
// then measure the neighbours as much as this code. Everything runs on one
// thread, so CPU time is the time of the work.
struct Clock {
    using time_point = double;
    static double now()
    {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
    }
};

double secondsSince(Clock::time_point start)
{
    return Clock::now() - start;
}

// A field of /proc/self/status in bytes ("VmRSS", "VmHWM").
long long statusBytes(const char* key)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line))
        if (line.rfind(prefix, 0) == 0)
            return std::atoll(line.c_str() + prefix.size()) * 1024;
    return 0;
}

// Clears the high-water mark so VmHWM measures from now on.
void resetPeak()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "sqlite: %s\n", sqlite3_errmsg(db));
        std::exit(1);
    }
}

void generate(const QString& path, int rows)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db);
    check(sqlite3_exec(db,
                       "PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;"
                       "CREATE TABLE tPosicao (IdPosicao INTEGER, IdTerminal INTEGER, Evento SMALLINT, Velocidade INTEGER,"
                       " Latitude FLOAT, Longitude FLOAT, Temperatura FLOAT, Veiculo VARCHAR(20),"
                       " Transportadora VARCHAR(50), Complemento VARCHAR(100), DataHoraEm DATETIME, DataHoraRec DATETIME)",
                       nullptr, nullptr, nullptr),
          db);
    check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO tPosicao VALUES (?,?,?,?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr), db);
    const char* const carriers[] = {"Transportadora Ávila", "Expresso São João", "Rodoviário Sul", "Cargas Norte"};
    char text[128];
    for (int i = 0; i < rows; ++i) {
        sqlite3_bind_int64(insert, 1, i + 1);
        sqlite3_bind_int64(insert, 2, 1000 + i % 500);
        sqlite3_bind_int(insert, 3, i % 40);
        sqlite3_bind_int(insert, 4, i % 120);
        sqlite3_bind_double(insert, 5, -23.5 + (i % 10000) * 0.0001234);
        sqlite3_bind_double(insert, 6, -46.6 - (i % 7919) * 0.0000917);
        if (i % 10 == 0)
            sqlite3_bind_null(insert, 7);
        else
            sqlite3_bind_double(insert, 7, 4.5 + (i % 13) * 0.25);
        std::snprintf(text, sizeof text, "VEI%04d", i % 500);
        sqlite3_bind_text(insert, 8, text, -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 9, carriers[i % 4], -1, SQLITE_STATIC);
        std::snprintf(text, sizeof text, "%08X%08X%08X", i * 2654435761u, i, i ^ 0x5a5a5a5a);
        sqlite3_bind_text(insert, 10, text, -1, SQLITE_TRANSIENT);
        const int second = i * 7;
        std::snprintf(text, sizeof text, "2012-%02d-%02d %02d:%02d:%02d.%03d", 1 + second / 2592000 % 12,
                      1 + second / 86400 % 28, second / 3600 % 24, second / 60 % 60, second % 60, i % 1000);
        sqlite3_bind_text(insert, 11, text, -1, SQLITE_TRANSIENT);
        text[18] = static_cast<char>('0' + (text[18] - '0' + 3) % 10);
        sqlite3_bind_text(insert, 12, text, -1, SQLITE_TRANSIENT);
        check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);
    sqlite3_close(db);
}

constexpr const char* kSelect = "SELECT * FROM tPosicao";

struct Floor {
    double seconds;
    long long rawBytes; // text bytes as SQLite holds them, 8 per number
    long long checksum;
};

Floor bareSqlite(const QString& path)
{
    sqlite3* db = nullptr;
    check(sqlite3_open(path.toUtf8().constData(), &db), db);
    const auto start = Clock::now();
    sqlite3_stmt* stmt = nullptr;
    check(sqlite3_prepare_v2(db, kSelect, -1, &stmt, nullptr), db);
    const int columns = sqlite3_column_count(stmt);
    Floor floor{0, 0, 0};
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            const int type = sqlite3_column_type(stmt, c);
            const unsigned char* text = sqlite3_column_text(stmt, c);
            const int bytes = sqlite3_column_bytes(stmt, c);
            floor.checksum += text ? text[0] + bytes : 0;
            floor.rawBytes += type == SQLITE_TEXT ? bytes : type == SQLITE_NULL ? 0 : 8;
        }
    }
    sqlite3_finalize(stmt);
    floor.seconds = secondsSince(start);
    sqlite3_close(db);
    return floor;
}

} // namespace

int main(int argc, char** argv)
{
    const int rows = argc > 1 ? std::atoi(argv[1]) : 1'000'000;
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bench.db"));
    std::printf("generating %d rows x 12 columns...\n", rows);
    generate(path, rows);

    const Floor floor = bareSqlite(path);

    Connection connection(QStringLiteral("bench"), QStringLiteral("dbCentral"), {});
    connection.setTarget(Target::sqlite(path));
    connection.open();
    Query query(connection);
    query.setSql(QString::fromLatin1(kSelect));

    const long long rssBefore = statusBytes("VmRSS");
    resetPeak();
    const auto start = Clock::now();
    query.open();
    const double openSeconds = secondsSince(start);
    const long long rssOpen = statusBytes("VmRSS");
    long long checksum = 0;
    for (; !query.eof(); query.next())
        for (int c = 0; c < query.fieldCount(); ++c) {
            const QString text = query.field(c).text();
            checksum += text.isEmpty() ? 0 : text.at(0).unicode() + text.size();
        }
    const double layerSeconds = secondsSince(start);
    const long long peak = statusBytes("VmHWM");

    const double rawPerRow = static_cast<double>(floor.rawBytes) / rows;
    const double storePerRow = static_cast<double>(query.rows().memoryBytes()) / rows;
    const double rssPerRow = static_cast<double>(rssOpen - rssBefore) / rows;
    const double peakPerRow = static_cast<double>(peak - rssBefore) / rows;
    std::printf("rows                              %d\n", query.recordCount());
    std::printf("(a) bare sqlite3 step + column_text %8.3f s\n", floor.seconds);
    std::printf("(b) Query open + every text()       %8.3f s  (open %.3f s)\n", layerSeconds, openSeconds);
    std::printf("ratio (b)/(a)                       %8.2f   (goal <= 1.5)\n", layerSeconds / floor.seconds);
    std::printf("raw data per row                    %8.1f bytes\n", rawPerRow);
    std::printf("row store per row                   %8.1f bytes  -> %.1f above raw (goal <= 200)\n", storePerRow,
                storePerRow - rawPerRow);
    std::printf("resident growth per row (open)      %8.1f bytes  -> %.1f above raw\n", rssPerRow, rssPerRow - rawPerRow);
    std::printf("peak resident growth per row        %8.1f bytes  -> %.1f above raw\n", peakPerRow,
                peakPerRow - rawPerRow);
    std::printf("checksums                           %lld %lld\n", floor.checksum, checksum);
    return 0;
}
