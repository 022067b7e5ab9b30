/*
 * Runs the compiled-in schema text on an SQLite connection, either whole or split at the index
 * marker, and creates new database files from it.
 */
#include "embedded/Schema.h"

#include "db/DbError.h"
#include "db/SqliteDriver.h"

#include <QFileInfo>
#include <sqlite3.h>
#include <string>

namespace rel::embedded {

namespace {

constexpr std::string_view kIndexMarker = "-- @indexes:";

std::string_view schemaPart(SchemaPart part)
{
    const std::string_view all = schemaText();
    const std::size_t marker = all.find(kIndexMarker);
    // Without the marker there is no split, so Tables and Indexes both get the whole text; Indexes
    // starts at the marker line itself, which is a SQL comment.
    if (marker == std::string_view::npos || part == SchemaPart::All)
        return all;
    return part == SchemaPart::Tables ? all.substr(0, marker) : all.substr(marker);
}

} // namespace

void applySchema(sqlite3* db, SchemaPart part)
{
    // One transaction: a single sync instead of one per statement.
    const std::string text = "BEGIN;\n" + std::string(schemaPart(part)) + "\nCOMMIT;";
    char* error = nullptr;
    if (sqlite3_exec(db, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        // sqlite3_exec's own message is preferred over the connection's; sqlite3_free on a null
        // pointer does nothing.
        const QString message = QString::fromUtf8(error ? error : sqlite3_errmsg(db));
        sqlite3_free(error);
        throw db::DbError(message);
    }
}

void createSchema(const QString& path)
{
    if (QFileInfo::exists(path))
        throw db::DbError(QStringLiteral("%1: o arquivo já existe").arg(path));
    db::SqliteDriver driver(path, true);
    applySchema(driver.handle(), SchemaPart::All);
}

} // namespace rel::embedded
