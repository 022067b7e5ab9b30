// Report: the declaration of a banded report -- page setup, bands, controls
// and handlers -- as data.
//
// A report form builds one Report, binds it to its (already open) driving
// query and hands it to the engine: prepare() (Layout.h) lays it out into a
// PreparedReport; the preview (platform/preview) and the renderers
// (Render.h) paint that.
//
//   Report r;
//   r.dataset = &dm.QryVeic;
//   r.page.orientation = PageSetup::Orientation::Landscape;
//   Band& head = r.addBand(BandKind::PageHeader, 90);
//   head.label({0, 0, 300, 16}, "RELAÇÃO DE VEÍCULOS").setBold();
//   Band& grp = r.addGroup("QryVeic.Transportadora", 0, /*forceNewPage=*/true);
//   Band& det = r.addBand(BandKind::Detail, 48);
//   Control& serie = det.dataText({0, 16, 80, 14}, dm.QryVeic, "IdTerminal");
//   serie.printHandler = [&](QString& text) { ... };
//
// Ownership: the Report owns its bands, a Band owns its controls (stable
// addresses: keep Control& / Band& references in handlers). Datasets are
// borrowed and must stay open while the report is prepared.
//
// Coordinates are design pixels (1/96 inch, see PageModel.h), relative to
// the band's top-left corner inside the page margins.
//
// Handlers run on the caller's thread during preparation, each exactly once
// per printed band instance. A handler may change captions, visibility and
// pictures of any control, read or move any query (moving the driving
// dataset changes the row the engine continues from) and run its own
// queries. Anything a handler throws aborts the preparation with a
// ReportError carrying its message.
#pragma once

#include "report/PageModel.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace rel::db {
class Query;
}

namespace rel::report {

enum class BandKind {
    PageHeader, Title, ColumnHeader, GroupHeader, Detail, SubDetail, Child,
    GroupFooter, Summary, PageFooter
};

enum class ControlKind {
    Label,      // caption, fixed or set at run time
    DataText,   // the text of a field of a dataset
    Expression, // text supplied by its print handler
    SystemData, // page number, date, time
    Image,      // picture stretched to the box
    Memo,       // one line per carriage-return-separated piece, each wrapped
    Shape,      // only its frame lines
};

enum class SystemField { PageNumber, Date, Time, DateTime };

// Lines along the sides of a control's or band's box.
struct Frame {
    bool top = false, bottom = false, left = false, right = false;
    LineStyle style = LineStyle::Solid;
    float width = 1;

    bool any() const { return top || bottom || left || right; }
    static Frame box(LineStyle s = LineStyle::Solid, float w = 1) { return {true, true, true, true, s, w}; }
    static Frame topLine(LineStyle s = LineStyle::Solid, float w = 1) { return {true, false, false, false, s, w}; }
    static Frame bottomLine(LineStyle s = LineStyle::Solid, float w = 1) { return {false, true, false, false, s, w}; }
};

// Receives the text about to print; may replace it.
using PrintHandler = std::function<void(QString& text)>;
// Runs before a band prints; setting printBand = false suppresses it.
using BeforePrintHandler = std::function<void(bool& printBand)>;

class Control {
public:
    QString name;
    ControlKind kind = ControlKind::Label;
    QRectF rect; // in the band
    Font font;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool wordWrap = false;    // break lines at blanks within the width
    bool autoStretch = false; // with wordWrap: the band grows to show every line
    // A text cut by its box's height (no autoStretch) ends its last shown
    // line with this mark, so the reader sees that it goes on; empty: none.
    QString cutMark;
    bool enabled = true;      // a disabled control prints nothing (handlers still don't run)
    QString caption;          // Label caption; Memo text; SystemData prefix
    const db::Query* dataset = nullptr; // DataText
    QString field;                      // DataText
    SystemField system = SystemField::PageNumber;
    std::shared_ptr<const QImage> picture; // Image
    Frame frame;
    PrintHandler printHandler;
    // The column's name in the spreadsheet view (Table.h) where the page
    // prints no heading that says what the column holds; empty: the
    // printed heading.
    QString heading;

