// "Pontos de Referência" and "Classes de Referência" end to end.
#include "reports/ReportsTestSupport.h"

namespace rel::reports::testing {
namespace {

// Classes in a deliberate non-alphabetical order (the classes report keeps
// the database's order); two classless points; a point without coordinates;
// notes longer than their three-line box.
constexpr const char* kReferencias = R"sql(
INSERT INTO tClasses VALUES (2, 'Postos', 'posto.bmp', 1), (1, 'Clientes', 'cliente.bmp', 0), (3, 'Bases', NULL, NULL);
INSERT INTO tRefer (IdRefer, IdClasse, Nome, RuaAv, Numero, Complemento, Bairro, CEP, Cidade, UF, Fone, Latitude, Longitude, Observacao) VALUES
  (1, 2, 'Posto Anhanguera', 'Via Anhanguera', 1500, 'km 15', 'Jaraguá', '05145-000', 'São Paulo', 'SP', '11 3333-0000', -23.5, -46.6, 'Aberto 24 horas'),
  (2, 1, 'Cliente Zeta', 'Rua das Flores', 10, NULL, 'Centro', '80000-000', 'Curitiba', 'PR', NULL, -25.4284, -49.2733, NULL),
  (3, NULL, 'Ponto Solto', 'Avenida Brasil', 200, 'Galpão 3', 'Penha', '21000-000', 'Rio de Janeiro', 'RJ', NULL, -22.8305, -43.2192,
   'Portão azul; procurar o encarregado na portaria antes de entrar. Carga e descarga somente das oito às dezoito horas, de segunda a sexta-feira, exceto feriados; aos sábados mediante agendamento prévio com a administração do condomínio. Proibido estacionar.'),
  (4, NULL, 'Garagem Central', NULL, NULL, NULL, NULL, NULL, 'Santos', 'SP', NULL, NULL, NULL, NULL),
  (5, 2, 'Posto Bandeirantes', 'Rodovia dos Bandeirantes', 30, NULL, NULL, NULL, 'Jundiaí', 'SP', NULL, 0, 0, NULL);
)sql";

struct Case {
    const char* name;
    const char* entry;
    const char* classe;
    const char* golden;
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

constexpr Case kCases[] = {
    // Every point, classless ones first, coordinates in degrees, minutes
    // and seconds; a point without coordinates prints them empty.
    {"PontosDeTodasAsClasses", "RdBtnPntRef", "*", "pontos_todas.txt"},
    // One class, named in the header after "Classe:".
    {"PontosDeUmaClasse", "RdBtnPntRef", "Postos", "pontos_postos.txt"},
    // Classes in the database's order; Visivel 1 "Sim", 0 and NULL "Não".
    {"Classes", "RdBtnClasses", "*", "classes.txt"},
};

class Referencias : public ReportsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(Referencias, PrintsTheRegister)
{
    central.exec(kReferencias);
    central.criteria.values.CmbBxClasse = QString::fromUtf8(GetParam().classe);
    ASSERT_EQ(request(GetParam().entry), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(matchesGolden(QString::fromLatin1(GetParam().golden), pagesText()));
}

INSTANTIATE_TEST_SUITE_P(Relatorio, Referencias, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rel::reports::testing
