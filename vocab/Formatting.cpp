#include "vocab/Formatting.h"

#include "vocab/Conversion.h"

#include "db/FieldText.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace rel::vocab {
namespace {

const QString kDegreesCelsius = QStringLiteral("°C");
constexpr double kNoReading = -1000.0;

// Characters position..position+count-1 of a complement, counted from 1;
// shorter (or empty) when the complement ends first.
QStringView Mid(const QString& complement, qsizetype position, qsizetype count)
{
    return QStringView(complement).mid(position - 1, count);
}

// The IntervalTable text for the seconds, after a carriage return; nothing
// when no row has them.
QString IntervalLine(std::int32_t seconds)
{
    const auto text = FindCodeText(IntervalTable, seconds);
    return text ? QStringLiteral("\r") + *text : QString();
}

// The last two digits of a non-negative whole number, zero-padded, at `out`.
char16_t* TwoDigits(float whole, char16_t* out)
{
    const int lastTwo = static_cast<int>(std::fmod(whole, 100.0f));
    *out++ = char16_t(u'0' + lastTwo / 10);
    *out++ = char16_t(u'0' + lastTwo % 10);
    return out;
}

// Whole degrees below 1000 with every digit, at least two: 180 is "180", 5
// is "05", at `out`.
char16_t* DegreeDigits(float whole, char16_t* out)
{
    if (whole < 100.0f)
        return TwoDigits(whole, out);
    const int d = int(whole);
    *out++ = char16_t(u'0' + d / 100);
    *out++ = char16_t(u'0' + d / 10 % 10);
    *out++ = char16_t(u'0' + d % 10);
    return out;
}

// The time format without its time-zone field (every unquoted 't'): report
// cells print naive wall-clock times, as rel::db::dateTimeText does.
QString WithoutZone(const QString& timeFormat)
{
    QString format;
    bool quoted = false;
    for (const QChar c : timeFormat) {
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c != u't')
            format += c;
    }
    return format.trimmed();
}

// Locales whose short date has a two-digit year print no century, and Qt
// reads such years as 19xx. Place them within the fifty years before the
// current year or after it instead, so a 2012 date does not read as 1912.
QDate WithCentury(const QDate& date, const QString& format)
{
    if (format.contains(QStringLiteral("yyyy")))
        return date;
    const int earliest = QDate::currentDate().year() - 50;
    QDate placed = date;
    while (placed.year() < earliest)
        placed = placed.addYears(100);
    return placed;
}

} // namespace

bool IsInteger(const QString& text)
{
    return TryInteger(text).value_or(-1) != -1;
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'1' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return 0;
}

std::int32_t HexToInt(QStringView text)
{
    // Unsigned arithmetic wraps modulo 2^32; the weight reaches 0 after eight
    // digits, so only the last eight characters count.
    std::uint32_t sum = 0;
    std::uint32_t weight = 1;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        QChar c = text[i];
        // Upper-case the ASCII letters only: a full Unicode mapping could
        // change the number of characters and with it every place value.
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - u'a' + u'A');
        sum += static_cast<std::uint32_t>(HexDigitValue(c)) * weight;
        weight *= 16;
    }
    return static_cast<std::int32_t>(sum);
}

std::int32_t SignedHexToInt(QStringView text)
{
    const std::int32_t v = HexToInt(text);
    if (v <= 32767)
        return v;
    return -((v - 1) ^ 0xFFFF);
}

