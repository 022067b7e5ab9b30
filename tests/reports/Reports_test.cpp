// The registry the program and relatorios-batch build holds a report for
// every row of the dispatch table: no entry of the catalogue can reach the
// dispatcher without one.
#include "reports/Reports.h"

#include "app/core/Dispatch.h"
#include "data/ReportRegistry.h"

#include <gtest/gtest.h>

namespace rel::reports::testing {
namespace {

TEST(Registry, EveryDispatchRowHasAReport)
{
    data::ReportRegistry registry;
    registerReports(registry);
    for (const app::DispatchRow& row : app::dispatchTable()) {
        const data::ReportRegistration* report = registry.find(QString::fromLatin1(row.entry), row.variant);
        ASSERT_NE(report, nullptr) << row.entry << " variant " << row.variant;
        EXPECT_TRUE(report->builder) << row.entry;
        EXPECT_TRUE(report->form) << row.entry;
    }
}

} // namespace
} // namespace rel::reports::testing
