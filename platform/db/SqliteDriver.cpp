// Result column kinds, in order of trust: the declared type of the column a
// result comes from (sqlite3_column_decltype); else what the translator knows
// of the expression (CAST target, DATEADD, string functions...); else the
// first row's value, where a text in the storage form of a date-time makes a
// date-time column. Text cells of a date-time column become date-time cells.
#include "db/SqliteDriver.h"

#include "db/DbError.h"
#include "db/tsql/Runtime.h"
#include "db/tsql/Storage.h"
#include "db/tsql/Translator.h"

#include <QDate>
#include <QTime>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <list>
#include <optional>
#include <thread>
#include <memory>
#include <mutex>
#include <sqlite3.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace rel::db {

namespace {

using tsql::ColumnHint;
using tsql::Plan;
using tsql::Step;

struct Registry {
    std::mutex mutex;
    std::unordered_map<QString, SqliteDriver::Procedure> procedures; // key: lower-case name
    std::vector<SqliteDriver::Installer> installers;
};

Registry& registry()
{
    static Registry r;
    return r;
}

// How long a statement waits for another writer's lock before failing, as a
// server would make it wait a little rather than refuse at once.
constexpr int kEsperaBloqueioMs = 5000;

QString fileOf(sqlite3* db)
{
    const char* file = sqlite3_db_filename(db, "main");
    return QString::fromUtf8(file && *file ? file : ":memory:");
}

bool hasNoTables(sqlite3* db)
{
    sqlite3_stmt* stmt = nullptr;
    bool empty = false;
    if (sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM sqlite_master", -1, &stmt, nullptr) == SQLITE_OK
        && sqlite3_step(stmt) == SQLITE_ROW)
        empty = sqlite3_column_int64(stmt, 0) == 0;
    sqlite3_finalize(stmt);
    return empty;
}

// The failure as the user should read it: the conditions of the file itself
// (empty, not a database, read-only, locked) and a missing table say what is
// wrong with which file or table, in Portuguese; a missing dbo_ function is
// put the way SQL Server says it; anything else keeps SQLite's message.
[[noreturn]] void fail(sqlite3* db)
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(db));
    switch (sqlite3_errcode(db)) {
    case SQLITE_READONLY:
        throw DbError(QStringLiteral("O arquivo do banco de dados \"%1\" é somente leitura: o programa precisa gravar "
                                     "nele (sessão do operador). Verifique as permissões do arquivo.")
                          .arg(fileOf(db)));
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        throw DbError(QStringLiteral("O banco de dados \"%1\" está bloqueado por outro programa há mais de %2 segundos. "
                                     "Tente novamente em instantes.")
                          .arg(fileOf(db))
                          .arg(kEsperaBloqueioMs / 1000));
    case SQLITE_NOTADB:
        throw DbError(QStringLiteral("O arquivo \"%1\" não é um banco de dados.").arg(fileOf(db)));
    default:
        break;
    }
    static const QString kNoTable = QStringLiteral("no such table: ");
    if (message.startsWith(kNoTable)) {
        const QString table = message.mid(kNoTable.size());
        if (hasNoTables(db))
            throw DbError(QStringLiteral("O arquivo \"%1\" está vazio (sem a tabela \"%2\"): não contém o banco de dados "
                                         "da central.")
                              .arg(fileOf(db), table));
        throw DbError(QStringLiteral("A tabela \"%1\" não existe no banco de dados \"%2\".").arg(table, fileOf(db)));
    }
    static const QString kNoFunction = QStringLiteral("no such function: dbo_");
    if (message.startsWith(kNoFunction, Qt::CaseInsensitive))
        throw DbError(QStringLiteral("Cannot find either column \"dbo\" or the user-defined function or aggregate "
                                     "\"dbo.%1\", or the name is ambiguous.")
                          .arg(message.mid(kNoFunction.size())));
    throw DbError(message);
}

