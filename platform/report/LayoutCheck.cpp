/*
 * Finds text that is hard to read on the prepared pages: runs outside the printable area, runs
 * outside the box of their band (only on pages that carry band boxes), and pairs of runs that
 * overlap or nearly touch. Each run's box is trimmed of leading and trailing blanks by inkBox. The
 * overlap check sorts these boxes by top and sweeps downward. describe() turns each problem into
 * one Portuguese line with a 1-based page number. Font styles are resolved once per report style
 * and cached across all pages.
 */
#include "report/LayoutCheck.h"

#include "report/TextMetrics.h"

#include <algorithm>

namespace rel::report {

namespace {

// A run's trimmed box with a pointer into the current page's runs; the pointers are only used
// before the next page clears `inks`.
struct Ink {
    QRectF box;
    const TextRun* run;
};

// The run's box without its leading and trailing blanks; empty for a blank run.
QRectF inkBox(const PreparedReport& report, const Page& page, const TextRun& r, TextMetrics& metrics,
              std::vector<std::uint16_t>& styleMap)
{
    const QStringView text = page.runText(r);
    qsizetype first = 0, last = text.size();
    while (first < last && text[first].isSpace())
        ++first;
    while (last > first && text[last - 1].isSpace())
        --last;
    if (first == last)
        return {};
    QRectF box = report.runRect(r);
    if (first == 0 && last == text.size())
        return box;
    // -1 marks a report style not yet looked up in TextMetrics; styles are only measured for runs
    // that actually need trimming.
    std::uint16_t& style = styleMap[r.style];
    if (style == std::uint16_t(-1))
        style = metrics.styleOf(report.styles[r.style].font);
    // For "  ab " first is 2 and last is 4: lead is the width of the two leading blanks, trail the
    // width of the one trailing blank.
    const float lead = metrics.width(style, text.left(first));
    const float trail = metrics.width(style, text.mid(last));
    box.setLeft(box.left() + lead);
    // Keeps the right edge from crossing the shifted left edge, so the width never goes negative.
    box.setRight(std::max(box.left(), box.right() - trail));
    return box;
}

// Each edge may stray by kTolerance: a box whose left is 0.4 px left of the area still counts as
// inside.
bool inside(const QRectF& box, const QRectF& area)
{
    return box.left() >= area.left() - kTolerance && box.right() <= area.right() + kTolerance
        && box.top() >= area.top() - kTolerance && box.bottom() <= area.bottom() + kTolerance;
}

QString boxText(const QRectF& r)
{
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(r.left(), 0, 'f', 1)
        .arg(r.top(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1);
}

} // namespace

std::vector<LayoutProblem> checkLayout(const PreparedReport& report)
{
    std::vector<LayoutProblem> out;
    TextMetrics metrics;
    std::vector<std::uint16_t> styleMap(report.styles.size(), std::uint16_t(-1));
    const QRectF printable = report.page.printableRect();
    std::vector<Ink> inks;
    for (int p = 0; p < int(report.pages.size()); ++p) {
        const Page& page = report.pages[p];
        auto text = [&](const TextRun& r) { return page.runText(r).toString(); };
        inks.clear();
        for (const TextRun& r : page.runs) {
            const QRectF box = inkBox(report, page, r, metrics, styleMap);
            // Blank runs produce a null box and take no part in any check.
            if (box.isNull())
                continue;
            inks.push_back({box, &r});
            if (!inside(box, printable))
                out.push_back({LayoutProblem::Kind::OutsidePrintable, p, text(r), box, {}, printable});
        }
        for (const BandBox& band : page.bands) {
            // The band's runs are measured again rather than looked up in `inks`, so blank ones
            // are skipped the same way.
            for (std::uint32_t i = band.firstRun; i < band.endRun; ++i) {
                const TextRun& r = page.runs[i];
                const QRectF box = inkBox(report, page, r, metrics, styleMap);
                if (!box.isNull() && !inside(box, band.box))
                    out.push_back({LayoutProblem::Kind::OutsideBand, p, text(r), box, {}, band.box});
            }
        }
        // Top to bottom; each run meets only the runs starting above its bottom.
        std::sort(inks.begin(), inks.end(), [](const Ink& a, const Ink& b) { return a.box.top() < b.box.top(); });
        for (std::size_t i = 0; i < inks.size(); ++i) {
            const QRectF& a = inks[i].box;
            // Boxes are sorted by top, so once a box starts within kTolerance of a's bottom no
            // later one can overlap it. With a spanning 10..22, a run at 22 (the next line) stops
            // the loop.
            for (std::size_t j = i + 1; j < inks.size() && inks[j].box.top() < a.bottom() - kTolerance; ++j) {
                const QRectF& b = inks[j].box;
                // With a spanning 10..50 and b spanning 51..80, 51 < 50 + 2 holds, so a gap under
                // kMinGap is reported. Each pair appears once, with the upper run first.
                if (a.left() < b.right() + kMinGap && b.left() < a.right() + kMinGap)
                    out.push_back({LayoutProblem::Kind::Overlap, p, text(*inks[i].run), a, text(*inks[j].run), b});
            }
        }
    }
    return out;
}

QString describe(const LayoutProblem& problem)
{
    const QString run = QStringLiteral("\"%1\" %2").arg(problem.text, boxText(problem.box));
    QString what;
    switch (problem.kind) {
    case LayoutProblem::Kind::Overlap:
        what = QStringLiteral("sobreposição: %1 e \"%2\" %3").arg(run, problem.other, boxText(problem.otherBox));
        break;
    case LayoutProblem::Kind::OutsideBand:
        what = QStringLiteral("fora da banda %1: %2").arg(boxText(problem.otherBox), run);
        break;
    case LayoutProblem::Kind::OutsidePrintable:
        what = QStringLiteral("fora da área de impressão %1: %2").arg(boxText(problem.otherBox), run);
        break;
    }
    return QStringLiteral("página %1: %2").arg(problem.page + 1).arg(what);
}

} // namespace rel::report
