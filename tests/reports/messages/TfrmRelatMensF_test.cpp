// "Mensagens Formatadas" and "Mensagens Formatadas Enviadas" end to end:
// each block with the screen the driver saw (marks, continuation lines,
// raw text of a message without template, a screen cut with "…"), one
// query rebuilt by both builders so each report shows only its kind, the
// empty results and the failures.
#include "reports/messages/MessagesFixture.h"

#include "report/ReportError.h"

namespace rel::reports::testing {
namespace {

using MensagensFormatadas = MessagesTest;

struct PagesCase {
    const char* name;
    const char* entry;
    const char* veiculo;
    const char* golden;
};

std::ostream& operator<<(std::ostream& os, const PagesCase& c) { return os << c.name; }

constexpr PagesCase kPages[] = {
    {"Recebidas", "RdBtnMensF", "*", "formatadas.txt"},
    {"Enviadas", "RdBtnMensFEnv", "*", "formatadas_enviadas.txt"},
    {"RecebidasUmVeiculo", "RdBtnMensF", "BETA-01", "formatadas_beta01.txt"},
};

class MensagensFormatadasPages : public MensagensFormatadas, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(MensagensFormatadasPages, PrintOneBlockPerMessageWithItsScreen)
{
    central.criteria.values.CmbBxVeiculo = QString::fromUtf8(GetParam().veiculo);
    ASSERT_EQ(request(GetParam().entry), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QString::fromLatin1(GetParam().golden), pagesText(), "messages"));
}

INSTANTIATE_TEST_SUITE_P(Relatorio, MensagensFormatadasPages, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MensagensFormatadas, EachRunRebuildsTheOneQueryAndShowsOnlyItsKind)
{
    ASSERT_EQ(request("RdBtnMensF"), Outcome::Ready);
    const QString received = pagesText();
    ASSERT_EQ(request("RdBtnMensFEnv"), Outcome::Ready);
    const QString sent = pagesText();
    EXPECT_TRUE(received.contains(QStringLiteral("PortoAlegre")));
    EXPECT_FALSE(received.contains(QStringLiteral("BeloHorizonte")));
    EXPECT_TRUE(sent.contains(QStringLiteral("BeloHorizonte")));
    EXPECT_FALSE(sent.contains(QStringLiteral("PortoAlegre")));
    EXPECT_FALSE(sent.contains(QStringLiteral("Localização")));
    // Back to the received report: the same pages as its first run.
    ASSERT_EQ(request("RdBtnMensF"), Outcome::Ready);
    EXPECT_EQ(pagesText(), received);
}

TEST_F(MensagensFormatadas, EmptyPeriodShowsEachReportsOwnMessage)
{
    EXPECT_EQ(requestEmptyDay("RdBtnMensF"),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Mensagens Formatadas' com os valores digitados na Seleção.")});
    central.messages.clear();
    EXPECT_EQ(requestEmptyDay("RdBtnMensFEnv"),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Mensagens Formatadas Enviadas' com os valores digitados na Seleção.")});
    EXPECT_FALSE(central.dm.query(QStringLiteral("QryMensF")).isOpen());
}

TEST_F(MensagensFormatadas, ReceivedBuilderShowsItsErrorSentBuilderLetsItThrough)
{
    central.exec("DROP TABLE tCfgMacro;");
    EXPECT_EQ(request("RdBtnMensF"), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries()[0].kind, data::ScriptedMessages::Kind::Information);
    EXPECT_TRUE(central.messages.entries()[0].text.startsWith(QStringLiteral("Erro:CarregaQryMensF:A tabela \"tCfgMacro\" não existe")))
        << central.messages.entries()[0].text.toStdString();
    central.messages.clear();
    EXPECT_EQ(request("RdBtnMensFEnv"), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries()[0].kind, data::ScriptedMessages::Kind::Error);
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
}

// The screen is read while the block prints: a template table that fails
// then stops the report with the database's message, no half-printed page.
TEST_F(MensagensFormatadas, ScreenReadFailureStopsTheReportWithTheDatabaseMessage)
{
    ASSERT_EQ(dispatcher.request(QStringLiteral("RdBtnMensF")), Outcome::Ready);
    central.exec("DROP TABLE tMacroCampos;");
    try {
        report::prepare(*dispatcher.RelatorioAtual());
        FAIL() << "the report printed without its screens";
    } catch (const report::ReportError& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QStringLiteral("tMacroCampos"))) << e.what();
    }
}

} // namespace
} // namespace rel::reports::testing
