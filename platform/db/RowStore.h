// RowStore: the rows of one result set, held compactly in memory.
//
// A driver fills it (setColumns, then per row: beginRow, one add* per column
// in order, endRow); a Query owns it and reads cells by row and column.
// Rows are packed into large shared buffers (no per-cell heap object), so an
// open query over hundreds of thousands of rows stays small; text is kept as
// UTF-8 and only turned into QString when a field is read.
#pragma once

#include "db/Value.h"

#include <QString>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

namespace rel::db {

struct ColumnInfo {
    QString name;               // as returned by the database
    FieldKind kind = FieldKind::Unknown;
    int size = 0;               // declared character size for text, 0 when unknown
};

class RowStore {
public:
    RowStore();
    // Rows packed into blocks of `blockBytes` (a larger row takes a block of
    // its own): small blocks for a store that holds a few rows at a time.
    explicit RowStore(std::size_t blockBytes);
    ~RowStore();
    RowStore(RowStore&&) noexcept;
    RowStore& operator=(RowStore&&) noexcept;

    void clear();
    void setColumns(std::vector<ColumnInfo> columns);
    const std::vector<ColumnInfo>& columns() const;

    // Filling, one row at a time, one call per column in column order.
    void beginRow();
    void addNull();
    void addInteger(std::int64_t v);
    void addFloat(double v);
    void addText(std::string_view utf8);
    void addDateTime(const QDateTime& naive);
    void addValue(const Value& v); // dispatches on the value's type
    void endRow();

    // Takes every row of `from`, whose columns must be these (a store
    // without columns takes them from `from`), leaving `from` empty: its
    // blocks move, nothing is copied. Rows read ahead on another thread
    // arrive this way.
    void appendRows(RowStore&& from);

    // Reading.
    int rowCount() const;
    bool isNull(int row, int column) const;
    // The cell's own stored type; a column may hold cells of several types
    // (SQLite is not strict), readers convert as Field does.
    Value value(int row, int column) const;
    std::string_view textView(int row, int column) const; // only for text cells

    // One cell as stored, without building a Value: what hot loops (field
    // texts of a whole report) read. `text` is valid while the store lives.
    struct Cell {
        enum class Type : std::uint8_t { Null, Integer, Float, Text, DateTime };
        Type type = Type::Null;
        std::int64_t integer = 0;  // Integer; DateTime packed as packDateTime()
        double floating = 0;       // Float
        std::string_view text;     // Text (UTF-8)
    };
    Cell cell(int row, int column) const;
    std::size_t memoryBytes() const; // bytes held, for benchmarks

private:
    [[noreturn]] static void outOfRange(int row, int column);
    static constexpr int kKindShift = 29; // a cell's kind is in its descriptor's top bits
    static constexpr std::uint32_t kOffsetMask = (1u << kKindShift) - 1;

    struct Impl;
    std::unique_ptr<Impl> d_;
    // Where each row starts, and the columns' count: reading a cell needs
    // nothing else, so it is inline below.
    std::vector<const char*> rows_;
    int columnCount_ = 0;
};

// The row layout is described at the top of RowStore.cpp.
inline RowStore::Cell RowStore::cell(int row, int column) const
{
    if (static_cast<std::size_t>(row) >= rows_.size() || static_cast<unsigned>(column) >= static_cast<unsigned>(columnCount_))
        [[unlikely]] outOfRange(row, column);
    const char* base = rows_[static_cast<std::size_t>(row)];
    const auto load32 = [](const char* p) {
        std::uint32_t v;
        std::memcpy(&v, p, sizeof v);
        return v;
    };
    const std::uint32_t desc = load32(base + 4 + 4 * column);
    const std::uint32_t offset = desc & kOffsetMask;
    Cell out;
    out.type = static_cast<Cell::Type>(desc >> kKindShift); // the stored kinds, in Type's order
    switch (out.type) {
    case Cell::Type::Integer:
    case Cell::Type::DateTime:
        std::memcpy(&out.integer, base + offset, sizeof out.integer);
        break;
    case Cell::Type::Float:
        std::memcpy(&out.floating, base + offset, sizeof out.floating);
        break;
    case Cell::Type::Text: {
        const std::uint32_t end = column + 1 < columnCount_ ? load32(base + 4 + 4 * (column + 1)) & kOffsetMask : load32(base);
        out.text = {base + offset, end - offset};
        break;
    }
    case Cell::Type::Null:
        break;
    }
    return out;
}

inline int RowStore::rowCount() const
{
    return static_cast<int>(rows_.size());
}

} // namespace rel::db
