/*
 * Implements the query dataset, from the SQL lines to the cursor over their result. reparse lazily
 * turns sql_ into preparedText_, params_ and markerParams_, and caches the work until the lines
 * change. open() binds one value per marker, runs the driver either whole or through a feed, maps
 * declared fields onto result columns, and then notifies the move listeners. Field handles read
 * the cell at row_ in rows_, and hasRow and readAll pull further rows from the feed on demand. A
 * detail registers a listener on its master, so each open or move of the master closes and reopens
 * the detail.
 */
#include "db/Query.h"

#include "db/DbError.h"
#include "db/FieldText.h"

#include <QLocale>

#include <algorithm>
#include <optional>
#include <type_traits>
#include <cmath>

namespace rel::db {

namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Skips from `i` (on the opening character) past the matching close of a
// quoted run, where a doubled close character stands for itself.
qsizetype skipQuoted(const QString& text, qsizetype i, QChar close)
{
    // Given "'a''b' x" and i at 0, the doubled quote is stepped over as one character and the
    // result is 6, the blank. An unterminated run ends at the text's end.
    for (++i; i < text.size(); ++i) {
        if (text[i] != close)
            continue;
        if (i + 1 < text.size() && text[i + 1] == close)
            ++i;
        else
            return i + 1;
    }
    return text.size();
}

// Skips a block comment starting at `i`; they nest, as the server's do.
qsizetype skipBlockComment(const QString& text, qsizetype i)
{
    int depth = 0;
    while (i < text.size()) {
        if (text[i] == u'/' && i + 1 < text.size() && text[i + 1] == u'*') {
            ++depth;
            i += 2;
        } else if (text[i] == u'*' && i + 1 < text.size() && text[i + 1] == u'/') {
            i += 2;
            if (--depth == 0)
                return i;
        } else {
            ++i;
        }
    }
    return i;
}

struct Parsed {
    QString text;             // with '?' in place of each marker
    std::vector<QString> markers; // parameter name of each marker, in order
};

// Finds the ":Name" markers outside literals, quoted identifiers and comments.
Parsed parseParams(const QString& sql)
{
    Parsed out;
    out.text.reserve(sql.size());
    qsizetype i = 0;
    while (i < sql.size()) {
        const QChar c = sql[i];
        qsizetype end = i + 1;
        // Each branch sets end past a run that is copied unchanged. "::" takes both colons so that
        // the second colon cannot start a marker, as it would in "::x".
        if (c == u'\'' || c == u'"')
            end = skipQuoted(sql, i, c);
        else if (c == u'[')
            end = skipQuoted(sql, i, u']');
        else if (c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-')
            end = sql.indexOf(u'\n', i) < 0 ? sql.size() : sql.indexOf(u'\n', i);
        else if (c == u'/' && i + 1 < sql.size() && sql[i + 1] == u'*')
            end = skipBlockComment(sql, i);
        else if (c == u':' && i + 1 < sql.size() && sql[i + 1] == u':')
            end = i + 2; // "::" is the server's own syntax, not a parameter
        else if (c == u':' && i + 1 < sql.size() && isNameChar(sql[i + 1])) {
            // In "Id = :IdUsuario AND", the name runs over letters, digits and '_', so the marker
            // is "IdUsuario" and the text gets "Id = ? AND".
            end = i + 1;
            while (end < sql.size() && isNameChar(sql[end]))
                ++end;
            out.markers.push_back(sql.mid(i + 1, end - i - 1));
            out.text += u'?';
            i = end;
            continue;
        }
        out.text += QStringView(sql).mid(i, end - i);
        i = end;
    }
    return out;
}

QDateTime parseDateTimeText(const QString& text)
{
    // Formats are tried in order and the first valid parse wins. Text matching none of them, after
    // trimming, yields an invalid QDateTime.
    static const char* const formats[] = {"yyyy-MM-dd HH:mm:ss.zzz", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz",
                                          "yyyy-MM-ddTHH:mm:ss",     "yyyy-MM-dd HH:mm",    "yyyy-MM-dd",
                                          "dd/MM/yyyy HH:mm:ss",     "dd/MM/yyyy HH:mm",    "dd/MM/yyyy"};
    const QString t = text.trimmed();
    for (const char* format : formats) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid())
            return naiveDateTime(dt.date(), dt.time());
    }
    return {};
}

