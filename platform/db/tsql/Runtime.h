// Runtime: the SQLite functions that give translated statements SQL Server's
// semantics where SQLite's built-ins differ.
//
// installRuntime() registers, on one connection, the collation of
// Collation.h and the tsql_* functions the translator emits:
//   tsql_add/sub/mul/div/mod   '+' concatenating texts, arithmetic with SQL
//                              Server's conversions, date-time arithmetic in
//                              days, "Divide by zero error encountered."
//   tsql_like                  LIKE under the collation
//   tsql_charindex, tsql_left, tsql_right, tsql_substring, tsql_upper,
//   tsql_lower, tsql_replace   text functions counting characters, not bytes
//   tsql_getdate, tsql_dateadd, tsql_datediff, tsql_datepart
//   tsql_text, tsql_int, tsql_float, tsql_decimal, tsql_datetime   CAST/CONVERT
//   tsql_avg                   AVG (integers average to an integer)
// They decide by the values they receive: a text in the storage form of a
// date-time (Storage.h) is a date-time; a date-time as a number is days since
// 1900-01-01, as in SQL Server. Conversion failures end the statement with SQL
// Server's message text.
#pragma once

struct sqlite3;

namespace rel::db::tsql {

void installRuntime(sqlite3* db);

} // namespace rel::db::tsql
