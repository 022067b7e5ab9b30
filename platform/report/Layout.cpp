#include "report/Layout.h"

#include "db/Query.h"
#include "report/ReportError.h"
#include "report/TextMetrics.h"

#include <QDate>
#include <QLocale>
#include <QTime>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rel::report {

namespace {

constexpr float kEps = 0.01f;
constexpr float kInf = std::numeric_limits<float>::infinity();

// "QryEven.Veiculo" or "Veiculo" -> "Veiculo".
QString fieldPart(const QString& expression)
{
    const qsizetype dot = expression.lastIndexOf(u'.');
    return (dot < 0 ? expression : expression.mid(dot + 1)).trimmed();
}

int columnOf(const db::Query& query, const QString& name)
{
    const auto& columns = query.rows().columns();
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    query.fieldByName(name); // throws the database layer's own message
    throw ReportError(QStringLiteral("Campo não encontrado: %1").arg(name));
}

QString systemText(SystemField what, int pageNumber)
{
    const QLocale locale;
    switch (what) {
    case SystemField::PageNumber: return QString::number(pageNumber);
    case SystemField::Date: return locale.toString(QDate::currentDate(), QLocale::ShortFormat);
    case SystemField::Time: return locale.toString(QTime::currentTime(), QLocale::LongFormat);
    case SystemField::DateTime:
        return locale.toString(QDate::currentDate(), QLocale::ShortFormat) + u' '
            + locale.toString(QTime::currentTime(), QLocale::LongFormat);
    }
    return {};
}

void addFrame(const Frame& f, const QRectF& box, Page& into)
{
    if (!f.any())
        return;
    auto line = [&](QPointF a, QPointF b) { into.lines.push_back({a, b, f.width, f.style}); };
    if (f.top) line(box.topLeft(), box.topRight());
    if (f.bottom) line(box.bottomLeft(), box.bottomRight());
    if (f.left) line(box.topLeft(), box.bottomLeft());
    if (f.right) line(box.topRight(), box.bottomRight());
}

} // namespace

struct Layouter::Impl {
    Impl(Report& r, Keep k, BandObserver* o, PageSink* s)
        : report(r), keepBands(k == Keep::PagesAndBandBoxes), observer(o), sink(s)
    {
        for (const auto& b : report.bands())
            for (const auto& c : b->controls)
                declared.emplace_back(c.get(), c->caption);
    }
    ~Impl() { rewind(); } // also when a preview is closed half-way

    // Handlers set captions as rows print; a pass leaves the report with
    // the captions it found, so the next pass (the preview's export, a
    // second request) starts from the same declaration.
    void rewind()
    {
        report.pageNumber_ = 0;
        for (const auto& [control, caption] : declared)
            control->caption = caption;
    }

    struct Group {
        Band* header;
        int column;
        db::Value value;
    };
    // The rows one detail-like band walks: the report's detail over the
    // driving dataset, or a sub-detail over its own dataset.
    struct Scope {
        db::Query* dataset = nullptr;
        Band* detail = nullptr;
        std::vector<Group> groups;
    };
    enum class Phase { Start, Rows, Done, Failed };

    Report& report;
    const bool keepBands;
    BandObserver* observer;
    PageSink* sink;
    std::vector<std::pair<Control*, QString>> declared;
    std::vector<PrintedText> printed; // the band being evaluated, for the observer
    PreparedReport out;
    TextMetrics metrics;
    Phase phase = Phase::Start;
    QString error;

    Scope main;
    Band* pageHeader = nullptr;
    Band* title = nullptr;
    Band* columnHeader = nullptr;
    Band* summary = nullptr;
    Band* pageFooter = nullptr;

    QRectF printable;
    float bodyBottom = 0; // where the page footer's space begins
    float y = 0;          // next free position on the open page
    float contentTop = 0; // below the page's header bands
    bool pageOpen = false;
    int opened = 0; // pages begun, including those handed to the sink
    int completed = 0;
    qsizetype lastText = 0; // size of the last page closed
    std::size_t lastRuns = 0;

