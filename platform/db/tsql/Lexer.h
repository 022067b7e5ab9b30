// Lexer: splits one batch of SQL Server text into tokens for the translator.
//
// Comments (-- and /* */, nested as SQL Server nests them) are dropped.
// String literals ('..', N'..') come back unquoted with '' folded; [bracketed]
// and "double-quoted" names come back as QuotedName without their quotes.
// Each '?' parameter marker is numbered in text order (1-based).
// Malformed input (an unterminated literal or comment) throws DbError.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rel::db::tsql {

enum class TokenKind { Word, QuotedName, String, Integer, Float, Param, Symbol, Variable, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;  // words as written; symbols like "<>", "(", ","
    int param = 0;     // Param: 1-based marker number

    // Case-insensitive test of a word (keywords are compared this way).
    bool is(std::string_view word) const;
    bool isSymbol(std::string_view s) const { return kind == TokenKind::Symbol && text == s; }
};

std::vector<Token> tokenize(std::string_view sql);

// Upper-cased copy of an ASCII word.
std::string upper(std::string_view s);

} // namespace rel::db::tsql
