// Property test over random texts: whatever a database column can hold, no
// vocabulary function crashes, reads out of bounds (run it under
// RELATORIOS_SANITIZE) or throws anything but ConversionError, and each
// keeps its promise about what it returns. Seeded, so a failure repeats.
#include "vocab/CodeTables.h"
#include "vocab/Conversion.h"
#include "vocab/Formatting.h"

#include "TestSupport.h"

#include "db/FieldText.h"

#include <QLocale>
#include <QRegularExpression>
#include <bit>
#include <cstdint>
#include <cmath>
#include <random>
#include <string_view>

namespace rel::vocab {
namespace {

constexpr int kIterations = 20000;

// Characters a column could hold, weighted towards the ones the readers care
// about: digits, hex letters in both cases, signs, blanks, control characters,
// Latin-1 letters, a lone surrogate and a whole surrogate pair.
using namespace std::string_view_literals;
constexpr std::u16string_view kAlphabet =
    u"0123456789ABCDEFabcdefGgZz+-., :/\r\n\t\0\u00B0\u00DF\u00F1\u00C1\uFF10\u0661\xD800\U0001F600"sv;

class RandomTexts {
public:
    explicit RandomTexts(std::uint32_t seed) : engine_(seed) {}

    // Mostly short texts (complements shorter than the positions read), some
    // up to the 100 characters of a complement and beyond.
    QString next()
    {
        const int length = coin() ? pick(0, 32) : pick(0, 120);
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar(kAlphabet[pick(0, static_cast<int>(kAlphabet.size()) - 1)]);
        return text;
    }

    float anyFloat() { return std::bit_cast<float>(static_cast<std::uint32_t>(engine_())); }
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine_); }
    bool coin() { return pick(0, 1) == 1; }

private:
    std::mt19937 engine_;
};

// Calls `f` and answers whether it threw ConversionError; any other exception
// escapes and fails the test.
template <class F>
bool ThrowsConversionError(F&& f)
{
    try {
        f();
        return false;
    } catch (const ConversionError&) {
        return true;
    }
}

TEST(RandomTexts, CodeTablesAnswerEveryTextOrLeaveItToTheCellRule)
{
    RandomTexts random(20261212);
    for (int i = 0; i < kIterations; ++i) {
        const QString text = random.next();
        SCOPED_TRACE(testing::PrintToString(text));
        const auto integer = TryInteger(text);

        EXPECT_EQ(IsInteger(text), integer.has_value() && *integer != -1);
        if (!IsInteger(text)) {
            EXPECT_EQ(VehicleStateText(text), text);
        }
        EXPECT_FALSE(GpsValidityText(text).isEmpty());
        EXPECT_FALSE(DirectionText(text).isEmpty());
        EXPECT_FALSE(AuthorizationStatusText(text).isEmpty());
        EXPECT_FALSE(IntervalCodeText(text).isEmpty());
        if (!integer) {
            EXPECT_EQ(IntervalSecondsText(text), QString());
            EXPECT_EQ(FineIntervalSecondsText(text), QString());
        }
        // The unguarded conversions fail exactly when the text is not an integer.
        EXPECT_EQ(ThrowsConversionError([&] { OriginText(text); }), !integer);
        EXPECT_EQ(ThrowsConversionError([&] { SendStatusText(text); }), !integer);
        EXPECT_EQ(ThrowsConversionError([&] { SatelliteIntervalCodeText(text); }), !integer);
        EXPECT_EQ(ThrowsConversionError([&] { ProcessingStatusText(text); }), !integer && !text.isEmpty());
        const QString dashed = CellText(text, [&] { return DashFor255(text); });
        EXPECT_TRUE(dashed == text || (dashed == QStringLiteral("-") && integer == 255));
    }
}

TEST(RandomTexts, HexReadersDependOnlyOnTheLastEightCharacters)
{
    RandomTexts random(7);
    for (int i = 0; i < kIterations; ++i) {
        const QString text = random.next();
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(HexToInt(text), HexToInt(text.right(8)));
        EXPECT_EQ(SignedHexToInt(text), SignedHexToInt(text.right(8)));
        const std::int32_t value = HexToInt(text.left(4));
        EXPECT_TRUE(value >= 0 && value <= 0xFFFF);
        EXPECT_GE(SignedHexToInt(text.left(4)), -32768);
        EXPECT_LE(SignedHexToInt(text.left(4)), 32767);
    }
}

