#include "report/Table.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace rel::report {

namespace {

enum class Role { Heading, Group, Master, List, Ignore };

// Reading order of the controls of one band: by line (tops a few pixels
// apart are one line), then left to right.
bool readsBefore(const Control* a, const Control* b)
{
    const auto line = [](const Control* c) { return std::lround(c->rect.top() / 4.0); };
    if (line(a) != line(b))
        return line(a) < line(b);
    return a->rect.left() < b->rect.left();
}

bool textual(const Control& c)
{
    return c.kind != ControlKind::Image && c.kind != ControlKind::Shape && c.kind != ControlKind::SystemData;
}

// A text printed above the columns before the first row.
struct Candidate {
    const Band* scope; // the sub-detail whose heading or group printed it; null: the report's
    int instance;      // which printed band instance, in print order
    QRectF rect;
    QString text;
};

bool hasLetterOrDigit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar ch) { return ch.isLetterOrNumber(); });
}

bool sameLine(const QRectF& a, const QRectF& b) { return a.top() < b.bottom() && b.top() < a.bottom(); }

// A printed text as a cell: its lines (broken by CR, LF or CRLF, as the
// stored texts come) joined by LF, each without the blanks around it.
QString cellText(const QString& text)
{
    static const QRegularExpression lineBreak(QStringLiteral("\\r\\n|\\r|\\n"));
    QStringList lines = text.split(lineBreak);
    for (QString& line : lines)
        line = line.trimmed();
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    while (!lines.isEmpty() && lines.first().isEmpty())
        lines.removeFirst();
    return lines.join(u'\n');
}

QString withoutColon(QString text)
{
    text = text.trimmed();
    while (text.endsWith(u':'))
        text.chop(1);
    return text.trimmed();
}

} // namespace

struct TableCollector::Impl {
    std::vector<TableSink*> sinks;
    std::unordered_map<const Control*, QString> declaredCaption;
    std::unordered_map<const Band*, Role> roles;        // every band, children by their root's role
    std::unordered_map<const Band*, const Band*> roots; // child band -> the band it continues
    std::unordered_map<const Band*, const Band*> scopes; // column and heading band -> its sub-detail (null: the report's)
    std::vector<const Band*> columnBands;               // nesting order: groups, masters, lists
    std::vector<const Band*> headingBands;              // in declaration order
    std::vector<std::pair<const Band*, const Control*>> headerValues; // data fields the page frame prints
    std::unordered_set<const Band*> headingsSeen;
    std::unordered_map<const Band*, std::vector<const Control*>> values; // decided bands
    std::unordered_map<const Control*, QString> current;
    std::unordered_map<const Control*, QString> headerNow; // the page header's fields as last printed
    std::vector<Candidate> candidates;
    int instances = 0;
    bool pendingRow = false;    // a list row printed, maybe continued by a child
    bool masterUnused = false;  // a master row printed, no row of it out yet
    bool frozen = false;
    std::vector<const Control*> columns;

    Impl(const Report& report, std::vector<TableSink*> s) : sinks(std::move(s))
    {
        std::unordered_set<const Band*> masters, subHeaders;
        for (const auto& b : report.bands()) {
            for (const auto& c : b->controls)
                if (c->kind == ControlKind::Label)
                    declaredCaption.emplace(c.get(), c->caption);
            if (b->kind == BandKind::SubDetail) {
                if (b->dataset)
                    masters.insert(b->master ? b->master : report.findBand(BandKind::Detail));
                if (b->header) {
                    subHeaders.insert(b->header);
                    scopes[b->header] = b.get();
                }
            }
        }
        for (const auto& b : report.bands()) {
            Role role = Role::Ignore;
            switch (b->kind) {
            case BandKind::PageHeader:
            case BandKind::Title:
            case BandKind::ColumnHeader: role = Role::Heading; break;
            case BandKind::GroupHeader: role = Role::Group; break;
            case BandKind::Detail:
            case BandKind::SubDetail: role = masters.count(b.get()) ? Role::Master : Role::List; break;
            default: break;
            }
            if (subHeaders.count(b.get()))
                role = Role::Heading; // a Child band printed by its sub-detail
            else if (b->kind == BandKind::Child)
                continue;
            roles.emplace(b.get(), role);
            if (role == Role::Heading) {
                headingBands.push_back(b.get());
                std::vector<const Control*> fields;
                for (const auto& c : b->controls)
                    if (c->kind == ControlKind::DataText && c->enabled)
                        fields.push_back(c.get());
                std::stable_sort(fields.begin(), fields.end(), readsBefore);
                for (const Control* c : fields)
                    headerValues.emplace_back(b.get(), c);
            }
        }
        for (const auto& b : report.bands())
            for (const Band* c = b->child; c; c = c->child)
                if (!roots.count(c) && b->kind != BandKind::Child) {
                    roots.emplace(c, b.get());
                    roles.emplace(c, roles[b.get()]);
                }
        // Column order: the report's groups, its detail, then each
        // sub-detail after its own groups.
        const auto addScope = [&](const Band* owner, const Band* listBand) {
            const auto addChain = [&](const Band* root) {
                for (const Band* b = root; b; b = b->child) {
                    columnBands.push_back(b);
                    scopes[b] = owner;
                }
            };
            for (const auto& b : report.bands())
                if (b->kind == BandKind::GroupHeader && b->master == owner)
                    addChain(b.get());
            if (listBand)
                addChain(listBand);
        };
        addScope(nullptr, report.findBand(BandKind::Detail));
        for (const auto& b : report.bands())
            if (b->kind == BandKind::SubDetail)
                addScope(b.get(), b.get());
        // A field the column bands print already (a group's value repeated
        // at the top of each page) is not a second column.
        std::erase_if(headerValues, [&](const auto& hv) {
            return std::any_of(columnBands.begin(), columnBands.end(), [&](const Band* b) {
                return std::any_of(b->controls.begin(), b->controls.end(), [&](const auto& c) {
                    return c->kind == ControlKind::DataText && c->dataset == hv.second->dataset && c->field == hv.second->field;
                });
            });
        });
    }

