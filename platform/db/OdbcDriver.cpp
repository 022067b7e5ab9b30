/*
 * Runs SQL batches through the wide-character ODBC API and writes their first result set into a
 * RowStore. The constructor opens environment and connection handles that live as long as the
 * object, and the destructor disconnects and frees them. Each execute() makes a fresh Statement,
 * binds parameters into BoundParam buffers, runs the text, and skips results without columns.
 * readResultSet then describes the columns, maps them to FieldKind with kindOf, and fetches rows,
 * with readCell choosing the C type by kind. Every failed call goes through check, which throws
 * DbError carrying the driver's diagnostic records.
 */
#include "db/OdbcDriver.h"

#include "db/DbError.h"

#include <sql.h>
#include <sqlext.h>
#include <sqlucode.h>

#include <QStringList>
#include <cstring>
#include <vector>

namespace rel::db {

namespace {

// The casts in wide() and fromWide() reinterpret QString's UTF-16 storage directly, so the build
// stops here if SQLWCHAR has another width.
static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "the wide ODBC API must be UTF-16");

const SQLWCHAR* wide(const QString& s)
{
    // The pointer is valid only while `s` lives unchanged, so every caller passes a QString that
    // outlives the ODBC call.
    return reinterpret_cast<const SQLWCHAR*>(s.utf16());
}

QString fromWide(const SQLWCHAR* s, qsizetype length)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s), length);
}

// The driver's diagnostic records for a handle, joined by line breaks.
QString diagnostics(SQLSMALLINT handleType, SQLHANDLE handle)
{
    QStringList records;
    // Diagnostic records are numbered from 1, and the loop ends at the first call that does not
    // succeed, which is normally SQL_NO_DATA after the last record.
    for (SQLSMALLINT i = 1;; ++i) {
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[SQL_MAX_MESSAGE_LENGTH + 1] = {};
        SQLSMALLINT length = 0;
        const SQLRETURN rc = SQLGetDiagRecW(handleType, handle, i, state, &native, message,
                                            SQL_MAX_MESSAGE_LENGTH + 1, &length);
        if (!SQL_SUCCEEDED(rc))
            break;
        // `length` is the message's full length even when the buffer cut it short, so it is
        // clamped to what the buffer holds.
        const QString text = fromWide(message, std::min<qsizetype>(length, SQL_MAX_MESSAGE_LENGTH)).trimmed();
        // A record with blank text is still reported, by its five-character SQLSTATE.
        records << (text.isEmpty() ? QStringLiteral("SQLSTATE %1").arg(fromWide(state, 5)) : text);
    }
    return records.join(u'\n');
}

void check(SQLRETURN rc, SQLSMALLINT handleType, SQLHANDLE handle, const char* what)
{
    // SQL_SUCCEEDED also accepts SQL_SUCCESS_WITH_INFO, so warnings never throw, and SQL_NO_DATA
    // passes so callers can test for it themselves.
    if (SQL_SUCCEEDED(rc) || rc == SQL_NO_DATA)
        return;
    // With no handle or no records, the message names the call and code instead, e.g. "ODBC:
    // SQLFetch falhou (código -1)".
    QString message = handle ? diagnostics(handleType, handle) : QString();
    if (message.isEmpty())
        message = QStringLiteral("ODBC: %1 falhou (código %2)").arg(QLatin1String(what)).arg(rc);
    throw DbError(message);
}

