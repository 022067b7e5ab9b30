/*
 * Passes finished pages on. TextSink appends each page's text to a file. PageFanOut gives every
 * target the page, copying it for all but the last. BackgroundSink queues pages under one mutex:
 * the layout thread pushes in pageDone and blocks when the queue holds `depth_` pages, while the
 * worker pops them, calls the target and returns emptied pages through blankPage(). A worker
 * failure is kept and rethrown by the next pageDone() or by finish(), and finish() must run before
 * destruction or queued pages are dropped.
 */
#include "report/PageSinks.h"

#include "report/ReportError.h"

#include <algorithm>

namespace rel::report {

namespace {

// Pages queued before an idle worker is woken.
constexpr std::size_t kWakeAfter = 16;
// Written pages kept for the layout to reuse.
constexpr std::size_t kSpares = 8;

} // namespace

TextSink::TextSink(const QString& path) : file_(path)
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail();
}

void TextSink::pageDone(const PreparedReport& report, Page&& page)
{
    // The form feed goes before every page but the first, so the file has no trailing separator.
    if ((!first_ && file_.write("\f") != 1) || file_.write(pageText(page, report.styles).toUtf8()) < 0)
        fail();
    first_ = false;
}

void TextSink::finish()
{
    if (!file_.flush())
        fail();
    file_.close();
}

void TextSink::fail()
{
    throw ReportError(QStringLiteral("Não foi possível gravar \"%1\": %2").arg(file_.fileName(), file_.errorString()));
}

void PageFanOut::pageDone(const PreparedReport& report, Page&& page)
{
    for (std::size_t i = 0; i < targets_.size(); ++i)
        targets_[i]->pageDone(report, i + 1 < targets_.size() ? Page(page) : std::move(page));
}

BackgroundSink::BackgroundSink(PageSink& target, std::size_t depth)
    : target_(target), depth_(std::max<std::size_t>(depth, 1)), worker_([this] { work(); })
{
}

BackgroundSink::~BackgroundSink()
{
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
        // The worker sees closing_ on its next wait and returns; a page it is already writing is
        // finished before join() returns.
        queue_.clear();
    }
    hasWork_.notify_all();
    worker_.join();
}

void BackgroundSink::rethrow()
{
    if (failure_)
        std::rethrow_exception(failure_);
}

void BackgroundSink::pageDone(const PreparedReport& report, Page&& page)
{
    Item item{std::move(page), report.title, report.page, std::nullopt};
    std::unique_lock lock(mutex_);
    // A failure ends the wait too, since the worker clears the queue and stops freeing room.
    hasRoom_.wait(lock, [this] { return queue_.size() < depth_ || failure_; });
    rethrow();
    // Styles are only appended: send the list again only when it grew.
    if (report.styles.size() != stylesSent_) {
        item.styles = report.styles;
        stylesSent_ = report.styles.size();
    }
    queue_.push_back(std::move(item));
    // An idle worker is woken for a few pages at a time, not for each one:
    // waking a thread costs the layout a system call.
    const bool wake = queue_.size() >= std::min<std::size_t>(kWakeAfter, depth_);
    lock.unlock();
    if (wake)
        hasWork_.notify_one();
}

Page BackgroundSink::blankPage()
{
    std::lock_guard lock(mutex_);
    if (spares_.empty())
        return {};
    Page page = std::move(spares_.back());
    spares_.pop_back();
    return page;
}

void BackgroundSink::finish()
{
    hasWork_.notify_one(); // the last pages, however few
    std::unique_lock lock(mutex_);
    // busy_ covers the page that was popped but not yet written.
    hasRoom_.wait(lock, [this] { return (queue_.empty() && !busy_) || failure_; });
    rethrow();
}

void BackgroundSink::work()
{
    PreparedReport header; // the worker's own copy: title, paper, styles
    for (;;) {
        std::unique_lock lock(mutex_);
        hasWork_.wait(lock, [this] { return !queue_.empty() || closing_; });
        if (closing_)
            return;
        Item item = std::move(queue_.front());
        queue_.pop_front();
        busy_ = true;
        lock.unlock();
        hasRoom_.notify_one();

        header.title = item.title;
        header.page = item.setup;
        if (item.styles)
            header.styles = std::move(*item.styles);
        std::exception_ptr failed;
        try {
            target_.pageDone(header, std::move(item.page));
        } catch (...) {
            failed = std::current_exception();
        }

        // Whatever buffers the target left in the page are emptied and, up to kSpares, kept for
        // reuse.
        Page& spare = item.page;
        spare.clear();

        lock.lock();
        busy_ = false;
        if (failed) {
            failure_ = failed;
            queue_.clear();
        } else if (spares_.size() < kSpares) {
            spares_.push_back(std::move(spare));
        }
        lock.unlock();
        hasRoom_.notify_one();
    }
}

} // namespace rel::report