// Owns a prepared statement for the duration of one execution.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement() = default;
    Statement(sqlite3* db, std::string_view sql, const char** tail = nullptr)
    {
        if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, tail) != SQLITE_OK)
            fail(db);
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt); }
    sqlite3_stmt* release() { return std::exchange(stmt, nullptr); }
};

// Binds markers 1..N of the statement from params[0..N-1]; translated
// statements number their markers (?N), plain ones take them in order.
void bindParams(sqlite3* db, sqlite3_stmt* stmt, std::span<const Value> params)
{
    const int markers = sqlite3_bind_parameter_count(stmt);
    if (markers > static_cast<int>(params.size()))
        throw DbError(QStringLiteral("The statement has %1 parameter markers but %2 values were supplied.")
                          .arg(markers)
                          .arg(params.size()));
    for (int i = 0; i < markers; ++i) {
        const Value& v = params[static_cast<std::size_t>(i)];
        int rc;
        if (v.isNull() || (v.isDateTime() && !v.dateTime().isValid()))
            rc = sqlite3_bind_null(stmt, i + 1);
        else if (v.isInteger())
            rc = sqlite3_bind_int64(stmt, i + 1, v.integer());
        else if (v.isFloat())
            rc = sqlite3_bind_double(stmt, i + 1, v.floating());
        else if (v.isDateTime()) {
            const std::string text = tsql::dateTimeText(v.dateTime());
            rc = sqlite3_bind_text(stmt, i + 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        } else {
            const QByteArray utf8 = v.string().toUtf8();
            rc = sqlite3_bind_text(stmt, i + 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            fail(db);
    }
}

std::string_view columnText(sqlite3_stmt* stmt, int c)
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
    return {p ? p : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))};
}

// The result columns of a statement already stepped once (`rc`).
std::vector<ColumnInfo> describeColumns(sqlite3_stmt* stmt, int rc, std::span<const ColumnHint> hints)
{
    const int columns = sqlite3_column_count(stmt);
    std::vector<ColumnInfo> info(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        ColumnInfo& col = info[static_cast<std::size_t>(c)];
        col.name = QString::fromUtf8(sqlite3_column_name(stmt, c));
        col.kind = tsql::kindOfDeclaredType(sqlite3_column_decltype(stmt, c), &col.size);
        if (col.kind == FieldKind::Unknown && static_cast<std::size_t>(c) < hints.size()) {
            col.kind = hints[static_cast<std::size_t>(c)].kind;
            col.size = hints[static_cast<std::size_t>(c)].size;
        }
        if (col.kind != FieldKind::Unknown || rc != SQLITE_ROW)
            continue;
        switch (sqlite3_column_type(stmt, c)) {
        case SQLITE_INTEGER: col.kind = FieldKind::Integer; break;
        case SQLITE_FLOAT: col.kind = FieldKind::Float; break;
        case SQLITE_TEXT:
            col.kind = tsql::looksLikeStoredDateTime(columnText(stmt, c)) ? FieldKind::DateTime : FieldKind::String;
            break;
        default: break;
        }
    }
    return info;
}

// Steps a statement (already stepped once: `rc`) to its end, filling `out`.
// `afterRow(out)` runs after each row is added; it may take the rows added
// so far (leaving `out` empty with its columns), and stops the reading when
// it returns false.
template <class AfterRow>
void fillRows(sqlite3* db, sqlite3_stmt* stmt, int rc, std::span<const ColumnHint> hints, RowStore& out,
              AfterRow afterRow)
{
    std::vector<ColumnInfo> info = describeColumns(stmt, rc, hints);
    const int columns = static_cast<int>(info.size());
    std::vector<char> dateColumn(info.size());
    for (std::size_t c = 0; c < info.size(); ++c)
        dateColumn[c] = info[c].kind == FieldKind::DateTime;
    out.setColumns(std::move(info));
    while (rc == SQLITE_ROW) {
        out.beginRow();
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL: out.addNull(); break;
            case SQLITE_INTEGER: out.addInteger(sqlite3_column_int64(stmt, c)); break;
            case SQLITE_FLOAT: out.addFloat(sqlite3_column_double(stmt, c)); break;
            default: {
                const std::string_view text = columnText(stmt, c);
                if (dateColumn[static_cast<std::size_t>(c)]) {
                    if (const auto dt = tsql::parseStoredDateTime(text)) {
                        out.addDateTime(*dt);
                        break;
                    }
                }
                out.addText(text);
                break;
            }
            }
        }
        out.endRow();
        if (!afterRow(out))
            return;
        rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE)
        fail(db);
}