    // Fluent setters for declaring layouts in few lines.
    Control& setBold(bool on = true) { font.bold = on; return *this; }
    Control& setUnderline(bool on = true) { font.underline = on; return *this; }
    Control& setFontSize(qreal points) { font.pointSize = points; return *this; }
    Control& setAlignment(Qt::Alignment a) { alignment = a; return *this; }
    Control& setWordWrap(bool stretch) { wordWrap = true; autoStretch = stretch; return *this; }
    Control& setCutMark(QString mark) { cutMark = std::move(mark); return *this; }
    Control& setFrame(Frame f) { frame = f; return *this; }
    Control& setName(QString n) { name = std::move(n); return *this; }
    Control& setHeading(QString h) { heading = std::move(h); return *this; }
    Control& onPrint(PrintHandler h) { printHandler = std::move(h); return *this; }
};

class Band {
public:
    BandKind kind = BandKind::Detail;
    QString name;
    qreal height = 0; // design height; stretching controls may grow it
    bool enabled = true;
    Frame frame;
    BeforePrintHandler beforePrint;

    // GroupHeader: the field whose change starts a group ("Query.Field" or
    // "Field", looked up in the rows the group belongs to), its footer band
    // (may be null) and whether each new group starts a page.
    QString groupExpression;
    Band* footer = nullptr;
    bool forceNewPage = false;
    // GroupHeader and SubDetail: whose rows they follow -- nullptr for the
    // report's driving dataset, otherwise a SubDetail band.
    Band* master = nullptr;
    // SubDetail: its own dataset; for each row of the master it prints once
    // per row of this dataset (linked queries re-run on the master's move).
    db::Query* dataset = nullptr;
    // SubDetail: its heading, printed once before its first row (only when
    // it has rows, or when printIfEmpty); and whether an open dataset
    // without rows still prints the heading and the band once, with empty
    // fields.
    Band* header = nullptr;
    bool printIfEmpty = false;
    // The child band continuing this band (printed right after it).
    Band* child = nullptr;

    std::vector<std::unique_ptr<Control>> controls;

    Control& label(QRectF rect, QString caption);
    Control& dataText(QRectF rect, const db::Query& query, QString field);
    Control& expression(QRectF rect, PrintHandler handler);
    Control& systemData(QRectF rect, SystemField what, QString prefix = {});
    Control& image(QRectF rect, std::shared_ptr<const QImage> picture = {});
    Control& memo(QRectF rect);
    Control& shape(QRectF rect, Frame frame);

    Control* findControl(const QString& controlName) const;

private:
    Control& add(ControlKind kind, QRectF rect);
};

class Report {
public:
    Report();
    ~Report();
    Report(const Report&) = delete;
    Report& operator=(const Report&) = delete;

    QString title;
    PageSetup page;
    bool firstPageHeader = true; // page header on the first page too
    bool lastPageFooter = true;  // page footer on the last page too
    bool printIfEmpty = false;   // an empty dataset still prints the frame
    db::Query* dataset = nullptr; // null: the detail prints once
    std::function<void()> onStartPage; // before each page's header

    // Bands print in kind order; group headers in the order they are added
    // (outermost first), sub-details likewise.
    Band& addBand(BandKind kind, qreal height, QString name = {});
    Band& addGroup(QString expression, qreal height, bool forceNewPage = false, Band* master = nullptr);
    Band& addGroupFooter(Band& groupHeader, qreal height);
    Band& addSubDetail(db::Query& dataset, qreal height, Band* master = nullptr);
    Band& addChild(Band& parent, qreal height);
    Band& addSubDetailHeader(Band& subDetail, qreal height);

    const std::vector<std::unique_ptr<Band>>& bands() const { return bands_; }
    Band* findBand(BandKind kind) const; // the first of that kind
    Control* findControl(const QString& controlName) const;

    // The page being laid out, from 1 (0 outside preparation).
    int pageNumber() const { return pageNumber_; }

private:
    friend class Layouter;
    std::vector<std::unique_ptr<Band>> bands_;
    int pageNumber_ = 0;
};

} // namespace rel::report
