// bench_positions: the bare fetch of the positions report's query through
// the database layer -- CarregaQryPrinc on the given criteria, then every
// field's printed text of every row -- the floor the end-to-end report run
// (relatorios-batch) is compared with by bench/positions.sh.
//
//   bench_positions DATABASE LOGIN CARRIER VEHICLE "dd/mm/yyyy hh:nn:ss" "dd/mm/yyyy hh:nn:ss"
//
// Prints "rows N seconds S" (S: wall-clock of build + reading).
#include "bench/BareFetch.h"
#include "data/Builder.h"
#include "data/DMprincipal.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "embedded/Install.h"
#include "reports/tracking/TfrmRelatPos.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 7) {
        std::fprintf(stderr, "uso: bench_positions BANCO LOGIN TRANSPORTADORA VEICULO DE ATE\n");
        return 3;
    }
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    rel::embedded::install();
    rel::db::Connection connection{QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"), {}};
    connection.setTarget(rel::db::Target::sqlite(args[1]));
    rel::data::MemoryCriteria criteria;
    criteria.values.CmbBxTransp = args[3];
    criteria.values.CmbBxVeiculo = args[4];
    const QString format = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    criteria.values.PkDataInicial = QDateTime::fromString(args[5], format);
    criteria.values.PkDataFinal = QDateTime::fromString(args[6], format);
    rel::data::ScriptedMessages messages;
    rel::data::TDMprincipal dm(connection, criteria, messages);

    rel::db::Query login(connection);
    login.setSql(QStringLiteral("select IdUsuario from tUsuario where Login = :Login"));
    login.paramByName(QStringLiteral("Login")).setString(args[2]);
    login.open();
    dm.OperadorLogado.IdUsuario = int(login.fieldByName(QStringLiteral("IdUsuario")).asInteger());

    QElapsedTimer timer;
    timer.start();
    const bool rows = bool(rel::reports::CarregaQryPrinc(dm));
    rel::db::Query& q = rel::reports::QryVeicPos(dm);
    rel::bench::readAllAndReport(q, rows, timer);
    for (const QString& m : messages.texts())
        std::fprintf(stderr, "%s\n", qPrintable(m));
    return 0;
}
