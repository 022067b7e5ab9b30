// The shared query-builder pattern: fragments that vanish for "*", the
// operator restriction, the whole-second period, the no-data message and the
// two ways a failure ends (caught with the builder's prefix, or passed on).
#include "data/Builder.h"
#include "data/CentralFixture.h"
#include "db/DbError.h"

#include <gtest/gtest.h>

namespace rel::data {
namespace {

using rel::testing::Central;

// Operator 7 sees vehicles 10 (carrier Alfa) and 12 (carrier Beta), not 11.
constexpr const char* kRows = R"(
INSERT INTO tTransp (IDTransp, Transportadora) VALUES (1, 'Alfa'), (2, 'Beta');
INSERT INTO tVeiculo (IdTerminal, IDTransp, Veiculo) VALUES (10, 1, 'ABC1234'), (11, 1, 'DEF5678'), (12, 2, 'GHI9012');
INSERT INTO tUsuario (IdUsuario, Nome, Login, Nivel) VALUES (7, 'Ana', 'ana', 0);
INSERT INTO tUsuarioVeiculo (IdUsuario, IdTerminal) VALUES (7, 10), (7, 12);
INSERT INTO tTeleEvento (IDSequencia, IDTerminal, Veiculo, DataHoraEm) VALUES
  (1, 10, 'ABC1234', '2024-03-05 10:00:00.300'),
  (2, 11, 'DEF5678', '2024-03-05 09:00:00.000'),
  (3, 12, 'GHI9012', '2024-03-05 09:59:59.000');
)";

// A report query in the house style: carrier and vehicle fragments, the
// operator's vehicles, the period.
const QString kComposed = QStringLiteral(
    "select te.IDSequencia from tTeleEvento te "
    "inner join tVeiculo t3 on t3.IdTerminal = te.IDTerminal "
    "inner join tTransp t4 on t4.IDTransp = t3.IDTransp "
    "inner join tUsuarioVeiculo tu on tu.IdTerminal = t3.IdTerminal and tu.IdUsuario = :IdUsuario "
    "where %1%2te.DataHoraEm between :DataInicial and :DataFinal "
    "order by te.IDSequencia");

// The message CarregaQry shows for an empty result when the spec carries noDataMessage.
const QString kNoData =
    QStringLiteral("Não existe informação para o relatório 'Teste' com os valores digitados na Seleção.");

// Logs in operator 7 and sets a period covering the whole of 2024-03-05, so every row is inside by
// time and only criteria and vehicle associations filter.
class BuilderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        central.exec(kRows);
        central.dm.OperadorLogado.IdUsuario = 7;
        central.criteria.values.PkDataInicial = QDateTime(QDate(2024, 3, 5), QTime(0, 0));
        central.criteria.values.PkDataFinal = QDateTime(QDate(2024, 3, 5), QTime(23, 59, 59));
    }

    // Rebuilt on each call from the current criteria, so a test sets the criteria first. With
    // carrier "Alfa" and vehicle "*", the carrier fragment is kept and the vehicle fragment
    // becomes empty, giving "where t4.Transportadora = :Transp AND te.DataHoraEm between ...".
    BuilderSpec composedSpec()
    {
        const Criteria& c = central.dm.criteria();
        return {
            .query = central.dm.query(QStringLiteral("QryTeste")),
            .sql = Sql::composed(kComposed.arg(unlessAll(c.CmbBxTransp(), QStringLiteral("t4.Transportadora = :Transp AND ")),
                                               unlessAll(c.CmbBxVeiculo(), QStringLiteral("t3.Veiculo = :Veic AND ")))),
            .errorPrefix = QStringLiteral("Erro:CarregaQryTeste:"),
            .noDataMessage = kNoData,
        };
    }

    // Walks QryTeste from first to eof and collects IDSequencia in result order, which the query
    // sorts by sequence.
    QList<qint64> ids()
    {
        db::Query& q = central.dm.query(QStringLiteral("QryTeste"));
        QList<qint64> out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QStringLiteral("IDSequencia")).asInteger();
        return out;
    }

    Central central;
};

// One criteria combination: carrier and vehicle combo values and the sequences expected, in order.
struct FragmentCase {
    const char* name;
    const char* transp;
    const char* veic;
    QList<qint64> expected; // empty: no data
};

class BuilderFragments : public BuilderTest, public ::testing::WithParamInterface<FragmentCase> {};

