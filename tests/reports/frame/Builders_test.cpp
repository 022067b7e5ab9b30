// The builders of the register reports: the no-data message each shows, and
// a database failure caught with its prefix (or, for the peripherals, left
// to the default error display) -- in every case no report form is made.
#include "reports/ReportsTestSupport.h"

namespace rel::reports::testing {
namespace {

struct NoDataCase {
    const char* name;
    const char* entry;
    const char* classe; // class box text
    const char* rows;   // rows present (none of which match)
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const NoDataCase& c) { return os << c.name; }

constexpr NoDataCase kNoData[] = {
    {"Veiculos", "RdBtnVeic", "*", "INSERT INTO tVeiculo (IdTerminal, Veiculo) VALUES (1, 'SOLTO');",
     "Não existe informação para o relatório 'Veículos' com os valores digitados na Seleção."},
    {"PontosDeReferencia", "RdBtnPntRef", "*", "",
     "Não existe informação para o relatório 'Pontos de Referência' com os valores digitados na Seleção."},
    // A class name typed into the box that names no class.
    {"PontosDeUmaClasseInexistente", "RdBtnPntRef", "Inexistente",
     "INSERT INTO tClasses VALUES (1, 'Postos', NULL, 1); INSERT INTO tRefer (IdRefer, IdClasse, Nome) VALUES (1, 1, 'P');",
     "Não existe informação para o relatório 'Pontos de Referência' com os valores digitados na Seleção."},
    {"ClassesDeReferencia", "RdBtnClasses", "*", "",
     "Não existe informação para o relatório 'Classes de Referência' com os valores digitados na Seleção."},
};

class NoData : public ReportsTest, public ::testing::WithParamInterface<NoDataCase> {};

TEST_P(NoData, ShowsTheReportsMessageAndMakesNoForm)
{
    const NoDataCase& c = GetParam();
    central.exec(c.rows);
    central.criteria.values.CmbBxClasse = QString::fromUtf8(c.classe);
    EXPECT_EQ(request(c.entry), Outcome::NoData);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries()[0].kind, data::ScriptedMessages::Kind::Simple);
    EXPECT_EQ(central.messages.entries()[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Relatorio, NoData, ::testing::ValuesIn(kNoData),
                         [](const auto& info) { return std::string(info.param.name); });

struct FailureCase {
    const char* name;
    const char* entry;
    const char* drop;   // the table that goes missing
    data::ScriptedMessages::Kind kind;
    const char* prefix; // the text shown starts with it
};

std::ostream& operator<<(std::ostream& os, const FailureCase& c) { return os << c.name; }

using Kind = data::ScriptedMessages::Kind;
constexpr FailureCase kFailures[] = {
    {"Veiculos", "RdBtnVeic", "tVeiculo", Kind::Information, "Erro:CarregaQryVeic:"},
    {"PontosDeReferencia", "RdBtnPntRef", "tRefer", Kind::Information, "Erro:CarregaQryPntRef:"},
    {"ClassesDeReferencia", "RdBtnClasses", "tClasses", Kind::Information, "Erro:CarregaClasse:"},
    // The peripherals query catches nothing: the database's own message.
    {"Perifericos", "rbListagemPerifericos", "tVeiculoPerifericos", Kind::Error, ""},
};

class Failure : public ReportsTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(Failure, ShowsTheDatabaseMessageAndMakesNoForm)
{
    const FailureCase& c = GetParam();
    central.exec((std::string("DROP TABLE ") + c.drop + ";").c_str());
    central.criteria.values.CmbBxClasse = QStringLiteral("*");
    EXPECT_EQ(request(c.entry), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    const auto& shown = central.messages.entries()[0];
    EXPECT_EQ(shown.kind, c.kind);
    EXPECT_TRUE(shown.text.startsWith(QString::fromLatin1(c.prefix))) << shown.text.toStdString();
    // The rest is the database's message, which names the missing table.
    EXPECT_TRUE(shown.text.contains(QString::fromLatin1(c.drop), Qt::CaseInsensitive)) << shown.text.toStdString();
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Relatorio, Failure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rel::reports::testing
