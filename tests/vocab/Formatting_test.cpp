// The formatting and parsing helpers: hexadecimal fields of the event
// complement, coordinates in single precision, temperature, humidity, the
// no-reading dashes and dates never set -- all in pt_BR.
#include "vocab/Conversion.h"
#include "vocab/Formatting.h"

#include "db/FieldText.h"

#include "TestSupport.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

namespace rel::vocab {
namespace {

using test::CaseName;
using test::Outcome;
using test::Q;
using test::Replace;
using test::TextCase;
using test::TextTable;

// ---------------------------------------------------------------- integers

struct IsIntegerCase {
    std::string_view name;
    std::u16string_view text;
    bool expected;
};
std::ostream& operator<<(std::ostream& os, const IsIntegerCase& c) { return os << c.name; }

class IsIntegerTable : public testing::TestWithParam<IsIntegerCase> {};

// IsInteger answers false for "-1" although it reads as an int, and true for "-2". Blanks, empty
// text and trailing letters are false as well.
TEST_P(IsIntegerTable, TreatsMinusOneAsNotAnInteger)
{
    EXPECT_EQ(IsInteger(Q(GetParam().text)), GetParam().expected);
}

constexpr IsIntegerCase kIsInteger[] = {
    {"MinusOne", u"-1", false}, {"Zero", u"0", true},         {"Blank", u" ", false},
    {"Empty", u"", false},      {"MinusTwo", u"-2", true},    {"Trailing", u"12a", false},
    {"Largest", u"2147483647", true},
};
INSTANTIATE_TEST_SUITE_P(All, IsIntegerTable, testing::ValuesIn(kIsInteger), CaseName());

// ------------------------------------------------------------- hexadecimal

TEST(HexDigitValue, ReadsOnlyUpperCaseDigitsAndCountsEverythingElseAsZero)
{
    // The index of each character in this string is its value, so the loop checks all sixteen
    // digits.
    const QString digits = QStringLiteral("0123456789ABCDEF");
    for (int i = 0; i < digits.size(); ++i)
        EXPECT_EQ(HexDigitValue(digits[i]), i) << digits[i].toLatin1();
    // Lower case, letters past F, the ASCII neighbours of the digit and letter ranges, and
    // non-ASCII look-alikes all count as 0. HexToInt below still reads "ff" as 255.
    for (const QChar other : QStringLiteral("abcfGgZ -./:@`\u00B0\u00C1\uFF21"))
        EXPECT_EQ(HexDigitValue(other), 0) << int(other.unicode());
}

struct HexCase {
    std::string_view name;
    std::u16string_view text;
    std::int32_t unsignedValue;
    std::int32_t signedValue;
};
std::ostream& operator<<(std::ostream& os, const HexCase& c) { return os << c.name; }

class HexFields : public testing::TestWithParam<HexCase> {};

// HexToInt gives each character its digit value, with non-hex characters as 0 but still holding
// their place. It gathers the sum in 32 bits, so only the last eight digits survive. In every case
// below, a result above 32767 becomes -((v - 1) ^ 0xFFFF) in SignedHexToInt, and any other value,
// a wrapped negative included, is unchanged.
TEST_P(HexFields, ReadAsWrappingThirtyTwoBitsThenTheSixteenBitSignRule)
{
    const HexCase& c = GetParam();
    EXPECT_EQ(HexToInt(Q(c.text)), c.unsignedValue);
    EXPECT_EQ(SignedHexToInt(Q(c.text)), c.signedValue);
}

// Worked: "1G" is 1*16 + 0 = 16, and " 1 " is 0,1,0 = 16. For "FFFF" (65535), 65534 ^ 0xFFFF = 1,
// giving -1. For "00015180" (86400), 86399 ^ 0xFFFF = 110208, giving -110208. "123456789" wraps to
// 0x23456789.
constexpr HexCase kHex[] = {
    {"EmptyIsZero", u"", 0, 0},
    {"LowerCase", u"ff", 255, 255},
    {"MixedCase", u"aB", 171, 171},
    {"NonHexKeepsItsPlace", u"1G", 16, 16},
    {"NonHexAtBothEnds", u"G1G", 16, 16},
    {"BlanksCountAsZero", u" 1 ", 16, 16},
    {"Largest16BitPositive", u"7FFF", 32767, 32767},
    {"Smallest16BitNegative", u"8000", 32768, -32768},
    {"MinusOne16", u"FFFF", 65535, -1},
    {"MinusTwoHundred", u"FF38", 65336, -200},
    {"Interval43200FlipsOnlyLow16Bits", u"0000A8C0", 43200, -22336},
    {"Interval86400", u"00015180", 86400, -110208},
    {"Bit16AloneReadsZero", u"00010000", 65536, 0},
    {"EightFsWrapToMinusOne", u"FFFFFFFF", -1, -1},
    {"SmallestThirtyTwoBit", u"80000000", std::numeric_limits<std::int32_t>::min(),
     std::numeric_limits<std::int32_t>::min()},
    {"LargestThirtyTwoBit", u"7FFFFFFF", 2147483647, -((2147483647 - 1) ^ 0xFFFF)},
    {"OnlyTheLastEightDigitsCount", u"123456789", 0x23456789, -((0x23456789 - 1) ^ 0xFFFF)},
    {"NinthDigitWrapsAway", u"100000000", 0, 0},
    {"BaseIdTen", u"0000000A", 10, 10},
};
INSTANTIATE_TEST_SUITE_P(All, HexFields, testing::ValuesIn(kHex), CaseName());

// ------------------------------------------------------------- coordinates

struct CoordinateCase {
    std::string_view name;
    bool isLongitude;
    float value;
    std::u16string_view expected;
};
std::ostream& operator<<(std::ostream& os, const CoordinateCase& c) { return os << c.name; }

class Coordinates : public testing::TestWithParam<CoordinateCase> {};

// The result is degrees, then two-digit minutes and seconds, then the hemisphere letter. Degrees
// have at least two digits and never lose digits. Zero and negative zero fall in S or W, and any
// positive value, however small, gets N or E.
TEST_P(Coordinates, PrintDegreesMinutesSecondsInSinglePrecision)
{
    const CoordinateCase& c = GetParam();
    EXPECT_EQ(CoordinateText(c.isLongitude, c.value), Q(c.expected));
}

// -23.55f is stored as about -23.5499992, so the minutes come to just under 33. Minutes and
// seconds are cut, not rounded, which prints 32'59" and not 33'00". -46.633308f likewise gives
// 37'59".
constexpr CoordinateCase kCoordinates[] = {
    {"SinglePrecisionLosesASecond", false, -23.55f, u"23°32'59\"S"},
    {"HalfDegreeSouth", false, -23.5f, u"23°30'00\"S"},
    {"ZeroLatitudeIsSouth", false, 0.0f, u"00°00'00\"S"},
    {"OneNorth", false, 1.0f, u"01°00'00\"N"},
    {"SaoPauloLongitude", true, -46.633308f, u"46°37'59\"W"},
    {"HalfDegreeEast", true, 46.5f, u"46°30'00\"E"},
    {"ThreeDigitDegreesPrintEveryDigit", true, -123.5f, u"123°30'00\"W"},
    {"AntimeridianEast", true, 180.0f, u"180°00'00\"E"},
    {"HundredDegrees", true, 100.25f, u"100°15'00\"E"},
    {"JustUnderHundred", true, -99.5f, u"99°30'00\"W"},
    {"ThousandDegrees", true, 1000.5f, u"1000°30'00\"E"},
    {"ZeroLongitudeIsWest", true, 0.0f, u"00°00'00\"W"},
    {"NegativeZeroLongitudeIsWest", true, -0.0f, u"00°00'00\"W"},
    {"TinyNorth", false, 1e-7f, u"00°00'00\"N"},
    // 1e20 as a float is 100000002004087734272: every digit prints.
    {"HugeValuePrintsEveryDigit", true, 1e20f, u"100000002004087734272°00'00\"E"},
};
INSTANTIATE_TEST_SUITE_P(All, Coordinates, testing::ValuesIn(kCoordinates), CaseName());

TEST(Coordinates, NotFiniteIsAConversionErrorAndTheCellKeepsItsText)
{
    // Infinities and NaN cannot be placed on a grid of degrees, so CoordinateText throws, and
    // CellText falls back to the cell's existing text "raw".
    for (const float value : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                              std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THROW(CoordinateText(false, value), ConversionError) << value;
        EXPECT_EQ(CellText(QStringLiteral("raw"), [&] { return CoordinateText(true, value); }), QStringLiteral("raw"));
    }
}

// ------------------------------------------------- temperature and humidity

struct TemperatureCase {
    std::string_view name;
    double temperature;
    std::u16string_view expected;
};
std::ostream& operator<<(std::ostream& os, const TemperatureCase& c) { return os << c.name; }

class Temperatures : public testing::TestWithParam<TemperatureCase> {};

// Exactly -1000 means no reading and prints "-". Any other value, even -1000.5, prints with a
// decimal comma and no trailing ",0".
TEST_P(Temperatures, PrintDegreesCelsiusOrADashForNoReading)
{
    EXPECT_EQ(TemperatureText(GetParam().temperature), Q(GetParam().expected));
}

constexpr TemperatureCase kTemperatures[] = {
    {"NoReading", -1000.0, u"-"},
    {"Whole", 25.0, u"25°C"},
    {"DecimalComma", 25.5, u"25,5°C"},
    {"Negative", -20.0, u"-20°C"},
    {"NearNoReadingIsAReading", -1000.5, u"-1000,5°C"},
    {"Zero", 0.0, u"0°C"},
};
INSTANTIATE_TEST_SUITE_P(All, Temperatures, testing::ValuesIn(kTemperatures), CaseName());

struct IntervalCase {
    std::string_view name;
    std::u16string_view complement;
    int event;
    double temperature;
    std::u16string_view expected;
};
std::ostream& operator<<(std::ostream& os, const IntervalCase& c) { return os << c.name; }

class ThermometerEvents : public testing::TestWithParam<IntervalCase> {};

TEST_P(ThermometerEvents, AppendTheIntervalCarriedInTheComplement)
{
    const IntervalCase& c = GetParam();
    // The result is the temperature text, optionally followed by "\r" and an interval text taken
    // from the hex complement.
    EXPECT_EQ(TemperatureIntervalText(Q(c.complement), c.event, c.temperature), Q(c.expected));
}

// Event 53: characters 1-8 interval seconds, character 16 the status.
// Event 237: characters 17-24 interval seconds, 25-28 tenths of a degree.
constexpr IntervalCase kThermometerEvents[] = {
    {"E53FifteenCharactersIsTooShort", u"0000003C0000004", 53, 7.5, u"7,5°C"},
    {"E53SixteenCharactersStatus4", u"0000003C00000004", 53, 7.5, u"7,5°C\r1 min"},
    {"E53Status1", u"0000012C00000001XYZ", 53, 7.5, u"7,5°C\r5 min"},
    {"E53Status5", u"0000000000000005", 53, 7.5, u"7,5°C\rNunca "},
    {"E53Status9LowerCaseDigits", u"0000a8c000000009", 53, -3, u"-3°C\r12 h"},
    {"E53Status2AddsNothing", u"0000003C00000002", 53, 7.5, u"7,5°C"},
    {"E53StatusLetterAddsNothing", u"0000003C0000000A", 53, 7.5, u"7,5°C"},
    {"E53SecondsNotInTheTable", u"0000003D00000004", 53, 7.5, u"7,5°C"},
    {"E53Interval86400", u"0001518000000004", 53, 7.5, u"7,5°C\r1 dia"},
    {"E53EmptyComplement", u"", 53, 7.5, u"7,5°C"},
    {"E53NoReading", u"0000003C00000004", 53, -1000.0, u"-"},
    {"E237TemperatureFromTheComplement", u"00000000000000000000012CFF38", 237, 99.0, u"-20°C\r5 min"},
    {"E237Interval43200ReadsNegative", u"00000000000000000000A8C0FF38", 237, 99.0, u"-20°C"},
    {"E237IntervalNotInTheTable", u"00000000000000000000012DFF38", 237, 99.0, u"-20°C"},
    {"E237PositiveTenths", u"00000000000000000000003C00FB", 237, 0.0, u"25,1°C\r1 min"},
    {"E237NoReadingWins", u"00000000000000000000012CFF38", 237, -1000.0, u"-"},
    {"E237EmptyComplementKeepsTheArgument", u"", 237, 4.0, u"4°C"},
    // A field the complement does not carry is not decoded: the stored
    // reading prints and no interval line is made up.
    {"E237ShortComplementKeepsTheArgument", u"0000000000", 237, 4.0, u"4°C"},
    {"E237OneCharacterKeepsTheStoredNegative", u"1", 237, -40.25, u"-40,25°C"},
    {"E237IntervalWithoutReading", u"00000000000000000000012C", 237, 4.0, u"4°C\r5 min"},
    {"E237ReadingCutShort", u"00000000000000000000012CFF3", 237, 4.0, u"4°C\r5 min"},
    {"OtherEventIgnoresTheComplement", u"0000003C00000004", 54, 7.5, u"7,5°C"},
    {"OtherEventNoReading", u"", 1, -1000.0, u"-"},
};
// Event 53 reads its seconds unsigned: "0000a8c0" is 43200, "12 h". Event 237 reads them with
// SignedHexToInt, so A8C0 becomes -22336, is not in the table and adds nothing. FF38 in the last
// four characters is -200 tenths, -20°C, and it replaces the stored 99. A stored -1000 still
// prints "-". In event 53 statuses 1, 4, 5 and 9 add the interval while 2 and A do not; seconds 0
// print "Nunca " with a trailing space.
INSTANTIATE_TEST_SUITE_P(All, ThermometerEvents, testing::ValuesIn(kThermometerEvents), CaseName());

// In this 28-character complement, characters 17-24 give 0x78 = 120 s, "2 min", and 25-28 give
// 0x64 = 100 tenths, 10°C.
TEST(ThermometerEvents, Event237Status4In53SlotsDoesNotSkipTheTemperature)
{
    // The event-53 status position holds a 4 here; it must not matter for 237.
    EXPECT_EQ(TemperatureIntervalText(QStringLiteral("0000003C00000004000000780064"), 237, 1.0),
              QStringLiteral("10°C\r2 min"));
}

struct HumidityCase {
    std::string_view name;
    int tenths;
    std::u16string_view expected;
};
std::ostream& operator<<(std::ostream& os, const HumidityCase& c) { return os << c.name; }

class Humidity : public testing::TestWithParam<HumidityCase> {};

// The argument is in tenths: 452 prints 45,2% and 1000 prints 100%. Only -1000 is the no-reading
// dash; -999 still prints -99,9%.
TEST_P(Humidity, PrintsPercentFromTenthsOrADashForNoReading)
{
    EXPECT_EQ(HumidityText(GetParam().tenths), Q(GetParam().expected));
}

constexpr HumidityCase kHumidity[] = {
    {"NoReading", -1000, u"-"},  {"Zero", 0, u"0%"},          {"DecimalComma", 452, u"45,2%"},
    {"Full", 1000, u"100%"},     {"Negative", -5, u"-0,5%"}, {"NearNoReading", -999, u"-99,9%"},
};
INSTANTIATE_TEST_SUITE_P(All, Humidity, testing::ValuesIn(kHumidity), CaseName());

// ------------------------------------------------------------------ dashes

constexpr TextCase kDashFor255[] = {
    {"NoReading", u"255", u"-"},
    {"LeadingZeroStillReads255", u"0255", u"-"},
    {"Speed254", u"254", u"254"},
    {"Zero", u"0", u"0"},
    {"Negative", u"-255", u"-255"},
    {"EmptyIsLeftToTheCellRule", u"", u"", Outcome::Throws},
    {"TextIsLeftToTheCellRule", u"abc", u"", Outcome::Throws},
    {"RealIsLeftToTheCellRule", u"25,5", u"", Outcome::Throws},
};
// The text is read as an integer, so "0255" is 255 and prints "-". Other integers print as given,
// and text that is not an integer is left to the cell rule by a throw.
INSTANTIATE_TEST_SUITE_P(DashFor255, TextTable,
                         testing::Combine(testing::Values(&Replace<DashFor255>), testing::ValuesIn(kDashFor255)),
                         CaseName());

// Dates before 01/01/1980 and unreadable texts print a dash.
constexpr TextCase kDates[] = {
    {"LastSecondBefore1980", u"31/12/1979 23:59:59", u"-"},
    {"First1980Instant", u"01/01/1980 00:00:00", u"01/01/1980 00:00:00"},
    {"Recent", u"05/03/2012 14:30:00", u"05/03/2012 14:30:00"},
    {"NeverSet", u"30/12/1899 00:00:00", u"-"},
    {"ShortTime", u"05/03/2012 14:30", u"05/03/2012 14:30"},
    {"DateOnly", u"01/01/1980", u"01/01/1980"},
    {"DateOnlyBefore", u"31/12/1979", u"-"},
    {"Empty", u"", u"-"},
    {"NotADate", u"ontem", u"-"},
    {"ImpossibleDay", u"32/01/2012 00:00:00", u"-"},
    {"IsoIsNotTheLocaleForm", u"2012-03-05 14:30:00", u"-"},
};
// Only the pt_BR form dd/MM/yyyy is read, with or without a time and with optional seconds.
// 30/12/1899 falls before 1980 like any other early date, and ISO text is unreadable, so it prints
// "-".
INSTANTIATE_TEST_SUITE_P(DateOrDashPtBr, TextTable,
                         testing::Combine(testing::Values(&Replace<DateOrDash>), testing::ValuesIn(kDates)),
                         CaseName());

// DateOrDash reads what the database layer printed: the round trip must hold
// in any locale, including those whose short date has a two-digit year.
class DateOrDashRoundTrip : public testing::TestWithParam<const char*> {
protected:
    // Puts the default locale back to pt_BR, the locale the other tests in this binary read and
    // print in, after each locale is tried.
    void TearDown() override { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
};

TEST_P(DateOrDashRoundTrip, ReadsBackTheTextTheDatabaseLayerPrints)
{
    // dateTimeText prints under this default locale, and DateOrDash must read back its output
    // whatever short date form the locale uses.
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam())));
    // Three instants: one well after 1980, its last second before and its first instant, the two
    // that decide the dash.
    const QString recent = rel::db::dateTimeText(QDateTime(QDate(2012, 3, 5), QTime(14, 30, 15)));
    const QString old = rel::db::dateTimeText(QDateTime(QDate(1979, 12, 31), QTime(23, 59, 59)));
    const QString first = rel::db::dateTimeText(QDateTime(QDate(1980, 1, 1), QTime(0, 0)));
    EXPECT_EQ(DateOrDash(recent), recent);
    EXPECT_EQ(DateOrDash(first), first);
    EXPECT_EQ(DateOrDash(old), QStringLiteral("-"));
}

