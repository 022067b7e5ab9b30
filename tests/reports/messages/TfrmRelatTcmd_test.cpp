// "Telecomandos": the command description by code and tracker family (a
// table), then end to end on a small central -- the golden pages (interval
// commands, relays to a known and an unknown client central, "0.0.0.0" and
// unrelayed IPs, states with and without a diagnosis, a state that is not a
// number, media), another operator's vehicle left out, and a failed
// client-central lookup failing the report. The builder's failure message:
// BuilderMessages_test.cpp.
#include "embedded/CorpusText.h"
#include "report/ReportError.h"
#include "reports/messages/HandlingFixture.h"
#include "reports/messages/TfrmRelatTcmd.h"

#include <ostream>

namespace rel::reports::testing {
namespace {

// One command row with the exact description CommandDescriptionText must return for it; name
// labels the instantiated test.
struct DescriptionCase {
    const char* name;
    CommandRow row;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const DescriptionCase& c) { return os << c.name; }

// Builds a code-18 "Intervalo" row for a tracker; before must hold four values (CSD, SMS, IP,
// DPlus) and after six (CSD, SMS, IP, DPlus, DPlus difference, difference period), since both are
// indexed without a size check.
CommandRow interval(int tracker, std::initializer_list<const char*> before, std::initializer_list<const char*> after)
{
    auto b = before.begin();
    auto a = after.begin();
    // Designated initializers leave every field not named at its default value.
    CommandRow row{.comando = QStringLiteral("Intervalo"), .codMsg = 18, .rastreador = tracker};
    row.csdAnterior = QString::fromLatin1(b[0]), row.smsAnterior = QString::fromLatin1(b[1]);
    row.ipAnterior = QString::fromLatin1(b[2]), row.dplusAnterior = QString::fromLatin1(b[3]);
    row.csdAtual = QString::fromLatin1(a[0]), row.smsAtual = QString::fromLatin1(a[1]), row.ipAtual = QString::fromLatin1(a[2]);
    row.dplusAtual = QString::fromLatin1(a[3]), row.difDplusAtual = QString::fromLatin1(a[4]);
    row.periodoDifAtual = QString::fromLatin1(a[5]);
    return row;
}

// Traced examples: tracker 1450 prints Discado/SMS/Celular, where CSD 4 gives "5 min", SMS 60
// gives "1 min", IP 30 gives "30 seg" and 0 gives "Nunca"; trackers 1460 and 4480 print the
// Celular/Satélite/Temporário form; tracker 100 prints only the dial codes (4 to "5 min", 9 to "1
// hora"); code 227 appends the operator name (2 is "Claro") or nothing for an unknown one; any
// other code prints its command name.
const DescriptionCase kDescriptions[] = {
    {"DialSmsCellFamily", interval(1450, {"4", "60", "30", "0"}, {"0", "0", "0", "0", "0", "0"}),
     "Intervalo de : Discado = 5 min, SMS = 1 min, Celular = 30 seg para Discado = Nunca, SMS = Nunca, Celular = Nunca"},
    {"NoEarlierConfiguration", interval(4454, {"0", "0", "0", "0"}, {"5", "300", "60", "0", "0", "0"}),
     "Intervalo de : Discado = Nunca, SMS = Nunca, Celular = Nunca para Discado = 10 min, SMS = 5 min, Celular = 1 min"},
    // Values outside the seconds tables print as stored, with their unit.
    {"SecondsOutsideTheTables", interval(1450, {"4", "45", "7", "0"}, {"4", "61", "30", "0", "0", "0"}),
     "Intervalo de : Discado = 5 min, SMS = 45 seg, Celular = 7 seg para Discado = 5 min, SMS = 61 seg, Celular = 30 seg"},
    {"CellSatelliteFamily", interval(1460, {"0", "0", "0", "0"}, {"0", "0", "30", "2", "3", "15"}),
     "Intervalo de :  Celular (Nunca -> 30 seg) Satélite (Nunca -> 10 min) Temporário (15 min por 15 min)"},
    {"CellSatelliteFirstPieceOutsideTheTable", interval(4480, {"0", "0", "7", "1"}, {"0", "0", "5", "1", "0", "0"}),
     "Intervalo de :  Celular (7 seg -> 5 seg) Satélite (5 min -> 5 min) Temporário (Nunca por 0 min)"},
    {"OtherTrackerDialCodesOnly", interval(100, {"4", "60", "30", "0"}, {"9", "0", "0", "0", "0", "0"}),
     "Intervalo de : 5 min para 1 hora"},
    {"OperatorChange", {.comando = QStringLiteral("Troca de operadora"), .codMsg = 227, .operadoraCelular = 2},
     "Troca de operadora (Claro)"},
    {"OperatorChangeUnknownOperator", {.comando = QStringLiteral("Troca de operadora"), .codMsg = 227, .operadoraCelular = 77},
     "Troca de operadora"},
    {"OtherCommand", {.comando = QStringLiteral("Bloqueio"), .codMsg = 60, .rastreador = 1450}, "Bloqueio"},
};

// No fixture: the description depends only on the row.
class CommandDescription : public ::testing::TestWithParam<DescriptionCase> {};

TEST_P(CommandDescription, FollowsTheCodeAndTrackerFamily)
{
    EXPECT_EQ(CommandDescriptionText(GetParam().row), QString::fromUtf8(GetParam().expected));
}

// The generator names each instance after its case, so a failure points at the rule it traces.
INSTANTIATE_TEST_SUITE_P(Telecomandos, CommandDescription, ::testing::ValuesIn(kDescriptions),
                         [](const auto& info) { return std::string(info.param.name); });

// ALFA-01 (tracker 1450) and ALFA-02 (1460) of operator 1, DE-OUTRO of
// operator 2; an interval configuration on the 4th (sent), the commands of
// the 5th, and one client central.
constexpr const char* kCommandRows = R"sql(
INSERT INTO tMensagem (CodMsg, Descricao) VALUES (18, 'Configuração de intervalo'), (227, 'Troca de operadora');
INSERT INTO tCentral (IdCentral, Nome, IP) VALUES (1, 'Central Norte', '10.20.0.5');
INSERT INTO tTeleComando (IdSequencia, IdTerminal, CodMsg, DataHoraEm, DataHoraRec, StatusEnvio, CallProgress,
    Tentativas, Operadora, EnviadoCentralCliente, IP) VALUES
  (90, 1001, 18, '2012-03-04 10:00:00', '2012-03-04 10:00:30', 0, 2, 1, 1, 0, NULL),
  (100, 1001, 18, '2012-03-05 08:00:00', '2012-03-05 08:00:40', 0, 2, 1, 1, 0, NULL),
  (101, 1001, 60, '2012-03-05 08:10:00', NULL, 1, 0, 3, NULL, 1, '10.9.9.9'),
  (102, 1001, 60, '2012-03-05 08:20:00', '2012-03-05 08:20:09', NULL, 3, 1, 4, 1, '10.20.0.5'),
  (103, 1001, 60, '2012-03-05 08:30:00', '2012-03-05 08:30:09', 0, 1, 2, 2, 1, '0.0.0.0'),
  (104, 1001, 60, '2012-03-05 08:40:00', '2012-03-05 08:40:09', 0, NULL, 1, NULL, 0, '10.9.9.9'),
  (110, 1002, 18, '2012-03-05 09:00:00', '2012-03-05 09:00:30', 0, 2, 1, 2, 0, NULL),
  (111, 1002, 227, '2012-03-05 09:10:00', '2012-03-05 09:10:30', -1, 2, 1, 2, 0, ''),
  (120, 1003, 60, '2012-03-05 09:00:00', '2012-03-05 09:00:30', 0, 2, 1, 2, 0, NULL);
INSERT INTO tCfgPosicao (IdSequencia, IdTerminal, Periodo_Dif, Intervalo_CSD, Intervalo_SMS, Intervalo_IP,
    Intervalo_DPlus, Intervalo_Dif_DPlus) VALUES
  (90, 1001, 0, 4, 60, 30, 0, 0), (100, 1001, 0, 0, 0, 0, 0, 0), (110, 1002, 15, 0, 0, 30, 2, 3);
INSERT INTO tOpRemota (IdSequencia, DiagnosticoOpRemota) VALUES (100, 255), (103, 0);
INSERT INTO tCfgTrocaOperadoraCelular (IdSequencia, OperadoraCelular) VALUES (111, 2);
INSERT INTO tLogOperacao (IdSequencia, Operacao, IdUsuario, DataHora) VALUES
  (100, 1, 1, '2012-03-05 08:00:00'), (101, 1, 2, '2012-03-05 08:10:00'), (101, 2, 1, '2012-03-05 08:11:00');
)sql";

// The handling fixture plus the command rows above, inserted before every test.
class Telecomandos : public HandlingTest {
protected:
    // Executed in the constructor so every test, including the failing-lookup one, starts with the
    // same rows.
    Telecomandos() { central.exec(kCommandRows); }
};

TEST_F(Telecomandos, PrintsDescriptionsStatesAndMediaWithAPagePerVehicle)
{
    // On failure the streamed texts show the messages the run produced.
    ASSERT_EQ(request("RdBtnTCmd"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QStringLiteral("telecomandos.txt"), pagesText(), "messages"));
}

TEST_F(Telecomandos, AnotherOperatorsVehicleIsNotListedEvenByName)
{
    // DE-OUTRO belongs to operator 2; naming it in the selection still yields NoData, so the
    // operator restriction holds even against an explicit vehicle.
    central.criteria.values.CmbBxVeiculo = QStringLiteral("DE-OUTRO");
    EXPECT_EQ(request("RdBtnTCmd"), Outcome::NoData);
    EXPECT_EQ(central.messages.texts(),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Telecomandos' com os valores digitados na Seleção.")});
}

TEST_F(Telecomandos, FailedClientCentralLookupFailsTheReportNamingIt)
{
    // The builder's query does not read tCentral, so the request still reaches Ready; the lookup
    // only fails when the report is prepared and a relayed row needs its client central.
    central.exec("DROP TABLE tCentral;");
    ASSERT_EQ(dispatcher.request(QStringLiteral("RdBtnTCmd")), Outcome::Ready);
    try {
        report::prepare(*dispatcher.RelatorioAtual());
        // ADD_FAILURE rather than FAIL, so the test goes on and ends normally when prepare
        // returns.
        ADD_FAILURE() << "the report printed without its client central";
    } catch (const report::ReportError& e) {
        // The message names the relayed IP being looked up and then carries the database's text;
        // the table name is matched case-insensitively because that text comes from the driver.
        EXPECT_TRUE(e.message().startsWith(QStringLiteral("Falha ao consultar a central cliente 10.9.9.9: "))) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("tCentral"), Qt::CaseInsensitive)) << e.message().toStdString();
    }
}

// The embedded client-central statement must be character for character the corpus file's text.
TEST(ClientCentralLookup, IsTheCorpusStatement)
{
    EXPECT_EQ(QString::fromLatin1(kCentralClienteSql),
              embedded::testing::textWith(QStringLiteral(CORPUS_DIR "/telecomandos_central_cliente.sql")));
}

} // namespace
} // namespace rel::reports::testing
