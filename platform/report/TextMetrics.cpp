#include "report/TextMetrics.h"

#include "report/Render.h"

#include <QRawFont>

namespace rel::report {

QFont deviceFont(const Font& font, qreal deviceDpi)
{
    registerReportFonts();
    const QString family = font.family.compare(u"Arial", Qt::CaseInsensitive) == 0
        ? QStringLiteral("Liberation Sans") : font.family;
    QFont f(family);
    // The painter scales design pixels onto the device; the point size is
    // taken back by the same factor so text keeps its size on paper.
    f.setPointSizeF(font.pointSize * kDesignDpi / deviceDpi);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Advances are the font's design metrics (no hinting, no rounding to
// device pixels), the same the PDF writer declares and the painter uses.
struct TextMetrics::Style {
    explicit Style(const Font& font) : raw(QRawFont::fromFont(deviceFont(font, kDesignDpi)))
    {
        raw.setPixelSize(font.pointSize * kDesignDpi / 72.0);
        latin.fill(-1.f);
    }
    float measure(char16_t ch) const
    {
        const QChar c(ch);
        quint32 glyph = 0;
        int count = 1;
        if (!raw.glyphIndexesForChars(&c, 1, &glyph, &count))
            return 0;
        QPointF advance;
        raw.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics);
        return float(advance.x());
    }
    QRawFont raw;
    std::array<float, 256> latin;
    std::unordered_map<char16_t, float> other;
};

TextMetrics::TextMetrics() = default;
TextMetrics::~TextMetrics() = default;

std::uint16_t TextMetrics::styleOf(const Font& font)
{
    for (std::size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i].font == font)
            return std::uint16_t(i);
    auto s = std::make_unique<Style>(font);
    styles_.push_back({font, float(s->raw.ascent()), float(s->raw.descent())});
    metrics_.push_back(std::move(s));
    return std::uint16_t(styles_.size() - 1);
}

// Measured the first time a character shows in a style; afterwards a table
// lookup, kept inline: every character of every cell comes here.
inline float TextMetrics::advance(Style& s, char16_t ch)
{
    if (ch < 256) {
        const float w = s.latin[ch];
        return w >= 0 ? w : measureLatin(s, ch);
    }
    return advanceOther(s, ch);
}

float TextMetrics::measureLatin(Style& s, char16_t ch)
{
    return s.latin[ch] = s.measure(ch);
}

float TextMetrics::advanceOther(Style& s, char16_t ch)
{
    auto it = s.other.find(ch);
    if (it == s.other.end())
        it = s.other.emplace(ch, s.measure(ch)).first;
    return it->second;
}

float TextMetrics::width(std::uint16_t style, QStringView text)
{
    Style& s = *metrics_[style];
    float w = 0;
    for (QChar c : text)
        w += advance(s, c.unicode());
    return w;
}

qsizetype TextMetrics::fit(std::uint16_t style, QStringView text, float width)
{
    Style& s = *metrics_[style];
    float w = 0;
    qsizetype n = 0;
    for (; n < text.size(); ++n) {
        w += advance(s, text[n].unicode());
        if (w > width + 0.01f)
            break;
    }
    return std::max<qsizetype>(n, text.isEmpty() ? 0 : 1);
}

void TextMetrics::wrap(std::uint16_t style, QStringView text, float width, std::vector<Line>& lines)
{
    Style& s = *metrics_[style];
    const qsizetype size = text.size();
    qsizetype at = 0; // where the line being measured starts
    bool paragraphStart = true;
    for (;;) {
        // Characters are added until one does not fit, a line break or the
        // end: the one pass finds the paragraph's end too.
        float w = 0;
        qsizetype lastBreak = -1; // the last blank seen, where a cut goes
        qsizetype i = at;
        bool overflow = false;
        for (; i < size; ++i) {
            const char16_t ch = text[i].unicode();
            if (ch == u'\r' || ch == u'\n')
                break;
            if (ch == u' ')
                lastBreak = i;
            w += advance(s, ch);
            if (w > width + 0.01f) {
                overflow = true;
                break;
            }
        }
        if (!overflow) {
            // The rest of the paragraph fits: its sum is its width, unless
            // blanks at its end are dropped. An empty paragraph is an empty
            // line; blanks left after a cut are none.
            QStringView rest = text.mid(at, i - at);
            if (!rest.isEmpty() || paragraphStart) {
                const qsizetype whole = rest.size();
                while (rest.size() > 1 && rest.back() == u' ')
                    rest.chop(1);
                lines.push_back({rest, rest.size() == whole ? w : this->width(style, rest)});
            }
            if (i >= size)
                return;
            // "\r\n" is one break; a break at the very end opens no line.
            at = i + ((text[i] == u'\r' && i + 1 < size && text[i + 1] == u'\n') ? 2 : 1);
            if (at == size)
                return;
            paragraphStart = true;
            continue;
        }
        const qsizetype cut = lastBreak > at ? lastBreak : std::max<qsizetype>(i, at + 1);
        QStringView line = text.mid(at, cut - at);
        while (!line.isEmpty() && line.back() == u' ')
            line.chop(1);
        lines.push_back({line, this->width(style, line)});
        at = cut;
        while (at < size && text[at] == u' ')
            ++at;
        paragraphStart = false;
    }
}

} // namespace rel::report
