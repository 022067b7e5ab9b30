// bench_fetch: the bare fetch of any registered report's query through the
// database layer -- the entry's builder on the given criteria, then every
// field's printed text of every row of the query its form is driven by --
// the floor a relatorios-batch run of the same entry is compared with.
//
//   bench_fetch DATABASE LOGIN ENTRY CARRIER VEHICLE "dd/mm/yyyy hh:nn:ss" "dd/mm/yyyy hh:nn:ss" [--plan]
//
// ENTRY is the catalogue control name ("RdBtnTCmd", "RdBtnBloq", ...).
// Prints "rows N seconds S chars C" (S: wall-clock of build + reading);
// with --plan, then the embedded engine's query plan of the statement the
// builder sent (SQLite's EXPLAIN QUERY PLAN of its translation), to see
// which indexes the correlated subqueries use.
#include "bench/BareFetch.h"
#include "data/Builder.h"
#include "data/DMprincipal.h"
#include "data/ReportRegistry.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/RowStore.h"
#include "db/SqliteDriver.h"
#include "db/tsql/Translator.h"
#include "embedded/Install.h"
#include "report/Report.h"
#include "reports/Reports.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QRegularExpression>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
    // The form (asked for its driving query) measures its header's fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool plan = args.size() == 9 && args[8] == QLatin1String("--plan");
    if (args.size() != 8 && !plan) {
        std::fprintf(stderr, "uso: bench_fetch BANCO LOGIN ENTRADA TRANSPORTADORA VEICULO DE ATE [--plan]\n");
        return 3;
    }
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    rel::embedded::install();
    rel::db::Connection connection{QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"), {}};
    connection.setTarget(rel::db::Target::sqlite(args[1]));
    rel::data::MemoryCriteria criteria;
    criteria.values.CmbBxTransp = args[4];
    criteria.values.CmbBxVeiculo = args[5];
    const QString format = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    criteria.values.PkDataInicial = QDateTime::fromString(args[6], format);
    criteria.values.PkDataFinal = QDateTime::fromString(args[7], format);
    rel::data::ScriptedMessages messages;
    rel::data::TDMprincipal dm(connection, criteria, messages);
    rel::data::ReportRegistry registry;
    rel::reports::registerReports(registry);
    const rel::data::ReportRegistration* entry = registry.find(args[3]);
    if (!entry) {
        std::fprintf(stderr, "entrada sem relatório: %s\n", qPrintable(args[3]));
        return 3;
    }

    rel::db::Query login(connection);
    login.setSql(QStringLiteral("select IdUsuario from tUsuario where Login = :Login"));
    login.paramByName(QStringLiteral("Login")).setString(args[2]);
    login.open();
    dm.OperadorLogado.IdUsuario = int(login.fieldByName(QStringLiteral("IdUsuario")).asInteger());

    QElapsedTimer timer;
    timer.start();
    rel::db::Query* q = nullptr;
    if (entry->builder(dm))
        q = entry->form(dm)->dataset;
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
    for (const QString& m : messages.texts())
        std::fprintf(stderr, "%s\n", qPrintable(m));
    return 0;
}