// The layer's own errors name the query when it has a name.
DbError queryError(const QString& query, const QString& message)
{
    // An empty query name leaves the message alone; otherwise the message becomes "Name: message".
    return DbError(query.isEmpty() ? message : query + QStringLiteral(": ") + message);
}

DbError conversionError(const QString& field, const QString& value, const char* kind)
{
    return DbError(QStringLiteral("'%1' não é um valor %2 válido para o campo '%3'")
                       .arg(value, QLatin1String(kind), field));
}

} // namespace

// ---- Param ---------------------------------------------------------------

void Param::assign(ParamType type, Value value)
{
    // set_ is what boundValues checks before it falls back to the master's field.
    type_ = type;
    value_ = std::move(value);
    set_ = true;
}

void Param::setInteger(std::int64_t v) { assign(ParamType::Integer, Value(v)); }
void Param::setSmallInt(int v) { assign(ParamType::SmallInt, Value(v)); }
void Param::setString(const QString& v) { assign(ParamType::String, Value(v)); }
void Param::setFloat(double v) { assign(ParamType::Float, Value(v)); }
// A null still counts as set, so it goes out as NULL instead of taking the master's value.
void Param::setNull(ParamType type) { assign(type, Value()); }

void Param::setDateTime(const QDateTime& v)
{
    // An invalid date-time is stored as a null value, but the parameter is still marked set.
    assign(ParamType::DateTime, v.isValid() ? Value(naiveDateTime(v.date(), v.time())) : Value());
}

void Param::clear()
{
    // The name and type stay, and only the value is dropped. An unset parameter of a detail takes
    // the master's field again.
    value_ = Value();
    set_ = false;
}

// ---- Field ---------------------------------------------------------------

const QString& Field::name() const
{
    return query_->rows_.columns().at(column_).name;
}

FieldKind Field::kind() const
{
    // A declared definition's kind overrides the kind the driver reported for the column.
    const int def = query_->declaredIndex_.at(column_);
    return def >= 0 ? query_->declared_[def].kind : query_->rows_.columns().at(column_).kind;
}

RowStore::Cell Field::cell() const
{
    if (!query_ || !query_->open_)
        throw queryError(query_ ? query_->name_ : QString(), QStringLiteral("consulta fechada"));
    // An open, empty result still has row_ 0, so the default cell is returned instead of indexing
    // a row that does not exist.
    if (query_->rows_.rowCount() == 0)
        return {};
    return query_->rows_.cell(query_->row_, column_);
}

Value Field::value() const
{
    const RowStore::Cell c = cell();
    // A Value is built only for a cell that is not null.
    return c.type == RowStore::Cell::Type::Null ? Value() : query_->rows_.value(query_->row_, column_);
}

bool Field::isNull() const
{
    return cell().type == RowStore::Cell::Type::Null;
}

QString Field::asString() const
{
    return valueText(value());
}

namespace {

// A stored number as T (0 for a null cell; a real rounded when T is whole),
// read straight from the cell: print handlers read fields for every row.
// Nothing for a text or date cell, which goes through its value.
template <typename T>
std::optional<T> storedNumber(const RowStore::Cell& c)
{
    // llround rounds half away from zero, so a stored 2.5 read as an integer gives 3, and -2.5
    // gives -3.
    switch (c.type) {
    case RowStore::Cell::Type::Null: return T(0);
    case RowStore::Cell::Type::Integer: return static_cast<T>(c.integer);
    case RowStore::Cell::Type::Float:
        if constexpr (std::is_integral_v<T>)
            return std::llround(c.floating);
        else
            return c.floating;
    default: return std::nullopt;
    }
}

} // namespace

