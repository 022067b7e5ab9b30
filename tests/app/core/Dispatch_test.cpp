// The dispatch of a request: period check, VerificaRelatorio's table with
// its checks and messages, registry lookups, and the failure boundary.
#include "app/core/Dispatch.h"
#include "data/Builder.h"
#include "data/CentralFixture.h"
#include "db/DbError.h"
#include "report/Report.h"

#include <gtest/gtest.h>

namespace rel::app {
namespace {

using rel::testing::Central;
using Outcome = Dispatcher::Outcome;

// The dispatcher's own no-data text for positions, used when the builder shows none itself.
const QString kSemPosicoes =
    QStringLiteral("Não existe informação para o relatório 'Posições' com os valores digitados na Seleção.");

// Fixture over an embedded central with one carrier, a valid one-day period and an empty registry
// that each test fills.
class DispatchTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One carrier row, so "select * from tTransp" finds data.
        central.exec("INSERT INTO tTransp (IDTransp, Transportadora) VALUES (1, 'Alfa');");
        // Start before end, so the period check passes unless a test changes these values.
        central.criteria.values.PkDataInicial = QDateTime(QDate(2024, 1, 1), QTime(0, 0));
        central.criteria.values.PkDataFinal = QDateTime(QDate(2024, 1, 2), QTime(0, 0));
    }

    // A report over tTransp (`rows`: whether the builder finds rows), with an
    // optional message of its own; counts builder and form calls.
    void registerReport(const char* entry, bool rows, std::optional<QString> ownMessage = std::nullopt, int variant = -1)
    {
        // Registers under the entry with variant -1 unless given. The query is named after the
        // entry, and "where 1 = 0" returns no rows while keeping the same columns.
        registry.add({
            .entry = QString::fromLatin1(entry),
            .variant = variant,
            .builder = [=, this](data::TDMprincipal& dm) {
                // Counted so tests can prove a refusal stopped before any query ran.
                ++builderCalls;
                return data::CarregaQry(dm, {
                    .query = dm.query(QString::fromLatin1(entry)),
                    .sql = data::Sql::composed(rows ? QStringLiteral("select * from tTransp")
                                                    : QStringLiteral("select * from tTransp where 1 = 0")),
                    .noDataMessage = ownMessage,
                });
            },
            .form = [this](data::TDMprincipal&) {
                ++formCalls;
                // A new Report on each call, which the test that compares two requests relies on.
                return std::make_shared<report::Report>();
            },
        });
    }

    Central central;
    data::ReportRegistry registry;
    // Declared after central and registry, so both exist when its constructor receives them.
    Dispatcher dispatcher{central.dm, registry};
    int builderCalls = 0;
    int formCalls = 0;
};

TEST_F(DispatchTest, RowsCreateAFormAndSetRelatorioAtual)
{
    registerReport("RdBtnVeic", true);
    EXPECT_EQ(dispatcher.request(QStringLiteral("RdBtnVeic")), Outcome::Ready);
    const auto first = dispatcher.RelatorioAtual();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(dispatcher.request(QStringLiteral("RdBtnVeic")), Outcome::Ready);
    // A second request replaces RelatorioAtual with a new form instead of reusing the first.
    EXPECT_NE(dispatcher.RelatorioAtual(), first); // a new form per request
    EXPECT_EQ(formCalls, 2);
    EXPECT_TRUE(central.messages.entries().empty());
}

TEST_F(DispatchTest, ReversedPeriodBlocksEvenEntriesWithoutAPeriod)
{
    registerReport("rbListagemPerifericos", true);
    // One second past the end is enough to count as reversed. The check runs before the builder,
    // even for an entry with no period.
    central.criteria.values.PkDataInicial = central.criteria.values.PkDataFinal.addSecs(1);
    EXPECT_EQ(dispatcher.request(QStringLiteral("rbListagemPerifericos")), Outcome::PeriodReversed);
    EXPECT_EQ(central.messages.texts(), QStringList{"A Emissão Inicial não deve ser posterior à Emissão Final."});
    EXPECT_EQ(builderCalls, 0);
}

TEST_F(DispatchTest, EqualEndsAreNotReversed)
{
    registerReport("RdBtnVeic", true);
    // Equal ends are allowed: only a start strictly after the end is refused.
    central.criteria.values.PkDataInicial = central.criteria.values.PkDataFinal;
    EXPECT_EQ(dispatcher.request(QStringLiteral("RdBtnVeic")), Outcome::Ready);
}

// One no-data case: the builder's own message, or nullptr, and every message expected in the order
// shown.
struct NoDataCase {
    const char* name;
    const char* entry;
    const char* ownMessage; // shown by the builder, or nullptr
    QStringList expected;
};

