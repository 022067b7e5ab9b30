#include "db/FieldText.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <iterator>
#include <optional>
#include <vector>
#include <cmath>

namespace rel::db {

namespace {

// The long time format without its time-zone part: Qt appends a zone name
// ("t") that a naive database date-time does not have.
QString longTimeFormatWithoutZone(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            out += c;
    }
    return out.trimmed();
}

// Text is assembled in a fixed buffer and becomes a QString once: these
// functions run for every cell a report prints.
struct TextBuffer {
    char16_t data[96];
    qsizetype size = 0;
    bool overflow = false;

    void put(char16_t c)
    {
        if (size < qsizetype(std::size(data)))
            data[size++] = c;
        else
            overflow = true;
    }
    void put(QStringView text)
    {
        for (QChar c : text)
            put(c.unicode());
    }
    // `v` in decimal with at least `width` digits.
    void putNumber(std::int64_t v, int width = 1)
    {
        if (v >= 0 && v < 100 && width <= 2 && size + 2 <= qsizetype(std::size(data))) {
            // Days, months, hours, minutes, seconds: every date-time cell.
            if (v >= 10 || width == 2)
                data[size++] = static_cast<char16_t>(u'0' + v / 10);
            data[size++] = static_cast<char16_t>(u'0' + v % 10);
            return;
        }
        char16_t digits[24];
        int n = 0;
        std::uint64_t u = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        do {
            digits[n++] = static_cast<char16_t>(u'0' + u % 10);
            u /= 10;
        } while (u != 0);
        while (n < width)
            digits[n++] = u'0';
        if (v < 0)
            put(u'-');
        while (n > 0)
            put(digits[--n]);
    }
    QString text() const { return QString(reinterpret_cast<const QChar*>(data), size); }
};

// A date or time format split once into numeric fields and literal text, so
// that printing a million cells does not parse the pattern a million times.
// Only numeric fields are compiled; a pattern with names (MMM, ddd, AP) is
// left to QLocale.
struct CompiledFormat {
    enum Field : char { Literal, Day, Month, Year2, Year4, Hour, Minute, Second, Msec };
    struct Piece {
        Field field;
        int width;      // minimum digits (1 or 2; 3 for msecs)
        QString text;   // for Literal
    };
    std::vector<Piece> pieces;
    bool compiled = false;

    static CompiledFormat compile(const QString& format)
    {
        CompiledFormat out;
        for (qsizetype i = 0; i < format.size();) {
            const QChar c = format[i];
            qsizetype run = 1;
            while (i + run < format.size() && format[i + run] == c)
                ++run;
            Field field = Literal;
            int width = static_cast<int>(run);
            if (c == u'\'') {
                const qsizetype close = format.indexOf(u'\'', i + 1);
                const qsizetype stop = close < 0 ? format.size() : close + 1;
                out.pieces.push_back({Literal, 0, format.mid(i + 1, stop - i - 1).chopped(close < 0 ? 0 : 1)});
                i = stop;
                continue;
            } else if (c == u'd' && run <= 2) field = Day;
            else if (c == u'M' && run <= 2) field = Month;
            else if (c == u'y' && run == 2) field = Year2;
            else if (c == u'y' && run == 4) field = Year4;
            else if ((c == u'H' || c == u'h') && run <= 2) field = Hour;
            else if (c == u'm' && run <= 2) field = Minute;
            else if (c == u's' && run <= 2) field = Second;
            else if (c == u'z' && (run == 1 || run == 3)) { field = Msec; width = 3; }
            else if (c.isLetter())
                return {}; // names, AM/PM, zones: not compiled
            if (c == u'h' && format.contains(QLatin1String("ap"), Qt::CaseInsensitive))
                return {};
            out.pieces.push_back({field, width, field == Literal ? format.mid(i, run) : QString()});
            i += run;
        }
        out.compiled = true;
        return out;
    }

