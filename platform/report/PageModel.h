// PageModel: the prepared pages of a report, as plain values.
//
// The layout pass (Layout.h) turns a declared Report into a PreparedReport;
// every renderer (Render.h: screen, printer, PDF, PNG, text dump) only
// reads it. Nothing in here refers back to the declaration, a dataset or a
// widget, so a PreparedReport can be kept, copied and painted any number of
// times.
//
// Units: every coordinate is in design pixels, 1/96 inch, measured from the
// top-left corner of the paper (margins already applied). Margins are
// declared in tenths of a millimetre (PageSetup) and converted here.
//
// Compactness: a page holds one UTF-16 text pool; each TextRun is a few
// floats and an offset/length into that pool, and refers to its font by an
// index into PreparedReport::styles (shared by all pages). A run is one
// line of text already measured, aligned and clipped to its box: renderers
// draw it at (x, baseline) and do not measure again.
#pragma once

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>
#include <memory>
#include <vector>

namespace rel::report {

inline constexpr qreal kDesignDpi = 96.0;

// Tenths of a millimetre -> design pixels.
constexpr qreal fromTenthsMm(int tenths) { return tenths / 254.0 * kDesignDpi; }

struct PageSetup {
    enum class Paper { A4, Letter };
    enum class Orientation { Portrait, Landscape };
    Paper paper = Paper::A4;
    Orientation orientation = Orientation::Portrait;
    // Tenths of a millimetre.
    int leftMargin = 100, topMargin = 100, rightMargin = 100, bottomMargin = 100;

    void setMargins(int tenths) { leftMargin = topMargin = rightMargin = bottomMargin = tenths; }
    QSizeF paperSize() const;    // design pixels, orientation applied
    QRectF printableRect() const; // the paper minus the margins
};

// A text style. Reports ask for "Arial"; the engine prints Liberation Sans,
// which has the same metrics.
struct Font {
    QString family = QStringLiteral("Liberation Sans");
    qreal pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font&) const = default;
};

enum class LineStyle { Solid, Dotted };

struct StyleInfo {
    Font font;
    float ascent = 0;  // design pixels
    float descent = 0;
};

struct TextRun {
    float x = 0;        // left end of the text
    float baseline = 0;
    float width = 0;    // measured advance of the text
    std::uint16_t style = 0;
    // 16 bits keep a run at 20 bytes (a month of positions holds millions
    // of runs); the layout splits a longer line into consecutive runs.
    std::uint16_t length = 0;
    std::uint32_t offset = 0; // into Page::text
};

struct LineItem {
    QPointF from, to;
    float width = 1;
    LineStyle style = LineStyle::Solid;
};

struct ImageItem {
    QRectF box;                          // the picture is stretched to it
    std::shared_ptr<const QImage> image; // shared by every page that shows it
};

// Where one band (or the part of it on this page) was placed, and the runs
// it printed: runs[firstRun, endRun). Kept only on request (Layout.h), for
// the layout check.
struct BandBox {
    QRectF box;
    std::uint32_t firstRun = 0;
    std::uint32_t endRun = 0;
};

struct Page {
    QString text; // pool of every run's characters
    std::vector<TextRun> runs;
    std::vector<LineItem> lines;
    std::vector<ImageItem> images;
    std::vector<BandBox> bands; // empty unless asked for

    QStringView runText(const TextRun& r) const { return QStringView(text).mid(r.offset, r.length); }
    // Empties the page and keeps its room, to be filled again (a text
    // shared with another page is left to it).
    void clear()
    {
        if (!text.isDetached())
            text = QString();
        text.resize(0);
        runs.clear();
        lines.clear();
        images.clear();
        bands.clear();
    }
    // Adds characters at the end of `text`, returning where they start;
    // `piece` is another string's (growing `text` may move it). A run is a
    // few characters, added for every cell of every row: they are copied
    // here rather than by a library call each.
    qsizetype addText(QStringView piece)
    {
        const qsizetype at = text.size();
        text.resize(at + piece.size());
        copyUnits(piece, text.data() + at);
        return at;
    }
    // `from`'s characters at `to`; returns the end.
    static QChar* copyUnits(QStringView from, QChar* to)
    {
        for (const QChar c : from)
            *to++ = c;
        return to;
    }
};

struct PreparedReport {
    QString title;
    PageSetup page;
    std::vector<StyleInfo> styles;
    std::vector<Page> pages;

    // The box a run covers (for highlighting search hits).
    QRectF runRect(const TextRun& r) const;
};

// Takes pages one by one as the layout finishes them, in order: a batch run
// writes each page and forgets it, instead of holding the whole report.
// `report` carries the title, paper and the styles listed so far (every
// style the page uses is among them); its `pages` are not the page's
// neighbours and may be empty. Throwing stops the layout with that error.
class PageSink {
public:
    virtual ~PageSink() = default;
    virtual void pageDone(const PreparedReport& report, Page&& page) = 0;
    // An empty page for the layout to fill next. A sink done with earlier
    // pages may hand one back with its buffers, so that a long report does
    // not allocate every page's text and runs anew.
    virtual Page blankPage() { return {}; }
};

// The text of every page in reading order: runs sorted top to bottom, runs
// on the same line left to right and joined by one TAB, lines joined by
// '\n'. Used by tests, search and the batch runner's text output.
QStringList pageTexts(const PreparedReport& report);
QString pageText(const PreparedReport& report, int pageIndex);
QString pageText(const Page& page, const std::vector<StyleInfo>& styles);

} // namespace rel::report