TEST_P(BuilderFragments, StarDropsTheConditionAndOnlyAssociatedVehiclesShow)
{
    const FragmentCase& c = GetParam();
    central.criteria.values.CmbBxTransp = QString::fromUtf8(c.transp);
    central.criteria.values.CmbBxVeiculo = QString::fromUtf8(c.veic);
    const BuildResult result = CarregaQry(central.dm, composedSpec());
    // An empty result shows the no-data message once and leaves the query closed.
    if (c.expected.isEmpty()) {
        EXPECT_EQ(result.kind, BuildResult::Kind::NoData);
        EXPECT_EQ(central.messages.texts(), QStringList{kNoData});
        EXPECT_FALSE(central.dm.query(QStringLiteral("QryTeste")).isOpen());
    } else {
        EXPECT_EQ(result.kind, BuildResult::Kind::Rows);
        EXPECT_EQ(ids(), c.expected);
        EXPECT_TRUE(central.messages.entries().empty());
    }
}

// Row 2 (vehicle 11) never appears, because operator 7 has no association with it. "Alfa" keeps
// only vehicle 10 (row 1). "Alfa" with GHI9012 contradicts itself, since that vehicle belongs to
// Beta. DEF5678 has a row but the association join drops it.
const FragmentCase kFragmentCases[] = {
    {"AllCarriersAllVehicles", "*", "*", {1, 3}},
    {"OneCarrier", "Alfa", "*", {1}},
    {"OneVehicle", "*", "GHI9012", {3}},
    {"CarrierAndVehicleOfAnotherCarrier", "Alfa", "GHI9012", {}},
    {"VehicleNotAssociatedWithTheOperator", "*", "DEF5678", {}},
};

