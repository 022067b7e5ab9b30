// Date-time texts are wall-clock times, as the central stores them: the
// local time zone's rules neither shift nor invalidate them.
#include "vocab/Formatting.h"

#include "LocalTimeZone.h"

#include <QString>
#include <gtest/gtest.h>

namespace rel::vocab {
namespace {

// Brazil's clocks skipped 04/11/2018 00:00-01:00; a time stored in that
// hour is a time like any other.
TEST(DateOrDashWallClock, ATimeSkippedByDaylightSavingReads)
{
    const testing::LocalTimeZone zone(testing::kSaoPaulo);
    EXPECT_EQ(DateOrDash(QStringLiteral("04/11/2018 00:30:00")), QStringLiteral("04/11/2018 00:30:00"));
    EXPECT_EQ(DateOrDash(QStringLiteral("04/11/2018 00:30")), QStringLiteral("04/11/2018 00:30"));
}

} // namespace
} // namespace rel::vocab