    const Band* rootOf(const Band& band) const
    {
        const auto it = roots.find(&band);
        return it == roots.end() ? &band : it->second;
    }

    // A label is a value when a handler can set it, when it is declared
    // empty (a place another handler fills), or when it printed something
    // other than its declared caption. Punctuation ("(", ")") only
    // decorates the values around it.
    bool isValue(const Control& c, const QString* printed) const
    {
        if (!textual(c))
            return false;
        if (c.kind != ControlKind::Label || c.printHandler)
            return true;
        const auto it = declaredCaption.find(&c);
        if (it == declaredCaption.end())
            return false;
        if (it->second.isEmpty())
            return true;
        return hasLetterOrDigit(it->second) && printed && *printed != it->second;
    }

    void decide(const Band& band, const std::vector<PrintedText>* texts)
    {
        if (values.count(&band))
            return;
        std::vector<const Control*>& list = values[&band];
        for (const auto& c : band.controls) {
            const QString* printed = nullptr;
            if (texts)
                for (const PrintedText& t : *texts)
                    if (t.control == c.get())
                        printed = &t.text;
            if (isValue(*c, printed))
                list.push_back(c.get());
        }
        std::stable_sort(list.begin(), list.end(), readsBefore);
    }

    const Band* scopeOf(const Band& band) const
    {
        const auto it = scopes.find(&band);
        return it == scopes.end() ? nullptr : it->second;
    }

    // Static texts of a heading or group band, as headings of the columns
    // below them. A "Placa:" labels a value beside it, not a column, and so
    // does every caption on a line that prints values (the criteria line
    // "Critérios de seleção  Data de ... a ...").
    void collectCandidates(const Band& band, const std::vector<PrintedText>& texts)
    {
        ++instances;
        std::vector<QRectF> valueBoxes;
        for (const PrintedText& t : texts)
            if (isValue(*t.control, &t.text) && !t.text.trimmed().isEmpty())
                valueBoxes.push_back(t.control->rect);
        for (const PrintedText& t : texts) {
            const QString text = t.text.trimmed();
            if (isValue(*t.control, &t.text) || !hasLetterOrDigit(text) || text.endsWith(u':')
                || std::any_of(valueBoxes.begin(), valueBoxes.end(),
                               [&](const QRectF& v) { return sameLine(v, t.control->rect); }))
                continue;
            candidates.push_back({scopeOf(band), instances, t.control->rect, text});
        }
    }

    // The lowest static text above the column, with the texts stacked right
    // above it in the same band; a sub-detail's own headings first.
    // A record printed on at least as many lines as its heading is high
    // takes the heading line of its own line ("Emissão" over "Recepção").
    struct Line {
        std::size_t index = 0, count = 1;
    };

    QString headingAbove(const Control& c, const Band* scope, Line line) const
    {
        QString text = headingAbove(c, scope, true, line);
        return text.isEmpty() && scope ? headingAbove(c, nullptr, false, line) : text;
    }