std::ostream& operator<<(std::ostream& os, const NoDataCase& c) { return os << c.name; }

class DispatchNoData : public DispatchTest, public ::testing::WithParamInterface<NoDataCase> {};

// The builder's own message comes first, then any the dispatcher adds. No form is created and
// RelatorioAtual stays null.
TEST_P(DispatchNoData, BuilderAndDispatcherMessagesInOrder)
{
    const NoDataCase& c = GetParam();
    // nullptr becomes nullopt, so the builder shows nothing of its own.
    registerReport(c.entry, false, c.ownMessage ? std::optional(QString::fromUtf8(c.ownMessage)) : std::nullopt);
    EXPECT_EQ(dispatcher.request(QString::fromLatin1(c.entry)), Outcome::NoData);
    EXPECT_EQ(central.messages.texts(), c.expected);
    EXPECT_EQ(formCalls, 0);
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
}

// Vehicles show only their own message, and positions and special events only the dispatcher's.
// Transitions show their own message, then the dispatcher's for the transition model.
const NoDataCase kNoDataCases[] = {
    {"VehiclesShowTheirOwnMessage", "RdBtnVeic",
     "Não existe informação para o relatório 'Veículos' com os valores digitados na Seleção.",
     {"Não existe informação para o relatório 'Veículos' com os valores digitados na Seleção."}},
    {"PositionsOnlyTheDispatchers", "RdBtnPos", nullptr, {kSemPosicoes}},
    {"TransitionsShowTwo", "RdBtnTransicao",
     "Não existe informação para o relatório 'Transições de Rastreador' com os valores digitados na Seleção.",
     {"Não existe informação para o relatório 'Transições de Rastreador' com os valores digitados na Seleção.",
      "Não existe informação para o relatório 'Modelo de Transicao' com os valores digitados na Seleção."}},
    {"SpecialEvents", "RdBtnEvtEspeciais", nullptr,
     {"Não existe informação para o relatório 'Eventos Especiais' com os valores digitados na Seleção."}},
};

