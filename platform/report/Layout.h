// Layout: the one pass that turns a declared Report into prepared pages.
//
// prepare(report) runs the whole pass and returns the pages; the preview
// uses a Layouter instead, which lays out a few rows per call so the first
// page can be shown while the rest is still being prepared from the event
// loop. Both give the same pages: every band's handlers run once per printed
// instance, its content is measured once, and the result is then placed
// (moved to the next page, or split across pages when taller than one).
//
// The order for each row of the driving dataset: group footers whose value
// changes at the next row close (while the dataset still stands on the
// group's last row), the dataset moves on, group headers whose value changed
// print (a new page first when the group forces it), then the detail band,
// its child, and its sub-details. At the end the open groups close and the
// summary prints. Each page starts with the page-start handler, the page
// header (unless it is the first page and firstPageHeader is off) and the
// column header; it ends with the page footer (unless it is the last page
// and lastPageFooter is off). Bands never overlap the page footer's space.
//
// Text is measured with the report fonts, so a QGuiApplication must exist
// (the batch runner uses the offscreen platform).
//
// Errors: anything thrown by a handler or a dataset stops the pass with a
// ReportError carrying that message; the Report and its queries are left as
// the failure found them, ready to be prepared again. Captions handlers set
// while rows print are put back at the end of every pass (finished, failed
// or abandoned), so a second pass starts from the declared captions.
#pragma once

#include "report/PageModel.h"
#include "report/Report.h"

#include <memory>
#include <vector>

namespace rel::report {

// One textual control of a printed band instance, with the text it printed
// (after its print handler). Disabled controls are not listed.
struct PrintedText {
    const Control* control;
    QString text;
};

// Told of every band instance as it prints (header and footer bands once
// per page), after its handlers ran: the spreadsheet export reads the
// report through this (Table.h).
class BandObserver {
public:
    virtual ~BandObserver() = default;
    virtual void bandPrinted(const Band& band, const std::vector<PrintedText>& texts) = 0;
};

// What the pass keeps besides the pages: the band boxes (Page::bands) cost
// memory on long reports and only the layout check reads them.
enum class Keep { Pages, PagesAndBandBoxes };

// Prepares every page. Throws ReportError.
PreparedReport prepare(Report& report, Keep keep = Keep::Pages, BandObserver* observer = nullptr);
// The same pass handing each finished page to `sink` instead of keeping it;
// the result holds title, paper and styles but no page. Pages numbers are
// the same: the page model has no "page X of Y", so no page waits for the
// total. Throws ReportError (also for what the sink throws).
PreparedReport prepare(Report& report, PageSink& sink, BandObserver* observer = nullptr);

class Layouter {
public:
    // With a sink, finished pages go to it and leave the result.
    explicit Layouter(Report& report, Keep keep = Keep::Pages, BandObserver* observer = nullptr,
                      PageSink* sink = nullptr);
    ~Layouter();
    Layouter(const Layouter&) = delete;
    Layouter& operator=(const Layouter&) = delete;

    // Lays out up to `rows` rows of the driving dataset (at least one step);
    // returns true once the report is complete. Throws ReportError.
    bool advance(int rows);
    bool finished() const;

    // Pages whose layout is final (all of them once finished()).
    int completedPages() const;
    // The pages so far; only the first completedPages() are final.
    const PreparedReport& result() const;
    // Moves the finished result out.
    PreparedReport take();

    // Progress, in rows of the driving dataset; the total grows while the
    // dataset is still reading its rows.
    int rowsDone() const;
    int rowsTotal() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

} // namespace rel::report
