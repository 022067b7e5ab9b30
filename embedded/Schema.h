// Schema: the tables, view and indexes of the embedded central database.
//
// The text lives in embedded/schema.sql, compiled in verbatim; it documents
// what the program expects from any central database. Everything after the
// line "-- @indexes:" is index creation, which a bulk loader runs last.
//
// Errors: DbError with SQLite's message (or naming the file) on failure.
#pragma once

#include <QString>
#include <string_view>

struct sqlite3;

namespace rel::embedded {

// The whole of schema.sql.
std::string_view schemaText();

enum class SchemaPart { Tables, Indexes, All };

// Runs part of the schema on an open embedded connection (one whose
// collation is registered, i.e. opened through rel::db::SqliteDriver).
void applySchema(sqlite3* db, SchemaPart part);

// Creates a new, empty central database at `path`. Refuses to touch a file
// that already exists, so nothing is ever overwritten.
void createSchema(const QString& path);

} // namespace rel::embedded
