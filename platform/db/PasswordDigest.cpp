/*
 * Converts between Unicode text and single-byte Windows-1252, and builds the password digest on
 * those conversions. Bytes 0x80..0x9F go through the kHigh table, and every other byte maps to the
 * character with the same code. passwordDigestBytes upper-cases the password, encodes it, hashes
 * it with MD5 and cuts the result at the first zero byte. passwordDigestText turns those bytes
 * back into one character per byte.
 */
#include "db/PasswordDigest.h"

#include <QCryptographicHash>
#include <array>

namespace rel::db {

namespace {

// Characters of the bytes 0x80..0x9F in Windows-1252 (the rest of the code
// page equals Latin-1). Undefined bytes map to the C1 control of their code.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

} // namespace

QString fromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // For example, byte 0x41 gives character 0x41, and byte 0x85 gives kHigh[5].
        text += (b >= 0x80 && b <= 0x9F) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return text;
}

QByteArray toWindows1252(const QString& text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        char out = '?';
        // Characters outside both same-code ranges are looked up in the table, and the first equal
        // entry gives byte 0x80 plus its index. Characters with no entry stay '?'.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out = static_cast<char>(u);
        } else {
            for (std::size_t i = 0; i < kHigh.size(); ++i) {
                if (kHigh[i] == u) {
                    out = static_cast<char>(0x80 + i);
                    break;
                }
            }
        }
        bytes += out;
    }
    return bytes;
}

QByteArray passwordDigestBytes(const QString& password)
{
    QString upper = password;
    for (QChar& c : upper)
        c = c.toUpper();
    QByteArray digest = QCryptographicHash::hash(toWindows1252(upper), QCryptographicHash::Md5);
    // If the digest's sixth byte is zero, 5 bytes are kept; if the first byte is zero, the result
    // is empty.
    const qsizetype zero = digest.indexOf('\0');
    if (zero >= 0)
        digest.truncate(zero);
    return digest;
}

QString passwordDigestText(const QString& password)
{
    return fromWindows1252(passwordDigestBytes(password));
}

} // namespace rel::db