    QString headingAbove(const Control& c, const Band* scope, bool onlyScope, Line line) const
    {
        const QRectF col = c.rect;
        const auto over = [&](const Candidate& k) {
            const QRectF& r = k.rect;
            return (!onlyScope || k.scope == scope)
                   && ((r.center().x() >= col.left() && r.center().x() <= col.right())
                       || (col.center().x() >= r.left() && col.center().x() <= r.right() && r.width() <= 3 * col.width()));
        };
        const Candidate* best = nullptr;
        for (const Candidate& k : candidates)
            if (over(k) && (!best || k.instance > best->instance
                            || (k.instance == best->instance && k.rect.top() > best->rect.top())))
                best = &k;
        if (!best)
            return {};
        QStringList stack{best->text};
        for (qreal top = best->rect.top();;) {
            const Candidate* above = nullptr;
            for (const Candidate& k : candidates)
                if (k.instance == best->instance && over(k) && k.rect.top() < top
                    && k.rect.bottom() >= top - 4)
                    above = &k;
            if (!above)
                break;
            stack.prepend(above->text);
            top = above->rect.top();
        }
        if (stack.size() > 1 && line.index < std::size_t(stack.size()) && line.count >= std::size_t(stack.size()))
            return stack[qsizetype(line.index)];
        return stack.join(u' ');
    }

    // Each value's line within its record: the band and its child bands
    // stacked.
    std::unordered_map<const Control*, Line> linesOfRecords() const
    {
        std::unordered_map<const Control*, Line> lines;
        for (std::size_t i = 0; i < columnBands.size();) {
            std::vector<std::pair<long, const Control*>> keyed;
            qreal offset = 0;
            std::size_t j = i;
            for (; j < columnBands.size() && (j == i || rootOf(*columnBands[j]) == columnBands[i]); ++j) {
                for (const Control* c : values.at(columnBands[j]))
                    keyed.push_back({std::lround((offset + c->rect.top()) / 4.0), c});
                offset += columnBands[j]->height;
            }
            std::vector<long> keys;
            for (const auto& k : keyed)
                keys.push_back(k.first);
            std::sort(keys.begin(), keys.end());
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
            for (const auto& [key, c] : keyed)
                lines[c] = {std::size_t(std::lower_bound(keys.begin(), keys.end(), key) - keys.begin()), keys.size()};
            i = j;
        }
        return lines;
    }

    // The static label right before the value on its line (no other value
    // between them).
    QString labelLeftOf(const Band& band, const Control& c) const
    {
        const auto it = values.find(&band);
        static const std::vector<const Control*> none;
        const std::vector<const Control*>& vals = it == values.end() ? none : it->second;
        const Control* nearest = nullptr;
        for (const auto& l : band.controls) {
            if (textual(*l) && l.get() != &c && sameLine(l->rect, c.rect) && l->rect.right() <= c.rect.left() + 2
                && (!nearest || l->rect.left() > nearest->rect.left()))
                nearest = l.get();
        }
        if (!nearest || nearest->kind != ControlKind::Label || std::find(vals.begin(), vals.end(), nearest) != vals.end()
            || std::none_of(nearest->caption.begin(), nearest->caption.end(), [](QChar ch) { return ch.isLetter(); }))
            return {}; // a value, or mere punctuation
        return withoutColon(nearest->caption);
    }

    void freeze()
    {
        // Without rows the page frame may never have printed: its declared
        // captions head the columns then.
        for (const Band* band : headingBands) {
            if (headingsSeen.count(band))
                continue;
            std::vector<PrintedText> declared;
            for (const auto& c : band->controls)
                if (c->enabled && c->kind == ControlKind::Label)
                    declared.push_back({c.get(), c->caption});
            collectCandidates(*band, declared);
        }
        for (const Band* band : columnBands)
            decide(*band, nullptr);
        const std::unordered_map<const Control*, Line> lines = linesOfRecords();
        QStringList headings;
        // A column headed by the report's own heading, else the label left
        // of its value, else `above` (the heading printed over it).
        auto addColumn = [&](const Band& band, const Control& c, const std::function<QString()>& above) {
            QString heading = c.heading.isEmpty() ? labelLeftOf(band, c) : c.heading;
            if (heading.isEmpty())
                heading = above();
            if (heading.isEmpty()) // the report names none: a placeholder its tests reject
                heading = QStringLiteral("Coluna %1").arg(columns.size() + 1);
            columns.push_back(&c);
            headings.push_back(heading);
        };
        // A field the page header prints ("Transportadora: <name>" over
        // a carrier's pages) is the value of every row under it: a leading
        // column, as a group's value is.
        for (const auto& [band, c] : headerValues)
            addColumn(*band, *c, [] { return QString(); });
        for (const Band* band : columnBands)
            for (const Control* c : values.at(band))
                addColumn(*band, *c, [&] { return headingAbove(*c, scopeOf(*band), lines.at(c)); });
        frozen = true;
        candidates.clear();
        for (TableSink* s : sinks)
            s->header(headings);
    }

