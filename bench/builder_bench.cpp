// bench_builder: what the shared query-builder pattern costs on top of the
// query it runs.
//
// Builds the demo central database (VEHICLES x DAYS, default 30 x 7) in a
// temporary folder, then runs the same teleevent query -- the operator's
// vehicles, carrier and vehicle fragments for "*", the whole period -- REPS
// times each way:
//   (a) a bare Query: text set, :IdUsuario and the period bound, opened;
//   (b) data::CarregaQry with that text as a composed builder.
// Prints rows, milliseconds per run of each and the ratio (b)/(a); the
// pattern adds only criteria reads and bindings, so the goal is at most 1.05.
//
// Usage: bench_builder [VEHICLES [DAYS [REPS]]]
#include "data/Builder.h"
#include "db/Query.h"
#include "embedded/Demo.h"
#include "embedded/Install.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

const QString kSql = QStringLiteral(
    "select te.IDSequencia, te.DataHoraEm, t3.Veiculo, t4.Transportadora from tTeleEvento te "
    "inner join tVeiculo t3 on t3.IdTerminal = te.IDTerminal "
    "inner join tTransp t4 on t4.IDTransp = t3.IDTransp "
    "inner join tUsuarioVeiculo tu on tu.IdTerminal = t3.IdTerminal and tu.IdUsuario = :IdUsuario "
    "where %1%2te.DataHoraEm between :DataInicial and :DataFinal "
    "order by t4.Transportadora, t3.Veiculo, te.DataHoraEm");

} // namespace

int main(int argc, char** argv)
{
    rel::embedded::DemoOptions options;
    if (argc > 1)
        options.vehicles = std::atoi(argv[1]);
    if (argc > 2)
        options.days = std::atoi(argv[2]);
    const int reps = argc > 3 ? std::atoi(argv[3]) : 10;

    rel::embedded::install();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("demo.db"));
    const rel::embedded::DemoResult demo = rel::embedded::generateDemo(path, options);

    rel::db::Connection connection(QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"), {});
    connection.setTarget(rel::db::Target::sqlite(path));
    rel::data::MemoryCriteria criteria;
    criteria.values.PkDataInicial = QDateTime(demo.firstDay, QTime(0, 0));
    criteria.values.PkDataFinal = QDateTime(demo.lastDay, QTime(23, 59, 59, 500));
    rel::data::ScriptedMessages messages;
    rel::data::TDMprincipal dm(connection, criteria, messages);
    dm.OperadorLogado.IdUsuario = 1; // the demo manager, associated with every vehicle

    rel::db::Query bare(connection);
    auto runBare = [&] {
        bare.close();
        bare.setSql(kSql.arg(QString(), QString()));
        bare.paramByName(QStringLiteral("IdUsuario")).setInteger(dm.OperadorLogado.IdUsuario);
        bare.paramByName(QStringLiteral("DataInicial")).setDateTime(criteria.values.PkDataInicial);
        bare.paramByName(QStringLiteral("DataFinal")).setDateTime(rel::data::wholeSeconds(criteria.values.PkDataFinal));
        bare.open();
        return bare.recordCount();
    };
    auto runBuilder = [&] {
        const rel::data::Criteria& c = dm.criteria();
        rel::data::CarregaQry(dm, {
            .query = dm.query(QStringLiteral("QryBench")),
            .sql = rel::data::Sql::composed(kSql.arg(rel::data::unlessAll(c.CmbBxTransp(), QStringLiteral("t4.Transportadora = :Transp AND ")),
                                                     rel::data::unlessAll(c.CmbBxVeiculo(), QStringLiteral("t3.Veiculo = :Veic AND ")))),
            .errorPrefix = QStringLiteral("Erro:CarregaQryBench:"),
        });
        return dm.query(QStringLiteral("QryBench")).recordCount();
    };

    // One run each first, so both start with the file in the page cache.
    const int rows = runBare();
    if (runBuilder() != rows) {
        std::fprintf(stderr, "bench_builder: the two ways returned different rows\n");
        return 1;
    }
    auto time = [&](auto run) {
        QElapsedTimer t;
        t.start();
        for (int i = 0; i < reps; ++i)
            run();
        return double(t.nsecsElapsed()) / 1e6 / reps;
    };
    // Interleaved halves, so a change in machine load hits both ways alike.
    double bareMs = time(runBare) / 2, builderMs = time(runBuilder) / 2;
    builderMs += time(runBuilder) / 2;
    bareMs += time(runBare) / 2;

    std::printf("demo: %d vehicles x %d days, %lld teleevents\n", options.vehicles, options.days,
                static_cast<long long>(demo.teleevents));
    std::printf("rows per run: %d, runs: %d each\n", rows, reps);
    std::printf("(a) bare query:   %.1f ms per run\n", bareMs);
    std::printf("(b) CarregaQry:   %.1f ms per run\n", builderMs);
    std::printf("ratio (b)/(a):    %.3f (goal <= 1.05)\n", builderMs / bareMs);
    return 0;
}