INSTANTIATE_TEST_SUITE_P(Dispatch, DispatchNoData, ::testing::ValuesIn(kNoDataCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Operator and option check boxes for the satellite entry, with the single refusal expected, or
// nullptr when the builder should run.
struct SatelliteCase {
    const char* name;
    bool skywave, sectrack, iridium, satamatics, telecomandos, teleeventos;
    const char* message; // nullptr: the builder runs
};

std::ostream& operator<<(std::ostream& os, const SatelliteCase& c) { return os << c.name; }

class SatelliteChecks : public DispatchTest, public ::testing::WithParamInterface<SatelliteCase> {};

// The operator check runs first and stops the request, so with nothing ticked only the operator
// message appears.
TEST_P(SatelliteChecks, OperatorCheckFirstThenOptionCheck)
{
    const SatelliteCase& c = GetParam();
    registerReport("rbComunicSat", true);
    data::CriteriaValues& v = central.criteria.values;
    v.chkSkywave = c.skywave;
    v.chkSecTrack = c.sectrack;
    v.chkIridium = c.iridium;
    v.chkSatamatics = c.satamatics;
    v.chkTelecomandos = c.telecomandos;
    v.chkTeleeventos = c.teleeventos;
    const Outcome outcome = dispatcher.request(QStringLiteral("rbComunicSat"));
    if (c.message) {
        EXPECT_EQ(outcome, Outcome::Refused);
        EXPECT_EQ(central.messages.texts(), QStringList{QString::fromUtf8(c.message)});
        EXPECT_EQ(builderCalls, 0);
    } else {
        EXPECT_EQ(outcome, Outcome::Ready);
        EXPECT_EQ(builderCalls, 1);
    }
}

// One operator and one option are enough, as Satamatics with Teleeventos shows.
const SatelliteCase kSatelliteCases[] = {
    {"NoOperator", false, false, false, false, true, true,
     "Selecione pelo menos uma das operadoras SkyWave ou SecTrack ou Iridium ou Satamatics"},
    {"NoOperatorAndNoOption", false, false, false, false, false, false,
     "Selecione pelo menos uma das operadoras SkyWave ou SecTrack ou Iridium ou Satamatics"},
    {"NoOption", false, false, true, false, false, false,
     "Selecione pelo menos uma das opções Telecomandos e Teleeventos"},
    {"OneOperatorOneOption", false, false, false, true, false, true, nullptr},
};

INSTANTIATE_TEST_SUITE_P(Dispatch, SatelliteChecks, ::testing::ValuesIn(kSatelliteCases),
                         [](const auto& info) { return std::string(info.param.name); });

// cmb_funcprog picks the variant: 0 is registered with rows and 1 without. Before it is set, the
// request is refused as not chosen.
TEST_F(DispatchTest, FunctionsNeedAReportTypeAndPickItsRegistration)
{
    registerReport("RdBtnFuncProg", true, std::nullopt, 0);
    registerReport("RdBtnFuncProg", false, std::nullopt, 1);
    EXPECT_EQ(dispatcher.request(QStringLiteral("RdBtnFuncProg")), Outcome::NotChosen);
    EXPECT_EQ(central.messages.texts(), QStringList{"Escolha algum relatório!"});
    EXPECT_EQ(builderCalls, 0);

    // Cleared so the next assertion sees only the messages of the requests that follow.
    central.messages.clear();
    central.criteria.values.cmb_funcprog = 0;
    EXPECT_EQ(dispatcher.request(QStringLiteral("RdBtnFuncProg")), Outcome::Ready);
    central.criteria.values.cmb_funcprog = 1;
    // Variant 1 has no message of its own, so the dispatcher's no-data text names the summarised
    // report.
    EXPECT_EQ(dispatcher.request(QStringLiteral("RdBtnFuncProg")), Outcome::NoData);
    EXPECT_EQ(central.messages.texts(),
              QStringList{"Não existe informação para o relatório 'Funções Programáveis - Resumido' com os valores digitados na Seleção."});
}

TEST_F(DispatchTest, NothingCheckedAsksToChoose)
{
    // An empty entry name means no report is checked.
    EXPECT_EQ(dispatcher.request(QString()), Outcome::NotChosen);
    EXPECT_EQ(central.messages.texts(), QStringList{"Escolha algum relatório!"});
}

TEST_F(DispatchTest, AMissingRegistrationFailsTheRequestWithoutBuildingAnything)
{
    // The complete summary variant is registered, the summary is not: a fault
    // of the program, shown as an error instead of a silent no-op.
    registerReport("RdBtnFuncProg", true, std::nullopt, 0);
    central.criteria.values.cmb_funcprog = 1;
    // Failed, not NoData: the builder never ran and an error message is shown.
    EXPECT_EQ(dispatcher.request(QStringLiteral("RdBtnFuncProg")), Outcome::Failed);
    EXPECT_EQ(builderCalls, 0);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries()[0].kind, data::ScriptedMessages::Kind::Error);
    EXPECT_EQ(central.messages.entries()[0].text,
              QStringLiteral("Erro interno: nenhum relatório registrado para \"RdBtnFuncProg\"."));
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
}

TEST_F(DispatchTest, UncaughtFailureGoesToTheDefaultErrorDisplay)
{
    // No errorPrefix is given, so the failure of the missing table leaves the builder and the
    // dispatcher shows it as an error.
    registry.add({
        .entry = QStringLiteral("RdBtnEven"),
        .builder = [](data::TDMprincipal& dm) {
            return data::CarregaQry(dm, {
                .query = dm.query(QStringLiteral("QryEven")),
                .sql = data::Sql::composed(QStringLiteral("select * from tNaoExiste")),
            });
        },
        .form = [](data::TDMprincipal&) { return std::make_shared<report::Report>(); },
    });
    EXPECT_EQ(dispatcher.request(QStringLiteral("RdBtnEven")), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries()[0].kind, data::ScriptedMessages::Kind::Error);
    EXPECT_TRUE(central.messages.entries()[0].text.contains(QStringLiteral("tNaoExiste")));
}

// With errorPrefix the builder reports the failure itself. The request still fails, and no no-data
// message is added, so exactly one text remains.
TEST_F(DispatchTest, CaughtFailureIsNotReportedAsNoData)
{
    registry.add({
        .entry = QStringLiteral("RdBtnPos"),
        .builder = [](data::TDMprincipal& dm) {
            return data::CarregaQry(dm, {
                .query = dm.query(QStringLiteral("QryVeicPos")),
                .sql = data::Sql::composed(QStringLiteral("select * from tNaoExiste")),
                .errorPrefix = QStringLiteral("Erro:CarregaQryPrinc:"),
            });
        },
        .form = [](data::TDMprincipal&) { return std::make_shared<report::Report>(); },
    });
    EXPECT_EQ(dispatcher.request(QStringLiteral("RdBtnPos")), Outcome::Failed);
    const QStringList texts = central.messages.texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts[0].startsWith(QStringLiteral("Erro:CarregaQryPrinc:")));
}

} // namespace
} // namespace rel::app
