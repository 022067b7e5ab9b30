// "Acompanhamento de Operadores" and "Operadores" end to end on a small
// central: the same-operator rule, items selected by opening time, a
// message opened by one operator and closed by another, 26-hour means shown
// without the whole day, connections without a normal logoff left out,
// level and state texts, and the password never on a page.
#include "reports/ReportsTestSupport.h"
#include "reports/operations/TfrmOperadores.h"
#include "reports/operations/TfrmRelatTempAtend.h"

namespace rel::reports::testing {
namespace {

// Period: 05/03/2012, the whole day. Date-times in their storage form
// (with milliseconds), which the arithmetic on them needs.
//   Ana (manager): alerts of 1:30:00 and 0:01:00 (mean 0:45:30), an alarm
//     of 0:00:59, an authorisation of 0:20:00; a blocking she opened and
//     Bruno closed (counts for nobody); a message Carla opened and she
//     closed (Carla's). Connections of 4 h and 2 h, one still open.
//   Bruno (supervisor, blocked): an alert opened the day before; one
//     connection that ended without a normal logoff.
//   Carla (operator, awaiting password): an alert of 26 h; a connection of
//     26 h, and one that started the day before.
//   Davi (level 3, state 2): a message read in 0:05:00, a blocking of
//     0:02:00.
//   Eva (deleted): nothing at all.
constexpr const char* kOperatorRows = R"sql(
INSERT INTO tUsuario (IdUsuario, Nome, Login, Senha, Nivel, Status, TentativaLogin) VALUES
  (1, 'Ana Gerente', 'ana', 'SEGREDO-ANA', 2, 1, 0),
  (2, 'Bruno Supervisor', 'bruno', 'SEGREDO-BRUNO', 1, 254, 5),
  (3, 'Carla Operadora', 'carla', 'SEGREDO-CARLA', 0, 0, 0),
  (4, 'Davi Nível Três', 'davi', 'SEGREDO-DAVI', 3, 2, 0),
  (5, 'Eva Excluída', 'eva', 'SEGREDO-EVA', 0, 253, 0);
INSERT INTO tExcecao (IDSequencia, IdTerminal, Excecao) VALUES
  (101, 1, 2), (102, 1, 2), (103, 1, 3), (104, 1, 4), (105, 1, 2), (106, 1, 2), (107, 1, 4);
INSERT INTO tAutorizacao (IdSequencia, IDTerminal) VALUES (201, 1);
INSERT INTO tMensagemRec (IdSequencia, IdTerminal) VALUES (301, 1), (302, 1);
INSERT INTO tAcomp (IdSequencia, IdUsuAbertura, DataHoraAbertura, IdUsuFechamento, DataHoraFechamento) VALUES
  (101, 1, '2012-03-05 08:00:00.000', 1, '2012-03-05 09:30:00.000'),
  (102, 1, '2012-03-05 09:00:00.000', 1, '2012-03-05 09:01:00.000'),
  (103, 1, '2012-03-05 08:00:00.000', 1, '2012-03-05 08:00:59.000'),
  (104, 1, '2012-03-05 10:00:00.000', 2, '2012-03-05 10:10:00.000'),
  (105, 3, '2012-03-05 06:00:00.000', 3, '2012-03-06 08:00:00.000'),
  (106, 2, '2012-03-04 23:00:00.000', 2, '2012-03-05 00:30:00.000'),
  (201, 1, '2012-03-05 10:00:00.000', 1, '2012-03-05 10:20:00.000'),
  (301, 3, '2012-03-05 11:00:00.000', 1, '2012-03-05 11:10:00.000'),
  (302, 4, '2012-03-05 12:00:00.000', 4, '2012-03-05 12:05:00.000'),
  (107, 4, '2012-03-05 13:00:00.000', 4, '2012-03-05 13:02:00.000');
INSERT INTO tUsuarioMaq (IdUsuario, DataHoraLogin, DataHoraLogoff, StatusLogoff) VALUES
  (1, '2012-03-05 08:00:00.000', '2012-03-05 12:00:00.000', 1),
  (1, '2012-03-05 13:00:00.000', '2012-03-05 15:00:00.000', 1),
  (1, '2012-03-05 16:00:00.000', NULL, NULL),
  (2, '2012-03-05 09:00:00.000', '2012-03-05 10:00:00.000', 0),
  (3, '2012-03-04 22:00:00.000', '2012-03-05 02:00:00.000', 1),
  (3, '2012-03-05 20:00:00.000', '2012-03-06 22:00:00.000', 1);
)sql";

class Operators : public ReportsTest {
protected:
    Operators() { central.exec(kOperatorRows); }
};

struct ReportCase {
    const char* name;
    const char* entry;
    const char* golden;
};

std::ostream& operator<<(std::ostream& os, const ReportCase& c) { return os << c.name; }

constexpr ReportCase kReports[] = {
    {"Acompanhamento", "rbAcomp", "acompanhamento_operadores.txt"},
    {"Operadores", "rbOperadores", "operadores.txt"},
};

class OperatorReport : public Operators, public ::testing::WithParamInterface<ReportCase> {};

TEST_P(OperatorReport, ListsEveryOperatorWithTheMeansOfThePeriodAndNoPassword)
{
    ASSERT_EQ(request(GetParam().entry), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    const QString pages = pagesText();
    EXPECT_TRUE(matchesGolden(QString::fromLatin1(GetParam().golden), pages, "operations"));
    EXPECT_FALSE(pages.contains(QStringLiteral("SEGREDO"))) << "a password reached the page";
}

INSTANTIATE_TEST_SUITE_P(Relatorio, OperatorReport, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

// The page text does not show which column an empty cell belongs to: the
// cells of the rules, one by one, as the query prints them.
struct CellCase {
    const char* name;
    data::BuildResult (*builder)(data::TDMprincipal&);
    const char* query;
    const char* nome;
    const char* field;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const CellCase& c) { return os << c.name; }

constexpr CellCase kCells[] = {
    {"MeanOfTwoAlerts", CarregaQryAcomp, "qryAcomp", "Ana Gerente", "TMedioAlerta", "00:45:30"},
    {"AlarmUnderOneMinute", CarregaQryAcomp, "qryAcomp", "Ana Gerente", "TMedioAlarme", "00:00:59"},
    {"BlockingClosedByAnotherCountsForNobody", CarregaQryAcomp, "qryAcomp", "Ana Gerente", "TMedioBloqueio", ""},
    {"BlockingClosedBySameOperator", CarregaQryAcomp, "qryAcomp", "Davi Nível Três", "TMedioBloqueio", "00:02:00"},
    {"Authorisation", CarregaQryAcomp, "qryAcomp", "Ana Gerente", "TMedioAut", "00:20:00"},
    {"MessageCountsForWhoOpenedIt", CarregaQryAcomp, "qryAcomp", "Carla Operadora", "TMedioMsg", "00:10:00"},
    {"MessageClosedIsNotTheClosers", CarregaQryAcomp, "qryAcomp", "Ana Gerente", "TMedioMsg", ""},
    {"TwentySixHoursShowNoWholeDay", CarregaQryAcomp, "qryAcomp", "Carla Operadora", "TMedioAlerta", "02:00:00"},
    {"OpenedBeforeThePeriod", CarregaQryAcomp, "qryAcomp", "Bruno Supervisor", "TMedioAlerta", ""},
    {"MeanConnection", CarregaQryOperadores, "qryOperadores", "Ana Gerente", "TMedioLogin", "03:00:00"},
    {"OpenConnectionIgnored", CarregaQryOperadores, "qryOperadores", "Ana Gerente", "LastLogin", "05/03/2012 13:00:00"},
    {"AbnormalLogoffIgnored", CarregaQryOperadores, "qryOperadores", "Bruno Supervisor", "LastLogin", ""},
    {"ConnectionStartedBeforeThePeriodIgnored", CarregaQryOperadores, "qryOperadores", "Carla Operadora",
     "TMedioLogin", "02:00:00"},
    {"LogoffAfterThePeriod", CarregaQryOperadores, "qryOperadores", "Carla Operadora", "LastLogoff",
     "06/03/2012 22:00:00"},
};

class OperatorCell : public Operators, public ::testing::WithParamInterface<CellCase> {};

TEST_P(OperatorCell, PrintsTheMeanOfTheItemsTheRulesCount)
{
    const CellCase& c = GetParam();
    ASSERT_TRUE(c.builder(central.dm));
    db::Query& q = central.dm.query(QString::fromLatin1(c.query));
    for (q.first(); !q.eof(); q.next()) {
        if (q.fieldByName(QStringLiteral("Nome")).text() == QString::fromUtf8(c.nome)) {
            EXPECT_EQ(q.fieldByName(QString::fromLatin1(c.field)).text(), QString::fromUtf8(c.expected));
            return;
        }
    }
    ADD_FAILURE() << "no row for " << c.nome;
}

INSTANTIATE_TEST_SUITE_P(Regra, OperatorCell, ::testing::ValuesIn(kCells),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rel::reports::testing
