// DemoWriter: the small tools the demo generator writes rows with.
//
// Insert wraps one prepared INSERT statement; calling it binds the arguments
// in order (integers, reals, texts, Null, optional values) and runs it. A
// Stamp is a naive wall-clock instant in milliseconds since 1970-01-01 00:00,
// formatted straight into the storage text of a date-time ("YYYY-MM-DD
// HH:MM:SS.mmm") without going through QDateTime: the generator writes
// millions of them.
//
// Internal to embedded/; failures throw rel::db::DbError.
#pragma once

#include "db/DbError.h"

#include <QDate>
#include <cstdint>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <string_view>

namespace rel::embedded::demo {

struct Null {};

using Stamp = std::int64_t;

constexpr Stamp kSecond = 1000;
constexpr Stamp kMinute = 60 * kSecond;
constexpr Stamp kHour = 60 * kMinute;
constexpr Stamp kDay = 24 * kHour;

// Midnight of a date.
inline Stamp stampOf(const QDate& date)
{
    return (date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * kDay;
}

// Writes the 23-character storage text of `t` into `out`.
inline void formatStamp(Stamp t, char out[24])
{
    std::int64_t days = t / kDay;
    std::int64_t ms = t % kDay;
    if (ms < 0) {
        ms += kDay;
        --days;
    }
    // Civil date from days since 1970-01-01 (proleptic Gregorian).
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    const auto y = static_cast<unsigned>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
    auto put = [&](int at, unsigned value, int width) {
        for (int i = width - 1; i >= 0; --i) {
            out[at + i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
    };
    const auto msOfDay = static_cast<unsigned>(ms);
    put(0, y, 4);
    out[4] = '-';
    put(5, m, 2);
    out[7] = '-';
    put(8, d, 2);
    out[10] = ' ';
    put(11, msOfDay / 3600000, 2);
    out[13] = ':';
    put(14, msOfDay / 60000 % 60, 2);
    out[16] = ':';
    put(17, msOfDay / 1000 % 60, 2);
    out[19] = '.';
    put(20, msOfDay % 1000, 3);
    out[23] = '\0';
}

// A date-time argument for Insert.
struct At {
    Stamp t;
};

class Insert {
public:
    Insert(sqlite3* db, const char* sql) : db_(db)
    {
        if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr) != SQLITE_OK)
            throw db::DbError(QString::fromUtf8(sqlite3_errmsg(db)));
    }
    ~Insert() { sqlite3_finalize(stmt_); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    // The arguments stay alive until the statement has run, so texts are
    // bound without copies.
    template <typename... Args>
    void operator()(const Args&... args)
    {
        static_assert(sizeof...(Args) <= kMaxColumns);
        int i = 0;
        (bind(++i, args), ...);
        if (sqlite3_step(stmt_) != SQLITE_DONE)
            throw db::DbError(QString::fromUtf8(sqlite3_errmsg(db_)));
        sqlite3_reset(stmt_);
    }

private:
    void check(int rc)
    {
        if (rc != SQLITE_OK)
            throw db::DbError(QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    void bind(int i, Null) { check(sqlite3_bind_null(stmt_, i)); }
    void bind(int i, int v) { check(sqlite3_bind_int64(stmt_, i, v)); }
    void bind(int i, std::int64_t v) { check(sqlite3_bind_int64(stmt_, i, v)); }
    void bind(int i, double v) { check(sqlite3_bind_double(stmt_, i, v)); }
    void bind(int i, std::string_view v)
    {
        check(sqlite3_bind_text(stmt_, i, v.data(), static_cast<int>(v.size()), SQLITE_STATIC));
    }
    void bind(int i, const char* v) { bind(i, std::string_view(v)); }
    void bind(int i, const std::string& v) { bind(i, std::string_view(v)); }
    void bind(int i, At v)
    {
        char* text = stamps_[i - 1];
        formatStamp(v.t, text);
        check(sqlite3_bind_text(stmt_, i, text, 23, SQLITE_STATIC));
    }
    // GCC 12 warns that an engaged optional "may be used uninitialized" once
    // this is inlined into a caller that builds the optional conditionally;
    // the value is only read when engaged.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    template <typename T>
    void bind(int i, const std::optional<T>& v)
    {
        if (v)
            bind(i, *v);
        else
            bind(i, Null{});
    }
#pragma GCC diagnostic pop

    static constexpr int kMaxColumns = 32;
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    char stamps_[kMaxColumns][24]; // date-time texts of the row being written
};

// Deterministic random numbers (xoshiro256**, seeded by splitmix64), so a
// seed gives the same database on every platform and library version.
class Random {
public:
    explicit Random(std::uint64_t seed)
    {
        for (auto& s : s_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            s = z ^ (z >> 31);
        }
    }
    std::uint64_t next()
    {
        const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
        const std::uint64_t t = s_[1] << 17;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = rotl(s_[3], 45);
        return result;
    }
    // Uniform integer in [lo, hi].
    std::int64_t range(std::int64_t lo, std::int64_t hi)
    {
        return lo + static_cast<std::int64_t>(next() % static_cast<std::uint64_t>(hi - lo + 1));
    }
    // Uniform real in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    bool chance(double p) { return unit() < p; }
    template <typename Container>
    const auto& pick(const Container& c)
    {
        return c[static_cast<std::size_t>(range(0, static_cast<std::int64_t>(std::size(c)) - 1))];
    }

private:
    static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
    std::uint64_t s_[4];
};

} // namespace rel::embedded::demo
