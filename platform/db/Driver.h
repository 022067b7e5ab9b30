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

// The rows of a result still being read on another thread. The reader
// stops (and the thread ends) when the feed is destroyed.
class RowFeed {
public:
    virtual ~RowFeed() = default;
    // Appends to `out` the rows read since the last call, waiting until
    // there is at least one or the result has ended; the first call also
    // sets `out`'s columns. Returns false once every row has been handed
    // over. A failure of the read throws DbError here.
    virtual bool more(RowStore& out) = 0;
};

class Driver {
public:
    virtual ~Driver() = default;

    // Runs one batch. `sql` is the query text with every named parameter
    // already replaced by a positional '?' marker (in text order);
    // `params[i]` is the value of the i-th marker. The first result set the
    // batch produces is written to `out` (columns, then rows); a batch that
    // produces no result set leaves `out` with no columns.
    virtual void execute(const std::string& sql, std::span<const Value> params, RowStore& out) = 0;

    // The same batch, its rows read on another thread while the caller works
    // through the first ones. A driver that cannot read a batch so (or this
    // one) returns nullptr, and the caller runs execute().
    virtual std::unique_ptr<RowFeed> executeAhead(const std::string& sql, std::span<const Value> params)
    {
        (void)sql;
        (void)params;
        return nullptr;
    }
};

} // namespace rel::db
