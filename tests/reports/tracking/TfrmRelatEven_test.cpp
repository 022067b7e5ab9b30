// "Teleeventos" end to end on the tracking fixture: the condition line, the
// golden pages (descriptions, the temperature with the thermometer's
// interval, event 237's own reading, a page per vehicle), the builder's own
// no-data message and its uncaught failure.
#include "db/DbError.h"
#include "reports/tracking/TfrmRelatEven.h"
#include "reports/tracking/TrackingFixture.h"

namespace rel::reports::testing {
namespace {

using Teleeventos = TrackingTest;

TEST_F(Teleeventos, PrintsEveryRuleWithAPagePerVehicle)
{
    // An event 53 whose 16th complement character is 4 carries its interval
    // in characters 1-8; with 0 there the temperature prints alone.
    central.exec(R"sql(
INSERT INTO tEvento (Evento, Descricao) VALUES (53, 'Temperatura');
INSERT INTO tTeleEvento (IDSequencia, IDTerminal, Veiculo, CodMsg, Evento, DataHoraEm, DataHoraRec, Latitude, Longitude,
    Validade, Localizacao, StatusVeic, Ignicao, ComplementoEvt, Temperatura, Umidade) VALUES
  (20, 1002, 'ALFA-02', 149, 53, '2012-03-05 07:10:00', '2012-03-05 07:10:01', -22.9, -43.2, 0, 'Rio', 2, 1,
   '0000012C00000004', 7.5, -1000),
  (21, 1002, 'ALFA-02', 149, 53, '2012-03-05 07:20:00', '2012-03-05 07:20:01', -22.9, -43.2, 0, 'Rio', 2, 1,
   '0000012C00000000', 7.5, -1000);
)sql");
    ASSERT_EQ(request("RdBtnEven"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QStringLiteral("teleeventos.txt"), pagesText(), "tracking"));
}

TEST_F(Teleeventos, BuilderReplacesLine42WithTheCarrierAndVehicleFragments)
{
    central.criteria.values.CmbBxTransp = QStringLiteral("Alfa Cargas");
    central.criteria.values.CmbBxVeiculo = QStringLiteral("ALFA-02");
    ASSERT_TRUE(CarregaQryEven(central.dm));
    const db::Query& q = central.dm.query(QStringLiteral("QryEven"));
    EXPECT_EQ(q.sql()[kQryEvenWhereLine], QStringLiteral("where t3.Transportadora = :Transp AND t2.Veiculo = :Veic AND "));
    EXPECT_EQ(q.recordCount(), 1);

    central.criteria.values.CmbBxTransp = QStringLiteral("*");
    central.criteria.values.CmbBxVeiculo = QStringLiteral("*");
    ASSERT_TRUE(CarregaQryEven(central.dm));
    EXPECT_EQ(q.sql()[kQryEvenWhereLine], QStringLiteral("where "));
    // Life signals are teleevents like any other here.
    EXPECT_EQ(q.recordCount(), 14);
}

TEST_F(Teleeventos, EmptyPeriodShowsTheBuildersMessage)
{
    EXPECT_EQ(requestEmptyDay("RdBtnEven"),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Teleeventos' com os valores digitados na Seleção.")});
}

TEST_F(Teleeventos, DatabaseFailureIsNotCaughtByTheBuilder)
{
    central.exec("DROP TABLE tExcecao;");
    EXPECT_THROW(CarregaQryEven(central.dm), db::DbError);
    EXPECT_TRUE(central.messages.entries().empty());
}

} // namespace
} // namespace rel::reports::testing
