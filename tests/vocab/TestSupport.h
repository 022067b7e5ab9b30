// Shared by the vocabulary tests: readable QString output in failure messages
// (carriage returns and line feeds shown as \r and \n), test names taken
// from a case's `name`, and TextTable -- the table test of a function from a
// cell's text to the text it prints (its TEST_P lives in CodeTables_test.cpp;
// any test file instantiates it with its own function and cases).
#pragma once

#include <QString>
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

inline void PrintTo(const QString& text, std::ostream* os)
{
    QString shown = text;
    shown.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n"));
    *os << '"' << shown.toStdString() << '"';
}

namespace rel::vocab::test {

inline QString Q(std::u16string_view text) { return QStringView(text).toString(); }

template <class Case>
std::string NameOf(const Case& c) { return std::string(c.name); }
template <class... T>
std::string NameOf(const std::tuple<T...>& t) { return NameOf(std::get<sizeof...(T) - 1>(t)); }

// Test names from the case's name (the last element of a combined tuple).
struct CaseName {
    template <class Param>
    std::string operator()(const testing::TestParamInfo<Param>& info) const { return NameOf(info.param); }
};

enum class Outcome { Text, Throws };

struct TextCase {
    std::string_view name;
    std::u16string_view input;
    std::u16string_view expected; // the cell's text afterwards
    Outcome outcome = Outcome::Text;
};

inline std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }

// What a print handler does with one function: the cell holds kPrevious
// before the call and the function's reply afterwards (the seconds tables may
// leave kPrevious in place).
inline constexpr std::u16string_view kPrevious = u"<anterior>";
using Apply = QString (*)(const QString& input, const QString& previous);

template <QString (*Function)(const QString&)>
QString Replace(const QString& input, const QString&)
{
    return Function(input);
}

template <std::optional<QString> (*Function)(const QString&)>
QString ReplaceOrKeep(const QString& input, const QString& previous)
{
    return Function(input).value_or(previous);
}

class TextTable : public testing::TestWithParam<std::tuple<Apply, TextCase>> {};

} // namespace rel::vocab::test
