// "Alertas Gerados pelos Veículos" and "Outros Alertas" on the handling
// fixture plus a few alerts: the golden pages (kind 2 only, never message
// 131, the cause by message code, "-" and empty logins without a follow-up
// record), the two replaced lines for each shape of the teleevent selection
// and a selection kept for later runs; unregistered terminals named by
// satellite id or number, alerts without a closing operator left out. The
// builders' messages: BuilderMessages_test.cpp.
#include "reports/messages/HandlingFixture.h"
#include "reports/messages/TfrmRelatAlerta.h"

#include <ostream>

namespace rel::reports::testing {
namespace {

// Alerts 40-45 of the registered vehicles (ALFA-01: occurrence 5 handled,
// event 4 without follow-up, message 150, message 131; ALFA-02: occurrence 7;
// DE-OUTRO: another operator's), and 60-63 of terminals outside the register
// (a satellite terminal, a numbered one, one without a closing operator) and
// of a registered one.
constexpr const char* kAlertRows = R"sql(
INSERT INTO tMensagem (CodMsg, Descricao) VALUES (142, 'Alerta de terminal satelital');
INSERT INTO tTeleEvento (IDSequencia, IDTerminal, Veiculo, CodMsg, Evento, DataHoraEm, DataHoraRec, StatusVeic,
    ComplementoEvt, Localizacao) VALUES
  (40, 1001, 'ALFA-01', 148, NULL, '2012-03-05 10:00:00', '2012-03-05 10:00:02', 2, 'Parado||3', 'Pátio'),
  (41, 1001, 'ALFA-01', 149, 4, '2012-03-05 10:10:00', '2012-03-05 10:10:02', 2, NULL, 'Cliente A'),
  (42, 1001, 'ALFA-01', 150, NULL, '2012-03-05 10:20:00', '2012-03-05 10:20:02', 4, NULL, 'Cliente A'),
  (43, 1001, 'ALFA-01', 131, NULL, '2012-03-05 10:30:00', '2012-03-05 10:30:02', 4, NULL, 'Cliente A'),
  (44, 1002, 'ALFA-02', 148, NULL, '2012-03-05 06:00:00', '2012-03-05 06:00:02', 1, NULL, 'Rio de Janeiro'),
  (45, 1003, 'DE-OUTRO', 148, NULL, '2012-03-05 06:00:00', '2012-03-05 06:00:02', 1, NULL, 'Outro operador'),
  (60, 9001, NULL, 142, NULL, '2012-03-05 11:00:00', '2012-03-05 11:00:09', NULL, NULL, NULL),
  (61, 9002, NULL, 148, NULL, '2012-03-05 11:10:00', '2012-03-05 11:10:09', NULL, NULL, NULL),
  (62, 9003, NULL, 149, 4, '2012-03-05 11:20:00', '2012-03-05 11:20:09', NULL, NULL, NULL),
  (63, 1001, 'ALFA-01', 148, NULL, '2012-03-05 11:30:00', '2012-03-05 11:30:09', NULL, NULL, NULL);
INSERT INTO tExcecao (IDSequencia, IdTerminal, TerminalID, Excecao, CodMsg, Evento, Ocorrencia, DataHoraEm, Status,
    Motivo) VALUES
  (40, 1001, NULL, 2, 148, NULL, 5, '2012-03-05 10:00:00', '3', 'Cliente avisado'),
  (41, 1001, NULL, 2, 149, 4, NULL, '2012-03-05 10:10:00', NULL, NULL),
  (42, 1001, NULL, 2, 150, NULL, NULL, '2012-03-05 10:20:00', '2', NULL),
  (43, 1001, NULL, 2, 131, NULL, 5, '2012-03-05 10:30:00', '3', NULL),
  (44, 1002, NULL, 2, 148, NULL, 7, '2012-03-05 06:00:00', '3', NULL),
  (45, 1003, NULL, 2, 148, NULL, 5, '2012-03-05 06:00:00', '3', NULL),
  (60, 9001, 'SKY0042', 2, 142, NULL, NULL, '2012-03-05 11:00:00', '3', 'Antena obstruída'),
  (61, 9002, NULL, 2, 148, NULL, 5, '2012-03-05 11:10:00', NULL, NULL),
  (62, 9003, NULL, 2, 149, 4, NULL, '2012-03-05 11:20:00', '3', NULL),
  (63, 1001, NULL, 2, 148, NULL, 5, '2012-03-05 11:30:00', '3', NULL);
INSERT INTO tAcomp (IdSequencia, IdUsuAbertura, DataHoraAbertura, IdUsuFechamento, DataHoraFechamento) VALUES
  (40, 1, '2012-03-05 10:01:00', 2, '2012-03-05 10:04:00'),
  (60, 2, '2012-03-05 11:01:00', 1, '2012-03-05 11:09:00'),
  (61, 1, '2012-03-05 11:11:00', 1, '2012-03-05 11:12:00'),
  (62, 1, '2012-03-05 11:21:00', NULL, NULL),
  (63, 1, '2012-03-05 11:31:00', 2, '2012-03-05 11:32:00');
)sql";

// The HandlingTest constructor runs first, so the alert rows go in on top of the handling rows.
// Their ids, 40-45 and 60-63, do not collide with 10-17 or 30-33.
class Alertas : public HandlingTest {
protected:
    Alertas() { central.exec(kAlertRows); }

