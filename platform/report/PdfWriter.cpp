// renderPdf: PDF written directly from the page model.
//
// Every text run becomes one string shown with one operator, in a simple
// TrueType font with the Windows-1252 encoding -- the program's own
// character set -- so a page costs a few bytes per cell. (Going through
// QPdfWriter positions every glyph on its own, which made the export of a
// large report several times slower and larger.) Pages are written as they
// come, so a PdfSink holds one page at a time. The Liberation fonts are
// embedded once per style variant, with only the glyphs in use; characters outside
// Windows-1252 (control characters and surrogate pairs included) print as
// one '?' each.
#include "report/Render.h"

#include "report/FontSubset.h"
#include "report/ReportError.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QPainter>
#include <QRawFont>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <charconv>
#include <algorithm>
#include <set>

#include <libdeflate.h>

namespace rel::report {

namespace {

constexpr double kPt = 72.0 / kDesignDpi; // design pixels -> PDF points

// Windows-1252 codes 0x80..0x9F (0 where the code is unassigned).
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

char16_t unicodeOf(int code)
{
    return code >= 0x80 && code < 0xA0 ? kCp1252High[code - 0x80] : char16_t(code);
}

// The font's code for a character; '?' for one the encoding lacks, and for
// the control characters, which the font has no glyph for (they would vanish).
unsigned char cp1252Of(char16_t ch)
{
    if (ch < 0x20 || ch == 0x7F)
        return '?';
    if (ch < 0x80 || (ch >= 0xA0 && ch < 0x100))
        return static_cast<unsigned char>(ch);
    for (int i = 0; i < 32; ++i)
        if (kCp1252High[i] == ch && ch != 0)
            return static_cast<unsigned char>(0x80 + i);
    return '?';
}

// The Liberation file and PostScript name a style prints with.
struct FontFile {
    QString path;
    QByteArray postScriptName;
};

FontFile fontFileOf(const Font& font)
{
    const QString family = font.family.toLower();
    const char* base = family.contains(u"mono") || family.contains(u"courier") ? "LiberationMono"
        : family.contains(u"serif") || family.contains(u"times")               ? "LiberationSerif"
                                                                               : "LiberationSans";
    const char* variant = font.bold && font.italic ? "BoldItalic" : font.bold ? "Bold" : font.italic ? "Italic" : "";
    const QByteArray name = QByteArray(base) + (*variant ? QByteArray("-") + variant : QByteArray());
    return {QStringLiteral("/usr/share/fonts/truetype/liberation2/%1%2.ttf")
                .arg(QLatin1String(base), QLatin1String(*variant ? QByteArray("-") + variant : QByteArray("-Regular"))),
            name};
}

QByteArray deflate(const QByteArray& data)
{
    // Compressing is the larger part of the writing thread's time on a long
    // report; libdeflate's fastest level packs page streams (the same few
    // operators and steps, row after row) tighter than zlib's and in less
    // time. One compressor per thread: making one allocates its tables.
    thread_local const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(1), libdeflate_free_compressor);
    if (!compressor)
        throw std::bad_alloc();
    QByteArray out(qsizetype(libdeflate_zlib_compress_bound(compressor.get(), std::size_t(data.size()))), Qt::Uninitialized);
    const std::size_t n = libdeflate_zlib_compress(compressor.get(), data.constData(), std::size_t(data.size()), out.data(),
                                                   std::size_t(out.size()));
    out.truncate(qsizetype(n)); // the bound always holds the result
    return out;
}

void num(QByteArray& out, double v)
{
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 2);
    // Trim "12.50" -> "12.5", "3.00" -> "3".
    char* end = r.ptr;
    while (end > buf && end[-1] == '0')
        --end;
    if (end > buf && end[-1] == '.')
        --end;
    if (end == buf || (end == buf + 1 && buf[0] == '-'))
        out += '0';
    else
        out.append(buf, end - buf);
}

// std::llround -- halves away from zero -- kept inline: every text run's
// position goes through it. Beyond 2^52 (never a position) std::llround.
std::int64_t roundHalfAway(double v)
{
    if (!(std::fabs(v) < 0x1p52))
        return std::llround(v);
    std::int64_t n = static_cast<std::int64_t>(v); // toward zero
    const double rest = v - static_cast<double>(n); // exact below 2^52
    if (rest >= 0.5)
        ++n;
    else if (rest <= -0.5)
        --n;
    return n;
}

// `v` hundredths written as num() writes v / 100 ("-12.5", "3", "0.07"),
// without going through floating point (the text placement writes two per
// run), at `out`, which has room for 24 characters; returns the end.
char* hundredths(char* out, std::int64_t v)
{
    if (v < 0) {
        *out++ = '-';
        v = -v;
    }
    out = std::to_chars(out, out + 22, v / 100).ptr;
    if (const int cents = int(v % 100)) {
        *out++ = '.';
        *out++ = char('0' + cents / 10);
        if (cents % 10)
            *out++ = char('0' + cents % 10);
    }
    return out;
}

