// Storage conventions of the embedded database, shared by the driver (reading
// result cells, binding parameters) and the dialect's runtime functions.
//
// A date-time is stored as text "YYYY-MM-DD HH:MM:SS.mmm" (three millisecond
// digits always), so text order is chronological. Declared column types map
// to field kinds as SQL Server's types do.
#pragma once

#include "db/Value.h"

#include <QDateTime>
#include <optional>
#include <string>
#include <string_view>

namespace rel::db::tsql {

// The storage text of a naive date-time.
std::string dateTimeText(const QDateTime& v);
std::string dateTimeText(const QDate& d, const QTime& t);

// Parses "YYYY-MM-DD", "YYYY-MM-DD HH:MM", "YYYY-MM-DD HH:MM:SS" and that
// followed by '.' and 1 to 3 fraction digits ('T' may separate date and time).
std::optional<QDateTime> parseStoredDateTime(std::string_view s);

// True for the exact storage form (23 characters).
bool looksLikeStoredDateTime(std::string_view s);

// Field kind of a declared column type ("VARCHAR(50)", "DATETIME", ...);
// `size` receives the declared character size of text types, else 0.
FieldKind kindOfDeclaredType(const char* declared, int* size);

} // namespace rel::db::tsql
