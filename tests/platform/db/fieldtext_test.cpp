// How values print in pt_BR: every report's cells go through these rules.
#include "db/FieldText.h"

#include "PortugueseLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

namespace rel::db {
namespace {

// One floatText case: a name for output, the input double and the expected pt_BR text.
struct FloatCase {
    const char* name;
    double value;
    const char* text;
    friend std::ostream& operator<<(std::ostream& os, const FloatCase& c) { return os << c.name; }
};

// Rules the cases fix: a decimal comma with no group separator, at most 15 significant digits,
// trailing zeros dropped, and negative zero printed as 0. Exponent form, an E with no plus sign,
// is used below 1E-5 and from 1E15 up. For example, 999999999999999.9 rounds at 15 digits to
// 1000000000000000, which crosses into exponent form as 1E15, and 0.1+0.2 rounds to 0,3.
const FloatCase kFloatCases[] = {
    {"DecimalCommaAndNoTrailingZeros", 45.2, "45,2"},
    {"SumRoundedToFifteenDigits", 0.1 + 0.2, "0,3"},
    {"WholeReal", 100.0, "100"},
    {"Zero", 0.0, "0"},
    {"NegativeZero", -0.0, "0"},
    {"Negative", -23.5, "-23,5"},
    {"NoGroupSeparator", 123456789012.5, "123456789012,5"},
    {"FifteenDigitsKept", 123456789.123456, "123456789,123456"},
    {"SixteenthDigitRounded", 0.12345678901234567, "0,123456789012346"},
    {"SmallFixed", 0.00001, "0,00001"},
    {"TinyUsesExponent", 0.000001, "1E-6"},
    {"TinyWithMantissa", -0.0000025, "-2,5E-6"},
    {"LargestFixed", 999999999999999.0, "999999999999999"},
    {"HugeUsesExponent", 1e20, "1E20"},
    {"HugeWithMantissa", 1.5e15, "1,5E15"},
    {"Latitude", -23.550520, "-23,55052"},
    {"FifteenDigitLatitude", -23.5936804250925, "-23,5936804250925"},
    {"JustBelowADecade", 0.09999999999999999, "0,1"},
    {"RoundsUpIntoTheExponentForm", 999999999999999.9, "1E15"},
    {"DigitsPastTheFifteenthJustOverHalf", 8.034966488459375, "8,03496648845938"}, // 8.03496648845937|50003...
    {"DigitsPastTheFifteenthUnderHalf", 1.234567890123455, "1,23456789012345"},    // 1.23456789012345|49141...
    {"NotANumber", std::nan(""), "NAN"},
    {"Infinite", -std::numeric_limits<double>::infinity(), "-INF"},
};

class FloatText : public ::testing::TestWithParam<FloatCase> {};

TEST_P(FloatText, PrintsShortestGeneralFormInPortuguese)
{
    // Each case pins pt_BR, so the expected text does not depend on the machine's locale.
    testing::PinnedLocale pt;
    EXPECT_EQ(floatText(GetParam().value), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(PtBr, FloatText, ::testing::ValuesIn(kFloatCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct FormatCase {
    const char* name;
    const char* pattern;
    double value;
    const char* text;
    friend std::ostream& operator<<(std::ostream& os, const FormatCase& c) { return os << c.name; }
};

// In patterns, 0 is a required digit and # an optional one. The comma groups and prints as a dot,
// the dot marks decimals and prints as a comma, and other text is kept as it stands. Rounding goes
// half away: 2.345678 gives 2,35 and 12.6 gives 13. -0.01 at one decimal prints 0,0 with no sign,
// and an empty pattern falls back to floatText.
const FormatCase kFormatCases[] = {
    {"TwoDecimalsPadded", "0.00", 45.2, "45,20"},
    {"TwoDecimalsRounded", "0.00", 2.345678, "2,35"},
    {"OptionalDecimals", "0.##", 7.0, "7"},
    {"OptionalDecimalsShown", "0.##", 7.5, "7,5"},
    {"Grouping", "#,##0.00", 1234567.891, "1.234.567,89"},
    {"IntegerOnly", "0", 12.6, "13"},
    {"LeadingZeros", "000", 7, "007"},
    {"LiteralSuffix", "0.0 km/h", 80.25, "80,3 km/h"},
    {"NegativeRoundedToZeroHasNoSign", "0.0", -0.01, "0,0"},
    {"Negative", "0.0", -3.14, "-3,1"},
    {"EmptyPatternIsGeneralForm", "", 45.2, "45,2"},
};

class FormatFloat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatFloat, AppliesDisplayPattern)
{
    testing::PinnedLocale pt;
    EXPECT_EQ(formatFloat(QString::fromUtf8(GetParam().pattern), GetParam().value), QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(PtBr, FormatFloat, ::testing::ValuesIn(kFormatCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FieldText, DateTimeIsShortDateBlankLongTimeWithoutZone)
{
    testing::PinnedLocale pt;
    // Milliseconds are dropped, not rounded: 999 ms still prints :00.
    EXPECT_EQ(dateTimeText(naiveDateTime(QDate(2012, 3, 5), QTime(14, 30, 0, 999))), QStringLiteral("05/03/2012 14:30:00"));
    EXPECT_EQ(dateTimeText(naiveDateTime(QDate(2012, 3, 5), QTime(0, 0))), QStringLiteral("05/03/2012 00:00:00"));
    // A local time zone prints the same wall-clock, without a zone name.
    EXPECT_EQ(dateTimeText(QDateTime(QDate(2019, 12, 31), QTime(23, 59, 59))), QStringLiteral("31/12/2019 23:59:59"));
    // An invalid date-time, and below an invalid date, print as empty text.
    EXPECT_EQ(dateTimeText(QDateTime()), QString());
    // Each half alone, as the whole prints it.
    EXPECT_EQ(dateText(QDate(2012, 3, 5)), QStringLiteral("05/03/2012"));
    EXPECT_EQ(timeText(QTime(8, 5, 9, 999)), QStringLiteral("08:05:09"));
    EXPECT_EQ(dateText(QDate()), QString());
}

TEST(FieldText, FollowsWhicheverLocaleIsTheDefault)
{
    // The default locale is saved and restored by hand here instead of through PinnedLocale.
    // EXPECT failures do not return early, so the restore at the end always runs.
    const QLocale saved;
    const QDate date(2012, 3, 5);
    const QTime time(14, 30, 7);
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    EXPECT_EQ(dateTimeText(date, time), QStringLiteral("05/03/2012 14:30:07"));
    // The same day again, in another language: not the last text made.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The date-time text follows the default locale at each call. The German short form has a
    // two-digit year, and the next day gives a new text.
    EXPECT_EQ(dateTimeText(date, time), QStringLiteral("05.03.12 14:30:07"));
    EXPECT_EQ(dateTimeText(date.addDays(1), time), QStringLiteral("06.03.12 14:30:07"));
    // German also uses a decimal comma, so floatText prints the same as in pt_BR.
    EXPECT_EQ(floatText(45.2), QStringLiteral("45,2"));
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(dateTimeText(date, time), QStringLiteral("3/5/12 2:30:07 PM"));
    EXPECT_EQ(floatText(45.2), QStringLiteral("45.2"));
    QLocale::setDefault(saved);
}

TEST(FieldText, ValuesPrintByTheirType)
{
    testing::PinnedLocale pt;
    EXPECT_EQ(valueText(Value()), QString());
    EXPECT_EQ(valueText(Value(std::int64_t{1234567})), QStringLiteral("1234567"));
    EXPECT_EQ(valueText(Value(-5)), QStringLiteral("-5"));
    // Each small number must print exactly as QString::number does, whichever path produces the
    // text.
    for (const std::int64_t n : {0, 7, 1023, 1024, 65535}) // small numbers come from a shared table
        EXPECT_EQ(valueText(Value(n)), QString::number(n));
    EXPECT_EQ(valueText(Value(45.2)), QStringLiteral("45,2"));
    EXPECT_EQ(valueText(Value(QStringLiteral("Transportadora Ávila"))), QStringLiteral("Transportadora Ávila"));
    EXPECT_EQ(valueText(Value(naiveDateTime(QDate(2012, 3, 5), QTime(14, 30)))), QStringLiteral("05/03/2012 14:30:00"));
}

} // namespace
} // namespace rel::db
