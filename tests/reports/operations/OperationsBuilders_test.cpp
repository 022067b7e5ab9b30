// The builders of the operations reports with their own messages: for each,
// an empty result shows the report's no-data text and a missing table the
// builder's "Erro:" box (or, where the builder catches nothing, the default
// error display); neither makes a report form.
#include "reports/ReportsTestSupport.h"

namespace rel::reports::testing {
namespace {

using Kind = data::ScriptedMessages::Kind;

struct BuilderCase {
    const char* name;
    const char* entry;
    const char* noData;  // the message of an empty result
    const char* missing; // a table the statement reads
    Kind failureKind;
    const char* prefix;  // the failure's box starts with it
};

std::ostream& operator<<(std::ostream& os, const BuilderCase& c) { return os << c.name; }

constexpr BuilderCase kBuilders[] = {
    {"Acompanhamento", "rbAcomp",
     "Não existe informação para o relatório 'Tempo de Atendimento de Operadores' com os valores digitados na Seleção.",
     "tAcomp", Kind::Information, "Erro: CarregaQryAcomp: "},
    {"Operadores", "rbOperadores",
     "Não existe informação para o relatório 'Operadores' com os valores digitados na Seleção.", "tUsuarioMaq",
     Kind::Information, "Erro: CarregaQryOperadores: "},
    {"TestesComunicacao", "rbTestesComunicacao",
     "Não existe informação para o relatório 'Testes de Comunicação' com os valores digitados na Seleção.",
     "tTesteComunicacao", Kind::Information, "Erro:CarregaQryTestesComunicacao:"},
    // Without a final full stop; this builder catches nothing, so a failure
    // shows the database's own message.
    {"TrocaSinal", "rbTrocaSinal",
     "Não existe informação para o relatório 'Troca de Sinal em Centrais Múltiplas' com os valores digitados na Seleção",
     "tExcecao", Kind::Error, ""},
};

class OperationsBuilder : public ReportsTest, public ::testing::WithParamInterface<BuilderCase> {};

TEST_P(OperationsBuilder, EmptyResultShowsTheReportsMessageOnly)
{
    const BuilderCase& c = GetParam();
    EXPECT_EQ(request(c.entry), Outcome::NoData);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries()[0].kind, Kind::Simple);
    EXPECT_EQ(central.messages.entries()[0].text, QString::fromUtf8(c.noData));
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
}

TEST_P(OperationsBuilder, DatabaseFailureShowsItsMessageAfterThePrefix)
{
    const BuilderCase& c = GetParam();
    central.exec((std::string("DROP TABLE ") + c.missing + ";").c_str());
    EXPECT_EQ(request(c.entry), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    const auto& shown = central.messages.entries()[0];
    EXPECT_EQ(shown.kind, c.failureKind);
    EXPECT_TRUE(shown.text.startsWith(QString::fromUtf8(c.prefix))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QString::fromLatin1(c.missing), Qt::CaseInsensitive)) << shown.text.toStdString();
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Relatorio, OperationsBuilder, ::testing::ValuesIn(kBuilders),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rel::reports::testing
