// "Veículos" end to end: the operator's vehicles, a page per carrier, the
// telephone and satellite columns; its no-data message and caught failure.
#include "reports/ReportsTestSupport.h"

namespace rel::reports::testing {
namespace {

// Carriers Alfa and Beta; a vehicle of each satellite operator, one without
// carrier and without satellite row, one of another operator.
constexpr const char* kVeiculos = R"sql(
INSERT INTO tTransp VALUES (1, 'Alfa Cargas'), (2, 'Beta Log');
INSERT INTO tFrota VALUES (1, 1, 'Frota Sul');
INSERT INTO tVeiculo (IdTerminal, IDTransp, IDFrota, Veiculo, Placas, Marca, Modelo, Tipo, Ano, Cidade, UF,
                      Rastreador, Versao, VersaoTerminal, TipoConsole, TipoComunicacao,
                      DDD, DadosCnx1, OperadoraCel, DDD2, DadosCnx2, OperadoraCel2) VALUES
  (1001, 1, 1, 'ALFA-SKY', 'ABC1001', 'Volvo', 'FH 440', 'Cavalo', 2010, 'São Paulo', 'SP',
   1460, '3.1', '2.0', 1, 6, '11', '5555-1001', 15, '21', '7777-1001', 41),
  (1002, 1, 9, 'ALFA-SEC', 'ABC1002', 'Scania', 'R 420', 'Truck', 2008, 'Campinas', 'SP',
   4460, '3.2', '2.1', 5, 2, NULL, '5555-1002', 36, '', '8888-1002', 31),
  (1003, 2, NULL, 'BETA-IRI', 'BCD2001', 'Mercedes', 'Axor', 'Baú', 2012, 'Curitiba', 'PR',
   1480, '4.0', '', 3, 5, '41', '3333-2001', 99, NULL, NULL, NULL),
  (1004, NULL, NULL, 'SEM-TRANSP', 'XYZ0001', 'Ford', 'Cargo', 'Toco', 2001, 'Santos', 'SP',
   1, '1.0', NULL, 0, 1, '13', '4444-0001', 41, '13', '4444-0002', 15),
  (1005, 2, NULL, 'DE-OUTRO', 'OUT0001', 'Iveco', 'Tector', 'Toco', 2011, 'Recife', 'PE',
   1460, '3.1', NULL, 1, 6, NULL, NULL, NULL, NULL, NULL, NULL);
INSERT INTO tVeicDPlus VALUES
  (1001, 'SW-0001', 0, 'CS01', 77, 88),
  (1002, 'ST-0002', 1, 'CS02', 55, 99),
  (1003, 'IR-0003', 2, 'CS03', 66, 44),
  (1005, 'SW-0005', 0, 'CS05', 11, 12);
INSERT INTO tUsuarioVeiculo VALUES (1, 1001), (1, 1002), (1, 1003), (1, 1004), (2, 1005);
)sql";

struct Case {
    const char* name;
    const char* transp;
    const char* golden;
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

constexpr Case kCases[] = {
    // Carrier "*": the carrierless vehicle's page first, then Alfa, then Beta.
    {"TodasAsTransportadoras", "*", "veiculos_todas.txt"},
    // One carrier: only its page; the vehicle box plays no part.
    {"UmaTransportadora", "Alfa Cargas", "veiculos_alfa.txt"},
};

class Veiculos : public ReportsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(Veiculos, PrintsTheOperatorsVehiclesCarrierByCarrier)
{
    central.exec(kVeiculos);
    central.criteria.values.CmbBxTransp = QString::fromUtf8(GetParam().transp);
    central.criteria.values.CmbBxVeiculo = QStringLiteral("BETA-IRI");
    ASSERT_EQ(request("RdBtnVeic"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QString::fromLatin1(GetParam().golden), pagesText()));
}

INSTANTIATE_TEST_SUITE_P(Relatorio, Veiculos, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportsTest, VeiculosOfAnOperatorWithoutVehiclesShowsTheNoDataMessage)
{
    central.exec(kVeiculos);
    central.dm.OperadorLogado.IdUsuario = 3;
    EXPECT_EQ(request("RdBtnVeic"), Outcome::NoData);
    EXPECT_EQ(central.messages.texts(),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Veículos' com os valores digitados na Seleção.")});
    EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
}

} // namespace
} // namespace rel::reports::testing
