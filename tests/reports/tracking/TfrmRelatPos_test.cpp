// "Posições" end to end on the tracking fixture: the condition line the
// builder writes and the rows it brings, every print rule on the golden
// pages, a page per vehicle whose header names it, rows that cannot convert,
// and the dispatcher's no-data message.
#include "reports/tracking/TfrmRelatPos.h"
#include "reports/tracking/TrackingFixture.h"

namespace rel::reports::testing {
namespace {

class Posicoes : public TrackingTest {
protected:
    db::Query& query() { return QryVeicPos(central.dm); }

    QStringList printed() const { return report::pageTexts(prepared); }
};

struct ConditionCase {
    const char* name;
    const char* transp;
    const char* veic;
    bool sinalVida;
    const char* line;
    int rows;
};

std::ostream& operator<<(std::ostream& os, const ConditionCase& c) { return os << c.name; }

// Operator 1 sees 13 rows of ALFA-01 (one a life signal) and 1 of ALFA-02.
constexpr ConditionCase kConditions[] = {
    {"TudoSemSinalDeVida", "*", "*", false, "where t1.codmsg <> 159 And ", 13},
    {"TudoComSinalDeVida", "*", "*", true, "where ", 14},
    {"Transportadora", "Alfa Cargas", "*", false, "where t3.Transportadora = :Transp AND t1.codmsg <> 159 And ", 13},
    {"Veiculo", "*", "ALFA-02", false, "where t2.Veiculo = :Veic AND t1.codmsg <> 159 And ", 1},
    {"TransportadoraEVeiculo", "Alfa Cargas", "ALFA-01", true,
     "where t3.Transportadora = :Transp AND t2.Veiculo = :Veic AND ", 13},
};

class PosicoesCondicao : public Posicoes, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(PosicoesCondicao, BuilderReplacesTheConditionLineAndBindsTheCriteria)
{
    const ConditionCase& c = GetParam();
    central.criteria.values.CmbBxTransp = QString::fromUtf8(c.transp);
    central.criteria.values.CmbBxVeiculo = QString::fromUtf8(c.veic);
    central.criteria.values.chkSinalVida = c.sinalVida;
    ASSERT_TRUE(CarregaQryPrinc(central.dm));
    db::Query& q = query();
    EXPECT_EQ(q.sql()[kQryVeicPosWhereLine], QString::fromUtf8(c.line));
    EXPECT_EQ(q.sql().size(), 68);
    EXPECT_EQ(q.recordCount(), c.rows);
    EXPECT_TRUE(central.messages.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Construtor, PosicoesCondicao, ::testing::ValuesIn(kConditions),
                         [](const auto& info) { return std::string(info.param.name); });

// Every print rule: satellite, seconds and fence intervals; the reference,
// ID and 236/237 wordings; speed 255, temperature -1000, humidity 452; the
// free vehicle state; the alarm prefix; the NULL row and the short 237
// complement printing their raw text; ALFA-01 running onto a second page
// and ALFA-02 on its own page, each header naming the vehicle.
TEST_F(Posicoes, PrintsEveryRuleWithAPagePerVehicle)
{
    ASSERT_EQ(request("RdBtnPos"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QStringLiteral("posicoes.txt"), pagesText(), "tracking"));
}

TEST_F(Posicoes, EachPageHeaderNamesTheVehicleOfItsFirstRow)
{
    ASSERT_EQ(request("RdBtnPos"), Outcome::Ready);
    const QStringList pages = printed();
    ASSERT_GE(pages.size(), 2);
    for (int i = 0; i < pages.size(); ++i) {
        const bool last = i == pages.size() - 1;
        const QString header = QStringLiteral("Transportadora:\tAlfa Cargas\tVeículo:\t") +
                               (last ? QStringLiteral("ALFA-02") : QStringLiteral("ALFA-01"));
        EXPECT_TRUE(pages[i].contains(header)) << "página " << i + 1 << ":\n" << pages[i].toStdString();
        EXPECT_EQ(pages[i].contains(QStringLiteral("Rio de Janeiro")), last) << "página " << i + 1;
    }
}

// A NULL row (no coordinates, readings or reception) and an event 237 whose
// complement is 10 characters long both print; the cells that cannot
// convert print their raw text.
TEST_F(Posicoes, RowsThatDoNotConvertPrintTheirRawTextAndTheReportGoesOn)
{
    central.criteria.values.PkDataInicial = QDateTime(QDate(2012, 3, 5), QTime(8, 55));
    central.criteria.values.PkDataFinal = QDateTime(QDate(2012, 3, 5), QTime(9, 0));
    ASSERT_EQ(request("RdBtnPos"), Outcome::Ready);
    const QString text = printed().join(u'\n');
    EXPECT_TRUE(text.contains(QStringLiteral("Temperatura e Umidade 12°C"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("05/03/2012 08:55:00"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("05/03/2012 09:00:00"))) << text.toStdString();
}

TEST_F(Posicoes, EmptyPeriodShowsOnlyTheDispatchersMessage)
{
    EXPECT_EQ(requestEmptyDay("RdBtnPos"),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Posições' com os valores digitados na Seleção.")});
    EXPECT_FALSE(query().isOpen());
}

TEST_F(Posicoes, DatabaseFailureIsCaughtWithTheBuildersPrefix)
{
    central.exec("DROP TABLE tExcecao;");
    EXPECT_EQ(request("RdBtnPos"), Outcome::Failed);
    ASSERT_EQ(central.messages.texts().size(), 1);
    EXPECT_TRUE(central.messages.texts().front().startsWith(QStringLiteral("Erro:CarregaQryPrinc:")))
        << central.messages.texts().front().toStdString();
    EXPECT_TRUE(central.messages.texts().front().contains(QStringLiteral("tExcecao"), Qt::CaseInsensitive))
        << central.messages.texts().front().toStdString();
}

} // namespace
} // namespace rel::reports::testing
