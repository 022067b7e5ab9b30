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
    std::vector<const TextRun*> runs;
    runs.reserve(page.runs.size());
    for (const TextRun& r : page.runs)
        runs.push_back(&r);
    std::stable_sort(runs.begin(), runs.end(), [](const TextRun* a, const TextRun* b) {
        return a->baseline < b->baseline;
    });

    // Runs whose baselines lie within half a line of the first run of a line
    // read as one line (labels of different sizes placed side by side).
    QString out;
    out.reserve(page.text.size() + qsizetype(runs.size())); // every character, a separator per run
    std::size_t i = 0;
    while (i < runs.size()) {
        const TextRun& first = *runs[i];
        const float tolerance = 0.5f * (styles[first.style].ascent + styles[first.style].descent);
        std::size_t j = i + 1;
        while (j < runs.size() && runs[j]->baseline - first.baseline < tolerance)
            ++j;
        std::stable_sort(runs.begin() + i, runs.begin() + j, [](const TextRun* a, const TextRun* b) {
            return a->x < b->x;
        });
        if (!out.isEmpty())
            out += u'\n';
        for (std::size_t k = i; k < j; ++k) {
            if (k > i)
                out += u'\t';
            out += page.runText(*runs[k]);
        }
        i = j;
    }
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
