// Fuzz target: the PDF writer on arbitrary page text. The input, read as
// UTF-8 and also as raw UTF-16 units (lone surrogates, control characters),
// becomes a report title, a wrapped label laid out by the engine and a text
// run put straight into the page model; the PDF is written and its
// structure read back: every object the cross-reference table lists starts
// where it says, and the file ends with its trailer. Characters outside the
// font's encoding must print as '?', never corrupt the file.
#include "report/Layout.h"
#include "report/Render.h"
#include "report/Report.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <cstdint>
#include <memory>

namespace {

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The cross-reference table agrees with the objects, and the file ends with
// its trailer.
void checkStructure(const QByteArray& pdf)
{
    check(pdf.startsWith("%PDF-1.4\n") && pdf.endsWith("\n%%EOF\n"));
    const qsizetype start = pdf.lastIndexOf("startxref\n");
    check(start > 0);
    const qsizetype xref = pdf.mid(start + 10).split('\n').front().toLongLong();
    check(xref > 0 && pdf.mid(xref, 5) == "xref\n");
    const QList<QByteArray> lines = pdf.mid(xref).split('\n');
    const int count = lines.value(1).split(' ').value(1).toInt();
    check(count > 1);
    for (int id = 1; id < count; ++id) {
        const QByteArray entry = lines.value(2 + id);
        check(entry.endsWith(" 00000 n "));
        const qsizetype offset = entry.left(10).toLongLong();
        check(pdf.mid(offset).startsWith(QByteArray::number(id) + " 0 obj\n"));
    }
}

QString pdfPath()
{
    static const QString path = QDir::temp().filePath(QStringLiteral("relatorios-fuzz-%1.pdf").arg(QCoreApplication::applicationPid()));
    return path;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace rel::report;
    const QString utf8 = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString units(reinterpret_cast<const QChar*>(data), qsizetype(size / 2));

    Report report;
    report.title = utf8;
    Band& detail = report.addBand(BandKind::Detail, 14);
    detail.label({0, 0, 300, 14}, utf8).setWordWrap(true);
    detail.label({0, 20, 300, 14}, units).setBold();
    PreparedReport prepared = prepare(report);
    check(!prepared.pages.empty());
    Page& page = prepared.pages.front();
    TextRun raw{10, 200, 100, 0, std::uint16_t(std::min<qsizetype>(units.size(), 65535)), std::uint32_t(page.text.size())};
    page.text += units.left(raw.length);
    page.runs.push_back(raw);

    renderPdf(prepared, pdfPath());
    QFile file(pdfPath());
    check(file.open(QIODevice::ReadOnly));
    checkStructure(file.readAll());
    return 0;
}
