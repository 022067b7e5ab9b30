// Demo: builds a realistic, deterministic demo central database.
//
// generateDemo(path, options) writes a new database file: a Brazilian fleet
// of `vehicles` vehicles of five carriers (trackers of every model family
// and communication technology), the demo operators, and `days` days of
// traffic ending on `end` (default: today) -- positions along real highways
// every five minutes per vehicle, ignition cycles, logistic and thermometer
// events, exceptions and their handling, authorisations, messages both
// ways, telecommands, satellite logs, communication tests, operator
// sessions -- plus the configuration every report lists. The same options
// always give the same database. docs/CENTRAL_DATABASE.md describes it and
// lists the demo logins.
//
// The file must not exist yet (nothing is ever overwritten). Errors:
// std::invalid_argument for bad options, rel::db::DbError for the database.
#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

namespace rel::embedded {

struct DemoOptions {
    int vehicles = 30;
    int days = 7;
    std::uint64_t seed = 1;
    QDate end; // last day of the period; invalid = today
};

struct DemoResult {
    std::int64_t teleevents = 0;  // rows of tTeleEvento
    double loadSeconds = 0;       // writing the rows
    double indexSeconds = 0;      // creating the indexes afterwards
    std::int64_t fileBytes = 0;
    QDate firstDay, lastDay;      // the period covered
};

DemoResult generateDemo(const QString& path, const DemoOptions& options);

} // namespace rel::embedded