// A statement handle freed on every path.
class Statement {
public:
    explicit Statement(SQLHDBC dbc)
    {
        // A failed allocation is reported from the connection handle's records; the destructor
        // does not run, so no null handle is freed.
        check(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &h_), SQL_HANDLE_DBC, dbc, "SQLAllocHandle");
    }
    ~Statement() { SQLFreeHandle(SQL_HANDLE_STMT, h_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    SQLHSTMT get() const { return h_; }
    void require(SQLRETURN rc, const char* what) const { check(rc, SQL_HANDLE_STMT, h_, what); }

private:
    SQLHSTMT h_ = SQL_NULL_HSTMT;
};

// Parameter buffers; they must stay put until the statement has run.
struct BoundParam {
    // SQLBindParameter keeps these addresses and reads them only at execution, so each BoundParam
    // must not move until then.
    std::int64_t integer = 0;
    double floating = 0;
    SQL_TIMESTAMP_STRUCT timestamp{};
    QString text;
    SQLLEN indicator = 0;
};

void bindParams(const Statement& stmt, std::span<const Value> params, std::vector<BoundParam>& buffers)
{
    // The vector is sized once, before any address is taken, so no later growth can move a bound
    // buffer.
    buffers.resize(params.size());
    for (std::size_t i = 0; i < params.size(); ++i) {
        const Value& v = params[i];
        BoundParam& b = buffers[i];
        // ODBC numbers parameters from 1.
        const auto number = static_cast<SQLUSMALLINT>(i + 1);
        SQLRETURN rc;
        if (v.isInteger()) {
            b.integer = v.integer();
            rc = SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0,
                                  &b.integer, 0, &b.indicator);
        } else if (v.isFloat()) {
            b.floating = v.floating();
            rc = SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 15, 0,
                                  &b.floating, 0, &b.indicator);
        } else if (v.isDateTime() && v.dateTime().isValid()) {
            const QDate d = v.dateTime().date();
            const QTime t = v.dateTime().time();
            b.timestamp = {static_cast<SQLSMALLINT>(d.year()), static_cast<SQLUSMALLINT>(d.month()),
                           static_cast<SQLUSMALLINT>(d.day()), static_cast<SQLUSMALLINT>(t.hour()),
                           static_cast<SQLUSMALLINT>(t.minute()), static_cast<SQLUSMALLINT>(t.second()),
                           static_cast<SQLUINTEGER>(t.msec()) * 1'000'000u};
            // Size 23 with 3 decimals is the text "yyyy-mm-dd hh:mm:ss.fff", millisecond
            // precision.
            rc = SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP,
                                  SQL_TYPE_TIMESTAMP, 23, 3, &b.timestamp, 0, &b.indicator);
        } else if (v.isString()) {
            b.text = v.string();
            // The indicator is a length in bytes, not characters: "abc" gives 6.
            b.indicator = b.text.size() * static_cast<SQLLEN>(sizeof(SQLWCHAR));
            // SQL Server's nvarchar holds up to 4000 characters; longer texts go as nvarchar(max).
            rc = SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_WCHAR,
                                  b.text.size() > 4000 ? SQL_WLONGVARCHAR : SQL_WVARCHAR,
                                  static_cast<SQLULEN>(std::max<qsizetype>(b.text.size(), 1)), 0,
                                  const_cast<SQLWCHAR*>(wide(b.text)), b.indicator, &b.indicator);
        } else {
            // Null values, and any value no branch above took, go as a NULL nvarchar(1).
            b.indicator = SQL_NULL_DATA;
            rc = SQLBindParameter(stmt.get(), number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR, 1, 0,
                                  nullptr, 0, &b.indicator);
        }
        stmt.require(rc, "SQLBindParameter");
    }
}

// Decimal and numeric columns without a scale read as integers (numeric(10,0)), with one as reals
// (numeric(10,2)); any unlisted type reads as text.
FieldKind kindOf(SQLSMALLINT type, SQLSMALLINT scale)
{
    switch (type) {
    case SQL_SMALLINT:
    case SQL_TINYINT:
    case SQL_BIT:
        return FieldKind::SmallInt;
    case SQL_INTEGER:
    case SQL_BIGINT:
        return FieldKind::Integer;
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        return scale == 0 ? FieldKind::Integer : FieldKind::Float;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return FieldKind::Float;
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP:
    case SQL_DATETIME:
        return FieldKind::DateTime;
    case SQL_LONGVARCHAR:
    case SQL_WLONGVARCHAR:
    case SQL_LONGVARBINARY:
        return FieldKind::Memo;
    default:
        return FieldKind::String;
    }
}

