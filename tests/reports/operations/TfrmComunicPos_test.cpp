// "Comunicação Satélite" end to end: the line built from the options, the
// pages with every box, with one operator, one type and a carrier, and with
// teleevents only; the message id cell; no data and a caught failure.
#include "reports/operations/SatelliteFixture.h"
#include "reports/operations/TfrmComunicPos.h"

namespace rel::reports::testing {
namespace {

using ComunicSat = SatelliteTest;

// One page case: a function that changes the fixture's default options before the run, the text
// expected at the builder's placeholder line, and the golden page file.
struct PagesCase {
    const char* name;
    void (*criteria)(data::CriteriaValues&);
    const char* line; // the placeholder line the builder writes
    const char* golden;
};

std::ostream& operator<<(std::ostream& os, const PagesCase& c) { return os << c.name; }

// Each condition the options add ends in "AND ". With the defaults nothing is added and only
// "where " remains. Unchecking three operators adds one "Cod_Operadora <>" test each, and
// unchecking teleevents keeps only Tipo_Comunicacao = 1.
const PagesCase kPages[] = {
    {"TodasAsOpcoes", [](data::CriteriaValues&) {}, "where ", "comunic_todas.txt"},
    {"SkyWaveTelecomandosDeUmaTransportadora",
     [](data::CriteriaValues& v) {
         v.CmbBxTransp = QStringLiteral("Alfa Transportes");
         v.chkSecTrack = v.chkIridium = v.chkSatamatics = v.chkTeleeventos = false;
     },
     "where Transportadora = :Transp AND Cod_Operadora <> 3 AND Cod_Operadora <> 2 AND Cod_Operadora <> 1 AND "
     "Tipo_Comunicacao = 1 AND ",
     "comunic_skywave_telecomandos.txt"},
    {"SoTeleeventos", [](data::CriteriaValues& v) { v.chkTelecomandos = false; }, "where Tipo_Comunicacao = 0 AND ",
     "comunic_teleeventos.txt"},
};

class ComunicSatPages : public ComunicSat, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(ComunicSatPages, PrintsTheMessagesTheOptionsSelect)
{
    // The options are changed before the request, because the builder reads them when it runs.
    GetParam().criteria(central.criteria.values);
    ASSERT_EQ(request("rbComunicSat"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_EQ(central.dm.query(QStringLiteral("qryComunicSat")).sql()[kQryComunicSatWhereLine],
              QString::fromUtf8(GetParam().line));
    EXPECT_TRUE(matchesGolden(QString::fromLatin1(GetParam().golden), pagesText(), "operations"));
}

INSTANTIATE_TEST_SUITE_P(Relatorio, ComunicSatPages, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

// Two runs on the same query check that the second run replaces the placeholder line instead of
// appending to the first run's conditions.
TEST_F(ComunicSat, LineIsRebuiltOnEveryRun)
{
    central.criteria.values.CmbBxVeiculo = QStringLiteral("ALF-1001");
    central.criteria.values.chkSkywave = false;
    ASSERT_TRUE(CarregaQryComunicSat(central.dm));
    const db::Query& q = central.dm.query(QStringLiteral("qryComunicSat"));
    EXPECT_EQ(q.sql()[kQryComunicSatWhereLine], QStringLiteral("where Veiculo = :Veic AND Cod_Operadora <> 0 AND "));
    // ALF-1001 has rows 1, 2, 3, 12 and 13, and row 3 is the only one whose operator code is not
    // 0.
    EXPECT_EQ(q.recordCount(), 1); // the SecTrack teleevent of ALF-1001

    central.criteria.values.CmbBxVeiculo = QStringLiteral("*");
    central.criteria.values.chkSkywave = true;
    ASSERT_TRUE(CarregaQryComunicSat(central.dm));
    // The vehicle "*" together with SkyWave checked back adds no condition at all.
    EXPECT_EQ(q.sql()[kQryComunicSatWhereLine], QStringLiteral("where "));
    // Of the 13 rows only row 13 (06/03) is out. Row 1 (central time 00:00:00), row 12 (23:59:59)
    // and both 9999 rows, which have no carrier or vehicle, are in.
    EXPECT_EQ(q.recordCount(), 12); // both ends of the period included, the next day left out
}

struct IdCase {
    const char* name;
    const char* printed;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const IdCase& c) { return os << c.name; }

// Numbers print as their 32-bit two's complement in eight uppercase hex digits: 255 gives 000000FF
// and -1 gives FFFFFFFF. An empty cell prints "-", and text that is not a number comes back
// unchanged.
constexpr IdCase kIds[] = {
    {"Decimal255", "255", "000000FF"},
    {"MenosUm", "-1", "FFFFFFFF"},
    {"MaiorNegativo", "-2147483648", "80000000"},
    {"Zero", "0", "00000000"},
    {"Vazio", "", "-"},
    {"NaoNumero", "12a", "12a"},
};

// Needs no database, since MessageIdText works on the printed cell alone.
class MessageId : public ::testing::TestWithParam<IdCase> {};

TEST_P(MessageId, PrintsEightUpperCaseHexDigits)
{
    EXPECT_EQ(MessageIdText(QString::fromLatin1(GetParam().printed)), QString::fromLatin1(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Celula, MessageId, ::testing::ValuesIn(kIds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ComunicSat, EmptyPeriodShowsTheDispatchersMessage)
{
    // No row of the fixture falls on 01/03, so the dispatcher reports no data.
    central.criteria.values.PkDataInicial = QDateTime(QDate(2012, 3, 1), QTime(0, 0));
    central.criteria.values.PkDataFinal = QDateTime(QDate(2012, 3, 1), QTime(23, 59, 59));
    EXPECT_EQ(request("rbComunicSat"), Outcome::NoData);
    EXPECT_EQ(central.messages.texts(),
              QStringList{QStringLiteral(
                  "Não existe informação para o relatório 'Comunicação Satélite' com os valores digitados na Seleção.")});
    // A result without data leaves the query closed.
    EXPECT_FALSE(central.dm.query(QStringLiteral("qryComunicSat")).isOpen());
}

TEST_F(ComunicSat, DatabaseFailureIsShownWithTheBuildersPrefix)
{
    // Dropping the view the builder reads makes the database fail. The box shows the prefix, with
    // no spaces around its colons, followed by the database's message, which names the view.
    central.exec("DROP VIEW vwLogSatelite;");
    EXPECT_EQ(request("rbComunicSat"), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries()[0].kind, data::ScriptedMessages::Kind::Information);
    EXPECT_TRUE(central.messages.entries()[0].text.startsWith(QStringLiteral("Erro:CarregaQryComunicSat:")))
        << central.messages.entries()[0].text.toStdString();
    EXPECT_TRUE(central.messages.entries()[0].text.contains(QStringLiteral("vwLogSatelite"), Qt::CaseInsensitive));
}

} // namespace
} // namespace rel::reports::testing
