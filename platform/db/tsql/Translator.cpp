/*
 * Translates a batch of SQL Server statements into a Plan of SQLite statements. translate
 * tokenizes the batch, and a recursive-descent Parser walks the tokens once, emitting Steps:
 * row-returning selects with column hints, modifications, IF with then/else steps, and procedure
 * calls. Each expression carries SQLite text together with a static type. When both operand types
 * are known, SQLite's own operators and functions are emitted; otherwise a tsql_* runtime function
 * decides from the values. Text comparisons, grouping, DISTINCT and ORDER BY get a
 * case-insensitive collation unless a plain column's declared collation decides them. Unsupported
 * constructs, syntax errors and excess nesting throw DbError with SQL Server's messages.
 */
#include "db/tsql/Translator.h"

#include "db/DbError.h"
#include "db/tsql/Lexer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <optional>

namespace rel::db::tsql {

// Joins with an underscore: ("dbo", "fnTax") gives "dbo_fnTax". userFunction emits calls under
// this name, so functions registered on the connection must use it too.
std::string sqliteFunctionName(std::string_view schema, std::string_view name)
{
    return std::string(schema) + "_" + std::string(name);
}

namespace {

// Appended as a suffix after an expression; the leading space lets it follow any SQL text
// directly.
const std::string kCollate = " COLLATE Latin1_General_CI_AS";

// Static type of an emitted expression; Unknown when only the values tell
// (columns, parameters), which the runtime functions then inspect.
enum class Ty { Unknown, Null, Int, Float, Text, DateTime };

bool numeric(Ty t) { return t == Ty::Int || t == Ty::Float; }

// Brace initialization follows the field order. {text, Ty::Int, false, 0, true} therefore sets
// literal, and a two-member {text, ty} leaves all flags false.
struct Expr {
    std::string sql;
    Ty ty = Ty::Unknown;
    bool column = false;  // a plain column reference: its declared collation governs comparisons
    int size = 0;         // known character size of a text
    bool literal = false; // a constant written in the text
    bool star = false;    // '*' or 't.*' (select lists and COUNT only)
    bool minMax = false;  // MIN or MAX of a plain column, nothing else
};

[[noreturn]] void unsupported(std::string_view what)
{
    throw DbError(QStringLiteral("Unsupported SQL construct: %1").arg(QString::fromUtf8(what.data(), static_cast<qsizetype>(what.size()))));
}

// Doubles embedded double quotes: a"b becomes "a""b", so any name is emitted as one identifier.
std::string quoteName(std::string_view name)
{
    std::string r = "\"";
    for (char c : name) {
        if (c == '"')
            r += '"';
        r += c;
    }
    r += '"';
    return r;
}

// Doubles embedded single quotes: it's becomes 'it''s'.
std::string quoteString(std::string_view text)
{
    std::string r = "'";
    for (char c : text) {
        if (c == '\'')
            r += '\'';
        r += c;
    }
    r += '\'';
    return r;
}

// Any byte of 0x80 or above counts as a letter. Non-ASCII text is therefore treated as possibly
// having case, which keeps the exact built-ins away from it.
bool hasLetter(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) {
        return std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
    });
}

// Words that end an expression or a select item: never taken as an alias.
bool reservedWord(const Token& t)
{
    static constexpr std::array kWords = {
        "FROM", "WHERE", "GROUP", "ORDER", "HAVING", "UNION", "EXCEPT", "INTERSECT", "INTO", "AND", "OR",
        "NOT", "ON", "JOIN", "INNER", "LEFT", "RIGHT", "FULL", "CROSS", "OUTER", "SELECT", "IF", "ELSE",
        "EXEC", "EXECUTE", "BEGIN", "END", "SET", "INSERT", "UPDATE", "DELETE", "DECLARE", "WITH", "AS",
        "WHEN", "THEN", "OPTION", "FOR", "RETURN", "WHILE", "COMPUTE", "CASE", "IS", "IN", "LIKE",
        "BETWEEN", "PIVOT", "UNPIVOT", "APPLY", "TABLESAMPLE", "VALUES", "ESCAPE", "COLLATE", "ASC", "DESC",
        "BY", "DISTINCT", "TOP", "NULL", "GO", "PRINT", "RAISERROR", "TRUNCATE", "CREATE", "DROP", "ALTER"};
    // Only Word tokens can be reserved; a quoted name such as [FROM] never is.
    if (t.kind != TokenKind::Word)
        return false;
    return std::any_of(kWords.begin(), kWords.end(), [&](const char* w) { return t.is(w); });
}

// Canonical datepart names accepted by DATEADD, DATEDIFF and DATEPART.
std::optional<std::string_view> datePart(const Token& t)
{
    struct Alias {
        const char* word;
        std::string_view part;
    };
    static constexpr Alias kAliases[] = {
        {"YEAR", "year"},     {"YY", "year"},          {"YYYY", "year"},       {"QUARTER", "quarter"},
        {"QQ", "quarter"},    {"Q", "quarter"},        {"MONTH", "month"},     {"MM", "month"},
        {"M", "month"},       {"DAYOFYEAR", "dayofyear"}, {"DY", "dayofyear"}, {"Y", "dayofyear"},
        {"DAY", "day"},       {"DD", "day"},           {"D", "day"},           {"WEEK", "week"},
        {"WK", "week"},       {"WW", "week"},          {"WEEKDAY", "weekday"}, {"DW", "weekday"},
        {"W", "weekday"},     {"HOUR", "hour"},        {"HH", "hour"},         {"MINUTE", "minute"},
        {"MI", "minute"},     {"N", "minute"},         {"SECOND", "second"},   {"SS", "second"},
        {"S", "second"},      {"MILLISECOND", "millisecond"}, {"MS", "millisecond"}};
    if (t.kind != TokenKind::Word)
        return std::nullopt;
    for (const Alias& a : kAliases)
        if (t.is(a.word))
            return a.part;
    return std::nullopt;
}

// A number written in the text, as the translator needs it (procedure
// arguments, lengths, styles); out of range is an error, not a crash.
std::int64_t integerToken(const Token& t)
{
    // from_chars must consume the whole token. A value too large for 64 bits reports
    // result_out_of_range and becomes SQL Server's overflow message.
    std::int64_t v = 0;
    const auto [end, ec] = std::from_chars(t.text.data(), t.text.data() + t.text.size(), v);
    if (ec != std::errc() || end != t.text.data() + t.text.size())
        throw DbError(QStringLiteral("Arithmetic overflow error converting expression to data type int."));
    return v;
}

int smallIntegerToken(const Token& t)
{
    // Rejects values above INT_MAX for lengths, scales and styles.
    const std::int64_t v = integerToken(t);
    if (v > std::numeric_limits<int>::max())
        throw DbError(QStringLiteral("Arithmetic overflow error converting expression to data type int."));
    return static_cast<int>(v);
}

// May hold text (a collation then matters).
bool textual(const Expr& e)
{
    // Unknown counts as possibly text, so columns and parameters get the same collation handling
    // as text.
    return !numeric(e.ty) && e.ty != Ty::DateTime && e.ty != Ty::Null;
}

// Kind and size reported for a select item; Null and Unknown give an empty hint.
ColumnHint hintOf(const Expr& e)
{
    switch (e.ty) {
    case Ty::Int: return {FieldKind::Integer, 0};
    case Ty::Float: return {FieldKind::Float, 0};
    case Ty::Text: return {FieldKind::String, e.literal ? 0 : e.size}; // a literal's length is no column size
    case Ty::DateTime: return {FieldKind::DateTime, 0};
    default: return {};
    }
}

// A target type of CAST/CONVERT.
struct TypeSpec {
    std::string name; // upper case
    int length = -2;  // -2 none given, -1 MAX
    int scale = -1;
};

// Recursive descent over the token vector, with pos_ as the cursor. The grammar levels run expr,
// andExpr, notExpr, predicate, additive, multiplicative, unary and primary, from loosest to
// tightest binding.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    // Semicolons between statements are skipped. `first` is true only for the first statement,
    // which alone may be a procedure named without EXEC.
    Plan batch()
    {
        Plan plan;
        bool first = true;
        while (peek().kind != TokenKind::End) {
            if (acceptSymbol(";"))
                continue;
            statement(plan.steps, first);
            first = false;
        }
        return plan;
    }

