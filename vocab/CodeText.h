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

// The text of the first row holding `code`, or nothing. The text is the
// table's own (tables are constant and live as long as the program), not a
// copy: report cells look codes up row after row.
[[nodiscard]] inline std::optional<QString> FindCodeText(std::span<const CodeText> table, int code)
{
    for (const CodeText& row : table) {
        if (row.code == code)
            return QString::fromRawData(reinterpret_cast<const QChar*>(row.text.data()), qsizetype(row.text.size()));
    }
    return std::nullopt;
}

} // namespace rel::vocab
