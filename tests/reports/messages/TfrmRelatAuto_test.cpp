// "Solicitações de Autorização" end to end on the handling fixture: the
// golden pages (treatment with and without a reply, "A" for origin, "-" and
// empty logins without a follow-up record, the state from the complement or
// the stored code) and the condition line rebuilt on every run. Its
// messages: BuilderMessages_test.cpp.
#include "reports/messages/HandlingFixture.h"
#include "reports/messages/TfrmRelatAuto.h"

namespace rel::reports::testing {
namespace {

using Autorizacoes = HandlingTest;

TEST_F(Autorizacoes, PrintsTreatmentOriginAndFollowUpWithAPagePerVehicle)
{
    ASSERT_EQ(request("RdBtnAuto"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QStringLiteral("autorizacoes.txt"), pagesText(), "messages"));
}

TEST_F(Autorizacoes, ConditionLineIsRebuiltOnEveryRun)
{
    central.criteria.values.CmbBxTransp = QStringLiteral("Alfa Cargas");
    central.criteria.values.CmbBxVeiculo = QStringLiteral("ALFA-02");
    ASSERT_TRUE(CarregaQryAuto(central.dm));
    const db::Query& q = central.dm.query(QStringLiteral("QryAuto"));
    EXPECT_EQ(q.sql()[kQryAutoWhereLine], QStringLiteral("where TR.Transportadora = :Transp and V.Veiculo = :Veic and "));
    EXPECT_EQ(q.recordCount(), 1);

    central.criteria.values.CmbBxTransp = QStringLiteral("*");
    central.criteria.values.CmbBxVeiculo = QStringLiteral("*");
    ASSERT_TRUE(CarregaQryAuto(central.dm));
    EXPECT_EQ(q.sql()[kQryAutoWhereLine], QStringLiteral("where "));
    EXPECT_EQ(q.sql()[kQryAutoWhereLine + 1], QStringLiteral("      AUT.IDTerminal  = V.IDTerminal and"));
    EXPECT_EQ(q.recordCount(), 3);
}

} // namespace
} // namespace rel::reports::testing
