// CodeText: one row of a code table -- a stored code and the text the reports
// print for it -- and the search every table of this library uses.
//
// Tables are constexpr arrays of CodeText searched from the first row; the
// first row whose code matches wins.
#pragma once

#include <QString>
#include <optional>
#include <span>
#include <string_view>

namespace rel::vocab {

struct CodeText {
    int code;
    std::u16string_view text;
};

// The text of the first row holding `code`, or nothing.
[[nodiscard]] inline std::optional<QString> FindCodeText(std::span<const CodeText> table, int code)
{
    for (const CodeText& row : table) {
        if (row.code == code)
            return QStringView(row.text).toString();
    }
    return std::nullopt;
}

} // namespace rel::vocab