QByteArray pdfTextString(const QString& text)
{
    QByteArray out = "<FEFF";
    for (QChar c : text)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

class Writer {
public:
    Writer(const QString& path) : file_(path), path_(path)
    {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail();
        write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");
    }

    int reserve()
    {
        offsets_.push_back(-1);
        return int(offsets_.size());
    }
    void begin(int id)
    {
        offsets_[id - 1] = written_;
        write(QByteArray::number(id) + " 0 obj\n");
    }
    void object(int id, const QByteArray& body)
    {
        begin(id);
        write(body + "\nendobj\n");
    }
    void stream(int id, const QByteArray& dict, const QByteArray& data)
    {
        begin(id);
        write("<<" + dict + " /Length " + QByteArray::number(data.size()) + ">>\nstream\n");
        write(data);
        write("\nendstream\nendobj\n");
    }
    void finish(int catalog, int info)
    {
        const qint64 xref = written_;
        QByteArray out = "xref\n0 " + QByteArray::number(offsets_.size() + 1) + "\n0000000000 65535 f \n";
        for (qint64 off : offsets_)
            out += QByteArray::number(off).rightJustified(10, '0') + " 00000 n \n";
        out += "trailer\n<< /Size " + QByteArray::number(offsets_.size() + 1) + " /Root " + QByteArray::number(catalog)
            + " 0 R /Info " + QByteArray::number(info) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        write(out);
        if (!file_.flush())
            fail();
        file_.close();
    }

private:
    void write(const QByteArray& data)
    {
        if (file_.write(data) != data.size())
            fail();
        written_ += data.size();
    }
    [[noreturn]] void fail() { throw ReportError(QStringLiteral("Não foi possível gravar o arquivo \"%1\".").arg(path_)); }

    QFile file_;
    QString path_;
    qint64 written_ = 0;
    std::vector<qint64> offsets_;
};

// One embedded font variant.
struct PdfFont {
    int id = 0;
    QByteArray resourceName;
};

// Writes the font dictionary, descriptor and file of `file` as objects
// fontId, fontId + 1, fontId + 2; the file keeps only the glyphs of the
// Windows-1252 codes in `used`.
void writeFont(Writer& w, int fontId, const FontFile& file, const std::array<bool, 256>& used)
{
    QFile ttf(file.path);
    if (!ttf.open(QIODevice::ReadOnly))
        throw ReportError(QStringLiteral("Fonte não encontrada: %1").arg(file.path));
    const QByteArray bytes = ttf.readAll();
    const QRawFont raw(bytes, 1000, QFont::PreferNoHinting);
    QByteArray widths = "[";
    std::set<quint32> glyphs;
    for (int code = 32; code < 256; ++code) {
        const QChar ch(unicodeOf(code));
        quint32 glyph = 0;
        int count = 1;
        raw.glyphIndexesForChars(&ch, 1, &glyph, &count);
        if (used[code])
            glyphs.insert(glyph);
        QPointF advance;
        raw.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics);
        num(widths, advance.x());
        widths += code % 16 == 15 ? '\n' : ' ';
    }
    widths += "]";

    const int descriptorId = fontId + 1, fileId = fontId + 2;
    w.object(fontId, "<< /Type /Font /Subtype /TrueType /BaseFont /" + file.postScriptName
                         + " /FirstChar 32 /LastChar 255 /Widths " + widths + " /Encoding /WinAnsiEncoding /FontDescriptor "
                         + QByteArray::number(descriptorId) + " 0 R >>");
    const int flags = 32 | (file.postScriptName.contains("Italic") ? 64 : 0); // nonsymbolic, italic
    w.object(descriptorId, "<< /Type /FontDescriptor /FontName /" + file.postScriptName + " /Flags "
                               + QByteArray::number(flags) + " /FontBBox [-600 -300 1400 1000] /ItalicAngle "
                               + (flags & 64 ? "-12" : "0") + " /Ascent " + QByteArray::number(qRound(raw.ascent()))
                               + " /Descent -" + QByteArray::number(qRound(raw.descent())) + " /CapHeight "
                               + QByteArray::number(qRound(raw.capHeight())) + " /StemV 80 /FontFile2 "
                               + QByteArray::number(fileId) + " 0 R >>");
    const QByteArray subset = subsetTrueType(bytes, std::move(glyphs));
    w.stream(fileId, " /Length1 " + QByteArray::number(subset.size()) + " /Filter /FlateDecode", deflate(subset));
}

