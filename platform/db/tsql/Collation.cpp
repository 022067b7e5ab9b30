/*
 * Implements comparison and LIKE matching for the case-insensitive Portuguese collation, and
 * installs the comparison on a SQLite connection. compareText trims trailing blanks, then walks
 * both texts against a table of ASCII ranks built once from QCollator's own sort. On a non-ASCII
 * or unranked byte it falls back to a per-thread QCollator over the whole texts. likeMatch runs
 * one template matcher over bytes when text, pattern and escape are all ASCII, and over UTF-32
 * code points otherwise; element() matches a single pattern element and match() backtracks to the
 * last '%'.
 */
#include "db/tsql/Collation.h"

#include "db/DbError.h"

#include <QCollator>
#include <QLocale>
#include <algorithm>
#include <array>
#include <mutex>
#include <sqlite3.h>
#include <vector>

namespace rel::db::tsql {

namespace {

std::string_view trimTrailingBlanks(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

QCollator makeCollator()
{
    QCollator c{QLocale(QLocale::Portuguese, QLocale::Brazil)};
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

// Ranks of the printable ASCII characters in the collator's own order
// (upper and lower case of a letter share a rank); 0 for anything else.
struct AsciiRanks {
    std::array<std::uint8_t, 128> rank{};
    AsciiRanks()
    {
        const QCollator collator = makeCollator();
        std::vector<char> chars;
        for (int c = 0x20; c < 0x7f; ++c)
            chars.push_back(static_cast<char>(c));
        auto cmp = [&](char a, char b) {
            return collator.compare(QString(QChar(a)), QString(QChar(b)));
        };
        // A stable sort places characters the collator finds equal, such as 'A' and 'a', next to
        // each other, so the loop below gives them one rank.
        std::stable_sort(chars.begin(), chars.end(), [&](char a, char b) { return cmp(a, b) < 0; });
        // Ranks start at 1 so that 0 can mark any byte outside the table; the 95 printable
        // characters fit in uint8_t.
        std::uint8_t r = 1;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            if (i > 0 && cmp(chars[i - 1], chars[i]) != 0)
                ++r;
            rank[static_cast<unsigned char>(chars[i])] = r;
        }
    }
};

const AsciiRanks& asciiRanks()
{
    // Built on first use and then shared read-only by every thread; static initialisation runs
    // once.
    static const AsciiRanks ranks;
    return ranks;
}

int slowCompare(std::string_view a, std::string_view b)
{
    // Each thread gets its own collator, so connections read on different threads never share one.
    thread_local const QCollator collator = makeCollator();
    const QString qa = QString::fromUtf8(a.data(), static_cast<qsizetype>(a.size()));
    const QString qb = QString::fromUtf8(b.data(), static_cast<qsizetype>(b.size()));
    return collator.compare(qa, qb);
}

int collationCallback(void*, int n1, const void* p1, int n2, const void* p2)
{
    return compareText({static_cast<const char*>(p1), static_cast<std::size_t>(n1)},
                       {static_cast<const char*>(p2), static_cast<std::size_t>(n2)});
}

bool isAscii(std::string_view s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

int compareText(std::string_view a, std::string_view b)
{
    a = trimTrailingBlanks(a);
    b = trimTrailingBlanks(b);
    if (a == b)
        return 0; // the common case when sorting or grouping by a text column
    const auto& rank = asciiRanks().rank;
    const std::size_t n = std::min(a.size(), b.size());
    // The first primary difference between printable ASCII characters decides,
    // whatever follows; a case-only difference is no difference.
    for (std::size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        // Identical printable bytes are skipped; identical control bytes still reach the rank
        // check below and go to the slow path.
        if (ca == cb && ca >= 0x20 && ca < 0x7f)
            continue;
        if (ca >= 0x80 || cb >= 0x80 || rank[ca] == 0 || rank[cb] == 0)
            return slowCompare(a, b);
        // "ABC" against "abd": A/a and B/b share ranks, then C ranks before d, so the result is
        // -1.
        if (rank[ca] != rank[cb])
            return rank[ca] < rank[cb] ? -1 : 1;
    }
    // Only the longer text has a tail; it is empty when both lengths are equal and every rank
    // matched.
    const std::string_view tail = a.size() > n ? a.substr(n) : b.substr(n);
    if (tail.empty())
        return 0;
    // A longer text after an equal prefix sorts later, unless its tail may hold
    // marks the collator ignores.
    for (char c : tail) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || rank[u] == 0)
            return slowCompare(a, b);
    }
    // "ab" against "abc" returns -1, because the tail "c" is all ranked ASCII.
    return a.size() > n ? 1 : -1;
}

void registerCollation(sqlite3* db)
{
    // Passes no context and no destructor, since the callback keeps no state of its own.
    if (sqlite3_create_collation_v2(db, kCollationName, SQLITE_UTF8, nullptr, collationCallback, nullptr) != SQLITE_OK)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db)));
}

