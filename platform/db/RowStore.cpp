// Row layout inside a chunk (all integers little-endian host order, read with
// memcpy so rows need no alignment):
//
//   uint32 rowSize                  bytes of the whole row, header included
//   uint32 cell[columnCount]        per cell: kind in the top 3 bits, offset of
//                                   its payload from the row start below
//   payload...                      Integer/Float/DateTime: 8 bytes;
//                                   Text: the UTF-8 bytes; Null: nothing
//
// A text cell's length is the distance to the next cell's payload (or to the
// row end for the last cell); a null cell's offset is where the next payload
// starts, so offsets never decrease. Rows never straddle chunks, so a row is
// addressed by one pointer; chunks are allocated in fixed large blocks so that
// growing the store never copies what it already holds (no doubling peak).
#include "db/RowStore.h"

#include "db/DbError.h"
#include "db/FieldText.h"

#include <algorithm>
#include <cstring>

namespace rel::db {

namespace {

// A cell's kind as stored: RowStore::Cell::Type's values, which reading casts to.
enum CellKind : std::uint32_t {
    kNull = std::uint32_t(RowStore::Cell::Type::Null),
    kInteger = std::uint32_t(RowStore::Cell::Type::Integer),
    kFloat = std::uint32_t(RowStore::Cell::Type::Float),
    kText = std::uint32_t(RowStore::Cell::Type::Text),
    kDateTime = std::uint32_t(RowStore::Cell::Type::DateTime),
};
constexpr std::size_t kChunkSize = std::size_t{1} << 20;

} // namespace

struct RowStore::Impl {
    std::size_t blockBytes = kChunkSize;
    std::vector<ColumnInfo> columns;
    std::vector<std::unique_ptr<char[]>> chunks;
    std::vector<std::size_t> chunkSizes; // capacity of each chunk
    std::size_t chunkUsed = 0;            // bytes used in the last chunk
    std::size_t dataBytes = 0;            // bytes of all rows

    // Row being filled.
    std::string pending;
    int pendingCells = -1; // -1 when no row is open

    std::size_t headerSize() const { return 4 + 4 * columns.size(); }

    void beginCell(CellKind kind)
    {
        if (pendingCells < 0)
            throw DbError(QStringLiteral("RowStore: célula fora de uma linha"));
        if (pendingCells >= static_cast<int>(columns.size()))
            throw DbError(QStringLiteral("RowStore: mais células que colunas"));
        const std::size_t offset = pending.size();
        if (offset > kOffsetMask)
            throw DbError(QStringLiteral("RowStore: linha grande demais"));
        const std::uint32_t cell = (std::uint32_t{kind} << kKindShift) | static_cast<std::uint32_t>(offset);
        std::memcpy(pending.data() + 4 + 4 * pendingCells, &cell, sizeof cell);
        ++pendingCells;
    }

    void append8(const void* p)
    {
        pending.append(static_cast<const char*>(p), 8);
    }

