// bench_report: the report engine on a large synthetic report.
//
// ROWS rows (default 100,000) of 10 columns in a temporary SQLite file,
// laid out on A4 landscape: a page header with the column titles, a group
// per 500 rows that forces a new page, a detail line whose description
// column wraps and stretches the band, a page footer with the page number.
// Prints, with process CPU times (the machine is shared):
//   - the bare fetch: a Query opened through the database layer, every
//     field's text() read for every row;
//   - query + layout: the same Query opened and the report prepared; rows
//     per second and the ratio to the bare fetch (goal <= 3);
//   - PDF export time, bytes per page;
//   - peak resident memory of the process (goal <= 300 MB);
//   - the peer: the same rows as a ReportLab LongTable PDF (reportlab_peer.py,
//     CPU time of the child) and the ratio ours/ReportLab for the whole
//     query-to-PDF path (goal <= 0.2).
//
// Usage: bench_report [ROWS]   (QT_QPA_PLATFORM=offscreen is set if unset)
#include "db/Connection.h"
#include "db/Query.h"
#include "report/Layout.h"
#include "report/Render.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <sys/resource.h>

#include <cstdio>
#include <ctime>
#include <fstream>
#include <string>

using namespace rel;

namespace {

double cpuNow()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double childrenCpu()
{
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double peakRssMb()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

void createTable(const QString& path, int rows)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    sqlite3_exec(db,
                 "CREATE TABLE posicao (id INTEGER, grupo INTEGER, veiculo VARCHAR(20), placa VARCHAR(10),"
                 " data DATETIME, latitude FLOAT, longitude FLOAT, velocidade INTEGER, evento VARCHAR(30),"
                 " descricao VARCHAR(200)); BEGIN",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO posicao VALUES (?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
    const char* words[] = {"Rodovia", "BR-116", "km", "próximo", "ao", "posto", "de", "combustível", "sentido",
                           "norte", "trecho", "urbano", "com", "tráfego", "intenso"};
    for (int i = 0; i < rows; ++i) {
        std::string veiculo = "VEIC-" + std::to_string(i % 700);
        std::string placa = "ABC" + std::to_string(1000 + i % 9000);
        char data[32];
        std::snprintf(data, sizeof data, "2024-03-%02d %02d:%02d:%02d.000", 1 + i % 28, i % 24, i % 60, (i * 7) % 60);
        std::string descricao;
        for (int w = 0; w < 8 + i % 7; ++w)
            descricao += std::string(w ? " " : "") + words[(i + w * 3) % 15];
        sqlite3_bind_int(st, 1, i + 1);
        sqlite3_bind_int(st, 2, i / 500);
        sqlite3_bind_text(st, 3, veiculo.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 4, placa.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 5, data, -1, SQLITE_TRANSIENT);
        sqlite3_bind_double(st, 6, -23.5 + i * 1e-5);
        sqlite3_bind_double(st, 7, -46.6 - i * 1e-5);
        sqlite3_bind_int(st, 8, i % 120);
        sqlite3_bind_text(st, 9, i % 3 ? "Posição" : "Ignição ligada", -1, SQLITE_STATIC);
        sqlite3_bind_text(st, 10, descricao.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

const char* kColumns[] = {"id", "grupo", "veiculo", "placa", "data", "latitude", "longitude", "velocidade", "evento", "descricao"};
const qreal kWidths[] = {40, 36, 70, 56, 110, 60, 60, 50, 110, 180};
const QString kSql = QStringLiteral(
    "SELECT id, grupo, veiculo, placa, data, latitude, longitude, velocidade, evento, descricao FROM posicao ORDER BY id");

void declare(report::Report& r, db::Query& q)
{
    using namespace report;
    r.dataset = &q;
    r.title = QStringLiteral("Posições");
    r.page.orientation = PageSetup::Orientation::Landscape;
    Band& header = r.addBand(BandKind::PageHeader, 40);
    header.label({0, 0, 300, 16}, QStringLiteral("POSIÇÕES")).setBold().setFontSize(10);
    Band& group = r.addGroup(QStringLiteral("posicao.grupo"), 16, true);
    group.label({0, 0, 40, 14}, QStringLiteral("Grupo:")).setBold();
    group.dataText({45, 0, 60, 14}, q, QStringLiteral("grupo"));
    Band& detail = r.addBand(BandKind::Detail, 13);
    qreal x = 0;
    for (int i = 0; i < 10; ++i) {
        header.label({x, 24, kWidths[i] - 4, 14}, QString::fromLatin1(kColumns[i])).setBold().setFrame(Frame::bottomLine());
        Control& c = detail.dataText({x, 0, kWidths[i] - 4, 13}, q, QString::fromLatin1(kColumns[i]));
        if (i == 9)
            c.setWordWrap(true);
        x += kWidths[i];
    }
    Band& footer = r.addBand(BandKind::PageFooter, 18);
    footer.systemData({900, 2, 100, 14}, SystemField::PageNumber, QStringLiteral("Página: ")).setAlignment(Qt::AlignRight);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir dir;
    const QString dbPath = dir.filePath(QStringLiteral("bench.db"));
    createTable(dbPath, rows);
    db::Connection connection(QStringLiteral("dbBench"), QStringLiteral("dbCentral"), {});
    connection.setTarget(db::Target::sqlite(dbPath));
    connection.open();

    // Warm the font cache so both sides start equal.
    report::registerReportFonts();

    double t = cpuNow();
    {
        db::Query q(connection);
        q.setSql(kSql);
        q.open();
        std::size_t chars = 0;
        std::vector<db::Field> fields;
        for (int i = 0; i < q.fieldCount(); ++i)
            fields.push_back(q.field(i));
        for (q.first(); !q.eof(); q.next())
            for (const db::Field& f : fields)
                chars += std::size_t(f.text().size());
        std::printf("checksum %zu\n", chars);
    }
    const double fetch = cpuNow() - t;

    t = cpuNow();
    db::Query q(connection);
    q.setSql(kSql);
    q.open();
    report::Report r;
    declare(r, q);
    const report::PreparedReport prepared = report::prepare(r);
    const double layout = cpuNow() - t;
    const double rssAfterLayout = peakRssMb();

    t = cpuNow();
    const QString pdf = dir.filePath(QStringLiteral("bench.pdf"));
    report::renderPdf(prepared, pdf);
    const double pdfTime = cpuNow() - t;
    const qint64 pdfBytes = QFileInfo(pdf).size();
    const int pages = int(prepared.pages.size());

    std::printf("rows %d, pages %d\n", rows, pages);
    std::printf("bare fetch (open + text() of every field): %.3f s\n", fetch);
    std::printf("query + layout: %.3f s, %.0f rows/s, ratio to bare fetch %.2f (goal <= 3)\n", layout,
                rows / layout, layout / fetch);
    std::printf("PDF export: %.3f s, %lld bytes, %.0f bytes/page\n", pdfTime, pdfBytes, double(pdfBytes) / pages);
    std::printf("peak RSS: %.1f MB after layout, %.1f MB after PDF (goal <= 300)\n", rssAfterLayout, peakRssMb());

    const QString peer = QStringLiteral(RELATORIOS_REPORTLAB_PEER);
    const double before = childrenCpu();
    QProcess python;
    // Debian's interpreter, where python3-reportlab installs (a PATH python may be another one).
    const QString interpreter = QFileInfo::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                                     : QStringLiteral("python3");
    python.start(interpreter, {peer, dbPath, dir.filePath(QStringLiteral("peer.pdf"))});
    if (!python.waitForFinished(-1) || python.exitCode() != 0) {
        std::printf("ReportLab peer failed: %s\n", python.readAllStandardError().constData());
        return 1;
    }
    const double peerTime = childrenCpu() - before;
    const QString peerInfo = QString::fromUtf8([&] {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("peer.pdf"))});
        info.waitForFinished();
        return info.readAllStandardOutput();
    }());
    const qsizetype at = peerInfo.indexOf(QStringLiteral("Pages:"));
    std::printf("ReportLab LongTable peer: %.3f s CPU, %s\n", peerTime,
                qPrintable(peerInfo.mid(at, peerInfo.indexOf(u'\n', at) - at).simplified()));
    std::printf("query-to-PDF ours/ReportLab: %.3f / %.3f = %.3f (goal <= 0.2)\n", layout + pdfTime, peerTime,
                (layout + pdfTime) / peerTime);
    return 0;
}