std::int64_t Field::asInteger() const
{
    if (const auto n = storedNumber<std::int64_t>(cell()))
        return *n;
    const Value v = value();
    // Text is tried as a whole number first, then as a real. " 42 " gives 42, and "3.7" gives 4. A
    // date cell is not text and goes on to the error.
    if (v.isString()) {
        bool ok = false;
        const std::int64_t n = v.string().trimmed().toLongLong(&ok);
        if (ok)
            return n;
        const double d = v.string().trimmed().toDouble(&ok);
        if (ok)
            return std::llround(d);
    }
    throw conversionError(name(), asString(), "inteiro");
}

double Field::asFloat() const
{
    if (const auto d = storedNumber<double>(cell()))
        return *d;
    const Value v = value();
    if (v.isString()) {
        bool ok = false;
        const double d = v.string().trimmed().toDouble(&ok);
        if (ok)
            return d;
    }
    throw conversionError(name(), asString(), "real");
}

QDateTime Field::asDateTime() const
{
    // Null gives an invalid QDateTime, and a stored date-time is returned as is. Text is parsed
    // with the known formats, and a number always throws.
    const Value v = value();
    if (v.isNull())
        return {};
    if (v.isDateTime())
        return v.dateTime();
    if (v.isString()) {
        const QDateTime dt = parseDateTimeText(v.string());
        if (dt.isValid())
            return dt;
    }
    throw conversionError(name(), asString(), "de data e hora");
}

namespace {

// A stored cell as the database layer prints it.
QString storedText(const RowStore::Cell& c, const TextRules& rules)
{
    switch (c.type) {
    case RowStore::Cell::Type::Null: break;
    case RowStore::Cell::Type::Integer: return integerText(c.integer);
    case RowStore::Cell::Type::Float: return floatText(rules, c.floating);
    // A date-time cell keeps its date and time packed in the integer member.
    case RowStore::Cell::Type::DateTime: return dateTimeText(rules, unpackDate(c.integer), unpackTime(c.integer));
    case RowStore::Cell::Type::Text: return utf8Text(c.text);
    }
    return {};
}

} // namespace

QString Field::text() const
{
    // Printed from the stored cell, without building a Value on the way:
    // this runs for every cell of every printed report.
    const RowStore::Cell c = cell();
    // Null prints empty before any declared format or size is looked at.
    if (c.type == RowStore::Cell::Type::Null)
        return {};
    const TextRules& rules = *query_->textRules_;
    const int defIndex = query_->declaredIndex_.at(column_);
    if (defIndex < 0)
        return storedText(c, rules);
    const FieldDef& def = query_->declared_[defIndex];
    const auto byKind = [&]() -> QString {
        switch (def.kind) {
        case FieldKind::Integer:
        case FieldKind::SmallInt: {
            const std::int64_t n = asInteger();
            // A display format on an integer is applied through formatFloat with the number as a
            // double.
            return def.displayFormat.isEmpty() ? integerText(n) : formatFloat(def.displayFormat, static_cast<double>(n));
        }
        case FieldKind::Float: {
            const double d = asFloat();
            return def.displayFormat.isEmpty() ? floatText(rules, d) : formatFloat(def.displayFormat, d);
        }
        case FieldKind::DateTime: {
            // A stored date-time without a format prints directly, with no QDateTime built.
            if (c.type == RowStore::Cell::Type::DateTime && def.displayFormat.isEmpty())
                return storedText(c, rules);
            const QDateTime dt = asDateTime();
            return def.displayFormat.isEmpty() ? dateTimeText(rules, dt.date(), dt.time())
                                               : QLocale().toString(naiveDateTime(dt.date(), dt.time()), def.displayFormat);
        }
        case FieldKind::String: {
            QString text = storedText(c, rules);
            // With size 10, "Transportes" prints as "Transporte".
            if (def.size > 0 && text.size() > def.size)
                text.truncate(def.size);
            return text;
        }
        case FieldKind::Memo:
        case FieldKind::Unknown:
            break;
        }
        return storedText(c, rules);
    };
    try {
        return byKind();
    } catch (const DbError&) {
        // A text the declared kind cannot read (only an embedded database
        // can store "abc" in an integer or date column) prints as stored:
        // one odd cell must not stop the report.
        if (c.type == RowStore::Cell::Type::Text && def.kind != FieldKind::String && def.kind != FieldKind::Memo
            && def.kind != FieldKind::Unknown)
            return storedText(c, rules);
        // Any other failure propagates; for example, a date-time cell under an Integer declaration
        // still throws.
        throw;
    }
}

