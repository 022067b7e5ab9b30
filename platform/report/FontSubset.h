// FontSubset: cuts a TrueType font file down to the glyphs a PDF uses
// (internal to the report library, used by the PDF writer).
//
// Glyph numbers stay as they are; unused glyphs become empty outlines, and
// tables a PDF viewer does not read (layout features, names, kerning) are
// left out. Composite glyphs keep their components. A file that cannot be
// parsed comes back unchanged, so the worst case is a larger PDF.
#pragma once

#include <QByteArray>
#include <set>

namespace rel::report {

QByteArray subsetTrueType(const QByteArray& font, std::set<quint32> glyphs);

} // namespace rel::report