    // The QryAlerta query held by the data module. The tests read its SQL lines and record count
    // after a load.
    const db::Query& qryAlerta() { return central.dm.query(QStringLiteral("QryAlerta")); }
};

TEST_F(Alertas, PrintsTheVehiclesAlertsWithAPagePerVehicle)
{
    // On failure, the messages shown are joined into the assertion text so the cause is visible.
    ASSERT_EQ(request("RdBtnAlerta"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    // The printed pages must match the golden file alertas_veiculos.txt in the "messages" set.
    EXPECT_TRUE(matchesGolden(QStringLiteral("alertas_veiculos.txt"), pagesText(), "messages"));
}

// line46 is the expected text of the selection line at kQryAlertaSelectionLine, and rows is the
// count the query then returns.
struct SelectionCase {
    const char* name;
    data::CodeList teleeventos, ocorrencias;
    const char* line46;
    int rows;
};

std::ostream& operator<<(std::ostream& os, const SelectionCase& c) { return os << c.name; }

// With no selection, the five rows are alerts 40, 41, 42, 44 and 63. Alert 43 is message 131, 45
// is DE-OUTRO's, and 60-62 are terminals outside the register. Occurrences 5 and 7 leave 40, 44
// and 63, event 4 leaves 41, and occurrence 5 leaves 40 and 63. Codes are joined by commas without
// spaces. The event list gets parentheses, and when both lists are given it is ORed with the
// occurrences inside them.
const SelectionCase kSelections[] = {
    {"Nothing", {}, {}, " t1.Excecao=2 AND t2.CodMsg <> 131 AND ", 5},
    {"OccurrencesOnly", {}, {5, 7}, " t1.Excecao=2 AND t2.CodMsg <> 131 AND t1.Ocorrencia in (5,7) AND ", 3},
    {"EventsOnly", {4}, {}, " t1.Excecao=2 AND t2.CodMsg <> 131 AND (t1.Evento in (4)) AND ", 1},
    {"EventsAndOccurrences", {12, 2001}, {5},
     " t1.Excecao=2 AND t2.CodMsg <> 131 AND (t1.Evento in (12,2001) OR t1.Ocorrencia in (5)) AND ", 2},
};

class AlertSelection : public Alertas, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(AlertSelection, ReplacesTheTwoLinesAndNarrowsTheRows)
{
    const SelectionCase& c = GetParam();
    central.criteria.values.ListaTeleeventos = c.teleeventos;
    central.criteria.values.ListaOcorrencias = c.ocorrencias;
    // Loaded directly, not through request, so only the query is built and opened. ASSERT stops
    // before its SQL lines are read if the load failed.
    ASSERT_TRUE(CarregaQryAlerta(central.dm));
    // With no carrier or vehicle chosen, the where line is bare. Each selection line ends in AND
    // so that the period line after it joins the condition.
    EXPECT_EQ(qryAlerta().sql()[kQryAlertaWhereLine], QStringLiteral("where "));
    EXPECT_EQ(qryAlerta().sql()[kQryAlertaSelectionLine], QString::fromLatin1(c.line46));
    EXPECT_EQ(qryAlerta().sql()[kQryAlertaSelectionLine + 1], QStringLiteral("      t2.DataHoraEm BETWEEN :DataInicial AND :DataFinal"));
    EXPECT_EQ(qryAlerta().recordCount(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(Alertas, AlertSelection, ::testing::ValuesIn(kSelections),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Alertas, SelectionStaysForLaterRunsAndCriteriaLinesAreRebuilt)
{
    central.criteria.values.ListaOcorrencias = {5};
    central.criteria.values.CmbBxTransp = QStringLiteral("Alfa Cargas");
    central.criteria.values.CmbBxVeiculo = QStringLiteral("ALFA-01");
    // Carrier and vehicle become parameters :Transp and :Veic on the where line.
    ASSERT_TRUE(CarregaQryAlerta(central.dm));
    EXPECT_EQ(qryAlerta().sql()[kQryAlertaWhereLine], QStringLiteral("where t4.Transportadora = :Transp AND t3.Veiculo = :Veic AND "));

    central.criteria.values.CmbBxTransp = QStringLiteral("*");
    central.criteria.values.CmbBxVeiculo = QStringLiteral("*");
    // The second load must rebuild the where line from scratch, not keep the first run's
    // conditions. The occurrence list still in the criteria gives the same selection line and rows
    // 40 and 63.
    ASSERT_TRUE(CarregaQryAlerta(central.dm));
    EXPECT_EQ(qryAlerta().sql()[kQryAlertaWhereLine], QStringLiteral("where "));
    EXPECT_EQ(qryAlerta().sql()[kQryAlertaSelectionLine],
              QStringLiteral(" t1.Excecao=2 AND t2.CodMsg <> 131 AND t1.Ocorrencia in (5) AND "));
    EXPECT_EQ(qryAlerta().recordCount(), 2);
}

using OutrosAlertas = Alertas;

TEST_F(OutrosAlertas, ListsUnregisteredTerminalsWhoseAlertsWereClosed)
{
    // Carrier, vehicle and operator do not restrict this report.
    central.criteria.values.CmbBxVeiculo = QStringLiteral("ALFA-02");
    // The logged-in operator is changed directly, with no new login. The same golden pages must
    // still come out, the check that this report ignores carrier, vehicle and operator.
    central.dm.OperadorLogado.IdUsuario = 2;
    ASSERT_EQ(request("RdBtnOutAlertas"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    // Compared with outros_alertas.txt, which holds the unregistered terminals' closed alerts.
    EXPECT_TRUE(matchesGolden(QStringLiteral("outros_alertas.txt"), pagesText(), "messages"));
}

} // namespace
} // namespace rel::reports::testing