INSTANTIATE_TEST_SUITE_P(Criteria, BuilderFragments, ::testing::ValuesIn(kFragmentCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The end of the period is bound as its whole second plus 997 ms, as the DataFinal check below
// shows. So both 10:00:00 and 10:00:00.500 reach past row 1's 10:00:00.300.
TEST_F(BuilderTest, PeriodEndCoversItsWholeSecond)
{
    // Row 1 is stamped 10:00:00.300: inside a period shown as ending
    // 10:00:00 (also when the picker held a fraction), outside one ending 09:59:59.
    for (const QTime end : {QTime(10, 0, 0), QTime(10, 0, 0, 500)}) {
        central.criteria.values.PkDataFinal = QDateTime(QDate(2024, 3, 5), end);
        ASSERT_EQ(CarregaQry(central.dm, composedSpec()).kind, BuildResult::Kind::Rows);
        EXPECT_EQ(ids(), (QList<qint64>{1, 3})) << end.toString().toStdString();
    }

    // 09:59:59.999 binds 09:59:59.997: row 3 at 09:59:59.000 is inside and row 1 is outside.
    central.criteria.values.PkDataFinal = QDateTime(QDate(2024, 3, 5), QTime(9, 59, 59, 999));
    ASSERT_EQ(CarregaQry(central.dm, composedSpec()).kind, BuildResult::Kind::Rows);
    EXPECT_EQ(ids(), QList<qint64>{3});
    EXPECT_EQ(central.dm.query(QStringLiteral("QryTeste")).paramByName(QStringLiteral("DataFinal")).value().dateTime().time(),
              QTime(9, 59, 59, 997));
}

TEST_F(BuilderTest, PeriodStartDropsItsFractionToo)
{
    // A start of 09:59:59.900 binds 09:59:59, so the row stamped exactly then is inside.
    central.criteria.values.PkDataInicial = QDateTime(QDate(2024, 3, 5), QTime(9, 59, 59, 900));
    central.criteria.values.PkDataFinal = QDateTime(QDate(2024, 3, 5), QTime(9, 59, 59, 999));
    // The end is set just before row 1 so only row 3 can match, which shows that the truncated
    // start did not exclude it.
    ASSERT_EQ(CarregaQry(central.dm, composedSpec()).kind, BuildResult::Kind::Rows);
    EXPECT_EQ(ids(), QList<qint64>{3});
}

TEST_F(BuilderTest, NoDataLeftToTheDispatcherShowsNothing)
{
    central.criteria.values.CmbBxVeiculo = QStringLiteral("DEF5678");
    BuilderSpec plan = composedSpec();
    // Without a no-data message, CarregaQry still reports NoData but shows nothing, leaving the
    // message to the caller.
    plan.noDataMessage.reset();
    EXPECT_EQ(CarregaQry(central.dm, plan).kind, BuildResult::Kind::NoData);
    EXPECT_TRUE(central.messages.entries().empty());
}

// replaceLine counts from zero: index 2 is the comment line, and replacing index 1 would remove
// the from clause. The second run swaps the vehicle condition out for no condition, and the text
// keeps four lines, so a run replaces the line and never adds one.
TEST_F(BuilderTest, ReplacedLineIsRewrittenOnEveryRun)
{
    const QString designed = QStringLiteral(
        "select te.IDSequencia\n"
        "from tTeleEvento te inner join tUsuarioVeiculo tu on tu.IdTerminal = te.IDTerminal and tu.IdUsuario = :IdUsuario\n"
        "-- condição inserida em tempo de execução\n"
        "order by te.IDSequencia");
    // Sets the vehicle criterion, then builds; the BuildResult tests true when the query produced
    // rows.
    auto run = [&](const char* veic) {
        central.criteria.values.CmbBxVeiculo = QString::fromUtf8(veic);
        return CarregaQry(central.dm, {
            .query = central.dm.query(QStringLiteral("QryTeste"), designed),
            .sql = Sql::replaceLine(2, QStringLiteral("where %1te.DataHoraEm between :DataInicial and :DataFinal")
                                           .arg(unlessAll(central.criteria.values.CmbBxVeiculo,
                                                          QStringLiteral("te.Veiculo = :Veic AND ")))),
        });
    };
    ASSERT_TRUE(run("ABC1234"));
    EXPECT_EQ(ids(), QList<qint64>{1});
    ASSERT_TRUE(run("*"));
    EXPECT_EQ(ids(), (QList<qint64>{1, 3}));
    EXPECT_EQ(central.dm.query(QStringLiteral("QryTeste")).sql().size(), 4);
}

// Without an sql entry the designed text runs unchanged; bindExtra binds :Veic as "%GHI%", which
// under LIKE matches only GHI9012.
TEST_F(BuilderTest, ParamsOnlyKeepsTheDesignedTextAndBindsTheCustomsVehicle)
{
    const QString designed = QStringLiteral(
        "select te.IDSequencia from tTeleEvento te where te.Veiculo like :Veic order by te.IDSequencia");
    central.criteria.values.CmbBxVeiculo = QStringLiteral("GHI");
    const BuildResult result = CarregaQry(central.dm, {
        .query = central.dm.query(QStringLiteral("QryTeste"), designed),
        .bindExtra = [&](db::Query& q) {
            q.paramByName(QStringLiteral("Veic")).setString(QLatin1Char('%') + central.criteria.values.CmbBxVeiculo + QLatin1Char('%'));
        },
    });
    ASSERT_TRUE(result);
    EXPECT_EQ(ids(), QList<qint64>{3});
}

TEST_F(BuilderTest, FailureIsShownWithThePrefixOrReachesTheCaller)
{
    // This spec has no errorPrefix, so the database error is not caught: DbError reaches the
    // caller and no box is shown.
    auto plan = [&]() {
        return BuilderSpec{
            .query = central.dm.query(QStringLiteral("QryTeste")),
            .sql = Sql::composed(QStringLiteral("select * from tNaoExiste where IdUsuario = :IdUsuario")),
        };
    };
    // Not caught: the database's own message reaches the caller.
    QString databaseMessage;
    try {
        CarregaQry(central.dm, plan());
        ADD_FAILURE() << "the failure was swallowed";
    } catch (const db::DbError& e) {
        databaseMessage = e.message();
    }
    ASSERT_FALSE(databaseMessage.isEmpty());
    EXPECT_TRUE(central.messages.entries().empty());

    // Caught: one information box, prefix then that same message.
    BuilderSpec caught = plan();
    // With a prefix the same failure is caught: the result is Failed and one Information box shows
    // the prefix followed by the database message.
    caught.errorPrefix = QStringLiteral("Erro em : [CarregaQryTcmd] \nDetalhe: ");
    EXPECT_EQ(CarregaQry(central.dm, caught).kind, BuildResult::Kind::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries()[0].kind, ScriptedMessages::Kind::Information);
    EXPECT_EQ(central.messages.entries()[0].text, *caught.errorPrefix + databaseMessage);
}

TEST_F(BuilderTest, ReplacingALineBeyondTheDesignedTextFails)
{
    const BuildResult result = CarregaQry(central.dm, {
        .query = central.dm.query(QStringLiteral("QryCurta"), QStringLiteral("select 1")),
        .sql = Sql::replaceLine(5, QStringLiteral("where 1 = 1")),
        .errorPrefix = QStringLiteral("Erro:CarregaQryCurta:"),
    });
    EXPECT_EQ(result.kind, BuildResult::Kind::Failed);
    ASSERT_EQ(central.messages.texts().size(), 1);
    EXPECT_TRUE(central.messages.texts()[0].startsWith(QStringLiteral("Erro:CarregaQryCurta:")));
}

// wholeSeconds drops only the milliseconds, keeping date and time of day, and throws DbError for
// an invalid QDateTime.
TEST(WholeSeconds, DropsMillisecondsAndKeepsTheWallClock)
{
    const QDateTime in(QDate(2012, 3, 5), QTime(23, 59, 59, 999));
    const QDateTime out = wholeSeconds(in);
    EXPECT_EQ(out.date(), QDate(2012, 3, 5));
    EXPECT_EQ(out.time(), QTime(23, 59, 59));
    EXPECT_THROW(wholeSeconds(QDateTime()), db::DbError);
}

} // namespace
} // namespace rel::data
