// Table: a prepared report as a spreadsheet -- one row per printed detail
// line, for every report at once, read while the layout pass runs.
//
//   std::vector<TableSink*> sinks{&csv, &xlsx};
//   TableCollector table(report, sinks);
//   PreparedReport pages = prepare(report, &table);
//   table.finish();
//
// Rows. Every printed instance of a list band -- the detail band, or a
// sub-detail band that has no sub-details of its own -- is one row; its
// child bands continue the same row. Columns are the textual controls of
// the bands in reading order (top to bottom, left to right), each holding
// the text it printed after every handler, so a value a handler formats or
// replaces exports as the user saw it. Before a list band's own columns
// come the enclosing values: the group headers' controls (carrier,
// vehicle...) and, for a sub-detail, the band of its master row. A master
// row whose sub-details printed nothing still gives one row. Totals (group
// footers, summary) and the page frame are not rows.
//
// Captions that only label a value ("Placa:") are not columns: a label
// whose printed text is the caption it had when the collector was made and
// that has no print handler is static; one a handler set is a value. Bands
// first printed after the first row are judged by the handler alone.
//
// Headings. A column is headed by the static text printed above it before
// the first row -- in the page header, the column header, the sub-detail's
// heading or a group header -- whose box overlaps the column's box
// horizontally (texts ending in ":" label values, not columns): the lowest
// such text, with the texts stacked right above
// it in the same band (two-line headings; a record printed on at least as
// many lines takes the heading line of its own line). Before that, a static
// label left of the value on its line ("Placa:"), without the colon; after
// it, the control's name; then "Coluna N". Cells are trimmed.
//
// Streaming: rows go to the sinks as they print (the header row just
// before the first row), so exporting holds no copy of the table.
#pragma once

#include "report/Layout.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace rel::report {

// Receives the table: header once, before any row (also when there are
// no rows), then every row with one cell per heading. Throws ReportError
// when it cannot write.
class TableSink {
public:
    virtual ~TableSink() = default;
    virtual void header(const QStringList& headings) = 0;
    virtual void row(const QStringList& cells) = 0;
};

class TableCollector final : public BandObserver {
public:
    TableCollector(const Report& report, std::vector<TableSink*> sinks);
    ~TableCollector() override;

    void bandPrinted(const Band& band, const std::vector<PrintedText>& texts) override;
    // After the layout pass: the last row out, the header when no row printed.
    void finish();

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// A cell's printed text read as the value it shows, for typed spreadsheet
// cells: pt-BR numbers ("1.234,5", "-23,55") and dates ("dd/mm/aaaa" with an
// optional "hh:nn" or "hh:nn:ss"). Codes with leading zeros stay text.
struct CellValue {
    enum class Kind { Text, Number, Date, DateTime };
    Kind kind = Kind::Text;
    double number = 0;
    QDateTime dateTime;
};
CellValue readCell(const QString& text);

} // namespace rel::report
