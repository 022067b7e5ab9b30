/*
 * Splits a SQL Server batch into tokens: words, @variables, quoted strings, bracketed or
 * double-quoted names, numbers, positional ? parameters and symbols, always followed by an End
 * token. Whitespace and both comment forms produce no token, and block comments nest. Malformed
 * input throws DbError with SQL Server's wording. upper() and Token::is() compare ASCII letters
 * only, ignoring their case.
 */
#include "db/tsql/Lexer.h"

#include "db/DbError.h"

#include <cctype>

namespace rel::db::tsql {

std::string upper(std::string_view s)
{
    std::string r(s);
    for (char& c : r)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return r;
}

bool Token::is(std::string_view word) const
{
    if (kind != TokenKind::Word || text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != std::toupper(static_cast<unsigned char>(word[i])))
            return false;
    return true;
}

namespace {

bool wordChar(unsigned char c)
{
    // Bytes from 0x80 up count as word characters, so the UTF-8 letters of a name stay in one
    // word.
    return std::isalnum(c) || c == '_' || c == '@' || c == '#' || c == '$' || c >= 0x80;
}

// Reads up to the closing quote (a doubled one stands for itself), leaving
// `i` after it.
std::string readQuoted(std::string_view sql, std::size_t& i, char close)
{
    std::string text;
    for (;;) {
        if (i >= sql.size())
            throw DbError(QStringLiteral("Unclosed quotation mark after the character string '%1'.")
                              .arg(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()))));
        if (sql[i] == close) {
            // A doubled closing character stands for itself: 'it''s' reads as it's, and [a]]b] as
            // a]b.
            if (i + 1 < sql.size() && sql[i + 1] == close) {
                text += close;
                i += 2;
                continue;
            }
            ++i;
            return text;
        }
        text += sql[i++];
    }
}

} // namespace

std::vector<Token> tokenize(std::string_view sql)
{
    std::vector<Token> out;
    int params = 0;
    std::size_t i = 0;
    const std::size_t n = sql.size();
    auto push = [&](TokenKind kind, std::string text) {
        Token t;
        t.kind = kind;
        t.text = std::move(text);
        out.push_back(std::move(t));
    };
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(sql[i]);
        const std::size_t start = i;
        if (std::isspace(c)) {
            ++i;
        } else if (c == '-' && i + 1 < n && sql[i + 1] == '-') {
            while (i < n && sql[i] != '\n')
                ++i;
        } else if (c == '/' && i + 1 < n && sql[i + 1] == '*') {
            int depth = 0;
            do {
                if (i + 1 < n && sql[i] == '/' && sql[i + 1] == '*') {
                    ++depth;
                    i += 2;
                } else if (i + 1 < n && sql[i] == '*' && sql[i + 1] == '/') {
                    --depth;
                    i += 2;
                } else if (i < n) {
                    ++i;
                } else {
                    throw DbError(QStringLiteral("Missing end comment mark '*/'."));
                }
            } while (depth > 0);
        } else if (c == '\'' || ((c == 'N' || c == 'n') && i + 1 < n && sql[i + 1] == '\'')) {
            // The N prefix of N'...' is dropped; the token is an ordinary String.
            if (c != '\'')
                ++i;
            ++i;
            std::string text = readQuoted(sql, i, '\'');
            push(TokenKind::String, std::move(text));
        } else if (c == '[' || c == '"') {
            ++i;
            std::string text = readQuoted(sql, i, c == '[' ? ']' : '"');
            push(TokenKind::QuotedName, std::move(text));
        } else if (std::isdigit(c) || (c == '.' && i + 1 < n && std::isdigit(static_cast<unsigned char>(sql[i + 1])))) {
            bool real = false;
            while (i < n && std::isdigit(static_cast<unsigned char>(sql[i])))
                ++i;
            if (i < n && sql[i] == '.') {
                real = true;
                ++i;
                while (i < n && std::isdigit(static_cast<unsigned char>(sql[i])))
                    ++i;
            }
            // The exponent is taken only when digits follow, so in "1e" the 'e' stays behind and
            // the check below rejects it.
            if (i < n && (sql[i] == 'e' || sql[i] == 'E')) {
                std::size_t j = i + 1;
                if (j < n && (sql[j] == '+' || sql[j] == '-'))
                    ++j;
                if (j < n && std::isdigit(static_cast<unsigned char>(sql[j]))) {
                    real = true;
                    i = j;
                    while (i < n && std::isdigit(static_cast<unsigned char>(sql[i])))
                        ++i;
                }
            }
            // Only integers are checked: "12abc" throws with the text '12a', which includes the
            // offending character.
            if (i < n && wordChar(static_cast<unsigned char>(sql[i])) && !real)
                throw DbError(QStringLiteral("Incorrect syntax near '%1'.")
                                  .arg(QString::fromUtf8(sql.substr(start, i + 1 - start))));
            push(real ? TokenKind::Float : TokenKind::Integer, std::string(sql.substr(start, i - start)));
        } else if (c == '?') {
            ++i;
            push(TokenKind::Param, "?");
            // Parameters are numbered 1, 2, 3 in order of appearance across the batch.
            out.back().param = ++params;
        } else if (wordChar(c)) {
            while (i < n && wordChar(static_cast<unsigned char>(sql[i])))
                ++i;
            // A word beginning with '@' is a Variable, so @@ROWCOUNT is one as well.
            push(c == '@' ? TokenKind::Variable : TokenKind::Word, std::string(sql.substr(start, i - start)));
        } else {
            // A two-character operator wins over its first character alone; any other byte becomes
            // a one-character symbol.
            static constexpr std::string_view kTwo[] = {"<>", "!=", "<=", ">=", "!<", "!>", "||"};
            std::string text(1, static_cast<char>(c));
            for (std::string_view two : kTwo)
                if (sql.substr(i, 2) == two)
                    text = std::string(two);
            i += text.size();
            push(TokenKind::Symbol, std::move(text));
        }
    }
    // The End token means the list is never empty and always ends in End.
    push(TokenKind::End, {});
    return out;
}

} // namespace rel::db::tsql
