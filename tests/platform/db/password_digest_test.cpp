// The password digest text: MD5 of the upper-cased Windows-1252 password,
// one character per digest byte, cut before the first zero byte.
#include "db/PasswordDigest.h"

#include <gtest/gtest.h>
#include <ostream>

namespace rel::db {
namespace {

struct Case {
    const char* name;
    const char* password; // UTF-8
    const char* digestHex; // Windows-1252 bytes of the expected text
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

constexpr Case kCases[] = {
    {"Lowercase", "operador", "78b0cae8ae0b5f8e15fb523641cf544d"},
    {"MixedCaseIsUpperCasedFirst", "OpeRAdor", "78b0cae8ae0b5f8e15fb523641cf544d"},
    {"AccentsAreSingleBytes", "ação", "e0c67102fea0b86f6cab71744b625aad"},
    {"ZeroInTheMiddleCutsTheText", "38", "a5771bce93e2"},
    {"ZeroFirstGivesEmptyText", "168", ""},
    {"UpperCase", "ABC", "902fbdd2b1df0c4f70b4a5d23525e932"},
    // ÇÃO: 93a5635e1bf23c167cf1d857a1 00 bc30 -- cut at its zero byte.
    {"AccentedCapitalsCutAtTheirZero", "ção", "93a5635e1bf23c167cf1d857a1"},
    {"SharpSStaysOneByte", "ß", "a26785922b3516fe627bab9726c66e43"},
    {"ZeroSecondLeavesOneByte", "ay", "93"},
    {"ZeroFirstAgain", "mh", ""},
};

class PasswordDigestTest : public ::testing::TestWithParam<Case> {};

TEST_P(PasswordDigestTest, DigestTextHoldsTheDigestBytes)
{
    const Case& c = GetParam();
    const QString text = passwordDigestText(QString::fromUtf8(c.password));
    EXPECT_EQ(text.size() * 2, qsizetype(std::strlen(c.digestHex)));
    EXPECT_EQ(toWindows1252(text).toHex(), QByteArray(c.digestHex));
    EXPECT_EQ(passwordDigestBytes(QString::fromUtf8(c.password)).toHex(), QByteArray(c.digestHex));
}

INSTANTIATE_TEST_SUITE_P(Passwords, PasswordDigestTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PasswordDigest, HighBytesBecomeTheirWindows1252Characters)
{
    // MD5("SENHA") starts with 0x85 (ellipsis); MD5("2") holds 0x8D, a byte
    // Windows-1252 leaves undefined and Windows maps to U+008D.
    EXPECT_EQ(passwordDigestText(QStringLiteral("senha")).at(0), QChar(0x2026));
    EXPECT_EQ(passwordDigestText(QStringLiteral("2")).at(3), QChar(0x008D));
}

TEST(PasswordDigest, EveryByteSurvivesTheRoundTrip)
{
    QByteArray all;
    for (int b = 1; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(toWindows1252(fromWindows1252(all)), all);
}

TEST(PasswordDigest, CharactersOutsideTheCodePageBecomeQuestionMarks)
{
    EXPECT_EQ(toWindows1252(QStringLiteral("a\u0141b")), QByteArray("a?b"));
}

} // namespace
} // namespace rel::db
