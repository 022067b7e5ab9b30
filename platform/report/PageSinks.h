// PageSinks: passing finished pages on (PageSink, PageModel.h) without
// holding the report -- how a batch run writes a long report.
//
//   TextSink        each page's text (pageText) into a file, pages separated
//                   by a form feed: the batch runner's text dump.
//   PageFanOut      the same pages to several sinks (PDF and text in one run).
//   BackgroundSink  hands the pages to another sink on a worker thread
//                   through a bounded queue: the layout goes on with the next
//                   pages while the worker renders, compresses and writes.
//
// The layout stays the one pass of Layout.h; these only decide where its
// pages go. Errors are ReportError; a BackgroundSink rethrows the worker's
// failure from its next pageDone() or from finish().
#pragma once

#include "report/PageModel.h"

#include <QFile>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace rel::report {

class TextSink : public PageSink {
public:
    explicit TextSink(const QString& path); // throws ReportError
    void pageDone(const PreparedReport& report, Page&& page) override;
    void finish(); // flushes and closes; throws ReportError

private:
    [[noreturn]] void fail();
    QFile file_;
    bool first_ = true;
};

class PageFanOut : public PageSink {
public:
    explicit PageFanOut(std::vector<PageSink*> targets) : targets_(std::move(targets)) {}
    void pageDone(const PreparedReport& report, Page&& page) override;

private:
    std::vector<PageSink*> targets_;
};

class BackgroundSink : public PageSink {
public:
    // `depth`: pages waiting at most; the layout waits when the worker lags.
    // While the rows are still being read, the worker shares a core with
    // the reading and falls behind; it catches up once they are in. A few
    // thousand pages of a long report (some 10 KB each) wait meanwhile.
    explicit BackgroundSink(PageSink& target, std::size_t depth = 1024);
    ~BackgroundSink() override; // stops the worker; pages not yet written are dropped
    BackgroundSink(const BackgroundSink&) = delete;
    BackgroundSink& operator=(const BackgroundSink&) = delete;

    void pageDone(const PreparedReport& report, Page&& page) override;
    // A page the worker has written, emptied: its buffers stay with the
    // layout's thread instead of being freed by the worker's (the two
    // would contend for the allocator's lock on every page).
    Page blankPage() override;
    // Waits until the target has every page. Throws the worker's failure.
    void finish();

private:
    struct Item {
        Page page;
        QString title;
        PageSetup setup;
        std::optional<std::vector<StyleInfo>> styles; // when new styles came
    };
    void work();
    void rethrow(); // with the mutex held

    PageSink& target_;
    const std::size_t depth_;
    std::mutex mutex_;
    std::condition_variable hasWork_; // the worker waits for pages
    std::condition_variable hasRoom_; // the layout waits for room, finish() for the end
    std::deque<Item> queue_;
    std::vector<Page> spares_; // written pages, emptied, for blankPage()
    std::size_t stylesSent_ = 0;
    bool closing_ = false;
    bool busy_ = false;
    std::exception_ptr failure_;
    std::thread worker_;
};

} // namespace rel::report