    Page body; // a band that must move to the next page or be cut
    std::vector<TextMetrics::Line> lines;
    // A label's last layout, given again while its caption and all that
    // places it stay the same: a page header repeats its labels on every
    // page.
    struct Laid {
        QString caption;
        QRectF rect;
        float left;
        std::uint16_t style;
        Qt::Alignment alignment;
        bool wordWrap, autoStretch;
        QString cutMark;
        std::vector<TextRun> runs; // offsets into `text`
        QString text;
        float bottom;

        bool places(const Control& c, const QString& shown, float at, std::uint16_t s) const
        {
            // The box compared exactly (QRectF's == is a fuzzy compare of
            // four reals): any change lays the label out again.
            return caption == shown && rect.x() == c.rect.x() && rect.y() == c.rect.y() && rect.width() == c.rect.width()
                && rect.height() == c.rect.height() && left == at && style == s && alignment == c.alignment
                && wordWrap == c.wordWrap && autoStretch == c.autoStretch && cutMark == c.cutMark;
        }
    };
    // What evaluating a control needs from before: its field, its style
    // while its font stays the same, a label's last layout.
    struct ControlState {
        std::optional<db::Field> field;
        Font font;
        std::uint16_t style = 0;
        bool styled = false;
        std::optional<Laid> laid;
    };
    // Per band, in the order of its controls: looked up once per band, not
    // once per control.
    std::unordered_map<const Band*, std::vector<ControlState>> controlStates;

    Scope scopeOf(Band* owner)
    {
        Scope s;
        s.dataset = owner ? owner->dataset : report.dataset;
        for (const auto& b : report.bands()) {
            if (!owner && b->kind == BandKind::Detail && !s.detail)
                s.detail = b.get();
            if (b->kind == BandKind::GroupHeader && b->master == owner && s.dataset)
                s.groups.push_back({b.get(), columnOf(*s.dataset, fieldPart(b->groupExpression)), {}});
        }
        if (owner)
            s.detail = owner;
        return s;
    }

    static bool hasRows(const db::Query* q) { return q->isOpen() && !q->isEmpty(); }

    void start()
    {
        out.title = report.title;
        out.page = report.page;
        printable = report.page.printableRect();
        pageHeader = report.findBand(BandKind::PageHeader);
        title = report.findBand(BandKind::Title);
        columnHeader = report.findBand(BandKind::ColumnHeader);
        summary = report.findBand(BandKind::Summary);
        pageFooter = report.findBand(BandKind::PageFooter);
        bodyBottom = float(printable.bottom() - (pageFooter && pageFooter->enabled ? pageFooter->height : 0));

        if (report.dataset && !hasRows(report.dataset)) {
            if (report.printIfEmpty) {
                openPage();
                if (title)
                    printBand(*title);
                finish();
            }
            phase = Phase::Done;
            return;
        }
        main = scopeOf(nullptr);
        if (main.dataset)
            main.dataset->first();
        openPage();
        if (title)
            printBand(*title);
        printHeaders(main, 0);
        phase = Phase::Rows;
    }

    void finish()
    {
        if (summary)
            printBand(*summary);
        closePage(true);
        out.styles = metrics.styles();
        rewind();
        phase = Phase::Done;
    }

    // One row of a scope: its band, the sub-details, then the group breaks
    // and the move to the next row. Returns false at the end of the rows.
    bool rowStep(Scope& s, Band* owner)
    {
        if (s.detail)
            printBand(*s.detail);
        printSubDetails(owner);
        db::Query* q = s.dataset;
        if (!q || q->eof())
            return false; // a handler may have walked to the end itself
        const int next = q->recNo() + 1;
        if (!q->hasRow(next))
            return false;
        std::size_t changed = 0;
        while (changed < s.groups.size() && q->rows().value(next, s.groups[changed].column) == s.groups[changed].value)
            ++changed;
        closeGroups(s, changed); // footers print while the group's last row is current
        q->next();
        printHeaders(s, changed);
        return true;
    }

