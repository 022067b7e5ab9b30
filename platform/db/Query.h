// Query: SQL held as a list of lines, named parameters, and the open result
// with a current row -- the dataset every builder, report and lookup reads.
//
// Usage, as a builder does it:
//   q.close(); q.sql().clear(); q.sql() << text;
//   q.paramByName("IdUsuario").setInteger(id);
//   q.open(); if (q.eof()) ...; q.fieldByName("Veiculo").asString();
//
// Parameters are written ":Name" in the text. One name may occur many times;
// setting it sets every occurrence. Markers inside string literals, [quoted
// identifiers], -- and /* */ comments are not parameters. setParamCheck(false)
// turns recognition off (the text then goes out with its colons untouched).
//
// The whole result is fetched on open() into a RowStore, so prior(), last()
// and bookmarks are cheap. open(Fetch::Ahead) returns with the first rows
// while the driver goes on reading the rest on another thread (when it can):
// moving to a row not read yet waits for it, recordCount() and last() wait
// for the end, and a failure of the reading shows there as DbError.
//
// Field lookups ignore case. A Field is a light handle onto the query's
// current row: keep it, it follows the row.
//
// Master/detail: setMaster(&masterQuery) makes this query, once opened, re-run
// whenever the master opens or moves; each parameter that was not set
// explicitly takes the value of the master's current-row field of the same
// name. A detail that is closed stays closed (its builder opens it).
//
// Changing the SQL lines of an open query and calling open() again re-runs it
// with the new text; open() on an unchanged open query does nothing.
//
// Errors: open() and parameter/field lookups throw DbError.
#pragma once

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Driver.h"
#include "db/RowStore.h"
#include "db/Value.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace rel::db {

class Query;
class TextRules;

// A declared field: kind, string size and display format decide its text.
struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::String;
    int size = 0;               // characters, for String
    QString displayFormat;      // optional; for Float a Delphi-like "0.00" pattern, for DateTime a QDateTime format
};

class Param {
public:
    const QString& name() const { return name_; }
    ParamType type() const { return type_; }
    const Value& value() const { return value_; }
    bool isSet() const { return set_; }

    void setInteger(std::int64_t v);
    void setSmallInt(int v);
    void setString(const QString& v);
    void setFloat(double v);
    void setDateTime(const QDateTime& v);
    void setNull(ParamType type);
    void clear(); // back to unset

private:
    friend class Query;
    void assign(ParamType type, Value value);
    QString name_;
    ParamType type_ = ParamType::String;
    Value value_;
    bool set_ = false;
};

class Field {
public:
    Field() = default;
    const QString& name() const;
    FieldKind kind() const;
    bool isNull() const;
    QString asString() const;         // raw value as text, NULL -> ""
    std::int64_t asInteger() const;   // NULL -> 0; throws DbError when not convertible
    double asFloat() const;           // NULL -> 0; throws DbError when not convertible
    QDateTime asDateTime() const;     // throws DbError when not convertible
    // How the field prints: date-times "short date + blank + long time" of the
    // default QLocale (as it was when the query opened), reals in shortest general form with the locale's decimal
    // separator, integers in decimal, NULL empty; a declared display format
    // or string size applies.
    QString text() const;
    Value value() const;
    bool valid() const { return query_ != nullptr; }

private:
    friend class Query;
    Field(const Query* q, int column) : query_(q), column_(column) {}
    RowStore::Cell cell() const; // the current row's cell; Null when empty
    const Query* query_ = nullptr;
    int column_ = -1;
};

class Query {
public:
    explicit Query(Connection& connection = Connection::relatorios(), QString name = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const QString& name() const { return name_; }
    Connection& connection() const { return *connection_; }

    // SQL lines. Parameters are re-parsed from changed lines on next use
    // (values of parameters whose names survive are kept); open() on an open
    // query whose lines changed runs the new text. setSql() closes first.
    QStringList& sql();
    const QStringList& sql() const;
    void setSql(const QString& text); // clear, then append one text (may hold line breaks)
    void setParamCheck(bool on);
    bool paramCheck() const { return paramCheck_; }

    std::vector<Param>& params();
    Param& paramByName(const QString& name); // throws DbError when absent
    Param* findParam(const QString& name);

    void declareFields(std::vector<FieldDef> defs);
    const std::vector<FieldDef>& declaredFields() const { return declared_; }

    enum class Fetch {
        Whole, // every row read before open() returns
        Ahead, // the first rows, the rest read meanwhile (a report's main rows)
    };
    void open(Fetch fetch = Fetch::Whole);
    void close();
    bool isOpen() const { return open_; }
    bool active() const { return open_; }

    bool eof() const;
    bool bof() const;
    bool isEmpty() const;
    int recordCount() const;
    int recNo() const; // 0-based current row, -1 when empty
    void first();
    void next();
    void prior();
    void last();
    void moveTo(int row);
    // Whether the result has a row `row` (0-based), waiting for it to be
    // read if need be: what a reader looking one row ahead asks.
    bool hasRow(int row) const;

    using Bookmark = int;
    Bookmark bookmark() const { return recNo(); }
    void gotoBookmark(Bookmark b) { moveTo(b); }

    int fieldCount() const;
    Field field(int column) const;
    Field fieldByName(const QString& name) const; // throws DbError when absent
    std::optional<Field> findField(const QString& name) const;

    // Master/detail link (nullptr to unlink).
    void setMaster(Query* master);
    Query* master() const { return master_; }

    // Called after every open/move; used by details and report engines.
    using MoveListener = std::function<void()>;
    int addMoveListener(MoveListener listener);
    void removeMoveListener(int id);

    // The rows read so far (all of them, unless opened with Fetch::Ahead).
    const RowStore& rows() const { return rows_; }

private:
    friend class Field;
    void reparse() const;
    std::vector<Value> boundValues() const;
    void requireOpen() const;
    void notifyMoved();
    void refreshFromMaster();
    bool readMore() const; // rows from the feed; false at its end
    void readAll() const;

    Connection* connection_;
    QString name_;
    QStringList sql_;
    bool paramCheck_ = true;
    mutable bool parsed_ = false;
    mutable std::string preparedText_;      // text with '?' markers
    mutable std::vector<int> markerParams_; // marker i -> index into params_
    mutable std::vector<Param> params_;
    mutable QStringList parsedLines_;       // the lines the markers come from
    QStringList openedLines_;               // the lines the open result comes from
    std::shared_ptr<const TextRules> textRules_; // the default locale's, taken at open()
    std::vector<FieldDef> declared_;
    std::vector<int> declaredIndex_;        // result column -> declared def or -1
    mutable RowStore rows_;
    mutable std::unique_ptr<RowFeed> feed_; // rows still being read (Fetch::Ahead)
    mutable std::optional<DbError> readFailure_; // what cut the reading short
    bool open_ = false;
    int row_ = 0;
    bool eof_ = true, bof_ = true;
    Query* master_ = nullptr;
    int masterListenerId_ = -1;
    std::vector<Query*> details_;           // queries whose master this is
    std::vector<std::pair<int, MoveListener>> listeners_;
    int nextListenerId_ = 1;
};

} // namespace rel::db
