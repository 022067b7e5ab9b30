// The small central database of the tracking report tests: carrier Alfa
// Cargas with two vehicles of operator 1 and one vehicle of operator 2, and
// teleevents on 05/03/2012 that exercise every print rule of the positions
// and teleevents reports -- the four interval encodings, the reference,
// trailer-ID and temperature/humidity wordings, no-reading values, an
// alarm, a life signal, a row of NULL readings and a short 237 complement.
#pragma once

#include "reports/ReportsTestSupport.h"

namespace rel::reports::testing {

// Terminals 1001 and 1002 are linked in tUsuarioVeiculo to user 1, and 1003 only to user 2. That
// makes row 15 the one teleevent outside operator 1's vehicles. ALFA-01's rows 1 to 13 run every
// five minutes from 08:00 to 09:00, and ALFA-02's single row is at 07:00. The tTeleEvento column
// list names 26 columns, and each tuple must keep that order. The tTransp insert has no column
// list, so it depends on the table's own column order. Row 12 leaves DataHoraRec and every reading
// NULL. The 237 complements on rows 9, 10 and 13 are 32, 28 and 10 characters long.
constexpr const char* kTrackingRows = R"sql(
INSERT INTO tTransp VALUES (1, 'Alfa Cargas');
INSERT INTO tVeiculo (IdTerminal, IDTransp, Veiculo, Rastreador) VALUES
  (1001, 1, 'ALFA-01', 1460), (1002, 1, 'ALFA-02', 1460), (1003, 1, 'DE-OUTRO', 1460);
INSERT INTO tUsuarioVeiculo VALUES (1, 1001), (1, 1002), (2, 1003);
INSERT INTO tMensagem (CodMsg, Descricao) VALUES (1, 'Posição'), (149, 'Evento'), (159, 'Sinal de Vida');
INSERT INTO tEvento (Evento, Descricao) VALUES
  (4, 'Chegada'), (24, 'Engate de Carreta'), (236, 'Temperatura e Umidade'), (237, 'Temperatura e Umidade');
INSERT INTO tTeleEvento (IDSequencia, IDTerminal, Veiculo, CodMsg, Evento, DataHoraEm, DataHoraRec,
    Latitude, Longitude, Validade, Localizacao, Velocidade, Rumo, Ignicao, StatusVeic, ComplementoEvt, DescComplEvt,
    Intervalo, IntervaloDif, Intervalo_OP, TecnologiaEvento, TecnologiaIntervalo, Intervalo_IP_SMS, Operadora,
    Temperatura, Umidade) VALUES
  (1, 1001, 'ALFA-01', 1, NULL, '2012-03-05 08:00:00', '2012-03-05 08:00:07', -23.55, -46.633308, 0,
   'Av. Paulista, 1000 - São Paulo', 60, 2, 1, 2, NULL, NULL, 7, 2, 1, 3, 0, 0, 100, -1000, -1000),
  (2, 1001, 'ALFA-01', 1, NULL, '2012-03-05 08:05:00', '2012-03-05 08:05:09', -23.5, 46.5, 1,
   'Rod. Anhanguera km 20', 255, 4, 0, 6, NULL, NULL, 4, 0, 0, 2, 1, 45, 1, 25.5, 452),
  (3, 1001, 'ALFA-01', 1, NULL, '2012-03-05 08:10:00', '2012-03-05 08:10:03', 0, -123.5, 2,
   'Posto Graal', 0, 7, NULL, 1, 'Parado no posto||12', NULL, 5, 2, 1, 1, 0, 0, 0, -20, 0),
  (4, 1001, 'ALFA-01', 149, 4, '2012-03-05 08:15:00', '2012-03-05 08:15:01', 1, 1, 0,
   'Cliente A', 0, 0, 0, 1, '0000001F', NULL, 4, 0, 0, 2, 2, 45, 2, -1000, -1000),
  (5, 1001, 'ALFA-01', 149, 4, '2012-03-05 08:20:00', '2012-03-05 08:20:01', 1, 1, 0,
   'Cliente A', 0, 0, 0, 1, '00000000', NULL, 4, 0, 0, 2, 2, 255, 3, -1000, -1000),
  (6, 1001, 'ALFA-01', 149, 24, '2012-03-05 08:25:00', '2012-03-05 08:25:01', 1, 1, 0,
   'Pátio', 0, 0, 0, 1, '000000000000', NULL, 16, 0, 0, 0, 0, 0, 0, -1000, -1000),
  (7, 1001, 'ALFA-01', 149, 24, '2012-03-05 08:30:00', '2012-03-05 08:30:01', 1, 1, 0,
   'Pátio', 0, 0, 0, 1, '0001000200030004', NULL, 15, 0, 0, 0, 9, 0, 0, -1000, -1000),
  (8, 1001, 'ALFA-01', 149, 236, '2012-03-05 08:35:00', '2012-03-05 08:35:01', 1, 1, 0,
   'Pátio', 0, 0, 0, 1, NULL, '45%', 4, 0, 0, 2, 0, 0, 0, 4.5, 450),
  (9, 1001, 'ALFA-01', 149, 237, '2012-03-05 08:40:00', '2012-03-05 08:40:01', 1, 1, 0,
   'Pátio', 0, 0, 0, 1, '00000000000000000000012CFF380002', '-20°C', 4, 0, 0, 2, 0, 0, 0, 8, 300),
  (10, 1001, 'ALFA-01', 149, 237, '2012-03-05 08:45:00', '2012-03-05 08:45:01', 1, 1, 0,
   'Pátio', 0, 0, 0, 1, '1100000000000003000000000000', '61%', 4, 0, 0, 2, 0, 0, 0, -1000, 610),
  (11, 1001, 'ALFA-01', 159, NULL, '2012-03-05 08:50:00', '2012-03-05 08:50:01', 1, 1, 0,
   'Pátio', 0, 0, 0, 1, NULL, NULL, 4, 0, 0, 2, 0, 0, 0, -1000, -1000),
  (12, 1001, 'ALFA-01', 1, NULL, '2012-03-05 08:55:00', NULL, NULL, NULL, NULL,
   NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL),
  (13, 1001, 'ALFA-01', 149, 237, '2012-03-05 09:00:00', '2012-03-05 09:00:01', 1, 1, 0,
   'Pátio', 0, 0, 0, 1, '0000000000', '12°C', 4, 0, 0, 2, 0, 0, 0, 12, -1000),
  (14, 1002, 'ALFA-02', 1, NULL, '2012-03-05 07:00:00', '2012-03-05 07:00:02', -22.9, -43.2, 0,
   'Rio de Janeiro', 80, 0, 1, 2, NULL, NULL, 9, 0, 0, 2, 0, 0, 3, 3, -1000),
  (15, 1003, 'DE-OUTRO', 1, NULL, '2012-03-05 07:30:00', '2012-03-05 07:30:02', -22.9, -43.2, 0,
   'Outro operador', 80, 0, 1, 2, NULL, NULL, 9, 0, 0, 2, 0, 0, 3, 3, -1000);
INSERT INTO tExcecao (IDSequencia, IdTerminal, Excecao, CodMsg, Evento) VALUES (4, 1001, 3, 149, 4);
)sql";

// A report test on the tracking rows (period: 05/03/2012, whole day).
class TrackingTest : public ReportsTest {
protected:
    // Each test gets a new fixture object, so the rows are inserted into that test's central
    // before its body runs. Rows that a test adds therefore never reach another test. The script
    // assumes the tables already exist, with the columns it names.
    TrackingTest() { central.exec(kTrackingRows); }
};

} // namespace rel::reports::testing
