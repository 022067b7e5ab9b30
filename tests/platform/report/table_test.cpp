// The spreadsheet view of a report (rows, columns, headings, typed cells)
// and its CSV and XLSX files, read back with Python's csv and zipfile.
#include "ReportFixture.h"
#include "ToolOutput.h"
#include "report/ReportError.h"
#include "report/Table.h"
#include "report/TableWriters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

namespace rel::report::testing {
namespace {

// Records the headings and the rows it receives, and counts header calls, so tests can require one
// header that arrives before any row.
struct Collected final : TableSink {
    QStringList headings;
    std::vector<QStringList> rows;
    int headers = 0;
    void header(const QStringList& h) override
    {
        EXPECT_TRUE(rows.empty()) << "header after a row";
        headings = h;
        ++headers;
    }
    void row(const QStringList& cells) override
    {
        // Every row carries one cell per heading, empty ones included, so the columns never shift.
        EXPECT_EQ(cells.size(), headings.size());
        rows.push_back(cells);
    }
};

class TableTest : public ReportTest {
protected:
    // `dropPages`: the pass hands each page to a sink that forgets it.
    Collected table(bool dropPages = false)
    {
        Collected sink;
        // The collector watches the layout pass over report_ and feeds the listed sinks; the
        // header count is checked only after finish().
        TableCollector collector(report_, {&sink});
        struct Drop final : PageSink {
            void pageDone(const PreparedReport&, Page&&) override {}
        } drop;
        // Both branches run the same layout; the Drop sink keeps no pages, so a table that matches
        // in both cases does not depend on pages being kept.
        if (dropPages)
            prepare(report_, drop, &collector);
        else
            prepare(report_, Keep::Pages, &collector);
        collector.finish();
        EXPECT_EQ(sink.headers, 1);
        return sink;
    }

