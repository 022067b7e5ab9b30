// Pins the default locale to pt_BR for one test and restores it afterwards.
#pragma once

#include <QLocale>
#include <gtest/gtest.h>

namespace rel::db::testing {


struct PinnedLocale {
    PinnedLocale() { QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil)); }
    ~PinnedLocale() { QLocale::setDefault(saved); }
    QLocale saved;
};

} // namespace rel::db::testing
