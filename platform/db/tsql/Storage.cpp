/*
 * Converts date-times to and from the stored text form and maps declared column types to field
 * kinds. dateTimeText writes the fixed 23-character form, and looksLikeStoredDateTime recognizes
 * exactly that form. parseStoredDateTime also accepts shorter forms that end after the date, the
 * minutes or the seconds, and checks the calendar before building the value. kindOfDeclaredType
 * matches prefixes of the trimmed, upper-cased type name.
 */
#include "db/tsql/Storage.h"

#include <QByteArray>
#include <cstdio>

namespace rel::db::tsql {

std::string dateTimeText(const QDate& d, const QTime& t)
{
    char buf[32];
    // Zero padding keeps every field at a fixed width, so a result is always 23 characters for
    // years 0 to 9999; year 5 is written as "0005".
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", d.year(), d.month(), d.day(), t.hour(),
                  t.minute(), t.second(), t.msec());
    return buf;
}

std::string dateTimeText(const QDateTime& v)
{
    return dateTimeText(v.date(), v.time());
}

std::optional<QDateTime> parseStoredDateTime(std::string_view s)
{
    // Reads exactly n ASCII digits starting at `at`; it fails past the end of the text or on any
    // other character, and leaves `out` untouched on failure.
    auto digits = [&](std::size_t at, std::size_t n, int& out) {
        if (at + n > s.size())
            return false;
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            if (s[i] < '0' || s[i] > '9')
                return false;
            v = v * 10 + (s[i] - '0');
        }
        out = v;
        return true;
    };
    int y, mo, d, h = 0, mi = 0, se = 0, ms = 0;
    // The length test comes first, so the fixed indexes 4 and 7 are in range before they are read.
    if (s.size() < 10 || !digits(0, 4, y) || s[4] != '-' || !digits(5, 2, mo) || s[7] != '-' || !digits(8, 2, d))
        return std::nullopt;
    if (s.size() > 10) {
        if (s.size() < 16 || (s[10] != ' ' && s[10] != 'T') || !digits(11, 2, h) || s[13] != ':'
            || !digits(14, 2, mi))
            return std::nullopt;
        if (s.size() > 16) {
            if (s.size() < 19 || s[16] != ':' || !digits(17, 2, se))
                return std::nullopt;
            if (s.size() > 19) {
                // Because size is above 19 here, n counts the characters after position 19 without
                // underflow; "…:SS." gives n = 0 and is rejected.
                const std::size_t n = s.size() - 20;
                if (s[19] != '.' || n < 1 || n > 3 || !digits(20, n, ms))
                    return std::nullopt;
                // Scales a short fraction to milliseconds: ".5" gives ms = 5, and two
                // multiplications make it 500; ".05" gives 50.
                for (std::size_t i = n; i < 3; ++i)
                    ms *= 10;
            }
        }
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, se, ms);
    // Out-of-range fields such as month 13, day 30 of February or hour 24 give invalid QDate/QTime
    // values, which are rejected here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return naiveDateTime(date, time);
}

bool looksLikeStoredDateTime(std::string_view s)
{
    // Checks the shape only, not the calendar: month "99" passes.
    if (s.size() != 23)
        return false;
    static constexpr char kShape[] = "dddd-dd-dd dd:dd:dd.ddd";
    for (std::size_t i = 0; i < 23; ++i) {
        const bool digit = s[i] >= '0' && s[i] <= '9';
        if (kShape[i] == 'd' ? !digit : s[i] != kShape[i])
            return false;
    }
    return true;
}

FieldKind kindOfDeclaredType(const char* declared, int* size)
{
    *size = 0;
    if (!declared)
        return FieldKind::Unknown;
    // Prefix tests on the normalized name, so "INTEGER" is Integer, "DATETIME2" is DateTime, and
    // "CHARACTER VARYING" is String.
    const QByteArray t = QByteArray(declared).trimmed().toUpper();
    auto starts = [&](const char* p) { return t.startsWith(p); };
    if (starts("SMALLINT") || starts("TINYINT"))
        return FieldKind::SmallInt;
    if (starts("INT") || starts("BIGINT") || starts("BIT"))
        return FieldKind::Integer;
    if (starts("FLOAT") || starts("REAL") || starts("DOUBLE") || starts("NUMERIC") || starts("DECIMAL")
        || starts("MONEY") || starts("SMALLMONEY"))
        return FieldKind::Float;
    if (starts("DATE") || starts("SMALLDATETIME"))
        return FieldKind::DateTime;
    if (starts("VARCHAR") || starts("CHAR") || starts("NVARCHAR") || starts("NCHAR") || starts("TEXT")
        || starts("NTEXT")) {
        // Size comes from the first parenthesized part: "VARCHAR(50)" gives 50; "VARCHAR(MAX)"
        // fails toInt and gives 0, as does a name without parentheses.
        const qsizetype open = t.indexOf('(');
        const qsizetype close = t.indexOf(')', open);
        if (open > 0 && close > open)
            *size = t.mid(open + 1, close - open - 1).trimmed().toInt();
        return FieldKind::String;
    }
    return FieldKind::Unknown;
}

} // namespace rel::db::tsql
