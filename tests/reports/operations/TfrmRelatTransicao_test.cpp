// "Tabela de Transições do Rastreador" end to end: every model on its own
// page, one model, classes grouped by number (two classes with one
// description), the two messages of an empty result and the uncaught
// failure.
#include "reports/operations/OperationsFixture.h"
#include "reports/operations/TfrmRelatTransicao.h"

namespace rel::reports::testing {
namespace {

using Transicoes = ConfigurationTest;

struct ModelCase {
    const char* name;
    int modelo;
    const char* golden;
};

std::ostream& operator<<(std::ostream& os, const ModelCase& c) { return os << c.name; }

// "Modelo Vazio" has only a transition whose function does not exist: the
// inner joins leave it out, as they leave out the transition without class.
constexpr ModelCase kModels[] = {
    {"TodosOsModelos", -1, "transicoes_todos.txt"},
    {"UmModelo", 1, "transicoes_modelo_a.txt"},
};

class TransicoesPorModelo : public Transicoes, public ::testing::WithParamInterface<ModelCase> {};

TEST_P(TransicoesPorModelo, PrintsEachModelOnItsPageWithClassesByNumber)
{
    central.criteria.values.lcmb_modelo = GetParam().modelo;
    ASSERT_EQ(request("RdBtnTransicao"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QString::fromLatin1(GetParam().golden), pagesText(), "operations"));
}

INSTANTIATE_TEST_SUITE_P(Relatorio, TransicoesPorModelo, ::testing::ValuesIn(kModels),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Transicoes, FilterLineIsRewrittenOnEveryRun)
{
    central.criteria.values.lcmb_modelo = 2;
    ASSERT_TRUE(CarregaQryTransicao(central.dm));
    const db::Query& q = central.dm.query(QStringLiteral("qryTransicao"));
    EXPECT_EQ(q.sql()[kQryTransicaoFiltroLine], QStringLiteral("WHERE MTDT.IdModTransicao = 2"));
    EXPECT_EQ(q.recordCount(), 1);
    central.criteria.values.lcmb_modelo = -1;
    ASSERT_TRUE(CarregaQryTransicao(central.dm));
    EXPECT_EQ(q.sql()[kQryTransicaoFiltroLine], QString());
    EXPECT_EQ(q.recordCount(), 5);
}

TEST_F(Transicoes, ModelWithoutTransitionsShowsTheBuildersMessageThenTheDispatchers)
{
    central.criteria.values.lcmb_modelo = 3;
    EXPECT_EQ(request("RdBtnTransicao"), Outcome::NoData);
    EXPECT_EQ(central.messages.texts(),
              (QStringList{
                  QStringLiteral("Não existe informação para o relatório 'Transições de Rastreador' com os valores digitados na Seleção."),
                  QStringLiteral("Não existe informação para o relatório 'Modelo de Transicao' com os valores digitados na Seleção."),
              }));
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
    EXPECT_FALSE(central.dm.query(QStringLiteral("qryTransicao")).isOpen());
}

TEST_F(Transicoes, DatabaseFailureReachesTheDefaultErrorDisplay)
{
    central.exec("DROP TABLE tDef_ClasseTransicao;");
    EXPECT_EQ(request("RdBtnTransicao"), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries()[0].kind, data::ScriptedMessages::Kind::Error);
    EXPECT_TRUE(central.messages.entries()[0].text.contains(QStringLiteral("tDef_ClasseTransicao"), Qt::CaseInsensitive))
        << central.messages.entries()[0].text.toStdString();
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
}

} // namespace
} // namespace rel::reports::testing
