// "Testes de Comunicação" end to end: the communication kind from every
// branch of the tracker-type table, the network results (an unknown code
// prints empty), the operator texts, carriers on their own pages (a test
// whose carrier is not registered first), and the tests the selection
// leaves out: started before the period, a vehicle not associated with the
// operator, a state not catalogued.
#include "reports/ReportsTestSupport.h"

namespace rel::reports::testing {
namespace {

constexpr const char* kTestRows = R"sql(
INSERT INTO tTransp VALUES (1, 'Alfa Cargas'), (2, 'Beta Log');
INSERT INTO tRastreador VALUES (364, 'Kv 364'), (81, 'Kv 81'), (2000, 'Kv 2000 Rádio'), (1454, 'Kv 1454 Dual'),
                               (4480, 'Kv 4480 Iridium'), (1460, 'Kv 1460 D+');
INSERT INTO tVeiculo (IdTerminal, IDTransp, Veiculo, Rastreador, Versao) VALUES
  (1001, 1, 'ALFA-01', 364, '8.10'), (1002, 1, 'ALFA-02', 81, '8.11'), (1003, 2, 'BETA-01', 2000, '8.12'),
  (1004, 2, 'BETA-02', 1454, '8.13'), (1005, 2, 'BETA-03', 4480, '8.14'), (1006, 2, 'BETA-04', 1460, '8.15'),
  (1007, 1, 'ALHEIO', 364, '8.16');
INSERT INTO tUsuarioVeiculo VALUES (1, 1001), (1, 1002), (1, 1003), (1, 1004), (1, 1005), (1, 1006), (2, 1007);
INSERT INTO tUsuario (IdUsuario, Nome, Login, Senha) VALUES (1, 'Ana Gerente', 'ana', 'x'), (2, 'Bruno', 'bruno', 'y');
INSERT INTO tOcorrencia (IdOcorrencia, Descricao) VALUES (200, 'Teste Concluído'), (201, 'Teste em Andamento');
INSERT INTO tTesteComunicacao (IdTeste, IdTerminal, NomeRastreador, IdTransp, IdUsuario, DataHoraInicio,
    DataHoraFim, Status, TesteCel1, TesteCel2, TesteSat) VALUES
  (1, 1001, 'Kv 364', 1, 1, '2012-03-05 08:00:00', '2012-03-05 08:10:00', 200, 0, 1, 2),
  (2, 1002, 'Kv 81', 1, NULL, '2012-03-05 09:00:00', '2012-03-05 09:05:00', 200, 3, 4, 5),
  (3, 1003, 'Kv 2000 Rádio', 2, 99, '2012-03-05 10:00:00', '2012-03-05 10:02:00', 201, 9, NULL, 0),
  (4, 1004, 'Kv 1454 Dual', 9, 1, '2012-03-05 11:00:00', '2012-03-05 11:30:00', 200, 0, 0, 4),
  (5, 1005, 'Kv 4480 Iridium', 2, 1, '2012-03-05 12:00:00', NULL, 201, 2, 2, 2),
  (6, 1006, 'Kv 1460 D+', 2, 2, '2012-03-05 13:00:00', '2012-03-05 13:01:00', 200, 0, 4, 1),
  (7, 1001, 'Kv 364', 1, 1, '2012-03-04 23:50:00', '2012-03-05 00:10:00', 200, 0, 0, 0),
  (8, 1007, 'Kv 364', 1, 1, '2012-03-05 14:00:00', '2012-03-05 14:10:00', 200, 0, 0, 0),
  (9, 1001, 'Kv 364', 1, 1, '2012-03-05 15:00:00', '2012-03-05 15:10:00', 299, 0, 0, 0);
)sql";

struct CarrierCase {
    const char* name;
    const char* transp;
    const char* golden;
};

std::ostream& operator<<(std::ostream& os, const CarrierCase& c) { return os << c.name; }

constexpr CarrierCase kCarriers[] = {
    {"TodasAsTransportadoras", "*", "testes_comunicacao_todos.txt"},
    {"UmaTransportadora", "Beta Log", "testes_comunicacao_beta.txt"},
};

class TestesComunicacao : public ReportsTest, public ::testing::WithParamInterface<CarrierCase> {
protected:
    TestesComunicacao() { central.exec(kTestRows); }
};

TEST_P(TestesComunicacao, PrintsEachCarriersTestsOnItsPages)
{
    central.criteria.values.CmbBxTransp = QString::fromUtf8(GetParam().transp);
    ASSERT_EQ(request("rbTestesComunicacao"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QString::fromLatin1(GetParam().golden), pagesText(), "operations"));
}

INSTANTIATE_TEST_SUITE_P(Relatorio, TestesComunicacao, ::testing::ValuesIn(kCarriers),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rel::reports::testing
