#include "vocab/Conversion.h"

#include <QLocale>
#include <cmath>
#include <cstdint>
#include <limits>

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

double ToReal(const QString& text)
{
    QLocale locale;
    // In pt_BR the group separator is the dot: "1.5" must not read as 15.
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        throw ConversionError(text, "não é um valor numérico válido");
    return value;
}

} // namespace rel::vocab