    void append(TextBuffer& out, int year, int month, int day, const QTime& t) const
    {
        for (const Piece& p : pieces) {
            int v = 0;
            switch (p.field) {
            case Literal: out.put(p.text); continue;
            case Day: v = day; break;
            case Month: v = month; break;
            case Year2: v = year % 100; break;
            case Year4: v = year; break;
            case Hour: v = t.hour(); break;
            case Minute: v = t.minute(); break;
            case Second: v = t.second(); break;
            case Msec: v = t.msec(); break;
            }
            out.putNumber(v, p.field == Year4 ? 4 : p.width);
        }
    }
};

// The shortest form that reads back, cut to 15 digits, is the value rounded
// to 15 significant digits without its trailing zeros: for magnitudes in
// [1E-5, 1E15) -- coordinates, temperatures, every real a report prints --
// those digits are worked out in 64-bit-mantissa arithmetic, which is exact
// to far better than the rounding needs, instead of by the general
// algorithm. False (the general algorithm decides) outside that range and
// for a value within a thousandth of a unit of a rounding tie.
bool fifteenDigits(double magnitude, char* digits, int& count, int& exponent)
{
    static constexpr long double kPow10[] = {1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
                                             1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
    static constexpr double kDecades[] = {1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4, 1e5,
                                          1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (!(magnitude >= kDecades[0] && magnitude < kDecades[20]))
        return false;
    int decade = 0; // kDecades[decade] <= magnitude < kDecades[decade + 1]
    while (magnitude >= kDecades[decade + 1])
        ++decade;
    int e = decade - 5;
    // Below 2^50 with a 64-bit mantissa: off by less than 2^-14.
    const long double scaled = static_cast<long double>(magnitude) * kPow10[14 - e];
    const long double whole = std::floor(scaled);
    const long double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5L) < 1e-3L)
        return false;
    std::uint64_t n = static_cast<std::uint64_t>(whole) + (fraction > 0.5L ? 1 : 0);
    constexpr std::uint64_t kLow = 100000000000000ULL, kHigh = 1000000000000000ULL;
    if (n == kHigh) { // rounded up into the next decade
        n = kLow;
        ++e;
    }
    if (n < kLow || n >= kHigh) // a decade's bound not exact in binary
        return false;
    std::to_chars(digits, digits + 15, n);
    count = 15;
    exponent = e;
    return true;
}

} // namespace

// What printing needs from one locale, worked out once.
class TextRules {
    static std::uint64_t nextSerial()
    {
        static std::atomic<std::uint64_t> count{0};
        return ++count;
    }

public:
    explicit TextRules(const QLocale& l)
        : locale(l),
          decimalPoint(l.decimalPoint().at(0).unicode()),
          dateFormat(l.dateFormat(QLocale::ShortFormat)),
          timeFormat(longTimeFormatWithoutZone(l)),
          date(CompiledFormat::compile(dateFormat)),
          time(CompiledFormat::compile(timeFormat))
    {
    }

    // Tells these rules from any made before (a cache keyed on it cannot
    // mistake new rules at a freed one's address for the old).
    const std::uint64_t serial = nextSerial();
    QLocale locale;
    char16_t decimalPoint;
    QString dateFormat, timeFormat;
    CompiledFormat date, time;
};

std::shared_ptr<const TextRules> defaultTextRules()
{
    thread_local std::shared_ptr<const TextRules> cached;
    const QLocale current;
    if (!cached || !(cached->locale == current))
        cached = std::make_shared<const TextRules>(current);
    return cached;
}

QString dateTimeText(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return {};
    // The parts, not the QDateTime, so no zone rule touches the value.
    return dateTimeText(dateTime.date(), dateTime.time());
}

QString dateTimeText(const QDate& date, const QTime& time)
{
    return dateTimeText(*defaultTextRules(), date, time);
}

QString dateText(const QDate& date)
{
    const auto texts = defaultTextRules();
    return date.isValid() ? texts->locale.toString(date, texts->dateFormat) : QString();
}

QString timeText(const QTime& time)
{
    const auto texts = defaultTextRules();
    return time.isValid() ? texts->locale.toString(time, texts->timeFormat) : QString();
}

QString dateTimeText(const TextRules& texts, const QDate& date, const QTime& time)
{
    if (!date.isValid())
        return {};
    if (!texts.date.compiled || !texts.time.compiled)
        return texts.locale.toString(date, texts.dateFormat) + u' ' + texts.locale.toString(time, texts.timeFormat);
    // The rows of a report come a day at a time: the date half of the last
    // day printed on this thread is kept and copied.
    struct LastDate {
        std::uint64_t rules = 0; // TextRules::serial
        qint64 julianDay = 0;
        int year = 0, month = 0, day = 0;
        TextBuffer text;
    };
    thread_local LastDate last;
    const qint64 julianDay = date.toJulianDay();
    if (last.rules != texts.serial || last.julianDay != julianDay) {
        last = {texts.serial, julianDay, 0, 0, 0, {}};
        date.getDate(&last.year, &last.month, &last.day);
        texts.date.append(last.text, last.year, last.month, last.day, time);
    }
    TextBuffer out = last.text;
    out.put(u' ');
    texts.time.append(out, last.year, last.month, last.day, time);
    if (out.overflow) // literal text longer than any real format has
        return texts.locale.toString(date, texts.dateFormat) + u' ' + texts.locale.toString(time, texts.timeFormat);
    return out.text();
}

QString floatText(double value)
{
    return floatText(*defaultTextRules(), value);
}

