// bench_fetch: the bare fetch of any registered report's query through the
// database layer -- the entry's builder on the given criteria, then every
// field's printed text of every row of the query its form is driven by --
// the floor a relatorios-batch run of the same entry is compared with.
//
//   bench_fetch DATABASE LOGIN ENTRY CARRIER VEHICLE "dd/mm/yyyy hh:nn:ss" "dd/mm/yyyy hh:nn:ss" [--plan|--preview]
//
// ENTRY is the catalogue control name ("RdBtnTCmd", "RdBtnBloq", ...).
// Prints "rows N seconds S chars C" (S: wall-clock of build + reading);
// with --plan, then the embedded engine's query plan of the statement the
// builder sent (SQLite's EXPLAIN QUERY PLAN of its translation), to see
// which indexes the correlated subqueries use. With --preview, instead of
// reading the rows, the report is laid out as the preview window does it (a
// Layouter advanced 300 rows a tick, every page kept) and it prints
// "builder B first-page S pages N page-model-mb M peak-mb P private-mb A":
// B the seconds until the builder returned (with its first rows: the rest
// are read meanwhile), S the seconds from there to the first finished page,
// M the bytes of the page model, P the process's peak resident memory
// (which counts the mapped pages of the database file), A its private
// memory at the end, with every page held.
#include "bench/BareFetch.h"
#include "bench/BenchCentral.h"
#include "data/Builder.h"
#include "data/DMprincipal.h"
#include "data/ReportRegistry.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/RowStore.h"
#include "db/SqliteDriver.h"
#include "db/tsql/Translator.h"
#include "report/Layout.h"
#include "report/Report.h"
#include "reports/Reports.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>
#include <vector>

namespace {

// A "Name:    123456 kB" line of /proc/self/status, in MB.
double statusMb(const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toDouble() / 1024;
    return 0;
}

int previewFigures(rel::report::Report& form, QElapsedTimer& timer)
{
    std::printf("builder %.3f ", timer.restart() / 1000.0);
    rel::report::Layouter layouter(form);
    double firstPage = -1;
    for (bool done = false; !done;) {
        done = layouter.advance(300);
        if (firstPage < 0 && layouter.completedPages() > 0)
            firstPage = timer.elapsed() / 1000.0;
    }
    std::size_t bytes = 0;
    const rel::report::PreparedReport& pages = layouter.result();
    for (const rel::report::Page& p : pages.pages)
        bytes += sizeof p + std::size_t(p.text.capacity()) * 2 + p.runs.capacity() * sizeof(rel::report::TextRun)
            + p.lines.capacity() * sizeof(rel::report::LineItem) + p.images.capacity() * sizeof(rel::report::ImageItem);
    std::printf("first-page %.3f pages %zu page-model-mb %.0f peak-mb %.0f private-mb %.0f\n", firstPage,
                pages.pages.size(), bytes / 1048576.0, statusMb("VmHWM"), statusMb("RssAnon"));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // The form (asked for its driving query) measures its header's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool plan = args.size() == 9 && args[8] == QLatin1String("--plan");
    const bool preview = args.size() == 9 && args[8] == QLatin1String("--preview");
    if (args.size() != 8 && !plan && !preview) {
        std::fprintf(stderr, "uso: bench_fetch BANCO LOGIN ENTRADA TRANSPORTADORA VEICULO DE ATE [--plan|--preview]\n");
        return 3;
    }
    rel::bench::BenchCentral central(args[1], args[2], args[4], args[5], args[6], args[7]);
    rel::data::TDMprincipal& dm = central.dm;
    rel::db::Connection& connection = central.connection;
    rel::data::ReportRegistry registry;
    rel::reports::registerReports(registry);
    const rel::data::ReportRegistration* entry = registry.find(args[3]);
    if (!entry) {
        std::fprintf(stderr, "entrada sem relatório: %s\n", qPrintable(args[3]));
        return 3;
    }

    QElapsedTimer timer;
    timer.start();
    rel::db::Query* q = nullptr;
    std::shared_ptr<rel::report::Report> form;
    if (entry->builder(dm)) {
        form = entry->form(dm);
        q = form->dataset;
    }
    if (preview) {
        if (!form)
            return 1;
        return previewFigures(*form, timer);
    }
    rel::db::Query none(connection);
    rel::bench::readAllAndReport(q ? *q : none, q != nullptr, timer);
    std::fflush(stdout);
    if (plan && q) {
        rel::db::SqliteDriver driver(args[1]);
        // The driver sees parameters as markers; the plan does not depend on their values.
        const QString text = q->sql().join(u'\n').replace(QRegularExpression(QStringLiteral(":[A-Za-z_]\\w*")), QStringLiteral("?"));
        const std::vector<rel::db::Value> nulls(std::size_t(text.count(u'?')));
        for (const auto& step : rel::db::tsql::translate(text.toStdString()).steps) {
            rel::db::RowStore out;
            driver.executeNative("EXPLAIN QUERY PLAN " + step.sql, nulls, out);
            for (int row = 0; row < out.rowCount(); ++row)
                std::printf("plan %s\n", qPrintable(out.value(row, 3).string()));
        }
    }
    for (const QString& m : central.messages.texts())
        std::fprintf(stderr, "%s\n", qPrintable(m));
    return 0;
}
