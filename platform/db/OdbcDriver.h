// OdbcDriver: a real SQL Server (or any ODBC data source) through the
// unixODBC driver manager.
//
// The batch text goes to the server exactly as built -- no rewriting; named
// parameters have already become positional '?' markers and are bound in
// order (integers as BIGINT, reals as DOUBLE, texts as Unicode VARCHAR,
// date-times as TIMESTAMP with milliseconds, NULL as a NULL VARCHAR).
// Row counts that a batch or procedure reports before its first result set
// are skipped. Text travels as UTF-16 through the wide API, so accented
// names survive whatever the server's code page.
//
// Errors: every failure throws DbError whose text is the driver's diagnostic
// records joined by line breaks, e.g.
// "[unixODBC][FreeTDS][SQL Server]Unable to connect to data source".
#pragma once

#include "db/Driver.h"

#include <QString>

namespace rel::db {

class OdbcDriver : public Driver {
public:
    // Connects without any prompt; `connectionString` is complete
    // ("DSN=dbCentral;UID=relus;PWD=vexil", "DRIVER=...;SERVER=...").
    explicit OdbcDriver(const QString& connectionString);
    ~OdbcDriver() override;
    OdbcDriver(const OdbcDriver&) = delete;
    OdbcDriver& operator=(const OdbcDriver&) = delete;

    void execute(const std::string& sql, std::span<const Value> params, RowStore& out) override;

    // Seconds a connection attempt may take before it fails.
    static constexpr int kLoginTimeoutSeconds = 15;

private:
    void* env_ = nullptr; // SQLHENV
    void* dbc_ = nullptr; // SQLHDBC
};

} // namespace rel::db