// Reads a whole text cell, in pieces when it is longer than the buffer.
void readText(const Statement& stmt, SQLUSMALLINT column, RowStore& out)
{
    SQLWCHAR buffer[2048];
    QString text;
    bool null = false;
    for (;;) {
        SQLLEN indicator = 0;
        // The length is in bytes; each call fills at most 2047 characters plus a terminator, and
        // SQL_SUCCESS_WITH_INFO means more remains.
        const SQLRETURN rc = SQLGetData(stmt.get(), column, SQL_C_WCHAR, buffer, sizeof buffer, &indicator);
        // SQL_NO_DATA after an earlier piece means the last piece was already taken.
        if (rc == SQL_NO_DATA)
            break;
        stmt.require(rc, "SQLGetData");
        if (indicator == SQL_NULL_DATA) {
            null = true;
            break;
        }
        const qsizetype capacity = sizeof buffer / sizeof(SQLWCHAR) - 1;
        // The indicator is the total still unread, or SQL_NO_TOTAL; anything beyond capacity means
        // a full buffer. A 5000-character text arrives as 2047, 2047, then 906 with SQL_SUCCESS.
        const qsizetype got = (indicator == SQL_NO_TOTAL || indicator / static_cast<SQLLEN>(sizeof(SQLWCHAR)) > capacity)
            ? capacity
            : indicator / static_cast<SQLLEN>(sizeof(SQLWCHAR));
        text += fromWide(buffer, got);
        if (rc == SQL_SUCCESS)
            break;
    }
    if (null) {
        out.addNull();
        return;
    }
    // addText takes UTF-8 bytes, so the assembled text is converted once, after the last piece.
    const QByteArray utf8 = text.toUtf8();
    out.addText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

void readCell(const Statement& stmt, SQLUSMALLINT column, FieldKind kind, RowStore& out)
{
    SQLLEN indicator = 0;
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::SmallInt: {
        std::int64_t v = 0;
        // For fixed-size C types the buffer length argument is ignored.
        stmt.require(SQLGetData(stmt.get(), column, SQL_C_SBIGINT, &v, 0, &indicator), "SQLGetData");
        indicator == SQL_NULL_DATA ? out.addNull() : out.addInteger(v);
        return;
    }
    case FieldKind::Float: {
        double v = 0;
        stmt.require(SQLGetData(stmt.get(), column, SQL_C_DOUBLE, &v, 0, &indicator), "SQLGetData");
        indicator == SQL_NULL_DATA ? out.addNull() : out.addFloat(v);
        return;
    }
    case FieldKind::DateTime: {
        SQL_TIMESTAMP_STRUCT ts{};
        // Date and time columns are fetched as timestamps too; nanoseconds become milliseconds, so
        // 123,456,789 gives 123 ms.
        stmt.require(SQLGetData(stmt.get(), column, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &indicator), "SQLGetData");
        if (indicator == SQL_NULL_DATA)
            out.addNull();
        else
            out.addDateTime(naiveDateTime(QDate(ts.year, ts.month, ts.day),
                                          QTime(ts.hour, ts.minute, ts.second, static_cast<int>(ts.fraction / 1'000'000))));
        return;
    }
    default:
        readText(stmt, column, out);
    }
}

void readResultSet(const Statement& stmt, SQLSMALLINT columnCount, RowStore& out)
{
    std::vector<ColumnInfo> columns;
    for (SQLUSMALLINT c = 1; c <= columnCount; ++c) {
        SQLWCHAR name[256] = {};
        SQLSMALLINT nameLength = 0, type = 0, scale = 0, nullable = 0;
        SQLULEN size = 0;
        stmt.require(SQLDescribeColW(stmt.get(), c, name, 256, &nameLength, &type, &size, &scale, &nullable),
                   "SQLDescribeCol");
        const FieldKind kind = kindOf(type, scale);
        // Only a string column declaring a size from 1 to 7999 records it; other columns record 0.
        const bool sized = kind == FieldKind::String && size > 0 && size < 8000;
        // nameLength is the full name length, clamped to the 255 characters the buffer holds.
        columns.push_back({fromWide(name, std::min<qsizetype>(nameLength, 255)), kind, sized ? static_cast<int>(size) : 0});
    }
    // Columns are set before any row, as RowStore receives columns first and then rows.
    out.setColumns(columns);
    for (;;) {
        const SQLRETURN rc = SQLFetch(stmt.get());
        if (rc == SQL_NO_DATA)
            break;
        stmt.require(rc, "SQLFetch");
        out.beginRow();
        // Cells are read in ascending column order, once each, as SQLGetData is called per fetched
        // row.
        for (SQLUSMALLINT c = 1; c <= columnCount; ++c)
            readCell(stmt, c, columns[c - 1].kind, out);
        out.endRow();
    }
}

} // namespace

