// The formatted-message screen: the grid's placement and marks, the values
// taken from the message text, continuation lines, and the raw-text
// fallback read from the database.
#include "reports/messages/FormattedMessage.h"
#include "reports/messages/MessagesFixture.h"

#include "embedded/CorpusText.h"

namespace rel::reports::testing {
namespace {

// A screen line as expected: the mark, then the text padded to 40 columns.
QString screen(const std::vector<const char*>& lines)
{
    // Each expected line is padded to 41 characters, one for the mark and 40 for the text, and
    // ends with '\r', the last line too. For example, ">XYYX" becomes ">XYYX" plus 36 spaces and
    // '\r'. leftJustified only pads and never cuts, so a longer line is kept whole.
    QString out;
    for (const char* line : lines)
        out += QString::fromUtf8(line).leftJustified(41) + u'\r';
    return out;
}

struct GridCase {
    const char* name;
    // The entries placed on the grid. The third member is the line and the fourth the column where
    // the text starts. In LabelCutAtColumn40, column 30 gives '>' and 29 spaces before the label,
    // so 11 of its characters fill columns 30 to 40.
    tyaCampos campos;
    int lineCount;
    std::vector<const char*> expected;
};

std::ostream& operator<<(std::ostream& os, const GridCase& c) { return os << c.name; }

// Traced: in OverwriteMarksTheLine, "YY" at column 2 covers the middle of "XXXX", giving "XYYX"
// and the mark. In ValueCutAtColumn40, "Obs:" fills columns 34 to 37, so only "123" of the value
// fits before column 40. Column 0 without a label gives column 1 unmarked. Column 0 with a label,
// or below at column 0, is moved to column 1 and marked. Column 300 leaves an empty marked line.
const GridCase kGridCases[] = {
    {"LabelCutAtColumn40", {{"ATENCAO MOTORISTA", {}, 1, 30, false, false}}, 1, {">                             ATENCAO MOT", " "}},
    {"OverwriteMarksTheLine", {{"XXXX", {}, 1, 1, false, false}, {"YY", {}, 1, 2, false, false}}, 1, {">XYYX", " "}},
    {"EmptyValueAtColumn41", {{"L", {}, 1, 40, true, false}}, 1, {">                                       L", " "}},
    {"ValueBelowTheLabel", {{"Nome:", "Ana", 1, 3, true, true}}, 1, {"   Nome:", "   Ana"}},
    {"ValueCutAtColumn40", {{"Obs:", "123456789", 2, 34, true, false}}, 2, {" ", ">                                 Obs:123", " "}},
    {"ContinuationLineStartsAtColumn1", {{{}, "resto", 2, 0, true, false}}, 2, {" ", " resto", " "}},
    // Outside the grid: moved to its edge, the line marked.
    {"ContinuationBelowAtColumn0", {{{}, "resto", 1, 0, true, true}}, 1, {" ", ">resto"}},
    {"LabelAtColumn0", {{"Placa:", "ABC", 1, 0, true, false}}, 1, {">Placa:ABC", " "}},
    {"LineOutsideTheGrid", {{"Fim", {}, 0, 1, false, false}, {"Baixo", {}, 9, 1, false, false}}, 1, {">Fim", ">Baixo"}},
    {"ColumnPast255IsCutNotWrapped", {{"X", {}, 1, 300, false, false}}, 1, {">", " "}},
};

class MacroGrid : public ::testing::TestWithParam<GridCase> {};

TEST_P(MacroGrid, PlacesEachEntryAndMarksWhatDidNotFit)
{
    // Compared as std::string, so a mismatch prints both screens as text; the last argument is the
    // width used in every grid case here.
    EXPECT_EQ(MacroGridText(GetParam().campos, GetParam().lineCount, 40).toStdString(), screen(GetParam().expected).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Grade, MacroGrid, ::testing::ValuesIn(kGridCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ScreenCase {
    const char* name;
    std::vector<TemplateField> fields;
    int maxLin;
    const char* text;
    std::vector<const char*> expected;
};

std::ostream& operator<<(std::ostream& os, const ScreenCase& c) { return os << c.name; }

// "Cidade:" has its last flag set, so its value goes on the line below the label, and the
// underscore in "Porto_Alegre" is dropped.
const std::vector<TemplateField> kPlateCity = {{"Placas:", 1, 1, 7, true, false}, {"Cidade:", 2, 1, 20, true, true}};
const std::vector<TemplateField> kThreeFields = {
    {"A:", 1, 1, 5, true, false}, {"B:", 2, 1, 5, true, false}, {"C:", 3, 1, 5, true, false}};

const ScreenCase kScreenCases[] = {
    {"PlateAndCityWithoutUnderscore", kPlateCity, 2, "ABC1D23\rPorto_Alegre", {" Placas:ABC1D23", " Cidade:", " PortoAlegre"}},
    {"FewerValuesThanFields", kThreeFields, 3, "um\rdois", {" A:um", " B:dois", " C:", " "}},
    {"TextWithoutReturnsGoesToTheFirstField", kThreeFields, 3, "tudo junto", {" A:tudo junto", " B:", " C:", " "}},
    {"FieldsThatTakeNoValue", {{"VIAGEM", 1, 10, 0, false, false}, {"NF:", 2, 1, 6, true, false}}, 2, "123456",
     {"          VIAGEM", " NF:123456", " "}},
    // 10 + 75 characters: two continuation lines and three extra lines.
    {"Size75TakesTwoContinuationLines", {{"Observação", 1, 1, 75, true, false}, {"Fim:", 4, 1, 5, true, false}}, 4,
     "primeiro\rsegundo\rterceiro\rúltimo",
     {" Observaçãoprimeiro", " segundo", " terceiro", " Fim:último", " ", " ", " ", " "}},
    // The template does not leave room for the continuation: the next
    // field's label writes over it.
    {"ContinuationUnderTheNextField", {{"Observação", 1, 1, 75, true, false}, {"Fim:", 2, 1, 5, true, false}}, 2,
     "primeiro\rsegundo\rterceiro\rúltimo",
     {" Observaçãoprimeiro", ">Fim:último", " terceiro", " ", " ", " "}},
    {"LongFieldWithoutReturnHasNoContinuation", {{"Observação", 1, 1, 75, true, false}}, 1, "só um valor",
     {" Observaçãosó um valor", " ", " ", " ", " "}},
};

class FormattedScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(FormattedScreen, FillsTheTemplateWithTheMessagesValues)
{
    const ScreenCase& c = GetParam();
    EXPECT_EQ(FormattedScreenText(c.fields, c.maxLin, QString::fromUtf8(c.text)).toStdString(), screen(c.expected).toStdString());
}

INSTANTIATE_TEST_SUITE_P(Tela, FormattedScreen, ::testing::ValuesIn(kScreenCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct StoredCase {
    const char* name;
    std::int64_t id;
    MessageDirection direction;
    std::vector<const char*> expected; // empty: `raw` instead
    const char* raw;
};

std::ostream& operator<<(std::ostream& os, const StoredCase& c) { return os << c.name; }

// A null raw builds the padded screen from expected. Otherwise the raw text is expected exactly as
// given, with no padding, its underscores kept and its '\r' unchanged.
std::string expectedOf(const StoredCase& c) { return (c.raw ? QString::fromUtf8(c.raw) : screen(c.expected)).toStdString(); }

// 301 is in tMacroRec with template 1. 401 carries hash H1. Template 4 of 303 has no fields, and
// hash H9 of 402 has no template, so both give the stored text as is. Id 301 exists only among
// received messages, so reading it as sent gives an empty string.
const StoredCase kStoredCases[] = {
    {"ReceivedWithTemplate", 301, MessageDirection::Received, {" Placas:ABC1D23", " Cidade:", " PortoAlegre"}, nullptr},
    {"SentFoundByHash", 401, MessageDirection::Sent, {" Placas:DEF4G56", " Cidade:", " BeloHorizonte"}, nullptr},
    {"ReceivedTemplateWithoutFields", 303, MessageDirection::Received, {}, "Texto_livre\rsegunda linha"},
    {"SentWithoutTemplate", 402, MessageDirection::Sent, {}, "Sem_modelo\rtexto cru"},
    {"SameIdOtherDirection", 301, MessageDirection::Sent, {}, ""},
};

class StoredMessage : public MessagesTest, public ::testing::WithParamInterface<StoredCase> {};

TEST_P(StoredMessage, ReadsItsTemplateOrFallsBackToTheStoredText)
{
    const StoredCase& c = GetParam();
    EXPECT_EQ(FormattedMessageReader(central.connection, c.direction).text(c.id).toStdString(), expectedOf(c));
}

INSTANTIATE_TEST_SUITE_P(Banco, StoredMessage, ::testing::ValuesIn(kStoredCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A report keeps one reader per run and reads block after block: each read
// gives that message's screen, whatever the reads before it found.
TEST_F(MessagesTest, OneReaderReadsMessageAfterMessage)
{
    // One reader per direction reads every case of that direction twice in a row, so a result must
    // not depend on what earlier reads found. Cases of the other direction are skipped, not read.
    for (const MessageDirection direction : {MessageDirection::Sent, MessageDirection::Received}) {
        FormattedMessageReader reader(central.connection, direction);
        for (int round = 0; round < 2; ++round) {
            for (const StoredCase& c : kStoredCases) {
                if (c.direction != direction)
                    continue;
                EXPECT_EQ(reader.text(c.id).toStdString(), expectedOf(c)) << c.name << ", leitura " << round + 1;
            }
        }
    }
}

struct StatementCase {
    const char* corpus;
    MessageQuery which;
    MessageDirection direction;
};

std::ostream& operator<<(std::ostream& os, const StatementCase& c) { return os << c.corpus; }

// All four pairs of query and direction, each matched to the .sql file of its name under
// CORPUS_DIR.
constexpr StatementCase kStatements[] = {
    {"mensagem_formatada_modelo_enviada", MessageQuery::Template, MessageDirection::Sent},
    {"mensagem_formatada_modelo_recebida", MessageQuery::Template, MessageDirection::Received},
    {"mensagem_formatada_texto_enviada", MessageQuery::StoredText, MessageDirection::Sent},
    {"mensagem_formatada_texto_recebida", MessageQuery::StoredText, MessageDirection::Received},
};

class StatementSent : public ::testing::TestWithParam<StatementCase> {};

// The statements go out as the corpus holds them; the id is a parameter.
TEST_P(StatementSent, IsTheCorpusText)
{
    const StatementCase& c = GetParam();
    // The whole statement must equal the file's text.
    EXPECT_EQ(FormattedMessageSql(c.which, c.direction),
              embedded::testing::textWith(QStringLiteral(CORPUS_DIR "/") + QLatin1String(c.corpus) + QStringLiteral(".sql")));
}

INSTANTIATE_TEST_SUITE_P(Corpus, StatementSent, ::testing::ValuesIn(kStatements),
                         [](const auto& info) { return std::string(info.param.corpus); });

} // namespace
} // namespace rel::reports::testing
