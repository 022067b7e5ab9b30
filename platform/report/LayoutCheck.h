// LayoutCheck: what makes a prepared page hard to read.
//
// checkLayout() lists, page by page:
// - every pair of text runs that overlap or stand closer than kMinGap side
//   by side ("Data de:08/12/2026" reads as one word);
// - every run that leaves the box of the band that printed it (a cell taller
//   than its band reads as the next row's) -- only when the report was
//   prepared with its band boxes (Keep::PagesAndBandBoxes);
// - every run outside the printable area.
// A run's box is its line height (ascent + descent) by its measured width,
// leading and trailing blanks left out. Two runs overlap vertically when
// they share more than kTolerance of height, so lines stacked at their line
// height do not count.
#pragma once

#include "report/PageModel.h"

#include <QString>
#include <vector>

namespace rel::report {

struct LayoutProblem {
    enum class Kind { Overlap, OutsideBand, OutsidePrintable };
    Kind kind;
    int page;       // 0-based
    QString text;   // the run
    QRectF box;
    QString other;  // the other run (Overlap)
    QRectF otherBox; // the other run's, or the band's box, or the printable area
};

inline constexpr float kMinGap = 2.0f;    // design pixels, about half a blank at 8 points
inline constexpr float kTolerance = 0.5f; // design pixels

std::vector<LayoutProblem> checkLayout(const PreparedReport& report);

// One line per problem: "página 2: sobreposição: \"Data de:\" (95,56 40x12) e ...".
QString describe(const LayoutProblem& problem);

} // namespace rel::report
