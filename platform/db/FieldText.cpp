#include "db/FieldText.h"

#include <QLocale>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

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

} // namespace

QString dateTimeText(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return {};
    const QLocale locale;
    // Format the parts, not the QDateTime, so no zone rule touches the value.
    return locale.toString(dateTime.date(), QLocale::ShortFormat) + u' '
        + locale.toString(dateTime.time(), longTimeFormatWithoutZone(locale));
}

QString floatText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    if (value == 0)
        return QStringLiteral("0");

    // 15 significant digits, rounded once: "d.dddddddddddddde+XX".
    char buffer[40];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific, 14);
    const std::string text(buffer, result.ptr);
    const std::size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    const int exponent = std::atoi(text.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    const QString point = QLocale().decimalPoint();
    QString out = value < 0 ? QStringLiteral("-") : QString();
    if (exponent >= 15 || std::abs(value) < 0.00001) {
        out += QChar(digits[0]);
        if (digits.size() > 1)
            out += point + QString::fromLatin1(digits.substr(1));
        return out + u'E' + QString::number(exponent);
    }
    if (exponent < 0)
        return out + u'0' + point + QString(-exponent - 1, u'0') + QString::fromLatin1(digits);
    const auto intDigits = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= intDigits)
        return out + QString::fromLatin1(digits) + QString(static_cast<qsizetype>(intDigits - digits.size()), u'0');
    return out + QString::fromLatin1(digits.substr(0, intDigits)) + point + QString::fromLatin1(digits.substr(intDigits));
}

QString integerText(std::int64_t value)
{
    return QString::number(value);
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
