#include "report/PageModel.h"

#include <algorithm>
#include <cmath>

namespace rel::report {

QSizeF PageSetup::paperSize() const
{
    // Paper sizes in tenths of a millimetre.
    const QSizeF tenths = paper == Paper::A4 ? QSizeF(2100, 2970) : QSizeF(2159, 2794);
    QSizeF px(tenths.width() / 254.0 * kDesignDpi, tenths.height() / 254.0 * kDesignDpi);
    return orientation == Orientation::Portrait ? px : px.transposed();
}

QRectF PageSetup::printableRect() const
{
    const QSizeF size = paperSize();
    return QRectF(QPointF(fromTenthsMm(leftMargin), fromTenthsMm(topMargin)),
                  QPointF(size.width() - fromTenthsMm(rightMargin), size.height() - fromTenthsMm(bottomMargin)));
}

QRectF PreparedReport::runRect(const TextRun& r) const
{
    const StyleInfo& s = styles[r.style];
    return QRectF(r.x, r.baseline - s.ascent, r.width, s.ascent + s.descent);
}

QString pageText(const PreparedReport& report, int pageIndex)
{
    return pageText(report.pages[pageIndex], report.styles);
}

QString pageText(const Page& page, const std::vector<StyleInfo>& styles)
{
    // The runs by baseline, in page order among equal baselines: sorted on
    // (baseline, position), which needs no merge buffer.
    struct Key {
        float at;
        std::uint32_t index;
        bool operator<(const Key& o) const { return at < o.at || (at == o.at && index < o.index); }
    };
    std::vector<Key> order(page.runs.size());
    qsizetype size = 0;
    for (std::size_t i = 0; i < page.runs.size(); ++i) {
        order[i] = {page.runs[i].baseline, std::uint32_t(i)};
        size += page.runs[i].length + 1; // its characters, then a tab or a line break
    }
    std::sort(order.begin(), order.end());

    // Runs whose baselines lie within half a line of the first run of a line
    // read as one line (labels of different sizes placed side by side),
    // left to right (a line holds a few runs: sorted in place, stably).
    QString out(size, Qt::Uninitialized);
    QChar* const begin = out.data();
    QChar* to = begin;
    std::size_t i = 0;
    while (i < order.size()) {
        const TextRun& first = page.runs[order[i].index];
        const float tolerance = 0.5f * (styles[first.style].ascent + styles[first.style].descent);
        std::size_t j = i + 1;
        while (j < order.size() && page.runs[order[j].index].baseline - first.baseline < tolerance)
            ++j;
        for (std::size_t k = i + 1; k < j; ++k) {
            const Key moving = order[k];
            std::size_t m = k;
            for (; m > i && page.runs[order[m - 1].index].x > page.runs[moving.index].x; --m)
                order[m] = order[m - 1];
            order[m] = moving;
        }
        for (std::size_t k = i; k < j; ++k) {
            if (k > i)
                *to++ = u'\t';
            else if (to != begin)
                *to++ = u'\n';
            const QStringView run = page.runText(page.runs[order[k].index]);
            to = Page::copyUnits(run, to);
        }
        i = j;
    }
    out.truncate(to - begin);
    return out;
}

QStringList pageTexts(const PreparedReport& report)
{
    QStringList texts;
    texts.reserve(int(report.pages.size()));
    for (int i = 0; i < int(report.pages.size()); ++i)
        texts << pageText(report, i);
    return texts;
}

} // namespace rel::report