int writeImage(Writer& w, const QImage& image)
{
    QImage rgb(image.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white); // transparent parts print as paper
    {
        QPainter p(&rgb);
        p.drawImage(0, 0, image);
    }
    QByteArray pixels;
    pixels.reserve(rgb.width() * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y)
        pixels.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), rgb.width() * 3);
    const int id = w.reserve();
    w.stream(id, " /Type /XObject /Subtype /Image /Width " + QByteArray::number(rgb.width()) + " /Height "
                     + QByteArray::number(rgb.height()) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode",
             deflate(pixels));
    return id;
}

} // namespace

// The document under way: objects are numbered as they are met, and what
// every page shares (fonts, resources, page tree) is written at the end.
struct PdfSink::Impl {
    explicit Impl(const QString& path) : w(path)
    {
        catalogId = w.reserve();
        pagesId = w.reserve();
        infoId = w.reserve();
        resourcesId = w.reserve();
    }

    // One object per distinct font file, shared by the styles that use it;
    // the font itself is written last, once the characters it must hold
    // are known.
    struct EmbeddedFont {
        FontFile file;
        int id;
        QByteArray name;
        std::array<bool, 256> used{};
    };

    // Styles are only ever appended: map the ones not seen yet.
    void mapStyles(const std::vector<StyleInfo>& styles)
    {
        for (std::size_t i = styleFont.size(); i < styles.size(); ++i) {
            FontFile file = fontFileOf(styles[i].font);
            auto it = std::find_if(fonts.begin(), fonts.end(), [&](const EmbeddedFont& f) { return f.file.path == file.path; });
            if (it == fonts.end()) {
                const int id = w.reserve();
                w.reserve(); // descriptor
                w.reserve(); // font file
                // A subset font's name carries a six-letter tag of its own.
                file.postScriptName.prepend(QByteArray("RELAT") + char('A' + fonts.size() % 26) + '+');
                fonts.push_back({file, id, "/F" + QByteArray::number(int(fonts.size()) + 1)});
                fontResources += fonts.back().name + ' ' + QByteArray::number(id) + " 0 R ";
                it = fonts.end() - 1;
            }
            styleFont.push_back(std::size_t(it - fonts.begin()));
        }
    }

    // Each distinct picture once, written when first shown.
    const QByteArray& imageNameOf(const ImageItem& img)
    {
        auto it = imageName.find(img.image.get());
        if (it == imageName.end()) {
            const QByteArray name = "/Im" + QByteArray::number(imageName.size() + 1);
            imageResources += name + ' ' + QByteArray::number(writeImage(w, *img.image)) + " 0 R ";
            it = imageName.insert(img.image.get(), name);
        }
        return *it;
    }