    Band& columnTitles(std::initializer_list<std::pair<QRectF, const char*>> titles)
    {
        // A band 14 units high; titles placed at y 14 form a second heading line below it.
        Band& band = report_.addBand(BandKind::ColumnHeader, 14);
        for (const auto& [rect, text] : titles)
            band.label(rect, QString::fromUtf8(text));
        return band;
    }
};

TEST_F(TableTest, GroupValuesLeadAndChildBandsContinueTheRowAsPrinted)
{
    auto q = open(QStringLiteral("SELECT id, grp, name, n FROM t ORDER BY grp, id"));
    makeReport(q.get());
    // A two-line heading over a two-line record: each line its own heading.
    columnTitles({{{0, 0, 200, 14}, "Nome"}, {{300, 0, 80, 14}, "Valor"}, {{300, 14, 80, 14}, "Código"}});
    // onPrint appends ",5", and the expected cell is "10,5": the table holds the text as printed,
    // not the field's raw value.
    detail_->dataText({300, 0, 80, 14}, *q, QStringLiteral("n")).onPrint([](QString& t) { t += u",5"_qs; });
    // The group header's value leads each row, under the heading "Grupo", which is its label
    // without the colon.
    Band& group = report_.addGroup(QStringLiteral("grp"), 14);
    group.label({0, 0, 50, 14}, QStringLiteral("Grupo:"));
    group.dataText({60, 0, 40, 14}, *q, QStringLiteral("grp"));
    // The group footer and the summary print only fixed labels and add neither rows nor columns.
    report_.addGroupFooter(group, 14).label({0, 0, 100, 14}, QStringLiteral("fim do grupo"));
    Band& child = report_.addChild(*detail_, 14);
    child.label({0, 0, 40, 14}, QStringLiteral("Obs.:"));
    // A label a handler sets is a value; the disabled one prints nothing.
    Control& note = child.label({50, 0, 200, 14}, QString());
    child.dataText({300, 0, 80, 14}, *q, QStringLiteral("id"));
    Control& off = child.label({400, 0, 50, 14}, QStringLiteral("nunca"));
    // The disabled label adds no column: the heading list has five entries, with no "nunca".
    off.enabled = false;
    // Runs before each detail record prints and reads the query's current row, so the expected
    // rows hold each name in upper case.
    detail_->beforePrint = [&](bool&) { note.caption = q->fieldByName(QStringLiteral("name")).text().toUpper(); };
    report_.addBand(BandKind::Summary, 14).label({0, 0, 100, 14}, QStringLiteral("Total"));

    const Collected t = table();
    // The group value comes first, then the detail's columns, then those of the child band.
    EXPECT_EQ(t.headings, (QStringList{u"Grupo"_qs, u"Nome"_qs, u"Valor"_qs, u"Obs."_qs, u"Código"_qs}));
    const std::vector<QStringList> expected{
        {u"A"_qs, u"a1"_qs, u"10,5"_qs, u"A1"_qs, u"1"_qs}, {u"A"_qs, u"a2"_qs, u"20,5"_qs, u"A2"_qs, u"2"_qs},
        {u"A"_qs, u"a3"_qs, u"30,5"_qs, u"A3"_qs, u"3"_qs}, {u"B"_qs, u"b1"_qs, u"40,5"_qs, u"B1"_qs, u"4"_qs},
        {u"B"_qs, u"b2"_qs, u"50,5"_qs, u"B2"_qs, u"5"_qs}};
    EXPECT_EQ(t.rows, expected);
}

TEST_F(TableTest, SubDetailRowsCarryTheirMasterAndAMasterWithoutItemsIsOneRow)
{
    auto q = open(QStringLiteral("SELECT id, name FROM t WHERE id IN (1, 2) ORDER BY id"));
    makeReport(q.get());
    columnTitles({{{0, 0, 200, 14}, "Nome"}});
    db::Query items(db_.connection());
    items.setSql(QStringLiteral("SELECT kind, item FROM items WHERE parent = :id ORDER BY item"));
    // items follows the current row of q; the expected rows show three items for the first master
    // and none for the second.
    items.setMaster(q.get());
    items.open();
    Band& sub = report_.addSubDetail(items, 14);
    sub.dataText({220, 0, 60, 14}, items, QStringLiteral("item"));
    sub.dataText({300, 0, 40, 14}, items, QStringLiteral("kind"));
    // A two-line heading over the item column, a one-line one over the kind.
    Band& head = report_.addSubDetailHeader(sub, 28);
    head.label({220, 0, 60, 14}, QStringLiteral("Item"));
    head.label({220, 14, 60, 14}, QStringLiteral("do pedido"));
    head.label({300, 14, 40, 14}, QStringLiteral("Tipo"));

    const Collected t = table();
    EXPECT_EQ(t.headings, (QStringList{u"Nome"_qs, u"Item do pedido"_qs, u"Tipo"_qs}));
    const std::vector<QStringList> expected{{u"a1"_qs, u"i1"_qs, u"x"_qs},
                                            {u"a1"_qs, u"i2"_qs, u"x"_qs},
                                            {u"a1"_qs, u"i3"_qs, u"y"_qs},
                                            {u"a2"_qs, QString(), QString()}};
    EXPECT_EQ(t.rows, expected);
}

TEST_F(TableTest, WithoutRowsOnlyTheHeaderAndUnheadedColumnsTakeTheirStatedHeading)
{
    // No row has an id above 99, so only the header reaches the sink.
    auto q = open(QStringLiteral("SELECT id, name FROM t WHERE id > 99"));
    makeReport(q.get());
    // The stated heading wins over the control's name, and the expression control, which has
    // neither label nor heading, is named after its position as the third column.
    detail_->dataText({400, 0, 50, 14}, *q, QStringLiteral("id")).setName(QStringLiteral("QRDBText3")).setHeading(u"Código"_qs);
    detail_->expression({500, 0, 50, 14}, [](QString& t) { t = u"x"_qs; });

    const Collected t = table();
    EXPECT_EQ(t.headings, (QStringList{u"CABEÇALHO"_qs, u"Código"_qs, u"Coluna 3"_qs}));
    EXPECT_TRUE(t.rows.empty());
}

// The criteria line of a page header ("Critérios de seleção  Data de
// <início> a <fim>") labels its own values, not the columns below; "(" and
// ")" around a value decorate it; a label declared empty that another
// handler fills is a column, also when the first row leaves it empty; a
// cell's lines are joined by LF whatever break the data used. A
// second pass over the same report, keeping no pages, gives the same table.
TEST_F(TableTest, CriteriaCaptionsAndPunctuationAreNeitherHeadingsNorColumns)
{
    auto q = open(QStringLiteral("SELECT id, name FROM t ORDER BY id"));
    makeReport(q.get());
    // The frame's lines: criteria, then the column titles right below.
    header_->height = 48;
    header_->label({0, 16, 100, 14}, u"Critérios de seleção"_qs);
    Control& from = header_->label({110, 16, 60, 14}, QString());
    header_->label({175, 16, 10, 14}, u"a"_qs);
    Control& to = header_->label({190, 16, 60, 14}, QString());
    // The dates are filled on each page; they sit between the criteria caption and "a", so they
    // are captioned values and not columns.
    report_.onStartPage = [&] {
        from.caption = u"01/03/2024"_qs;
        to.caption = u"31/03/2024"_qs;
    };
    for (const auto& [rect, text] : {std::pair{QRectF(0, 32, 160, 14), u"Nome"_qs}, {QRectF(180, 32, 60, 14), u"Número"_qs},
                                     {QRectF(260, 32, 60, 14), u"Observação"_qs}})
        header_->label(rect, text);
    // The parentheses flank the id column at x 180 and add no column of their own.
    detail_->label({170, 0, 6, 14}, u"("_qs);
    detail_->dataText({180, 0, 60, 14}, *q, QStringLiteral("id"));
    detail_->label({242, 0, 6, 14}, u")"_qs);
    Control& note = detail_->label({260, 0, 60, 14}, QString());
    // Row 1 leaves the note empty; the other rows' text has trailing blanks and CR and CRLF
    // breaks, which the expected "sim\nnão" shows trimmed and joined by LF.
    detail_->beforePrint = [&](bool&) { note.caption = q->fieldByName(QStringLiteral("id")).text() == u"1"_qs ? QString() : u"sim   \r não\r\n"_qs; };

    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // Pass 1 runs the same report again through the Drop sink, which keeps no pages.
        const Collected t = table(/*dropPages=*/pass == 1);
        EXPECT_EQ(t.headings, (QStringList{u"Nome"_qs, u"Número"_qs, u"Observação"_qs}));
        ASSERT_EQ(t.rows.size(), 5u);
        EXPECT_EQ(t.rows[0], (QStringList{u"a1"_qs, u"1"_qs, QString()}));
        EXPECT_EQ(t.rows[1], (QStringList{u"a2"_qs, u"2"_qs, u"sim\nnão"_qs})); // its lines, as printed
    }
}

// A field the page header prints -- the carrier over each carrier's pages
// -- leads every row printed under it.
TEST_F(TableTest, AFieldOfThePageHeaderLeadsTheRowsBelowIt)
{
    auto q = open(QStringLiteral("SELECT id, grp, name FROM t ORDER BY grp, id"));
    makeReport(q.get());
    header_->height = 34;
    header_->label({250, 16, 40, 14}, u"Grupo:"_qs);
    header_->dataText({290, 16, 40, 14}, *q, QStringLiteral("grp"));
    // A zero-height group that forces a new page: each group starts its own page, whose header
    // prints that group's value.
    report_.addGroup(QStringLiteral("grp"), 0, /*forceNewPage=*/true);

    const Collected t = table();
    // The header's field comes before the detail's column, under the heading taken from its
    // "Grupo:" label.
    EXPECT_EQ(t.headings, (QStringList{u"Grupo"_qs, u"CABEÇALHO"_qs}));
    const std::vector<QStringList> expected{{u"A"_qs, u"a1"_qs}, {u"A"_qs, u"a2"_qs}, {u"A"_qs, u"a3"_qs},
                                            {u"B"_qs, u"b1"_qs}, {u"B"_qs, u"b2"_qs}};
    EXPECT_EQ(t.rows, expected);
}

TEST(ReadCell, PtBrNumbersAndDatesAreValuesCodesStayText)
{
    using K = CellValue::Kind;
    // The cases cover pt-BR decimal commas and thousands dots, leading-zero codes, a dot used as a
    // decimal point, the empty string, and a date that does not exist (31 February).
    const struct {
        const char* text;
        K kind;
        double number;
        const char* when;
    } cases[] = {
        {"1.234,5", K::Number, 1234.5, ""},       {"-23,5505", K::Number, -23.5505, ""},
        {"80", K::Number, 80, ""},                {"0", K::Number, 0, ""},
        {"0,75", K::Number, 0.75, ""},            {"0042", K::Text, 0, ""},
        {"1234567890123456", K::Text, 0, ""},     {"12.34", K::Text, 0, ""},
        {"ABC1234", K::Text, 0, ""},              {"", K::Text, 0, ""},
        {"01/03/2024", K::Date, 0, "2024-03-01T00:00:00"},
        {"2/12/2026 07:22:00", K::DateTime, 0, "2026-12-02T07:22:00"},
        {"31/02/2024 10:00", K::Text, 0, ""},
    };
    for (const auto& c : cases) {
        const CellValue v = readCell(QString::fromUtf8(c.text));
        EXPECT_EQ(v.kind, c.kind) << c.text;
        if (c.kind == K::Number) {
            EXPECT_DOUBLE_EQ(v.number, c.number) << c.text;
        }
        // An empty `when` skips the date check, because *c.when tests the first character.
        if (*c.when) {
            EXPECT_EQ(v.dateTime.toString(Qt::ISODate), QString::fromLatin1(c.when)) << c.text;
        }
    }
}

// Cells a CSV reader easily gets wrong.
const QStringList kTricky{u"Rua \"A\"; nº 5"_qs, u"linha 1\nlinha 2"_qs, u"1.234,5"_qs, QString(), u"São Paulo"_qs};

// Runs the script with `file` as sys.argv[1] and parses its stdout as a JSON array or object.
QJsonValue python(const char* script, const QString& file)
{
    const QString out = toolOutput(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script), file});
    const QJsonDocument doc = QJsonDocument::fromJson(out.toUtf8());
    return doc.isArray() ? QJsonValue(doc.array()) : QJsonValue(doc.object());
}

