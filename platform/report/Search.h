// Search: where a text occurs on the prepared pages.
//
// Each occurrence is one hit with the box of the matched characters only
// (not of the whole run), measured with the same metrics the layout used,
// so the preview can mark exactly the word that was found.
#pragma once

#include "report/PageModel.h"

#include <QRectF>
#include <QStringView>
#include <vector>

namespace rel::report {

struct TextHit {
    int page = 0;
    int run = 0;   // index into the page's runs
    QRectF box;    // design pixels, the matched characters only
};

// Every case-insensitive occurrence of `needle` on the first `pageCount`
// pages, in page order, then in the order of the runs; several occurrences
// in one run are separate hits. An empty needle finds nothing.
std::vector<TextHit> findText(const PreparedReport& report, QStringView needle, int pageCount);

} // namespace rel::report