    void writeRow()
    {
        if (!frozen)
            freeze();
        QStringList cells;
        cells.reserve(qsizetype(columns.size()));
        for (const Control* c : columns) {
            const auto it = current.find(c);
            cells.push_back(it == current.end() ? QString() : it->second);
        }
        for (TableSink* s : sinks)
            s->row(cells);
        pendingRow = false;
        masterUnused = false;
    }

    void flush()
    {
        if (pendingRow)
            writeRow();
    }

    void clearFrom(std::size_t index, Role only)
    {
        for (std::size_t i = index; i < columnBands.size(); ++i)
            if (only == Role::Ignore || roles.at(columnBands[i]) == only)
                for (const auto& c : columnBands[i]->controls)
                    current.erase(c.get());
    }

    void printed(const Band& band, const std::vector<PrintedText>& texts)
    {
        const Band* root = rootOf(band);
        const auto roleIt = roles.find(root);
        const Role role = roleIt == roles.end() ? Role::Ignore : roleIt->second;
        if (role == Role::Heading) {
            if (!frozen) {
                headingsSeen.insert(&band);
                collectCandidates(band, texts);
            }
            // Taken by the next row that starts: the row still open may
            // continue on this page (a child band moved to it).
            for (const PrintedText& t : texts)
                if (t.control->kind == ControlKind::DataText)
                    headerNow[t.control] = cellText(t.text);
            return;
        }
        if (role == Role::Ignore)
            return; // totals and the page footer; a pending row waits for the next band
        if (root == &band) {
            flush();
            if (role != Role::List && masterUnused)
                writeRow();
            for (const auto& [control, text] : headerNow)
                current[control] = text;
            const auto at = std::find(columnBands.begin(), columnBands.end(), &band);
            if (role == Role::List)
                clearFrom(0, Role::List);
            else
                clearFrom(std::size_t(at - columnBands.begin()), Role::Ignore);
            if (role == Role::Group && !frozen)
                collectCandidates(band, texts);
            pendingRow = role == Role::List;
            masterUnused = masterUnused || role == Role::Master;
        } else {
            for (const auto& c : band.controls)
                current.erase(c.get());
        }
        if (!frozen)
            decide(band, &texts);
        if (!values.count(&band))
            return; // first printed after the header was fixed, and not a column band
        for (const PrintedText& t : texts)
            current[t.control] = cellText(t.text);
    }
};

TableCollector::TableCollector(const Report& report, std::vector<TableSink*> sinks)
    : d_(std::make_unique<Impl>(report, std::move(sinks)))
{
}

TableCollector::~TableCollector() = default;

void TableCollector::bandPrinted(const Band& band, const std::vector<PrintedText>& texts)
{
    d_->printed(band, texts);
}

void TableCollector::finish()
{
    d_->flush();
    if (d_->masterUnused)
        d_->writeRow();
    if (!d_->frozen)
        d_->freeze();
}

CellValue readCell(const QString& text)
{
    static const QRegularExpression date(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?: (\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
    static const QRegularExpression number(QStringLiteral(R"(^-?(?:\d{1,3}(?:\.\d{3})+|\d{1,15})(?:,\d+)?$)"));
    CellValue v;
    const QString t = text.trimmed();
    if (const QRegularExpressionMatch m = date.match(t); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(2).toInt(), m.captured(1).toInt());
        const QTime time = m.captured(4).isEmpty()
                               ? QTime(0, 0)
                               : QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
        if (d.isValid() && time.isValid()) {
            v.kind = m.captured(4).isEmpty() ? CellValue::Kind::Date : CellValue::Kind::DateTime;
            v.dateTime = QDateTime(d, time);
        }
        return v;
    }
    if (number.match(t).hasMatch()) {
        const QString digits = t.startsWith(u'-') ? t.mid(1) : t;
        if (digits.size() > 1 && digits[0] == u'0' && digits[1] != u',')
            return v; // a code such as "0042"
        bool ok = false;
        const double n = QString(t).remove(u'.').replace(u',', u'.').toDouble(&ok);
        if (ok) {
            v.kind = CellValue::Kind::Number;
            v.number = n;
        }
    }
    return v;
}

} // namespace rel::report
