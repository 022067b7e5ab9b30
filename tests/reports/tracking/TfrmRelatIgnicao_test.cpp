// "Utilização do Veículo": the day line rule event by event (time on, the
// shares of the day, first on and last off, every day shape), then the
// report end to end on the tracking fixture -- one line per vehicle and
// day, two vehicles on one date, the final single-row day, the group
// headers -- the builder's text, its no-data message and its caught failure.
#include "reports/tracking/TfrmRelatIgnicao.h"
#include "reports/tracking/TrackingFixture.h"

#include "db/Value.h"

#include <vector>

namespace rel::reports::testing {
namespace {

// One ignition event of a case: its time as text in the pattern that at() parses, and whether the
// ignition turned on (true) or off.
struct Event {
    const char* at; // "dd/MM/yyyy HH:mm:ss.zzz"
    bool on;
};

// The six texts expected of one day line, in the order compared against IgnitionDayLine: date with
// weekday, time on, percent on, percent off, first ignition on, last ignition off. Percents use a
// decimal comma.
struct Line {
    const char* data;
    const char* total;
    const char* perLigado;
    const char* perDesligado;
    const char* primeira;
    const char* ultima;
};

// Events are handed to IgnitionDays in the listed order; lines are the expected output in date
// order, and the name becomes the test's name.
struct DayCase {
    const char* name;
    std::vector<Event> events;
    std::vector<Line> lines;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const DayCase& c) { return os << c.name; }

// Shorthands so each event in kDays reads as on or off.
constexpr bool on = true, off = false;

// Percents are the time on over a whole day of 86400 s. For example, 04:00:00 is 14400 s, which
// gives 16,7 on and 83,3 off, and 18:30:00 is 66600 s, which gives 77,1. In the milliseconds case
// each interval is 59:59.500, so the sum is exactly 01:59:59. Cutting each interval separately
// would give 01:59:58.
const DayCase kDays[] = {
    {"OnAt8OffAt12",
     {{"05/03/2012 08:00:00.000", on}, {"05/03/2012 12:00:00.000", off}, {"06/03/2012 08:00:00.000", on}},
     {{"05/03/2012 - seg.", "04:00:00", "16,7", "83,3", "08:00:00", "12:00:00"},
      // The vehicle's last event counts nothing.
      {"06/03/2012 - ter.", "00:00:00", "0", "100", "08:00:00", "não ocorreu"}}},
    {"OnAt20CountsTo235959",
     {{"05/03/2012 20:00:00.000", on}, {"07/03/2012 09:00:00.000", off}},
     {{"05/03/2012 - seg.", "03:59:59", "16,7", "83,3", "20:00:00", "não ocorreu"},
      {"07/03/2012 - qua.", "09:00:00", "37,5", "62,5", "não ocorreu", "09:00:00"}}},
    {"OnlyAnOffCountsFromMidnight",
     {{"05/03/2012 18:30:00.000", off}},
     {{"05/03/2012 - seg.", "18:30:00", "77,1", "22,9", "não ocorreu", "18:30:00"}}},
    {"OnlyOffsCountFromMidnightToTheLast",
     {{"05/03/2012 10:00:00.000", off}, {"05/03/2012 18:30:00.000", off}},
     {{"05/03/2012 - seg.", "18:30:00", "77,1", "22,9", "não ocorreu", "18:30:00"}}},
    {"TwoOnsInARowCountWithoutAGap",
     {{"05/03/2012 08:00:00.000", on}, {"05/03/2012 09:00:00.000", on}, {"05/03/2012 10:00:00.000", off}},
     {{"05/03/2012 - seg.", "02:00:00", "8,3", "91,7", "08:00:00", "10:00:00"}}},
    // The day opened with the ignition on: midnight to 06:00 counts, and
    // 20:00 to 23:59:59.
    {"OffBeforeOnCountsFromMidnightToTheOff",
     {{"05/03/2012 06:00:00.000", off}, {"05/03/2012 20:00:00.000", on}, {"06/03/2012 05:00:00.000", off}},
     {{"05/03/2012 - seg.", "09:59:59", "41,7", "58,3", "20:00:00", "06:00:00"},
      {"06/03/2012 - ter.", "05:00:00", "20,8", "79,2", "não ocorreu", "05:00:00"}}},
    {"OffsBeforeOnCountFromMidnightToTheFirstOff",
     {{"05/03/2012 03:00:00.000", off}, {"05/03/2012 06:00:00.000", off}, {"05/03/2012 20:00:00.000", on},
      {"05/03/2012 21:00:00.000", on}},
     {{"05/03/2012 - seg.", "04:00:00", "16,7", "83,3", "20:00:00", "06:00:00"}}},
    {"OffOnOffKeepsTheWalk",
     {{"05/03/2012 06:00:00.000", off}, {"05/03/2012 08:00:00.000", on}, {"05/03/2012 12:00:00.000", off}},
     {{"05/03/2012 - seg.", "04:00:00", "16,7", "83,3", "08:00:00", "12:00:00"}}},
    {"DayFullyOnIs100",
     {{"05/03/2012 00:00:00.000", on}, {"06/03/2012 00:00:00.000", off}},
     {{"05/03/2012 - seg.", "23:59:59", "100", "0", "00:00:00", "não ocorreu"},
      {"06/03/2012 - ter.", "00:00:00", "0", "100", "não ocorreu", "00:00:00"}}},
    // Milliseconds are summed and dropped once, from the total.
    {"MillisecondsDroppedFromTheTotal",
     {{"05/03/2012 08:00:00.700", on}, {"05/03/2012 09:00:00.200", off}, {"05/03/2012 10:00:00.600", on},
      {"05/03/2012 11:00:00.100", off}},
     {{"05/03/2012 - seg.", "01:59:59", "8,3", "91,7", "08:00:00", "11:00:00"}}},
    {"NoEventsNoLines", {}, {}},
};

// Parses the event text with its milliseconds and passes only its date and time to
// db::naiveDateTime. A text that does not match the pattern yields an invalid QDateTime.
QDateTime at(const char* text)
{
    const QDateTime local = QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("dd/MM/yyyy HH:mm:ss.zzz"));
    return db::naiveDateTime(local.date(), local.time());
}

// No database fixture: the day rule is checked on IgnitionDays alone, fed straight from the case's
// events.
class IgnitionDay : public ::testing::TestWithParam<DayCase> {};

TEST_P(IgnitionDay, PrintsTheLineOfEachDate)
{
    std::vector<IgnitionEvent> events;
    for (const Event& e : GetParam().events)
        events.push_back({at(e.at), e.on});
    const std::vector<IgnitionDayLine> lines = IgnitionDays(events);
    // Stops the test before lines[i] could be read past either vector when the counts differ.
    ASSERT_EQ(lines.size(), GetParam().lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& e = GetParam().lines[i];
        const QStringList expected{QString::fromUtf8(e.data), QString::fromUtf8(e.total), QString::fromUtf8(e.perLigado),
                                   QString::fromUtf8(e.perDesligado), QString::fromUtf8(e.primeira), QString::fromUtf8(e.ultima)};
        const IgnitionDayLine& l = lines[i];
        // All six texts are compared as one list, so a failure shows the whole line, tagged with
        // its index.
        EXPECT_EQ((QStringList{l.data, l.totalLigado, l.perLigado, l.perDesligado, l.primeiraIg, l.ultimaDesig}), expected)
            << "linha " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Regra, IgnitionDay, ::testing::ValuesIn(kDays),
                         [](const auto& info) { return std::string(info.param.name); });

// Days of every shape for two vehicles of Alfa Cargas and one of Beta Log;
// ALFA-01 ends on 07/03 with an "on" and ALFA-02 starts that date.
constexpr const char* kIgnitionRows = R"sql(
INSERT INTO tTransp VALUES (2, 'Beta Log');
INSERT INTO tVeiculo (IdTerminal, IDTransp, Veiculo, Rastreador) VALUES (1005, 2, 'BETA-01', 1460);
INSERT INTO tUsuarioVeiculo VALUES (1, 1005);
INSERT INTO tTeleEvento (IDSequencia, IDTerminal, Veiculo, CodMsg, Evento, DataHoraEm, DataHoraRec, StatusVeic) VALUES
  (40, 1001, 'ALFA-01', 149, 0, '2012-03-05 08:00:00', '2012-03-05 08:00:05', 2),
  (41, 1001, 'ALFA-01', 149, 1, '2012-03-05 12:00:00', '2012-03-05 12:00:05', 1),
  (42, 1001, 'ALFA-01', 149, 0, '2012-03-06 20:00:00', '2012-03-06 20:00:05', 2),
  (43, 1001, 'ALFA-01', 149, 1, '2012-03-07 05:00:00', '2012-03-07 05:00:05', 1),
  (44, 1001, 'ALFA-01', 149, 0, '2012-03-07 22:00:00', '2012-03-07 22:00:05', 2),
  (45, 1002, 'ALFA-02', 149, 0, '2012-03-07 08:00:00', '2012-03-07 08:00:05', 2),
  (46, 1002, 'ALFA-02', 149, 0, '2012-03-07 09:00:00', '2012-03-07 09:00:05', 2),
  (47, 1002, 'ALFA-02', 149, 1, '2012-03-07 10:00:00', '2012-03-07 10:00:05', 1),
  (48, 1002, 'ALFA-02', 149, 1, '2012-03-08 18:30:00', '2012-03-08 18:30:05', 1),
  (49, 1002, 'ALFA-02', 149, 0, '2012-03-09 07:00:00', '2012-03-09 07:00:05', 2),
  (50, 1003, 'DE-OUTRO', 149, 0, '2012-03-05 07:00:00', '2012-03-05 07:00:05', 2),
  (51, 1005, 'BETA-01', 149, 0, '2012-03-05 10:00:00', '2012-03-05 10:00:05', 2),
  (52, 1005, 'BETA-01', 149, 1, '2012-03-05 11:00:00', '2012-03-05 11:00:05', 1);
)sql";

// Adds kIgnitionRows to the tracking fixture and sets the period to 05/03 00:00 through 09/03
// 23:59:59, so every row of kIgnitionRows lies inside it.
class UtilizacaoVeiculo : public TrackingTest {
protected:
    UtilizacaoVeiculo()
    {
        central.exec(kIgnitionRows);
        central.criteria.values.PkDataInicial = QDateTime(QDate(2012, 3, 5), QTime(0, 0));
        central.criteria.values.PkDataFinal = QDateTime(QDate(2012, 3, 9), QTime(23, 59, 59));
    }
};

TEST_F(UtilizacaoVeiculo, PrintsOneLinePerVehicleAndDayUnderItsCarrierAndVehicle)
{
    // On failure, the shown messages are printed to explain why the report was not ready.
    ASSERT_EQ(request("RdBtnEvtIgnicao"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    // A ready report must have shown no message at all, not even an information one.
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QStringLiteral("utilizacao_veiculo.txt"), pagesText(), "tracking"));
}

// The fixture's own rows have no ignition events.
using UtilizacaoSemIgnicao = TrackingTest;

// Uses the fixture without kIgnitionRows, so the empty day yields only the builder's no-data text.
TEST_F(UtilizacaoSemIgnicao, EmptyPeriodShowsTheBuildersMessage)
{
    EXPECT_EQ(requestEmptyDay("RdBtnEvtIgnicao"),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Utilização do Veículo' com os valores digitados na Seleção.")});
}

TEST_F(UtilizacaoVeiculo, DatabaseFailureIsCaughtWithTheBuildersPrefix)
{
    // Without tTransp the builder's query fails. The builder catches the failure and shows it as a
    // single information message, and the report is not produced.
    central.exec("DROP TABLE tTransp;");
    EXPECT_EQ(request("RdBtnEvtIgnicao"), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries().front().kind, data::ScriptedMessages::Kind::Information);
    // The text starts with the builder's own prefix and also carries the database error, which
    // names the dropped table.
    EXPECT_TRUE(central.messages.texts().front().startsWith(QStringLiteral("Erro:CarregaQryIgnicao:")))
        << central.messages.texts().front().toStdString();
    EXPECT_TRUE(central.messages.texts().front().contains(QStringLiteral("tTransp"), Qt::CaseInsensitive))
        << central.messages.texts().front().toStdString();
}

} // namespace
} // namespace rel::reports::testing