QString CoordinateText(bool isLongitude, float value)
{
    if (!std::isfinite(value))
        throw ConversionError(QString::number(value), "não é uma coordenada válida");
    const float a = std::fabs(value);
    const float degrees = std::trunc(a);
    const float m = static_cast<float>((a - degrees) * 60.0f);
    const float minutes = std::trunc(m);
    const float s = static_cast<float>((m - minutes) * 60.0f);
    const float seconds = std::trunc(s);
    // Built in one buffer: every coordinate cell of a report comes here.
    // Degrees past those of the earth (stored garbage) print with all
    // their digits.
    const QString large = degrees >= 1000.0f ? QStringLiteral("%1").arg(double(degrees), 2, 'f', 0, QLatin1Char('0')) : QString();
    char16_t buffer[16];
    char16_t* out = large.isEmpty() ? DegreeDigits(degrees, buffer) : buffer;
    *out++ = u'°';
    out = TwoDigits(minutes, out);
    *out++ = u'\'';
    out = TwoDigits(seconds, out);
    *out++ = u'"';
    *out++ = isLongitude ? (value > 0 ? u'E' : u'W') : (value > 0 ? u'N' : u'S');
    const QStringView built(buffer, out - buffer);
    return large.isEmpty() ? built.toString() : large + built.toString();
}

QString TemperatureText(double temperature)
{
    if (temperature == kNoReading)
        return QStringLiteral("-");
    return rel::db::floatText(temperature) + kDegreesCelsius;
}

QString TemperatureIntervalText(const QString& complement, int event, double temperature)
{
    if (temperature == kNoReading)
        return QStringLiteral("-");
    QString text = rel::db::floatText(temperature) + kDegreesCelsius;

    if (event == 53 && complement.size() >= 16) {
        // Character 16 is the interval status; only these carry an interval.
        switch (HexToInt(Mid(complement, 16, 1))) {
        case 1:
        case 4:
        case 5:
        case 9:
            return text + IntervalLine(HexToInt(Mid(complement, 1, 8)));
        default:
            break;
        }
    }
    if (event == 237) {
        // Only fields the complement carries whole are decoded; a shorter
        // complement keeps the stored reading and adds no interval line,
        // rather than printing numbers read from nothing.
        if (complement.size() >= 28)
            text = rel::db::floatText(SignedHexToInt(Mid(complement, 25, 4)) / 10.0) + kDegreesCelsius;
        // Read with the 16-bit sign rule: intervals above 32767 seconds come
        // out negative and add no line.
        if (complement.size() >= 24)
            text += IntervalLine(SignedHexToInt(Mid(complement, 17, 8)));
    }
    return text;
}

QString HumidityText(int tenths)
{
    if (tenths == kNoReading)
        return QStringLiteral("-");
    return rel::db::floatText(tenths / 10.0) + QStringLiteral("%");
}

QString DashFor255(const QString& text)
{
    return ToInteger(text) == 255 ? QStringLiteral("-") : text;
}

QString DateOrDash(const QString& text)
{
    // Before 01/01/1980 00:00 means a date before that day; comparing dates
    // keeps time zones and daylight saving out of it. The date and the time
    // are read apart: a stored time is a wall-clock time, valid even where
    // the local clock skipped it, and reading a whole local date-time would
    // ask the system's time-zone rules (slow: a file check per call) for
    // nothing.
    static const QDate kFirstValid(1980, 1, 1);
    const QLocale locale;
    const QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    auto verdict = [&](const QDate& date) {
        return WithCentury(date, dateFormat) < kFirstValid ? QStringLiteral("-") : text;
    };
    // The form cells print date-times in first, then the shorter forms; the
    // date ends at one of the text's blanks.
    const QString timeFormats[] = {WithoutZone(locale.timeFormat(QLocale::LongFormat)),
                                   WithoutZone(locale.timeFormat(QLocale::ShortFormat))};
    for (const QString& timeFormat : timeFormats)
        for (qsizetype blank = text.indexOf(u' '); blank >= 0; blank = text.indexOf(u' ', blank + 1))
            if (const QDate date = locale.toDate(text.left(blank), dateFormat);
                date.isValid() && locale.toTime(text.mid(blank + 1), timeFormat).isValid())
                return verdict(date);
    const QDate date = locale.toDate(text, dateFormat);
    return date.isValid() ? verdict(date) : QStringLiteral("-");
}

} // namespace rel::vocab
