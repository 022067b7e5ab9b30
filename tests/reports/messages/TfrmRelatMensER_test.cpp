// "Mensagens Livres" end to end: both directions interleaved by vehicle and
// time, a received and a sent message with the same times and text, the
// carrier and vehicle restricting both halves of the union with one value
// each -- through the embedded driver and through ODBC -- the empty result
// and the uncaught failure.
#include "reports/messages/MessagesFixture.h"
#include "reports/messages/TfrmRelatMensER.h"

#include "platform/db/OdbcSetup.h"
#include "platform/db/TestDatabase.h"

#include <set>

namespace rel::reports::testing {
namespace {

using MensagensLivres = MessagesTest;

struct PagesCase {
    const char* name;
    const char* transp;
    const char* veiculo;
    const char* golden;
};

std::ostream& operator<<(std::ostream& os, const PagesCase& c) { return os << c.name; }

constexpr PagesCase kPages[] = {
    {"Todas", "*", "*", "livres_todas.txt"},
    {"UmVeiculo", "Alfa Cargas", "ALFA-01", "livres_alfa01.txt"},
};

class MensagensLivresPages : public MensagensLivres, public ::testing::WithParamInterface<PagesCase> {};

TEST_P(MensagensLivresPages, InterleaveBothDirectionsPerVehicle)
{
    central.criteria.values.CmbBxTransp = QString::fromUtf8(GetParam().transp);
    central.criteria.values.CmbBxVeiculo = QString::fromUtf8(GetParam().veiculo);
    ASSERT_EQ(request("RdBtnMensER"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(matchesGolden(QString::fromLatin1(GetParam().golden), pagesText(), "messages"));
}

INSTANTIATE_TEST_SUITE_P(Relatorio, MensagensLivresPages, ::testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

// The vehicle and emission time of each row of the open query.
std::set<std::pair<QString, QString>> rowsOf(db::Query& q)
{
    std::set<std::pair<QString, QString>> out;
    for (q.first(); !q.eof(); q.next())
        out.emplace(q.field(2).asString(), q.field(3).asDateTime().toString(QStringLiteral("dd HH:mm")));
    return out;
}

// ALFA-01 has received messages at 08:30 and 09:15 and sent ones at 09:00
// (opened by two operators) and 10:00; the one of the next day and the
// other vehicles' stay out.
const std::set<std::pair<QString, QString>> kAlfa01 = {
    {"ALFA-01", "05 08:30"}, {"ALFA-01", "05 09:00"}, {"ALFA-01", "05 09:15"}, {"ALFA-01", "05 10:00"}};

TEST_F(MensagensLivres, OneValuePerNameRestrictsBothHalvesOnTheEmbeddedDriver)
{
    central.criteria.values.CmbBxTransp = QStringLiteral("Alfa Cargas");
    central.criteria.values.CmbBxVeiculo = QStringLiteral("ALFA-01");
    ASSERT_TRUE(CarregaQryMensER(central.dm));
    db::Query& q = central.dm.query(QStringLiteral("QryMensER"));
    EXPECT_EQ(q.params().size(), 5u);
    EXPECT_EQ(rowsOf(q), kAlfa01);
}

// The same text through the unixODBC driver manager and Debian's SQLite
// ODBC driver, which receives it unchanged: plain SQLite reads
// "Tipo='Recepção'" as a comparison with the vehicle's Tipo column, so only
// the rows are compared, not the direction.
TEST_F(MensagensLivres, OneValuePerNameRestrictsBothHalvesThroughOdbc)
{
    const QString file = db::testing::OdbcSetup::instance().sqliteFile();
    db::testing::TestDatabase::runScript(file, R"sql(
DROP TABLE IF EXISTS tMensagemRec; DROP TABLE IF EXISTS tMensagemEnv; DROP TABLE IF EXISTS tTeleComando;
DROP TABLE IF EXISTS tAcomp; DROP TABLE IF EXISTS tUsuario; DROP TABLE IF EXISTS tVeiculo;
DROP TABLE IF EXISTS tUsuarioVeiculo; DROP TABLE IF EXISTS tTransp;
CREATE TABLE tMensagemRec (IdSequencia INTEGER, IdTerminal INTEGER, DataHoraEm TIMESTAMP, DataHoraRec TIMESTAMP, Texto VARCHAR(255));
CREATE TABLE tMensagemEnv (IDSequencia INTEGER, Texto VARCHAR(255));
CREATE TABLE tTeleComando (IdSequencia INTEGER, IdTerminal INTEGER, DataHoraEm TIMESTAMP, DataHoraRec TIMESTAMP);
CREATE TABLE tAcomp (IdSequencia INTEGER, IdUsuAbertura INTEGER);
CREATE TABLE tUsuario (IdUsuario INTEGER, Login VARCHAR(20));
CREATE TABLE tVeiculo (IdTerminal INTEGER, IDTransp INTEGER, Veiculo VARCHAR(20), Tipo VARCHAR(20));
CREATE TABLE tUsuarioVeiculo (IdUsuario INTEGER, IdTerminal INTEGER);
CREATE TABLE tTransp (IDTransp INTEGER, Transportadora VARCHAR(50));
INSERT INTO tTransp VALUES (1, 'Alfa Cargas'), (2, 'Beta Log');
INSERT INTO tVeiculo VALUES (1001, 1, 'ALFA-01', 'Truck'), (1002, 1, 'ALFA-02', 'Truck'), (2001, 2, 'BETA-01', 'Truck'),
  (1003, 1, 'DE-OUTRO', 'Truck');
INSERT INTO tUsuarioVeiculo VALUES (1, 1001), (1, 1002), (1, 2001), (2, 1003);
INSERT INTO tUsuario VALUES (1, 'ana'), (2, 'bruno');
INSERT INTO tAcomp VALUES (101, 1), (101, 2);
INSERT INTO tMensagemRec VALUES
  (201, 1001, '2012-03-05 08:30:00', '2012-03-05 08:30:10', 'a'), (202, 1001, '2012-03-05 09:15:00', NULL, 'b'),
  (203, 1002, '2012-03-05 10:30:00', NULL, 'c'), (205, 1003, '2012-03-05 09:20:00', NULL, 'd'),
  (206, 1001, '2012-03-06 08:00:00', NULL, 'e'), (207, 2001, '2012-03-05 08:00:00', NULL, 'f');
INSERT INTO tTeleComando VALUES
  (101, 1001, '2012-03-05 09:00:00', NULL), (102, 1001, '2012-03-05 10:00:00', NULL), (103, 1002, '2012-03-05 11:00:00', NULL),
  (105, 1003, '2012-03-05 09:30:00', NULL), (106, 1001, '2012-03-06 09:00:00', NULL), (107, 2001, '2012-03-05 08:00:00', NULL);
INSERT INTO tMensagemEnv VALUES (101, 'g'), (102, 'h'), (103, 'i'), (105, 'j'), (106, 'k'), (107, 'l');
)sql");
    db::Connection odbc{QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"), {}};
    odbc.setTarget(db::Target::dsn(QStringLiteral("teste")));
    data::TDMprincipal dm{odbc, central.criteria, central.messages};
    dm.OperadorLogado.IdUsuario = 1;
    central.criteria.values.CmbBxTransp = QStringLiteral("Alfa Cargas");
    central.criteria.values.CmbBxVeiculo = QStringLiteral("ALFA-01");
    ASSERT_TRUE(CarregaQryMensER(dm)) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(rowsOf(dm.query(QStringLiteral("QryMensER"))), kAlfa01);

    // Every name again, other values: the carrier alone, a later start.
    central.criteria.values.CmbBxVeiculo = QStringLiteral("*");
    central.criteria.values.PkDataInicial = QDateTime(QDate(2012, 3, 5), QTime(9, 10));
    ASSERT_TRUE(CarregaQryMensER(dm));
    EXPECT_EQ(rowsOf(dm.query(QStringLiteral("QryMensER"))),
              (std::set<std::pair<QString, QString>>{
                  {"ALFA-01", "05 09:15"}, {"ALFA-01", "05 10:00"}, {"ALFA-02", "05 10:30"}, {"ALFA-02", "05 11:00"}}));
}

TEST_F(MensagensLivres, EmptyPeriodShowsTheMessageNamingMensagens)
{
    EXPECT_EQ(requestEmptyDay("RdBtnMensER"),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Mensagens' com os valores digitados na Seleção.")});
    EXPECT_FALSE(central.dm.query(QStringLiteral("QryMensER")).isOpen());
}

TEST_F(MensagensLivres, DatabaseFailureReachesTheDefaultErrorDisplay)
{
    central.exec("DROP TABLE tMensagemEnv;");
    EXPECT_EQ(request("RdBtnMensER"), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries()[0].kind, data::ScriptedMessages::Kind::Error);
    EXPECT_TRUE(central.messages.entries()[0].text.contains(QStringLiteral("tMensagemEnv")))
        << central.messages.entries()[0].text.toStdString();
}

} // namespace
} // namespace rel::reports::testing
