// The small central database of the handled-exception reports: carrier Alfa
// Cargas with ALFA-01 and ALFA-02 of operator 1 and DE-OUTRO of operator 2;
// operators "ana" (1) and "bruno" (2); on 05/03/2012:
//   requests 30-33: handled and answered with a telecommand (status "3",
//     state taken from the teleevent's complement), unhandled without a
//     follow-up record (status "2", cause not catalogued), no status at all,
//     another operator's vehicle;
//   exceptions 10-17: an alarm with message 148 (handled, telecommand), a
//     blocking with message 149, an alarm with message 150, an alarm with
//     message 131, an alert (kind 2), ALFA-02's blocking, another operator's
//     alarm, an alarm on the 4th (outside the period);
//   telecommand 500 (the reply), described "Bloqueio de veículo".
#pragma once

#include "reports/ReportsTestSupport.h"

namespace rel::reports::testing {

constexpr const char* kHandlingRows = R"sql(
INSERT INTO tTransp VALUES (1, 'Alfa Cargas');
INSERT INTO tVeiculo (IdTerminal, IDTransp, Veiculo, Rastreador) VALUES
  (1001, 1, 'ALFA-01', 1450), (1002, 1, 'ALFA-02', 1460), (1003, 1, 'DE-OUTRO', 1460);
INSERT INTO tUsuarioVeiculo VALUES (1, 1001), (1, 1002), (2, 1003);
INSERT INTO tUsuario (IdUsuario, Nome, Login) VALUES (1, 'Ana Souza', 'ana'), (2, 'Bruno Lima', 'bruno');
INSERT INTO tMensagem (CodMsg, Descricao) VALUES (60, 'Bloqueio de veículo'), (131, 'Pânico silencioso'),
  (148, 'Ocorrência'), (149, 'Evento'), (150, 'Pedido');
INSERT INTO tOcorrencia (IdOcorrencia, Descricao) VALUES (5, 'Pânico');
INSERT INTO tEvento (Evento, Descricao) VALUES (4, 'Chegada');
INSERT INTO tAutorizacaoTipos (IdAutorizacao, Descricao) VALUES (1, 'Abertura de baú');
INSERT INTO tTeleComando (IdSequencia, IdTerminal, CodMsg, DataHoraEm, StatusEnvio) VALUES
  (500, 1001, 60, '2012-03-05 09:01:00', 0);
INSERT INTO tTeleEvento (IDSequencia, IDTerminal, Veiculo, CodMsg, Evento, DataHoraEm, DataHoraRec, StatusVeic,
    ComplementoEvt, Localizacao) VALUES
  (10, 1001, 'ALFA-01', 148, NULL, '2012-03-05 09:00:00', '2012-03-05 09:00:05', 4, 'Parado no pátio||7', 'Pátio'),
  (30, 1001, 'ALFA-01', 147, NULL, '2012-03-05 08:00:00', '2012-03-05 08:00:03', 2, 'Em descarga||1', 'Cliente A');
INSERT INTO tAutorizacao (IdSequencia, IDTerminal, CausaAutorizacao, DataHoraEm, DataHoraRec, Status, Motivo,
    StatusVeic, Localizacao, IdTeleCmd) VALUES
  (30, 1001, 1, '2012-03-05 08:00:00', '2012-03-05 08:00:03', '3', 'Liberado pelo cliente', 2, 'Cliente A', 500),
  (31, 1001, 2, '2012-03-05 10:00:00', '2012-03-05 10:00:04', '2', NULL, 3, 'Rod. Anhanguera km 20', NULL),
  (32, 1002, 1, '2012-03-05 11:00:00', '2012-03-05 11:00:02', NULL, NULL, 9, 'Rio de Janeiro', NULL),
  (33, 1003, 1, '2012-03-05 12:00:00', '2012-03-05 12:00:02', '3', NULL, 2, 'Outro operador', NULL);
INSERT INTO tExcecao (IDSequencia, IdTerminal, Excecao, CodMsg, Evento, Ocorrencia, DataHoraEm, DataHoraRec, Status,
    StatusVeic, Origem, Localizacao, Motivo, IdTeleCmd) VALUES
  (10, 1001, 3, 148, NULL, 5, '2012-03-05 09:00:00', '2012-03-05 09:00:05', '3', 2, 1, 'Pátio', 'Falso alarme', 500),
  (11, 1001, 4, 149, 4, NULL, '2012-03-05 09:30:00', '2012-03-05 09:30:02', '1', 5, 2, 'Rod. Bandeirantes', NULL, NULL),
  (12, 1001, 3, 150, NULL, NULL, '2012-03-05 09:45:00', '2012-03-05 09:45:01', NULL, 1, 1, 'Posto Graal', NULL, NULL),
  (13, 1001, 3, 131, NULL, 5, '2012-03-05 09:50:00', '2012-03-05 09:50:01', NULL, 1, 1, 'Posto Graal', NULL, NULL),
  (14, 1001, 2, 148, NULL, 5, '2012-03-05 09:55:00', '2012-03-05 09:55:01', NULL, 1, 1, 'Posto Graal', NULL, NULL),
  (15, 1002, 4, 148, NULL, 5, '2012-03-05 07:00:00', '2012-03-05 07:00:01', '2', 6, 1, 'Rio de Janeiro', NULL, NULL),
  (16, 1003, 3, 148, NULL, 5, '2012-03-05 07:00:00', '2012-03-05 07:00:01', '3', 2, 1, 'Outro operador', NULL, NULL),
  (17, 1001, 3, 148, NULL, 5, '2012-03-04 07:00:00', '2012-03-04 07:00:01', '3', 2, 1, 'Véspera', NULL, NULL);
INSERT INTO tAcomp (IdSequencia, IdUsuAbertura, DataHoraAbertura, IdUsuFechamento, DataHoraFechamento) VALUES
  (30, 1, '2012-03-05 08:01:00', 2, '2012-03-05 08:05:00'),
  (10, 2, '2012-03-05 09:00:30', 1, '2012-03-05 09:02:00'),
  (11, 1, '2012-03-05 09:31:00', NULL, NULL);
)sql";

// A report test on the handled-exception rows (period: 05/03/2012, whole day).
class HandlingTest : public ReportsTest {
protected:
    HandlingTest() { central.exec(kHandlingRows); }
};

} // namespace rel::reports::testing
