// Driver: what a database back end offers the query layer.
//
// Two implementations: SqliteDriver (the embedded central database, running
// SQL Server's dialect through a translator at this boundary) and OdbcDriver
// (a real SQL Server through unixODBC; text sent unchanged). Nothing above a
// driver knows which one it talks to.
//
// Error convention: every failure throws DbError with the database's message.
#pragma once

#include "db/RowStore.h"
#include "db/Value.h"

#include <memory>
#include <span>
#include <string>

namespace rel::db {

class Driver {
public:
    virtual ~Driver() = default;

    // Runs one batch. `sql` is the query text with every named parameter
    // already replaced by a positional '?' marker (in text order);
    // `params[i]` is the value of the i-th marker. The first result set the
    // batch produces is written to `out` (columns, then rows); a batch that
    // produces no result set leaves `out` with no columns.
    virtual void execute(const std::string& sql, std::span<const Value> params, RowStore& out) = 0;
};

} // namespace rel::db
