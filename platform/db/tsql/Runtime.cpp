/*
 * Registers SQLite functions that give translated SQL Server queries SQL Server's rules for
 * arithmetic, text, date-time, conversion and AVG. Each function reads its sqlite3_value arguments
 * through shared helpers: text views, number coercion in numberOf, and date-time parsing in
 * dateTimeOf, which accepts the stored text form, yyyymmdd text, or a day count. It writes its
 * result with resultText, resultDateTime or an sqlite3 result call. Date-times are counted in days
 * or milliseconds from 1900-01-01 for arithmetic and formatted back to text. On any failure a
 * function sets an SQL Server style error message on the context and returns at once.
 * installRuntime must run on each connection before translated SQL that calls these names is
 * prepared.
 */
#include "db/tsql/Runtime.h"

#include "db/DbError.h"
#include "db/tsql/Collation.h"
#include "db/tsql/Storage.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace rel::db::tsql {

namespace {

// ---- values -------------------------------------------------------------------

std::string_view text(sqlite3_value* v)
{
    // sqlite3_value_text returns null for a NULL value, so an empty string keeps the view valid.
    // The byte count is read after the text call so that it measures the UTF-8 form just produced.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return {p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v))};
}

bool isNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

// Most functions below answer NULL when any argument is NULL, as SQL Server's built-ins do, and
// check this before any conversion.
bool anyNull(int argc, sqlite3_value** argv)
{
    for (int i = 0; i < argc; ++i)
        if (isNull(argv[i]))
            return true;
    return false;
}

// Blobs are treated like text, so they go through the same varchar conversions and errors.
bool isTextual(sqlite3_value* v)
{
    const int t = sqlite3_value_type(v);
    return t == SQLITE_TEXT || t == SQLITE_BLOB;
}

void resultText(sqlite3_context* ctx, std::string_view s)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes. Callers pass views into local strings and
    // QByteArrays that are destroyed when they return.
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void resultQString(sqlite3_context* ctx, const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    resultText(ctx, {utf8.constData(), static_cast<std::size_t>(utf8.size())});
}

// Sets the error message on the context. Every caller returns right after, and sets no other
// result.
void error(sqlite3_context* ctx, const QString& message)
{
    const QByteArray utf8 = message.toUtf8();
    sqlite3_result_error(ctx, utf8.constData(), static_cast<int>(utf8.size()));
}

// Used by caseFn to choose a byte-wise fast path over Qt's Unicode case mapping.
bool isAscii(std::string_view s)
{
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

QString qstr(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// Only spaces and tabs are stripped. Newlines and other whitespace stay and make parsing fail.
std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// ---- date-times as SQL Server numbers: days since 1900-01-01 -------------------

const QDate kBase(1900, 1, 1);
constexpr double kMsPerDay = 86400000.0;

// The time of day becomes a fraction of a day. Noon of the day after the base gives 1 + 43200000 /
// 86400000 = 1.5. A time before the base still adds a positive fraction: 06:00 on the day before
// gives -1 + 0.25 = -0.75.
double toDays(const QDateTime& dt)
{
    return static_cast<double>(kBase.daysTo(dt.date())) + dt.time().msecsSinceStartOfDay() / kMsPerDay;
}

// Invalid when the day number lies outside the years datetime can hold.
QDateTime fromDays(double days)
{
    // 3.7e6 days is roughly 10,130 years each way, which bounds the day count passed to addDays
    // and the rounding below. The 1753 to 9999 year rule is applied later by resultDateTime.
    if (!std::isfinite(days) || std::abs(days) > 3.7e6)
        return {};
    // The fraction is taken above floor, so -0.75 splits into day -1 and 0.25 of a day, that is
    // 06:00 on the day before the base.
    double whole = std::floor(days);
    auto ms = static_cast<std::int64_t>(std::llround((days - whole) * kMsPerDay));
    // Rounding to whole milliseconds can reach a full day. For 0.9999999999, the fraction times
    // 86400000 rounds to 86400000, so the carry makes it 00:00 of the next day instead of an
    // invalid time.
    if (ms >= 86400000) {
        whole += 1;
        ms -= 86400000;
    }
    return naiveDateTime(kBase.addDays(static_cast<qint64>(whole)), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

void resultDateTime(sqlite3_context* ctx, const QDateTime& dt)
{
    // Any invalid or out-of-range result, including one from date arithmetic, reports SQL Server's
    // varchar-to-datetime overflow message.
    if (!dt.isValid() || dt.date().year() < 1753 || dt.date().year() > 9999) {
        error(ctx, QStringLiteral("The conversion of a varchar data type to a datetime data type resulted in an out-of-range value."));
        return;
    }
    resultText(ctx, dateTimeText(dt));
}

// A value as a date-time: stored text, a date text SQL Server reads without a
// style ("yyyymmdd", ISO forms), or a number of days.
std::optional<QDateTime> dateTimeOf(sqlite3_value* v)
{
    // A number is a day count from the base. One outside fromDays' range gives nullopt rather than
    // a value.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: {
        const QDateTime dt = fromDays(sqlite3_value_double(v));
        return dt.isValid() ? std::optional<QDateTime>(dt) : std::nullopt;
    }
    case SQLITE_NULL: return std::nullopt;
    default: break;
    }
    // Text is tried first as the stored date-time form, then as exactly eight digits read as
    // yyyyMMdd. Anything else, including other date layouts, gives nullopt.
    const std::string_view s = trimmed(text(v));
    if (auto dt = parseStoredDateTime(s))
        return dt;
    if (s.size() == 8 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        const QDate d = QDate::fromString(qstr(s), QStringLiteral("yyyyMMdd"));
        if (d.isValid())
            return naiveDateTime(d, QTime(0, 0));
    }
    return std::nullopt;
}

const QString kDateConversionFailed = QStringLiteral("Conversion failed when converting date and/or time from character string.");

// Only true TEXT values are checked, so a blob is never taken for a date-time.
bool isStoredDateTime(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_TEXT && looksLikeStoredDateTime(text(v)); }

// ---- numbers ---------------------------------------------------------------------

struct Number {
    // integer picks which of i or d holds the value. real() widens i for mixed arithmetic.
    bool integer = true;
    std::int64_t i = 0;
    double d = 0;
    double real() const { return integer ? static_cast<double>(i) : d; }
};

// Accepts an optional sign and decimal digits only, after trimming. "+", "1.0", "1 2" and empty
// text all give nullopt.
std::optional<std::int64_t> parseInteger(std::string_view s)
{
    s = trimmed(s);
    if (s.empty())
        return std::nullopt;
    bool negative = false;
    std::size_t i = 0;
    if (s[0] == '+' || s[0] == '-') {
        negative = s[0] == '-';
        i = 1;
    }
    if (i == s.size())
        return std::nullopt;
    std::int64_t v = 0;
    for (; i < s.size(); ++i) {
        if (s[i] < '0' || s[i] > '9')
            return std::nullopt;
        // Checks before multiplying that v * 10 + digit stays within the int64 maximum.
        // "9223372036854775807" is accepted and one more is rejected. Because the magnitude is
        // built as a positive value, "-9223372036854775808" is rejected too.
        if (v > (std::numeric_limits<std::int64_t>::max() - (s[i] - '0')) / 10)
            return std::nullopt;
        v = v * 10 + (s[i] - '0');
    }
    return negative ? -v : v;
}

std::optional<double> parseReal(std::string_view s)
{
    s = trimmed(s);
    if (s.empty())
        return std::nullopt;
    // strtod needs a terminated string, and the view may not end in one. The end pointer must
    // reach the last character, so trailing text fails.
    const std::string copy(s);
    char* end = nullptr;
    const double v = std::strtod(copy.c_str(), &end);
    // Any x or n rejects the text. This excludes hexadecimal forms and every spelling of inf,
    // infinity and nan that strtod would otherwise accept.
    if (end != copy.c_str() + copy.size() || copy.find_first_of("xXnN") != std::string::npos)
        return std::nullopt;
    return v;
}

// Wraps a text in single quotes for the conversion messages.
QString quoted(std::string_view s) { return QStringLiteral("'%1'").arg(qstr(s)); }

// A text taking part in arithmetic with a number is converted to that
// number's type, as SQL Server converts varchar to the higher-precedence type.
std::optional<Number> numberOf(sqlite3_context* ctx, sqlite3_value* v, bool wantInteger)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: return Number{true, sqlite3_value_int64(v), 0};
    case SQLITE_FLOAT: return Number{false, 0, sqlite3_value_double(v)};
    default: break;
    }
    const std::string_view s = text(v);
    if (wantInteger) {
        if (auto i = parseInteger(s))
            return Number{true, *i, 0};
        error(ctx, QStringLiteral("Conversion failed when converting the varchar value %1 to data type int.").arg(quoted(s)));
        return std::nullopt;
    }
    if (auto d = parseReal(s))
        return Number{false, 0, *d};
    error(ctx, QStringLiteral("Error converting data type varchar to float."));
    return std::nullopt;
}

enum class Op { Add, Sub, Mul, Div, Mod };

// Operator names as they appear in SQL Server's invalid-operand messages.
const char* opName(Op op)
{
    switch (op) {
    case Op::Add: return "add";
    case Op::Sub: return "subtract";
    case Op::Mul: return "multiply";
    case Op::Div: return "divide";
    case Op::Mod: return "modulo";
    }
    return "";
}

// Cases are tried in this order: a NULL operand, text + text concatenation, date-time arithmetic,
// an invalid text-text operator, then numeric arithmetic.
void arithmetic(sqlite3_context* ctx, Op op, sqlite3_value* a, sqlite3_value* b)
{
    if (isNull(a) || isNull(b)) {
        sqlite3_result_null(ctx);
        return;
    }
    // A text in the stored date-time form counts as a date-time, not varchar. So '+' between two
    // stored date-times adds day counts instead of concatenating.
    const bool aDate = isStoredDateTime(a), bDate = isStoredDateTime(b);
    const bool aText = isTextual(a) && !aDate, bText = isTextual(b) && !bDate;
    if (op == Op::Add && aText && bText) {
        std::string s(text(a));
        s += text(b);
        resultText(ctx, s);
        return;
    }
    if (aDate || bDate) {
        // datetime +/- datetime or number: arithmetic on days since 1900.
        if ((op != Op::Add && op != Op::Sub) || (aText || bText) || (op == Op::Sub && !aDate)) {
            error(ctx, QStringLiteral("Operand data type datetime is invalid for %1 operator.").arg(QLatin1String(opName(op))));
            return;
        }
        // The non-date side is read as a number of days. A date-time at day 10.5 plus 2 gives day
        // 12.5. Date minus date gives a date-time too: 10.5 - 2.25 gives 8.25, that is base + 8
        // days at 06:00.
        const double x = aDate ? toDays(*dateTimeOf(a)) : sqlite3_value_double(a);
        const double y = bDate ? toDays(*dateTimeOf(b)) : sqlite3_value_double(b);
        resultDateTime(ctx, fromDays(op == Op::Add ? x + y : x - y));
        return;
    }
    if (aText && bText) {
        error(ctx, QStringLiteral("Operand data type varchar is invalid for %1 operator.").arg(QLatin1String(opName(op))));
        return;
    }
    // A text beside an integer is read as an integer, beside a float as a float.
    const bool aInt = sqlite3_value_type(a) == SQLITE_INTEGER, bInt = sqlite3_value_type(b) == SQLITE_INTEGER;
    // '12' + 3 reads '12' as an integer and returns 15. '1.5' + 3 fails the int conversion. '1.5'
    // + 3.0 reads it as a float and returns 4.5.
    const auto x = numberOf(ctx, a, aText ? bInt : aInt);
    if (!x)
        return;
    const auto y = numberOf(ctx, b, bText ? aInt : bInt);
    if (!y)
        return;
    // The zero test runs after conversion, so a text divisor like '0' also fails here. It covers
    // float division and fmod as well as integer division.
    if ((op == Op::Div || op == Op::Mod) && (y->integer ? y->i == 0 : y->d == 0.0)) {
        error(ctx, QStringLiteral("Divide by zero error encountered."));
        return;
    }
    // The integer path reports bigint overflow instead of wrapping. It uses the compiler's checked
    // add, subtract and multiply.
    if (x->integer && y->integer) {
        std::int64_t r = 0;
        bool overflow = false;
        switch (op) {
        case Op::Add: overflow = __builtin_add_overflow(x->i, y->i, &r); break;
        case Op::Sub: overflow = __builtin_sub_overflow(x->i, y->i, &r); break;
        case Op::Mul: overflow = __builtin_mul_overflow(x->i, y->i, &r); break;
        case Op::Div:
            // INT64_MIN / -1 is the only quotient that cannot fit in int64.
            overflow = x->i == std::numeric_limits<std::int64_t>::min() && y->i == -1;
            r = overflow ? 0 : x->i / y->i;
            break;
        // Any value modulo -1 is 0. It is answered directly because INT64_MIN % -1 is undefined in
        // C++. The sign follows the dividend: -7 % 3 gives -1.
        case Op::Mod: r = y->i == -1 ? 0 : x->i % y->i; break;
        }
        if (overflow) {
            error(ctx, QStringLiteral("Arithmetic overflow error converting expression to data type bigint."));
            return;
        }
        sqlite3_result_int64(ctx, r);
        return;
    }
    // Any float operand sends both to double. fmod keeps the sign of the dividend, like the
    // integer path.
    const double p = x->real(), q = y->real();
    double r = 0;
    switch (op) {
    case Op::Add: r = p + q; break;
    case Op::Sub: r = p - q; break;
    case Op::Mul: r = p * q; break;
    case Op::Div: r = p / q; break;
    case Op::Mod: r = std::fmod(p, q); break;
    }
    sqlite3_result_double(ctx, r);
}

// Binds the operator at compile time so each registered name gets a plain function pointer. It is
// registered with exactly two arguments, so argc is ignored.
template <Op op>
void arithmeticFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    arithmetic(ctx, op, argv[0], argv[1]);
}