TEST(TableFiles, CsvRoundTripsThroughPythonsCsvModule)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.csv"_qs);
    CsvWriter csv(path);
    csv.header({u"Localização"_qs, u"Obs"_qs, u"Valor"_qs, u"Vazio"_qs, u"Cidade"_qs});
    csv.row(kTricky);
    csv.close();

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    // The file begins with a UTF-8 byte-order mark, and the header cells are separated by
    // semicolons.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF" "Localiza\xC3\xA7\xC3\xA3o;Obs;")) << bytes.left(40).toStdString();
    // Rows end in CRLF, and the last cell needs no quoting.
    EXPECT_TRUE(bytes.endsWith("Paulo\r\n"));

    // utf-8-sig strips the byte-order mark, and newline='' lets the csv module read the quoted
    // cell's embedded newline.
    const QJsonArray rows = python(R"(
import csv, json, sys
with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:
    print(json.dumps(list(csv.reader(f, delimiter=';'))))
)", path).toArray();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].toArray().toVariantList().size(), 5);
    EXPECT_EQ(rows[1].toArray().toVariantList(), QVariant(kTricky).toList());
}

TEST(TableFiles, XlsxHasTypedCellsAFrozenHeaderTheSheetNameAndTheCriteria)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"t.xlsx"_qs);
    {
        // The third argument holds criteria pairs: the expected core and custom properties show
        // them written as "name: value" and as their values.
        XlsxWriter xlsx(path, u"Posições: 03/2024"_qs, {{u"Transportadora"_qs, u"*"_qs}, {u"Período"_qs, u"01/03/2024 a 31/03/2024"_qs}});
        xlsx.header({u"Data"_qs, u"Placa"_qs, u"Velocidade"_qs, u"Código"_qs, u"Localização"_qs});
        xlsx.row({u"01/03/2024 08:05:09"_qs, u"ABC1234"_qs, u"80,5"_qs, u"0042"_qs, kTricky[0]});
        xlsx.row({u"02/03/2024"_qs, u"XYZ9876"_qs, u"-1.234"_qs, QString(), kTricky[1]});
        xlsx.close();
    }
    // The script maps each cell reference to its type, its text, and the format code reached
    // through its style index into cellXfs; it also reports the pane, the column count and the
    // sheet name.
    const QJsonObject book = python(R"(
import json, re, sys, zipfile
import xml.etree.ElementTree as ET
ns = {'m': 'http://schemas.openxmlformats.org/spreadsheetml/2006/main'}
z = zipfile.ZipFile(sys.argv[1])
sheet = ET.fromstring(z.read('xl/worksheets/sheet1.xml'))
styles = ET.fromstring(z.read('xl/styles.xml'))
fmts = {f.get('numFmtId'): f.get('formatCode') for f in styles.iterfind('.//m:numFmts/m:numFmt', ns)}
xfs = [x.get('numFmtId') for x in styles.find('m:cellXfs', ns)]
cells = {}
for c in sheet.iterfind('.//m:c', ns):
    t = c.get('t', 'n')
    v = ''.join(c.itertext())
    cells[c.get('r')] = {'t': t, 'v': v, 'fmt': fmts.get(xfs[int(c.get('s', '0'))], '')}
pane = sheet.find('.//m:pane', ns)
book = ET.fromstring(z.read('xl/workbook.xml'))
print(json.dumps({'cells': cells, 'ySplit': pane.get('ySplit') if pane is not None else '',
                  'state': pane.get('state') if pane is not None else '',
                  'cols': len(sheet.findall('.//m:col', ns)),
                  'sheet': book.find('.//m:sheet', ns).get('name'),
                  'custom': z.read('docProps/custom.xml').decode(),
                  'core': z.read('docProps/core.xml').decode()}))
)", path).toObject();
    const QJsonObject cells = book[u"cells"].toObject();
    const auto cell = [&](const char* ref, const char* field) {
        return cells[QString::fromLatin1(ref)].toObject()[QString::fromLatin1(field)].toString();
    };
    // The ':' and '/' in the requested name come back as spaces, which the expected sheet name
    // shows.
    EXPECT_EQ(book[u"sheet"].toString(), u"Posições  03 2024"_qs);
    EXPECT_EQ(book[u"ySplit"].toString(), u"1"_qs);
    EXPECT_EQ(book[u"state"].toString(), u"frozen"_qs);
    EXPECT_EQ(book[u"cols"].toInt(), 5);
    EXPECT_EQ(cell("A1", "v"), u"Data"_qs);
    EXPECT_EQ(cell("E1", "v"), u"Localização"_qs);
    // 2024-03-01 is day 45352 of the format's calendar.
    EXPECT_EQ(cell("A2", "t"), u"n"_qs);
    // 08:05:09 is 29109 s, and 29109 / 86400 ≈ 0.33691 of a day is added to the day number.
    EXPECT_NEAR(cell("A2", "v").toDouble(), 45352 + (8 * 3600 + 5 * 60 + 9) / 86400.0, 1e-9);
    EXPECT_EQ(cell("A2", "fmt"), u"dd/mm/yyyy hh:mm:ss"_qs);
    EXPECT_EQ(cell("A3", "v").toDouble(), 45353);
    EXPECT_EQ(cell("A3", "fmt"), u"dd/mm/yyyy"_qs);
    EXPECT_EQ(cell("B2", "t"), u"inlineStr"_qs);
    EXPECT_EQ(cell("B2", "v"), u"ABC1234"_qs);
    EXPECT_EQ(cell("C2", "t"), u"n"_qs);
    EXPECT_EQ(cell("C2", "v").toDouble(), 80.5);
    // "-1.234" reads as -1234, because a dot is the pt-BR thousands separator, not a decimal
    // point.
    EXPECT_EQ(cell("C3", "v").toDouble(), -1234);
    EXPECT_EQ(cell("D2", "t"), u"inlineStr"_qs);
    EXPECT_EQ(cell("D2", "v"), u"0042"_qs);
    // The empty code cell is left out of the sheet entirely, rather than written as an empty
    // string.
    EXPECT_FALSE(cells.contains(u"D3"_qs));
    EXPECT_EQ(cell("E2", "v"), kTricky[0]);
    EXPECT_EQ(cell("E3", "v"), kTricky[1]);
    EXPECT_TRUE(book[u"custom"].toString().contains(u"01/03/2024 a 31/03/2024"_qs));
    EXPECT_TRUE(book[u"core"].toString().contains(u"Transportadora: *"_qs));
}

TEST(TableFiles, UnwritableFilesFailWithTheirPath)
{
    const QString path = u"/nonexistent-dir/t.csv"_qs;
    try {
        CsvWriter csv(path);
        ADD_FAILURE() << "no error";
    } catch (const ReportError& e) {
        EXPECT_TRUE(e.message().startsWith(u"Não foi possível gravar \"/nonexistent-dir/t.csv\""_qs))
            << e.message().toStdString();
    }
    // The XLSX writer accepts the bad path at construction and at header(); the error is required
    // only from close().
    XlsxWriter xlsx(u"/nonexistent-dir/t.xlsx"_qs, u"R"_qs, {});
    xlsx.header({u"A"_qs});
    EXPECT_THROW(xlsx.close(), ReportError);
}

} // namespace
} // namespace rel::report::testing
