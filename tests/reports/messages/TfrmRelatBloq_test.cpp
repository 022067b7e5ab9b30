// "Alarmes e Bloqueios" end to end on the handling fixture: the golden pages
// (only kinds 3 and 4, never message 131; "Alarme: "/"Bloqueio: " causes and
// an empty one for message 150; the origin as stored; "Pendência Tratada"
// only for status "3"), the condition line rebuilt on every run, the
// dispatcher's message naming the entry asked, and the uncaught failure.
#include "db/DbError.h"
#include "reports/messages/HandlingFixture.h"
#include "reports/messages/TfrmRelatBloq.h"

namespace rel::reports::testing {
namespace {

using AlarmesBloqueios = HandlingTest;

TEST_F(AlarmesBloqueios, ListsAlarmsAndBlockingsWithTheirHandling)
{
    ASSERT_EQ(request("RdBtnBloq"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QStringLiteral("alarmes_bloqueios.txt"), pagesText(), "messages"));
}

TEST_F(AlarmesBloqueios, ConditionLineIsRebuiltOnEveryRun)
{
    central.criteria.values.CmbBxVeiculo = QStringLiteral("ALFA-02");
    ASSERT_TRUE(CarregaQryBloq(central.dm));
    const db::Query& q = QryBloq(central.dm);
    EXPECT_EQ(q.sql()[kQryBloqWhereLine], QStringLiteral("where V.Veiculo = :Veic AND "));
    EXPECT_EQ(q.recordCount(), 1);

    central.criteria.values.CmbBxTransp = QStringLiteral("Alfa Cargas");
    central.criteria.values.CmbBxVeiculo = QStringLiteral("*");
    ASSERT_TRUE(CarregaQryBloq(central.dm));
    EXPECT_EQ(q.sql()[kQryBloqWhereLine], QStringLiteral("where TR.Transportadora = :Transp AND "));
    EXPECT_EQ(q.recordCount(), 4);
}

TEST_F(AlarmesBloqueios, EmptyResultIsNamedByTheDispatcherForTheEntryAsked)
{
    EXPECT_EQ(requestEmptyDay("RdBtnBloq"),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Alarmes e Bloqueios' com os valores digitados na Seleção.")});
    central.messages.clear();
    EXPECT_EQ(requestEmptyDay("RdBtnEvtEspeciais"),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Eventos Especiais' com os valores digitados na Seleção.")});
}

TEST_F(AlarmesBloqueios, DatabaseFailureIsNotCaughtByTheBuilder)
{
    central.exec("DROP TABLE tAcomp;");
    EXPECT_THROW(CarregaQryBloq(central.dm), db::DbError);
    EXPECT_TRUE(central.messages.entries().empty());
    // The dispatcher shows it with the default error display.
    EXPECT_EQ(request("RdBtnBloq"), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries().front().kind, data::ScriptedMessages::Kind::Error);
}

} // namespace
} // namespace rel::reports::testing