    void addPage(const std::vector<StyleInfo>& styles, const PageSetup& setup, const Page& page)
    {
        mapStyles(styles);
        paper = setup.paperSize() * kPt;
        const double height = paper.height();
        content.resize(0); // keeps its room: one buffer serves every page
        for (const ImageItem& img : page.images) {
            content += "q ";
            num(content, img.box.width() * kPt);
            content += " 0 0 ";
            num(content, img.box.height() * kPt);
            content += ' ';
            num(content, img.box.left() * kPt);
            content += ' ';
            num(content, height - img.box.bottom() * kPt);
            content += " cm " + imageNameOf(img) + " Do Q\n";
        }
        auto line = [&](double x1, double y1, double x2, double y2) {
            num(content, x1 * kPt);
            content += ' ';
            num(content, height - y1 * kPt);
            content += " m ";
            num(content, x2 * kPt);
            content += ' ';
            num(content, height - y2 * kPt);
            content += " l S\n";
        };
        for (const LineItem& l : page.lines) {
            const double width = l.width * kPt;
            num(content, width);
            content += " w ";
            if (l.style == LineStyle::Dotted) {
                content += '[';
                num(content, width);
                content += ' ';
                num(content, 2 * width);
                content += "] 0 d ";
            } else {
                content += "[] 0 d ";
            }
            line(l.from.x(), l.from.y(), l.to.x(), l.to.y());
        }
        content += "BT\n";
        int current = -1;
        // Each run is placed relative to the one before (Td): the same steps
        // come back row after row, so a page compresses far better than with
        // absolute positions. Kept in hundredths of a point, so rounding
        // never adds up along the page.
        std::int64_t atX = 0, atY = 0;
        // Runs are written at `end`, with room kept past it: `content` is
        // cut to `end` only where something is appended (a change of font)
        // and after the last run, not resized twice a run.
        qsizetype end = content.size();
        for (const TextRun& r : page.runs) {
            const Font& font = styles[r.style].font;
            if (r.style != current) {
                current = r.style;
                content.truncate(end);
                content += fonts[styleFont[current]].name + ' ';
                num(content, font.pointSize);
                content += " Tf\n";
                end = content.size();
            }
            const std::int64_t x = roundHalfAway(r.x * kPt * 100), y = roundHalfAway((height - r.baseline * kPt) * 100);
            const std::int64_t dx = x - atX, dy = y - atY;
            atX = x;
            atY = y;
            auto& used = fonts[styleFont[current]].used;
            const QStringView runText = page.runText(r);
            // Written at once: two steps, the operators, and each character
            // in at most two bytes (an escaped parenthesis or backslash).
            const qsizetype need = end + 2 * 24 + 16 + 2 * runText.size();
            if (content.size() < need)
                content.resize(std::max(need, 2 * content.size()));
            char* out = hundredths(content.data() + end, dx);
            *out++ = ' ';
            out = hundredths(out, dy);
            out = std::copy_n(" Td (", 5, out);
            for (qsizetype i = 0; i < runText.size(); ++i) {
                // A character beyond the BMP (two UTF-16 units) is one '?'.
                if (runText[i].isHighSurrogate() && i + 1 < runText.size() && runText[i + 1].isLowSurrogate())
                    ++i;
                const unsigned char b = cp1252Of(runText[i].unicode());
                used[b] = true;
                if (b == '(' || b == ')' || b == '\\')
                    *out++ = '\\';
                *out++ = char(b);
            }
            out = std::copy_n(") Tj\n", 5, out);
            end = out - content.constData();
        }
        content.truncate(end);
        content += "ET\n";
        for (const TextRun& r : page.runs) {
            const Font& font = styles[r.style].font;
            if (!font.underline)
                continue;
            const double size = font.pointSize / kPt; // in design pixels
            num(content, size / 15 * kPt);
            content += " w [] 0 d ";
            line(r.x, r.baseline + size / 10, r.x + r.width, r.baseline + size / 10);
        }

        const int contentId = w.reserve(), pageId = w.reserve();
        w.stream(contentId, " /Filter /FlateDecode", deflate(content));
        w.object(pageId, "<< /Type /Page /Parent " + QByteArray::number(pagesId) + " 0 R /Contents "
                             + QByteArray::number(contentId) + " 0 R >>");
        kids += QByteArray::number(pageId) + " 0 R ";
        ++written;
    }

    void finish(const PreparedReport& report)
    {
        mapStyles(report.styles);
        paper = report.page.paperSize() * kPt;
        for (const EmbeddedFont& f : fonts)
            writeFont(w, f.id, f.file, f.used);
        w.object(resourcesId, "<< /ProcSet [/PDF /Text /ImageC] /Font << " + fontResources + ">> /XObject << "
                                  + imageResources + ">> >>");
        // Paper and resources are the same on every page: the pages inherit them.
        QByteArray pages = "<< /Type /Pages /MediaBox [0 0 ";
        num(pages, paper.width());
        pages += ' ';
        num(pages, paper.height());
        pages += "] /Resources " + QByteArray::number(resourcesId) + " 0 R /Kids [" + kids + "] /Count "
            + QByteArray::number(written) + " >>";
        w.object(pagesId, pages);
        w.object(infoId, "<< /Title " + pdfTextString(report.title) + " /Creator " + pdfTextString(QStringLiteral("Relatórios"))
                             + " /Producer " + pdfTextString(QStringLiteral("Relatórios")) + " >>");
        w.object(catalogId, "<< /Type /Catalog /Pages " + QByteArray::number(pagesId) + " 0 R >>");
        w.finish(catalogId, infoId);
    }

    Writer w;
    int catalogId, pagesId, infoId, resourcesId;
    std::vector<EmbeddedFont> fonts;
    std::vector<std::size_t> styleFont; // style index -> index into fonts
    QByteArray fontResources;
    QHash<const QImage*, QByteArray> imageName;
    QByteArray imageResources;
    QSizeF paper;
    QByteArray kids;
    int written = 0;
    QByteArray content; // reused page after page
};

PdfSink::PdfSink(const QString& path) : d_(std::make_unique<Impl>(path)) {}
PdfSink::~PdfSink() = default;

void PdfSink::pageDone(const PreparedReport& report, Page&& page)
{
    d_->addPage(report.styles, report.page, page);
}

void PdfSink::finish(const PreparedReport& report)
{
    d_->finish(report);
}

void renderPdf(const PreparedReport& report, const QString& path, const Progress& progress)
{
    PdfSink::Impl pdf(path);
    for (std::size_t p = 0; p < report.pages.size(); ++p) {
        pdf.addPage(report.styles, report.page, report.pages[p]);
        if (progress && !progress(int(p) + 1, int(report.pages.size())))
            break;
    }
    pdf.finish(report);
}

} // namespace rel::report