QString floatText(const TextRules& rules, double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    // Significant digits and decimal exponent: the shortest form that reads
    // back exactly, unless it needs more than 15 digits -- then rounded to 15.
    const double magnitude = std::abs(value);
    char digits[20];
    int count = 0;
    int exponent = 0;
    if (!fifteenDigits(magnitude, digits, count, exponent)) {
        char buffer[40];
        auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
        const char* e = std::find(buffer, result.ptr, 'e');
        if (e - buffer > 16) { // "d." + more than 14 digits
            result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14);
            e = std::find(buffer, result.ptr, 'e');
        }
        for (const char* p = buffer; p < e; ++p)
            if (*p != '.')
                digits[count++] = *p;
        std::from_chars(e + 1 + (e[1] == '+'), result.ptr, exponent);
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;

    const char16_t point = rules.decimalPoint;
    TextBuffer out;
    if (value < 0)
        out.put(u'-');
    const auto digit = [&](int i) { out.put(static_cast<char16_t>(i < count ? digits[i] : '0')); };
    if (exponent >= 15 || magnitude < 0.00001) {
        digit(0);
        if (count > 1) {
            out.put(point);
            for (int i = 1; i < count; ++i)
                digit(i);
        }
        out.put(u'E');
        out.putNumber(exponent);
    } else if (exponent < 0) {
        out.put(u'0');
        out.put(point);
        for (int i = -1; i > exponent; --i)
            out.put(u'0');
        for (int i = 0; i < count; ++i)
            digit(i);
    } else {
        for (int i = 0; i <= exponent; ++i)
            digit(i);
        if (count > exponent + 1) {
            out.put(point);
            for (int i = exponent + 1; i < count; ++i)
                digit(i);
        }
    }
    return out.text();
}

QString integerText(std::int64_t value)
{
    // Speeds, headings, codes and counts repeat in every row: the small
    // ones are printed once and shared instead of allocated for each cell.
    static const std::array<QString, 1024> small = [] {
        std::array<QString, 1024> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = QString::number(i);
        return texts;
    }();
    if (value >= 0 && value < std::int64_t(small.size()))
        return small[std::size_t(value)];
    TextBuffer out;
    out.putNumber(value);
    return out.text();
}

QString utf8Text(std::string_view bytes)
{
    // One-letter codes ("L", "D", a state digit) fill whole columns: they are
    // made once and shared.
    static const std::array<QString, 128> ascii = [] {
        std::array<QString, 128> texts;
        for (std::size_t i = 0; i < texts.size(); ++i)
            texts[i] = QString(QChar(char16_t(i)));
        return texts;
    }();
    if (bytes.size() == 1 && static_cast<unsigned char>(bytes[0]) < ascii.size())
        return ascii[static_cast<unsigned char>(bytes[0])];
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString valueText(const Value& value)
{
    if (value.isNull())
        return {};
    if (value.isInteger())
        return integerText(value.integer());
    if (value.isFloat())
        return floatText(value.floating());
    if (value.isDateTime())
        return dateTimeText(value.dateTime());
    return value.string();
}

QString formatFloat(const QString& pattern, double value)
{
    if (pattern.isEmpty())
        return floatText(value);
    const QLocale locale;
    // Literal text before the first and after the last placeholder is kept.
    const qsizetype firstPlaceholder = pattern.indexOf(QRegularExpression(QStringLiteral("[0#.,]")));
    const qsizetype lastPlaceholder = pattern.lastIndexOf(QRegularExpression(QStringLiteral("[0#.,]")));
    if (firstPlaceholder < 0)
        return pattern;
    const QString prefix = pattern.left(firstPlaceholder);
    const QString suffix = pattern.mid(lastPlaceholder + 1);
    const QString body = pattern.mid(firstPlaceholder, lastPlaceholder - firstPlaceholder + 1);

    const qsizetype dot = body.indexOf(u'.');
    const QString intPattern = dot < 0 ? body : body.left(dot);
    const QString fracPattern = dot < 0 ? QString() : body.mid(dot + 1);
    const auto minInt = intPattern.count(u'0');
    const auto minFrac = fracPattern.count(u'0');
    const auto maxFrac = minFrac + fracPattern.count(u'#');
    const bool grouping = intPattern.contains(u',');

    QString fixed = QString::number(std::abs(value), 'f', static_cast<int>(maxFrac));
    QString intPart = fixed.section(u'.', 0, 0);
    QString fracPart = fixed.section(u'.', 1, 1);
    while (fracPart.size() > minFrac && fracPart.endsWith(u'0'))
        fracPart.chop(1);
    if (intPart == u"0" && minInt == 0)
        intPart.clear();
    while (intPart.size() < minInt)
        intPart.prepend(u'0');
    if (grouping)
        for (qsizetype i = intPart.size() - 3; i > 0; i -= 3)
            intPart.insert(i, locale.groupSeparator());

    const bool negative = value < 0 && (intPart.contains(QRegularExpression(QStringLiteral("[1-9]")))
                                        || fracPart.contains(QRegularExpression(QStringLiteral("[1-9]"))));
    QString number = intPart;
    if (!fracPart.isEmpty())
        number += locale.decimalPoint() + fracPart;
    if (number.isEmpty())
        number = QStringLiteral("0");
    return prefix + (negative ? QStringLiteral("-") : QString()) + number + suffix;
}

void ensurePortugueseLocale()
{
    const QLocale system = QLocale::system();
    if (system.language() == QLocale::C || system.name() == u"C" || system.name() == u"POSIX")
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

} // namespace rel::db