// Runs a statement to its end; when `out` is given and the statement returns
// columns, its rows go there.
void runStatement(sqlite3* db, sqlite3_stmt* stmt, std::span<const Value> params, std::span<const ColumnHint> hints,
                  RowStore* out)
{
    bindParams(db, stmt, params);
    int rc = sqlite3_step(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(db);
    if (out && sqlite3_column_count(stmt) > 0) {
        fillRows(db, stmt, rc, hints, *out, [](const RowStore&) { return true; });
        return;
    }
    while (rc == SQLITE_ROW)
        rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE)
        fail(db);
}

} // namespace

// Recently translated batches by text: builders re-run the same text with
// new parameter values, so each text is translated once.
struct SqliteDriver::PlanCache {
    static constexpr std::size_t kCapacity = 64;
    std::list<std::pair<std::string, std::shared_ptr<const Plan>>> entries; // most recent first
    std::unordered_map<std::string_view, decltype(entries)::iterator> index;

    std::shared_ptr<const Plan> get(const std::string& sql)
    {
        if (const auto it = index.find(sql); it != index.end()) {
            entries.splice(entries.begin(), entries, it->second);
            return it->second->second;
        }
        auto plan = std::make_shared<const Plan>(tsql::translate(sql));
        entries.emplace_front(sql, plan);
        index.emplace(entries.front().first, entries.begin());
        if (entries.size() > kCapacity) {
            index.erase(entries.back().first);
            entries.pop_back();
        }
        return plan;
    }
};

// Prepared statements by text, idle ones only: reports re-run the same
// statements with new parameter values (a lookup per printed row), so each
// is prepared once. A statement in use is out of the cache -- a procedure
// or function may run the same text while it steps -- and goes back reset,
// its bindings cleared, which also ends its read of the database.
struct SqliteDriver::StatementCache {
    static constexpr std::size_t kCapacity = 32;
    std::list<std::pair<std::string, sqlite3_stmt*>> idle; // most recent first

    StatementCache() = default;
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;
    ~StatementCache()
    {
        for (const auto& entry : idle)
            sqlite3_finalize(entry.second);
    }

    // A prepared statement for `sql`, from the cache or new, back in the
    // cache when the lease ends.
    class Lease {
    public:
        Lease(StatementCache& cache, sqlite3* db, const std::string& sql) : cache_(cache), sql_(sql)
        {
            const auto it = std::find_if(cache.idle.begin(), cache.idle.end(),
                                         [&](const auto& entry) { return entry.first == sql; });
            if (it != cache.idle.end()) {
                stmt = it->second;
                cache.idle.erase(it);
            } else {
                stmt = Statement(db, sql).release();
            }
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease()
        {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
            cache_.idle.emplace_front(sql_, stmt);
            if (cache_.idle.size() > kCapacity) {
                sqlite3_finalize(cache_.idle.back().second);
                cache_.idle.pop_back();
            }
        }

        sqlite3_stmt* stmt = nullptr;

    private:
        StatementCache& cache_;
        const std::string& sql_;
    };
};

SqliteDriver::SqliteDriver(const QString& path, bool create)
    : SqliteDriver(path, SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0))
{
}