// ---- text ------------------------------------------------------------------------

void likeFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // 0 stands for no ESCAPE clause in the call to likeMatch.
    char32_t escape = 0;
    if (argc == 3) {
        const QString e = qstr(text(argv[2]));
        // The escape must be one UTF-16 unit. A character outside the Basic Multilingual Plane
        // counts as two and is rejected.
        if (e.size() != 1) {
            error(ctx, QStringLiteral("The invalid escape character \"%1\" was specified in a LIKE predicate.").arg(e));
            return;
        }
        escape = e.at(0).unicode();
    }
    sqlite3_result_int(ctx, likeMatch(text(argv[0]), text(argv[1]), escape) ? 1 : 0);
}

// CHARINDEX(find, in [, start]): 1-based character position, 0 when absent,
// searched case-insensitively.
void charindexFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string_view find = text(argv[0]), in = text(argv[1]);
    // A start below 1, such as 0 or -5, searches from the beginning. Start 3 becomes index 2.
    // Positions are QString UTF-16 units.
    qsizetype start = argc == 3 ? std::max<qsizetype>(sqlite3_value_int64(argv[2]), 1) - 1 : 0;
    // An empty search text answers 0 without searching.
    if (find.empty()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const QString f = qstr(find), s = qstr(in);
    // A start past the end answers 0 directly.
    if (start > s.size()) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    const qsizetype at = s.indexOf(f, start, Qt::CaseInsensitive);
    // indexOf's 0-based index becomes 1-based, and not found (-1) becomes 0.
    sqlite3_result_int64(ctx, at < 0 ? 0 : at + 1);
}

