// "Status Troca de Gerenciadora": TextStatus row by row on a real database
// (bases and the terminals' last confirmed bases come from it), the
// per-run lookups, then the report end to end on the tracking fixture; the
// builder's no-data message and its uncaught failure.
#include "reports/tracking/TfrmRelatTrocaGRisco.h"
#include "reports/tracking/TrackingFixture.h"

#include "vocab/Technology.h"

namespace rel::reports::testing {
namespace {

// Bases 5 and 12; terminal 1001 confirmed base 5, then base 12 (its last);
// 1002 never sent event 68; 1003 last confirmed base 99, which tGRisco
// does not know.
constexpr const char* kHandOverRows = R"sql(
INSERT INTO tGRisco (IdBase, Descricao) VALUES (5, 'Tecnorisk'), (12, 'GR Sul Monitoramento');
INSERT INTO tEvento (Evento, Descricao) VALUES (68, 'Confirmação de Troca de Gerenciadora'),
  (69, 'Troca de Gerenciadora - Desconexão'), (70, 'Troca de Gerenciadora - Conexão');
INSERT INTO tTeleEvento (IDSequencia, IDTerminal, Veiculo, CodMsg, Evento, DataHoraEm, DataHoraRec, Latitude, Longitude,
    ComplementoEvt) VALUES
  (60, 1001, 'ALFA-01', 149, 68, '2012-03-04 10:00:00', '2012-03-04 10:00:05', -23.5, -46.6, '0001010000000005'),
  (61, 1001, 'ALFA-01', 149, 69, '2012-03-05 10:00:00', '2012-03-05 10:00:05', -23.5, -46.6, '0001000000000005'),
  (62, 1001, 'ALFA-01', 149, 70, '2012-03-05 10:05:00', '2012-03-05 10:05:05', -23.5, -46.6, '000101000000000C'),
  (63, 1001, 'ALFA-01', 149, 68, '2012-03-05 10:10:00', '2012-03-05 10:10:05', -23.5, -46.6, '000101000000000C'),
  (64, 1001, 'ALFA-01', 149, 70, '2012-03-05 11:00:00', '2012-03-05 11:00:05', -23.5, -46.6, '0300000000000005'),
  (65, 1001, 'ALFA-01', 149, 70, '2012-03-05 11:30:00', '2012-03-05 11:30:05', -23.5, -46.6, '0700000000000063'),
  (66, 1001, 'ALFA-01', 149, 69, '2012-03-05 12:00:00', '2012-03-05 12:00:05', -23.5, -46.6, ''),
  (67, 1002, 'ALFA-02', 149, 70, '2012-03-05 09:00:00', '2012-03-05 09:00:05', -22.9, -43.2, '0100000000000005'),
  (68, 1002, 'ALFA-02', 149, 70, '2012-03-05 09:30:00', '2012-03-05 09:30:05', -22.9, -43.2, '0900000000000005'),
  (69, 1002, 'ALFA-02', 149, 70, '2012-03-05 09:45:00', '2012-03-05 09:45:05', -22.9, -43.2, 'X100000000000005'),
  (70, 1003, 'DE-OUTRO', 149, 68, '2012-03-05 09:00:00', '2012-03-05 09:00:05', -22.9, -43.2, '0001010000000063');
)sql";

// Each test gets the tracking fixture plus kHandOverRows. TextStatusTable, the lookups test and
// the golden pages all read these bases, events and confirmations.
class TrocaGerenciadora : public TrackingTest {
protected:
    TrocaGerenciadora() { central.exec(kHandOverRows); }
};

// Each case has the complement given to TextStatus, the terminal whose last confirmed base is
// looked up, and the four expected texts. An empty string means that field must print nothing.
struct StatusCase {
    const char* name;
    const char* complemento;
    std::int32_t terminal;
    const char* troca;
    const char* desconexao;
    const char* conexao;
    const char* comunicando;
};

std::ostream& operator<<(std::ostream& os, const StatusCase& c) { return os << c.name; }

// Rows of state 0 carry Base "GR Sul Monitoramento" and ID_BASE "ID de Base 12".
constexpr const char* kBase = "GR Sul Monitoramento\r\nID de Base 12";
// This is the comunicandoCom text expected for terminal 1001 outside state 0: its last event 68
// (row 63) confirmed base 12, and the text names that base from tGRisco. For terminal 1002, which
// never confirmed, the text is empty; for 1003, whose base 99 tGRisco lacks, it is "Atual: Id de
// Base 99".
constexpr const char* kAtual = "Atual: GR Sul Monitoramento";

// The first two characters choose the state. In state 0 ("00", "0", or an empty tail) the next two
// pairs give the disconnection and connection results, and a missing pair counts as zero ("Falha
// na Desconexão"). In the aborted cases the last two characters name the base: "0C" prints GR Sul
// Monitoramento (base 12), and "63" prints Id de Base 99 because tGRisco lacks it. An empty
// complement means in progress. A state that is not a digit prints its own characters, and a
// negative or undefined state gives an empty troca.
constexpr StatusCase kStatuses[] = {
    {"EmptyIsInProgress", "", 1001, "Em Andamento", "", "", ""},
    {"DoneBothSucceeded", "000101000000000C", 1001, "Efetuada", "Desconexão Bem-Sucedida", "Conexão Bem-Sucedida", kBase},
    {"DoneDisconnectionFailed", "000000000000000C", 1001, "Efetuada", "Falha na Desconexão", "", kBase},
    {"DoneForcedConnectionFailed", "000203000000000C", 1001, "Efetuada", "Desconexão Forçada", "Falha na Conexão", kBase},
    {"DoneByTheNewManagersOperator", "000002000000000C", 1001, "Efetuada", "Falha na Desconexão",
     "Conexão pelo Operador da Nova Gerenciadora de Risco", kBase},
    {"DoneUnknownResultsEmpty", "000904000000000C", 1001, "Efetuada", "", "", kBase},
    {"DoneResultsMissingReadZero", "00", 1001, "Efetuada", "Falha na Desconexão", "", kBase},
    {"OneCharacterIsStateZero", "0", 1001, "Efetuada", "Falha na Desconexão", "", kBase},
    {"NonDigitResultPrintsItsCharacters", "00A1X1000000000C", 1001, "Efetuada", "A1", "X1", kBase},
    {"AttemptsExhausted", "0100000000000005", 1001, "Não Efetuada por Tentativas Esgotadas de Desconexão", "", "", kAtual},
    {"TerminalThatNeverConfirmed", "0100000000000005", 1002,
     "Não Efetuada por Tentativas Esgotadas de Desconexão", "", "", ""},
    {"ShortComplementStillAsksTheTerminal", "01", 1001,
     "Não Efetuada por Tentativas Esgotadas de Desconexão", "", "", kAtual},
    {"RejectedByTheTracker", "0200000000000005", 1003,
     "Rejeitada pelo Rastreador (Comando Permitido Somente para a Central Principal)", "", "", "Atual: Id de Base 99"},
    {"AbortedNamesTheBase", "030000000000000C", 1001,
     "para GR Sul Monitoramento foi Abortada. Processando Nova Troca...", "", "", kAtual},
    {"AbortedUnknownBase", "0300000000000063", 1002, "para Id de Base 99 foi Abortada. Processando Nova Troca...", "", "",
     ""},
    {"SameAsPrevious", "0400000000000005", 1001, "Comando Rejeitado (Nova Gerenciadora é igual à Anterior)", "", "",
     kAtual},
    {"SameAsMainCentral", "0500000000000005", 1001,
     "Comando Rejeitado (Nova Gerenciadora é igual à Central Principal)", "", "", kAtual},
    {"MainCentralOnly", "0600000000000005", 1001, "Comando Executado (Operando somente com Central Principal)", "", "",
     kAtual},
    {"RefusedByTheCentralsOperator", "0700000000000005", 1001,
     "Comando Recusado pelo Operador da Central Tecnorisk\r\n - Operando Somente com Central Principal", "", "", kAtual},
    {"UndefinedStateOnlyTheCurrentBase", "0900000000000005", 1001, "", "", "", kAtual},
    {"NonDigitStatePrintsItsCharacters", "X100000000000005", 1001, "X1", "", "", ""},
    {"NegativeStateIsNoState", "-100000000000005", 1001, "", "", "", ""},
};

// The cases run on the hand-over fixture, so base names and last confirmations come from
// kHandOverRows rather than from fixed values.
class TextStatusTable : public TrocaGerenciadora, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(TextStatusTable, DecodesTheComplement)
{
    const StatusCase& c = GetParam();
    // A new lookups object for each case means no cached name or base is carried from one case
    // into the next.
    RiskManagerLookups lookups(central.dm.RoGrupo());
    // The row's base name and ID text are passed as given; the state-0 cases expect both back in
    // comunicandoCom, joined by CRLF (kBase).
    const TrocaStatus s = TextStatus(
        {QString::fromLatin1(c.complemento), QStringLiteral("GR Sul Monitoramento"), QStringLiteral("ID de Base 12"), c.terminal},
        lookups);
    EXPECT_EQ(s.troca, QString::fromUtf8(c.troca));
    EXPECT_EQ(s.desconexao, QString::fromUtf8(c.desconexao));
    EXPECT_EQ(s.conexao, QString::fromUtf8(c.conexao));
    EXPECT_EQ(s.comunicandoCom, QString::fromUtf8(c.comunicando));
}

INSTANTIATE_TEST_SUITE_P(Tabela, TextStatusTable, ::testing::ValuesIn(kStatuses),
                         [](const auto& info) { return std::string(info.param.name); });

// Within a run each base and terminal is asked once; a new run asks again.
TEST_F(TrocaGerenciadora, LookupsAnswerAsTheDatabaseOncePerRun)
{
    RiskManagerLookups lookups(central.dm.RoGrupo());
    // The cached name must equal the vocab function's answer for the same base and connection.
    EXPECT_EQ(lookups.name(12), vocab::RiskManagerName(12, central.dm.RoGrupo()));
    EXPECT_EQ(lookups.lastBaseOf(1001), 12);
    // Terminal 1002 never sent event 68, so it has no last base and the lookup answers 0.
    EXPECT_EQ(lookups.lastBaseOf(1002), 0);
    // Both the base name and terminal 1001's last confirmation (row 63 now points to base 5)
    // change in the database after the first answers.
    central.exec("UPDATE tGRisco SET Descricao = 'GR Sul' WHERE IdBase = 12;"
                 "UPDATE tTeleEvento SET ComplementoEvt = '0001010000000005' WHERE IDSequencia = 63;");
    // The values are still the pre-update ones: each base and terminal is read at most once until
    // clear().
    EXPECT_EQ(lookups.name(12), QStringLiteral("GR Sul Monitoramento"));
    EXPECT_EQ(lookups.lastBaseOf(1001), 12);
    // clear() drops both caches, as a new run would, so the next answers read the updated rows.
    lookups.clear();
    EXPECT_EQ(lookups.name(12), QStringLiteral("GR Sul"));
    EXPECT_EQ(lookups.lastBaseOf(1001), 5);
}

// This is the whole request through the dispatcher against the golden pages, covering every state
// in kHandOverRows across a page per vehicle.
TEST_F(TrocaGerenciadora, PrintsEveryStateWithAPagePerVehicle)
{
    ASSERT_EQ(request("RdBtnTrocaGRisco"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QStringLiteral("troca_gerenciadora.txt"), pagesText(), "tracking"));
}

// The text has no final full stop, unlike the temperature report's. The comparison is exact, so
// adding one breaks this test.
TEST_F(TrocaGerenciadora, EmptyPeriodShowsTheBuildersMessageWithoutFullStop)
{
    EXPECT_EQ(requestEmptyDay("RdBtnTrocaGRisco"),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Status Troca de Gerenciadora' com os valores digitados na Seleção")});
}

// With tGRisco dropped the run cannot complete. The failure leaves the builder uncaught and
// reaches the dispatcher, which records a single Error message naming the table.
TEST_F(TrocaGerenciadora, DatabaseFailureReachesTheDispatchersErrorDisplay)
{
    central.exec("DROP TABLE tGRisco;");
    EXPECT_EQ(request("RdBtnTrocaGRisco"), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries().front().kind, data::ScriptedMessages::Kind::Error);
    EXPECT_TRUE(central.messages.texts().front().contains(QStringLiteral("tGRisco"), Qt::CaseInsensitive))
        << central.messages.texts().front().toStdString();
}

} // namespace
} // namespace rel::reports::testing
