// The customs (RFB) reports end to end on the customs fixture: the shared
// selection (ignition on, a later ignition-off, plates, any operator, the
// vehicle box as a LIKE pattern), the durations, distances and stops of a
// trip, the stop numbering, the handleable alerts printed once, and each
// builder's no-data message and caught failure.
#include "reports/operations/CustomsFixture.h"
#include "reports/operations/TfrmRelRFB.h"

namespace rel::reports::testing {
namespace {

struct PageCase {
    const char* name;
    const char* entry;
    const char* vehicle;
    const char* golden;
};

std::ostream& operator<<(std::ostream& os, const PageCase& c) { return os << c.name; }

// RFB-01's trips: 01:30:00 with one stop of 15 minutes and 85 of odometer;
// 00:00:59 to an arrival without location or odometer ("Indefinida", "-");
// 101:05:00 to an odometer lower than the start's ("-"). RFB-012's
// ignition-on without a later ignition-off is a stop and an alert only.
constexpr PageCase kPages[] = {
    {"ViagemTodos", "RdBtnRFBViagem", "*", "rfb_viagem.txt"},
    {"ParadaTodos", "RdBtnRFBParada", "*", "rfb_parada.txt"},
    {"TrajetoTodos", "RdBtnRFBTrajet", "*", "rfb_trajeto.txt"},
    {"DesvioTodos", "RdBtnRFBDesvio", "*", "rfb_desvio.txt"},
    {"RotaTodos", "RdBtnRFBRotasx", "*", "rfb_rota.txt"},
    {"AlertaTodos", "RdBtnRFBAlerta", "*", "rfb_alerta.txt"},
    {"ViagemUmVeiculo", "RdBtnRFBViagem", "RFB-01", "rfb_viagem_rfb01.txt"},
};

class RFBPages : public CustomsTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(RFBPages, PrintTheLinesOfTheSelection)
{
    central.criteria.values.CmbBxVeiculo = QString::fromUtf8(GetParam().vehicle);
    ASSERT_EQ(request(GetParam().entry), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QString::fromLatin1(GetParam().golden), pagesText(), "operations"));
}

INSTANTIATE_TEST_SUITE_P(Relatorio, RFBPages, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

// The vehicle box is a LIKE pattern around the chosen name.
struct VehicleCase {
    const char* name;
    const char* vehicle;
    QStringList trackers; // QRLCODIGORASTREADOR of the stop lines, in order
};

std::ostream& operator<<(std::ostream& os, const VehicleCase& c) { return os << c.name; }

const VehicleCase kVehicles[] = {
    {"Todos", "*", {"81", "1460", "1460", "1460"}},
    {"NomeContidoEmOutro", "RFB-01", {"81", "1460", "1460", "1460"}},
    {"NomeCompleto", "RFB-012", {"81"}},
    {"SublinhadoCuringa", "RFB_01", {"81", "1460", "1460", "1460"}},
    {"PorcentoCuringa", "B%2", {"81"}},
    {"SemPlacas", "SEMPLACA", {}},
    {"SemOperador", "SEMOPERADOR", {}},
};

class RFBVehicleBox : public CustomsTest, public ::testing::WithParamInterface<VehicleCase> {};

TEST_P(RFBVehicleBox, MatchesEveryVehicleContainingThePattern)
{
    central.criteria.values.CmbBxVeiculo = QString::fromUtf8(GetParam().vehicle);
    const bool rows = static_cast<bool>(CarregaQryRFBParada(central.dm));
    db::Query& q = central.dm.query(QStringLiteral("qryRFBParada"));
    QStringList trackers;
    for (; rows && !q.eof(); q.next())
        trackers << q.fieldByName(QStringLiteral("QRLCODIGORASTREADOR")).text();
    EXPECT_EQ(trackers, GetParam().trackers);
}

INSTANTIATE_TEST_SUITE_P(Parada, RFBVehicleBox, ::testing::ValuesIn(kVehicles),
                         [](const auto& info) { return std::string(info.param.name); });

// Every builder: its no-data message and its caught failure.
struct BuilderCase {
    const char* name;
    const char* entry;
    const char* noData;
    const char* errorPrefix;
};

std::ostream& operator<<(std::ostream& os, const BuilderCase& c) { return os << c.name; }

constexpr BuilderCase kBuilders[] = {
    {"Viagem", "RdBtnRFBViagem", "RFB Viagem", "Erro:CarregaQryRFBViagem:"},
    {"Parada", "RdBtnRFBParada", "RFB Parada", "Erro:CarregaQryRFBParada:"},
    {"Trajeto", "RdBtnRFBTrajet", "RFB Trajeto", "Erro:CarregaQryRFBTrajet:"},
    {"Desvio", "RdBtnRFBDesvio", "RFB Desvio", "Erro:CarregaQryRFBDesvio:"},
    {"Rota", "RdBtnRFBRotasx", "RFB Rota", "Erro:CarregaQryRFBRotasx:"},
    {"Alerta", "RdBtnRFBAlerta", "RFB Alerta", "Erro:CarregaQryRFBAlerta:"},
};

class RFBBuilder : public CustomsTest, public ::testing::WithParamInterface<BuilderCase> {};

TEST_P(RFBBuilder, EmptyPeriodShowsItsMessage)
{
    central.criteria.values.PkDataInicial = QDateTime(QDate(2012, 3, 6), QTime(0, 0));
    central.criteria.values.PkDataFinal = QDateTime(QDate(2012, 3, 6), QTime(23, 59, 59));
    EXPECT_EQ(request(GetParam().entry), Outcome::NoData);
    EXPECT_EQ(central.messages.texts(),
              QStringList{QStringLiteral("Não existe informação para o relatório '%1' com os valores digitados na Seleção.")
                              .arg(QString::fromUtf8(GetParam().noData))});
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
}

TEST_P(RFBBuilder, DatabaseFailureIsCaughtWithItsPrefix)
{
    central.exec("DROP TABLE tTransp;");
    EXPECT_EQ(request(GetParam().entry), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    const auto& shown = central.messages.entries()[0];
    EXPECT_EQ(shown.kind, data::ScriptedMessages::Kind::Information);
    EXPECT_TRUE(shown.text.startsWith(QString::fromLatin1(GetParam().errorPrefix))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("tTransp"), Qt::CaseInsensitive)) << shown.text.toStdString();
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Relatorio, RFBBuilder, ::testing::ValuesIn(kBuilders),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rel::reports::testing
