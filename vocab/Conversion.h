// Conversion: reading a printed cell text back as a number, writing a real
// number as report text, and the one rule for a cell whose text does not
// convert.
//
// Print handlers receive the text a column is about to print (an integer
// column as decimal text, a real column in the locale's decimal form) and
// turn it into vocabulary text. When that text does not read as the number a
// function needs, the function throws ConversionError. The report never dies
// of it: every handler wraps its conversion in CellText, and the cell then
// prints its raw text unchanged. One bad value costs one cell, not the report:
//
//   cell = rel::vocab::CellText(cell, [&] { return SendStatusText(cell); });
//
// CellText catches ConversionError only; a database failure (DbError) keeps
// travelling to the boundary that shows messages.
//
// Numbers are read strictly: an integer is an optional sign followed by
// decimal digits, nothing else (no blanks), within the 32-bit range; a real
// is read with the default QLocale's decimal separator (no group separators,
// blanks around it allowed, an exponent allowed) and must be finite. Writing
// a real goes the other way through rel::db::floatText (db/FieldText.h), the
// same rule the database layer prints fields with.
#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <stdexcept>
#include <utility>

namespace rel::vocab {

// A text that does not read as the number a vocabulary function needs.
// what() names the text; text() is the text itself.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(const QString& text, const char* what);
    const QString& text() const { return text_; }

private:
    QString text_;
};

// The integer a text reads as, or nothing.
[[nodiscard]] std::optional<int> TryInteger(QStringView text);
// The integer a text reads as; throws ConversionError when it does not read.
int ToInteger(const QString& text);
// The real a text reads as, in the default locale; throws ConversionError.
double ToReal(const QString& text);

// What a cell prints: format() when it succeeds, the raw text unchanged when
// format() throws ConversionError.
template <class F>
QString CellText(const QString& raw, F&& format)
{
    try {
        return std::forward<F>(format)();
    } catch (const ConversionError&) {
        return raw;
    }
}

} // namespace rel::vocab