TEST(RandomTexts, ThermometerComplementsOfAnyLengthGiveATemperatureAndAtMostOneIntervalLine)
{
    QStringList intervals;
    for (const CodeText& row : IntervalTable)
        intervals << QRegularExpression::escape(QStringView(row.text).toString());
    const QRegularExpression shape(QStringLiteral("^-?[0-9]+(,[0-9]+)?°C(\r(%1))?$").arg(intervals.join(u'|')));
    ASSERT_TRUE(shape.isValid());

    RandomTexts random(53237);
    const int events[] = {53, 237, 68, 0};
    for (int i = 0; i < kIterations; ++i) {
        const QString complement = random.next();
        const int event = events[random.pick(0, 3)];
        const double temperature = random.pick(-300, 300) / 10.0;
        SCOPED_TRACE(testing::PrintToString(complement) + " event " + std::to_string(event));
        EXPECT_TRUE(shape.match(TemperatureIntervalText(complement, event, temperature)).hasMatch());
        EXPECT_EQ(TemperatureIntervalText(complement, event, -1000.0), QStringLiteral("-"));
    }
}

TEST(RandomTexts, DatesAndRealsNeverFailOutsideTheirRules)
{
    RandomTexts random(1980);
    for (int i = 0; i < kIterations; ++i) {
        const QString text = random.next();
        SCOPED_TRACE(testing::PrintToString(text));
        const QString date = DateOrDash(text);
        EXPECT_TRUE(date == text || date == QStringLiteral("-"));
        try {
            EXPECT_TRUE(std::isfinite(ToReal(text)));
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.text(), text);
        }
    }
}

// Number-like texts (digits, signs, separators, blanks, exponents) read as
// the locale reads them, without group separators: the shortcut for the
// database layer's own form never gives another value or another verdict.
TEST(RandomTexts, RealsReadAsTheLocaleReadsThem)
{
    std::mt19937 engine(2012);
    constexpr std::u16string_view kNumberish = u"0123456789,,--.. eE+"sv;
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    for (int i = 0; i < kIterations; ++i) {
        QString text;
        const int length = std::uniform_int_distribution<int>(1, 12)(engine);
        for (int k = 0; k < length; ++k)
            text += QChar(kNumberish[std::uniform_int_distribution<std::size_t>(0, kNumberish.size() - 1)(engine)]);
        SCOPED_TRACE(testing::PrintToString(text));
        bool ok = false;
        const double expected = locale.toDouble(text.trimmed(), &ok);
        if (ok && std::isfinite(expected)) {
            EXPECT_EQ(ToReal(text), expected);
        } else {
            EXPECT_TRUE(ThrowsConversionError([&] { ToReal(text); }));
        }
    }
}

// Every real the database layer prints (coordinates, temperatures: the
// shortcut's texts) reads as the locale reads it.
TEST(RandomTexts, PrintedRealsReadAsTheLocaleReadsThem)
{
    std::mt19937_64 engine(55);
    const QLocale locale;
    for (int i = 0; i < kIterations; ++i) {
        const double value = i % 2 ? std::bit_cast<double>(engine())
                                   : std::uniform_real_distribution<double>(-180, 180)(engine);
        if (!std::isfinite(value))
            continue;
        const QString text = db::floatText(value);
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_EQ(ToReal(text), locale.toDouble(text));
    }
}

TEST(RandomTexts, EveryFiniteFloatIsACoordinateWithAllItsDegreeDigits)
{
    const QRegularExpression shape(QStringLiteral("^[0-9]{2,}°[0-9]{2}'[0-9]{2}\"[NSEW]$"));
    RandomTexts random(4633308);
    for (int i = 0; i < kIterations; ++i) {
        const float value = random.anyFloat();
        const bool isLongitude = random.coin();
        SCOPED_TRACE(value);
        if (std::isfinite(value)) {
            EXPECT_TRUE(shape.match(CoordinateText(isLongitude, value)).hasMatch());
        } else {
            EXPECT_TRUE(ThrowsConversionError([&] { CoordinateText(isLongitude, value); }));
        }
    }
}

} // namespace
} // namespace rel::vocab
