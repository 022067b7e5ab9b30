/*
 * Writes a report's table to CSV or XLSX files one header and row at a time, and turns every write
 * failure into a ReportError whose message names the file. CsvWriter sends each finished line
 * straight to its QFile. XlsxWriter sends cells to a libxlsxwriter workbook, keeps the next row
 * index in row_ and the widest text per column in widths_, and sets the column widths only in
 * close(). It expects header() before row(), because header() moves data to row 1, and close()
 * last, so the widths and the file get written.
 */
#include "report/TableWriters.h"

#include "report/ReportError.h"

#include <xlsxwriter.h>

#include <algorithm>

namespace rel::report {

namespace {

QString cantWrite(const QString& path, const QString& why)
{
    return QStringLiteral("Não foi possível gravar \"%1\": %2").arg(path, why);
}

// Quotes only when the text holds the separator, a quote or a line break, and doubles inner
// quotes: a"b becomes "a""b", while 12,5 stays as it is because the comma is not the separator.
QString csvCell(const QString& text)
{
    if (!text.contains(u';') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    return u'"' + QString(text).replace(u"\""_qs, u"\"\""_qs) + u'"';
}

QString sheetNameFor(QString name)
{
    for (QChar c : {u'[', u']', u':', u'*', u'?', u'/', u'\\'})
        name.replace(c, u' ');
    name = name.trimmed();
    while (name.startsWith(u'\''))
        name.remove(0, 1);
    // Trailing apostrophes are dropped after the cut to 31, so the cut cannot leave one at the
    // end; a name left empty becomes "Relatório".
    name = name.left(31);
    while (name.endsWith(u'\''))
        name.chop(1);
    return name.isEmpty() ? QStringLiteral("Relatório") : name;
}

lxw_datetime toLxw(const QDateTime& t)
{
    // Seconds are taken whole, so milliseconds are lost.
    return {t.date().year(), t.date().month(), t.date().day(), t.time().hour(), t.time().minute(),
            double(t.time().second())};
}

constexpr int kMaxRows = 1048576; // the format's limit, header included
constexpr double kMaxWidth = 60;

} // namespace

CsvWriter::CsvWriter(const QString& path) : file_(path)
{
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
        fail();
    // The UTF-8 byte order mark goes first; a short write throws like a failed open.
    if (file_.write("\xEF\xBB\xBF") != 3)
        fail();
}

void CsvWriter::header(const QStringList& headings) { line(headings); }
void CsvWriter::row(const QStringList& cells) { line(cells); }

void CsvWriter::line(const QStringList& cells)
{
    QString text;
    for (qsizetype i = 0; i < cells.size(); ++i) {
        if (i > 0)
            text += u';';
        text += csvCell(cells[i]);
    }
    // Cells are joined by ";" and each line ends in CRLF; an empty list still writes a bare CRLF,
    // and the whole line is one UTF-8 write whose short count throws.
    text += u"\r\n"_qs;
    const QByteArray bytes = text.toUtf8();
    if (file_.write(bytes) != bytes.size())
        fail();
}

void CsvWriter::close()
{
    // A flush failure throws before the file is closed, so buffered write errors still reach the
    // user.
    if (!file_.flush())
        fail();
    file_.close();
}

void CsvWriter::fail() { throw ReportError(cantWrite(file_.fileName(), file_.errorString())); }

XlsxWriter::XlsxWriter(const QString& path, const QString& sheetName, const std::vector<Criterion>& criteria)
    : path_(path)
{
    lxw_workbook_options options{};
    // libxlsxwriter's constant-memory mode needs rows in ascending order, which row() keeps by
    // only ever incrementing row_.
    options.constant_memory = LXW_TRUE;
    options.use_zip64 = LXW_TRUE;
    const QByteArray file = path.toUtf8();
    book_ = workbook_new_opt(file.constData(), &options);
    // A null workbook is reported as out of memory.
    if (!book_)
        throw ReportError(cantWrite(path, QStringLiteral("sem memória")));
    sheet_ = workbook_add_worksheet(book_, sheetNameFor(sheetName).toUtf8().constData());
    bold_ = workbook_add_format(book_);
    format_set_bold(bold_);
    date_ = workbook_add_format(book_);
    format_set_num_format(date_, "dd/mm/yyyy");
    dateTime_ = workbook_add_format(book_);
    format_set_num_format(dateTime_, "dd/mm/yyyy hh:mm:ss");

    QStringList lines;
    // Each criterion becomes both a custom property and a "name: value" line of the document
    // comments.
    for (const auto& [name, value] : criteria) {
        lines.push_back(name + u": "_qs + value);
        check(workbook_set_custom_property_string(book_, name.toUtf8().constData(), value.toUtf8().constData()));
    }
    // title and comments hold the UTF-8 bytes that the properties point to while
    // workbook_set_properties reads them.
    QByteArray title = sheetName.toUtf8();
    QByteArray comments = lines.join(u'\n').toUtf8();
    lxw_doc_properties properties{};
    properties.title = title.data();
    properties.comments = comments.data();
    check(workbook_set_properties(book_, &properties));
}

XlsxWriter::~XlsxWriter()
{
    // Only an unclosed workbook is closed here, since close() has already set book_ to null.
    if (book_)
        workbook_close(book_);
}

void XlsxWriter::check(int error)
{
    if (error != LXW_NO_ERROR)
        throw ReportError(cantWrite(path_, QString::fromUtf8(lxw_strerror(lxw_error(error)))));
}

void XlsxWriter::fit(int column, const QString& text)
{
    // New columns start at width 8, and a width only grows, up to kMaxWidth: "Transportadora"
    // gives 14 * 1.1 + 2 = 17.4.
    if (std::size_t(column) >= widths_.size())
        widths_.resize(std::size_t(column) + 1, 8);
    // The longest line of the cell, a little wider than its characters.
    qsizetype longest = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        longest = std::max(longest, line.size());
    widths_[std::size_t(column)] = std::min(kMaxWidth, std::max(widths_[std::size_t(column)], double(longest) * 1.1 + 2));
}

void XlsxWriter::header(const QStringList& headings)
{
    for (int c = 0; c < int(headings.size()); ++c) {
        check(worksheet_write_string(sheet_, 0, lxw_col_t(c), headings[c].toUtf8().constData(), bold_));
        fit(c, headings[c]);
    }
    // Row 0 stays frozen and data starts at row 1; without header(), rows start at row 0.
    worksheet_freeze_panes(sheet_, 1, 0);
    row_ = 1;
}

void XlsxWriter::row(const QStringList& cells)
{
    // row_ counts the header row, so kMaxRows - 1 data rows fit after it, the number the message
    // shows.
    if (row_ >= kMaxRows)
        throw ReportError(cantWrite(path_, QStringLiteral("o relatório tem mais linhas do que uma planilha comporta (%1)")
                                               .arg(kMaxRows - 1)));
    for (int c = 0; c < int(cells.size()); ++c) {
        const QString& text = cells[c];
        // An empty cell writes nothing and leaves the column width alone.
        if (text.isEmpty())
            continue;
        const CellValue v = readCell(text);
        const auto r = lxw_row_t(row_);
        const auto col = lxw_col_t(c);
        switch (v.kind) {
        case CellValue::Kind::Number: check(worksheet_write_number(sheet_, r, col, v.number, nullptr)); break;
        case CellValue::Kind::Date:
        case CellValue::Kind::DateTime: {
            lxw_datetime when = toLxw(v.dateTime);
            check(worksheet_write_datetime(sheet_, r, col, &when, v.kind == CellValue::Kind::Date ? date_ : dateTime_));
            break;
        }
        case CellValue::Kind::Text: check(worksheet_write_string(sheet_, r, col, text.toUtf8().constData(), nullptr)); break;
        }
        // A date-time cell is sized by its 19-character display pattern (19 * 1.1 + 2 = 22.9)
        // rather than by its input text.
        fit(c, v.kind == CellValue::Kind::DateTime ? QStringLiteral("00/00/0000 00:00:00") : text);
    }
    ++row_;
}

void XlsxWriter::close()
{
    for (std::size_t c = 0; c < widths_.size(); ++c)
        check(worksheet_set_column(sheet_, lxw_col_t(c), lxw_col_t(c), widths_[c], nullptr));
    // book_ is cleared before closing, so the destructor never closes it again, even when
    // workbook_close fails and check throws.
    lxw_workbook* book = std::exchange(book_, nullptr);
    check(workbook_close(book));
}

} // namespace rel::report
