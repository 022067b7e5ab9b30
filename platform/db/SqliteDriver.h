// SqliteDriver: the embedded central database, reached through the sqlite3 C
// API, answering SQL Server's dialect.
//
// The program's SQL is written once, in SQL Server's dialect. This driver
// translates each batch at the boundary (see tsql/) into SQLite statements and
// evaluates what SQLite lacks (IF/ELSE on parameters, EXEC of procedures, the
// '+' that concatenates strings, SQL Server's functions) with functions it
// registers on the connection. An unsupported construct throws DbError naming
// it; it never runs as something else.
//
// Storage conventions of an embedded database (the schema in embedded/ keeps
// them):
//   - date-time columns are declared DATETIME and hold text
//     "YYYY-MM-DD HH:MM:SS.mmm" (always three millisecond digits), so text
//     order is chronological; date-time parameters are bound in that form;
//   - text columns are declared VARCHAR(n) COLLATE Latin1_General_CI_AS, the
//     collation this driver registers (case-insensitive, accent-sensitive,
//     Portuguese dictionary order);
//   - SQL Server's dbo.Name(...) scalar functions are SQLite functions named
//     dbo_Name, registered by an Installer; procedures are C++ callbacks
//     registered by name and dispatched by EXEC / a leading procedure name.
//
// Result columns take their kind from the declared type of the column they
// come from, else from what the translator knows of the expression, else from
// the first row's value (a text in the date-time storage form makes a
// date-time column). docs/SQL_DIALECT.md lists what is translated and what
// fails. A driver (one SQLite connection) is used by one thread at a time.
//
// executeAhead() reads a long result on a second, read-only connection to
// the same file, on a thread of its own, while the caller goes through the
// first rows: a report lays out its pages while the rest of its rows are
// read. Only a lone read-only statement of a database file, outside a
// transaction of this connection, is read so; anything else answers nullptr
// and runs with execute().
#pragma once

#include "db/Driver.h"

#include <QString>
#include <functional>
#include <memory>
#include <span>
#include <vector>

struct sqlite3;

namespace rel::db {

namespace tsql {
struct Step;
struct ColumnHint;
}

class SqliteDriver : public Driver {
public:
    // Opens the database file; `create` allows creating a missing file.
    // Throws DbError with SQLite's message on failure.
    explicit SqliteDriver(const QString& path, bool create = false);
    ~SqliteDriver() override;

    void execute(const std::string& sql, std::span<const Value> params, RowStore& out) override;
    std::unique_ptr<RowFeed> executeAhead(const std::string& sql, std::span<const Value> params) override;

    sqlite3* handle() const { return db_; }

    // Stored procedures of the embedded central database. `args` are the
    // EXEC arguments already evaluated; the procedure writes its first
    // result set (if any) to `out`. Names compare ignoring case.
    using Procedure = std::function<void(SqliteDriver& driver, std::span<const Value> args, RowStore& out)>;
    static void registerProcedure(const QString& name, Procedure procedure);

    // Called on every embedded connection right after it opens (after the
    // driver's own functions and collation): registers dbo_* functions.
    using Installer = std::function<void(sqlite3* db)>;
    static void registerInstaller(Installer installer);

    // Plain SQLite statement on this connection (no translation), for
    // procedures and tools: runs `sql` with positional params into `out`.
    void executeNative(const std::string& sql, std::span<const Value> params, RowStore& out);

private:
    struct PlanCache;
    struct StatementCache;
    struct Readers;
    struct AheadChannel;
    class AheadFeed;
    SqliteDriver(const QString& path, int flags);
    void readAhead(const std::string& sql, std::span<const Value> params, std::span<const tsql::ColumnHint> hints,
                   AheadChannel& channel);
    void runSteps(const std::vector<tsql::Step>& steps, std::span<const Value> params, RowStore& out,
                  bool& haveResult);

    sqlite3* db_ = nullptr;
    std::unique_ptr<PlanCache> plans_;
    std::unique_ptr<StatementCache> statements_;
    std::shared_ptr<Readers> readers_;
};

} // namespace rel::db