    void printHeaders(Scope& s, std::size_t from)
    {
        // Headers that open together share one new page: an outer group's
        // heading is not left alone on a page by an inner forced group.
        bool freshPage = y <= contentTop + kEps;
        for (std::size_t i = from; i < s.groups.size(); ++i) {
            Group& g = s.groups[i];
            g.value = s.dataset->rows().value(s.dataset->recNo(), g.column);
            if (g.header->forceNewPage && !freshPage) {
                newPage();
                freshPage = true;
            }
            printBand(*g.header);
        }
    }

    void closeGroups(Scope& s, std::size_t from)
    {
        for (std::size_t i = s.groups.size(); i-- > from;)
            if (Band* footer = s.groups[i].header->footer)
                printBand(*footer);
    }

    void printSubDetails(Band* master)
    {
        for (const auto& b : report.bands()) {
            if (b->kind != BandKind::SubDetail || b->master != master || !b->dataset)
                continue;
            if (!hasRows(b->dataset)) {
                if (b->printIfEmpty && b->dataset->isOpen()) {
                    if (b->header)
                        printBand(*b->header);
                    printBand(*b);
                }
                continue;
            }
            Scope s = scopeOf(b.get());
            s.dataset->first();
            if (b->header)
                printBand(*b->header);
            printHeaders(s, 0);
            while (rowStep(s, b.get())) {
            }
            closeGroups(s, 0);
        }
    }

    // Runs the band's handlers, evaluates it once and places it (page
    // breaks as needed), then its child.
    void printBand(Band& band)
    {
        if (!band.enabled)
            return;
        bool print = true;
        if (band.beforePrint)
            band.beforePrint(print);
        if (!print)
            return;
        if (!pageOpen)
            openPage();
        // Laid straight onto the page; only a band that does not fit where
        // it stands goes through the scratch band to be moved or cut.
        Page& p = out.pages.back();
        const Mark m = markOf(p);
        const float h = evaluate(band, p);
        if (h <= bodyBottom - y + kEps) {
            settle(p, m, y, h);
            y += h;
        } else {
            takeBack(p, m, body);
            place(body, h);
        }
        if (band.child)
            printBand(*band.child);
    }

    // Header and footer bands: evaluated and put at a fixed position.
    float printFixed(Band& band, float at)
    {
        float total = 0;
        for (Band* b = &band; b; b = b->child) {
            if (!b->enabled)
                continue;
            bool print = true;
            if (b->beforePrint)
                b->beforePrint(print);
            if (!print)
                break;
            Page& p = out.pages.back();
            const Mark m = markOf(p);
            const float h = evaluate(*b, p);
            settle(p, m, at + total, h);
            total += h;
        }
        return total;
    }

    void openPage()
    {
        // A page is about as full as the one before: room for that up front
        // instead of growing the buffers row by row.
        Page& p = out.pages.emplace_back(sink ? sink->blankPage() : Page());
        p.text.reserve(lastText);
        p.runs.reserve(lastRuns);
        const int number = ++opened;
        report.pageNumber_ = number;
        pageOpen = true;
        y = float(printable.top());
        if (report.onStartPage)
            report.onStartPage();
        if (pageHeader && (number > 1 || report.firstPageHeader))
            y += printFixed(*pageHeader, y);
        if (columnHeader)
            y += printFixed(*columnHeader, y);
        // Headers taller than the page must not starve the body of room.
        y = std::min(y, float(printable.top() + (bodyBottom - printable.top()) / 2));
        contentTop = y;
    }

    void closePage(bool last)
    {
        if (!pageOpen)
            return;
        if (pageFooter && (!last || report.lastPageFooter))
            printFixed(*pageFooter, bodyBottom);
        Page& p = out.pages.back();
        lastText = p.text.size();
        lastRuns = p.runs.size();
        if (!sink) { // kept for the preview: no spare room
            p.text.squeeze();
            p.runs.shrink_to_fit();
        }
        out.styles = metrics.styles();
        pageOpen = false;
        completed = opened;
        if (sink) {
            Page done = std::move(out.pages.back());
            out.pages.pop_back();
            sink->pageDone(out, std::move(done));
        }
    }