// ---- Query ---------------------------------------------------------------

Query::Query(Connection& connection, QString name) : connection_(&connection), name_(std::move(name)) {}

Query::~Query()
{
    // The master link is undone, and each detail loses its back pointer so that it never touches
    // this query after destruction.
    setMaster(nullptr);
    for (Query* detail : details_)
    {
        detail->master_ = nullptr;
        detail->masterListenerId_ = -1;
    }
}

QStringList& Query::sql()
{
    return sql_;
}

const QStringList& Query::sql() const
{
    return sql_;
}

void Query::setSql(const QString& text)
{
    // Changing the lines through sql() does not close the query; open() notices the change by
    // comparing against openedLines_.
    close();
    sql_.clear();
    sql_ << text;
}

void Query::setParamCheck(bool on)
{
    // The same lines give a different text and different markers once recognition is toggled, so
    // the cached parse is dropped.
    if (paramCheck_ != on)
        parsed_ = false;
    paramCheck_ = on;
}

void Query::reparse() const
{
    // Lines changed through the sql() reference are caught by comparing them with parsedLines_.
    if (parsed_ && parsedLines_ == sql_)
        return;
    const QString text = sql_.join(u'\n');
    Parsed parsed;
    if (paramCheck_)
        parsed = parseParams(text);
    else
        parsed.text = text;

    std::vector<Param> params;
    markerParams_.clear();
    // Names that differ only in case share one Param: ":Id ... :ID" gives one entry in params_ and
    // markerParams_ {0, 0}.
    for (const QString& name : parsed.markers) {
        auto same = [&](const Param& p) { return p.name_.compare(name, Qt::CaseInsensitive) == 0; };
        auto it = std::find_if(params.begin(), params.end(), same);
        if (it == params.end()) {
            // Keep the value of a parameter that survives the change of text.
            auto old = std::find_if(params_.begin(), params_.end(), same);
            Param p = old != params_.end() ? *old : Param{};
            p.name_ = name;
            params.push_back(std::move(p));
            it = params.end() - 1;
        }
        markerParams_.push_back(static_cast<int>(it - params.begin()));
    }
    params_ = std::move(params);
    // The driver receives the text as UTF-8.
    preparedText_ = parsed.text.toStdString();
    parsedLines_ = sql_;
    parsed_ = true;
}

std::vector<Param>& Query::params()
{
    reparse();
    return params_;
}

