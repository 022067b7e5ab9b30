// The tracking reports' shared print rules and condition lines, value by
// value: the event description, the automatic-interval column, the
// positions query's condition line and the designed texts' fixed lines.
#include "reports/tracking/TfrmRelatEven.h"
#include "reports/tracking/TfrmRelatPos.h"
#include "reports/tracking/TfrmRelatTemper.h"
#include "reports/tracking/TrackingCells.h"
#include "vocab/Conversion.h"

#include <gtest/gtest.h>

namespace rel::reports {
namespace {

// Each case has the database description, the event number, the complement and the exact text
// expected back.
struct DescriptionCase {
    const char* name;
    const char* description;
    int event;
    const char* complement;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const DescriptionCase& c) { return os << c.name; }

// Events 4, 5, 13 and 14 append "\rRef n", where n is the complement read as hex: "0000001F" gives
// 31. Zero, empty or all-F complements add nothing. Events 24 and 25 append "\rID" with the first
// twelve characters in groups of four, unless those are all zeros. Event 236 replaces every
// "Temperatura e Umidade " (trailing space included) with "Umidade". Event 237 uses the sensor
// digit: 2 gives Temperatura, 3 or 8 gives Umidade, and 1 leaves the text unchanged.
constexpr DescriptionCase kDescriptions[] = {
    {"ArrivalWithReference", "Chegada", 4, "0000001F", "Chegada\rRef 31"},
    {"DepartureWithReference", "Saída", 5, "000000FF", "Saída\rRef 255"},
    {"BoxOpeningWithReference", "Abertura", 13, "0000000A", "Abertura\rRef 10"},
    {"BoxClosingWithReference", "Fechamento", 14, "00000001", "Fechamento\rRef 1"},
    {"ArrivalReferenceZeroAddsNothing", "Chegada", 4, "00000000", "Chegada"},
    {"ArrivalEmptyComplementAddsNothing", "Chegada", 4, "", "Chegada"},
    {"ArrivalNegativeReferenceAddsNothing", "Chegada", 4, "FFFFFFFF", "Chegada"},
    {"CouplingZerosAddNoId", "Engate", 24, "000000000000", "Engate"},
    {"CouplingAddsId", "Engate", 24, "0001000200030004", "Engate\rID 0001-0002-0003"},
    {"UncouplingAddsId", "Desengate", 25, "ABCD00000001", "Desengate\rID ABCD-0000-0001"},
    {"Event236SaysUmidade", "Temperatura e Umidade 45%", 236, "", "Umidade45%"},
    {"Event236EveryOccurrence", "Temperatura e Umidade Temperatura e Umidade x", 236, "", "UmidadeUmidadex"},
    {"Event237TemperatureSensor", "Temperatura e Umidade -20°C", 237, "00000000000000000000012CFF380002",
     "Temperatura-20°C"},
    {"Event237HumiditySensor", "Temperatura e Umidade 61%", 237, "1100000000000003000000000000", "Umidade61%"},
    {"Event237Sensor8AtPosition16", "Temperatura e Umidade 61%", 237, "1100000000000008000000000000", "Umidade61%"},
    {"Event237OtherSensorUnchanged", "Temperatura e Umidade 61%", 237, "1100000000000001000000000000",
     "Temperatura e Umidade 61%"},
    {"Event237Position32NotSensorFallsToPosition16", "Temperatura e Umidade 7", 237,
     "00000000000000070000000000000005", "Umidade7"},
    {"OtherEventUnchanged", "Posição", 0, "0000001F", "Posição"},
};

class EventDescription : public ::testing::TestWithParam<DescriptionCase> {};

// Only the returned text is checked; EventDescriptionText is called without any database or
// fixture.
TEST_P(EventDescription, AddsTheEventsLinesAndWording)
{
    const DescriptionCase& c = GetParam();
    EXPECT_EQ(EventDescriptionText(QString::fromUtf8(c.description), c.event, QString::fromLatin1(c.complement)),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Regras, EventDescription, ::testing::ValuesIn(kDescriptions),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the 237 rule reads a digit that is not there (or not a digit), the
// rule cannot decide: the caller prints the raw text (vocab::CellText).
TEST(EventDescription, Event237WithoutTheDigitItReadsIsAConversionError)
{
    // Both complements begin "00", so the rule reads the digit at position 32. The first string is
    // too short to have one, and the second has X there; both must throw vocab::ConversionError
    // instead of returning text.
    for (const char* complement : {"0000000000", "0000000000000000000000000000000X"}) {
        EXPECT_THROW(EventDescriptionText(QStringLiteral("Temperatura e Umidade "), 237, QString::fromLatin1(complement)),
                     vocab::ConversionError)
            << complement;
    }
    // Characters 1-2 not "00": position 32 is never read, position 16 is
    // when characters 17-18 are "00".
    EXPECT_THROW(EventDescriptionText(QStringLiteral("x"), 237, QStringLiteral("110000000000000X00")), vocab::ConversionError);
    // "11" does not begin "00" and has no characters 17-18, so no digit is read and the
    // description comes back unchanged.
    EXPECT_EQ(EventDescriptionText(QStringLiteral("x"), 237, QStringLiteral("11")), QStringLiteral("x"));
}

// rastreador is the vehicle's tracker model; nullopt stands for a row without one, and the table
// treats it like any model other than 5400.
struct WordingCase {
    const char* name;
    int event;
    const char* complement;
    std::optional<int> rastreador;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const WordingCase& c) { return os << c.name; }

// The temperature report's wording, on "Temperatura e Umidade 45%".
const WordingCase kWordings[] = {
    {"Event237TemperatureSensor", 237, "00000000000000000000012CFF380002", 1460, "Temperatura45%"},
    {"Event237NoModelCountsAsAnotherModel", 237, "00000000000000000000012CFF380008", std::nullopt, "Temperatura45%"},
    {"Event237Model5400Unchanged", 237, "00000000000000000000012CFF380002", 5400, "Temperatura e Umidade 45%"},
    {"Event237OtherSensorUnchanged", 237, "00000000000000000000012CFF380001", 1460, "Temperatura e Umidade 45%"},
    {"Event237NotStartingWith00Unchanged", 237, "11000000000000030000012CFF380002", 1460, "Temperatura e Umidade 45%"},
    {"Event236HumiditySensor", 236, "0000012C000000030002C6", 1460, "Umidade45%"},
    {"Event236Sensor7", 236, "0000012C00000007000", std::nullopt, "Umidade45%"},
    {"Event236Model5400Unchanged", 236, "0000012C000000030002C6", 5400, "Temperatura e Umidade 45%"},
    {"Event236OtherSensorUnchanged", 236, "0000012C000000040002C6", 1460, "Temperatura e Umidade 45%"},
    {"Event236Not00At17Unchanged", 236, "0000012C000000031102C6", 1460, "Temperatura e Umidade 45%"},
    {"Event236ShortComplementUnchanged", 236, "0000012C00000003", 1460, "Temperatura e Umidade 45%"},
    {"Event53Unchanged", 53, "00000000000000000000012CFF380002", 1460, "Temperatura e Umidade 45%"},
};

class ThermometerWording : public ::testing::TestWithParam<WordingCase> {};

// This wording differs from EventDescriptionText: model 5400 keeps the text unchanged, event 53 is
// never reworded, and event 236 needs "00" at characters 17-18 and a long enough complement before
// it reads sensor 3 or 7.
TEST_P(ThermometerWording, ReplacesTheWordsForTheSensorThatSent)
{
    const WordingCase& c = GetParam();
    // Every case starts from the same text, so each expected value is either that text or one of
    // the two rewordings.
    EXPECT_EQ(ThermometerWordingText(QStringLiteral("Temperatura e Umidade 45%"), c.event, QString::fromLatin1(c.complement),
                                     c.rastreador),
              QString::fromUtf8(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Regra, ThermometerWording, ::testing::ValuesIn(kWordings),
                         [](const auto& info) { return std::string(info.param.name); });

// A digit the rule must read that is missing or not a digit: the caller
// prints the raw text (vocab::CellText). Model 5400 reads nothing.
TEST(ThermometerWording, MissingOrNonDigitSensorIsAConversionError)
{
    const QString text = QStringLiteral("Temperatura e Umidade ");
    EXPECT_THROW(ThermometerWordingText(text, 237, QStringLiteral("0000000000"), 1460), vocab::ConversionError);
    EXPECT_THROW(ThermometerWordingText(text, 237, QStringLiteral("0000000000000000000000000000000X"), 1460),
                 vocab::ConversionError);
    // For event 236 the digit read is at position 16, and an X there cannot convert.
    EXPECT_THROW(ThermometerWordingText(text, 236, QStringLiteral("000000000000000X00"), 1460), vocab::ConversionError);
    // Model 5400 returns the text before any digit is read, so a complement too short for event
    // 237 does not throw here.
    EXPECT_EQ(ThermometerWordingText(text, 237, QStringLiteral("0000000000"), 5400), text);
}

struct IntervalCase {
    const char* name;
    IntervalRow row;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const IntervalCase& c) { return os << c.name; }

// Every result except the satellite ones ends in CRLF. A fence interval in force adds "(Cercas)"
// after that line, even in the seconds case. A seconds or fine-seconds value missing from its
// table falls back to the code's text, so 45 and 7 print "5 min" and "1 hora". An unknown encoding
// falls back to the codes, and an unknown or null code prints " - ".
const IntervalCase kIntervals[] = {
    {"SatelliteCodeAloneWhateverTheFence", {"7", "2", "0", 3, 0, 1}, "1 h"},
    {"SatelliteNoneIsEmpty", {"255", "", "", 3, 1, 0}, ""},
    {"SecondsNotInTableKeepsTheCodeText", {"4", "0", "45", 2, 1, 0}, "5 min\r\n"},
    {"SecondsInTable", {"4", "0", "30", 2, 1, 0}, "30 seg\r\n"},
    {"SecondsNoneEmpties", {"4", "0", "255", 2, 1, 0}, "\r\n"},
    {"FineSeconds", {"4", "0", "45", 2, 2, 0}, "45 seg\r\n"},
    {"FineSecondsNotInTableKeepsTheCodeText", {"9", "0", "7", 2, 2, 0}, "1 hora\r\n"},
    {"FenceIntervalInForce", {"5", "2", "0", 2, 0, 1}, "2 min\r\n(Cercas)"},
    {"SecondsWithFenceStillSaysCercas", {"5", "2", "60", 1, 1, 1}, "1 min\r\n(Cercas)"},
    {"PlainCode", {"5", "2", "0", 0, 0, 0}, "10 min\r\n"},
    {"UnknownEncodingUsesCodes", {"15", "2", "0", 2, 7, 0}, "1 dia\r\n"},
    {"UnknownCode", {"16", "", "", 2, 0, 0}, " - \r\n"},
    {"NullInterval", {"", "", "", 0, 0, 0}, " - \r\n"},
};

class PositionInterval : public ::testing::TestWithParam<IntervalCase> {};

TEST_P(PositionInterval, PrintsTheIntervalOfItsEncoding)
{
    // PositionIntervalText takes only the row, so each case fixes every field the encoding might
    // read.
    EXPECT_EQ(PositionIntervalText(GetParam().row), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Regra, PositionInterval, ::testing::ValuesIn(kIntervals),
                         [](const auto& info) { return std::string(info.param.name); });

// The satellite encoding parses the code text, so an empty code throws, whereas the same empty
// code in encoding 0 (NullInterval) prints " - ".
TEST(PositionInterval, SatelliteIntervalThatIsNotANumberIsAConversionError)
{
    EXPECT_THROW(PositionIntervalText({"", "", "", 3, 0, 0}), vocab::ConversionError);
}

struct WhereCase {
    const char* name;
    const char* transp;
    const char* veic;
    bool sinalVida;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const WhereCase& c) { return os << c.name; }

// The fragments always come in this order: carrier, then vehicle, then the life-signal exclusion.
// "*" drops a fragment. Life signals shown drop "t1.codmsg <> 159". Every line starts with "where
// " and ends with a connector, so the designed next line, the date range, completes the condition.
constexpr WhereCase kWheres[] = {
    {"AllWithoutLifeSignal", "*", "*", false, "where t1.codmsg <> 159 And "},
    {"AllWithLifeSignal", "*", "*", true, "where "},
    {"Carrier", "Alfa Cargas", "*", true, "where t3.Transportadora = :Transp AND "},
    {"Vehicle", "*", "ALFA-01", true, "where t2.Veiculo = :Veic AND "},
    {"Everything", "Alfa Cargas", "ALFA-01", false,
     "where t3.Transportadora = :Transp AND t2.Veiculo = :Veic AND t1.codmsg <> 159 And "},
};

class PositionsCondition : public ::testing::TestWithParam<WhereCase> {};

TEST_P(PositionsCondition, HoldsTheFragmentsOfTheCriteria)
{
    // Only in-memory criteria are used: QryVeicPosWhere builds the line from the three criteria
    // values alone.
    data::MemoryCriteria criteria;
    criteria.values.CmbBxTransp = QString::fromUtf8(GetParam().transp);
    criteria.values.CmbBxVeiculo = QString::fromUtf8(GetParam().veic);
    criteria.values.chkSinalVida = GetParam().sinalVida;
    EXPECT_EQ(QryVeicPosWhere(criteria), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Linha, PositionsCondition, ::testing::ValuesIn(kWheres),
                         [](const auto& info) { return std::string(info.param.name); });

// The builders replace a line by its index: the designed texts must keep
// their lines, the trailing empty and blank ones included.
TEST(DesignedTexts, KeepTheirLinesAndConditionLine)
{
    // Splitting on '\n' makes each index the line number that the builders replace. The 68 lines
    // match the size checked after CarregaQryPrinc in the positions tests.
    const QStringList pos = kQryVeicPos().split(u'\n');
    ASSERT_EQ(pos.size(), 53 + 1 + 14);
    // The placeholder condition line is the one the builder overwrites, and the date range must
    // stay on the line right after it.
    EXPECT_EQ(pos[kQryVeicPosWhereLine], QStringLiteral("where -- acrescentar codigo em runtime"));
    EXPECT_EQ(pos[kQryVeicPosWhereLine + 1], QStringLiteral("      t1.DataHoraEm BETWEEN :DataInicial AND :DataFinal"));
    // These empty lines, and the trailing " ", keep the later indexes in place; removing one
    // shifts every line after it.
    EXPECT_EQ(pos[47], QString());
    EXPECT_EQ(pos[53], QString());
    EXPECT_EQ(pos.last(), QStringLiteral(" "));

    // The events query has 52 lines. Its condition line is a bare "where", followed directly by
    // the date range.
    const QStringList even = kQryEven().split(u'\n');
    ASSERT_EQ(even.size(), 45 + 5 + 2);
    EXPECT_EQ(even[kQryEvenWhereLine], QStringLiteral("where"));
    EXPECT_EQ(even[kQryEvenWhereLine + 1], QStringLiteral("t1.DataHoraEm BETWEEN :DataInicial AND :DataFinal"));
    EXPECT_EQ(even[39], QString());
    EXPECT_EQ(even[45], QString());
    EXPECT_EQ(even[49], QString());
    EXPECT_EQ(even[50], QStringLiteral(" "));

    // The temperature query has 55 lines. Its line after "where" already fixes CodMsg 149 and
    // events 53, 236 and 237.
    const QStringList temper = kQryTemper().split(u'\n');
    ASSERT_EQ(temper.size(), 41 + 1 + 13);
    EXPECT_EQ(temper[kQryTemperWhereLine], QStringLiteral("where"));
    EXPECT_EQ(temper[kQryTemperWhereLine + 1],
              QStringLiteral("t1.CodMsg=149 And t1.evento in (53, 236, 237) And t1.DataHoraEm BETWEEN :DataInicial AND :DataFinal"));
    EXPECT_EQ(temper[26], QString());
    EXPECT_EQ(temper[28], QString());
    EXPECT_EQ(temper[35], QString());
    EXPECT_EQ(temper[41], QString());
    EXPECT_EQ(temper[42], QStringLiteral(" "));
    EXPECT_EQ(temper.last(), QStringLiteral(" "));
}

} // namespace
} // namespace rel::reports
