/*
 * Shrinks a TrueType font for embedding by keeping only the listed glyphs, plus glyph 0 and every
 * component of the composite glyphs kept. Only the tables a viewer needs are copied. Glyph ids are
 * not renumbered: glyphs that are not kept get zero-length entries, so text encoded with the
 * original ids still maps. glyf and loca are rebuilt with long offsets, then a fresh offset table
 * and directory are written. Any header, directory or table that is short or runs out of bounds
 * returns the input font unchanged.
 */
#include "report/FontSubset.h"

#include <map>
#include <string>
#include <vector>

namespace rel::report {

namespace {

quint32 u16(const QByteArray& b, qsizetype at)
{
    return (quint8(b[at]) << 8) | quint8(b[at + 1]);
}

quint32 u32(const QByteArray& b, qsizetype at)
{
    return (u16(b, at) << 16) | u16(b, at + 2);
}

void put16(QByteArray& b, quint32 v)
{
    b += char(v >> 8);
    b += char(v);
}

void put32(QByteArray& b, quint32 v)
{
    put16(b, v >> 16);
    put16(b, v & 0xffff);
}

// A TrueType table checksum: big-endian 32-bit words summed over the table padded with zeros to a
// multiple of 4, wrapping modulo 2^32.
quint32 checksum(const QByteArray& table)
{
    QByteArray padded = table;
    while (padded.size() % 4)
        padded += '\0';
    quint32 sum = 0;
    for (qsizetype i = 0; i < padded.size(); i += 4)
        sum += u32(padded, i);
    return sum;
}

// The tables a PDF viewer needs from an embedded TrueType font.
const std::set<std::string> kKept = {"OS/2", "cmap", "cvt ", "fpgm", "glyf", "head", "hhea", "hmtx", "loca", "maxp", "prep"};

} // namespace

QByteArray subsetTrueType(const QByteArray& font, std::set<quint32> glyphs)
{
    if (font.size() < 12)
        return font;
    std::map<std::string, QByteArray> tables;
    const quint32 count = u16(font, 4);
    if (font.size() < qsizetype(12 + 16 * count))
        return font;
    for (quint32 i = 0; i < count; ++i) {
        const qsizetype entry = 12 + 16 * i;
        const std::string tag = font.mid(entry, 4).toStdString();
        const quint32 offset = u32(font, entry + 8), length = u32(font, entry + 12);
        if (qsizetype(offset) + qsizetype(length) > font.size())
            return font;
        if (kKept.count(tag))
            tables[tag] = font.mid(offset, length);
    }
    if (!tables.count("head") || !tables.count("maxp") || !tables.count("loca") || !tables.count("glyf")
        || tables["head"].size() < 54 || tables["maxp"].size() < 6)
        return font;

    const QByteArray& glyf = tables["glyf"];
    const QByteArray& loca = tables["loca"];
    // head offset 50 holds indexToLocFormat, where 1 means 32-bit loca entries. maxp offset 4
    // holds the glyph count, and loca needs one more entry than that count.
    const bool longLoca = u16(tables["head"], 50) == 1;
    const quint32 numGlyphs = u16(tables["maxp"], 4);
    if (loca.size() < qsizetype((numGlyphs + 1) * (longLoca ? 4 : 2)))
        return font;
    auto glyphRange = [&](quint32 g) {
        // Short loca entries store half the offset, so a stored 0x0123 means byte 0x0246. The end
        // is clamped to glyf's size and never falls below start, so a bad entry yields an empty
        // range.
        const quint32 start = longLoca ? u32(loca, 4 * g) : 2 * u16(loca, 2 * g);
        const quint32 end = longLoca ? u32(loca, 4 * g + 4) : 2 * u16(loca, 2 * g + 2);
        return std::pair<quint32, quint32>(start, std::max(start, std::min<quint32>(end, quint32(glyf.size()))));
    };

    // Add the components of composite glyphs.
    glyphs.insert(0);
    std::vector<quint32> pending(glyphs.begin(), glyphs.end());
    while (!pending.empty()) {
        const quint32 g = pending.back();
        pending.pop_back();
        if (g >= numGlyphs)
            continue;
        const auto [start, end] = glyphRange(g);
        // Glyph 0 is the .notdef glyph, always kept. A glyph with a negative contour count in its
        // 10-byte header is composite; others are skipped.
        if (end - start < 10 || qint16(u16(glyf, start)) >= 0)
            continue;
        qsizetype at = start + 10;
        for (;;) {
            if (at + 4 > qsizetype(end))
                break;
            const quint32 flags = u16(glyf, at), component = u16(glyf, at + 2);
            if (glyphs.insert(component).second)
                pending.push_back(component);
            // Each component record holds flags and a glyph id. Its two arguments take 4 bytes as
            // words (flag 0x0001) or 2 as bytes. The scale adds 2, 4 or 8 bytes (flags 0x0008,
            // 0x0040, 0x0080). Flag 0x0020 says another component follows.
            at += 4 + ((flags & 0x0001) ? 4 : 2);
            if (flags & 0x0008)
                at += 2;
            else if (flags & 0x0040)
                at += 4;
            else if (flags & 0x0080)
                at += 8;
            if (!(flags & 0x0020))
                break;
        }
    }

    QByteArray newGlyf, newLoca;
    for (quint32 g = 0; g < numGlyphs; ++g) {
        put32(newLoca, quint32(newGlyf.size()));
        if (glyphs.count(g)) {
            const auto [start, end] = glyphRange(g);
            newGlyf += glyf.mid(start, end - start);
            while (newGlyf.size() % 4)
                newGlyf += '\0';
        }
    }
    put32(newLoca, quint32(newGlyf.size()));
    tables["glyf"] = newGlyf;
    tables["loca"] = newLoca;
    QByteArray& head = tables["head"];
    // indexToLocFormat is set to 1 to match the new 32-bit loca.
    head[50] = 0;
    head[51] = 1;                  // long offsets
    head.replace(8, 4, QByteArray(4, '\0')); // checkSumAdjustment, unchecked by viewers

    // Offset table and directory, tables in tag order.
    const quint32 n = quint32(tables.size());
    // searchRange, entrySelector and rangeShift come from the largest power of two not above the
    // table count: for 11 tables that is 8, giving 128, 3 and 48.
    quint32 power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    QByteArray out;
    put32(out, 0x00010000);
    put16(out, n);
    put16(out, power * 16);
    put16(out, log2);
    put16(out, n * 16 - power * 16);
    quint32 offset = 12 + 16 * n;
    QByteArray body;
    // std::map yields the tables in tag byte order, which the directory requires. Each table
    // starts on a 4-byte boundary after the 12-byte header and the 16-byte entries.
    for (const auto& [tag, data] : tables) {
        out += QByteArray::fromStdString(tag);
        put32(out, checksum(data));
        put32(out, offset + quint32(body.size()));
        put32(out, quint32(data.size()));
        body += data;
        while (body.size() % 4)
            body += '\0';
    }
    return out + body;
}

} // namespace rel::report
