// The code tables, each against its full table of texts, the replies for
// unknown codes and for texts that are not integers, and the cell rule for
// the conversions the tables leave to their caller.
#include "vocab/CodeTables.h"
#include "vocab/Conversion.h"

#include "TestSupport.h"

#include <array>
#include <string_view>
#include <tuple>

namespace rel::vocab {
namespace {

using test::Apply;
using test::CaseName;
using test::kPrevious;
using test::Outcome;
using test::Q;
using test::Replace;
using test::ReplaceOrKeep;
using test::TextTable;
using Case = test::TextCase;

// Each TextTable parameter pairs a conversion, called as apply(input, previous), with one case.
// kPrevious is passed as the previous text so that a ReplaceOrKeep result that keeps it can be
// told from one that replaces it.
TEST_P(TextTable, PrintsTheVocabularyTextForEveryInput)
{
    const auto& [apply, c] = GetParam();
    if (c.outcome == Outcome::Throws) {
        // A Throws case must raise ConversionError. CellText, given the same call as a callback,
        // must then return the input unchanged rather than fail.
        EXPECT_THROW(apply(Q(c.input), Q(kPrevious)), ConversionError);
        // The cell then prints what it was about to print.
        EXPECT_EQ(CellText(Q(c.input), [&] { return apply(Q(c.input), Q(kPrevious)); }), Q(c.input));
    } else {
        // In the ReplaceOrKeep tables an expected value of kPrevious means the conversion left the
        // previous text in place.
        EXPECT_EQ(apply(Q(c.input), Q(kPrevious)), Q(c.expected));
    }
}

// Codes 0 to 6 name states and other integers print "-". Yet "-1" prints itself, and free text,
// empty text and " 2" pass through unchanged. This matches IsInteger in Formatting_test, which
// rejects "-1", blanks and empty text.
constexpr Case kVehicleState[] = {
    {"Code0", u"0", u"Desativado"},
    {"Code1", u"1", u"Em Local Autorizado"},
    {"Code2", u"2", u"Em Trânsito"},
    {"Code3", u"3", u"Interrompido"},
    {"Code4", u"4", u"Bloqueado"},
    {"Code5", u"5", u"Em Manobra"},
    {"Code6", u"6", u"Rastreado"},
    {"Unknown7", u"7", u"-"},
    {"Unknown9", u"9", u"-"},
    {"MinusOneIsNotAStateAndPrintsItself", u"-1", u"-1"},
    {"OtherNegativeIsUnknown", u"-2", u"-"},
    {"FreeTextPassesThrough", u"Parado na Base", u"Parado na Base"},
    {"EmptyPassesThrough", u"", u""},
    {"BlankPaddedIsText", u" 2", u" 2"},
};
// Combine pairs the single conversion with every case in the table; CaseName turns each case's
// name into the test name.
INSTANTIATE_TEST_SUITE_P(VehicleStateText, TextTable,
                         testing::Combine(testing::Values(&Replace<VehicleStateText>), testing::ValuesIn(kVehicleState)),
                         CaseName());

// Unlike the vehicle states, every input without a text, including "-1", a letter and empty text,
// prints "-".
constexpr Case kGpsValidity[] = {
    {"Code0", u"0", u"OK"},
    {"Code1", u"1", u"Sem Visada"},
    {"Code2", u"2", u"Sendo Iniciado"},
    {"Code3", u"3", u"Não Iniciado"},
    {"Unknown4", u"4", u"-"},
    {"MinusOne", u"-1", u"-"},
    {"NotAnInteger", u"x", u"-"},
    {"Empty", u"", u"-"},
};
INSTANTIATE_TEST_SUITE_P(GpsValidityText, TextTable,
                         testing::Combine(testing::Values(&Replace<GpsValidityText>), testing::ValuesIn(kGpsValidity)),
                         CaseName());

// The eight compass points, from north in order around the rose. "2.5" is not an integer, so it
// prints "-" like an unknown code.
constexpr Case kDirection[] = {
    {"Code0", u"0", u"Norte"},
    {"Code1", u"1", u"Nordeste"},
    {"Code2", u"2", u"Leste"},
    {"Code3", u"3", u"Sudeste"},
    {"Code4", u"4", u"Sul"},
    {"Code5", u"5", u"Sudoeste"},
    {"Code6", u"6", u"Oeste"},
    {"Code7", u"7", u"Noroeste"},
    {"Unknown8", u"8", u"-"},
    {"NotAnInteger", u"2.5", u"-"},
    {"Empty", u"", u"-"},
};
INSTANTIATE_TEST_SUITE_P(DirectionText, TextTable,
                         testing::Combine(testing::Values(&Replace<DirectionText>), testing::ValuesIn(kDirection)),
                         CaseName());

// Only 1 and 2 have texts and other integers print "-". A letter or empty text throws, which
// leaves the cell printing its input.
constexpr Case kOrigin[] = {
    {"Code1", u"1", u"A"},
    {"Code2", u"2", u"M"},
    {"Unknown0", u"0", u"-"},
    {"Unknown3", u"3", u"-"},
    {"NotAnInteger", u"A", u"", Outcome::Throws},
    {"Empty", u"", u"", Outcome::Throws},
};
INSTANTIATE_TEST_SUITE_P(OriginText, TextTable,
                         testing::Combine(testing::Values(&Replace<OriginText>), testing::ValuesIn(kOrigin)),
                         CaseName());

// Code 0 prints "-" just like the unknown codes. 1 to 10 and 20 have texts; 11 to 19 do not.
constexpr Case kAuthorizationStatus[] = {
    {"Code0", u"0", u"-"},
    {"Code1", u"1", u"Desbloqueado"},
    {"Code2", u"2", u"Desativado"},
    {"Code3", u"3", u"Recusada"},
    {"Code4", u"4", u"Autorizada Chegada"},
    {"Code5", u"5", u"Autorizada Interrupção"},
    {"Code6", u"6", u"Autorizada Abertura de Baú"},
    {"Code7", u"7", u"Autorizada Desativação"},
    {"Code8", u"8", u"Autorizado Deslacre de Baú"},
    {"Code9", u"9", u"Autorizado Deslacre de Veículo"},
    {"Code10", u"10", u"Autorizado Deslacre de Carreta"},
    {"Code20", u"20", u"Pendência Tratada"},
    {"Unknown11", u"11", u"-"},
    {"Unknown19", u"19", u"-"},
    {"NotAnInteger", u"x", u"-"},
    {"Empty", u"", u"-"},
};
INSTANTIATE_TEST_SUITE_P(AuthorizationStatusText, TextTable,
                         testing::Combine(testing::Values(&Replace<AuthorizationStatusText>),
                                          testing::ValuesIn(kAuthorizationStatus)),
                         CaseName());

// Here "-1" is a code, and any integer not listed prints "Erro no Envio" rather than "-". Three
// codes (17, 129, 132) share "Descartado". A value past 32 bits throws like empty or non-integer
// text, since it cannot be read as an int.
constexpr Case kSendStatus[] = {
    {"CodeMinus1", u"-1", u"Aguardando Confirmação"},
    {"Code0", u"0", u"Enviado"},
    {"Code1", u"1", u"Tentativas Esgotadas"},
    {"Code17", u"17", u"Descartado"},
    {"Code18", u"18", u"Erro de Configuração - ID"},
    {"Code19", u"19", u"Erro de Protocolo"},
    {"Code20", u"20", u"Indefinido"},
    {"Code129", u"129", u"Descartado"},
    {"Code130", u"130", u"Fim de Prazo de Validade"},
    {"Code131", u"131", u"Rejeitado"},
    {"Code132", u"132", u"Descartado"},
    {"Code254", u"254", u"Cancelado"},
    {"Unknown2", u"2", u"Erro no Envio"},
    {"Unknown255", u"255", u"Erro no Envio"},
    {"EmptyStatus", u"", u"", Outcome::Throws},
    {"NotAnInteger", u"Enviado", u"", Outcome::Throws},
    {"BeyondThirtyTwoBits", u"4294967296", u"", Outcome::Throws},
};
INSTANTIATE_TEST_SUITE_P(SendStatusText, TextTable,
                         testing::Combine(testing::Values(&Replace<SendStatusText>), testing::ValuesIn(kSendStatus)),
                         CaseName());

// The texts start with a space. Code 100 and empty text give nothing, and every other integer, -1
// included, gives the error text. Only text that is not an integer throws.
constexpr Case kProcessingStatus[] = {
    {"Code0", u"0", u" e processado com sucesso pelo veículo"},
    {"Code100", u"100", u""},
    {"EmptyReadsAs100", u"", u""},
    {"Code255", u"255", u" e aguardando processamento do veículo"},
    {"Other7", u"7", u" e processado com erros pelo veículo"},
    {"OtherMinus1", u"-1", u" e processado com erros pelo veículo"},
    {"NotAnInteger", u"ok", u"", Outcome::Throws},
};
INSTANTIATE_TEST_SUITE_P(ProcessingStatusText, TextTable,
                         testing::Combine(testing::Values(&Replace<ProcessingStatusText>),
                                          testing::ValuesIn(kProcessingStatus)),
                         CaseName());

// The codes are steps, not minutes: code 4 is 5 min and code 5 is 10 min. Any input without an
// entry prints " - " with spaces around the dash.
constexpr Case kIntervalCode[] = {
    {"Code0", u"0", u"Nunca"},      {"Code1", u"1", u"1 min"},     {"Code2", u"2", u"2 min"},
    {"Code3", u"3", u"3 min"},      {"Code4", u"4", u"5 min"},     {"Code5", u"5", u"10 min"},
    {"Code6", u"6", u"15 min"},     {"Code7", u"7", u"20 min"},    {"Code8", u"8", u"30 min"},
    {"Code9", u"9", u"1 hora"},     {"Code10", u"10", u"2 horas"}, {"Code11", u"11", u"3 horas"},
    {"Code12", u"12", u"5 horas"},  {"Code13", u"13", u"6 horas"}, {"Code14", u"14", u"12 horas"},
    {"Code15", u"15", u"1 dia"},    {"Unknown16", u"16", u" - "},  {"UnknownMinus1", u"-1", u" - "},
    {"NotAnInteger", u"x", u" - "}, {"Empty", u"", u" - "},
};
INSTANTIATE_TEST_SUITE_P(IntervalCodeText, TextTable,
                         testing::Combine(testing::Values(&Replace<IntervalCodeText>), testing::ValuesIn(kIntervalCode)),
                         CaseName());

constexpr Case kSatelliteIntervalCode[] = {
    {"Code0", u"0", u"Nunca"},     {"Code1", u"1", u"5 min"},        {"Code2", u"2", u"10 min"},
    {"Code3", u"3", u"15 min"},    {"Code4", u"4", u"20 min"},       {"Code5", u"5", u"30 min"},
    {"Code6", u"6", u"45 min"},    {"Code7", u"7", u"1 h"},          {"Code8", u"8", u"1 h e 30'"},
    {"Code9", u"9", u"2 h"},       {"Code10", u"10", u"3 h"},        {"Code11", u"11", u"5 h"},
    {"Code12", u"12", u"6 h"},     {"Code13", u"13", u"12 h"},       {"Code14", u"14", u"1 dia"},
    {"Code15", u"15", u"ñ def"},   {"Code255IsEmpty", u"255", u""}, {"Unknown16", u"16", u"???"},
    {"NotAnInteger", u"x", u"", Outcome::Throws},
    {"Empty", u"", u"", Outcome::Throws},
};
INSTANTIATE_TEST_SUITE_P(SatelliteIntervalCodeText, TextTable,
                         testing::Combine(testing::Values(&Replace<SatelliteIntervalCodeText>),
                                          testing::ValuesIn(kSatelliteIntervalCode)),
                         CaseName());

// Values are seconds. A value in the table replaces the text, and 255, empty text or non-integer
// text empties it. Any other integer, such as 45 or 5, keeps the text that was there before.
constexpr Case kIntervalSeconds[] = {
    {"S0", u"0", u"Nunca"},          {"S30", u"30", u"30 seg"},       {"S40", u"40", u"40 seg"},
    {"S50", u"50", u"50 seg"},       {"S60", u"60", u"1 min"},        {"S120", u"120", u"2 min"},
    {"S180", u"180", u"3 min"},      {"S300", u"300", u"5 min"},      {"S600", u"600", u"10 min"},
    {"S900", u"900", u"15 min"},     {"S1200", u"1200", u"20 min"},   {"S1800", u"1800", u"30 min"},
    {"S3600", u"3600", u"1 h"},      {"S7200", u"7200", u"2 h"},      {"S10800", u"10800", u"3 h"},
    {"S18000", u"18000", u"5 h"},    {"S21600", u"21600", u"6 h"},    {"S43200", u"43200", u"12 h"},
    {"S86400", u"86400", u"1 dia"},  {"S255Empties", u"255", u""},
    {"S45KeepsThePreviousText", u"45", kPrevious},
    {"S5KeepsThePreviousText", u"5", kPrevious},
    {"NotAnIntegerEmpties", u"x", u""},
    {"EmptyEmpties", u"", u""},
};
INSTANTIATE_TEST_SUITE_P(IntervalSecondsText, TextTable,
                         testing::Combine(testing::Values(&ReplaceOrKeep<IntervalSecondsText>),
                                          testing::ValuesIn(kIntervalSeconds)),
                         CaseName());

// Same rule as above on a finer grid: every 5 s up to a minute, then listed minutes and hours. 180
// and 900, which the coarser table names, are absent here and keep the previous text.
constexpr Case kFineIntervalSeconds[] = {
    {"S0", u"0", u"Nunca"},         {"S5", u"5", u"5 seg"},         {"S10", u"10", u"10 seg"},
    {"S15", u"15", u"15 seg"},      {"S20", u"20", u"20 seg"},      {"S25", u"25", u"25 seg"},
    {"S30", u"30", u"30 seg"},      {"S35", u"35", u"35 seg"},      {"S40", u"40", u"40 seg"},
    {"S45", u"45", u"45 seg"},      {"S50", u"50", u"50 seg"},      {"S55", u"55", u"55 seg"},
    {"S60", u"60", u"1 min"},       {"S120", u"120", u"2 min"},     {"S240", u"240", u"4 min"},
    {"S360", u"360", u"6 min"},     {"S480", u"480", u"8 min"},     {"S600", u"600", u"10 min"},
    {"S960", u"960", u"16 min"},    {"S1200", u"1200", u"20 min"},  {"S1800", u"1800", u"30 min"},
    {"S3600", u"3600", u"1 h"},     {"S7200", u"7200", u"2 h"},     {"S10800", u"10800", u"3 h"},
    {"S18000", u"18000", u"5 h"},   {"S21600", u"21600", u"6 h"},   {"S43200", u"43200", u"12 h"},
    {"S86400", u"86400", u"1 dia"}, {"S255Empties", u"255", u""},
    {"S180KeepsThePreviousText", u"180", kPrevious},
    {"S900KeepsThePreviousText", u"900", kPrevious},
    {"NotAnIntegerEmpties", u"1 min", u""},
    {"EmptyEmpties", u"", u""},
};
INSTANTIATE_TEST_SUITE_P(FineIntervalSecondsText, TextTable,
                         testing::Combine(testing::Values(&ReplaceOrKeep<FineIntervalSecondsText>),
                                          testing::ValuesIn(kFineIntervalSeconds)),
                         CaseName());

// Levels 0 to 2 have names, any other integer prints itself and empty text prints empty.
constexpr Case kOperatorLevel[] = {
    {"Code0", u"0", u"Operador"},
    {"Code1", u"1", u"Supervisor"},
    {"Code2", u"2", u"Gerente"},
    {"Level3PrintsItself", u"3", u"3"},
    {"EmptyPrintsEmpty", u"", u""},
};
INSTANTIATE_TEST_SUITE_P(OperatorLevelText, TextTable,
                         testing::Combine(testing::Values(&Replace<OperatorLevelText>), testing::ValuesIn(kOperatorLevel)),
                         CaseName());

// 256 is a listed code past one byte, while 2, between listed codes, prints itself.
constexpr Case kOperatorStatus[] = {
    {"Code0", u"0", u"Aguardando Definição da Senha"},
    {"Code1", u"1", u"Ativo"},
    {"Code253", u"253", u"Excluído pelo Gerente / Supervisor"},
    {"Code254", u"254", u"Bloqueado por Tentativas Esgotadas"},
    {"Code255", u"255", u"Bloqueado pelo Gerente / Supervisor"},
    {"Code256", u"256", u"Excesso de Tentativas de Login"},
    {"Status2PrintsItself", u"2", u"2"},
    {"EmptyPrintsEmpty", u"", u""},
};
INSTANTIATE_TEST_SUITE_P(OperatorStatusText, TextTable,
                         testing::Combine(testing::Values(&Replace<OperatorStatusText>), testing::ValuesIn(kOperatorStatus)),
                         CaseName());

// How a code text reads: what every table above relies on.
struct IntegerCase {
    std::string_view name;
    std::u16string_view text;
    // nullopt means the text is not an integer: TryInteger must return nullopt and ToInteger must
    // throw.
    std::optional<int> value;
};

// Lets gtest print the case name instead of the raw bytes of the case.
std::ostream& operator<<(std::ostream& os, const IntegerCase& c) { return os << c.name; }

class IntegerReading : public testing::TestWithParam<IntegerCase> {};

// Checks that the two readers agree. Both return the same value, or TryInteger returns nullopt
// while ToInteger throws a ConversionError naming the input.
TEST_P(IntegerReading, ReadsOnlySignedDecimalDigitsWithinThirtyTwoBits)
{
    const IntegerCase& c = GetParam();
    EXPECT_EQ(TryInteger(Q(c.text)), c.value);
    if (c.value) {
        EXPECT_EQ(ToInteger(Q(c.text)), *c.value);
    } else {
        // try/catch in place of EXPECT_THROW so the caught error's text() can be compared.
        try {
            ToInteger(Q(c.text));
            ADD_FAILURE() << "no ConversionError";
        } catch (const ConversionError& e) {
            EXPECT_EQ(e.text(), Q(c.text)); // the error names the text it could not read
        }
    }
}

// An optional sign and ASCII digits within the int range are read. "-2147483647 - 1" stands for
// the smallest int because 2147483648 does not fit in an int before it is negated. Blanks, a
// comma, a 0x prefix and non-ASCII digits are all rejected, even though Unicode calls the last two
// digits.
constexpr IntegerCase kIntegers[] = {
    {"Zero", u"0", 0},
    {"Plain", u"42", 42},
    {"PlusSign", u"+7", 7},
    {"MinusSign", u"-7", -7},
    {"LeadingZeros", u"007", 7},
    {"Largest", u"2147483647", 2147483647},
    {"Smallest", u"-2147483648", -2147483647 - 1},
    {"JustAboveLargest", u"2147483648", std::nullopt},
    {"JustBelowSmallest", u"-2147483649", std::nullopt},
    {"ManyDigits", u"99999999999999999999", std::nullopt},
    {"Empty", u"", std::nullopt},
    {"SignAlone", u"-", std::nullopt},
    {"LeadingBlank", u" 1", std::nullopt},
    {"TrailingBlank", u"1 ", std::nullopt},
    {"Decimal", u"1,5", std::nullopt},
    {"Hexadecimal", u"0x1F", std::nullopt},
    {"ArabicIndicDigit", u"\u0661", std::nullopt},
    {"FullwidthDigit", u"\uFF11", std::nullopt},
};
INSTANTIATE_TEST_SUITE_P(All, IntegerReading, testing::ValuesIn(kIntegers), CaseName());

} // namespace
} // namespace rel::vocab