// Character positions of a UTF-8 text, for LEFT/RIGHT/SUBSTRING.
std::size_t characterCount(std::string_view s)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so a two-byte character
    // counts once.
    std::size_t n = 0;
    for (char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++n;
    return n;
}

// Byte offset of the character at 0-based position `chars` (or the end).
std::size_t byteOffset(std::string_view s, std::size_t chars)
{
    // For "aéb" the characters start at bytes 0, 1 and 3, so chars = 2 gives 3. A position past
    // the last character gives the text's byte size.
    std::size_t i = 0;
    for (; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            if (chars == 0)
                return i;
            --chars;
        }
    }
    return s.size();
}

// The characters [from, from + count) of a text, clipped to it.
void resultSlice(sqlite3_context* ctx, std::string_view s, __int128 from, __int128 count)
{
    // from + count is computed in 128 bits, so extreme 64-bit arguments cannot overflow. hi is
    // clamped to at least lo, and both stay within [0, n]. SUBSTRING('abc', 0, 2) arrives as from
    // -1, count 2, giving lo 0 and hi 1, so "a".
    const auto n = static_cast<__int128>(characterCount(s));
    const __int128 lo = std::clamp<__int128>(from, 0, n);
    const __int128 hi = std::clamp<__int128>(from + count, lo, n); // 128 bits: no overflow for any 64-bit input
    const std::size_t b = byteOffset(s, static_cast<std::size_t>(lo));
    const std::size_t e = byteOffset(s, static_cast<std::size_t>(hi));
    resultText(ctx, s.substr(b, e - b));
}

