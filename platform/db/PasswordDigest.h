// PasswordDigest: the password text the central stores and the operator
// dialog sends.
//
// The program never sends a password in clear. It takes the password upper-
// cased, as single-byte Windows-1252 text, computes its MD5 digest (RFC 1321)
// and sends the digest bytes as a text of one Windows-1252 character per
// byte, cut before the first zero byte (so 0 to 16 characters). tUsuario.Senha
// holds exactly that text; in the embedded database, SQLite text being UTF-8,
// it is stored as the UTF-8 encoding of those characters.
//
// Windows-1252 leaves five bytes undefined (81, 8D, 8F, 90, 9D); like Windows
// itself, they map to the C1 control characters of the same code.
#pragma once

#include <QByteArray>
#include <QString>

namespace rel::db {

// The digest bytes for a password as typed (any case): 0 to 16 bytes, cut
// before the first zero byte. The password is upper-cased letter by letter,
// as the password field does while typing, so a letter whose capital is two
// letters (ß) stays one byte.
QByteArray passwordDigestBytes(const QString& password);

// The same bytes as text, one Windows-1252 character per byte: what the
// operator dialog sends and tUsuario.Senha holds.
QString passwordDigestText(const QString& password);

// Windows-1252 conversions used by the digest: bytes to characters, and
// characters to bytes ('?' for a character the code page lacks).
QString fromWindows1252(const QByteArray& bytes);
QByteArray toWindows1252(const QString& text);

} // namespace rel::db