    char* reserve(std::size_t size)
    {
        if (chunks.empty() || chunkUsed + size > chunkSizes.back()) {
            const std::size_t capacity = std::max(size, blockBytes);
            chunks.push_back(std::make_unique_for_overwrite<char[]>(capacity));
            chunkSizes.push_back(capacity);
            chunkUsed = 0;
        }
        char* at = chunks.back().get() + chunkUsed;
        chunkUsed += size;
        return at;
    }
};

RowStore::RowStore() : d_(std::make_unique<Impl>()) {}
RowStore::RowStore(std::size_t blockBytes) : d_(std::make_unique<Impl>())
{
    d_->blockBytes = std::max<std::size_t>(blockBytes, 4096);
}
RowStore::~RowStore() = default;
RowStore::RowStore(RowStore&&) noexcept = default;
RowStore& RowStore::operator=(RowStore&&) noexcept = default;

void RowStore::clear()
{
    const std::size_t blockBytes = d_->blockBytes;
    *d_ = Impl{};
    d_->blockBytes = blockBytes;
    rows_.clear();
    rows_.shrink_to_fit();
    columnCount_ = 0;
}

void RowStore::setColumns(std::vector<ColumnInfo> columns)
{
    clear();
    d_->columns = std::move(columns);
    columnCount_ = static_cast<int>(d_->columns.size());
}

const std::vector<ColumnInfo>& RowStore::columns() const
{
    return d_->columns;
}

void RowStore::beginRow()
{
    d_->pending.assign(d_->headerSize(), '\0');
    d_->pendingCells = 0;
}

void RowStore::addNull()
{
    d_->beginCell(kNull);
}

void RowStore::addInteger(std::int64_t v)
{
    d_->beginCell(kInteger);
    d_->append8(&v);
}

void RowStore::addFloat(double v)
{
    d_->beginCell(kFloat);
    d_->append8(&v);
}

void RowStore::addText(std::string_view utf8)
{
    d_->beginCell(kText);
    d_->pending.append(utf8);
}

void RowStore::addDateTime(const QDateTime& naive)
{
    if (!naive.isValid()) {
        addNull();
        return;
    }
    const std::int64_t packed = packDateTime(naive.date(), naive.time());
    d_->beginCell(kDateTime);
    d_->append8(&packed);
}

void RowStore::addValue(const Value& v)
{
    if (v.isNull())
        addNull();
    else if (v.isInteger())
        addInteger(v.integer());
    else if (v.isFloat())
        addFloat(v.floating());
    else if (v.isDateTime())
        addDateTime(v.dateTime());
    else {
        const QByteArray utf8 = v.string().toUtf8();
        addText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    }
}

void RowStore::endRow()
{
    Impl& d = *d_;
    if (d.pendingCells < 0)
        throw DbError(QStringLiteral("RowStore: endRow sem beginRow"));
    if (d.pendingCells != static_cast<int>(d.columns.size()))
        throw DbError(QStringLiteral("RowStore: linha com %1 células para %2 colunas")
                          .arg(d.pendingCells)
                          .arg(d.columns.size()));
    const auto size = static_cast<std::uint32_t>(d.pending.size());
    std::memcpy(d.pending.data(), &size, sizeof size);
    char* at = d.reserve(size);
    std::memcpy(at, d.pending.data(), size);
    rows_.push_back(at);
    d.dataBytes += size;
    d.pendingCells = -1;
}

void RowStore::appendRows(RowStore&& from)
{
    Impl& d = *d_;
    Impl& f = *from.d_;
    if (d.columns.empty()) {
        d.columns = f.columns;
        columnCount_ = static_cast<int>(d.columns.size());
    }
    else if (d.columns.size() != f.columns.size())
        throw DbError(QStringLiteral("RowStore: linhas de %1 colunas para %2 colunas")
                          .arg(f.columns.size())
                          .arg(d.columns.size()));
    if (!f.chunks.empty()) {
        // What is left of this store's last block stays unused: rows added
        // later go after the adopted ones.
        for (std::size_t i = 0; i < f.chunks.size(); ++i) {
            d.chunks.push_back(std::move(f.chunks[i]));
            d.chunkSizes.push_back(f.chunkSizes[i]);
        }
        d.chunkUsed = f.chunkUsed;
        rows_.insert(rows_.end(), from.rows_.begin(), from.rows_.end());
        d.dataBytes += f.dataBytes;
    }
    from.clear();
}

void RowStore::outOfRange(int row, int column)
{
    throw DbError(QStringLiteral("RowStore: célula (%1, %2) fora do resultado").arg(row).arg(column));
}

bool RowStore::isNull(int row, int column) const
{
    return cell(row, column).type == Cell::Type::Null;
}

Value RowStore::value(int row, int column) const
{
    const Cell c = cell(row, column);
    switch (c.type) {
    case Cell::Type::Integer:
        return Value(c.integer);
    case Cell::Type::Float:
        return Value(c.floating);
    case Cell::Type::DateTime:
        return Value(unpackDateTime(c.integer));
    case Cell::Type::Text:
        return Value(utf8Text(c.text));
    case Cell::Type::Null:
        break;
    }
    return Value();
}

std::string_view RowStore::textView(int row, int column) const
{
    return cell(row, column).text;
}

std::size_t RowStore::memoryBytes() const
{
    const Impl& d = *d_;
    std::size_t bytes = sizeof(Impl) + rows_.capacity() * sizeof(const char*)
        + d.chunkSizes.capacity() * (sizeof(std::size_t) + sizeof(std::unique_ptr<char[]>))
        + d.pending.capacity();
    for (std::size_t s : d.chunkSizes)
        bytes += s;
    for (const ColumnInfo& c : d.columns)
        bytes += sizeof c + static_cast<std::size_t>(c.name.capacity()) * sizeof(QChar);
    return bytes;
}

} // namespace rel::db