bool checkLength(sqlite3_context* ctx, std::int64_t length, const char* fn)
{
    // A zero length is allowed and yields an empty text. Only negative lengths fail.
    if (length >= 0)
        return true;
    error(ctx, QStringLiteral("Invalid length parameter passed to the %1 function.").arg(QLatin1String(fn)));
    return false;
}

void leftFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::int64_t n = sqlite3_value_int64(argv[1]);
    if (checkLength(ctx, n, "left"))
        resultSlice(ctx, text(argv[0]), 0, n);
}

void rightFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::int64_t n = sqlite3_value_int64(argv[1]);
    if (!checkLength(ctx, n, "right"))
        return;
    const std::string_view s = text(argv[0]);
    const auto len = static_cast<std::int64_t>(characterCount(s));
    // A count longer than the text starts before 0 and is clamped. RIGHT('abc', 5) gives from -2,
    // hi 3, so the whole "abc".
    resultSlice(ctx, s, len - n, n);
}

void substringFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::int64_t start = sqlite3_value_int64(argv[1]);
    const std::int64_t n = sqlite3_value_int64(argv[2]);
    if (checkLength(ctx, n, "substring"))
        resultSlice(ctx, text(argv[0]), start - 1, n);
}

template <bool toUpper>
void caseFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string_view s = text(argv[0]);
    // Pure ASCII text is mapped byte by byte. Other text goes through QString, whose Unicode case
    // mapping can change the length.
    if (isAscii(s)) {
        std::string r(s);
        for (char& c : r)
            c = static_cast<char>(toUpper ? std::toupper(static_cast<unsigned char>(c)) : std::tolower(static_cast<unsigned char>(c)));
        resultText(ctx, r);
        return;
    }
    resultQString(ctx, toUpper ? qstr(s).toUpper() : qstr(s).toLower());
}

void replaceFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string_view from = text(argv[1]);
    // An empty search text returns the input unchanged instead of handing it to QString::replace.
    if (from.empty()) {
        resultText(ctx, text(argv[0]));
        return;
    }
    QString s = qstr(text(argv[0]));
    // Matches are found ignoring case. The replacement is inserted as given.
    s.replace(qstr(from), qstr(text(argv[2])), Qt::CaseInsensitive);
    resultQString(ctx, s);
}

// REPLICATE(text, n): the text n times; NULL for a negative count.
void replicateFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv) || sqlite3_value_int64(argv[1]) < 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string_view unit = text(argv[0]);
    const std::int64_t n = sqlite3_value_int64(argv[1]);
    // The product is taken in doubles so that size times count cannot overflow. 'ab' repeated 4000
    // times (8000 bytes) passes; 4001 times fails. The loop below is therefore bounded.
    if (static_cast<double>(unit.size()) * static_cast<double>(n) > 8000) {
        error(ctx, QStringLiteral("REPLICATE result larger than 8000 bytes."));
        return;
    }
    std::string r;
    for (std::int64_t i = 0; i < n; ++i)
        r += unit;
    resultText(ctx, r);
}

// ---- numbers --------------------------------------------------------------------

// FLOOR, CEILING and SIGN keep integers integers.
template <int kind> // 0 floor, 1 ceiling, 2 sign
void roundingFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // An integer passes through FLOOR and CEILING unchanged. SIGN gives (v > 0) - (v < 0), so -5
    // gives -1.
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: {
        const std::int64_t v = sqlite3_value_int64(argv[0]);
        sqlite3_result_int64(ctx, kind == 2 ? (v > 0) - (v < 0) : v);
        return;
    }
    default: break;
    }
    // Any non-integer, including text, is read as a float. FLOOR('2.7') therefore returns the
    // double 2.0.
    const auto d = numberOf(ctx, argv[0], false);
    if (!d)
        return;
    const double v = d->real();
    sqlite3_result_double(ctx, kind == 0 ? std::floor(v) : kind == 1 ? std::ceil(v) : double((v > 0) - (v < 0)));
}

// ---- date-times -----------------------------------------------------------------

void getdateFn(sqlite3_context* ctx, int, sqlite3_value**)
{
    // Uses the local clock time. This is why installRuntime registers it as non-deterministic.
    const QDateTime now = QDateTime::currentDateTime();
    resultText(ctx, dateTimeText(now.date(), now.time()));
}

