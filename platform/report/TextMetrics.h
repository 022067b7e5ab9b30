// TextMetrics: the engine's font metrics and line breaking (internal to the
// report library).
//
// One entry per distinct Font (the flyweight styles of a PreparedReport).
// Advances are measured once per character and style at the design
// resolution and cached, so measuring a cell is a sum over its characters;
// kerning is switched off in both measuring and painting so the sums are
// what the renderers draw.
#pragma once

#include "report/PageModel.h"

#include <QFont>
#include <QStringView>
#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

namespace rel::report {

// The QFont a style prints with on a device of `deviceDpi` whose painter
// maps design pixels onto it.
QFont deviceFont(const Font& font, qreal deviceDpi);

class TextMetrics {
public:
    TextMetrics();
    ~TextMetrics();

    // The style index of `font`, adding it on first use.
    std::uint16_t styleOf(const Font& font);
    const std::vector<StyleInfo>& styles() const { return styles_; }
    float lineHeight(std::uint16_t style) const { return styles_[style].ascent + styles_[style].descent; }

    float width(std::uint16_t style, QStringView text);
    // How many leading characters of `text` fit in `width` (at least one
    // when text is not empty, so a narrow box still makes progress).
    qsizetype fit(std::uint16_t style, QStringView text, float width);
    // A line of text and its measured width (what width() gives for it).
    struct Line {
        QStringView text;
        float width;
    };
    // Breaks `text` into lines no wider than `width`: at line breaks, then at
    // blanks; a word wider than the line is cut between characters. Blanks
    // at a break are dropped.
    void wrap(std::uint16_t style, QStringView text, float width, std::vector<Line>& lines);

private:
    struct Style;
    float advance(Style& s, char16_t ch);
    float measureLatin(Style& s, char16_t ch);
    float advanceOther(Style& s, char16_t ch);
    std::vector<StyleInfo> styles_;
    std::vector<std::unique_ptr<Style>> metrics_;
};

} // namespace rel::report
