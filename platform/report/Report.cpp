/*
 * Builds the in-memory declaration of a banded report. Each Band helper creates a control through
 * add() and then sets the fields its kind uses. Each Report add* function creates a band through
 * addBand() and then wires its links to groups, footers, children or masters. Bands and controls
 * are held through unique_ptr, so returned references stay valid as the vectors grow. Lookups are
 * linear and return the first match in the order things were added.
 */
#include "report/Report.h"

namespace rel::report {

Control& Band::add(ControlKind kind, QRectF rect)
{
    // Heap allocation keeps the control's address fixed when controls reallocates, so the returned
    // reference lasts as long as the band.
    auto control = std::make_unique<Control>();
    control->kind = kind;
    control->rect = rect;
    controls.push_back(std::move(control));
    return *controls.back();
}

Control& Band::label(QRectF rect, QString caption)
{
    Control& c = add(ControlKind::Label, rect);
    c.caption = std::move(caption);
    return c;
}

Control& Band::dataText(QRectF rect, const db::Query& query, QString field)
{
    Control& c = add(ControlKind::DataText, rect);
    // The query is only pointed to, so it must outlive this control.
    c.dataset = &query;
    c.field = std::move(field);
    return c;
}

Control& Band::expression(QRectF rect, PrintHandler handler)
{
    Control& c = add(ControlKind::Expression, rect);
    c.printHandler = std::move(handler);
    return c;
}

Control& Band::systemData(QRectF rect, SystemField what, QString prefix)
{
    Control& c = add(ControlKind::SystemData, rect);
    c.system = what;
    // For system data, caption holds the prefix printed before the value.
    c.caption = std::move(prefix);
    return c;
}

Control& Band::image(QRectF rect, std::shared_ptr<const QImage> picture)
{
    Control& c = add(ControlKind::Image, rect);
    c.picture = std::move(picture);
    return c;
}

Control& Band::memo(QRectF rect)
{
    Control& c = add(ControlKind::Memo, rect);
    // A memo turns word wrapping on by default.
    c.wordWrap = true;
    return c;
}

Control& Band::shape(QRectF rect, Frame f)
{
    Control& c = add(ControlKind::Shape, rect);
    c.frame = f;
    return c;
}

// Controls are searched in the order they were added; an empty name matches the first unnamed
// control.
Control* Band::findControl(const QString& controlName) const
{
    for (const auto& c : controls)
        if (c->name == controlName)
            return c.get();
    return nullptr;
}

Report::Report() = default;
Report::~Report() = default;

Band& Report::addBand(BandKind kind, qreal height, QString name)
{
    auto band = std::make_unique<Band>();
    band->kind = kind;
    band->height = height;
    band->name = std::move(name);
    bands_.push_back(std::move(band));
    return *bands_.back();
}

Band& Report::addGroup(QString expression, qreal height, bool forceNewPage, Band* master)
{
    Band& b = addBand(BandKind::GroupHeader, height);
    b.groupExpression = std::move(expression);
    b.forceNewPage = forceNewPage;
    b.master = master;
    return b;
}

Band& Report::addGroupFooter(Band& groupHeader, qreal height)
{
    Band& b = addBand(BandKind::GroupFooter, height);
    // The footer takes the header's master, so it follows the same rows.
    b.master = groupHeader.master;
    // Any earlier footer link is replaced; that band remains in bands_.
    groupHeader.footer = &b;
    return b;
}

Band& Report::addSubDetail(db::Query& query, qreal height, Band* master)
{
    Band& b = addBand(BandKind::SubDetail, height);
    b.dataset = &query;
    b.master = master;
    return b;
}

Band& Report::addChild(Band& parent, qreal height)
{
    Band& b = addBand(BandKind::Child, height);
    // The parent's previous child link, if any, is replaced; the older band stays in bands_.
    parent.child = &b;
    return b;
}

Band& Report::addSubDetailHeader(Band& subDetail, qreal height)
{
    // Printed only through its sub-detail, like a child through its parent.
    Band& b = addBand(BandKind::Child, height);
    subDetail.header = &b;
    return b;
}

Band* Report::findBand(BandKind kind) const
{
    // Bands are checked in the order they were added.
    for (const auto& b : bands_)
        if (b->kind == kind)
            return b.get();
    return nullptr;
}

Control* Report::findControl(const QString& controlName) const
{
    // Bands are searched in the order they were added, then the controls within each band, so a
    // duplicate name resolves to its earliest occurrence.
    for (const auto& b : bands_)
        if (Control* c = b->findControl(controlName))
            return c;
    return nullptr;
}

} // namespace rel::report