SqliteDriver::SqliteDriver(const QString& path, int openFlags)
    : plans_(std::make_unique<PlanCache>()),
      statements_(std::make_unique<StatementCache>()),
      readers_(std::make_shared<Readers>())
{
    // One connection serves one thread: no per-call locking of the handle.
    const int flags = openFlags | SQLITE_OPEN_NOMUTEX;
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError(QStringLiteral("%1: %2").arg(message, path));
    }
    try {
        // "name" is always an identifier: a misspelt quoted column must fail,
        // never turn into a string literal.
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
        sqlite3_db_config(db_, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
        sqlite3_busy_timeout(db_, kEsperaBloqueioMs);
        // Reports sort and de-duplicate hundreds of thousands of rows. The
        // sorter works in memory up to the cache size and spills the rest to
        // temporary files in the session directory, so a month of positions
        // does not hold a second copy of its rows in memory while the query
        // layer collects them. Report queries scan the period index in
        // order, so a small page cache serves them as well as a large one.
        // The file itself is read through a memory map: a vehicle's rows in
        // time order lie on a different page nearly every row (the central
        // writes every vehicle's events as they come), and copying each page
        // out of the system's file cache cost as much as the rest of the
        // fetch. The mapped pages are that file cache, shared and reclaimable;
        // they show in the resident size without being the program's own.
        if (sqlite3_exec(db_, "PRAGMA temp_store = FILE; PRAGMA cache_size = -8192; PRAGMA mmap_size = 2147418112",
                         nullptr, nullptr, nullptr)
            != SQLITE_OK)
            fail(db_);
        tsql::installRuntime(db_);
        std::vector<Installer> installers;
        {
            std::lock_guard lock(registry().mutex);
            installers = registry().installers;
        }
        for (const Installer& install : installers)
            install(db_);
    } catch (...) {
        sqlite3_close_v2(db_);
        throw;
    }
}

SqliteDriver::~SqliteDriver()
{
    statements_.reset();
    sqlite3_close_v2(db_);
}

// Read-only connections to the same file, idle between the results they read
// ahead; shared with the feeds, which give theirs back when they end. A read
// holds the file's shared lock until its last row, and a write on the main
// connection could not commit before then: it waits for the reads to end
// instead of failing after the busy timeout. A read never waits for the code
// taking its rows, so it always ends.
struct SqliteDriver::Readers {
    std::mutex mutex;
    std::condition_variable readingEnded;
    std::vector<std::unique_ptr<SqliteDriver>> idle;
    int reading = 0;

    void beginReading()
    {
        std::lock_guard lock(mutex);
        ++reading;
    }

    void endReading()
    {
        {
            std::lock_guard lock(mutex);
            --reading;
        }
        readingEnded.notify_all();
    }

    void waitForReads()
    {
        std::unique_lock lock(mutex);
        readingEnded.wait(lock, [&] { return reading == 0; });
    }

    std::unique_ptr<SqliteDriver> take(const QString& path)
    {
        {
            std::lock_guard lock(mutex);
            if (!idle.empty()) {
                std::unique_ptr<SqliteDriver> reader = std::move(idle.back());
                idle.pop_back();
                return reader;
            }
        }
        return std::unique_ptr<SqliteDriver>(new SqliteDriver(path, SQLITE_OPEN_READONLY));
    }

    void giveBack(std::unique_ptr<SqliteDriver> reader)
    {
        std::lock_guard lock(mutex);
        idle.push_back(std::move(reader));
    }
};

// What the reading thread hands the caller: batches of rows in order, then
// the end or the failure that stopped it.
struct SqliteDriver::AheadChannel {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<RowStore> batches;
    bool ended = false;
    std::optional<std::string> failure;
    std::atomic<bool> cancelled{false};
};

namespace {

// The first batch is small so the caller starts soon; later ones are larger
// so handing them over costs little against reading them.
constexpr int kFirstBatchRows = 64;
constexpr int kBatchRows = 1024;
// The caller's store takes over a batch's blocks as they are: blocks about
// the size of a batch leave little of them unused.
constexpr std::size_t kBatchBlockBytes = 256 * 1024;

} // namespace