private:
    std::vector<Token> t_;
    std::size_t pos_ = 0;
    // Current nesting level, raised and lowered by Nesting guards in notExpr, unary and primary.
    int depth_ = 0;

    // Bounds the recursion of nested parentheses and subqueries, so a
    // pathological text fails cleanly instead of exhausting the stack.
    struct Nesting {
        int& depth;
        // Limit of 200 levels. The destructor restores the count when an exception unwinds the
        // recursion.
        explicit Nesting(int& d) : depth(d)
        {
            if (++depth > 200)
                throw DbError(QStringLiteral("Some part of your SQL statement is nested too deeply. Rewrite the query "
                                             "or break it up into smaller queries."));
        }
        ~Nesting() { --depth; }
    };

    // Clamps to the last token, so lookahead past the end keeps returning it instead of indexing
    // out of range.
    const Token& peek(std::size_t ahead = 0) const { return t_[std::min(pos_ + ahead, t_.size() - 1)]; }
    // Never moves past the last token: repeated calls at the end return the same token.
    const Token& next()
    {
        const Token& t = t_[pos_];
        if (pos_ + 1 < t_.size())
            ++pos_;
        return t;
    }
    bool accept(std::string_view word)
    {
        if (!peek().is(word))
            return false;
        next();
        return true;
    }
    bool acceptSymbol(std::string_view s)
    {
        if (!peek().isSymbol(s))
            return false;
        next();
        return true;
    }
    [[noreturn]] void syntaxError() const
    {
        const Token& t = peek();
        if (t.kind == TokenKind::End)
            throw DbError(QStringLiteral("Incorrect syntax near the end of the batch."));
        throw DbError(QStringLiteral("Incorrect syntax near '%1'.").arg(QString::fromUtf8(t.text.c_str())));
    }
    void expect(std::string_view word)
    {
        if (!accept(word))
            syntaxError();
    }
    void expectSymbol(std::string_view s)
    {
        if (!acceptSymbol(s))
            syntaxError();
    }
    // Accepts reserved words as well, unlike atName; used where a name is required.
    std::string name(const Token& t)
    {
        if (t.kind != TokenKind::Word && t.kind != TokenKind::QuotedName)
            syntaxError();
        return t.text;
    }
    // Used for optional aliases, so in "FROM t WHERE …" the word WHERE is never taken as t's
    // alias.
    bool atName() const { return peek().kind == TokenKind::QuotedName || (peek().kind == TokenKind::Word && !reservedWord(peek())); }

    // ---- statements -------------------------------------------------------

    void statement(std::vector<Step>& out, bool firstOfBatch)
    {
        // Each branch consumes one statement and appends its steps to `out`. BEGIN…END appends its
        // inner statements to the same vector, which flattens the block.
        const Token& t = peek();
        if (t.is("SELECT")) {
            out.push_back(selectStatement());
        } else if (t.is("IF")) {
            // The condition becomes its own SELECT returning 1 or 0. The Step then holds the
            // statements of both branches for the executor to choose between.
            next();
            Step step;
            step.kind = Step::Kind::If;
            const Expr cond = expr();
            step.sql = "SELECT CASE WHEN " + cond.sql + " THEN 1 ELSE 0 END";
            // Each branch is one statement; BEGIN…END lets it hold several, flattened into
            // thenSteps or elseSteps.
            statement(step.thenSteps, false);
            // Skips semicolons after the then-statement, so "IF c SELECT 1; ELSE SELECT 2" still
            // finds its ELSE.
            while (acceptSymbol(";")) {}
            if (accept("ELSE"))
                statement(step.elseSteps, false);
            out.push_back(std::move(step));
        } else if (t.is("BEGIN")) {
            // Transaction and TRY blocks are rejected before any inner statement is parsed.
            next();
            if (peek().is("TRAN") || peek().is("TRANSACTION") || peek().is("TRY"))
                unsupported("BEGIN " + upper(peek().text));
            // A missing END shows up as the End token and reports a syntax error at the end of the
            // batch.
            while (!accept("END")) {
                if (peek().kind == TokenKind::End)
                    syntaxError();
                if (acceptSymbol(";"))
                    continue;
                statement(out, false);
            }
        } else if (t.is("EXEC") || t.is("EXECUTE")) {
            next();
            out.push_back(exec());
        } else if (t.is("SET")) {
            next();
            // SET NOCOUNT ON or OFF is consumed without emitting any step; every other SET is
            // rejected.
            if (accept("NOCOUNT")) {
                if (!accept("ON") && !accept("OFF"))
                    syntaxError();
                return; // row counts are never reported by this driver
            }
            unsupported("SET " + upper(peek().text));
        } else if (t.is("INSERT") || t.is("UPDATE") || t.is("DELETE")) {
            out.push_back(modification());
        } else if (t.is("WITH")) {
            unsupported("WITH (common table expression)");
        } else if (t.kind == TokenKind::Variable) {
            unsupported("variable " + t.text);
        } else if (t.kind == TokenKind::Word && firstOfBatch && !reservedWord(t)) {
            out.push_back(exec()); // a procedure named alone as the first word of a batch
        } else if (t.kind == TokenKind::Word && (reservedWord(t) || t.is("USE") || t.is("WAITFOR") || t.is("MERGE"))
                   && !t.is("ELSE") && !t.is("END")) {
            unsupported(upper(t.text));
        } else {
            syntaxError();
        }
    }

    // Builds an Exec step from a procedure name and positional arguments; EXEC or EXECUTE has
    // already been consumed.
    Step exec()
    {
        if (peek().kind == TokenKind::Variable)
            unsupported("EXEC with a return variable");
        if (peek().isSymbol("("))
            unsupported("EXEC of a dynamic string");
        Step step;
        step.kind = Step::Kind::Exec;
        // Only the last dotted part is kept: dbo.spName and spName name the same procedure.
        std::string proc = name(next());
        while (acceptSymbol("."))
            proc = name(next()); // dbo.spName: the schema is not part of the registered name
        step.procedure = QString::fromUtf8(proc.c_str());
        // No arguments when the statement ends here: end of batch, ';', or a word that starts the
        // next clause or statement.
        if (peek().kind == TokenKind::End || peek().isSymbol(";") || reservedWord(peek()))
            return step;
        do {
            step.args.push_back(execArg());
        } while (acceptSymbol(","));
        return step;
    }

    // One positional argument: a parameter, a signed number, a string, NULL or a bare word.
    ExecArg execArg()
    {
        ExecArg a;
        if (peek().kind == TokenKind::Variable)
            unsupported("named procedure arguments");
        // A sign may stand only before a numeric literal; "-5" yields Value(-5), while "-x" is a
        // syntax error.
        bool negative = false;
        if (peek().isSymbol("-") || peek().isSymbol("+")) {
            negative = next().text == "-";
            if (peek().kind != TokenKind::Integer && peek().kind != TokenKind::Float)
                syntaxError();
        }
        const Token& t = next();
        switch (t.kind) {
        // Records the parameter's index, so the executor passes the bound value instead of a
        // literal.
        case TokenKind::Param: a.param = t.param; break;
        case TokenKind::Integer: {
            const std::int64_t v = integerToken(t);
            a.literal = Value(negative ? -v : v);
            break;
        }
        case TokenKind::Float: {
            const double v = std::strtod(t.text.c_str(), nullptr);
            a.literal = Value(negative ? -v : v);
            break;
        }
        case TokenKind::String: a.literal = Value(QString::fromUtf8(t.text.c_str())); break;
        // NULL leaves `literal` as a default Value and `param` unset.
        case TokenKind::Word:
            if (t.is("NULL"))
                break;
            if (t.is("DEFAULT"))
                unsupported("DEFAULT procedure argument");
            a.literal = Value(QString::fromUtf8(t.text.c_str())); // a bare word is a string, as in SQL Server
            break;
        default: --pos_; syntaxError();
        }
        if (peek().is("OUTPUT") || peek().is("OUT"))
            unsupported("OUTPUT procedure argument");
        return a;
    }

    // A SELECT statement as a row-returning step, with one hint per result column when they are
    // known.
    Step selectStatement()
    {
        Step step;
        std::vector<ColumnHint> hints;
        step.sql = query(&hints);
        step.returnsRows = true;
        step.hints = std::move(hints);
        if (peek().is("OPTION") || peek().is("FOR") || peek().is("COMPUTE"))
            unsupported(upper(peek().text));
        return step;
    }

    // ---- SELECT -------------------------------------------------------------

    // A full query: one or more select cores joined by UNION/EXCEPT/INTERSECT,
    // then ORDER BY. SQL Server's TOP becomes LIMIT; a TOP on one branch of a
    // compound becomes a sub-select so it limits that branch only.
    std::string query(std::vector<ColumnHint>* hints)
    {
        // One select core: its SQL, the text of its TOP count (empty when none), and the set
        // operator before it (empty for the first).
        struct Core {
            std::string sql, top, op;
        };
        std::vector<Core> cores;
        // Aliases of the first select only, paired with their expressions, so ORDER BY can tell
        // the type an alias stands for.
        std::vector<std::pair<std::string, Expr>> aliases; // of the first select
        std::vector<ColumnHint> merged;
        for (;;) {
            Core c;
            // After the first core, the loop continues only while a set operator follows.
            if (!cores.empty()) {
                if (accept("UNION"))
                    c.op = accept("ALL") ? " UNION ALL " : " UNION ";
                else if (accept("EXCEPT"))
                    c.op = " EXCEPT ";
                else if (accept("INTERSECT"))
                    c.op = " INTERSECT ";
                else
                    break;
            }
            if (peek().isSymbol("("))
                unsupported("parenthesized query in a UNION");
            expect("SELECT");
            std::vector<ColumnHint> branchHints;
            // Only the first core records aliases; the result columns of a compound take their
            // names from the first select.
            c.sql = core(&c.top, &branchHints, cores.empty() ? &aliases : nullptr);
            if (cores.empty())
                merged = std::move(branchHints);
            else
                mergeHints(merged, branchHints);
            cores.push_back(std::move(c));
        }
        // Compound queries change both the collation rule of ORDER BY and where LIMIT goes.
        const bool compound = cores.size() > 1;
        if (hints)
            *hints = std::move(merged);
        std::string order;
        if (accept("ORDER")) {
            expect("BY");
            order = " ORDER BY ";
            bool firstTerm = true;
            do {
                const Expr e = expr();
                if (!firstTerm)
                    order += ", ";
                firstTerm = false;
                order += e.sql;
                // Text order is SQL Server's case-insensitive one: a plain
                // column of a single select keeps its declared collation; an
                // alias stands for its expression.
                Expr term = e;
                // An unqualified name is compared to each alias in quoted, upper-cased form. With
                // "name + 'x' AS label … ORDER BY label", the term becomes the Text concatenation,
                // and the collation is added.
                if (e.column && e.sql.find('.') == std::string::npos) {
                    for (const auto& [alias, aliased] : aliases)
                        if (upper(quoteName(alias)) == upper(e.sql))
                            term = aliased;
                }
                // The emitted text is still the name written in ORDER BY; only the collation
                // decision uses the aliased expression. In a compound, even a plain column gets
                // the collation.
                if (textual(term) && (compound || !term.column))
                    order += kCollate;
                if (accept("DESC"))
                    order += " DESC";
                else
                    accept("ASC");
            } while (acceptSymbol(","));
        }
        std::string sql;
        // Single core: ORDER BY comes before LIMIT. "SELECT TOP 5 a FROM t ORDER BY a" becomes
        // "SELECT a FROM t ORDER BY a LIMIT 5".
        if (!compound) {
            sql = cores[0].sql + order;
            if (!cores[0].top.empty())
                sql += " LIMIT " + cores[0].top;
            return sql;
        }
        // A branch with TOP is wrapped as "SELECT * FROM (… LIMIT n)", so the limit applies to
        // that branch alone and not to the whole compound.
        for (const Core& c : cores) {
            sql += c.op;
            if (c.top.empty())
                sql += c.sql;
            else
                sql += "SELECT * FROM (" + c.sql + " LIMIT " + c.top + ")";
        }
        return sql + order;
    }

    // A column of a compound query: one kind when the branches agree, the
    // widest size when every branch knows its own.
    static void mergeHints(std::vector<ColumnHint>& into, const std::vector<ColumnHint>& branch)
    {
        // Branches with different column counts leave no hints at all.
        if (branch.size() != into.size()) {
            into.clear();
            return;
        }
        for (std::size_t i = 0; i < into.size(); ++i) {
            // Two known, different kinds become Unknown. An Unknown on either side keeps the
            // merged kind as it was.
            if (branch[i].kind != FieldKind::Unknown && into[i].kind != FieldKind::Unknown && branch[i].kind != into[i].kind)
                into[i].kind = FieldKind::Unknown;
            // Sizes 10 and 30 merge to 30; 10 and 0 (unknown) merge to 0.
            into[i].size = into[i].size > 0 && branch[i].size > 0 ? std::max(into[i].size, branch[i].size) : 0;
        }
    }

    // Emits one select core. The TOP text goes to *top for query to place as LIMIT; hints receive
    // one entry per item; aliases collect named items when given.
    std::string core(std::string* top, std::vector<ColumnHint>* hints, std::vector<std::pair<std::string, Expr>>* aliases)
    {
        std::string sql = "SELECT ";
        const bool distinct = accept("DISTINCT");
        if (distinct)
            sql += "DISTINCT ";
        else
            accept("ALL");
        if (accept("TOP")) {
            Expr n;
            // TOP (expression), or a bare integer or parameter; the emitted SQL becomes the LIMIT
            // value.
            if (acceptSymbol("(")) {
                n = expr();
                expectSymbol(")");
            } else if (peek().kind == TokenKind::Integer || peek().kind == TokenKind::Param) {
                n = primary();
            } else {
                syntaxError();
            }
            if (peek().is("PERCENT"))
                unsupported("TOP PERCENT");
            if (peek().is("WITH") && peek(1).is("TIES"))
                unsupported("TOP WITH TIES");
            *top = n.sql;
        }
        bool starSeen = false;
        bool onlyMinMax = true;
        std::vector<ColumnHint> itemHints;
        // Each select item as an expression and what follows it (collation, alias).
        std::vector<std::pair<std::string, std::string>> items;
        do {
            std::optional<std::string> alias;
            // The "alias = expression" form, recognized by a non-reserved name followed by '='.
            if ((peek().kind == TokenKind::Word || peek().kind == TokenKind::QuotedName) && peek(1).isSymbol("=")
                && !reservedWord(peek())) {
                alias = next().text; // alias = expression
                next();
            }
            const Expr e = expr();
            if (!alias) {
                // After AS a string is also accepted as the alias; without AS a bare alias may be
                // a quoted name, a string or a non-reserved word.
                if (accept("AS")) {
                    const Token& a = next();
                    if (a.kind != TokenKind::Word && a.kind != TokenKind::QuotedName && a.kind != TokenKind::String)
                        syntaxError();
                    alias = a.text;
                } else if (peek().kind == TokenKind::QuotedName || peek().kind == TokenKind::String
                           || (peek().kind == TokenKind::Word && !reservedWord(peek()))) {
                    alias = next().text;
                }
            }
            // The suffix carries the collation and the alias and follows the expression in the
            // item's output.
            std::string suffix;
            // A text expression carries the database's collation, as in SQL
            // Server: DISTINCT, UNION and ORDER BY on it ignore case.
            if (textual(e) && !e.column && !e.star)
                suffix += kCollate;
            // Aliases are always re-quoted, so a string alias such as 'Total' becomes "Total".
            if (alias)
                suffix += " AS " + quoteName(*alias);
            else if (!e.column && !e.star)
                suffix += " AS \"\""; // SQL Server names no column for an unnamed expression
            items.emplace_back(e.sql, std::move(suffix));
            // Stays true only when every item is MIN or MAX of a plain column.
            onlyMinMax = onlyMinMax && e.minMax;
            starSeen = starSeen || e.star;
            itemHints.push_back(hintOf(e));
            if (aliases && alias)
                aliases->emplace_back(*alias, e);
        } while (acceptSymbol(","));
        // With a star the result width is unknown, so no hints are given.
        if (hints && !starSeen)
            *hints = std::move(itemHints);
        if (peek().is("INTO"))
            unsupported("SELECT INTO");
        std::string from;
        bool oneTable = false;
        if (accept("FROM"))
            from = fromClause(&oneTable);
        // Several MINs and MAXes of one whole table: SQLite reads the whole
        // table for them together, but answers each one alone from an index
        // on its column. Same row, one scalar sub-select per item.
        if (onlyMinMax && items.size() > 1 && oneTable && !distinct && top->empty()
            && !peek().is("WHERE") && !peek().is("GROUP") && !peek().is("HAVING")) {
            // "SELECT MIN(a), MAX(b) FROM t" becomes "SELECT (SELECT MIN(a) FROM t) AS "", (SELECT
            // MAX(b) FROM t) AS """. Each item keeps its own suffix. This path returns before any
            // WHERE, GROUP BY or HAVING, which the condition above has excluded.
            for (std::size_t i = 0; i < items.size(); ++i)
                sql += (i ? ", (SELECT " : "(SELECT ") + items[i].first + " FROM " + from + ")" + items[i].second;
            return sql;
        }
        // The general path: items joined by commas, each followed by its suffix.
        for (std::size_t i = 0; i < items.size(); ++i)
            sql += (i ? ", " : "") + items[i].first + items[i].second;
        if (!from.empty())
            sql += " FROM " + from;
        if (accept("WHERE"))
            sql += " WHERE " + expr().sql;
        if (accept("GROUP")) {
            expect("BY");
            if (peek().is("ALL"))
                unsupported("GROUP BY ALL");
            sql += " GROUP BY ";
            bool firstTerm = true;
            do {
                if (!firstTerm)
                    sql += ", ";
                firstTerm = false;
                const Expr e = expr();
                sql += e.sql;
                // Plain columns group under their declared collation; any other text expression
                // gets the case-insensitive one.
                if (textual(e) && !e.column)
                    sql += kCollate; // groups ignore case, as SQL Server's do
            } while (acceptSymbol(","));
            if (peek().is("WITH"))
                unsupported("GROUP BY WITH " + upper(peek(1).text));
        }
        if (accept("HAVING"))
            sql += " HAVING " + expr().sql;
        return sql;
    }

    // `oneTable`, when given, tells whether the clause names a single table.
    std::string fromClause(bool* oneTable = nullptr)
    {
        // The first source may be a table or a parenthesized derived source; afterFirst marks
        // where later sources begin in the text.
        bool derived = false;
        std::string sql = tableSource(&derived);
        const std::size_t afterFirst = sql.size();
        for (;;) {
            // Set on every pass, so the value left on return is true only for one named table with
            // nothing appended: "FROM t" gives true, "FROM t, u" gives false.
            if (oneTable)
                *oneTable = !derived && sql.size() == afterFirst;
            // Comma joins need no ON clause.
            if (acceptSymbol(",")) {
                sql += ", " + tableSource();
                continue;
            }
            std::string join;
            if (accept("JOIN")) {
                join = " INNER JOIN ";
            } else if (accept("INNER")) {
                expect("JOIN");
                join = " INNER JOIN ";
            } else if (peek().is("LEFT") || peek().is("RIGHT") || peek().is("FULL")) {
                // LEFT, RIGHT or FULL, an optional OUTER, then JOIN: "LEFT OUTER JOIN" becomes "
                // LEFT JOIN ".
                join = " " + upper(next().text);
                accept("OUTER");
                expect("JOIN");
                join += " JOIN ";
            } else if (peek().is("CROSS") || peek().is("OUTER")) {
                // CROSS and OUTER APPLY are rejected; OUTER alone then fails at expect("CROSS") as
                // a syntax error.
                if (peek(1).is("APPLY"))
                    unsupported(upper(peek().text) + " APPLY");
                expect("CROSS");
                expect("JOIN");
                sql += " CROSS JOIN " + tableSource();
                continue;
            } else if (peek().is("PIVOT") || peek().is("UNPIVOT")) {
                unsupported(upper(peek().text));
            } else {
                return sql;
            }
            // Inner and outer joins require ON followed by a condition.
            sql += join + tableSource();
            expect("ON");
            sql += " ON " + expr().sql;
        }
    }

    // `derived` is set when the source is not a table's name.
    std::string tableSource(bool* derived = nullptr)
    {
        // *derived is set before consuming anything, from whether the source opens with '('.
        std::string sql;
        if (derived)
            *derived = peek().isSymbol("(");
        // A parenthesized SELECT is a derived table and may take an alias and hints. A
        // parenthesized join returns at once, without them.
        if (acceptSymbol("(")) {
            if (peek().is("SELECT")) {
                sql = "(" + query(nullptr) + ")";
                expectSymbol(")");
            } else {
                sql = "(" + fromClause() + ")";
                expectSymbol(")");
                return sql;
            }
        } else {
            std::string last;
            sql = tableName(&last);
            // A name followed by '(' is a table-valued function unless the parentheses hold a
            // lock-hint list such as "(NOLOCK)".
            if (peek().isSymbol("(") && !hintListAhead())
                unsupported("table-valued function " + last);
        }
        // Hints may stand before or after the alias: "t WITH (NOLOCK) AS x" and "t x WITH
        // (NOLOCK)" both parse.
        tableHints();
        if (accept("AS")) {
            sql += " AS " + quoteName(name(next()));
        } else if (atName()) {
            sql += " AS " + quoteName(name(next()));
        }
        tableHints();
        if (peek().is("TABLESAMPLE"))
            unsupported("TABLESAMPLE");
        return sql;
    }

    // A table's name, quoted. The embedded database has one schema: "dbo."
    // and database prefixes name the same tables.
    std::string tableName(std::string* last = nullptr)
    {
        // Variables and '#' names are rejected before the name is read.
        if (peek().kind == TokenKind::Variable)
            unsupported("table variable " + peek().text);
        if (peek().kind == TokenKind::Word && peek().text[0] == '#')
            unsupported("temporary table " + peek().text);
        std::string part = name(next());
        // Keeps only the last part. For "db..t", the empty part between the dots gives "" and the
        // next part gives "t".
        while (acceptSymbol("."))
            part = peek().isSymbol(".") ? std::string() : name(next());
        if (last)
            *last = part;
        return quoteName(part);
    }

    // INSERT ... VALUES/SELECT, UPDATE ... SET ... WHERE, DELETE ... WHERE.
    Step modification()
    {
        std::string sql;
        if (accept("INSERT")) {
            // INTO is optional, as in SQL Server.
            accept("INTO");
            sql = "INSERT INTO " + tableName();
            if (acceptSymbol("(")) {
                sql += " (";
                bool first = true;
                do {
                    sql += (first ? "" : ", ") + quoteName(name(next()));
                    first = false;
                } while (acceptSymbol(","));
                expectSymbol(")");
                sql += ")";
            }
            if (accept("VALUES")) {
                sql += " VALUES ";
                bool first = true;
                do {
                    expectSymbol("(");
                    // arguments() consumes each row's closing ')', so only the opening one is
                    // expected here.
                    sql += (first ? "(" : ", (") + joined(arguments()) + ")";
                    first = false;
                } while (acceptSymbol(","));
            } else if (peek().is("SELECT")) {
                // INSERT … SELECT keeps the full query, including compounds and ORDER BY.
                sql += " " + query(nullptr);
            } else if (accept("DEFAULT")) {
                expect("VALUES");
                sql += " DEFAULT VALUES";
            } else {
                syntaxError();
            }
        } else if (accept("UPDATE")) {
            sql = "UPDATE " + tableName();
            tableHints();
            expect("SET");
            sql += " SET ";
            bool first = true;
            do {
                // "t.col" is reduced to "col": only the one updated table can be meant.
                std::string column = name(next());
                while (acceptSymbol("."))
                    column = name(next()); // t.col: the column of the one table updated
                expectSymbol("=");
                sql += (first ? "" : ", ") + quoteName(column) + " = " + expr().sql;
                first = false;
            } while (acceptSymbol(","));
            if (peek().is("FROM"))
                unsupported("UPDATE ... FROM");
            if (accept("WHERE"))
                sql += " WHERE " + expr().sql;
        } else {
            expect("DELETE");
            accept("FROM");
            sql = "DELETE FROM " + tableName();
            tableHints();
            if (peek().is("FROM"))
                unsupported("DELETE ... FROM");
            if (accept("WHERE"))
                sql += " WHERE " + expr().sql;
        }
        // Modifications return no rows and carry no hints; only `sql` is set.
        Step step;
        step.sql = std::move(sql);
        return step;
    }

    // True when '(' starts a bare hint list such as "(NOLOCK)".
    bool hintListAhead() const
    {
        // Needs a lock hint directly after '(' followed by ')' or ','. A bare "(INDEX(…))" is not
        // taken as hints; INDEX is recognized only after WITH.
        return peek().isSymbol("(") && peek(1).kind == TokenKind::Word && isLockHint(peek(1))
               && (peek(2).isSymbol(")") || peek(2).isSymbol(","));
    }

    static bool isLockHint(const Token& t)
    {
        static constexpr std::array kHints = {"NOLOCK", "READUNCOMMITTED", "READCOMMITTED", "ROWLOCK",
                                              "PAGLOCK", "TABLOCK", "TABLOCKX", "UPDLOCK", "HOLDLOCK",
                                              "NOWAIT", "READPAST", "REPEATABLEREAD", "SERIALIZABLE", "XLOCK"};
        return std::any_of(kHints.begin(), kHints.end(), [&](const char* h) { return t.is(h); });
    }

    // Locking hints change nothing on a single-user embedded file.
    void tableHints()
    {
        // Consumes hints and emits nothing: "WITH (NOLOCK, INDEX(ix))" leaves no trace in the SQL.
        const bool withKeyword = peek().is("WITH") && peek(1).isSymbol("(");
        if (!withKeyword && !hintListAhead())
            return;
        if (withKeyword)
            next();
        expectSymbol("(");
        do {
            const Token& h = next();
            // INDEX = name skips one token; INDEX(…) skips everything up to the next ')'.
            if (h.is("INDEX")) {
                if (acceptSymbol("=")) {
                    next();
                } else {
                    expectSymbol("(");
                    while (!acceptSymbol(")"))
                        next();
                }
            } else if (!isLockHint(h)) {
                // Any hint that is neither INDEX nor a lock hint is rejected by name.
                unsupported("table hint " + upper(h.text));
            }
        } while (acceptSymbol(","));
        expectSymbol(")");
    }

    // ---- expressions ---------------------------------------------------------

    Expr expr()
    {
        // Logical results are typed Int (0 or 1). Each OR nests inside parentheses, so "a OR b OR
        // c" becomes "((a OR b) OR c)".
        Expr l = andExpr();
        while (accept("OR")) {
            const Expr r = andExpr();
            l = {"(" + l.sql + " OR " + r.sql + ")", Ty::Int};
        }
        return l;
    }

    Expr andExpr()
    {
        Expr l = notExpr();
        while (accept("AND")) {
            const Expr r = notExpr();
            l = {"(" + l.sql + " AND " + r.sql + ")", Ty::Int};
        }
        return l;
    }

    Expr notExpr()
    {
        // The guard sits here, in unary and in primary, so deep parentheses, NOT chains and unary
        // chains all count toward the limit.
        const Nesting nesting(depth_);
        if (accept("NOT")) {
            const Expr e = notExpr();
            return {"(NOT " + e.sql + ")", Ty::Int};
        }
        return predicate();
    }

    // The left side of a text comparison made case-insensitive when no
    // column's declared collation decides it.
    static std::string comparand(const Expr& l, const Expr& r)
    {
        // "'a' = 'A'" becomes "('a' COLLATE … = 'A')" and compares case-insensitively. With a
        // column on either side, the column's declared collation decides instead.
        if (textual(l) && textual(r) && !l.column && !r.column)
            return l.sql + kCollate;
        return l.sql;
    }

    Expr predicate()
    {
        // EXISTS takes a subquery; its hints are not needed.
        if (accept("EXISTS")) {
            expectSymbol("(");
            const std::string sub = query(nullptr);
            expectSymbol(")");
            return {"EXISTS (" + sub + ")", Ty::Int};
        }
        const Expr l = additive();
        // Two-character forms map to SQLite's operators: "!=" to "<>", "!<" to ">=", "!>" to "<=".
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 9> kComparisons = {{
            {"=", "="}, {"<>", "<>"}, {"!=", "<>"}, {"<", "<"}, {">", ">"}, {"<=", "<="}, {">=", ">="},
            {"!<", ">="}, {"!>", "<="}}};
        for (const auto& [written, op] : kComparisons) {
            if (acceptSymbol(written)) {
                if (peek().is("ALL") || peek().is("ANY") || peek().is("SOME"))
                    unsupported(upper(peek().text) + " (quantified comparison)");
                const Expr r = additive();
                return {"(" + comparand(l, r) + " " + std::string(op) + " " + r.sql + ")", Ty::Int};
            }
        }
        // IS [NOT] NULL accepts only NULL after it.
        if (accept("IS")) {
            const bool negated = accept("NOT");
            expect("NULL");
            return {"(" + l.sql + (negated ? " IS NOT NULL)" : " IS NULL)"), Ty::Int};
        }
        // A NOT here belongs to BETWEEN, IN or LIKE; with none of them after it, the syntax error
        // below is raised.
        const bool negated = accept("NOT");
        if (accept("BETWEEN")) {
            const Expr lo = additive();
            expect("AND");
            const Expr hi = additive();
            // The collation choice compares the left side with the lower bound; the upper bound is
            // emitted as written.
            return {"(" + comparand(l, lo) + (negated ? " NOT BETWEEN " : " BETWEEN ") + lo.sql + " AND " + hi.sql
                        + ")",
                    Ty::Int};
        }
        if (accept("IN")) {
            expectSymbol("(");
            std::string list;
            Expr first;
            // For a subquery `first` stays empty, and the left side is emitted without a
            // collation.
            if (peek().is("SELECT")) {
                list = query(nullptr);
            } else {
                bool firstItem = true;
                do {
                    const Expr item = expr();
                    if (firstItem)
                        first = item;
                    else
                        list += ", ";
                    firstItem = false;
                    list += item.sql;
                } while (acceptSymbol(","));
            }
            expectSymbol(")");
            // A value list takes its collation decision from the left side and the first item
            // only.
            const std::string left = first.sql.empty() ? l.sql : comparand(l, first);
            return {"(" + left + (negated ? " NOT IN (" : " IN (") + list + "))", Ty::Int};
        }
        if (accept("LIKE")) {
            const Expr pattern = additive();
            // LIKE always goes through tsql_like, with the ESCAPE text as an optional third
            // argument.
            std::string call = "tsql_like(" + l.sql + ", " + pattern.sql;
            if (accept("ESCAPE"))
                call += ", " + additive().sql;
            call += ")";
            return {negated ? "(NOT " + call + ")" : call, Ty::Int};
        }
        if (negated)
            syntaxError();
        return l;
    }

    Expr additive()
    {
        Expr l = multiplicative();
        for (;;) {
            if (acceptSymbol("+")) {
                const Expr r = multiplicative();
                l = plus(l, r);
            } else if (acceptSymbol("-")) {
                const Expr r = multiplicative();
                // Two numbers use the built-in '-', and Int minus Int stays Int. Anything else
                // goes through tsql_sub; a DateTime on the left keeps the result DateTime (date
                // minus days).
                if (numeric(l.ty) && numeric(r.ty))
                    l = {"(" + l.sql + " - " + r.sql + ")", l.ty == Ty::Int && r.ty == Ty::Int ? Ty::Int : Ty::Float};
                else
                    l = {"tsql_sub(" + l.sql + ", " + r.sql + ")", l.ty == Ty::DateTime ? Ty::DateTime : Ty::Unknown};
            } else if (acceptSymbol("&") || acceptSymbol("|")) {
                // The accepted symbol is read back from the token just consumed, so '&' and '|'
                // are emitted as written.
                const std::string op = t_[pos_ - 1].text;
                const Expr r = multiplicative();
                l = {"(" + l.sql + " " + op + " " + r.sql + ")", Ty::Int};
            } else if (peek().isSymbol("^")) {
                unsupported("^ (bitwise exclusive or)");
            } else if (peek().isSymbol("||")) {
                // '||' is no SQL Server operator and is reported as a syntax error.
                syntaxError();
            } else {
                return l;
            }
        }
    }

    // SQL Server's '+': concatenation of texts, arithmetic otherwise, NULL
    // when either side is NULL. Decided here when both types are known,
    // else by tsql_add on the values.
    static Expr plus(const Expr& l, const Expr& r)
    {
        const bool lText = l.ty == Ty::Text, rText = r.ty == Ty::Text;
        // Text with text, or text with NULL, uses '||', whose NULL operand makes the result NULL:
        // "'a' + 'b'" becomes "('a' || 'b')". NULL + NULL has no text side and goes to tsql_add.
        if ((lText || l.ty == Ty::Null) && (rText || r.ty == Ty::Null) && (lText || rText))
            return {"(" + l.sql + " || " + r.sql + ")", Ty::Text};
        // "1 + 2.5" is emitted as "(1 + 2.5)" typed Float; only Int + Int stays Int.
        if (numeric(l.ty) && numeric(r.ty))
            return {"(" + l.sql + " + " + r.sql + ")", l.ty == Ty::Int && r.ty == Ty::Int ? Ty::Int : Ty::Float};
        Ty ty = Ty::Unknown;
        // A date-time plus a number stays a date-time. Every other mix, including a column plus 1,
        // is Unknown and left to tsql_add.
        if ((l.ty == Ty::DateTime && numeric(r.ty)) || (r.ty == Ty::DateTime && numeric(l.ty)))
            ty = Ty::DateTime;
        return {"tsql_add(" + l.sql + ", " + r.sql + ")", ty};
    }

    Expr multiplicative()
    {
        Expr l = unary();
        for (;;) {
            std::string op;
            if (acceptSymbol("*"))
                op = "*";
            else if (acceptSymbol("/"))
                op = "/";
            else if (acceptSymbol("%"))
                op = "%";
            else
                return l;
            const Expr r = unary();
            // Int with Int stays Int, so "7 / 2" gives 3 both here and in SQLite's integer
            // division.
            const Ty ty = l.ty == Ty::Int && r.ty == Ty::Int ? Ty::Int : Ty::Float;
            // Built-in operators where SQLite agrees: numbers on both sides and,
            // for division, a non-zero constant divisor (SQL Server fails on a
            // zero divisor where SQLite would answer NULL).
            const bool safeDivisor = r.literal && numeric(r.ty) && r.sql.find_first_not_of("0.-") != std::string::npos;
            // '*' needs only numeric operands; '/' and '%' also need the divisor test.
            if (numeric(l.ty) && numeric(r.ty) && (op == "*" || safeDivisor)) {
                l = {"(" + l.sql + " " + op + " " + r.sql + ")", ty};
                continue;
            }
            // Every other case goes to the runtime function; the type stays known only when both
            // sides are numeric.
            const char* fn = op == "*" ? "tsql_mul(" : op == "/" ? "tsql_div(" : "tsql_mod(";
            l = {fn + l.sql + ", " + r.sql + ")", numeric(l.ty) && numeric(r.ty) ? ty : Ty::Unknown};
        }
    }

    Expr unary()
    {
        const Nesting nesting(depth_);
        if (acceptSymbol("-")) {
            Expr e = unary();
            // Folds the sign into a numeric literal so it stays a literal. "- -3" becomes "3", and
            // "-3" as a ROUND length is seen as negative.
            if (e.literal && numeric(e.ty)) {
                e.sql = e.sql[0] == '-' ? e.sql.substr(1) : "-" + e.sql;
                return e;
            }
            return {"(- " + e.sql + ")", e.ty};
        }
        if (acceptSymbol("+"))
            return unary();
        // Bitwise NOT, typed Int.
        if (acceptSymbol("~")) {
            const Expr e = unary();
            return {"(~ " + e.sql + ")", Ty::Int};
        }
        return primary();
    }

    Expr primary()
    {
        const Nesting nesting(depth_);
        const Token& t = peek();
        switch (t.kind) {
        // The literal flag is set through the fifth initializer.
        case TokenKind::Integer: next(); return {t.text, Ty::Int, false, 0, true};
        case TokenKind::Float: next(); return {t.text, Ty::Float, false, 0, true};
        case TokenKind::String: {
            next();
            // The token text is unquoted, and quoteString re-quotes it for SQLite.
            Expr e{quoteString(t.text), Ty::Text, false, 0, true};
            // Size is the QString length of the unquoted text: 'héllo' gives 5, though its UTF-8
            // form has 6 bytes.
            e.size = static_cast<int>(QString::fromUtf8(t.text.c_str()).size());
            return e;
        }
        // Parameters become numbered "?N" placeholders of unknown type.
        case TokenKind::Param: next(); return {"?" + std::to_string(t.param), Ty::Unknown};
        case TokenKind::Variable: unsupported("variable " + t.text);
        case TokenKind::Symbol:
            if (t.text == "(") {
                next();
                // A scalar subquery takes its type from its single column's hint. Several columns,
                // a star, or merged Unknown kinds leave it Unknown.
                if (peek().is("SELECT")) {
                    std::vector<ColumnHint> hints;
                    const std::string sub = query(&hints);
                    expectSymbol(")");
                    Expr e{"(" + sub + ")", Ty::Unknown};
                    if (hints.size() == 1) {
                        const ColumnHint& h = hints[0];
                        e.ty = h.kind == FieldKind::Integer ? Ty::Int
                             : h.kind == FieldKind::Float   ? Ty::Float
                             : h.kind == FieldKind::String  ? Ty::Text
                             : h.kind == FieldKind::DateTime ? Ty::DateTime
                                                             : Ty::Unknown;
                    }
                    return e;
                }
                // Parentheses keep the type but drop the literal flag, so "x / (2)" goes through
                // tsql_div and "-(3)" is not folded.
                Expr e = expr();
                expectSymbol(")");
                e.sql = "(" + e.sql + ")";
                e.literal = false;
                return e;
            }
            // A bare '*' in a select list; COUNT(*) is handled in aggregate before this is
            // reached.
            if (t.text == "*") {
                next();
                Expr e{"*", Ty::Unknown};
                e.star = true;
                return e;
            }
            syntaxError();
        case TokenKind::Word:
        case TokenKind::QuotedName: break;
        case TokenKind::End: syntaxError();
        }
        if (t.kind == TokenKind::Word) {
            if (t.is("NULL")) {
                next();
                return {"NULL", Ty::Null, false, 0, true};
            }
            if (t.is("CASE")) {
                next();
                return caseExpr();
            }
            if (t.is("CAST")) {
                next();
                expectSymbol("(");
                const Expr x = expr();
                expect("AS");
                const TypeSpec type = typeSpec();
                expectSymbol(")");
                return convert(type, x, -1);
            }
            if (t.is("CONVERT")) {
                next();
                expectSymbol("(");
                const TypeSpec type = typeSpec();
                expectSymbol(",");
                const Expr x = expr();
                int style = -1;
                if (acceptSymbol(",")) {
                    if (peek().kind != TokenKind::Integer)
                        unsupported("CONVERT with a computed style");
                    style = smallIntegerToken(next());
                }
                expectSymbol(")");
                return convert(type, x, style);
            }
            if (t.is("CURRENT_TIMESTAMP")) {
                next();
                return {"tsql_getdate()", Ty::DateTime};
            }
            // LEFT and RIGHT are reserved as join words but are also functions, so they pass
            // through to the call below.
            if (reservedWord(t) && !t.is("LEFT") && !t.is("RIGHT"))
                syntaxError();
        }
        // A name: column, qualified column, t.*, function or dbo.function.
        std::vector<const Token*> parts{&next()};
        // "t.*" ends the name at once as a star; "t.col" and longer chains collect their parts.
        while (peek().isSymbol(".")) {
            next();
            if (peek().isSymbol("*")) {
                next();
                Expr e{quoteName(parts.back()->text) + ".*", Ty::Unknown};
                e.star = true;
                return e;
            }
            if (peek().kind != TokenKind::Word && peek().kind != TokenKind::QuotedName)
                syntaxError();
            parts.push_back(&next());
        }
        // A single unquoted word is a built-in function; two parts are schema.function. A quoted
        // single name or three or more parts are rejected.
        if (peek().isSymbol("(")) {
            next();
            if (parts.size() == 1 && parts[0]->kind == TokenKind::Word)
                return function(upper(parts[0]->text));
            if (parts.size() == 2)
                return userFunction(parts[0]->text, parts[1]->text);
            unsupported("function " + parts.back()->text);
        }
        // Keeps the last two parts: db.dbo.t.c becomes "t"."c".
        if (parts.size() > 2)
            parts.erase(parts.begin(), parts.end() - 2); // db.dbo.table.column -> table.column
        std::string sql;
        for (const Token* p : parts)
            sql += (sql.empty() ? "" : ".") + quoteName(p->text);
        Expr e{sql, Ty::Unknown};
        e.column = true;
        return e;
    }

    Expr caseExpr()
    {
        std::string sql = "CASE";
        // Without WHEN right after CASE, this is a simple CASE whose base is compared with each
        // WHEN value.
        if (!peek().is("WHEN")) {
            const Expr base = expr();
            // The base of a simple CASE compares like '=': case-insensitively for text.
            sql += " " + base.sql + (textual(base) && !base.column ? kCollate : std::string());
        }
        std::optional<Ty> ty;
        int size = 0;
        // Folds result types: NULL results are skipped, equal types stay, Int with Float gives
        // Float, and any other mix gives Unknown. "THEN 1 ELSE 2.5" is Float; "THEN 'a' ELSE NULL"
        // is Text.
        auto merge = [&](const Expr& r) {
            size = std::max(size, r.size);
            if (r.ty == Ty::Null)
                return;
            if (!ty)
                ty = r.ty;
            else if (*ty != r.ty)
                ty = numeric(*ty) && numeric(r.ty) ? Ty::Float : Ty::Unknown;
        };
        bool any = false;
        while (accept("WHEN")) {
            any = true;
            const Expr w = expr();
            expect("THEN");
            const Expr r = expr();
            merge(r);
            sql += " WHEN " + w.sql + " THEN " + r.sql;
        }
        // CASE needs at least one WHEN.
        if (!any)
            syntaxError();
        if (accept("ELSE")) {
            const Expr r = expr();
            merge(r);
            sql += " ELSE " + r.sql;
        }
        expect("END");
        // With only NULL results, the CASE is typed Null.
        Expr e{sql + " END", ty.value_or(Ty::Null)};
        // Size is the largest among the results and is kept only for a Text result.
        e.size = e.ty == Ty::Text ? size : 0;
        return e;
    }

    TypeSpec typeSpec()
    {
        TypeSpec t;
        t.name = upper(name(next()));
        // "DOUBLE PRECISION" is read as FLOAT.
        if (t.name == "DOUBLE") {
            expect("PRECISION");
            t.name = "FLOAT";
        }
        if (acceptSymbol("(")) {
            // "(MAX)" gives length -1; "(p, s)" gives length p and scale s.
            if (accept("MAX"))
                t.length = -1;
            else if (peek().kind == TokenKind::Integer)
                t.length = smallIntegerToken(next());
            else
                syntaxError();
            if (acceptSymbol(",")) {
                if (peek().kind != TokenKind::Integer)
                    syntaxError();
                t.scale = smallIntegerToken(next());
            }
            expectSymbol(")");
        }
        return t;
    }

    // CAST and CONVERT. Text targets go through tsql_text (SQL Server's
    // conversions of numbers and date-times to text, with styles, then the
    // length: 30 when none is given, trailing blanks for CHAR).
    static Expr convert(const TypeSpec& type, const Expr& x, int style)
    {
        const std::string& n = type.name;
        if (n == "VARCHAR" || n == "NVARCHAR" || n == "CHAR" || n == "NCHAR") {
            // No length given means 30: "CAST(x AS VARCHAR)" keeps at most 30 characters.
            const int length = type.length == -2 ? 30 : type.length;
            // MAX (-1) passes; 0 and lengths above 8000 fail with SQL Server's message, for
            // instance "The size (9000) given to the type 'varchar' …".
            if (length == 0 || length > 8000)
                throw DbError(QStringLiteral("The size (%1) given to the type '%2' exceeds the maximum allowed for any data type (8000).")
                                  .arg(length)
                                  .arg(QString::fromStdString(n).toLower()));
            // CHAR and NCHAR pad with trailing blanks to their length.
            const bool pad = n == "CHAR" || n == "NCHAR";
            Expr e{"", Ty::Text};
            e.size = length < 0 ? 0 : length;
            // "CAST('abc' AS VARCHAR(10))" emits 'abc' itself, with size 10. A longer literal, or
            // any CHAR target, still goes through tsql_text.
            if (x.ty == Ty::Text && x.literal && !pad && (length < 0 || x.size <= length)) {
                e.sql = x.sql; // already short enough: the literal itself, with the CAST's size
                return e;
            }
            // Source code for tsql_text: 1 text, 2 date-time, 0 number or unknown.
            // "CONVERT(CHAR(10), GETDATE(), 120)" becomes "tsql_text(tsql_getdate(), 10, 1, 120,
            // 2)".
            const int source = x.ty == Ty::Text ? 1 : x.ty == Ty::DateTime ? 2 : 0;
            e.sql = "tsql_text(" + x.sql + ", " + std::to_string(length) + ", " + (pad ? "1" : "0") + ", "
                    + std::to_string(style) + ", " + std::to_string(source) + ")";
            return e;
        }
        // All integer types share tsql_int; an expression already typed Int is returned unchanged.
        if (n == "INT" || n == "INTEGER" || n == "BIGINT" || n == "SMALLINT" || n == "TINYINT" || n == "BIT") {
            if (x.ty == Ty::Int)
                return x;
            return {"tsql_int(" + x.sql + ")", Ty::Int};
        }
        if (n == "FLOAT" || n == "REAL") {
            if (x.ty == Ty::Float)
                return x;
            return {"tsql_float(" + x.sql + ")", Ty::Float};
        }
        if (n == "DECIMAL" || n == "NUMERIC" || n == "MONEY" || n == "SMALLMONEY") {
            // MONEY and SMALLMONEY use scale 4; DECIMAL without a scale uses 0. The result is
            // typed Float.
            const int scale = n == "MONEY" || n == "SMALLMONEY" ? 4 : std::max(type.scale, 0);
            return {"tsql_decimal(" + x.sql + ", " + std::to_string(scale) + ")", Ty::Float};
        }
        // An expression already typed DateTime passes unchanged to any of these types except DATE.
        // DATE always goes through tsql_datetime, with 1 as its last argument.
        if (n == "DATETIME" || n == "SMALLDATETIME" || n == "DATETIME2" || n == "DATE") {
            if (x.ty == Ty::DateTime && n != "DATE")
                return x;
            return {"tsql_datetime(" + x.sql + ", " + std::to_string(style) + ", " + (n == "DATE" ? "1" : "0") + ")",
                    Ty::DateTime};
        }
        unsupported("conversion to " + n);
    }

    // Expects the opening '(' already consumed; "()" gives an empty list.
    std::vector<Expr> arguments()
    {
        std::vector<Expr> args;
        if (acceptSymbol(")"))
            return args;
        do {
            args.push_back(expr());
        } while (acceptSymbol(","));
        expectSymbol(")");
        return args;
    }

    static std::string joined(const std::vector<Expr>& args)
    {
        std::string s;
        for (const Expr& a : args)
            s += (s.empty() ? "" : ", ") + a.sql;
        return s;
    }

    // Message for LEFT with one argument: "The left function requires 2 argument(s)."; a range
    // reads "2 to 3".
    void checkCount(const std::string& fn, const std::vector<Expr>& args, std::size_t lo, std::size_t hi) const
    {
        if (args.size() < lo || args.size() > hi)
            throw DbError(QStringLiteral("The %1 function requires %2 argument(s).")
                              .arg(QString::fromStdString(fn).toLower())
                              .arg(lo == hi ? QString::number(lo) : QStringLiteral("%1 to %2").arg(lo).arg(hi)));
    }

    // A constant SQLite's substr() and round() take as SQL Server would: not
    // negative, and small enough that their position arithmetic cannot overflow.
    static bool smallNonNegativeLiteral(const Expr& e)
    {
        // At most nine characters keeps the value below 10^9; a folded negative literal starts
        // with '-' and is refused.
        return e.literal && e.ty == Ty::Int && e.sql[0] != '-' && e.sql.size() <= 9;
    }

    Expr function(const std::string& fn)
    {
        // Aggregates parse their own arguments, for '*', DISTINCT and ALL.
        if (fn == "COUNT" || fn == "COUNT_BIG" || fn == "SUM" || fn == "AVG" || fn == "MIN" || fn == "MAX")
            return aggregate(fn);
        if (fn == "DATEADD" || fn == "DATEDIFF" || fn == "DATEPART") {
            // The first argument is a datepart word, not an expression. It is emitted as its
            // canonical name: "DATEADD(dd, 1, x)" becomes "tsql_dateadd('day', 1, x)".
            const auto part = datePart(peek());
            if (!part)
                throw DbError(QStringLiteral("'%1' is not a recognized %2 option.")
                                  .arg(QString::fromUtf8(peek().text.c_str()), QString::fromStdString(fn).toLower()));
            next();
            std::vector<Expr> rest;
            if (acceptSymbol(","))
                rest = arguments();
            else
                expectSymbol(")");
            // DATEPART takes one more argument after the part; DATEADD and DATEDIFF take two.
            checkCount(fn, rest, fn == "DATEPART" ? 1 : 2, fn == "DATEPART" ? 1 : 2);
            const std::string call = "tsql_" + std::string(fn == "DATEADD" ? "dateadd" : fn == "DATEDIFF" ? "datediff" : "datepart")
                                     + "('" + std::string(*part) + "', " + joined(rest) + ")";
            return {call, fn == "DATEADD" ? Ty::DateTime : Ty::Int};
        }
        std::vector<Expr> args = arguments();
        if (peek().is("OVER"))
            unsupported("OVER (window functions)");
        if (fn == "ISNULL") {
            checkCount(fn, args, 2, 2);
            // ISNULL has the type of its first argument; NULL gives the second's.
            Expr e{"ifnull(" + joined(args) + ")", args[0].ty == Ty::Null ? args[1].ty : args[0].ty};
            // When both arguments are NULL, the type falls back to Unknown.
            if (e.ty == Ty::Null)
                e.ty = Ty::Unknown;
            e.size = args[0].ty == Ty::Null ? args[1].size : args[0].size;
            return e;
        }
        if (fn == "COALESCE") {
            if (args.size() < 2)
                throw DbError(QStringLiteral("The coalesce function requires at least 2 arguments."));
            // Typed as the first argument, or Unknown when that is NULL.
            return {"coalesce(" + joined(args) + ")", args[0].ty == Ty::Null ? Ty::Unknown : args[0].ty};
        }
        if (fn == "NULLIF") {
            checkCount(fn, args, 2, 2);
            // The first argument gets the collation as in '=', so NULLIF('a', 'A') yields NULL.
            return {"nullif(" + comparand(args[0], args[1]) + ", " + args[1].sql + ")", args[0].ty};
        }
        if (fn == "CHARINDEX") {
            // "CHARINDEX('-', x)" becomes "instr(x, '-')", with the arguments swapped into instr's
            // order. A start position or a search text with letters goes to tsql_charindex.
            checkCount(fn, args, 2, 3);
            // instr() is exact; it agrees with the case-insensitive search when
            // the searched-for text is a constant without letters.
            if (args.size() == 2 && args[0].literal && args[0].ty == Ty::Text && !hasLetter(args[0].sql))
                return {"instr(" + args[1].sql + ", " + args[0].sql + ")", Ty::Int};
            return {"tsql_charindex(" + joined(args) + ")", Ty::Int};
        }
        if (fn == "LEFT") {
            checkCount(fn, args, 2, 2);
            // "LEFT(x, 3)" becomes "substr(x, 1, 3)"; a computed or negative length goes to
            // tsql_left.
            if (smallNonNegativeLiteral(args[1]))
                return {"substr(" + args[0].sql + ", 1, " + args[1].sql + ")", Ty::Text};
            return {"tsql_left(" + joined(args) + ")", Ty::Text};
        }
        if (fn == "RIGHT") {
            checkCount(fn, args, 2, 2);
            return {"tsql_right(" + joined(args) + ")", Ty::Text};
        }
        if (fn == "SUBSTRING") {
            checkCount(fn, args, 3, 3);
            // Built-in substr only for literal non-negative bounds with a start other than 0;
            // everything else goes to tsql_substring.
            if (smallNonNegativeLiteral(args[1]) && args[1].sql != "0" && smallNonNegativeLiteral(args[2]))
                return {"substr(" + joined(args) + ")", Ty::Text};
            return {"tsql_substring(" + joined(args) + ")", Ty::Text};
        }
        if (fn == "LEN") {
            checkCount(fn, args, 1, 1);
            // Trims trailing blanks only, then counts: LEN('ab  ') is 2, LEN('  ab') is 4.
            return {"length(rtrim(" + args[0].sql + ", ' '))", Ty::Int};
        }
        if (fn == "UPPER" || fn == "LOWER") {
            checkCount(fn, args, 1, 1);
            Expr e{(fn == "UPPER" ? "tsql_upper(" : "tsql_lower(") + args[0].sql + ")", Ty::Text};
            e.size = args[0].size;
            return e;
        }
        if (fn == "LTRIM" || fn == "RTRIM") {
            checkCount(fn, args, 1, 1);
            // Trims blanks only, not other whitespace, since ' ' is passed as the set of
            // characters to trim.
            return {(fn == "LTRIM" ? "ltrim(" : "rtrim(") + args[0].sql + ", ' ')", Ty::Text};
        }
        if (fn == "REPLACE") {
            checkCount(fn, args, 3, 3);
            // The built-in replace is exact, and is used when the searched-for constant has no
            // letters; otherwise tsql_replace.
            if (args[1].literal && args[1].ty == Ty::Text && !hasLetter(args[1].sql))
                return {"replace(" + joined(args) + ")", Ty::Text};
            return {"tsql_replace(" + joined(args) + ")", Ty::Text};
        }
        if (fn == "GETDATE" || fn == "SYSDATETIME") {
            checkCount(fn, args, 0, 0);
            return {"tsql_getdate()", Ty::DateTime};
        }
        if (fn == "YEAR" || fn == "MONTH" || fn == "DAY") {
            checkCount(fn, args, 1, 1);
            std::string part = fn;
            // "YEAR(x)" becomes "tsql_datepart('year', x)".
            std::transform(part.begin(), part.end(), part.begin(), [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
            return {"tsql_datepart('" + part + "', " + args[0].sql + ")", Ty::Int};
        }
        if (fn == "ABS") {
            checkCount(fn, args, 1, 1);
            // ABS keeps its argument's type.
            return {"abs(" + args[0].sql + ")", args[0].ty};
        }
        if (fn == "ROUND") {
            checkCount(fn, args, 2, 2);
            // "ROUND(x, 2)" becomes "round(x, 2)" typed Float; the length must be a small
            // non-negative literal.
            if (!smallNonNegativeLiteral(args[1]))
                unsupported("ROUND to a computed or negative length");
            return {"round(" + joined(args) + ")", Ty::Float};
        }
        if (fn == "FLOOR" || fn == "CEILING") {
            checkCount(fn, args, 1, 1);
            // FLOOR, CEILING and SIGN keep their argument's type and run as runtime functions.
            return {(fn == "FLOOR" ? "tsql_floor(" : "tsql_ceiling(") + args[0].sql + ")", args[0].ty};
        }
        if (fn == "SIGN") {
            checkCount(fn, args, 1, 1);
            return {"tsql_sign(" + args[0].sql + ")", args[0].ty};
        }
        if (fn == "REPLICATE" || fn == "SPACE") {
            checkCount(fn, args, fn == "SPACE" ? 1 : 2, fn == "SPACE" ? 1 : 2);
            // "SPACE(n)" becomes "tsql_replicate(' ', n)".
            return {"tsql_replicate(" + (fn == "SPACE" ? "' ', " + args[0].sql : joined(args)) + ")", Ty::Text};
        }
        unsupported("function " + fn);
    }

    Expr aggregate(const std::string& fn)
    {
        // COUNT(*) and COUNT_BIG(*) become count(*); a star anywhere else reaches expr() as an
        // ordinary star expression.
        if (fn.starts_with("COUNT") && acceptSymbol("*")) {
            expectSymbol(")");
            if (peek().is("OVER"))
                unsupported("OVER (window functions)");
            return {"count(*)", Ty::Int};
        }
        std::string modifier;
        // DISTINCT is kept in the call; ALL is dropped, being the default.
        if (accept("DISTINCT"))
            modifier = "DISTINCT ";
        else
            accept("ALL");
        const Expr x = expr();
        expectSymbol(")");
        if (peek().is("OVER"))
            unsupported("OVER (window functions)");
        // Typed Int. SUM keeps a numeric argument's type and is Unknown otherwise.
        if (fn.starts_with("COUNT"))
            return {"count(" + modifier + x.sql + ")", Ty::Int};
        if (fn == "SUM")
            return {"sum(" + modifier + x.sql + ")", numeric(x.ty) ? x.ty : Ty::Unknown};
        if (fn == "AVG") // SQL Server averages integers as integers
            return {"tsql_avg(" + modifier + x.sql + ")", numeric(x.ty) ? x.ty : Ty::Unknown};
        // MIN and MAX keep their argument's type and size.
        Expr e{(fn == "MIN" ? "min(" : "max(") + modifier + x.sql + ")", x.ty};
        e.size = x.size;
        // Marked only for a plain column without DISTINCT, which core needs for its sub-select
        // rewrite.
        e.minMax = x.column && modifier.empty();
        return e;
    }

    Expr userFunction(const std::string& schema, const std::string& fn)
    {
        // Only the dbo schema is accepted, in any case.
        if (upper(schema) != "DBO")
            unsupported("function " + schema + "." + fn);
        std::vector<Expr> args = arguments();
        // "dbo.fnTax(a)" becomes "dbo_fnTax(a)" typed Unknown.
        return {sqliteFunctionName("dbo", fn) + "(" + joined(args) + ")", Ty::Unknown};
    }
};

} // namespace

Plan translate(std::string_view batch)
{
    // Tokenizes the whole batch, then parses it in one pass; any DbError reaches the caller.
    Parser parser(tokenize(batch));
    return parser.batch();
}

} // namespace rel::db::tsql
