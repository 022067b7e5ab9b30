// The Latin1_General_CI_AS collation and LIKE: the ASCII fast path must order
// exactly as the Portuguese collator does, or sorts mixing both paths break.
#include "db/tsql/Collation.h"

#include <QCollator>
#include <QLocale>
#include <gtest/gtest.h>
#include <random>

namespace rel::db::tsql {
namespace {

// Reduces any comparator result to -1, 0 or 1, so the cases check only the direction of the order;
// for example, sign(-7) is (0) - (1) = -1.
int sign(int v) { return (v > 0) - (v < 0); }

// One pair of texts and the sign that compareText must give for a against b; the name doubles as
// the generated test name.
struct CompareCase {
    const char* name;
    const char* a;
    const char* b;
    int expected; // sign
};

std::ostream& operator<<(std::ostream& os, const CompareCase& c) { return os << c.name; }

// For AccentedSortsWithItsLetter, the accent counts less than the letters that follow it: "álvaro"
// against "alberto" is decided at 'v' > 'b', so the result is 1.
constexpr CompareCase kCompare[] = {
    {"CaseIgnored", "ABC", "abc", 0},
    {"AccentsKept", "a", "á", -1},
    {"AccentedSortsWithItsLetter", "álvaro", "alberto", 1},
    {"AccentedBeforeNextLetter", "álvaro", "Bruno", -1},
    {"TrailingBlanksIgnored", "abc", "abc   ", 0},
    {"LeadingBlanksCount", " abc", "abc", -1},
    {"PrefixFirst", "Zé", "zebra", -1},
    {"DigitsBeforeLetters", "9", "a", -1},
    {"CedillaSortsWithC", "ça", "cz", -1},
    {"EmptyFirst", "", "a", -1},
};

class CollationOrder : public testing::TestWithParam<CompareCase> {};

TEST_P(CollationOrder, ComparesAsSqlServerDefault)
{
    EXPECT_EQ(sign(compareText(GetParam().a, GetParam().b)), GetParam().expected);
    // Swapping the arguments must negate the sign, so a comparator that breaks ties differently on
    // each side fails here.
    EXPECT_EQ(sign(compareText(GetParam().b, GetParam().a)), -GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Texts, CollationOrder, testing::ValuesIn(kCompare),
                         [](const testing::TestParamInfo<CompareCase>& info) { return std::string(info.param.name); });

TEST(Collation, AsciiFastPathAgreesWithTheCollator)
{
    // Reference order: Brazilian Portuguese, with case ignored but accents still significant.
    QCollator collator{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // A fixed seed makes every run draw the same 20000 pairs, so a failure reproduces.
    std::mt19937 rng(12345);
    // Short texts over a small alphabet so that ties, prefixes and case-only
    // differences are frequent.
    const std::string alphabet = "aAbB zZ09-_.,:/'|~()";
    auto randomText = [&] {
        // Each text has 0 to 5 characters (rng() % 6), so empty texts and blank-only texts occur
        // often.
        std::string s(rng() % 6, ' ');
        for (char& c : s)
            c = alphabet[rng() % alphabet.size()];
        return s;
    };
    for (int i = 0; i < 20000; ++i) {
        const std::string a = randomText(), b = randomText();
        // compareText ignores trailing blanks and the collator does not, so only the reference
        // inputs lose their trailing spaces; leading blanks stay on both sides.
        auto trimmed = [](std::string s) {
            while (!s.empty() && s.back() == ' ')
                s.pop_back();
            return QString::fromStdString(s);
        };
        // ASSERT stops at the first disagreement and prints both raw texts, blanks included.
        ASSERT_EQ(sign(compareText(a, b)), sign(collator.compare(trimmed(a), trimmed(b))))
            << "'" << a << "' vs '" << b << "'";
    }
}

struct LikeCase {
    const char* name;
    const char* text;
    const char* pattern;
    // Zero means the pattern has no escape character.
    char escape;
    bool expected;
};

std::ostream& operator<<(std::ostream& os, const LikeCase& c) { return os << c.name; }

// BacktracksOverPercent: % first stops at the X at index 1, and _ takes 'b', but 'c' is left over,
// so the matcher retries from the next X at index 3, where _ takes 'c'.
constexpr LikeCase kLike[] = {
    {"PercentAnywhere", "Caminhão Azul", "%hão%", 0, true},
    {"CaseInsensitiveAccented", "CAMINHÃO", "caminhão", 0, true},
    {"AccentSensitive", "caminhao", "caminhão", 0, false},
    {"Underscore", "abc", "a_c", 0, true},
    {"UnderscoreIsOneCharacter", "ação", "a__o", 0, true},
    {"SetAndRange", "B7", "[a-c][0-9]", 0, true},
    {"NegatedSet", "d7", "[^a-c]7", 0, true},
    {"UnclosedBracketIsLiteral", "[x", "[x", 0, true},
    {"EscapedPercent", "50%", "50!%", '!', true},
    {"EscapedPercentIsLiteral", "500", "50!%", '!', false},
    {"BacktracksOverPercent", "aXbXc", "%X_", 0, true},
    {"EmptyPatternMatchesOnlyEmpty", "a", "", 0, false},
    {"PercentMatchesEmpty", "", "%", 0, true},
};

class Like : public testing::TestWithParam<LikeCase> {};

TEST_P(Like, MatchesAsSqlServer)
{
    // The escape is widened to char32_t, so 0 is passed as U+0000.
    EXPECT_EQ(likeMatch(GetParam().text, GetParam().pattern, static_cast<char32_t>(GetParam().escape)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Patterns, Like, testing::ValuesIn(kLike),
                         [](const testing::TestParamInfo<LikeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace rel::db::tsql
