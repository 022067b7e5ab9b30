// "Troca de Sinal em Proprietária" end to end: newest first, only alert
// exceptions of events 514 to 520 with message code 149 in the period, the
// cause from the event catalogue and the complement's description, the
// carrier and vehicle boxes, and the header's central name (empty when no
// central is marked as this one) beside the designed version caption.
#include "reports/ReportsTestSupport.h"

namespace rel::reports::testing {
namespace {

constexpr const char* kSignalRows = R"sql(
INSERT INTO tTransp VALUES (1, 'Alfa Cargas'), (2, 'Beta Log');
INSERT INTO tVeiculo (IdTerminal, IDTransp, Veiculo) VALUES (1001, 1, 'ALFA-01'), (1002, 2, 'BETA-01');
INSERT INTO tMensagem (CodMsg, Descricao, Sentido) VALUES (148, 'Ocorrência', 'TE'), (149, 'Evento', 'TE');
INSERT INTO tEvento (Evento, Descricao) VALUES (514, 'Troca de Sinal para Central'), (515, 'Retorno de Sinal');
INSERT INTO tCentral VALUES (1, 'Central Corvanta São Paulo', '10.0.0.1', 1), (2, 'Central Cliente', '10.0.0.2', 0);
INSERT INTO tTeleEvento (IDSequencia, IDTerminal, CodMsg, Evento, DataHoraEm) VALUES
  (1, 1001, 149, 514, '2012-03-05 08:00:00'), (2, 1002, 149, 515, '2012-03-05 10:00:00'),
  (3, 1001, 148, 516, '2012-03-05 09:00:00'), (4, 1001, 149, 520, '2012-03-06 08:00:00'),
  (5, 1001, 149, 514, '2012-03-05 09:30:00'), (6, 1002, 149, 517, '2012-03-05 11:00:00'),
  (7, 1001, 149, 4, '2012-03-05 12:00:00');
INSERT INTO tExcecao (IDSequencia, IdTerminal, Excecao, CodMsg, Evento, Ocorrencia, ComplementoEvt, DescComplEvt,
    DataHoraRec) VALUES
  (1, 1001, 2, 149, 514, NULL, '00000002', 'Central 2', '2012-03-05 08:00:05'),
  (2, 1002, 2, 149, 515, NULL, NULL, NULL, '2012-03-05 10:00:05'),
  (3, 1001, 2, 148, 516, 1, NULL, 'Central 3', '2012-03-05 09:00:05'),
  (4, 1001, 2, 149, 520, NULL, NULL, 'Central 3', '2012-03-06 08:00:05'),
  (5, 1001, 3, 149, 514, NULL, NULL, 'Central 3', '2012-03-05 09:30:05'),
  (6, 1002, 2, 149, 517, NULL, NULL, '  Central 1 ', '2012-03-05 11:00:05'),
  (7, 1001, 2, 149, 4, NULL, NULL, NULL, '2012-03-05 12:00:05');
)sql";

struct SignalCase {
    const char* name;
    const char* transp;
    const char* veiculo;
    bool estaCentral; // a central is marked as this one
    const char* golden;
};

std::ostream& operator<<(std::ostream& os, const SignalCase& c) { return os << c.name; }

constexpr SignalCase kSignals[] = {
    {"TodasNovasPrimeiro", "*", "*", true, "troca_sinal_todos.txt"},
    {"UmVeiculoSemEstaCentral", "Alfa Cargas", "ALFA-01", false, "troca_sinal_veiculo_sem_central.txt"},
};

class TrocaSinal : public ReportsTest, public ::testing::WithParamInterface<SignalCase> {
protected:
    TrocaSinal() { central.exec(kSignalRows); }
};

TEST_P(TrocaSinal, ListsTheSignalChangesOfThePeriod)
{
    const SignalCase& c = GetParam();
    if (!c.estaCentral)
        central.exec("UPDATE tCentral SET EstaCentral = 0;");
    central.criteria.values.CmbBxTransp = QString::fromUtf8(c.transp);
    central.criteria.values.CmbBxVeiculo = QString::fromUtf8(c.veiculo);
    ASSERT_EQ(request("rbTrocaSinal"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QString::fromLatin1(c.golden), pagesText(), "operations"));
}

INSTANTIATE_TEST_SUITE_P(Relatorio, TrocaSinal, ::testing::ValuesIn(kSignals),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rel::reports::testing
