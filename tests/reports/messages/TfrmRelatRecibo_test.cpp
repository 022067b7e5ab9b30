// "Recibo de Atualização de Versão" end to end: each carrier on its page,
// the model names (an unknown model by its code), vehicles without a
// previous version left out, criteria other than the carrier ignored, the
// empty result and the query failure message.
#include "reports/messages/MessagesFixture.h"
#include "reports/messages/TfrmRelatRecibo.h"

namespace rel::reports::testing {
namespace {

using Recibo = MessagesTest;

// Runs on the fixture's default selection; vehicles without a previous version and other
// operators' vehicles must be absent, and the rest must match the golden pages.
TEST_F(Recibo, ListsUpdatedVehiclesCarrierByCarrierAndEndsWithTheSignature)
{
    // On failure the streamed texts show whatever messages the run produced.
    ASSERT_EQ(request("RdBtnRecibo"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    const QString pages = pagesText();
    EXPECT_FALSE(pages.contains(QStringLiteral("ALFA-02"))) << "no previous version";
    EXPECT_FALSE(pages.contains(QStringLiteral("DE-OUTRO"))) << "another operator's vehicle";
    EXPECT_TRUE(matchesGolden(QStringLiteral("recibo_todas.txt"), pages, "messages"));
}

// The second run keeps "Beta Log" and adds a vehicle and a 1999 period that other criteria would
// exclude; identical pages prove only the carrier restricts this report.
TEST_F(Recibo, OnlyTheCarrierRestrictsIt)
{
    central.criteria.values.CmbBxTransp = QStringLiteral("Beta Log");
    ASSERT_EQ(request("RdBtnRecibo"), Outcome::Ready);
    const QString beta = pagesText();
    EXPECT_TRUE(matchesGolden(QStringLiteral("recibo_beta.txt"), beta, "messages"));
    // CmbBxTransp still holds "Beta Log" from the first run.
    central.criteria.values.CmbBxVeiculo = QStringLiteral("ALFA-01");
    central.criteria.values.PkDataInicial = QDateTime(QDate(1999, 1, 1), QTime(0, 0));
    central.criteria.values.PkDataFinal = QDateTime(QDate(1999, 1, 2), QTime(0, 0));
    ASSERT_EQ(request("RdBtnRecibo"), Outcome::Ready);
    EXPECT_EQ(pagesText(), beta);
}

struct ModelCase {
    const char* code;
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const ModelCase& c) { return os << c.code; }

// Traced cases: "0" prints "Rotaxis"; "310", "1310", "2000" and "3000" print "Kv" and the code;
// "1410" prints as "Kv 1310"; "1450" prints "Rastreador 1450"; an empty code prints "Rastreador"
// alone. Each text ends with " - Versão <old> para Versão <new>".
constexpr ModelCase kModels[] = {
    {"0", "Rotaxis - Versão 7.1 para Versão 7.2"},          {"310", "Kv 310 - Versão 7.1 para Versão 7.2"},
    {"1310", "Kv 1310 - Versão 7.1 para Versão 7.2"},       {"1410", "Kv 1310 - Versão 7.1 para Versão 7.2"},
    {"2000", "Kv 2000 - Versão 7.1 para Versão 7.2"},       {"3000", "Kv 3000 - Versão 7.1 para Versão 7.2"},
    {"1450", "Rastreador 1450 - Versão 7.1 para Versão 7.2"}, {"", "Rastreador - Versão 7.1 para Versão 7.2"},
};

class ModeloDoRastreador : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModeloDoRastreador, NamesTheModelOrPrintsItsCode)
{
    // Called with the model code, the previous version and the new version, in that order.
    EXPECT_EQ(VersionChangeText(QString::fromUtf8(GetParam().code), QStringLiteral("7.1"), QStringLiteral("7.2")),
              QString::fromUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(Codigos, ModeloDoRastreador, ::testing::ValuesIn(kModels));

TEST_F(Recibo, CarrierWithoutUpdatesShowsTheNoDataMessage)
{
    // A carrier that exists but has no vehicles, so the query returns no rows and the run ends in
    // NoData.
    central.exec("INSERT INTO tTransp VALUES (3, 'Gama Frete');");
    central.criteria.values.CmbBxTransp = QStringLiteral("Gama Frete");
    EXPECT_EQ(request("RdBtnRecibo"), Outcome::NoData);
    EXPECT_EQ(central.messages.texts(),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Recibo de Atualização de Versão' com os valores digitados na Seleção.")});
    // A NoData run leaves the receipt query closed.
    EXPECT_FALSE(central.dm.query(QStringLiteral("qrReciboVersao")).isOpen());
}

TEST_F(Recibo, QueryFailureSaysTheCentralsVersionLacksIt)
{
    // Dropping Versao_Anterior makes the query itself fail; the report answers with a Simple
    // message saying this central's version lacks the report, not with the database text.
    central.exec("ALTER TABLE tVeiculo DROP COLUMN Versao_Anterior;");
    EXPECT_EQ(request("RdBtnRecibo"), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries()[0].kind, data::ScriptedMessages::Kind::Simple);
    EXPECT_EQ(central.messages.entries()[0].text,
              QStringLiteral("Não existe informação para o relatório 'Recibo de Atualização de Versão' para esta versão da Central."));
    // The failed run leaves no current report.
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
}

} // namespace
} // namespace rel::reports::testing
