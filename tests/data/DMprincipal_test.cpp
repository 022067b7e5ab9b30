// The data module's loaders, lookup queries and session services on a small
// embedded central database.
#include "data/CentralFixture.h"
#include "db/Query.h"

#include <QDir>

#include <gtest/gtest.h>

namespace rel::data {
namespace {

using rel::testing::Central;

// Carriers Beta (id 2, two vehicles), Alfa (id 1, one vehicle) and Gama
// (id 3, none); operator 7 is associated with ZZZ0001 and ABC1234 only.
constexpr const char* kFleet = R"(
INSERT INTO tTransp (IDTransp, Transportadora) VALUES (2, 'Beta'), (1, 'Alfa'), (3, 'Gama');
INSERT INTO tVeiculo (IdTerminal, IDTransp, Veiculo) VALUES
  (10, 2, 'ZZZ0001'), (11, 2, 'MMM0002'), (12, 1, 'ABC1234');
INSERT INTO tUsuarioVeiculo (IdUsuario, IdTerminal) VALUES (7, 10), (7, 12);
)";

// One vehicle-list case: whether all of the carrier's vehicles or only the operator's are wanted,
// the carrier, and the exact box content.
struct VehicleCase {
    const char* name;
    bool todos;
    const char* transp;
    QStringList expected;
};

class VehicleList : public ::testing::TestWithParam<VehicleCase> {};

TEST_P(VehicleList, ShowsAssociatedOrAllVehiclesOfTheCarrierInNameOrder)
{
    const VehicleCase& c = GetParam();
    Central central;
    central.exec(kFleet);
    central.dm.OperadorLogado.IdUsuario = 7;
    // The carrier is set both in the criteria and as the loader's argument, so the two agree.
    central.criteria.values.rbTodosVeic = c.todos;
    central.criteria.values.CmbBxTransp = QString::fromUtf8(c.transp);
    // The pre-filled entry is absent from every expected list, so the loader clears the box before
    // filling it.
    MemoryList box;
    box.add(QStringLiteral("left over"));
    central.dm.CarregaVeiculos(box, QString::fromUtf8(c.transp));
    EXPECT_EQ(box.items, c.expected);
    // Index 0 is the "*" entry.
    EXPECT_EQ(box.selected, 0);
    EXPECT_TRUE(central.messages.entries().empty());
}

const VehicleCase kVehicleCases[] = {
    {"AssociadosAllCarriers", false, "*", {"*", "ABC1234", "ZZZ0001"}},
    {"TodosAllCarriers", true, "*", {"*", "ABC1234", "MMM0002", "ZZZ0001"}},
    {"AssociadosOneCarrier", false, "Beta", {"*", "ZZZ0001"}},
    {"TodosOneCarrier", true, "Beta", {"*", "MMM0002", "ZZZ0001"}},
    {"CarrierWithoutVehicles", true, "Gama", {"*"}},
    {"CarrierNotInTheTable", true, "Delta", {"*"}},
};

INSTANTIATE_TEST_SUITE_P(Loaders, VehicleList, ::testing::ValuesIn(kVehicleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Carriers are inserted as Beta, Alfa, Gama; the sorted box yields them alphabetically after "*".
TEST(Carriers, StarFirstThenEveryCarrierInTheSortedBox)
{
    Central central;
    central.exec(kFleet);
    MemoryList box(/*sorted=*/true);
    central.dm.CarregaTransp(box);
    EXPECT_EQ(box.items, (QStringList{"*", "Alfa", "Beta", "Gama"}));
}

// The box is unsorted, so classes come in table order (Postos before Clientes) rather than by
// name.
TEST(Classes, StarThenTableOrder)
{
    Central central;
    central.exec("INSERT INTO tClasses (IdClasse, Nome) VALUES (1, 'Postos'), (2, 'Clientes');");
    MemoryList box;
    central.dm.CarregaBxClasse(box);
    EXPECT_EQ(box.items, (QStringList{"*", "Postos", "Clientes"}));
}

// Drops one table, picks the loader by index and gives the expected start and end of the failure
// question.
struct LoaderFailureCase {
    const char* name;
    const char* dropped;
    int loader; // 0 carriers, 1 vehicles, 2 classes
    const char* questionStart;
    const char* questionEnd;
};

class LoaderFailure : public ::testing::TestWithParam<LoaderFailureCase> {
protected:
    void load(Central& central, MemoryList& box)
    {
        switch (GetParam().loader) {
        case 0: central.dm.CarregaTransp(box); break;
        case 1: central.dm.CarregaVeiculos(box, QStringLiteral("*")); break;
        default: central.dm.CarregaBxClasse(box); break;
        }
    }
};

// A yes answer leaves the box holding only "*" and shows a single confirmation question.
TEST_P(LoaderFailure, YesKeepsWhatWasLoaded)
{
    const LoaderFailureCase& c = GetParam();
    Central central;
    central.exec(c.dropped);
    central.messages.answers = {true};
    MemoryList box;
    load(central, box);
    EXPECT_EQ(box.items, QStringList{"*"});
    ASSERT_EQ(central.messages.entries().size(), 1u);
    const auto& question = central.messages.entries()[0];
    EXPECT_EQ(question.kind, ScriptedMessages::Kind::Confirmation);
    EXPECT_TRUE(question.text.startsWith(QString::fromUtf8(c.questionStart))) << question.text.toStdString();
    EXPECT_TRUE(question.text.endsWith(QString::fromUtf8(c.questionEnd))) << question.text.toStdString();
}

// A no answer shows the question, then an information goodbye, and throws EndProgram.
TEST_P(LoaderFailure, NoSaysGoodbyeAndEndsTheProgram)
{
    Central central;
    central.exec(GetParam().dropped);
    central.messages.answers = {false};
    MemoryList box;
    EXPECT_THROW(load(central, box), EndProgram);
    ASSERT_EQ(central.messages.entries().size(), 2u);
    EXPECT_EQ(central.messages.entries()[1].kind, ScriptedMessages::Kind::Information);
    EXPECT_EQ(central.messages.entries()[1].text, QStringLiteral("Encerrando Relatórios!"));
}

// The vehicle question has a space before "?". The class question starts with the loader's prefix
// and ends with ", continua?", so only its ends are fixed.
const LoaderFailureCase kLoaderFailures[] = {
    {"Carriers", "DROP TABLE tTransp;", 0, "Erro na carga das Transportadoras, deseja continuar?", "continuar?"},
    {"Vehicles", "DROP TABLE tVeiculo;", 1, "Erro na carga dos Veículos, deseja continuar ?", "continuar ?"},
    {"Classes", "DROP TABLE tClasses;", 2, "Erro:CarregaBxClasse:", ", continua?"},
};

INSTANTIATE_TEST_SUITE_P(Loaders, LoaderFailure, ::testing::ValuesIn(kLoaderFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// Even when the failure ends the program, the "*" entry is selected first.
TEST(VehicleListFailure, StillSelectsTheStarEntry)
{
    Central central;
    central.exec("DROP TABLE tVeiculo;");
    central.messages.answers = {false};
    MemoryList box;
    EXPECT_THROW(central.dm.CarregaVeiculos(box, QStringLiteral("*")), EndProgram);
    EXPECT_EQ(box.selected, 0);
}

// Only a row with EstaCentral = 1 counts; with none, NomeCentral returns an empty string rather
// than any other central's name.
TEST(NomeCentral, EmptyWithoutAMarkedCentralElseItsName)
{
    Central central;
    central.exec("INSERT INTO tCentral (IdCentral, Nome, EstaCentral) VALUES (1, 'Cliente', 0);");
    EXPECT_EQ(central.dm.NomeCentral(), QString());
    central.exec("INSERT INTO tCentral (IdCentral, Nome, EstaCentral) VALUES (2, 'Central São Paulo', 1);");
    EXPECT_EQ(central.dm.NomeCentral(), QStringLiteral("Central São Paulo"));
}

// Rows are inserted out of order; inicio is the earliest DataHoraEm and fim the latest.
TEST(PeriodoInicial, SpanOfTheStoredTeleevents)
{
    Central central;
    central.exec(R"(INSERT INTO tTeleEvento (IDSequencia, IDTerminal, DataHoraEm) VALUES
        (1, 10, '2012-03-05 14:30:00.000'), (2, 10, '2011-01-02 08:00:05.000'), (3, 10, '2012-03-06 00:00:00.000');)");
    const Periodo p = central.dm.PeriodoInicial();
    EXPECT_EQ(p.inicio, QDateTime(QDate(2011, 1, 2), QTime(8, 0, 5)));
    EXPECT_EQ(p.fim, QDateTime(QDate(2012, 3, 6), QTime(0, 0)));
}

// With no teleevents, both ends are the current time, checked to lie between two clock readings
// taken around the call.
TEST(PeriodoInicial, EmptyTableGivesNowForBothEnds)
{
    Central central;
    const QDateTime before = QDateTime::currentDateTime();
    const Periodo p = central.dm.PeriodoInicial();
    const QDateTime after = QDateTime::currentDateTime();
    for (const QDateTime& end : {p.inicio, p.fim}) {
        EXPECT_GE(end, before);
        EXPECT_LE(end, after);
    }
}

// qryFuncProg2 follows the current row of qryGrupo. On the "*" group it holds only "*"; on
// Logística it holds "*" and that group's functions by name, and Pânico of group 8 is left out.
// Groups are listed as "*" then by description.
TEST(LookupLists, GroupStarOffersOnlyTheStarFunctionAndAGroupItsOwn)
{
    Central central;
    central.exec(R"(INSERT INTO tGrupoFuncProg (IdGrupoFuncProg, Descricao) VALUES (7, 'Logística'), (8, 'Alarmes');
        INSERT INTO tFuncProg (IdFuncProg, IdGrupoFuncProg, Descricao) VALUES (12, 7, 'Parada'), (13, 7, 'Entrega'), (14, 8, 'Pânico');
        INSERT INTO tModTransicao (IdModTransicao, Descricao) VALUES (4, 'Padrão');)");
    central.dm.AbreGrupos();
    db::Query& grupo = central.dm.qryGrupo();
    db::Query& funcoes = central.dm.qryFuncProg2();
    auto column = [](db::Query& q, const char* field) {
        QStringList out;
        for (q.first(); !q.eof(); q.next())
            out << q.fieldByName(QString::fromLatin1(field)).asString();
        return out;
    };
    EXPECT_EQ(column(grupo, "DescricaoGrupo"), (QStringList{"*", "Alarmes", "Logística"}));
    grupo.first();
    EXPECT_EQ(column(funcoes, "DescricaoFP"), QStringList{"*"});
    grupo.last(); // Logística
    EXPECT_EQ(column(funcoes, "DescricaoFP"), (QStringList{"*", "Entrega", "Parada"}));

    // The model list also starts with "*", then the stored models.
    central.dm.AbreModelos();
    EXPECT_EQ(column(central.dm.qryModelo(), "DescricaoModelo"), (QStringList{"*", "Padrão"}));
}

// ScanLogin stamps DataHoraScan on the operator's tUsuarioMaq row and leaves logoff empty; Logoff
// then sets DataHoraLogoff and StatusLogoff 1.
TEST(Session, HeartbeatAndLogoffReachTheOperatorsSession)
{
    Central central;
    central.exec(R"(INSERT INTO tUsuario (IdUsuario, Nome, Login, Nivel) VALUES (7, 'Ana', 'ana', 0);
        INSERT INTO tUsuarioMaq (IdUsuarioMaq, IdUsuario, Maquina, DataHoraLogin) VALUES (1, 7, 'PC', '2024-01-01 08:00:00.000');)");
    central.dm.OperadorLogado.IdUsuario = 7;
    db::Query maq(central.connection);
    maq.setSql(QStringLiteral("select DataHoraScan, DataHoraLogoff, StatusLogoff from tUsuarioMaq where IdUsuarioMaq = 1"));

    central.dm.ScanLogin();
    maq.open();
    EXPECT_FALSE(maq.fieldByName(QStringLiteral("DataHoraScan")).isNull());
    EXPECT_TRUE(maq.fieldByName(QStringLiteral("DataHoraLogoff")).isNull());

    central.dm.Logoff();
    // Closing and reopening makes the query read the row again after Logoff.
    maq.close();
    maq.open();
    EXPECT_FALSE(maq.fieldByName(QStringLiteral("DataHoraLogoff")).isNull());
    EXPECT_EQ(maq.fieldByName(QStringLiteral("StatusLogoff")).asInteger(), 1);
}

// The version must equal the build-defined value and have four dot-separated parts; the temporary
// directory exists and ends with the platform separator.
TEST(Session, VersionComesFromTheBuildAndTempDirectoryEndsWithASeparator)
{
    EXPECT_EQ(VersaoPrograma(), QStringLiteral(RELATORIOS_EXPECTED_VERSION));
    EXPECT_EQ(VersaoPrograma().split(QLatin1Char('.')).size(), 4);
    const QString temp = TempDirectory();
    EXPECT_TRUE(temp.endsWith(QDir::separator()));
    EXPECT_TRUE(QDir(temp).exists());
}

// An unreachable database file makes ConectaBanco return false after one network message, instead
// of throwing.
TEST(Connection, FailureToOpenShowsTheNetworkMessageAndGoesOn)
{
    Central central;
    central.connection.setTarget(db::Target::sqlite(QStringLiteral("/nonexistent/folder/central.db")));
    EXPECT_FALSE(central.dm.ConectaBanco());
    EXPECT_EQ(central.messages.texts(),
              QStringList{"Erro na Conexão ao Banco de Dados. Problemas na Rede ou no Servidor"});
}

} // namespace
} // namespace rel::data
