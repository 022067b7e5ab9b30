// Spreadsheet files from a report's table (Table.h), written row by row.
//
// CsvWriter: as spreadsheets in Brazil open it -- UTF-8 with a byte order
// mark, ";" between cells, lines ending in CRLF, a cell quoted when it holds
// ";", a quote or a line break (quotes doubled). Cells are the printed
// texts, so numbers keep their decimal comma.
//
// XlsxWriter: one sheet named after the report (cut to the 31 characters a
// sheet name may have, without the characters it may not), a bold header
// row frozen at the top, printed numbers as numbers and printed dates as
// date cells in "dd/mm/aaaa hh:mm:ss" (or "dd/mm/aaaa"), every other cell as
// text; column widths from the longest text; the report's criteria as the
// document's comments and custom properties. libxlsxwriter writes in its
// constant-memory mode: each row goes to a temporary file as soon as it is
// complete.
//
// Both throw ReportError with a message for the user when the file cannot
// be written; close() finishes the file (the destructor of an unclosed
// writer leaves what it wrote, for a failed run).
#pragma once

#include "report/Table.h"

#include <QFile>
#include <QString>
#include <utility>
#include <vector>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace rel::report {

class CsvWriter final : public TableSink {
public:
    explicit CsvWriter(const QString& path);
    void header(const QStringList& headings) override;
    void row(const QStringList& cells) override;
    void close();

private:
    void line(const QStringList& cells);
    void fail();
    QFile file_;
};

// Name and value of one criterion of the run ("Transportadora", "*").
using Criterion = std::pair<QString, QString>;

class XlsxWriter final : public TableSink {
public:
    XlsxWriter(const QString& path, const QString& sheetName, const std::vector<Criterion>& criteria);
    ~XlsxWriter() override;
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    void header(const QStringList& headings) override;
    void row(const QStringList& cells) override;
    void close();

private:
    void check(int error);
    void fit(int column, const QString& text);
    QString path_;
    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* date_ = nullptr;
    lxw_format* dateTime_ = nullptr;
    std::vector<double> widths_;
    int row_ = 0;
};

} // namespace rel::report