OdbcDriver::OdbcDriver(const QString& connectionString)
{
    SQLHENV env = SQL_NULL_HENV;
    // No environment handle exists to hold diagnostics, so the message is fixed.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env)))
        throw DbError(QStringLiteral("ODBC: o gerenciador de drivers não pôde ser iniciado"));
    env_ = env;
    SQLHDBC dbc = SQL_NULL_HDBC;
    try {
        check(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
              SQL_HANDLE_ENV, env, "SQLSetEnvAttr");
        check(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc), SQL_HANDLE_ENV, env, "SQLAllocHandle");
        dbc_ = dbc;
        // Its result is ignored, so a driver that rejects the login timeout still gets to connect.
        SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(SQLULEN{kLoginTimeoutSeconds}), 0);
        SQLSMALLINT outLength = 0;
        // SQL_DRIVER_NOPROMPT means no dialog ever opens, and an incomplete connection string
        // fails; the length counts UTF-16 units.
        check(SQLDriverConnectW(dbc, nullptr, const_cast<SQLWCHAR*>(wide(connectionString)),
                                static_cast<SQLSMALLINT>(connectionString.size()), nullptr, 0, &outLength,
                                SQL_DRIVER_NOPROMPT),
              SQL_HANDLE_DBC, dbc, "SQLDriverConnect");
    } catch (...) {
        // The constructor is leaving by exception, so the destructor will not run and the handles
        // are freed here.
        if (dbc)
            SQLFreeHandle(SQL_HANDLE_DBC, dbc);
        SQLFreeHandle(SQL_HANDLE_ENV, env);
        throw;
    }
}

OdbcDriver::~OdbcDriver()
{
    SQLDisconnect(static_cast<SQLHDBC>(dbc_));
    SQLFreeHandle(SQL_HANDLE_DBC, static_cast<SQLHDBC>(dbc_));
    SQLFreeHandle(SQL_HANDLE_ENV, static_cast<SQLHENV>(env_));
}

void OdbcDriver::execute(const std::string& sql, std::span<const Value> params, RowStore& out)
{
    // Cleared first, so a batch with no result set leaves `out` without columns, as Driver
    // promises.
    out.clear();
    // A statement per call, freed when execute returns or throws.
    Statement stmt(static_cast<SQLHDBC>(dbc_));
    std::vector<BoundParam> buffers;
    bindParams(stmt, params, buffers);
    const QString text = QString::fromStdString(sql);
    stmt.require(SQLExecDirectW(stmt.get(), const_cast<SQLWCHAR*>(wide(text)), static_cast<SQLINTEGER>(text.size())),
               "SQLExecDirect");
    // Procedures and batches often report row counts before the rows.
    for (;;) {
        SQLSMALLINT columnCount = 0;
        stmt.require(SQLNumResultCols(stmt.get(), &columnCount), "SQLNumResultCols");
        // Only the first result set is read; any later ones are dropped with the statement.
        if (columnCount > 0) {
            readResultSet(stmt, columnCount, out);
            return;
        }
        // Moves past a result without columns, such as a row count, to the next result of the
        // batch.
        const SQLRETURN rc = SQLMoreResults(stmt.get());
        if (rc == SQL_NO_DATA)
            return;
        stmt.require(rc, "SQLMoreResults");
    }
}

} // namespace rel::db