// Rounds toward negative infinity, where C++ division truncates. floorDiv(-1, 7) is -1, where -1 /
// 7 gives 0.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Milliseconds since 1900-01-01 00:00.
std::int64_t totalMs(const QDateTime& dt)
{
    // Days times 86400000 plus the time of day. About 10,000 years of milliseconds fits easily in
    // int64.
    return kBase.daysTo(dt.date()) * 86400000LL + dt.time().msecsSinceStartOfDay();
}

QDateTime fromTotalMs(std::int64_t ms)
{
    // floorDiv keeps the time of day non-negative. ms = -1 gives day -1 and remainder 86399999,
    // that is 23:59:59.999 on the day before the base.
    const std::int64_t days = floorDiv(ms, 86400000LL);
    return naiveDateTime(kBase.addDays(days), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms - days * 86400000LL)));
}

// Weeks start on Sunday (SQL Server's default DATEFIRST 7).
std::int64_t weekNumber(const QDate& d)
{
    // Adding 1 moves the week boundary to Sunday. The base Monday (day 0) gives floorDiv(1, 7) = 0
    // and the following Sunday (day 6) gives 1, so each Sunday starts a new number.
    const std::int64_t days = kBase.daysTo(d); // 1900-01-01 was a Monday
    return floorDiv(days + 1, 7);
}

std::optional<QDateTime> dateArgument(sqlite3_context* ctx, sqlite3_value* v)
{
    // Sets the date conversion error on failure, so callers only need to return.
    auto dt = dateTimeOf(v);
    if (!dt)
        error(ctx, kDateConversionFailed);
    return dt;
}

void dateaddFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    // Part names are compared as exact lower-case strings. "day", "dayofyear" and "weekday" share
    // the day handling.
    const std::string_view part = text(argv[0]);
    // Truncation toward zero means adding 1.9 days adds 1 day.
    const double amount = std::trunc(sqlite3_value_double(argv[1])); // truncated, as SQL Server does
    const auto dt = dateArgument(ctx, argv[2]);
    if (!dt)
        return;
    // More than the span of datetime (about 10,000 years) in any unit cannot
    // give a valid result; refusing it early also keeps the sums below exact.
    const double spanMs = 3.2e14;
    // Each unit's length in milliseconds, rounded up: a year is taken as 3.2e10. The check then
    // rejects, for example, more than 10,000 years. It also keeps 3 * n and the year counts within
    // int, and n * unit within int64.
    const double unitMs = part == "year" ? 3.2e10 : part == "quarter" ? 8e9 : part == "month" ? 2.7e9
                        : part == "week" ? 6.1e8 : part == "hour" ? 3.6e6 : part == "minute" ? 6e4
                        : part == "second" ? 1e3 : part == "millisecond" ? 1 : 8.64e7;
    if (!std::isfinite(amount) || std::abs(amount) * unitMs > spanMs) {
        error(ctx, QStringLiteral("Adding a value to a 'datetime' column caused an overflow."));
        return;
    }
    const auto n = static_cast<std::int64_t>(amount);
    QDateTime r;
    // Calendar units use QDate, which clamps to the month's last day. Adding one month to a 31st
    // lands on the last day of the next month.
    if (part == "year")
        r = naiveDateTime(dt->date().addYears(static_cast<int>(n)), dt->time());
    else if (part == "quarter")
        r = naiveDateTime(dt->date().addMonths(static_cast<int>(3 * n)), dt->time());
    else if (part == "month")
        r = naiveDateTime(dt->date().addMonths(static_cast<int>(n)), dt->time());
    else if (part == "week")
        r = naiveDateTime(dt->date().addDays(7 * n), dt->time());
    else if (part == "day" || part == "dayofyear" || part == "weekday")
        r = naiveDateTime(dt->date().addDays(n), dt->time());
    else {
        // Sub-day units add milliseconds to the total, so times roll across midnight and days.
        const std::int64_t unit = part == "hour" ? 3600000 : part == "minute" ? 60000 : part == "second" ? 1000 : 1;
        r = fromTotalMs(totalMs(*dt) + n * unit);
    }
    resultDateTime(ctx, r);
}

// Whole units of `part` since the base, so a difference counts the unit
// boundaries crossed, as DATEDIFF does.
std::int64_t unitsSinceBase(std::string_view part, const QDateTime& dt)
{
    // A count of units from a fixed origin, so subtracting two counts gives boundaries crossed,
    // not elapsed time. Year counts from year 0 rather than the base. Only differences are used,
    // so the origin cancels. 23:59 on the last day of a year to 00:00 the next day is 1 year.
    const QDate d = dt.date();
    if (part == "year")
        return d.year();
    if (part == "quarter")
        return d.year() * 4LL + (d.month() - 1) / 3;
    if (part == "month")
        return d.year() * 12LL + d.month() - 1;
    if (part == "week")
        return weekNumber(d);
    // Sub-day units are floored from total milliseconds, so times before the base still count
    // boundaries correctly.
    const std::int64_t ms = totalMs(dt);
    if (part == "hour")
        return floorDiv(ms, 3600000);
    if (part == "minute")
        return floorDiv(ms, 60000);
    if (part == "second")
        return floorDiv(ms, 1000);
    if (part == "millisecond")
        return ms;
    return kBase.daysTo(d); // day, dayofyear, weekday
}

void datediffFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string_view part = text(argv[0]);
    const auto a = dateArgument(ctx, argv[1]);
    if (!a)
        return;
    const auto b = dateArgument(ctx, argv[2]);
    if (!b)
        return;
    // End minus start: the third argument minus the second.
    sqlite3_result_int64(ctx, unitsSinceBase(part, *b) - unitsSinceBase(part, *a));
}

