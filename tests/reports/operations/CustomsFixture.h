// The small central database of the customs (RFB) report tests, on
// 05/03/2012 (period: the whole day):
//   RFB-01 (tracker 1460, plates ABC1D23, associated with operator 2 only):
//     a trip 08:00 -> 09:30 that stands still twice at 0 km/h (08:45, 08:50)
//     and moves on at 09:00, odometer 1000 -> 1085; a trip 10:00 -> 10:00:59
//     whose arrival has neither location nor odometer; a trip leaving at
//     23:00 that arrives on 10/03 at 04:05 with the odometer lower than at
//     the start;
//   RFB-012 (tracker 81, operator 1): one ignition-on at 12:00 sent twice
//     (same time and position) and never followed by an ignition-off;
//   SEMPLACA (no plates) and SEMOPERADOR (no operator): complete trips that
//     no customs report lists.
// Ignition-on (event 0) is handleable, ignition-off (1) is not. Date-times
// are written in the embedded engine's storage form, as the central stores them.
#pragma once

#include "reports/ReportsTestSupport.h"

namespace rel::reports::testing {

constexpr const char* kCustomsRows = R"sql(
INSERT INTO tTransp VALUES (1, 'Alfa Cargas');
INSERT INTO tVeiculo (IdTerminal, IDTransp, Veiculo, Placas, Rastreador, Odometro) VALUES
  (2001, 1, 'RFB-01', 'ABC1D23', 1460, 500), (2002, 1, 'RFB-012', 'XYZ9K87', 81, 0),
  (2003, 1, 'SEMPLACA', NULL, 364, 0), (2005, 1, 'SEMOPERADOR', 'OPR0A00', 2000, 0);
INSERT INTO tUsuarioVeiculo VALUES (2, 2001), (1, 2002), (1, 2003);
INSERT INTO tEvento (Evento, Descricao, Tratavel) VALUES (0, 'Ignição Ligada', 'S'), (1, 'Ignição Desligada', 'N');
INSERT INTO tTeleEvento (IDSequencia, IDTerminal, Veiculo, CodMsg, Evento, DataHoraEm, Latitude, Longitude,
    Localizacao, Velocidade, Ignicao, Odometro) VALUES
  (1, 2001, 'RFB-01', 149, 0, '2012-03-05 08:00:00.000', -23.5, -46.5, 'Pátio Alfa', 0, 1, 1000),
  (2, 2001, 'RFB-01', 1, NULL, '2012-03-05 08:30:00.000', -23.4, -46.4, 'Rod. Anhanguera km 30', 60, 1, 1030),
  (3, 2001, 'RFB-01', 1, NULL, '2012-03-05 08:45:00.000', -23.3, -46.3, 'Posto Graal', 0, 1, 1045),
  (4, 2001, 'RFB-01', 1, NULL, '2012-03-05 08:50:00.000', -23.3, -46.3, 'Posto Graal', 0, 1, 1045),
  (5, 2001, 'RFB-01', 1, NULL, '2012-03-05 09:00:00.000', -23.2, -46.2, 'Rod. Anhanguera km 60', 40, 1, 1055),
  (6, 2001, 'RFB-01', 149, 1, '2012-03-05 09:30:00.000', -23.1, -46.1, 'Cliente B', 0, 0, 1085),
  (7, 2001, 'RFB-01', 149, 0, '2012-03-05 10:00:00.000', -23.1, -46.1, 'Cliente B', 0, 1, 1085),
  (8, 2001, 'RFB-01', 149, 1, '2012-03-05 10:00:59.000', -23.1, -46.1, NULL, 0, 0, NULL),
  (9, 2001, 'RFB-01', 149, 0, '2012-03-05 23:00:00.000', -23.0, -46.0, 'Saída Longa', 0, 1, 2000),
  (10, 2001, 'RFB-01', 149, 1, '2012-03-10 04:05:00.000', -20.0, -44.0, 'Destino Longo', 0, 0, 1990),
  (11, 2002, 'RFB-012', 149, 0, '2012-03-05 12:00:00.000', -22.9, -43.2, 'Posto Beta', 0, 1, 300),
  (12, 2002, 'RFB-012', 149, 0, '2012-03-05 12:00:00.000', -22.9, -43.2, 'Posto Beta', 0, 1, 300),
  (13, 2003, 'SEMPLACA', 149, 0, '2012-03-05 14:00:00.000', -22.0, -43.0, 'Sem Placa', 0, 1, 0),
  (14, 2003, 'SEMPLACA', 149, 1, '2012-03-05 15:00:00.000', -22.0, -43.0, 'Sem Placa', 0, 0, 10),
  (15, 2005, 'SEMOPERADOR', 149, 0, '2012-03-05 14:00:00.000', -21.0, -42.0, 'Sem Operador', 0, 1, 0),
  (16, 2005, 'SEMOPERADOR', 149, 1, '2012-03-05 15:00:00.000', -21.0, -42.0, 'Sem Operador', 0, 0, 10);
)sql";

class CustomsTest : public ReportsTest {
protected:
    CustomsTest() { central.exec(kCustomsRows); }
};

} // namespace rel::reports::testing
