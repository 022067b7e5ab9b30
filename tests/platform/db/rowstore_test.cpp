// The row store keeps every cell's own type and value, NULLs included, across
// chunk boundaries and for rows larger than a chunk.
#include "db/DbError.h"
#include "db/RowStore.h"

#include <gtest/gtest.h>

#include <string>

namespace rel::db {
namespace {

// Columns: an integer, a string of size 50 and a date-time, in that order.
RowStore threeColumns()
{
    RowStore s;
    s.setColumns({{"Id", FieldKind::Integer, 0}, {"Nome", FieldKind::String, 50}, {"Quando", FieldKind::DateTime, 0}});
    return s;
}

// Typed adds and addValue() can fill a row. An empty text stays distinct from NULL, and
// milliseconds survive. textView() gives "" for a non-text cell.
TEST(RowStore, KeepsTypesValuesAndNulls)
{
    RowStore s = threeColumns();
    const QDateTime when = naiveDateTime(QDate(2012, 3, 5), QTime(14, 30, 0, 125));
    s.beginRow();
    s.addInteger(-7);
    s.addText("Transportadora Ávila");
    s.addDateTime(when);
    s.endRow();
    s.beginRow();
    s.addNull();
    s.addText("");
    s.addNull();
    s.endRow();
    s.beginRow();
    s.addValue(Value(2.5));
    s.addValue(Value());
    s.addValue(Value(QStringLiteral("fim")));
    s.endRow();

    ASSERT_EQ(s.rowCount(), 3);
    EXPECT_EQ(s.value(0, 0), Value(std::int64_t{-7}));
    EXPECT_EQ(s.value(0, 1).string(), QStringLiteral("Transportadora Ávila"));
    EXPECT_EQ(s.value(0, 2).dateTime().date(), QDate(2012, 3, 5));
    EXPECT_EQ(s.value(0, 2).dateTime().time(), QTime(14, 30, 0, 125));
    EXPECT_TRUE(s.isNull(1, 0));
    EXPECT_FALSE(s.isNull(1, 1)) << "an empty text is not NULL";
    EXPECT_EQ(s.value(1, 1), Value(QString()));
    EXPECT_TRUE(s.isNull(1, 2));
    EXPECT_EQ(s.value(2, 0), Value(2.5));
    EXPECT_TRUE(s.value(2, 1).isNull());
    EXPECT_EQ(s.textView(2, 2), "fim");
    EXPECT_EQ(s.textView(2, 0), "") << "textView is only for text cells";
}

TEST(RowStore, RowsSpanManyChunksAndHugeRowsFit)
{
    RowStore s = threeColumns();
    // 3 << 20 is 3,145,728 bytes.
    const std::string big(3 << 20, 'x'); // larger than one storage block
    for (int i = 0; i < 40000; ++i) {
        s.beginRow();
        s.addInteger(i);
        s.addText(i == 20000 ? std::string_view(big) : std::string_view("linha"));
        s.addDateTime(naiveDateTime(QDate(2000, 1, 1).addDays(i), QTime(23, 59, 59, 999)));
        s.endRow();
    }
    ASSERT_EQ(s.rowCount(), 40000);
    // Checks the rows on either side of the huge one as well as the first and last. Short texts
    // read back as 5 bytes.
    for (int i : {0, 19999, 20000, 20001, 39999}) {
        EXPECT_EQ(s.value(i, 0).integer(), i);
        EXPECT_EQ(s.textView(i, 1).size(), i == 20000 ? big.size() : 5u);
        EXPECT_EQ(s.value(i, 2).dateTime().date(), QDate(2000, 1, 1).addDays(i));
    }
    EXPECT_GT(s.memoryBytes(), big.size());
}

TEST(RowStore, DateTimesBeforeTheJulianEpochAndInvalidOnesRoundTrip)
{
    RowStore s;
    s.setColumns({{"D", FieldKind::DateTime, 0}});
    // Julian day -3 lies before the Julian epoch.
    const QDate ancient = QDate::fromJulianDay(-3);
    s.beginRow();
    s.addDateTime(naiveDateTime(ancient, QTime(6, 0)));
    s.endRow();
    s.beginRow();
    s.addDateTime(QDateTime());
    s.endRow();
    EXPECT_EQ(s.value(0, 0).dateTime().date(), ancient);
    EXPECT_EQ(s.value(0, 0).dateTime().time(), QTime(6, 0));
    EXPECT_TRUE(s.isNull(1, 0)) << "an invalid date-time is stored as NULL";
}

// A misuse throws instead of storing bad data.
TEST(RowStore, MisuseIsAnErrorNotCorruption)
{
    RowStore s = threeColumns();
    EXPECT_THROW(s.addInteger(1), DbError) << "cell outside a row";
    s.beginRow();
    s.addInteger(1);
    EXPECT_THROW(s.endRow(), DbError) << "row with too few cells";
    // The short row is dropped, not kept, so a new row can begin. An extra cell is refused without
    // losing the row, which still ends with 3 cells.
    s.beginRow();
    s.addInteger(1);
    s.addNull();
    s.addNull();
    EXPECT_THROW(s.addNull(), DbError) << "row with too many cells";
    s.endRow();
    // Only that one row counts. Indexes are checked on both ends, for both row and column.
    EXPECT_EQ(s.rowCount(), 1);
    EXPECT_THROW(s.value(1, 0), DbError);
    EXPECT_THROW(s.value(0, 3), DbError);
    EXPECT_THROW(s.value(-1, 0), DbError);
    EXPECT_THROW(s.value(0, -1), DbError);
}

} // namespace
} // namespace rel::db