INSTANTIATE_TEST_SUITE_P(Locales, DateOrDashRoundTrip, testing::Values("pt_BR", "en_US", "de_DE"),
                         [](const auto& info) { return std::string(info.param); });

// ------------------------------------------------------------ real numbers

struct RealCase {
    std::string_view name;
    std::u16string_view text;
    std::optional<double> value; // nothing: ConversionError
};
std::ostream& operator<<(std::ostream& os, const RealCase& c) { return os << c.name; }

class RealReading : public testing::TestWithParam<RealCase> {};

// Reads the pt_BR form: a decimal comma, surrounding blanks and an exponent are accepted. A dot,
// the pt_BR group separator, is rejected alone or in a grouped number, and so are inf, nan and
// values past the double range.
TEST_P(RealReading, ReadsTheLocaleFormWithoutGroupSeparators)
{
    const RealCase& c = GetParam();
    if (c.value) {
        EXPECT_DOUBLE_EQ(ToReal(Q(c.text)), *c.value);
    } else {
        EXPECT_THROW(ToReal(Q(c.text)), ConversionError);
    }
}

constexpr RealCase kReals[] = {
    {"DecimalComma", u"-23,55", -23.55},
    {"Whole", u"25", 25.0},
    {"Blanks", u" 7,5 ", 7.5},
    {"Exponent", u"1E-6", 1e-6},
    {"DotIsTheGroupSeparator", u"1.5", std::nullopt},
    {"Grouped", u"1.000,5", std::nullopt},
    {"Empty", u"", std::nullopt},
    {"Text", u"abc", std::nullopt},
    {"Infinity", u"inf", std::nullopt},
    {"NotANumber", u"nan", std::nullopt},
    {"Overflow", u"1E999", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(PtBr, RealReading, testing::ValuesIn(kReals), CaseName());

} // namespace
} // namespace rel::vocab