QString foldCase(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toCaseFolded();
}

namespace {

template <typename C>
C fold(C c)
{
    if constexpr (sizeof(C) == 1)
        return (c >= 'A' && c <= 'Z') ? static_cast<C>(c - 'A' + 'a') : c;
    else
        return static_cast<C>(QChar::toCaseFolded(static_cast<char32_t>(c)));
}

// Matches one pattern element at p[i] against character c; sets `len` to the
// element's length in the pattern. Returns false when c does not match.
template <typename C>
bool element(const C* p, std::size_t m, std::size_t i, C c, C escape, bool hasEscape, std::size_t& len)
{
    // An escape as the last pattern character is not treated as one and falls through to a literal
    // comparison.
    if (hasEscape && p[i] == escape && i + 1 < m) {
        len = 2;
        return fold(p[i + 1]) == fold(c);
    }
    if (p[i] == C('_')) {
        len = 1;
        return true;
    }
    if (p[i] == C('[')) {
        std::size_t j = i + 1;
        const bool negate = j < m && p[j] == C('^');
        if (negate)
            ++j;
        const std::size_t first = j;
        // A ']' directly after '[' or '[^' belongs to the set, so "[]a]" matches ']' or 'a'.
        while (j < m && (p[j] != C(']') || j == first))
            ++j;
        // An unclosed '[' is matched as a literal '[' by the code below.
        if (j < m) {
            len = j - i + 1;
            bool in = false;
            const C fc = fold(c);
            for (std::size_t k = first; k < j; ++k) {
                // A range needs a character on both sides of '-': in "[a-]" both 'a' and '-' are
                // plain members.
                if (k + 2 < j && p[k + 1] == C('-')) {
                    in = in || (fc >= fold(p[k]) && fc <= fold(p[k + 2]));
                    k += 2;
                } else {
                    in = in || fc == fold(p[k]);
                }
            }
            return in != negate;
        }
    }
    len = 1;
    return fold(p[i]) == fold(c);
}

template <typename C>
bool match(const C* s, std::size_t n, const C* p, std::size_t m, C escape, bool hasEscape)
{
    std::size_t si = 0, pi = 0;
    std::size_t starP = std::string_view::npos, starS = 0;
    while (si < n) {
        if (pi < m) {
            // '%' is a wildcard unless it was chosen as the escape character.
            if (p[pi] == C('%') && !(hasEscape && escape == C('%'))) {
                starP = ++pi;
                starS = si;
                continue;
            }
            std::size_t len = 1;
            if (element(p, m, pi, s[si], escape, hasEscape, len)) {
                ++si;
                pi += len;
                continue;
            }
        }
        // On a mismatch the last '%' takes one more text character and matching resumes just after
        // it; with no '%' seen, the match fails.
        if (starP == std::string_view::npos)
            return false;
        pi = starP;
        si = ++starS;
    }
    // Any '%' left at the end of the pattern matches the empty rest of the text.
    while (pi < m && p[pi] == C('%'))
        ++pi;
    return pi == m;
}

} // namespace

bool likeMatch(std::string_view text, std::string_view pattern, char32_t escape)
{
    // The escape character 0 means no escape.
    if (isAscii(text) && isAscii(pattern) && escape < 0x80)
        return match(text.data(), text.size(), pattern.data(), pattern.size(), static_cast<char>(escape), escape != 0);
    const std::u32string s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toStdU32String();
    const std::u32string p = QString::fromUtf8(pattern.data(), static_cast<qsizetype>(pattern.size())).toStdU32String();
    return match(s.data(), s.size(), p.data(), p.size(), escape, escape != 0);
}

} // namespace rel::db::tsql
