#include "db/SqliteDriver.h"

#include "db/DbError.h"
#include "db/tsql/Storage.h"

#include <QDate>
#include <QTime>
#include <mutex>
#include <sqlite3.h>
#include <unordered_map>
#include <vector>

namespace rel::db {

namespace {

using tsql::dateTimeText;
using tsql::kindOfDeclaredType;
using tsql::looksLikeStoredDateTime;
using tsql::parseStoredDateTime;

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

[[noreturn]] void fail(sqlite3* db)
{
    throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
}

// Owns a prepared statement for the duration of one execution.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

void bindParams(sqlite3* db, sqlite3_stmt* stmt, std::span<const Value> params)
{
    const int markers = sqlite3_bind_parameter_count(stmt);
    if (markers > static_cast<int>(params.size()))
        throw DbError(QStringLiteral("%1 parameter markers but %2 values").arg(markers).arg(params.size()));
    for (int i = 0; i < markers; ++i) {
        const Value& v = params[static_cast<std::size_t>(i)];
        int rc;
        if (v.isNull())
            rc = sqlite3_bind_null(stmt, i + 1);
        else if (v.isInteger())
            rc = sqlite3_bind_int64(stmt, i + 1, v.integer());
        else if (v.isFloat())
            rc = sqlite3_bind_double(stmt, i + 1, v.floating());
        else if (v.isDateTime()) {
            const std::string text = dateTimeText(v.dateTime());
            rc = sqlite3_bind_text(stmt, i + 1, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        } else {
            const QByteArray utf8 = v.string().toUtf8();
            rc = sqlite3_bind_text(stmt, i + 1, utf8.constData(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK)
            fail(db);
    }
}

void fillRows(sqlite3* db, sqlite3_stmt* stmt, int rc, std::vector<ColumnInfo>& info, RowStore& out)
{
    const int columns = static_cast<int>(info.size());
    // Columns with no declared type (expressions) take their kind from the
    // first row's values; a text matching the storage form of a date-time
    // makes the column a date-time column.
    if (rc == SQLITE_ROW) {
        for (int c = 0; c < columns; ++c) {
            ColumnInfo& col = info[static_cast<std::size_t>(c)];
            if (col.kind != FieldKind::Unknown)
                continue;
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER: col.kind = FieldKind::Integer; break;
            case SQLITE_FLOAT: col.kind = FieldKind::Float; break;
            case SQLITE_TEXT: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                const std::string_view text(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
                col.kind = looksLikeStoredDateTime(text) ? FieldKind::DateTime : FieldKind::String;
                break;
            }
            default: break;
            }
        }
    }
    out.setColumns(info);
    std::vector<bool> dateColumn(static_cast<std::size_t>(columns));
    for (int c = 0; c < columns; ++c)
        dateColumn[static_cast<std::size_t>(c)] = info[static_cast<std::size_t>(c)].kind == FieldKind::DateTime;
    while (rc == SQLITE_ROW) {
        out.beginRow();
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_NULL: out.addNull(); break;
            case SQLITE_INTEGER: out.addInteger(sqlite3_column_int64(stmt, c)); break;
            case SQLITE_FLOAT: out.addFloat(sqlite3_column_double(stmt, c)); break;
            default: {
                const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                const std::string_view text(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt, c)));
                if (dateColumn[static_cast<std::size_t>(c)]) {
                    if (const auto dt = parseStoredDateTime(text)) {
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
        rc = sqlite3_step(stmt);
    }
    if (rc != SQLITE_DONE)
        fail(db);
}

} // namespace

SqliteDriver::SqliteDriver(const QString& path, bool create)
{
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    const QByteArray file = path.toUtf8();
    if (sqlite3_open_v2(file.constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_))
                                    : QStringLiteral("out of memory");
        sqlite3_close(db_);
        db_ = nullptr;
        throw DbError(QStringLiteral("%1: %2").arg(message, path));
    }
    std::vector<Installer> installers;
    {
        std::lock_guard lock(registry().mutex);
        installers = registry().installers;
    }
    for (const Installer& install : installers)
        install(db_);
}

SqliteDriver::~SqliteDriver()
{
    sqlite3_close_v2(db_);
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
    executeNative(sql, params, out);
}

void SqliteDriver::executeNative(const std::string& sql, std::span<const Value> params, RowStore& out)
{
    out.clear();
    const char* tail = sql.c_str();
    const char* end = tail + sql.size();
    bool haveResult = false;
    // Runs every statement of the text in order; the first one that returns
    // columns fills `out`. Each statement consumes the markers it holds.
    while (tail < end) {
        Statement s;
        const char* next = nullptr;
        if (sqlite3_prepare_v2(db_, tail, static_cast<int>(end - tail), &s.stmt, &next) != SQLITE_OK)
            fail(db_);
        tail = next;
        if (!s.stmt)
            continue; // blank or comment only
        const int markers = sqlite3_bind_parameter_count(s.stmt);
        bindParams(db_, s.stmt, params);
        params = params.subspan(static_cast<std::size_t>(markers));
        const int columns = sqlite3_column_count(s.stmt);
        const bool wanted = columns > 0 && !haveResult;
        int rc = sqlite3_step(s.stmt);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            fail(db_);
        if (!wanted) {
            while (rc == SQLITE_ROW)
                rc = sqlite3_step(s.stmt);
            if (rc != SQLITE_DONE)
                fail(db_);
            continue;
        }
        haveResult = true;
        std::vector<ColumnInfo> info(static_cast<std::size_t>(columns));
        for (int c = 0; c < columns; ++c) {
            ColumnInfo& col = info[static_cast<std::size_t>(c)];
            col.name = QString::fromUtf8(sqlite3_column_name(s.stmt, c));
            col.kind = kindOfDeclaredType(sqlite3_column_decltype(s.stmt, c), &col.size);
        }
        fillRows(db_, s.stmt, rc, info, out);
    }
}

} // namespace rel::db
