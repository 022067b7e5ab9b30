// The batch runner's background writer: every page the layout hands over
// reaches the target once, in order, however few or many there are and
// however small the queue; a failing target stops the run with its error.
#include "report/PageSinks.h"
#include "report/ReportError.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace rel::report {
namespace {

// Records the text of each page it gets; fails at page `failAt` (1-based).
struct Recorder final : PageSink {
    QStringList seen;
    int failAt = 0;
    bool slow = false;
    void pageDone(const PreparedReport& report, Page&& page) override
    {
        if (slow)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        seen << report.title + u':' + page.text;
        if (int(seen.size()) == failAt)
            throw ReportError(QStringLiteral("disco cheio"));
    }
};

Page pageWith(int n)
{
    Page p;
    p.text = QString::number(n);
    return p;
}

TEST(BackgroundSink, EveryPageReachesTheTargetInOrder)
{
    struct Case {
        int pages;
        std::size_t depth;
        bool slowTarget;
    };
    // Fewer pages than wake the worker on their own, exactly that many, a
    // queue of one, and a target slower than the layout (the queue fills).
    const Case cases[] = {{0, 64, false}, {1, 64, false}, {15, 64, false}, {16, 64, false},
                          {5, 1, false},  {100, 64, false}, {40, 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pages << " pages, depth " << c.depth);
        Recorder target;
        target.slow = c.slowTarget;
        PreparedReport report;
        report.title = QStringLiteral("T");
        QStringList expected;
        {
            BackgroundSink sink(target, c.depth);
            // The worker idle, asleep until pages come.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            for (int n = 1; n <= c.pages; ++n) {
                sink.pageDone(report, pageWith(n));
                expected << QStringLiteral("T:%1").arg(n);
            }
            sink.finish();
            EXPECT_EQ(target.seen, expected) << "all written once finish() returns";
        }
    }
}

TEST(BackgroundSink, AFailingTargetStopsTheRunWithItsError)
{
    Recorder target;
    target.failAt = 2;
    PreparedReport report;
    BackgroundSink sink(target, 16);
    bool thrown = false;
    try {
        for (int n = 1; n <= 50; ++n)
            sink.pageDone(report, pageWith(n));
        sink.finish();
    } catch (const ReportError& e) {
        thrown = true;
        EXPECT_EQ(e.message(), QStringLiteral("disco cheio"));
    }
    EXPECT_TRUE(thrown);
    EXPECT_EQ(target.seen.size(), 2) << "no page is written after the failure";
}

TEST(BackgroundSink, PagesHandedBackForReuseComeEmpty)
{
    // The layout fills the pages blankPage() gives, as it does a report's:
    // appending. A written page that came back with its old content would
    // print it again on the next one.
    Recorder target;
    PreparedReport report;
    report.title = QStringLiteral("T");
    QStringList expected;
    {
        BackgroundSink sink(target, 2);
        for (int n = 1; n <= 40; ++n) {
            Page p = sink.blankPage();
            EXPECT_TRUE(p.text.isEmpty() && p.runs.empty() && p.lines.empty() && p.images.empty() && p.bands.empty())
                << "page " << n;
            p.text += QString::number(n);
            p.runs.push_back({0, 10, 5, 0, std::uint16_t(p.text.size()), 0});
            p.lines.push_back({});
            sink.pageDone(report, std::move(p));
            expected << QStringLiteral("T:%1").arg(n);
        }
        sink.finish();
    }
    EXPECT_EQ(target.seen, expected);
}

} // namespace
} // namespace rel::report
