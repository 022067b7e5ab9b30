// "Temperatura e Umidade" end to end on the tracking fixture: only the
// thermometer events, the thermometer's wording both ways (model 5400
// unchanged, 236 "Umidade", 237 "Temperatura"), ignition 0/1/2, the
// temperature with its interval, a page per vehicle; the builder's no-data
// message and its uncaught failure.
#include "db/DbError.h"
#include "reports/tracking/TfrmRelatTemper.h"
#include "reports/tracking/TrackingFixture.h"

namespace rel::reports::testing {
namespace {

// A thermometer vehicle of model 5400 beside the fixture's models 1460, and
// readings whose complements meet (or miss) the wording conditions.
constexpr const char* kThermometerRows = R"sql(
INSERT INTO tEvento (Evento, Descricao) VALUES (53, 'Temperatura');
INSERT INTO tVeiculo (IdTerminal, IDTransp, Veiculo, Rastreador) VALUES (1004, 1, 'ALFA-03', 5400);
INSERT INTO tUsuarioVeiculo VALUES (1, 1004);
INSERT INTO tTeleEvento (IDSequencia, IDTerminal, Veiculo, CodMsg, Evento, DataHoraEm, DataHoraRec, Latitude, Longitude,
    Validade, Localizacao, StatusVeic, Ignicao, ComplementoEvt, DescComplEvt, Temperatura, Umidade) VALUES
  (30, 1002, 'ALFA-02', 149, 236, '2012-03-05 07:10:00', '2012-03-05 07:10:01', -22.9, -43.2, 0, 'Rio', 2, 1,
   '0000012C000000030002C6', '71%', -1000, 710),
  (31, 1002, 'ALFA-02', 149, 236, '2012-03-05 07:20:00', '2012-03-05 07:20:01', -22.9, -43.2, 0, 'Rio', 2, 2,
   '0000012C000000010002C6', '71%', -1000, 710),
  (32, 1002, 'ALFA-02', 149, 53, '2012-03-05 07:30:00', '2012-03-05 07:30:01', -22.9, -43.2, 1, 'Rio', 2, NULL,
   '0000012C00000004', '7,5°C', 7.5, -1000),
  (33, 1002, 'ALFA-02', 149, 4, '2012-03-05 07:40:00', '2012-03-05 07:40:01', -22.9, -43.2, 0, 'Rio', 2, 1,
   '00000001', NULL, -1000, -1000),
  (34, 1004, 'ALFA-03', 149, 237, '2012-03-05 06:00:00', '2012-03-05 06:00:01', -25.4, -49.3, 0, 'Curitiba', 2, 1,
   '00000000000000000000012CFF380002', '-20°C', -20, 300),
  (35, 1004, 'ALFA-03', 149, 236, '2012-03-05 06:10:00', '2012-03-05 06:10:01', -25.4, -49.3, 0, 'Curitiba', 2, 0,
   '0000012C000000030002C6', '71%', -1000, 710);
)sql";

// Each test gets the tracking fixture plus kThermometerRows: the event 53 description, ALFA-03 of
// model 5400 linked to operator 1, and six readings. The golden pages and the row count below both
// depend on this insert, so changing a row changes them.
class Temperatura : public TrackingTest {
protected:
    Temperatura() { central.exec(kThermometerRows); }
};

// This is the whole request through the dispatcher, checked against the golden pages. If the
// request is not Ready, the recorded messages are printed. An empty message list shows that no row
// turned into an error message.
TEST_F(Temperatura, PrintsTheThermometerEventsInTheirWordingWithAPagePerVehicle)
{
    ASSERT_EQ(request("RdBtnTemper"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QStringLiteral("temperatura.txt"), pagesText(), "tracking"));
}

// The builder is called directly, without the dispatcher; carrier Alfa Cargas plus vehicle ALFA-03
// leaves 2 rows, which are rows 34 and 35 of kThermometerRows, the only ALFA-03 readings inserted
// here.
TEST_F(Temperatura, BuilderReplacesLine38WithTheCarrierAndVehicleFragments)
{
    central.criteria.values.CmbBxTransp = QStringLiteral("Alfa Cargas");
    central.criteria.values.CmbBxVeiculo = QStringLiteral("ALFA-03");
    ASSERT_TRUE(CarregaQryTemper(central.dm));
    const db::Query& q = central.dm.query(QStringLiteral("QryTemper"));
    // Line kQryTemperWhereLine holds only the carrier and vehicle fragments and their trailing
    // AND. It has no codmsg exclusion, because the designed next line already fixes CodMsg 149 and
    // the three thermometer events.
    EXPECT_EQ(q.sql()[kQryTemperWhereLine], QStringLiteral("where t3.Transportadora = :Transp AND t2.Veiculo = :Veic AND "));
    EXPECT_EQ(q.recordCount(), 2);
}

// This report's builder, not the dispatcher, gives the no-data text. The text is compared whole,
// final full stop included.
TEST_F(Temperatura, EmptyPeriodShowsTheBuildersMessage)
{
    EXPECT_EQ(requestEmptyDay("RdBtnTemper"),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Temperatura e Umidade' com os valores digitados na Seleção.")});
}

// The order matters. The direct call must throw db::DbError and leave the message list empty,
// which shows that the builder itself does not catch. Only after that does request() record
// exactly one Error message, and that message names the dropped table.
TEST_F(Temperatura, DatabaseFailureReachesTheDispatchersErrorDisplay)
{
    central.exec("DROP TABLE tExcecao;");
    EXPECT_THROW(CarregaQryTemper(central.dm), db::DbError);
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_EQ(request("RdBtnTemper"), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries().front().kind, data::ScriptedMessages::Kind::Error);
    EXPECT_TRUE(central.messages.texts().front().contains(QStringLiteral("tExcecao"), Qt::CaseInsensitive))
        << central.messages.texts().front().toStdString();
}

} // namespace
} // namespace rel::reports::testing
