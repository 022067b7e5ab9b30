// bench_operations: figures for the satellite and programmable-function
// reports.
//
//   bench_operations fetch DATABASE comunic|estatistica "dd/mm/yyyy hh:nn:ss" "dd/mm/yyyy hh:nn:ss"
//       the bare fetch of the report's query through the database layer:
//       its builder on every carrier ("*"), then every field's printed text
//       of every row -- the floor relatorios-batch is compared with.
//       Prints "rows N seconds S".
//   bench_operations funcprog GROUPS FUNCTIONS RULES
//       a fresh embedded central holding GROUPS groups of FUNCTIONS
//       functions of RULES rules each (every function with an opening and a
//       closing reaction and an execution condition, every rule with two
//       test conditions and a reaction), then CarregaQryFuncProg and the
//       complete report prepared, detail queries re-run per master row.
//       Prints "functions N pages P seconds S cpu C" (builder + layout:
//       wall-clock and process CPU time, the latter steady on a busy machine).
#include "bench/BareFetch.h"
#include "data/DMprincipal.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "db/SqliteDriver.h"
#include "embedded/Install.h"
#include "embedded/Schema.h"
#include "report/Layout.h"
#include "reports/operations/FuncProg.h"
#include "reports/operations/TFRelatFuncProgTotal.h"
#include "reports/operations/TfrmComunicPos.h"
#include "reports/operations/TfrmRelatEstatisticaSat.h"

#include <QGuiApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>

namespace {

struct Session {
    explicit Session(const QString& path)
    {
        connection.setTarget(rel::db::Target::sqlite(path));
    }
    rel::db::Connection connection{QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"), {}};
    rel::data::MemoryCriteria criteria;
    rel::data::ScriptedMessages messages;
    rel::data::TDMprincipal dm{connection, criteria, messages};
};

int fetch(const QStringList& args)
{
    Session s(args[2]);
    const QString format = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    s.criteria.values.PkDataInicial = QDateTime::fromString(args[4], format);
    s.criteria.values.PkDataFinal = QDateTime::fromString(args[5], format);
    const bool comunic = args[3] == QLatin1String("comunic");
    QElapsedTimer timer;
    timer.start();
    const bool rows = comunic ? bool(rel::reports::CarregaQryComunicSat(s.dm))
                              : bool(rel::reports::CarregaQryEstatisticaSat(s.dm));
    rel::db::Query& q = s.dm.query(comunic ? QStringLiteral("qryComunicSat") : QStringLiteral("qryEstatisticaSat"));
    rel::bench::readAllAndReport(q, rows, timer);
    return 0;
}

int funcprog(const QStringList& args)
{
    const int groups = args[2].toInt(), functions = args[3].toInt(), rules = args[4].toInt();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("funcprog.db"));
    rel::embedded::createSchema(path);
    {
        rel::db::SqliteDriver driver(path);
        const QString script = QStringLiteral(R"sql(
BEGIN;
INSERT INTO tDef_Variavel VALUES (1, 'Velocidade'), (2, 'Ignição');
INSERT INTO tDef_Operador VALUES (1, 'Igual a'), (2, 'Maior que');
INSERT INTO tDef_Reacao VALUES (1, 'Enviar Alerta'), (2, 'Bloquear Veículo');
WITH RECURSIVE g(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM g WHERE i < %1)
INSERT INTO tGrupoFuncProg SELECT i, 'Grupo ' || i FROM g;
WITH RECURSIVE f(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM f WHERE i < %1 * %2 - 1)
INSERT INTO tFuncProg SELECT i + 1, i / %2 + 1, 'Função ' || (i + 1) FROM f;
WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < %1 * %2 * %3 - 1)
INSERT INTO tRegra SELECT i + 1, i / %3 + 1, 'Regra ' || (i + 1), i % 3, (i % 2) * 30 FROM r;
INSERT INTO tCondicaoTeste SELECT 1, IdFuncProg, IdRegra, 1, 2, '90', '', '' FROM tRegra;
INSERT INTO tCondicaoTeste SELECT 2, IdFuncProg, IdRegra, 2, 1, '1', '', '' FROM tRegra;
INSERT INTO tReacaoAuto SELECT 1, IdFuncProg, IdRegra, 1, 'Alerta', '', '' FROM tRegra;
INSERT INTO tReacaoAutoAbertura SELECT 1, IdFuncProg, 2, '30', '', '' FROM tFuncProg;
INSERT INTO tReacaoAutoFechamento SELECT 1, IdFuncProg, 1, 'Fim', '', '' FROM tFuncProg;
INSERT INTO tCondicaoTesteExec SELECT 1, IdFuncProg, 2, 1, '1', '', '' FROM tFuncProg;
COMMIT;
)sql").arg(groups).arg(functions).arg(rules);
        char* error = nullptr;
        if (sqlite3_exec(driver.handle(), script.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::fprintf(stderr, "%s\n", error);
            return 3;
        }
    }
    Session s(path);
    s.criteria.values.cmb_funcprog = 0;
    QElapsedTimer timer;
    timer.start();
    const std::clock_t cpu = std::clock();
    if (!rel::reports::CarregaQryFuncProg(s.dm))
        return 3;
    const auto report = rel::reports::TFRelatFuncProgTotal(s.dm);
    const rel::report::PreparedReport pages = rel::report::prepare(*report);
    std::printf("functions %d pages %zu seconds %.3f cpu %.3f\n", s.dm.query(QStringLiteral("qryFuncProg")).recordCount(),
                pages.pages.size(), timer.elapsed() / 1000.0, double(std::clock() - cpu) / CLOCKS_PER_SEC);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv); // the report engine measures text with the fonts
    const QStringList args = app.arguments();
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    rel::embedded::install();
    if (args.size() == 6 && args[1] == QLatin1String("fetch"))
        return fetch(args);
    if (args.size() == 5 && args[1] == QLatin1String("funcprog"))
        return funcprog(args);
    std::fprintf(stderr, "uso: bench_operations fetch BANCO comunic|estatistica DE ATE\n"
                         "     bench_operations funcprog GRUPOS FUNCOES REGRAS\n");
    return 3;
}