class SqliteDriver::AheadFeed : public RowFeed {
public:
    AheadFeed(std::shared_ptr<Readers> readers, std::unique_ptr<SqliteDriver> reader, std::string sql,
              std::vector<Value> params, std::vector<tsql::ColumnHint> hints)
        : readers_(std::move(readers)), reader_(std::move(reader))
    {
        readers_->beginReading();
        thread_ = std::thread([this, sql = std::move(sql), params = std::move(params), hints = std::move(hints)] {
            reader_->readAhead(sql, params, hints, channel_);
            readers_->endReading();
        });
    }

    ~AheadFeed() override
    {
        channel_.cancelled = true;
        sqlite3_interrupt(reader_->db_); // a long first step (a sort) stops too
        thread_.join();
        readers_->giveBack(std::move(reader_));
    }

    bool more(RowStore& out) override
    {
        std::deque<RowStore> taken;
        {
            std::unique_lock lock(channel_.mutex);
            channel_.changed.wait(lock, [&] { return !channel_.batches.empty() || channel_.ended; });
            if (channel_.batches.empty()) {
                if (channel_.failure)
                    throw DbError(*channel_.failure);
                return false;
            }
            taken.swap(channel_.batches);
        }
        for (RowStore& batch : taken)
            out.appendRows(std::move(batch));
        return true;
    }

private:
    std::shared_ptr<Readers> readers_;
    std::unique_ptr<SqliteDriver> reader_;
    AheadChannel channel_;
    std::thread thread_;
};

std::unique_ptr<RowFeed> SqliteDriver::executeAhead(const std::string& sql, std::span<const Value> params)
{
    const std::shared_ptr<const Plan> plan = plans_->get(sql);
    if (plan->steps.size() != 1)
        return nullptr;
    const Step& step = plan->steps.front();
    // A second connection sees the file as committed: not a database in
    // memory, nor what this connection has written in an open transaction.
    const char* file = sqlite3_db_filename(db_, "main");
    if (step.kind != Step::Kind::Statement || !step.returnsRows || !file || !*file || !sqlite3_get_autocommit(db_))
        return nullptr;
    std::unique_ptr<SqliteDriver> reader;
    bool readOnly = false;
    try {
        reader = readers_->take(QString::fromUtf8(file));
        // Prepared here so that a statement the reader cannot run (an object
        // of this connection only) or one that writes runs here instead.
        const StatementCache::Lease s(*reader->statements_, reader->db_, step.sql);
        readOnly = sqlite3_stmt_readonly(s.stmt);
    } catch (const DbError&) {
    }
    if (!readOnly) {
        if (reader)
            readers_->giveBack(std::move(reader));
        return nullptr;
    }
    return std::make_unique<AheadFeed>(readers_, std::move(reader), step.sql,
                                       std::vector<Value>(params.begin(), params.end()), step.hints);
}

