// The about picture goes through libjpeg directly: these tests decode real
// JPEG bytes (the built-in picture, pictures encoded here) and damaged ones.
#include "JpegImage.h"
#include "about/AboutPicture.h"

#include <QColor>
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace rel::app {
namespace {

// JPEG is lossy: a flat colour comes back within a few levels.
::testing::AssertionResult near(QColor actual, QColor expected)
{
    // The tolerance applies to each of red, green and blue separately.
    const int tolerance = 12;
    if (std::abs(actual.red() - expected.red()) <= tolerance && std::abs(actual.green() - expected.green()) <= tolerance
        && std::abs(actual.blue() - expected.blue()) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got " << actual.name().toStdString() << ", expected about "
                                         << expected.name().toStdString();
}

TEST(JpegDecode, BuiltInPictureFillsTheAboutWindow)
{
    const QImage picture = decodeJpeg(aboutPictureJpeg());
    // These are the built-in picture's exact dimensions; a decode that drops or pads rows fails
    // here.
    EXPECT_EQ(picture.size(), QSize(754, 484));
    // Dark blue at the top, lighter teal towards the bottom: the painted
    // gradient, not a grey fill.
    EXPECT_TRUE(near(picture.pixelColor(3, 3), QColor(8, 24, 58)));
    // Compares the green channel at the bottom-left corner with the top-left corner, requiring a
    // rise of more than 40 levels.
    EXPECT_GT(picture.pixelColor(3, 480).green(), picture.pixelColor(3, 3).green() + 40);
}

TEST(JpegDecode, ColoursAndGeometryComeBackFromAnEncodedPicture)
{
    // Left half red and right half blue, 24 columns each, so the colour edge falls between columns
    // 23 and 24.
    QImage source(48, 24, QImage::Format_RGB32);
    source.fill(QColor(200, 30, 30));
    for (int y = 0; y < 24; ++y)
        for (int x = 24; x < 48; ++x)
            source.setPixelColor(x, y, QColor(20, 40, 220));

    // At quality 95, the sample points four columns from each edge stay within the tolerance,
    // clear of any blurring at the colour boundary.
    const QImage decoded = decodeJpeg(encodeJpeg(source, 95));

    ASSERT_EQ(decoded.size(), source.size());
    EXPECT_TRUE(near(decoded.pixelColor(4, 12), QColor(200, 30, 30)));
    EXPECT_TRUE(near(decoded.pixelColor(44, 12), QColor(20, 40, 220)));
}

TEST(JpegEncode, EmptyPictureIsRefusedWithLibjpegsReason)
{
    // An empty image must raise JpegError rather than produce bytes.
    EXPECT_THROW((void)encodeJpeg(QImage(), 90), JpegError);
}

// name becomes the test's suffix (for example
// Damaged/JpegDamage.GivesLibjpegsMessageInsteadOfAPicture/Empty) and is also what operator<<
// prints in failure output.
struct DamageCase {
    const char* name;
    QByteArray (*damage)(QByteArray good);
    const char* expectedMessagePart;
    friend std::ostream& operator<<(std::ostream& os, const DamageCase& c) { return os << c.name; }
};

// Each damage function starts from the same good bytes, and each expected text is a fragment of
// libjpeg's error message.
const DamageCase kDamage[] = {
    {"Empty", [](QByteArray) { return QByteArray(); }, "Empty input file"},
    {"NotAJpeg", [](QByteArray) { return QByteArray("\x89PNG\r\n\x1a\n0000000000000000", 24); }, "Not a JPEG file"},
    {"HeaderOnly", [](QByteArray good) { return good.left(40); }, "Premature end of JPEG file"},
    {"TruncatedHalfway", [](QByteArray good) { return good.left(good.size() / 2); }, "Premature end of JPEG file"},
    {"ScanDataOverwritten",
     [](QByteArray good) {
         // Fills 64 bytes starting at the middle of the file with 0xFF.
         for (qsizetype i = good.size() / 2; i < good.size() / 2 + 64; ++i)
             good[i] = char(0xFF);
         return good;
     },
     "Corrupt JPEG data"},
};

class JpegDamage : public ::testing::TestWithParam<DamageCase> {};

TEST_P(JpegDamage, GivesLibjpegsMessageInsteadOfAPicture)
{
    const DamageCase& c = GetParam();
    // The built-in bytes are copied into a QByteArray so each damage function can take them by
    // value and change them.
    const QByteArray bad = c.damage(QByteArray(aboutPictureJpeg().constData(), aboutPictureJpeg().size()));
    try {
        // Reaching FAIL means the damaged bytes decoded; the failure message reports the size of
        // the picture produced.
        const QImage image = decodeJpeg(bad);
        FAIL() << "decoded a " << image.width() << "x" << image.height() << " picture from damaged bytes";
    } catch (const JpegError& e) {
        // The message must be non-empty and must contain the case's fragment. Streaming e.what()
        // shows the full message when the fragment is missing.
        EXPECT_NE(std::string(e.what()), "");
        EXPECT_NE(std::string(e.what()).find(c.expectedMessagePart), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Damaged, JpegDamage, ::testing::ValuesIn(kDamage),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rel::app
