#include "vocab/Conversion.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace rel::vocab {

ConversionError::ConversionError(const QString& text, const char* what)
    : std::runtime_error(QStringLiteral("'%1' %2").arg(text, QString::fromUtf8(what)).toStdString()),
      text_(text)
{
}

std::optional<int> TryInteger(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    // Accumulate the magnitude with one spare bit so -2147483648 still fits.
    std::int64_t magnitude = 0;
    const std::int64_t limit = std::int64_t{std::numeric_limits<int>::max()} + (negative ? 1 : 0);
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -magnitude : magnitude);
}

int ToInteger(const QString& text)
{
    if (const auto value = TryInteger(text))
        return *value;
    throw ConversionError(text, "não é um valor inteiro válido");
}

namespace {

// The form the database layer prints reals in -- an optional minus sign,
// digits, and a decimal separator followed by digits -- read without the
// locale's parser: every coordinate and temperature cell of the long
// reports is one. Nothing when the text has any other form.
std::optional<double> PlainReal(QStringView text, QStringView decimalPoint)
{
    char digits[64];
    if (text.size() >= qsizetype(sizeof digits) || decimalPoint.size() != 1)
        return std::nullopt;
    qsizetype n = 0;
    qsizetype i = 0;
    if (i < text.size() && text[i] == u'-')
        digits[n++] = text[i++].toLatin1();
    bool fraction = false;
    qsizetype run = 0; // digits since the start or the separator
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digits[n++] = c.toLatin1();
            ++run;
        } else if (c == decimalPoint[0] && !fraction && run > 0) {
            digits[n++] = '.';
            fraction = true;
            run = 0;
        } else {
            return std::nullopt;
        }
    }
    double value = 0;
    if (run == 0 || std::from_chars(digits, digits + n, value).ec != std::errc())
        return std::nullopt;
    return value;
}

} // namespace

double ToReal(const QString& text)
{
    QLocale locale;
    if (const auto plain = PlainReal(text, locale.decimalPoint()))
        return *plain;
    // In pt_BR the group separator is the dot: "1.5" must not read as 15.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        throw ConversionError(text, "não é um valor numérico válido");
    return value;
}

} // namespace rel::vocab
