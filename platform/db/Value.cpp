/*
 * Packs a date and time into one integer, julian day times milliseconds per day plus milliseconds
 * of the day (an invalid time counts as midnight), and unpacks it with floor division into naive
 * date-times.
 */
#include "db/Value.h"

namespace rel::db {

namespace {
constexpr std::int64_t kMsecsPerDay = 86'400'000;

// Floor division, so dates before the julian epoch still round-trip.
std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    const std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}
} // namespace

QDateTime naiveDateTime(const QDate& date, const QTime& time)
{
    return QDateTime(date, time, Qt::UTC);
}

std::int64_t packDateTime(const QDate& date, const QTime& time)
{
    return date.toJulianDay() * kMsecsPerDay + (time.isValid() ? time.msecsSinceStartOfDay() : 0);
}

QDate unpackDate(std::int64_t packed)
{
    return QDate::fromJulianDay(floorDiv(packed, kMsecsPerDay));
}

QTime unpackTime(std::int64_t packed)
{
    // Subtracting the floored day keeps the remainder in 0..86399999: packed -1 gives day -1 and
    // 86399999 ms, the last millisecond of the day before.
    return QTime::fromMSecsSinceStartOfDay(static_cast<int>(packed - floorDiv(packed, kMsecsPerDay) * kMsecsPerDay));
}

QDateTime unpackDateTime(std::int64_t packed)
{
    return naiveDateTime(unpackDate(packed), unpackTime(packed));
}

} // namespace rel::db
