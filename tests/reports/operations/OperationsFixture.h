// The small central database of the configuration reports (programmable
// functions and transition models):
//   groups "Segurança" (1) with functions "Pânico" (10) and "Cerca" (11,
//   nothing configured), "Logística" (2) with "Velocidade" (20), and
//   "Sem Funções" (3);
//   rules of "Pânico": criterion 0 with a stored test condition, and
//   criterion 1 for 30 s with a condition whose operands are blank and one
//   whose operator is not defined; "Velocidade": criterion 2, immediate;
//   models "Modelo A" (1, three classes, two of them named "Entradas",
//   whose transitions interleave in description order),
//   "Modelo B" (2) and "Modelo Vazio" (3, whose one transition points to a
//   function that does not exist).
#pragma once

#include "reports/ReportsTestSupport.h"

namespace rel::reports::testing {

constexpr const char* kConfigurationRows = R"sql(
INSERT INTO tDef_Variavel VALUES (1, 'Velocidade'), (2, 'Ignição'), (3, 'Entrada Digital 1');
INSERT INTO tDef_Operador VALUES (1, 'Igual a'), (2, 'Maior que');
INSERT INTO tDef_Reacao VALUES (1, 'Enviar Alerta'), (2, 'Bloquear Veículo'), (3, 'Acionar Sirene');
INSERT INTO tGrupoFuncProg VALUES (1, 'Segurança'), (2, 'Logística'), (3, 'Sem Funções');
INSERT INTO tFuncProg VALUES (10, 1, 'Pânico'), (11, 1, 'Cerca'), (20, 2, 'Velocidade');
INSERT INTO tRegra VALUES (100, 10, 'Sempre', 0, 0), (101, 10, 'Por trinta segundos', 1, 30),
                          (200, 20, 'Todas já', 2, 0);
INSERT INTO tCondicaoTeste VALUES
  (1, 10, 100, 3, 1, '1', '', ''),
  (1, 10, 101, 1, 2, '90', '', ''),
  (2, 10, 101, 2, 1, ' ', '', '  '),
  (3, 10, 101, 3, 9, '1', '', ''),
  (1, 20, 200, 1, 2, '110', '', '');
INSERT INTO tCondicaoTesteExec VALUES
  (1, 10, 2, 1, '1', '', ''),
  (2, 10, 3, 9, '0', '', ''),
  (3, 10, 1, 2, '', ' ', '');
INSERT INTO tReacaoAuto VALUES
  (1, 10, 100, 2, '', '', ''),
  (2, 10, 100, 1, 'Pânico', '', ''),
  (1, 20, 200, 1, 'Velocidade excessiva', '110', 'km/h');
INSERT INTO tReacaoAutoAbertura VALUES (1, 10, 3, '30', '', '');
INSERT INTO tReacaoAutoFechamento VALUES (1, 10, 3, '0', '', ''), (1, 20, 1, 'Fim', '', '');
INSERT INTO tModTransicao VALUES (1, 'Modelo A'), (2, 'Modelo B'), (3, 'Modelo Vazio');
INSERT INTO tDef_ClasseTransicao VALUES (1, 'Entradas'), (2, 'Entradas'), (3, 'Cercas');
INSERT INTO tDef_Transicao VALUES (1, 'Entrada 1 Ligada', 1), (2, 'Entrada 1 Desligada', 1),
                                  (3, 'Entrada 1 Invertida', 2), (4, 'Saída de Cerca', 3), (5, 'Sem Classe', 9);
INSERT INTO tModTransicao_Def_Transicao VALUES (1, 1, 10), (1, 2, 11), (1, 3, 20), (1, 4, 10),
                                               (2, 4, 20), (2, 5, 10), (3, 1, 99);
)sql";

class ConfigurationTest : public ReportsTest {
protected:
    ConfigurationTest() { central.exec(kConfigurationRows); }
};

} // namespace rel::reports::testing
