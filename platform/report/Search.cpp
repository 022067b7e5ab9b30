/*
 * Finds each case-insensitive occurrence of a needle in the text runs of the first pages, and
 * boxes only the matched characters by measuring with TextMetrics and offsetting within the run's
 * line rectangle.
 */
#include "report/Search.h"

#include "report/TextMetrics.h"

namespace rel::report {

std::vector<TextHit> findText(const PreparedReport& report, QStringView needle, int pageCount)
{
    std::vector<TextHit> hits;
    if (needle.isEmpty())
        return hits;
    TextMetrics metrics;
    // Caches the metrics style per report style; -1 means unresolved, so styleOf runs once per
    // style, and only for runs that match.
    std::vector<int> styleMap(report.styles.size(), -1); // report style -> metrics style
    // Clamps to the pages that exist.
    const int pages = std::min(pageCount, int(report.pages.size()));
    for (int p = 0; p < pages; ++p) {
        const Page& page = report.pages[p];
        for (int r = 0; r < int(page.runs.size()); ++r) {
            const TextRun& run = page.runs[r];
            const QStringView text = page.runText(run);
            qsizetype at = text.indexOf(needle, 0, Qt::CaseInsensitive);
            if (at < 0)
                continue;
            int& style = styleMap[run.style];
            if (style < 0)
                style = metrics.styleOf(report.styles[run.style].font);
            const QRectF line = report.runRect(run);
            // The search resumes after each match, so overlapping matches are skipped: "aa" in
            // "aaa" gives one hit.
            for (; at >= 0; at = text.indexOf(needle, at + needle.size(), Qt::CaseInsensitive)) {
                const float left = metrics.width(std::uint16_t(style), text.left(at));
                const float width = metrics.width(std::uint16_t(style), text.mid(at, needle.size()));
                hits.push_back({p, r, QRectF(line.left() + left, line.top(), width, line.height())});
            }
        }
    }
    return hits;
}

} // namespace rel::report
