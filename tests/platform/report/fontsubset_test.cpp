// The TrueType subset embedded in PDFs keeps exactly the glyphs in use
// (composite accents with their parts) and leaves unreadable input alone.
#include "report/FontSubset.h"

#include <QFile>
#include <QPainterPath>
#include <QRawFont>
#include <gtest/gtest.h>

namespace rel::report {
namespace {

QByteArray liberationSans()
{
    QFile f(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

quint32 glyphOf(const QRawFont& font, QChar c)
{
    quint32 glyph = 0;
    int count = 1;
    font.glyphIndexesForChars(&c, 1, &glyph, &count);
    return glyph;
}

TEST(FontSubset, KeepsTheGlyphsInUseAndEmptiesTheOthers)
{
    const QByteArray whole = liberationSans();
    const QRawFont original(whole, 100);
    const std::set<quint32> used = {glyphOf(original, u'A'), glyphOf(original, u'Ç')};
    const QByteArray subset = subsetTrueType(whole, used);
    EXPECT_LT(subset.size(), whole.size() / 4);

    const QRawFont font(subset, 100);
    ASSERT_TRUE(font.isValid());
    EXPECT_FALSE(font.pathForGlyph(glyphOf(font, u'A')).isEmpty());
    EXPECT_FALSE(font.pathForGlyph(glyphOf(font, u'Ç')).isEmpty());
    // Ç may be built from C and the cedilla: both parts must have come along.
    EXPECT_EQ(font.pathForGlyph(glyphOf(font, u'Ç')).boundingRect(),
              original.pathForGlyph(glyphOf(original, u'Ç')).boundingRect());
    EXPECT_TRUE(font.pathForGlyph(glyphOf(font, u'Z')).isEmpty());
    EXPECT_EQ(glyphOf(font, u'Z'), glyphOf(original, u'Z')); // glyph numbers unchanged
}

TEST(FontSubset, UnreadableInputComesBackUnchanged)
{
    for (const QByteArray& input : {QByteArray(), QByteArray("not a font"), liberationSans().left(300)})
        EXPECT_EQ(subsetTrueType(input, {1, 2}), input);
}

} // namespace
} // namespace rel::report
