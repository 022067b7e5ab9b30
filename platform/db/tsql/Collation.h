// Text comparison as SQL Server's default collation Latin1_General_CI_AS:
// case-insensitive, accent-sensitive, Portuguese dictionary order, trailing
// blanks ignored ('abc' = 'abc  ').
//
// compareText() is the comparison; registerCollation() installs it on a
// connection under the name "Latin1_General_CI_AS" (the name the embedded
// schema declares on text columns and the translator emits). Texts made of
// printable ASCII compare through a table of QCollator's own weights; any
// other text goes through QCollator (pt_BR, case-insensitive), so both paths
// order alike.
#pragma once

#include <QString>
#include <string_view>

struct sqlite3;

namespace rel::db::tsql {

inline constexpr const char* kCollationName = "Latin1_General_CI_AS";

// Negative, zero or positive, as strcmp; both arguments are UTF-8.
int compareText(std::string_view a, std::string_view b);

void registerCollation(sqlite3* db);

// Case folding used by LIKE, CHARINDEX and REPLACE (simple, one-to-one).
QString foldCase(std::string_view utf8);

// SQL Server's LIKE under the collation: % _ [set] [^set] [a-z], optional
// escape character (0 for none); case-insensitive, accent-sensitive.
bool likeMatch(std::string_view text, std::string_view pattern, char32_t escape);

} // namespace rel::db::tsql
