// The builders that show their own messages, on the handling fixture: the
// no-data sentence naming the report, and a database failure caught into an
// information box with the builder's prefix and the database's message
// (the query is left closed and no report is made).
#include "reports/messages/HandlingFixture.h"

#include <ostream>

namespace rel::reports::testing {
namespace {

struct MessagesCase {
    const char* name;
    const char* entry;
    const char* query;
    const char* report;      // as the no-data sentence names it
    const char* errorPrefix; // the caught failure's text starts with it
    const char* dropped;     // a table the query reads
};

std::ostream& operator<<(std::ostream& os, const MessagesCase& c) { return os << c.name; }

const MessagesCase kCases[] = {
    {"Autorizacoes", "RdBtnAuto", "QryAuto", "Solicitações de Autorização", "Erro:CarregaQryAuto:", "tAcomp"},
    // The detail goes on a line of its own.
    {"Telecomandos", "RdBtnTCmd", "QryTcmd", "Telecomandos", "Erro em : [CarregaQryTcmd] \nDetalhe: ", "tOpRemota"},
    {"Alertas", "RdBtnAlerta", "QryAlerta", "Alertas Gerados pelos Veículos", "Erro:CarregaQryAlerta:", "tAcomp"},
    {"OutrosAlertas", "RdBtnOutAlertas", "QryOutros", "Outros Alertas", "Erro:CarregaQryOutros:", "tAcomp"},
};

class BuilderMessages : public HandlingTest, public ::testing::WithParamInterface<MessagesCase> {};

TEST_P(BuilderMessages, EmptyPeriodIsNamedByTheBuilder)
{
    const MessagesCase& c = GetParam();
    EXPECT_EQ(requestEmptyDay(c.entry),
              QStringList{QStringLiteral("Não existe informação para o relatório '%1' com os valores digitados na Seleção.")
                              .arg(QString::fromUtf8(c.report))});
    EXPECT_FALSE(central.dm.query(QString::fromLatin1(c.query)).isOpen());
}

TEST_P(BuilderMessages, DatabaseFailureIsCaughtWithTheBuildersPrefix)
{
    const MessagesCase& c = GetParam();
    central.exec(("DROP TABLE " + std::string(c.dropped) + ";").c_str());
    EXPECT_EQ(request(c.entry), Outcome::Failed);
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    const auto& shown = central.messages.entries().front();
    EXPECT_EQ(shown.kind, data::ScriptedMessages::Kind::Information);
    EXPECT_TRUE(shown.text.startsWith(QString::fromLatin1(c.errorPrefix))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QString::fromLatin1(c.dropped), Qt::CaseInsensitive)) << shown.text.toStdString();
    EXPECT_FALSE(central.dm.query(QString::fromLatin1(c.query)).isOpen());
}

INSTANTIATE_TEST_SUITE_P(Mensagens, BuilderMessages, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rel::reports::testing
