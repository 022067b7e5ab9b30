// Malformed batches: whatever the text, the translator answers with a plan or
// a DbError -- never another exception, never a crash.
#include "db/DbError.h"
#include "db/tsql/Translator.h"

#include <gtest/gtest.h>
#include <random>
#include <string>

namespace rel::db::tsql {
namespace {

// Builds 20000 batches of 0 to 13 pieces drawn from kPieces, each piece followed by a space, and
// hands each one to translate; a DbError counts as a proper answer, while any other std::exception
// fails the test and prints the batch. Throws of types outside std::exception are not caught here.
TEST(TsqlRobustness, RandomTokenSoupFailsCleanly)
{
    static constexpr const char* kPieces[] = {
        "SELECT", "FROM", "WHERE", "IF", "ELSE", "EXEC", "BEGIN", "END", "CASE", "WHEN", "THEN", "CAST(", "AS",
        "VARCHAR(", "CONVERT(", "TOP", "UNION", "ALL", "ORDER", "BY", "GROUP", "IN", "(", ")", ",", ".", "=", "+",
        "-", "*", "/", "%", "<>", "'x'", "N'y''z'", "[a b]", "\"c\"", "?", "1", "2.5", "99999999999999999999",
        "t", "dbo", "WITH", "(NOLOCK)", "LIKE", "BETWEEN", "AND", "OR", "NOT", "NULL", "IS", "DATEADD(", "dd",
        "ISNULL(", "COUNT(", "--", "/*", "*/", "'", "@v", "#t", ";", "INSERT", "INTO", "VALUES", "UPDATE", "SET",
        "DELETE", "JOIN", "LEFT", "ON", "EXISTS", "DISTINCT", "HAVING", "PIVOT", "OVER", "\n"};
    // A fixed seed makes every run produce the same batches, so a failing batch can be reproduced.
    std::mt19937 rng(2024);
    for (int i = 0; i < 20000; ++i) {
        std::string sql;
        // rng() % 14 ranges over 0..13, so the empty batch is among the inputs.
        const int n = static_cast<int>(rng() % 14);
        for (int k = 0; k < n; ++k) {
            sql += kPieces[rng() % std::size(kPieces)];
            sql += ' ';
        }
        try {
            (void)translate(sql);
        } catch (const DbError&) {
        } catch (const std::exception& e) {
            FAIL() << "non-database exception " << e.what() << " for: " << sql;
        }
    }
}

} // namespace
} // namespace rel::db::tsql