Param* Query::findParam(const QString& name)
{
    reparse();
    for (Param& p : params_)
        if (p.name_.compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param& Query::paramByName(const QString& name)
{
    if (Param* p = findParam(name))
        return *p;
    throw queryError(name_, QStringLiteral("parâmetro '%1' não encontrado").arg(name));
}

void Query::declareFields(std::vector<FieldDef> defs)
{
    close();
    declared_ = std::move(defs);
}

std::vector<Value> Query::boundValues() const
{
    std::optional<Field> none;
    std::vector<Value> values;
    values.reserve(markerParams_.size());
    // There is one value per marker, in text order, so markers A, B, A give three values from two
    // parameters.
    for (int index : markerParams_) {
        const Param& p = params_[index];
        if (p.set_) {
            values.push_back(p.value_);
            continue;
        }
        // An unset parameter of a detail takes the master's current row.
        const std::optional<Field> source = master_ && master_->open_ ? master_->findField(p.name_) : none;
        if (!source)
            throw queryError(name_, QStringLiteral("parâmetro '%1' sem valor").arg(p.name_));
        values.push_back(source->value());
    }
    return values;
}

void Query::open(Fetch fetch)
{
    // Re-opening with the same lines does nothing, even when parameter values changed, so a caller
    // must close first to re-run.
    if (open_ && openedLines_ == sql_)
        return;
    close();
    reparse();
    const std::vector<Value> values = boundValues();
    RowStore rows;
    std::unique_ptr<RowFeed> feed;
    // The driver may return no feed, and the batch is then read whole.
    if (fetch == Fetch::Ahead)
        feed = connection_->driver().executeAhead(preparedText_, values);
    if (feed) {
        // Columns, and the first row unless the result is empty.
        while (rows.rowCount() == 0 && feed->more(rows)) {
        }
    } else {
        connection_->driver().execute(preparedText_, values, rows);
    }

    std::vector<int> declaredIndex(rows.columns().size(), -1);
    for (std::size_t d = 0; d < declared_.size(); ++d) {
        const auto& columns = rows.columns();
        const auto it = std::find_if(columns.begin(), columns.end(), [&](const ColumnInfo& c) {
            return c.name.compare(declared_[d].name, Qt::CaseInsensitive) == 0;
        });
        if (it == columns.end())
            throw queryError(name_, QStringLiteral("campo '%1' não encontrado").arg(declared_[d].name));
        declaredIndex[it - columns.begin()] = static_cast<int>(d);
    }

    rows_ = std::move(rows);
    feed_ = std::move(feed);
    openedLines_ = sql_;
    // Text rules are captured once per open, so later locale changes do not affect Field::text's
    // default formatting.
    textRules_ = defaultTextRules();
    declaredIndex_ = std::move(declaredIndex);
    open_ = true;
    row_ = 0;
    bof_ = true;
    eof_ = rows_.rowCount() == 0;
    // Details re-run here when this query is their master.
    notifyMoved();
}

void Query::close()
{
    if (!open_)
        return;
    open_ = false;
    feed_.reset(); // stops the reading
    // Dropping the stored failure lets the next open start clean.
    readFailure_.reset();
    rows_.clear();
    declaredIndex_.clear();
    row_ = 0;
    eof_ = bof_ = true;
}

bool Query::eof() const
{
    return !open_ || eof_;
}

bool Query::bof() const
{
    return !open_ || bof_;
}

bool Query::isEmpty() const
{
    return !open_ || rows_.rowCount() == 0;
}

int Query::recordCount() const
{
    // This waits for the whole feed and can throw the failure that cut the reading short.
    readAll();
    return open_ ? rows_.rowCount() : 0;
}

bool Query::readMore() const
{
    // A result cut short by a failure never passes for a complete one.
    if (readFailure_)
        throw *readFailure_;
    if (!feed_)
        return false;
    try {
        // more appends rows to rows_; false means the end, where the feed is released. A failure
        // is kept so that every later read rethrows it.
        if (feed_->more(rows_))
            return true;
    } catch (const DbError& e) {
        feed_.reset();
        readFailure_ = e;
        throw;
    }
    feed_.reset();
    return false;
}

void Query::readAll() const
{
    while (readMore()) {
    }
}

bool Query::hasRow(int row) const
{
    if (!open_ || row < 0)
        return false;
    // Asking for row 5 with 3 rows read keeps reading until 6 rows exist or the feed ends.
    while (row >= rows_.rowCount())
        if (!readMore())
            return false;
    return true;
}

int Query::recNo() const
{
    return isEmpty() ? -1 : row_;
}

void Query::requireOpen() const
{
    if (!open_)
        throw queryError(name_, QStringLiteral("consulta fechada"));
}

void Query::first()
{
    requireOpen();
    // This does not wait for the feed; eof is set only when no row has been read.
    row_ = 0;
    bof_ = true;
    eof_ = rows_.rowCount() == 0;
    notifyMoved();
}

void Query::next()
{
    requireOpen();
    // On the last row, eof is set without a move, so row_ stays on the last row and listeners are
    // not called.
    bof_ = false;
    if (hasRow(row_ + 1)) {
        ++row_;
        eof_ = false;
        notifyMoved();
    } else {
        eof_ = true;
    }
}

void Query::prior()
{
    requireOpen();
    // At row 0, only bof is set, and eof stays true just for an empty result.
    eof_ = false;
    if (row_ > 0) {
        --row_;
        bof_ = false;
        notifyMoved();
    } else {
        bof_ = true;
        eof_ = rows_.rowCount() == 0;
    }
}

void Query::last()
{
    requireOpen();
    // After all rows are read, an empty result leaves row_ at 0 with both bof and eof set;
    // listeners are still notified.
    readAll();
    row_ = std::max(0, rows_.rowCount() - 1);
    bof_ = rows_.rowCount() == 0;
    eof_ = true;
    notifyMoved();
}

void Query::moveTo(int row)
{
    requireOpen();
    // A row beyond the end is clamped, so moveTo(100) with 40 rows lands on row 39; a negative row
    // lands on 0. An empty result stays put and notifies nobody.
    hasRow(row);
    if (rows_.rowCount() == 0)
        return;
    row_ = std::clamp(row, 0, rows_.rowCount() - 1);
    bof_ = eof_ = false;
    notifyMoved();
}

int Query::fieldCount() const
{
    return open_ ? static_cast<int>(rows_.columns().size()) : 0;
}

Field Query::field(int column) const
{
    requireOpen();
    if (column < 0 || column >= fieldCount())
        throw queryError(name_, QStringLiteral("campo %1 não existe").arg(column));
    return Field(this, column);
}

std::optional<Field> Query::findField(const QString& name) const
{
    if (!open_)
        return std::nullopt;
    const auto& columns = rows_.columns();
    // With duplicate column names, the first match wins.
    for (std::size_t c = 0; c < columns.size(); ++c)
        if (columns[c].name.compare(name, Qt::CaseInsensitive) == 0)
            return Field(this, static_cast<int>(c));
    return std::nullopt;
}

Field Query::fieldByName(const QString& name) const
{
    if (std::optional<Field> f = findField(name))
        return *f;
    // A closed query and a missing column are reported with different messages.
    if (!open_)
        throw queryError(name_, QStringLiteral("consulta fechada"));
    throw queryError(name_, QStringLiteral("campo '%1' não encontrado").arg(name));
}

void Query::setMaster(Query* master)
{
    // A query that is (through others) its own master would re-run forever.
    for (const Query* q = master; q; q = q->master_)
        if (q == this)
            throw queryError(name_, QStringLiteral("vínculo mestre/detalhe circular"));
    // Both the listener and the details entry are removed from the old master.
    if (master_) {
        master_->removeMoveListener(masterListenerId_);
        std::erase(master_->details_, this);
    }
    master_ = master;
    masterListenerId_ = -1;
    if (master_) {
        master_->details_.push_back(this);
        // The listener captures this; the destructor's setMaster(nullptr) is what removes it
        // again.
        masterListenerId_ = master_->addMoveListener([this] { refreshFromMaster(); });
    }
}

void Query::refreshFromMaster()
{
    // Only a detail in use follows its master; one still being set up by its
    // builder stays closed until the builder opens it.
    if (!open_)
        return;
    // Closing first forces the re-run, because open() on unchanged lines does nothing.
    close();
    open();
}

int Query::addMoveListener(MoveListener listener)
{
    // Ids start at 1 and are never reused, so -1 can mean that no listener is registered.
    const int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Query::removeMoveListener(int id)
{
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Query::notifyMoved()
{
    // A listener may add or remove listeners; call the ones present now.
    const auto listeners = listeners_;
    // Because listeners are iterated from a copy, a listener removed during the loop is still
    // called this time.
    for (const auto& [id, listener] : listeners)
        listener();
}

} // namespace rel::db
