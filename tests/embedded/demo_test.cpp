// The demo database: deterministic, complete for every report, and written
// in the packed formats the reports decode.
#include "TestDemo.h"

#include "db/DbError.h"
#include "embedded/Schema.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <stdexcept>

namespace rel::embedded {
namespace {

using testing::nativeCount;
using testing::nativeQuery;
using testing::sharedDemoOptions;
using testing::sharedDemoPath;

// Collects the first column of every returned row as an integer; duplicates collapse and row order
// is lost, so callers compare whole sets or check membership, and an empty result gives an empty
// set.
std::set<std::int64_t> integers(const QString& path, const std::string& sql)
{
    std::set<std::int64_t> out;
    const db::RowStore rows = nativeQuery(path, sql);
    for (int r = 0; r < rows.rowCount(); ++r)
        out.insert(rows.value(r, 0).integer());
    return out;
}

// The whole content of a table as text, in key order.
std::string dump(const QString& path, const std::string& table)
{
    // ORDER BY 1 sorts on the first column so two databases with equal content give equal text
    // whatever order their rows were written in. The table name is pasted into the SQL, so only
    // the fixed table names the tests pass belong here.
    const db::RowStore rows = nativeQuery(path, "SELECT * FROM " + table + " ORDER BY 1");
    std::string out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (std::size_t c = 0; c < rows.columns().size(); ++c) {
            const db::Value v = rows.value(r, static_cast<int>(c));
            // Each cell is rendered by its type, and any value that is not null, text, integer or
            // float is read as a date-time with milliseconds. Floats go through std::to_string,
            // which keeps six decimals, so floats that differ only beyond that give equal text.
            out += v.isNull() ? "<null>" : v.isString() ? v.string().toStdString()
                                         : v.isInteger() ? std::to_string(v.integer())
                                         : v.isFloat() ? std::to_string(v.floating())
                                                       : v.dateTime().toString(Qt::ISODateWithMs).toStdString();
            // A '|' follows every cell, the last included, and each row ends in a newline; an
            // empty table gives an empty string, which the determinism test rejects.
            out += '|';
        }
        out += '\n';
    }
    return out;
}

TEST(Demo, EveryVehicleReportsOnceEveryFiveMinutes)
{
    const QString& path = sharedDemoPath();
    const DemoOptions o = sharedDemoOptions();
    // Twelve five-minute reports an hour over 24 hours gives 288 a day, so with days = 2 each
    // vehicle must have exactly 576 events.
    const std::int64_t perVehicle = o.days * 288;
    EXPECT_EQ(nativeCount(path, "SELECT count(*) FROM tVeiculo"), o.vehicles);
    // Groups events by terminal, keeping only terminals that belong to a registered vehicle, and
    // counts the groups whose size is not perVehicle; a result of 0 means each such terminal has
    // exactly that many events. Events from unregistered terminals, which other tests need, are
    // left out of this count.
    EXPECT_EQ(nativeCount(path, "SELECT count(*) FROM (SELECT IDTerminal FROM tTeleEvento "
                                "WHERE IDTerminal IN (SELECT IdTerminal FROM tVeiculo) "
                                "GROUP BY IDTerminal HAVING count(*) <> " + std::to_string(perVehicle) + ")"),
              0);
}

TEST(Demo, TrafficLiesInsideThePeriodEndingOnTheChosenDay)
{
    const QString& path = sharedDemoPath();
    const db::RowStore span = nativeQuery(path, "SELECT min(DataHoraEm), max(DataHoraEm) FROM tTeleEvento");
    // The bounds are 4 March at midnight up to, but not including, the midnight after 10 March: a
    // seven-day window ending on the shared end date. The last event must also fall on the end day
    // itself.
    EXPECT_GE(span.value(0, 0).dateTime(), QDateTime(QDate(2026, 3, 4), QTime(0, 0), Qt::UTC));
    EXPECT_LT(span.value(0, 1).dateTime(), QDateTime(QDate(2026, 3, 11), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(span.value(0, 1).dateTime().date(), QDate(2026, 3, 10));
}

TEST(Demo, SameOptionsGiveTheSameDatabaseAndAnotherSeedAnother)
{
    // Small options (13 vehicles, one day) keep the three generated databases small. Each file
    // gets its own path in the temporary directory, because generation refuses a file that already
    // exists.
    QTemporaryDir dir;
    DemoOptions o;
    o.vehicles = 13;
    o.days = 1;
    o.end = QDate(2025, 12, 1);
    const QString a = dir.filePath(QStringLiteral("a.db")), b = dir.filePath(QStringLiteral("b.db")),
                  c = dir.filePath(QStringLiteral("c.db"));
    generateDemo(a, o);
    generateDemo(b, o);
    o.seed = 2;
    generateDemo(c, o);
    // Two runs with the same options must give identical content in each of these six tables, and
    // none of the tables may be empty. After the seed changes, only tTeleEvento is required to
    // differ.
    for (const char* table : {"tVeiculo", "tTeleEvento", "tExcecao", "tTeleComando", "tAcomp", "tLogSatelite"}) {
        const std::string first = dump(a, table);
        EXPECT_FALSE(first.empty()) << table;
        EXPECT_EQ(first, dump(b, table)) << table;
    }
    EXPECT_NE(dump(a, "tTeleEvento"), dump(c, "tTeleEvento"));
}

TEST(Demo, NeverOverwritesAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("existing.db"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("keep me");
    }
    // Both the demo generator and createSchema must refuse an existing file by throwing DbError.
    // The read-back below then requires the bytes to be left untouched.
    EXPECT_THROW(generateDemo(path, DemoOptions{}), db::DbError);
    EXPECT_THROW(createSchema(path), db::DbError);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep me"));
}

// One options combination that must be rejected. name becomes the gtest test name, so it must be
// unique and contain only letters, digits and underscores.
struct BadOptions {
    const char* name;
    int vehicles;
    int days;
};

// Lets gtest print a failing parameter by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const BadOptions& c) { return os << c.name; }

// Each entry breaks one field while the other keeps an ordinary value (7 days or 30 vehicles).
// Both sides of the vehicle count are covered (zero, negative, too many), along with zero days and
// too many days.
constexpr BadOptions kBadOptions[] = {
    {"NoVehicles", 0, 7}, {"NegativeVehicles", -5, 7}, {"TooManyVehicles", 100001, 7},
    {"NoDays", 30, 0},    {"TooManyDays", 30, 3661},
};

class DemoBadOptions : public ::testing::TestWithParam<BadOptions> {};

TEST_P(DemoBadOptions, AreRefusedWithoutCreatingAFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("x.db"));
    DemoOptions o;
    o.vehicles = GetParam().vehicles;
    o.days = GetParam().days;
    // Bad options must raise std::invalid_argument, not DbError, and the check below requires that
    // this happens before anything is written at the path.
    EXPECT_THROW(generateDemo(path, o), std::invalid_argument);
    EXPECT_FALSE(QFile::exists(path));
}

INSTANTIATE_TEST_SUITE_P(Options, DemoBadOptions, ::testing::ValuesIn(kBadOptions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Demo, FleetCoversEveryTechnologyAndOperator)
{
    const QString& path = sharedDemoPath();
    // UNION merges both cellular operator columns into one set. Cellular and network codes are
    // checked only for inclusion, so extra codes are allowed, while the satellite operators, event
    // technologies and user levels below must match exactly.
    const auto cellular = integers(path, "SELECT OperadoraCel FROM tVeiculo UNION SELECT OperadoraCel2 FROM tVeiculo");
    for (const std::int64_t op : {15, 41, 31, 36}) // Vivo, Tim, Oi, Claro
        EXPECT_TRUE(cellular.count(op)) << "cellular operator " << op;
    EXPECT_EQ(integers(path, "SELECT DISTINCT OperadoraSatelite FROM tVeicDPlus"),
              (std::set<std::int64_t>{0, 1, 2, 3})); // SkyWave, SecTrack, Iridium, Satamatics
    EXPECT_EQ(integers(path, "SELECT DISTINCT TecnologiaEvento FROM tTeleEvento"), (std::set<std::int64_t>{0, 1, 2, 3}));
    const auto networks = integers(path, "SELECT DISTINCT Operadora FROM tTeleEvento");
    for (const std::int64_t op : {1, 2, 3, 100, 101, 102, 103})
        EXPECT_TRUE(networks.count(op)) << "network " << op;
    EXPECT_EQ(integers(path, "SELECT DISTINCT Nivel FROM tUsuario"), (std::set<std::int64_t>{0, 1, 2}));
    // Exactly one carrier name must contain the accented character ã.
    EXPECT_EQ(nativeCount(path, "SELECT count(*) FROM tTransp WHERE Transportadora LIKE '%ã%'"), 1);
}

// The packed complements decode to what the other columns say.
std::int32_t signedHex16(const std::string& text)
{
    // Reads the text as unsigned hex and turns values above 0x7FFF into negative 16-bit two's
    // complement: "FF38" is 65336, which becomes 65336 - 65536 = -200. Text that is not hex makes
    // std::stoul throw, and text longer than four digits is not wrapped.
    const auto v = static_cast<std::int32_t>(std::stoul(text, nullptr, 16));
    return v > 0x7FFF ? v - 0x10000 : v;
}

TEST(Demo, ThermometerEventsCarryTheirReadingsInTheComplement)
{
    const db::RowStore rows = nativeQuery(sharedDemoPath(), "SELECT Evento, ComplementoEvt, Temperatura FROM tTeleEvento "
                                                            "WHERE CodMsg = 149 AND Evento IN (53, 236, 237)");
    std::set<std::int64_t> seen;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const std::int64_t event = rows.value(r, 0).integer();
        const std::string c = rows.value(r, 1).string().toStdString();
        seen.insert(event);
        // Event 53 carries 16 hex characters and the other two carry 32. ASSERT_EQ ends the test
        // at the first wrong length, so the substr calls below never run past the end of c.
        const std::size_t length = event == 53 ? 16 : 32;
        ASSERT_EQ(c.size(), length) << c;
        EXPECT_NE(std::stoul(c.substr(0, 8), nullptr, 16), 0u) << c; // the interval
        if (event == 237) {
            EXPECT_EQ(c.substr(0, 2), "00");
            // For event 237 the first byte is "00" and characters 25–28 hold the temperature in
            // signed tenths: 21.7 °C gives 217, written "00D9", and -3.5 °C gives -35, written
            // "FFDD". std::lround rounds halves away from zero.
            EXPECT_EQ(signedHex16(c.substr(24, 4)), std::lround(rows.value(r, 2).floating() * 10)) << c;
        }
    }
    // Each of the three thermometer events must occur at least once, not only have the right form
    // where present.
    EXPECT_EQ(seen, (std::set<std::int64_t>{53, 236, 237}));
}

TEST(Demo, HandOverConfirmationsNameKnownBases)
{
    const QString& path = sharedDemoPath();
    // The first check requires at least one event 68. The second reads characters 9–16 of each one
    // (SQLite substr counts from 1) as hex through dbo_hextoint, which must be callable from plain
    // SQLite, and counts base ids missing from tGRisco, which must be none.
    EXPECT_GT(nativeCount(path, "SELECT count(*) FROM tTeleEvento WHERE Evento = 68"), 0);
    EXPECT_EQ(nativeCount(path, "SELECT count(*) FROM tTeleEvento WHERE Evento = 68 AND "
                                "dbo_hextoint(substr(ComplementoEvt, 9, 8)) NOT IN (SELECT IdBase FROM tGRisco)"),
              0);
}

TEST(Demo, OperatorsCanLogInWithTheDocumentedPasswords)
{
    const QString& path = sharedDemoPath();
    // No operator may have an empty or null password. Exactly one may have HabRel = 0, and exactly
    // one may have TentativaLogin at or above the tContador row named TentativaLogin. The join's
    // constant condition pairs every user with that counter row.
    EXPECT_EQ(nativeCount(path, "SELECT count(*) FROM tUsuario WHERE Senha IS NULL OR Senha = ''"), 0);
    EXPECT_EQ(nativeCount(path, "SELECT count(*) FROM tUsuario WHERE HabRel = 0"), 1);
    EXPECT_EQ(nativeCount(path, "SELECT count(*) FROM tUsuario u JOIN tContador c ON c.NomeCont = 'TentativaLogin' "
                                "WHERE u.TentativaLogin >= c.Valor"),
              1);
    // Operators see different vehicles.
    EXPECT_NE(nativeCount(path, "SELECT count(*) FROM tUsuarioVeiculo WHERE IdUsuario = 3"),
              nativeCount(path, "SELECT count(*) FROM tUsuarioVeiculo WHERE IdUsuario = 1"));
}

// What each report reads has rows in the default period.
struct Source {
    // Names the test case, so it must be unique and identifier-safe.
    const char* name;
    // Plain SQLite text that must return one row with one integer. nativeCount flags any other row
    // count and returns -1, which then fails HasRows.
    const char* countSql;
};

std::ostream& operator<<(std::ostream& os, const Source& s) { return os << s.name; }

// A countSql of the form count(DISTINCT x) - k passes only when at least k + 1 distinct values
// occur. Evento IN (4, 5) minus 1 needs both events, IN (68, 69, 70) minus 2 needs all three, the
// minus 8 row needs nine distinct first bytes, and SatelliteLog needs four operator codes.
// TemplateLabelPastTheScreen counts a label at Col 35 named with 7 characters, since 35 + 7 - 1 =
// 41 > 40.
constexpr Source kSources[] = {
    {"Positions", "SELECT count(*) FROM tTeleEvento WHERE CodMsg = 140"},
    {"LifeSignals", "SELECT count(*) FROM tTeleEvento WHERE CodMsg = 159"},
    {"IgnitionCycles", "SELECT count(*) FROM tTeleEvento WHERE Evento = 0 AND Ignicao = 1"},
    {"ArrivalsAndDepartures", "SELECT count(DISTINCT Evento) - 1 FROM tTeleEvento WHERE Evento IN (4, 5)"},
    {"TrailerCoupling", "SELECT count(DISTINCT Evento) - 1 FROM tTeleEvento WHERE Evento IN (24, 25)"},
    {"CargoBox", "SELECT count(DISTINCT Evento) - 1 FROM tTeleEvento WHERE Evento IN (13, 14)"},
    {"HandOvers", "SELECT count(DISTINCT Evento) - 2 FROM tTeleEvento WHERE Evento IN (68, 69, 70)"},
    {"HandOverStatesOfAnUnknownBase", "SELECT count(DISTINCT substr(ComplementoEvt, 1, 2)) - 8 FROM tTeleEvento "
                                      "WHERE Evento IN (68, 69, 70) AND length(ComplementoEvt) >= 16 "
                                      "AND substr(ComplementoEvt, 9, 8) NOT IN ('00000001', '00000002', '00000003', "
                                      "'00000004', '00000005', '0000000C')"},
    {"HandOverOfATerminalThatNeverConfirmed",
     "SELECT count(*) FROM tTeleEvento t WHERE t.Evento = 70 AND substr(t.ComplementoEvt, 1, 2) <> '00' "
     "AND NOT EXISTS (SELECT 1 FROM tTeleEvento c WHERE c.IDTerminal = t.IDTerminal AND c.Evento = 68)"},
    {"ThermometerWordingOfModel5400",
     "SELECT count(DISTINCT t.Evento) - 1 FROM tTeleEvento t JOIN tVeiculo v ON v.IdTerminal = t.IDTerminal "
     "WHERE v.Rastreador = 5400 AND ((t.Evento = 237 AND substr(t.ComplementoEvt, 1, 2) = '00' "
     "AND substr(t.ComplementoEvt, 32, 1) IN ('2', '3', '6', '7', '8')) OR (t.Evento = 236 "
     "AND substr(t.ComplementoEvt, 17, 2) = '00' AND substr(t.ComplementoEvt, 16, 1) IN ('2', '3', '6', '7', '8')))"},
    {"IgnitionDayWithoutOn",
     "SELECT count(*) FROM (SELECT IDTerminal FROM tTeleEvento WHERE Evento IN (0, 1) "
     "GROUP BY IDTerminal, date(DataHoraEm) HAVING min(Evento) = 1)"},
    {"IgnitionDayWithOffBeforeOn",
     "SELECT count(*) FROM (SELECT IDTerminal FROM tTeleEvento WHERE Evento IN (0, 1) GROUP BY IDTerminal, "
     "date(DataHoraEm) HAVING max(CASE Evento WHEN 1 THEN DataHoraEm END) < min(CASE Evento WHEN 0 THEN DataHoraEm END))"},
    {"IgnitionDayWithOnlyAnOn",
     "SELECT count(*) FROM (SELECT IDTerminal FROM tTeleEvento WHERE Evento IN (0, 1) "
     "GROUP BY IDTerminal, date(DataHoraEm) HAVING count(*) = 1 AND min(Evento) = 0)"},
    {"SignalChanges", "SELECT count(*) FROM tExcecao WHERE Excecao = 2 AND Evento BETWEEN 514 AND 520"},
    {"Alerts", "SELECT count(*) FROM tExcecao WHERE Excecao = 2 AND CodMsg IN (148, 149)"},
    {"AlarmsAndBlockings", "SELECT count(DISTINCT Excecao) - 1 FROM tExcecao WHERE Excecao IN (3, 4)"},
    {"HandledByOneOperator", "SELECT count(*) FROM tAcomp WHERE IdUsuAbertura = IdUsuFechamento"},
    {"UnregisteredTerminalAlerts", "SELECT count(*) FROM tExcecao WHERE IdTerminal NOT IN (SELECT IdTerminal FROM tVeiculo)"},
    {"Authorisations", "SELECT count(*) FROM tAutorizacao WHERE Status = '3' AND IdTeleCmd IS NOT NULL"},
    {"MessagesReceived", "SELECT count(*) FROM tMensagemRec"},
    {"MessagesSent", "SELECT count(*) FROM tMensagemEnv"},
    {"FormattedReceived", "SELECT count(*) FROM tMacroRec"},
    {"FormattedSent", "SELECT count(*) FROM tMensagemFormatadaEnv"},
    {"IntervalCommands", "SELECT count(*) FROM tCfgPosicao"},
    {"OperatorChanges", "SELECT count(*) FROM tCfgTrocaOperadoraCelular"},
    {"RelayedCommands", "SELECT count(*) FROM tTeleComando t JOIN tCentral c ON c.IP = t.IP WHERE EnviadoCentralCliente = 1"},
    {"SatelliteLog", "SELECT count(DISTINCT Cod_Operadora) - 3 FROM tLogSatelite"},
    {"UnknownSatelliteTerminal", "SELECT count(*) FROM tLogSatelite WHERE IdTerminal NOT IN (SELECT IdTerminal FROM tVeiculo)"},
    {"CommunicationTests", "SELECT count(*) FROM tTesteComunicacao"},
    {"Sessions", "SELECT count(*) FROM tUsuarioMaq WHERE StatusLogoff = 1"},
    {"VersionUpdates", "SELECT count(*) FROM tVeiculo WHERE Versao_Anterior IS NOT NULL"},
    {"NeverUpdated", "SELECT count(*) FROM tVeiculo WHERE Versao_Anterior IS NULL"},
    {"Tracker1410Updated", "SELECT count(*) FROM tVeiculo WHERE Rastreador = 1410 AND Versao_Anterior IS NOT NULL"},
    {"FreeMessagesBothWaysAtOnce",
     "SELECT count(*) FROM tMensagemRec r JOIN tTeleComando c ON c.IdTerminal = r.IdTerminal AND c.DataHoraEm = r.DataHoraEm "
     "AND c.DataHoraRec = r.DataHoraRec JOIN tMensagemEnv e ON e.IDSequencia = c.IdSequencia AND e.Texto = r.Texto"},
    {"FormattedWithoutTemplateFields",
     "SELECT count(*) FROM tMacroRec WHERE idMacro NOT IN (SELECT idMacro FROM tCfgMacroCampos)"},
    {"FormattedSentWithoutTemplate", "SELECT count(*) FROM tMensagemFormatadaEnv WHERE Hash NOT IN (SELECT Hash FROM tCfgMacro)"},
    {"TemplateLabelPastTheScreen", "SELECT count(*) FROM tMacroRec m JOIN tCfgMacroCampos f ON f.idMacro = m.idMacro "
     "WHERE f.Col + length(f.Nome) - 1 > 40"},
    {"FormattedNoteWithContinuation",
     "SELECT count(*) FROM tMacroRec WHERE idMacro = 2 AND length(Texto) - length(replace(Texto, char(13), '')) >= 3"},
    {"Peripherals", "SELECT count(*) FROM tVeiculoPerifericos"},
    {"References", "SELECT count(*) FROM tRefer"},
    {"Functions", "SELECT count(*) FROM tRegra"},
    {"Transitions", "SELECT count(*) FROM tModTransicao_Def_Transicao"},
    // The operator, communication-test and signal-change reports' cases.
    {"OperatorWithoutHandledItems",
     "SELECT count(*) FROM tUsuario WHERE IdUsuario NOT IN (SELECT IdUsuAbertura FROM tAcomp WHERE IdUsuAbertura IS NOT NULL)"},
    {"ConnectionOverADay",
     "SELECT count(*) FROM tUsuarioMaq WHERE StatusLogoff = 1 AND julianday(DataHoraLogoff) - julianday(DataHoraLogin) > 1"},
    {"ConnectionWithoutLogoff", "SELECT count(*) FROM tUsuarioMaq WHERE DataHoraLogoff IS NULL"},
    {"RadioTestWithoutOperatorResult9",
     "SELECT count(*) FROM tTesteComunicacao t JOIN tVeiculo v ON v.IdTerminal = t.IdTerminal "
     "WHERE v.Rastreador = 2000 AND t.IdUsuario IS NULL AND 9 IN (t.TesteCel1, t.TesteCel2, t.TesteSat)"},
    {"SignalChangeEventWithOtherCode",
     "SELECT count(*) FROM tExcecao WHERE Excecao = 2 AND Evento BETWEEN 514 AND 520 AND CodMsg <> 149"},
    {"CentralNotMarkedAsThisOne", "SELECT count(*) FROM tCentral WHERE EstaCentral = 0"},
};

// Holds no state; INSTANTIATE_TEST_SUITE_P below makes one HasRows test per kSources entry.
class DemoSource : public ::testing::TestWithParam<Source> {};

TEST_P(DemoSource, HasRows)
{
    // The failure message carries the SQL, so a failing case shows which query found no rows.
    EXPECT_GT(nativeCount(sharedDemoPath(), GetParam().countSql), 0) << GetParam().countSql;
}

INSTANTIATE_TEST_SUITE_P(Reports, DemoSource, ::testing::ValuesIn(kSources),
                         [](const auto& info) { return std::string(info.param.name); });

// Each case the handling reports (requests, alarms, telecommands, alerts)
// tell apart occurs on the demo at least once.
struct HandlingCase {
    // Names the test case, under the same rules as Source::name.
    const char* name;
    // Must return a single positive integer, checked through nativeCount the same way as
    // Source::countSql.
    const char* countSql;
};

std::ostream& operator<<(std::ostream& os, const HandlingCase& c) { return os << c.name; }

constexpr HandlingCase kHandlingCases[] = {
    {"AlarmOfAnOccurrence", "SELECT count(*) FROM tExcecao WHERE Excecao = 3 AND CodMsg = 148"},
    {"BlockingOfAnEvent", "SELECT count(*) FROM tExcecao WHERE Excecao = 4 AND CodMsg = 149"},
    {"AlarmWithoutCause", "SELECT count(*) FROM tExcecao WHERE Excecao = 3 AND CodMsg = 150"},
    {"AlarmOfCode131", "SELECT count(*) FROM tExcecao WHERE Excecao IN (3, 4) AND CodMsg = 131"},
    {"AlarmUntreated", "SELECT count(*) FROM tExcecao WHERE Excecao IN (3, 4) AND Status = '1'"},
    {"ManualOrigin", "SELECT count(*) FROM tExcecao WHERE Excecao IN (3, 4) AND Origem = 2"},
    {"RequestTreated", "SELECT count(*) FROM tAutorizacao WHERE Status = '3' AND IdTeleCmd IS NOT NULL"},
    {"RequestPending", "SELECT count(*) FROM tAutorizacao WHERE Status = '2'"},
    {"RequestUntreated", "SELECT count(*) FROM tAutorizacao WHERE Status = '1'"},
    {"RequestWithoutFollowUp", "SELECT count(*) FROM tAutorizacao a WHERE Status IS NULL AND "
                               "NOT EXISTS (SELECT 1 FROM tAcomp c WHERE c.IdSequencia = a.IdSequencia)"},
    {"IntervalCommandDialSmsCell", "SELECT count(*) FROM tTeleComando t JOIN tVeiculo v ON v.IdTerminal = t.IdTerminal "
                                   "WHERE t.CodMsg = 18 AND v.Rastreador IN (454, 1450, 1454, 3450, 4450, 4454)"},
    {"IntervalCommandCellSatellite", "SELECT count(*) FROM tTeleComando t JOIN tVeiculo v ON v.IdTerminal = t.IdTerminal "
                                     "WHERE t.CodMsg = 18 AND v.Rastreador IN (1460, 1464, 1480, 1484, 4460, 4480)"},
    {"IntervalCommandOtherTracker", "SELECT count(*) FROM tTeleComando t JOIN tVeiculo v ON v.IdTerminal = t.IdTerminal "
                                    "WHERE t.CodMsg = 18 AND v.Rastreador IN (1310, 1410, 2000, 5400)"},
    {"SmsIntervalOutsideTheTable", "SELECT count(*) FROM tCfgPosicao WHERE Intervalo_SMS = 45"},
    {"OperatorChange", "SELECT count(*) FROM tCfgTrocaOperadoraCelular"},
    {"RelayToAKnownCentral", "SELECT count(*) FROM tTeleComando WHERE EnviadoCentralCliente = 1 AND "
                             "IP IN (SELECT IP FROM tCentral)"},
    {"RelayToAnUnknownCentral", "SELECT count(*) FROM tTeleComando WHERE EnviadoCentralCliente = 1 AND IP <> '0.0.0.0' "
                                "AND IP NOT IN (SELECT IP FROM tCentral)"},
    {"RelayWithoutAddress", "SELECT count(*) FROM tTeleComando WHERE EnviadoCentralCliente = 1 AND IP = '0.0.0.0'"},
    {"AddressNotRelayed", "SELECT count(*) FROM tTeleComando WHERE EnviadoCentralCliente = 0 AND IP IS NOT NULL"},
    {"SentAwaitingProcessing", "SELECT count(*) FROM tTeleComando t JOIN tOpRemota o ON o.IdSequencia = t.IdSequencia "
                               "WHERE t.StatusEnvio = 0 AND o.DiagnosticoOpRemota = 255"},
    {"AttemptsExhausted", "SELECT count(*) FROM tTeleComando WHERE StatusEnvio = 1"},
    {"AlertOfCode131", "SELECT count(*) FROM tExcecao e JOIN tTeleEvento t ON t.IDSequencia = e.IDSequencia "
                       "WHERE e.Excecao = 2 AND t.CodMsg = 131"},
    {"AlertWithoutCause", "SELECT count(*) FROM tExcecao e JOIN tTeleEvento t ON t.IDSequencia = e.IDSequencia "
                          "WHERE e.Excecao = 2 AND t.CodMsg = 150"},
    {"UnregisteredSatelliteAlert", "SELECT count(*) FROM tExcecao WHERE Excecao = 2 AND CodMsg = 142 AND "
                                   "IdTerminal NOT IN (SELECT IdTerminal FROM tVeiculo)"},
    {"UnregisteredNumberedAlert", "SELECT count(*) FROM tExcecao WHERE Excecao = 2 AND CodMsg = 148 AND "
                                  "IdTerminal NOT IN (SELECT IdTerminal FROM tVeiculo)"},
    {"UnregisteredAlertNeverClosed", "SELECT count(*) FROM tExcecao e JOIN tAcomp c ON c.IdSequencia = e.IDSequencia "
                                     "WHERE e.Excecao = 2 AND c.IdUsuFechamento IS NULL AND "
                                     "e.IdTerminal NOT IN (SELECT IdTerminal FROM tVeiculo)"},
};

class DemoHandling : public ::testing::TestWithParam<HandlingCase> {};

TEST_P(DemoHandling, CaseOccurs)
{
    // Only the test name identifies a failing case here, since the SQL is not printed.
    EXPECT_GT(nativeCount(sharedDemoPath(), GetParam().countSql), 0);
}

INSTANTIATE_TEST_SUITE_P(Handling, DemoHandling, ::testing::ValuesIn(kHandlingCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rel::embedded
