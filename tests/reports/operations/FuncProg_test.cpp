// "Funções Programáveis", complete and summary, end to end on the small
// configuration database: every group, a group with every function, one
// function (totals still of the whole group), a function of another group
// (the frame alone), the filter line, and a caught failure.
#include "reports/operations/FuncProg.h"
#include "reports/operations/OperationsFixture.h"

namespace rel::reports::testing {
namespace {

using FuncProg = ConfigurationTest;

struct ChoiceCase {
    const char* name;
    int grupo, funcao, variante; // lcmb_grupo, lcmb_funcprog, cmb_funcprog
    const char* line;            // the filter line the builder writes
    const char* golden;
};

std::ostream& operator<<(std::ostream& os, const ChoiceCase& c) { return os << c.name; }

// Group 1 "Segurança": "Pânico" (rules of criterion 0 with a stored test
// condition and of criterion 1 for 30 s, conditions with blank operands and
// an undefined operator) and "Cerca" (nothing configured).
const ChoiceCase kChoices[] = {
    {"CompletoTodos", -1, -1, 0, "", "funcprog_completo_todos.txt"},
    {"ResumidoTodos", -1, -1, 1, "", "funcprog_resumido_todos.txt"},
    {"CompletoGrupoTodasFuncoes", 1, -1, 0, "WHERE GFP.IdGrupoFuncProg = 1", "funcprog_completo_seguranca.txt"},
    {"ResumidoUmaFuncao", 1, 10, 1, "WHERE GFP.IdGrupoFuncProg = 1 AND FP.IdFuncProg = 10",
     "funcprog_resumido_panico.txt"},
    {"CompletoFuncaoDeOutroGrupo", 1, 20, 0, "WHERE GFP.IdGrupoFuncProg = 1 AND FP.IdFuncProg = 20",
     "funcprog_completo_vazio.txt"},
    {"ResumidoFuncaoDeOutroGrupo", 1, 20, 1, "WHERE GFP.IdGrupoFuncProg = 1 AND FP.IdFuncProg = 20",
     "funcprog_resumido_vazio.txt"},
    {"FuncaoSemGrupoNaoFiltra", -1, 20, 0, "", "funcprog_completo_todos.txt"},
};

class FuncProgChoices : public FuncProg, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(FuncProgChoices, PrintsTheChosenFunctions)
{
    const ChoiceCase& c = GetParam();
    central.criteria.values.lcmb_grupo = c.grupo;
    central.criteria.values.lcmb_funcprog = c.funcao;
    central.criteria.values.cmb_funcprog = c.variante;
    ASSERT_EQ(request("RdBtnFuncProg"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_EQ(central.dm.query(QStringLiteral("qryFuncProg")).sql()[kQryFuncProgFiltroLine], QString::fromLatin1(c.line));
    EXPECT_TRUE(matchesGolden(QString::fromLatin1(c.golden), pagesText(), "operations"));
}

INSTANTIATE_TEST_SUITE_P(Relatorio, FuncProgChoices, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FuncProg, FilterLineIsRewrittenOnEveryRun)
{
    central.criteria.values.lcmb_grupo = 2;
    ASSERT_TRUE(CarregaQryFuncProg(central.dm));
    const db::Query& q = central.dm.query(QStringLiteral("qryFuncProg"));
    EXPECT_EQ(q.recordCount(), 1);
    central.criteria.values.lcmb_grupo = -1;
    ASSERT_TRUE(CarregaQryFuncProg(central.dm));
    EXPECT_EQ(q.sql().join(u'\n'), kQryFuncProg().split(u'\n').replaceInStrings(
                                       QStringLiteral("-- essa clausula é inserida dinamicamente"), QString()).join(u'\n'));
    EXPECT_EQ(q.recordCount(), 3);
}

TEST_F(FuncProg, FailureIsShownWithItsBlanksAndNothingMore)
{
    central.exec("DROP TABLE tReacaoAutoFechamento;");
    central.criteria.values.cmb_funcprog = 0;
    EXPECT_EQ(request("RdBtnFuncProg"), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries()[0].kind, data::ScriptedMessages::Kind::Information);
    EXPECT_TRUE(central.messages.entries()[0].text.startsWith(QStringLiteral("Erro: CarregaQryFuncProg: ")))
        << central.messages.entries()[0].text.toStdString();
    EXPECT_TRUE(central.messages.entries()[0].text.contains(QStringLiteral("tReacaoAutoFechamento"), Qt::CaseInsensitive));
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
}

} // namespace
} // namespace rel::reports::testing