    void newPage()
    {
        closePage(false);
        openPage();
    }

    // Where a page's items ended before a band was evaluated onto it.
    struct Mark {
        std::size_t runs, lines, images;
        qsizetype text;
    };
    static Mark markOf(const Page& p) { return {p.runs.size(), p.lines.size(), p.images.size(), p.text.size()}; }

    // Moves the items a band put on the page after `m` down by dy, to the
    // band's place on the page (what append() does for a whole band).
    void settle(Page& p, const Mark& m, float dy, float h)
    {
        if (keepBands)
            p.bands.push_back({QRectF(printable.left(), dy, printable.width(), h), std::uint32_t(m.runs),
                               std::uint32_t(p.runs.size())});
        for (std::size_t i = m.runs; i < p.runs.size(); ++i)
            p.runs[i].baseline += dy;
        for (std::size_t i = m.lines; i < p.lines.size(); ++i) {
            LineItem& l = p.lines[i];
            l.from.setY(float(l.from.y()) + dy);
            l.to.setY(float(l.to.y()) + dy);
        }
        for (std::size_t i = m.images; i < p.images.size(); ++i) {
            QRectF& box = p.images[i].box;
            box.setBottom(float(box.bottom()));
            box.translate(0, dy);
        }
    }

    // The text and runs `p` gained after `m`, the runs' offsets into `text`.
    static void textAfter(const Page& p, const Mark& m, QString& text, std::vector<TextRun>& runs)
    {
        text = QStringView(p.text).mid(m.text).toString();
        runs.clear();
        for (std::size_t i = m.runs; i < p.runs.size(); ++i) {
            TextRun r = p.runs[i];
            r.offset -= std::uint32_t(m.text);
            runs.push_back(r);
        }
    }

    // Takes the items after `m` off the page into the scratch band `into`.
    static void takeBack(Page& p, const Mark& m, Page& into)
    {
        into.clear();
        textAfter(p, m, into.text, into.runs);
        into.lines.assign(p.lines.begin() + std::ptrdiff_t(m.lines), p.lines.end());
        into.images.assign(p.images.begin() + std::ptrdiff_t(m.images), p.images.end());
        p.text.truncate(m.text);
        p.runs.resize(m.runs);
        p.lines.resize(m.lines);
        p.images.resize(m.images);
    }

    // Places evaluated content of height h at the cursor. Content that does
    // not fit moves to a new page; content taller than a page is cut between
    // text lines and continues on the following pages.
    void place(const Page& c, float h)
    {
        if (!pageOpen)
            openPage();
        if (h > bodyBottom - y + kEps && y > contentTop + kEps)
            newPage();
        float offset = 0;
        for (;;) {
            const float avail = bodyBottom - y;
            if (h - offset <= avail + kEps) {
                append(c, offset > 0 ? offset : -kInf, kInf, y - offset, h);
                y += h - offset;
                return;
            }
            float cut = offset + std::max(avail, 0.f);
            for (const TextRun& r : c.runs) {
                const StyleInfo& s = metrics.styles()[r.style];
                const float top = r.baseline - s.ascent;
                if (top >= offset && top < cut && r.baseline + s.descent > cut + kEps)
                    cut = top;
            }
            if (cut <= offset + kEps) {
                if (y > contentTop + kEps) {
                    newPage();
                    continue;
                }
                // Not one line fits on an empty page: take what there is,
                // and always move on.
                cut = offset + std::max(avail, 1.f);
            }
            append(c, offset > 0 ? offset : -kInf, cut, y - offset, h);
            offset = cut;
            newPage();
        }
    }

