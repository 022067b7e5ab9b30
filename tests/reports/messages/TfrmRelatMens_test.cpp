// "Mensagens Enviadas" and "Mensagens Recebidas" end to end: the pages of
// every vehicle of the operator, one carrier and vehicle chosen, the
// confirmation and state rules, the empty result and the uncaught failure.
#include "reports/messages/MessagesFixture.h"
#include "reports/messages/TfrmRelatMens.h"

namespace rel::reports::testing {
namespace {

using Mensagens = MessagesTest;

// One report run: the dispatcher entry to request, the carrier and vehicle put in the selection
// ("*" for all), and the golden file the pages must match; name only labels the instantiated test.
struct PagesCase {
    const char* name;
    const char* entry;
    const char* transp;
    const char* veiculo;
    const char* golden;
};

// Prints just the case name, so a failing parameter is reported by its label rather than as raw
// bytes.
std::ostream& operator<<(std::ostream& os, const PagesCase& c) { return os << c.name; }

// Two runs per entry: "RdBtnMens" (sent) with everything and with one carrier and vehicle,
// "RdBtnMensR" (received) with everything and with one carrier and any vehicle.
constexpr PagesCase kPages[] = {
    {"EnviadasTodas", "RdBtnMens", "*", "*", "enviadas_todas.txt"},
    {"EnviadasUmVeiculo", "RdBtnMens", "Alfa Cargas", "ALFA-02", "enviadas_alfa02.txt"},
    {"RecebidasTodas", "RdBtnMensR", "*", "*", "recebidas_todas.txt"},
    {"RecebidasUmaTransportadora", "RdBtnMensR", "Beta Log", "*", "recebidas_beta.txt"},
};

class MensagensPages : public Mensagens, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(MensagensPages, PrintEachVehicleOfTheOperatorOnItsOwnPage)
{
    central.criteria.values.CmbBxTransp = QString::fromUtf8(GetParam().transp);
    central.criteria.values.CmbBxVeiculo = QString::fromUtf8(GetParam().veiculo);
    ASSERT_EQ(request(GetParam().entry), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    const QString pages = pagesText();
    // Checked apart from the golden comparison, so a golden file that wrongly listed DE-OUTRO
    // would still fail here.
    EXPECT_FALSE(pages.contains(QStringLiteral("DE-OUTRO")));
    EXPECT_TRUE(matchesGolden(QString::fromLatin1(GetParam().golden), pages, "messages"));
}

INSTANTIATE_TEST_SUITE_P(Relatorio, MensagensPages, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

struct ConfirmationCase {
    const char* code;
    const char* text;
};

std::ostream& operator<<(std::ostream& os, const ConfirmationCase& c) { return os << c.code; }

// Only "N", "P" and "C" get a name; any other code, the lowercase "c" and the empty one included,
// comes back unchanged, so the match is case-sensitive and has no default text.
constexpr ConfirmationCase kConfirmations[] = {
    {"N", "Não Solicitada"}, {"P", "Solicitada"}, {"C", "Confirmada"}, {"X", "X"}, {"c", "c"}, {"", ""},
};

// No fixture and no database: ConfirmationText depends on its code alone.
class Confirmacao : public ::testing::TestWithParam<ConfirmationCase> {};

TEST_P(Confirmacao, NamesTheThreeStatesAndKeepsAnyOtherCode)
{
    EXPECT_EQ(ConfirmationText(QString::fromUtf8(GetParam().code)), QString::fromUtf8(GetParam().text));
}

// With no name generator the cases are numbered in order; the printer above shows their codes in
// failure messages.
INSTANTIATE_TEST_SUITE_P(Codigos, Confirmacao, ::testing::ValuesIn(kConfirmations));

TEST_F(Mensagens, EmptyPeriodShowsEachReportsOwnMessage)
{
    EXPECT_EQ(requestEmptyDay("RdBtnMens"),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Mensagens Enviadas' com os valores digitados na Seleção.")});
    // Cleared between the entries so the second comparison sees only the second report's message.
    central.messages.clear();
    EXPECT_EQ(requestEmptyDay("RdBtnMensR"),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Mensagens Recebidas' com os valores digitados na Seleção.")});
    // An empty result leaves the received query closed.
    EXPECT_FALSE(central.dm.query(QStringLiteral("QryMensR")).isOpen());
}

TEST_F(Mensagens, DatabaseFailureReachesTheDefaultErrorDisplay)
{
    // Both tables are dropped once, so each entry of the loop runs against the same broken
    // database.
    central.exec("DROP TABLE tMensagemEnv; DROP TABLE tMensagem;");
    for (const char* entry : {"RdBtnMens", "RdBtnMensR"}) {
        // Cleared per entry, so the count of one message applies to that entry alone.
        central.messages.clear();
        EXPECT_EQ(request(entry), Outcome::Failed) << entry;
        ASSERT_EQ(central.messages.entries().size(), 1u) << entry;
        EXPECT_EQ(central.messages.entries()[0].kind, data::ScriptedMessages::Kind::Error);
        // The database's own text is shown as the error, with no builder prefix in front of it.
        EXPECT_TRUE(central.messages.entries()[0].text.startsWith(QStringLiteral("A tabela \"")))
            << central.messages.entries()[0].text.toStdString();
    }
    // After the failed runs no report is left current.
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
}

} // namespace
} // namespace rel::reports::testing