// On the reading thread: runs the statement on this (reader) connection and
// hands its rows over in batches until the end, a failure or a cancel.
void SqliteDriver::readAhead(const std::string& sql, std::span<const Value> params,
                             std::span<const tsql::ColumnHint> hints, AheadChannel& channel)
{
    auto handOver = [&](RowStore&& batch) {
        {
            std::lock_guard lock(channel.mutex);
            channel.batches.push_back(std::move(batch));
        }
        channel.changed.notify_one();
    };
    std::optional<std::string> failure;
    try {
        const StatementCache::Lease s(*statements_, db_, sql);
        bindParams(db_, s.stmt, params);
        const int rc = channel.cancelled ? SQLITE_DONE : sqlite3_step(s.stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(db_);
        RowStore batch(kBatchBlockBytes);
        int limit = kFirstBatchRows;
        fillRows(db_, s.stmt, rc, hints, batch, [&](RowStore& rows) {
            if (rows.rowCount() >= limit) {
                RowStore next(kBatchBlockBytes);
                next.setColumns(rows.columns());
                std::swap(rows, next);
                handOver(std::move(next));
                limit = kBatchRows;
            }
            return !channel.cancelled;
        });
        handOver(std::move(batch)); // the last rows; the columns when there were none
    } catch (const std::exception& e) {
        failure = e.what();
    }
    {
        std::lock_guard lock(channel.mutex);
        channel.ended = true;
        channel.failure = std::move(failure);
    }
    channel.changed.notify_one();
}

void SqliteDriver::registerProcedure(const QString& name, Procedure procedure)
{
    std::lock_guard lock(registry().mutex);
    registry().procedures[name.toLower()] = std::move(procedure);
}

void SqliteDriver::registerInstaller(Installer installer)
{
    std::lock_guard lock(registry().mutex);
    registry().installers.push_back(std::move(installer));
}

void SqliteDriver::execute(const std::string& sql, std::span<const Value> params, RowStore& out)
{
    out.clear();
    const std::shared_ptr<const Plan> plan = plans_->get(sql);
    bool haveResult = false;
    runSteps(plan->steps, params, out, haveResult);
}

void SqliteDriver::runSteps(const std::vector<Step>& steps, std::span<const Value> params, RowStore& out,
                            bool& haveResult)
{
    for (const Step& step : steps) {
        switch (step.kind) {
        case Step::Kind::Statement: {
            const StatementCache::Lease s(*statements_, db_, step.sql);
            if (step.returnsRows && haveResult)
                break; // later result sets are not read; their text was checked by preparing it
            if (!sqlite3_stmt_readonly(s.stmt))
                readers_->waitForReads();
            runStatement(db_, s.stmt, params, step.hints, haveResult ? nullptr : &out);
            haveResult = haveResult || !out.columns().empty();
            break;
        }
        case Step::Kind::If: {
            const StatementCache::Lease s(*statements_, db_, step.sql);
            bindParams(db_, s.stmt, params);
            if (sqlite3_step(s.stmt) != SQLITE_ROW)
                fail(db_);
            const bool condition = sqlite3_column_int(s.stmt, 0) != 0;
            runSteps(condition ? step.thenSteps : step.elseSteps, params, out, haveResult);
            break;
        }
        case Step::Kind::Exec: {
            Procedure procedure;
            {
                std::lock_guard lock(registry().mutex);
                const auto it = registry().procedures.find(step.procedure.toLower());
                if (it != registry().procedures.end())
                    procedure = it->second;
            }
            if (!procedure)
                throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(step.procedure));
            readers_->waitForReads(); // procedures write (the operator's session)
            std::vector<Value> args;
            args.reserve(step.args.size());
            for (const tsql::ExecArg& a : step.args) {
                if (a.param == 0) {
                    args.push_back(a.literal);
                } else if (a.param <= static_cast<int>(params.size())) {
                    args.push_back(params[static_cast<std::size_t>(a.param - 1)]);
                } else {
                    throw DbError(QStringLiteral("The statement has %1 parameter markers but %2 values were supplied.")
                                      .arg(a.param)
                                      .arg(params.size()));
                }
            }
            RowStore scratch;
            procedure(*this, args, haveResult ? scratch : out);
            haveResult = haveResult || !out.columns().empty();
            break;
        }
        }
    }
}

void SqliteDriver::executeNative(const std::string& sql, std::span<const Value> params, RowStore& out)
{
    out.clear();
    const char* tail = sql.c_str();
    const char* end = tail + sql.size();
    bool haveResult = false;
    // Every statement of the text runs in order, each consuming the markers
    // it holds; the first one that returns columns fills `out`.
    while (tail < end) {
        const char* next = nullptr;
        Statement s(db_, std::string_view(tail, static_cast<std::size_t>(end - tail)), &next);
        tail = next;
        if (!s.stmt)
            continue; // blank or comment only
        const auto markers = static_cast<std::size_t>(sqlite3_bind_parameter_count(s.stmt));
        if (!sqlite3_stmt_readonly(s.stmt))
            readers_->waitForReads();
        runStatement(db_, s.stmt, params, {}, haveResult ? nullptr : &out);
        haveResult = haveResult || !out.columns().empty();
        params = params.subspan(std::min(markers, params.size()));
    }
}

} // namespace rel::db