void datepartFn(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (anyNull(argc, argv)) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string_view part = text(argv[0]);
    const auto dt = dateArgument(ctx, argv[1]);
    if (!dt)
        return;
    const QDate d = dt->date();
    const QTime t = dt->time();
    std::int64_t r = 0;
    if (part == "year")
        r = d.year();
    else if (part == "quarter")
        r = (d.month() - 1) / 3 + 1;
    else if (part == "month")
        r = d.month();
    else if (part == "dayofyear")
        r = d.dayOfYear();
    else if (part == "day")
        r = d.day();
    else if (part == "week")
        r = weekNumber(d) - weekNumber(QDate(d.year(), 1, 1)) + 1;
    else if (part == "weekday")
        r = d.dayOfWeek() % 7 + 1; // Sunday 1 ... Saturday 7
    else if (part == "hour")
        r = t.hour();
    else if (part == "minute")
        r = t.minute();
    else if (part == "second")
        r = t.second();
    else
        r = t.msec();
    sqlite3_result_int64(ctx, r);
}

// ---- conversions ----------------------------------------------------------------

// A date-time as CONVERT(varchar, d, style) writes it; nullopt for a style
// SQL Server does not know.
std::optional<QString> formatDateTime(const QDateTime& dt, int style)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // Styles 1 to 99 are the two-digit-year forms of styles 101 to 199. The switch folds them onto
    // the same case and only `year` differs. Style 3 gives dd/mm/yy and 103 gives dd/mm/yyyy.
    // Cases 120, 121 and 126 always write the full year.
    const bool century = style >= 100 || style <= 0;
    const QString year = century ? QString::number(d.year()) : two(d.year() % 100);
    const QString hms = two(t.hour()) + ':' + two(t.minute()) + ':' + two(t.second());
    const QString ms = QStringLiteral("%1").arg(t.msec(), 3, 10, QLatin1Char('0'));
    switch (style < 100 && style > 0 ? style + 100 : style) {
    case -1:
    case 0:
    case 100: {
        static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
        // Twelve-hour clock: hour 0 reads 12 AM and hour 13 reads 1 PM. Day and hour are padded to
        // width 2 with spaces, not zeros.
        const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
        return QStringLiteral("%1 %2 %3 %4:%5%6")
            .arg(QLatin1String(kMonths[d.month() - 1]))
            .arg(d.day(), 2)
            .arg(d.year())
            .arg(h12, 2)
            .arg(two(t.minute()))
            .arg(t.hour() < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
    }
    case 101: return two(d.month()) + '/' + two(d.day()) + '/' + year;
    case 102: return year + '.' + two(d.month()) + '.' + two(d.day());
    case 103: return two(d.day()) + '/' + two(d.month()) + '/' + year;
    case 104: return two(d.day()) + '.' + two(d.month()) + '.' + year;
    case 105: return two(d.day()) + '-' + two(d.month()) + '-' + year;
    case 108: return hms;
    case 110: return two(d.month()) + '-' + two(d.day()) + '-' + year;
    case 111: return year + '/' + two(d.month()) + '/' + two(d.day());
    case 112: return year + two(d.month()) + two(d.day());
    case 120: return QString::number(d.year()) + '-' + two(d.month()) + '-' + two(d.day()) + ' ' + hms;
    case 121: return QString::number(d.year()) + '-' + two(d.month()) + '-' + two(d.day()) + ' ' + hms + '.' + ms;
    case 126: return QString::number(d.year()) + '-' + two(d.month()) + '-' + two(d.day()) + 'T' + hms + '.' + ms;
    default: return std::nullopt;
    }
}

// SQL Server's float to text (style 0): at most 6 significant digits,
// scientific notation with a three-digit exponent when needed.
std::string floatText(double v)
{
    // %.6g gives six significant digits and switches to exponent form for large or small
    // magnitudes.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    std::string s = buf;
    const std::size_t e = s.find('e');
    // The exponent is padded to three digits. 1234567 prints as "1.23457e+06" and becomes
    // "1.23457e+006". substr(e + 2) skips the 'e' and its sign.
    if (e != std::string::npos) {
        const std::string digits = s.substr(e + 2);
        s = s.substr(0, e + 2) + std::string(digits.size() < 3 ? 3 - digits.size() : 0, '0') + digits;
    }
    return s;
}

// tsql_text(x, length, pad, style, source): CAST/CONVERT to (VAR)CHAR.
// source: 1 the expression is a text, 2 a date-time, 0 unknown (the value
// decides: the storage form of a date-time is a date-time).
void textFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    // A negative length means no length limit. pad selects CHAR's space padding over VARCHAR.
    const std::int64_t length = sqlite3_value_int64(argv[1]);
    const bool pad = sqlite3_value_int(argv[2]) != 0;
    const int style = sqlite3_value_int(argv[3]);
    const int source = sqlite3_value_int(argv[4]);
    std::string s;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_INTEGER: s = std::to_string(sqlite3_value_int64(argv[0])); break;
    case SQLITE_FLOAT: s = floatText(sqlite3_value_double(argv[0])); break;
    default: {
        const std::string_view v = text(argv[0]);
        // A text source is copied as is, even if it looks like a date-time. Only source 2, or an
        // unknown source in the stored form, goes through style formatting.
        const bool date = source == 2 || (source == 0 && looksLikeStoredDateTime(v));
        if (date) {
            const auto dt = parseStoredDateTime(v);
            if (!dt) {
                error(ctx, kDateConversionFailed);
                return;
            }
            const auto formatted = formatDateTime(*dt, style);
            if (!formatted) {
                error(ctx, QStringLiteral("%1 is not a valid style number when converting from datetime to a character string.").arg(style));
                return;
            }
            s = formatted->toStdString();
        } else {
            s = v;
        }
    }
    }
    // Length is counted in characters, not bytes. With length 3, 'abcd' becomes "abc", and with
    // padding 'ab' becomes "ab ".
    if (length >= 0) {
        const auto n = static_cast<std::int64_t>(characterCount(s));
        if (n > length)
            s.resize(byteOffset(s, static_cast<std::size_t>(length)));
        else if (pad)
            s.append(static_cast<std::size_t>(length - n), ' ');
    }
    resultText(ctx, s);
}

void intFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0])); return;
    case SQLITE_FLOAT: {
        // The fraction is dropped toward zero, so -2.7 becomes -2.
        const double d = std::trunc(sqlite3_value_double(argv[0]));
        // The bound keeps the cast inside int64. A NaN fails the comparison and takes the error
        // path as well.
        if (!(std::abs(d) < 9.2e18)) {
            error(ctx, QStringLiteral("Arithmetic overflow error converting float to data type int."));
            return;
        }
        sqlite3_result_int64(ctx, static_cast<std::int64_t>(d));
        return;
    }
    default: break;
    }
    if (isStoredDateTime(argv[0])) { // a date-time becomes its nearest day number
        // Rounds to the nearest day: day 10.5 gives 11 and 10.49 gives 10.
        sqlite3_result_int64(ctx, static_cast<std::int64_t>(std::floor(toDays(*dateTimeOf(argv[0])) + 0.5)));
        return;
    }
    const std::string_view s = text(argv[0]);
    // Only whole-number text is accepted, so '1.5' fails here even though a float 1.5 is truncated
    // above.
    if (const auto i = parseInteger(s))
        sqlite3_result_int64(ctx, *i);
    else
        error(ctx, QStringLiteral("Conversion failed when converting the varchar value %1 to data type int.").arg(quoted(s)));
}

// Numbers are taken as doubles and stored date-times as fractional day counts. Other text must
// parse as a real number, or typeName is used in the error.
std::optional<double> realOf(sqlite3_context* ctx, sqlite3_value* v, const char* typeName)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_value_double(v);
    default: break;
    }
    if (isStoredDateTime(v))
        return toDays(*dateTimeOf(v));
    if (const auto d = parseReal(text(v)))
        return d;
    error(ctx, QStringLiteral("Error converting data type varchar to %1.").arg(QLatin1String(typeName)));
    return std::nullopt;
}

void floatFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    if (const auto d = realOf(ctx, argv[0], "float"))
        sqlite3_result_double(ctx, *d);
}

void decimalFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto d = realOf(ctx, argv[0], "numeric");
    if (!d)
        return;
    // Halves round away from zero, judged with a tolerance so that a decimal
    // written 2.345 (stored as 2.34499999...) rounds as the decimal does.
    const double scale = std::pow(10.0, sqlite3_value_int(argv[1]));
    const double scaled = *d * scale;
    const double whole = std::trunc(scaled);
    const double fraction = std::abs(scaled - whole);
    const double tolerance = 1e-9 * std::max(1.0, std::abs(scaled));
    // 2.345 at 2 places scales to 234.4999..., with fraction 0.4999... and tolerance about 2.3e-7.
    // The sum reaches 0.5, so the result is 235 / 100 = 2.35. -2.5 at 0 places rounds away from
    // zero to -3.
    const double rounded = fraction + tolerance >= 0.5 ? whole + (scaled < 0 ? -1 : 1) : whole;
    sqlite3_result_double(ctx, rounded / scale);
}