    // Copies the part of `c` (a band of height h) between from and to (band
    // coordinates) onto the open page, shifted down by dy.
    void append(const Page& c, float from, float to, float dy, float h)
    {
        Page& p = out.pages.back();
        if (keepBands) {
            const float top = std::max(from, 0.f) + dy, bottom = std::min(to, h) + dy;
            p.bands.push_back({QRectF(printable.left(), top, printable.width(), bottom - top),
                               std::uint32_t(p.runs.size()), std::uint32_t(p.runs.size())});
        }
        for (const TextRun& r : c.runs) {
            const float top = r.baseline - metrics.styles()[r.style].ascent;
            if (top < from || top >= to)
                continue;
            TextRun t = r;
            t.baseline += dy;
            t.offset = std::uint32_t(p.addText(c.runText(r)));
            p.runs.push_back(t);
        }
        for (const LineItem& l : c.lines) {
            const float y1 = float(std::min(l.from.y(), l.to.y()));
            const float y2 = float(std::max(l.from.y(), l.to.y()));
            if (y1 == y2 ? (y1 < from || y1 >= to) : (y2 <= from || y1 >= to))
                continue;
            LineItem n = l;
            n.from.setY(std::clamp(float(l.from.y()), from, to) + dy);
            n.to.setY(std::clamp(float(l.to.y()), from, to) + dy);
            p.lines.push_back(n);
        }
        for (const ImageItem& img : c.images) {
            if (img.box.top() < from || img.box.top() >= to)
                continue;
            ImageItem n = img;
            n.box.setBottom(std::min(float(img.box.bottom()), to));
            n.box.translate(0, dy);
            p.images.push_back(n);
        }
        if (keepBands)
            p.bands.back().endRun = std::uint32_t(p.runs.size());
    }

    std::uint16_t styleOf(const Control& c, ControlState& state)
    {
        if (!state.styled || !(state.font == c.font)) {
            state.style = metrics.styleOf(c.font);
            state.font = c.font;
            state.styled = true;
        }
        return state.style;
    }

    // Runs the band's print handlers and lays its controls out at the end of
    // `into` (coordinates from the band's top). Returns the band's height.
    float evaluate(Band& band, Page& into)
    {
        printed.clear();
        const float left = float(printable.left());
        float height = float(band.height);
        std::vector<ControlState>& states = controlStates[&band];
        states.resize(band.controls.size());
        for (std::size_t i = 0; i < band.controls.size(); ++i) {
            Control& c = *band.controls[i];
            if (!c.enabled)
                continue;
            ControlState& state = states[i];
            float bottom = float(c.rect.bottom());
            QString text;
            bool textual = true;
            switch (c.kind) {
            case ControlKind::Label:
            case ControlKind::Memo: text = c.caption; break;
            case ControlKind::DataText:
                if (c.dataset) {
                    if (!state.field)
                        state.field = c.dataset->fieldByName(c.field);
                    text = state.field->text();
                }
                break;
            case ControlKind::Expression: break;
            case ControlKind::SystemData: text = c.caption + systemText(c.system, report.pageNumber_); break;
            case ControlKind::Image:
                textual = false;
                if (c.picture && !c.picture->isNull())
                    into.images.push_back({c.rect, c.picture});
                break;
            case ControlKind::Shape: textual = false; break;
            }
            if (textual) {
                if (c.printHandler)
                    c.printHandler(text);
                if (observer)
                    printed.push_back({&c, text});
                const std::uint16_t style = styleOf(c, state);
                bottom = c.kind == ControlKind::Label && !c.printHandler ? layoutLabel(c, style, text, left, into, state)
                                                                        : layoutText(c, style, text, left, into);
            }
            addFrame(c.frame, QRectF(c.rect.left() + left, c.rect.top(), c.rect.width(), bottom - c.rect.top()), into);
            height = std::max(height, bottom);
        }
        addFrame(band.frame, QRectF(left, 0, printable.width(), height), into);
        if (observer)
            observer->bandPrinted(band, printed);
        return height;
    }

