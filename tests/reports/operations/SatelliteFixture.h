// The small central database of the satellite reports, all on 05/03/2012:
//   carriers "Alfa Transportes" (1) and "Beta Cargas" (2);
//   vehicles "ALF-1001" (1001, Alfa, SkyWave terminal "SKY1001"),
//   "ALF-1002" (1002, Alfa, Iridium terminal "IRI1002") and "BET-2001"
//   (2001, now Beta, but logged under Alfa, SecTrack terminal "SEC2001");
//   serial 9999 held by no vehicle and without a satellite terminal, logged
//   twice as a SkyWave teleevent without carrier; serial 9998 held by no
//   vehicle whose satellite terminal id "X9998" is not a number;
//   messages of every operator and type, an operator code 5, a type 2,
//   MessageID 255, -1 and empty, one message at each end of the period and
//   one the day after.
#pragma once

#include "reports/ReportsTestSupport.h"

namespace rel::reports::testing {

constexpr const char* kSatelliteRows = R"sql(
INSERT INTO tTransp VALUES (1, 'Alfa Transportes'), (2, 'Beta Cargas');
INSERT INTO tVeiculo (IdTerminal, IDTransp, IDFrota, Veiculo) VALUES
  (1001, 1, 1, 'ALF-1001'), (1002, 1, 1, 'ALF-1002'), (2001, 2, 1, 'BET-2001');
INSERT INTO tVeicDPlus (IdTerminal, TerminalID, OperadoraSatelite) VALUES
  (1001, 'SKY1001', 0), (1002, 'IRI1002', 2), (2001, 'SEC2001', 1), (9998, 'X9998', 1);
INSERT INTO tLogSatelite (IdSequencia, IdTerminal, TerminalID, IdTransp, IdFrota, Veiculo, Cod_Operadora,
                          Tipo_Comunicacao, DatahoraLES, DataHoraCentral, MessageID, Descricao) VALUES
  (1, 1001, 'SKY1001', 1, 1, 'ALF-1001', 0, 1, '2012-03-04 23:59:50.000', '2012-03-05 00:00:00.000', 255, 'Bloqueio do veículo'),
  (2, 1001, 'SKY1001', 1, 1, 'ALF-1001', 0, 0, '2012-03-05 08:10:03.000', '2012-03-05 08:10:20.000', -1, 'Posição'),
  (3, 1001, 'SKY1001', 1, 1, 'ALF-1001', 1, 0, '2012-03-05 09:00:00.000', '2012-03-05 09:00:30.000', NULL, 'Evento 12'),
  (4, 1002, 'IRI1002', 1, 1, 'ALF-1002', 2, 1, '2012-03-05 10:00:00.000', '2012-03-05 10:00:10.000', NULL, 'Mensagem ao motorista'),
  (5, 1002, 'IRI1002', 1, 1, 'ALF-1002', 3, 0, '2012-03-05 11:00:00.000', '2012-03-05 11:00:10.000', NULL, 'Posição'),
  (6, 1002, 'IRI1002', 1, 1, 'ALF-1002', 5, 0, '2012-03-05 12:00:00.000', '2012-03-05 12:00:10.000', NULL, 'Operadora desconhecida'),
  (7, 2001, 'SEC2001', 1, 1, 'BET-2001', 1, 2, '2012-03-05 13:00:00.000', '2012-03-05 13:00:10.000', NULL, 'Tipo desconhecido'),
  (8, 2001, 'SEC2001', 1, 1, 'BET-2001', 1, 1, '2012-03-05 14:00:00.000', '2012-03-05 14:00:10.000', NULL, 'Ativar saída 1'),
  (9, 9999, NULL, NULL, NULL, NULL, 0, 0, '2012-03-05 15:00:00.000', '2012-03-05 15:00:40.000', 4096, 'Mensagem de terminal não cadastrado'),
  (10, 9999, NULL, NULL, NULL, NULL, 0, 0, '2012-03-05 16:00:00.000', '2012-03-05 16:00:40.000', 4097, 'Mensagem de terminal não cadastrado'),
  (11, 9998, 'X9998', 2, 1, NULL, 1, 1, '2012-03-05 17:00:00.000', '2012-03-05 17:00:40.000', NULL, 'Terminal sem veículo'),
  (12, 1001, 'SKY1001', 1, 1, 'ALF-1001', 0, 0, '2012-03-05 23:59:59.000', '2012-03-05 23:59:59.000', 16, 'Última do dia'),
  (13, 1001, 'SKY1001', 1, 1, 'ALF-1001', 0, 0, '2012-03-06 00:00:00.000', '2012-03-06 00:00:01.000', 17, 'Dia seguinte');
)sql";

class SatelliteTest : public ReportsTest {
protected:
    SatelliteTest() { central.exec(kSatelliteRows); }
};

} // namespace rel::reports::testing