// tsql_datetime(x, style, dateOnly)
void datetimeFn(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (isNull(argv[0])) {
        sqlite3_result_null(ctx);
        return;
    }
    const int style = sqlite3_value_int(argv[1]);
    std::optional<QDateTime> dt;
    // Only styles 103 and 3 take this dd/mm path. Every other style, and any number, goes through
    // dateTimeOf.
    if (isTextual(argv[0]) && (style == 103 || style == 3)) {
        // dd/mm/yyyy [hh:mi[:ss]], date and time read apart so that no local
        // time-zone rule can reject or move the instant.
        const QString s = qstr(trimmed(text(argv[0])));
        const qsizetype blank = s.indexOf(QLatin1Char(' '));
        const QString datePart = blank < 0 ? s : s.left(blank);
        const QString timePart = blank < 0 ? QString() : s.mid(blank + 1).trimmed();
        // A four-digit year is tried first, then a two-digit one.
        QDate d = QDate::fromString(datePart, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            d = QDate::fromString(datePart, QStringLiteral("dd/MM/yy"));
        QTime t(0, 0);
        if (!timePart.isEmpty()) {
            // Seconds are optional. A time with milliseconds or a 12-hour suffix matches neither
            // format, so the whole conversion fails.
            t = QTime::fromString(timePart, QStringLiteral("HH:mm:ss"));
            if (!t.isValid())
                t = QTime::fromString(timePart, QStringLiteral("HH:mm"));
        }
        if (d.isValid() && t.isValid())
            dt = naiveDateTime(d, t);
    } else {
        dt = dateTimeOf(argv[0]);
    }
    if (!dt) {
        error(ctx, kDateConversionFailed);
        return;
    }
    // The dateOnly flag keeps the date and sets the time to midnight.
    if (sqlite3_value_int(argv[2]) != 0)
        dt = naiveDateTime(dt->date(), QTime(0, 0));
    resultDateTime(ctx, *dt);
}

// ---- AVG ------------------------------------------------------------------------

struct Average {
    // Number of non-NULL values summed.
    std::int64_t count = 0;
    // Exact sum while every value is an integer and no overflow has happened.
    std::int64_t intSum = 0;
    // Kept alongside intSum from the first value, so switching to real after an overflow loses
    // nothing already summed.
    double realSum = 0;
    // Set by any float value or by intSum overflow.
    bool real = false;
    // Set by a text value. Later steps are then skipped and the final call reports the error
    // again.
    bool failed = false;
};

void avgStep(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // SQLite zero-fills this memory on first use and never runs the member initializers. Average
    // must therefore stay valid when all bytes are zero.
    auto* a = static_cast<Average*>(sqlite3_aggregate_context(ctx, sizeof(Average)));
    if (!a || a->failed)
        return;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: return;
    case SQLITE_INTEGER: {
        const std::int64_t v = sqlite3_value_int64(argv[0]);
        // On overflow the wrapped sum is stored, but real is set, so intSum is never read again.
        if (__builtin_add_overflow(a->intSum, v, &a->intSum))
            a->real = true;
        a->realSum += static_cast<double>(v);
        break;
    }
    case SQLITE_FLOAT:
        a->real = true;
        a->realSum += sqlite3_value_double(argv[0]);
        break;
    default:
        a->failed = true;
        error(ctx, QStringLiteral("Operand data type varchar is invalid for avg operator."));
        return;
    }
    ++a->count;
}

void avgFinal(sqlite3_context* ctx)
{
    // Size 0 allocates nothing. A group whose step never ran gets null here and returns NULL.
    auto* a = static_cast<Average*>(sqlite3_aggregate_context(ctx, 0));
    if (!a || a->count == 0 || a->failed) {
        // A failed group raises the error again in the final call, since that call's result is
        // what the query sees.
        if (!a || !a->failed)
            sqlite3_result_null(ctx);
        else
            error(ctx, QStringLiteral("Operand data type varchar is invalid for avg operator."));
        return;
    }
    if (a->real)
        sqlite3_result_double(ctx, a->realSum / static_cast<double>(a->count));
    else
        sqlite3_result_int64(ctx, a->intSum / a->count); // integer average truncates, as SQL Server's
}

} // namespace

void installRuntime(sqlite3* db)
{
    // The collation is registered before the functions, and a failure there stops installation.
    registerCollation(db);
    struct Fn {
        const char* name;
        int args;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
        // Only tsql_getdate sets this to false, so SQLite does not reuse one of its results within
        // a statement.
        bool deterministic = true;
    };
    const Fn functions[] = {
        {"tsql_add", 2, arithmeticFn<Op::Add>},
        {"tsql_sub", 2, arithmeticFn<Op::Sub>},
        {"tsql_mul", 2, arithmeticFn<Op::Mul>},
        {"tsql_div", 2, arithmeticFn<Op::Div>},
        {"tsql_mod", 2, arithmeticFn<Op::Mod>},
        {"tsql_like", 2, likeFn},
        {"tsql_like", 3, likeFn},
        {"tsql_charindex", 2, charindexFn},
        {"tsql_charindex", 3, charindexFn},
        {"tsql_left", 2, leftFn},
        {"tsql_right", 2, rightFn},
        {"tsql_substring", 3, substringFn},
        {"tsql_upper", 1, caseFn<true>},
        {"tsql_lower", 1, caseFn<false>},
        {"tsql_replace", 3, replaceFn},
        {"tsql_replicate", 2, replicateFn},
        {"tsql_floor", 1, roundingFn<0>},
        {"tsql_ceiling", 1, roundingFn<1>},
        {"tsql_sign", 1, roundingFn<2>},
        {"tsql_getdate", 0, getdateFn, false},
        {"tsql_dateadd", 3, dateaddFn},
        {"tsql_datediff", 3, datediffFn},
        {"tsql_datepart", 2, datepartFn},
        {"tsql_text", 5, textFn},
        {"tsql_int", 1, intFn},
        {"tsql_float", 1, floatFn},
        {"tsql_decimal", 2, decimalFn},
        {"tsql_datetime", 3, datetimeFn},
    };
    for (const Fn& f : functions) {
        // SQLITE_INNOCUOUS lets these functions run where SQLite allows only innocuous functions
        // in schema objects.
        const int flags = SQLITE_UTF8 | SQLITE_INNOCUOUS | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        // A name may be registered with two arities, as tsql_like and tsql_charindex are, to give
        // an optional argument. A failure throws DbError, and functions registered before it stay
        // registered.
        if (sqlite3_create_function_v2(db, f.name, f.args, flags, nullptr, f.fn, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    // AVG is registered as an aggregate with step and final callbacks and no scalar callback.
    if (sqlite3_create_function_v2(db, "tsql_avg", 1, SQLITE_UTF8 | SQLITE_INNOCUOUS | SQLITE_DETERMINISTIC, nullptr,
                                   nullptr, avgStep, avgFinal, nullptr)
        != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
}

} // namespace rel::db::tsql