    // Whether any character is below the blank or in DEL..U+009F: what
    // every cell's text is checked for, eight characters at a time.
    static bool anyBelowBlankOrC1(QStringView text)
    {
        const char16_t* p = text.utf16();
        const qsizetype n = text.size();
        qsizetype i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128();
        const __m128i k1F = _mm_set1_epi16(0x1F), k7F = _mm_set1_epi16(0x7F), k20 = _mm_set1_epi16(0x20);
        const auto any = [&](qsizetype from) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + from));
            const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(v, k1F), zero);                     // u <= 0x1F
            const __m128i c1 = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, k7F), k20), zero);  // 0x7F <= u <= 0x9F
            return _mm_movemask_epi8(_mm_or_si128(low, c1)) != 0;
        };
        if (n >= 8) {
            for (; i + 8 <= n; i += 8)
                if (any(i))
                    return true;
            return i < n && any(n - 8); // the last characters, with some seen before
        }
#endif
        for (; i < n; ++i)
            if (p[i] < 0x20 || char16_t(p[i] - 0x7F) < 0x21)
                return true;
        return false;
    }

    // Control characters a stored text may hold (a form feed, an escape)
    // would cut the text dump's pages and lines and vanish from the PDF:
    // they print as U+FFFD, visibly. A tab reads as a blank. Carriage
    // returns and line feeds stay: they are the line breaks below. Returns
    // whether the text holds a line break.
    static bool visibleControlCharacters(QString& text)
    {
        if (!anyBelowBlankOrC1(QStringView(text)))
            return false; // most texts: one pass, no branch per character
        const auto isControl = [](char16_t u) { return (u < 0x20 && u != u'\r' && u != u'\n') || (u >= 0x7F && u < 0xA0); };
        bool control = false, lineBreak = false;
        for (QChar c : QStringView(text)) {
            const char16_t u = c.unicode();
            if (u < 0x20 || char16_t(u - 0x7F) < 0x21) {
                if (u == u'\r' || u == u'\n')
                    lineBreak = true;
                else
                    control = true;
            }
        }
        if (control)
            for (QChar& c : text)
                if (isControl(c.unicode()))
                    c = c == u'\t' ? QChar(u' ') : QChar(QChar::ReplacementCharacter);
        return lineBreak;
    }

    // Adds one line of text at (x, baseline); `w` is its measured width. A
    // line longer than a run can hold continues in further runs.
    void placeRun(Page& into, QStringView line, float x, float baseline, float w, std::uint16_t style)
    {
        constexpr qsizetype kMaxRun = std::numeric_limits<std::uint16_t>::max();
        for (qsizetype at = 0; at < line.size();) {
            qsizetype n = std::min(kMaxRun, line.size() - at);
            if (at + n < line.size() && line[at + n - 1].isHighSurrogate())
                --n; // never split a surrogate pair between runs
            const QStringView piece = line.mid(at, n);
            const float pw = n == line.size() ? w : metrics.width(style, piece);
            into.runs.push_back({x, baseline, pw, style, std::uint16_t(n), std::uint32_t(into.addText(piece))});
            x += pw;
            at += n;
        }
    }

    // layoutText() for a label, from its last layout when that still holds.
    float layoutLabel(const Control& c, std::uint16_t style, QString& text, float left, Page& into, ControlState& state)
    {
        if (!state.laid || !state.laid->places(c, text, left, style)) {
            const Mark m = markOf(into);
            const QString caption = text;
            const float bottom = layoutText(c, style, text, left, into);
            Laid laid{caption, c.rect, left, style, c.alignment, c.wordWrap, c.autoStretch, c.cutMark, {}, {}, bottom};
            textAfter(into, m, laid.text, laid.runs);
            state.laid = std::move(laid);
            return bottom;
        }
        const auto base = std::uint32_t(into.addText(state.laid->text));
        for (TextRun r : state.laid->runs) {
            r.offset += base;
            into.runs.push_back(r);
        }
        return state.laid->bottom;
    }

    // Returns the bottom of the control, grown when it stretches.
    float layoutText(const Control& c, std::uint16_t style, QString& text, float left, Page& into)
    {
        const StyleInfo& info = metrics.styles()[style];
        const float lineHeight = info.ascent + info.descent;
        const float top = float(c.rect.top());
        const float width = float(c.rect.width());
        lines.clear();
        const bool lineBreak = visibleControlCharacters(text);
        if (c.wordWrap) {
            metrics.wrap(style, text, width, lines);
        } else {
            if (lineBreak)
                text.replace(u"\r\n"_qs, u" "_qs).replace(u'\r', u' ').replace(u'\n', u' ');
            lines.push_back({text, metrics.width(style, text)});
        }
        std::size_t count = lines.size();
        if (!c.autoStretch)
            count = std::min(count, std::max<std::size_t>(1, std::size_t((c.rect.height() + kEps) / lineHeight)));
        QString marked; // the last shown line of a cut text, with the control's mark
        if (count < lines.size() && !c.cutMark.isEmpty()) {
            QStringView kept = lines[count - 1].text;
            while (!kept.isEmpty() && metrics.width(style, kept.toString() + c.cutMark) > width + 0.01f)
                kept.chop(1);
            marked = kept.toString() + c.cutMark;
            lines[count - 1] = {marked, metrics.width(style, marked)};
        }
        for (std::size_t i = 0; i < count; ++i) {
            const auto [line, w] = lines[i];
            if (line.isEmpty())
                continue;
            float x = left + float(c.rect.left());
            if (c.alignment & Qt::AlignRight)
                x += width - w;
            else if (c.alignment & Qt::AlignHCenter)
                x += (width - w) / 2;
            placeRun(into, line, x, top + float(i) * lineHeight + info.ascent, w, style);
        }
        const float bottom = float(c.rect.bottom());
        return c.autoStretch ? std::max(bottom, top + float(count) * lineHeight) : bottom;
    }
};

