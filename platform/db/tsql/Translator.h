// Translator: turns one batch of SQL Server text into a Plan the embedded
// driver runs on SQLite.
//
// The batch is tokenized (Lexer.h), parsed statement by statement and, while
// parsing, re-emitted as SQLite SQL. Expressions carry a static type where the
// text shows one (literals, CAST, functions); where it does not (columns,
// parameters) SQL Server's run-time rules are kept by the tsql_* functions of
// Runtime.h, which look at the values. Parameter markers are emitted numbered
// (?N) so every statement of a plan binds the same parameter list.
//
// A plan is a list of steps: a SQLite statement, an IF with its branches
// (the condition is a statement returning 1 or 0), or an EXEC of a procedure
// registered with the driver. Anything this translator does not know throws
// DbError "Unsupported SQL construct: ..." -- it is never run as something
// else. SQL syntax errors throw DbError "Incorrect syntax near '...'.".
#pragma once

#include "db/Value.h"

#include <QString>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace rel::db::tsql {

// What the translator knows about a result column of a statement.
struct ColumnHint {
    FieldKind kind = FieldKind::Unknown;
    int size = 0; // characters, for String
};

// One argument of an EXEC: a parameter of the batch or a literal.
struct ExecArg {
    int param = 0;  // 1-based parameter number, 0 for a literal
    Value literal;
};

struct Step {
    enum class Kind { Statement, If, Exec };
    Kind kind = Kind::Statement;
    std::string sql;                 // Statement; If: "SELECT <condition>"
    bool returnsRows = false;        // Statement: a SELECT
    std::vector<ColumnHint> hints;   // Statement: per result column (empty: unknown)
    std::vector<Step> thenSteps;     // If
    std::vector<Step> elseSteps;     // If
    QString procedure;               // Exec
    std::vector<ExecArg> args;       // Exec
};

struct Plan {
    std::vector<Step> steps;
};

// Translates a batch. Throws DbError on unsupported or malformed text.
Plan translate(std::string_view batch);

// The name SQLite sees for SQL Server's dbo.Name scalar function.
std::string sqliteFunctionName(std::string_view schema, std::string_view name);

} // namespace rel::db::tsql
