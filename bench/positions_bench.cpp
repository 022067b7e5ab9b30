// bench_positions: the bare fetch of the positions report's query through
// the database layer -- CarregaQryPrinc on the given criteria, then every
// field's printed text of every row -- the floor the end-to-end report run
// (relatorios-batch) is compared with by bench/positions.sh.
//
//   bench_positions DATABASE LOGIN CARRIER VEHICLE "dd/mm/yyyy hh:nn:ss" "dd/mm/yyyy hh:nn:ss"
//
// Prints "rows N seconds S" (S: wall-clock of build + reading).
#include "bench/BareFetch.h"
#include "bench/BenchCentral.h"
#include "data/Builder.h"
#include "data/DMprincipal.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "reports/tracking/TfrmRelatPos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) {
        std::fprintf(stderr, "uso: bench_positions BANCO LOGIN TRANSPORTADORA VEICULO DE ATE\n");
        return 3;
    }
    rel::bench::BenchCentral central(args[1], args[2], args[3], args[4], args[5], args[6]);
    rel::data::TDMprincipal& dm = central.dm;

    QElapsedTimer timer;
    timer.start();
    const bool rows = bool(rel::reports::CarregaQryPrinc(dm));
    rel::db::Query& q = rel::reports::QryVeicPos(dm);
    rel::bench::readAllAndReport(q, rows, timer);
    for (const QString& m : central.messages.texts())
        std::fprintf(stderr, "%s\n", qPrintable(m));
    return 0;
}