Layouter::Layouter(Report& report, Keep keep, BandObserver* observer, PageSink* sink)
    : d_(std::make_unique<Impl>(report, keep, observer, sink))
{
}
Layouter::~Layouter() = default;

bool Layouter::advance(int rows)
{
    using Phase = Impl::Phase;
    if (d_->phase == Phase::Failed)
        throw ReportError(d_->error);
    auto fail = [this](const QString& message) {
        d_->phase = Phase::Failed;
        d_->error = message;
        d_->rewind();
        return ReportError(message);
    };
    try {
        if (d_->phase == Phase::Start)
            d_->start();
        for (int n = 0; d_->phase == Phase::Rows && n < std::max(rows, 1); ++n) {
            if (!d_->rowStep(d_->main, nullptr)) {
                d_->closeGroups(d_->main, 0);
                d_->finish();
            }
        }
    } catch (const std::exception& e) {
        throw fail(QString::fromUtf8(e.what()));
    } catch (...) {
        throw fail(QStringLiteral("Erro desconhecido ao preparar o relatório."));
    }
    return d_->phase == Phase::Done;
}

bool Layouter::finished() const { return d_->phase == Impl::Phase::Done; }
int Layouter::completedPages() const { return d_->completed; }
const PreparedReport& Layouter::result() const { return d_->out; }

PreparedReport Layouter::take()
{
    d_->out.styles = d_->metrics.styles();
    return std::move(d_->out);
}

int Layouter::rowsDone() const
{
    const db::Query* q = d_->report.dataset;
    if (finished())
        return rowsTotal();
    return q && q->isOpen() ? std::max(0, q->recNo()) : 0;
}

int Layouter::rowsTotal() const
{
    // The rows read so far: the dataset may still be reading the rest, and
    // asking for its count would wait for them.
    const db::Query* q = d_->report.dataset;
    return q && q->isOpen() ? q->rows().rowCount() : 1;
}

namespace {

PreparedReport runToEnd(Layouter& layouter)
{
    while (!layouter.advance(1000)) {
    }
    return layouter.take();
}

} // namespace

PreparedReport prepare(Report& report, Keep keep, BandObserver* observer)
{
    Layouter layouter(report, keep, observer);
    return runToEnd(layouter);
}

PreparedReport prepare(Report& report, PageSink& sink, BandObserver* observer)
{
    Layouter layouter(report, Keep::Pages, observer, &sink);
    return runToEnd(layouter);
}

} // namespace rel::report
