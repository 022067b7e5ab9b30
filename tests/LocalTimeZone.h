// Runs a test under another local time zone (TZ), restoring the previous one
// when it ends. Used to show that period bounds are wall-clock values that
// daylight-saving rules never shift or invalidate.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <ctime>

namespace rel::testing {

class LocalTimeZone {
public:
    explicit LocalTimeZone(const char* zone) : had_(qEnvironmentVariableIsSet("TZ")), previous_(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~LocalTimeZone()
    {
        if (had_)
            qputenv("TZ", previous_);
        else
            qunsetenv("TZ");
        tzset();
    }
    LocalTimeZone(const LocalTimeZone&) = delete;
    LocalTimeZone& operator=(const LocalTimeZone&) = delete;

private:
    bool had_;
    QByteArray previous_;
};

// Brazil's clocks went from 00:00 to 01:00 on 04/11/2018: that midnight and
// the following hour never existed as local times.
inline constexpr const char* kSaoPaulo = "America/Sao_Paulo";

} // namespace rel::testing
