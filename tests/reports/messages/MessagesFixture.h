// The small central database of the message report tests, on 05/03/2012:
//   carriers "Alfa Cargas" (ALFA-01, ALFA-02, ALFA-03) and "Beta Log"
//   (BETA-01) of operator 1 (login "ana"), and DE-OUTRO of operator 2,
//   whose rows must never show;
//   sent free messages with confirmation C, N, P and an unknown letter, one
//   opened by two operators, one too long for its two lines, one the day
//   after; received free messages with the state in the complement
//   ("3||..."), an unknown state, never read and read in 1979, and one
//   whose message code has no description;
//   a received and a sent free message of BETA-01 at the same times with
//   the same text;
//   templates: the plate/city screen (1), a delivery form with a size-75
//   note (2), a notice whose title runs past column 40 and whose last field
//   is on line 14, taller than the report's screen box (3), and one without
//   fields (4); received and sent formatted messages on each, a received one
//   with vehicle state 7 and a sent one whose template is missing;
//   version updates of ALFA-01 (tracker 1410), ALFA-03 (0) and BETA-01
//   (5400, a model without a name), none for ALFA-02.
#pragma once

#include "reports/ReportsTestSupport.h"

namespace rel::reports::testing {

constexpr const char* kMessageRows = R"sql(
INSERT INTO tTransp VALUES (1, 'Alfa Cargas'), (2, 'Beta Log');
INSERT INTO tUsuario (IdUsuario, Nome, Login) VALUES (1, 'Ana Lima', 'ana'), (2, 'Bruno Reis', 'bruno'),
  (3, 'Carla Dias', 'carla');
INSERT INTO tVeiculo (IdTerminal, IDTransp, IDFrota, Veiculo, Placas, Rastreador, Versao, Versao_Anterior,
    DataHoraVersaoEm, DataHoraVersaoRec, TipoConsole) VALUES
  (1001, 1, 1, 'ALFA-01', 'ABC1D23', 1410, '7.20', '7.12', '2012-03-01 10:00:00', '2012-03-01 10:12:00', 1),
  (1002, 1, 1, 'ALFA-02', 'DEF4G56', 1410, '7.20', NULL, NULL, NULL, 1),
  (1004, 1, 2, 'ALFA-03', 'JKL2M34', 0, '3.1', '2.9', '2012-02-10 08:00:00', '2012-02-10 08:40:00', 1),
  (2001, 2, 1, 'BETA-01', 'GHI7J89', 5400, '8.01', '7.90', '2012-03-02 09:00:00', '2012-03-02 09:30:00', 2),
  (1003, 1, 1, 'DE-OUTRO', 'XYZ0A00', 310, '7.20', '7.10', '2012-03-01 11:00:00', '2012-03-01 11:05:00', 1);
INSERT INTO tUsuarioVeiculo VALUES (1, 1001), (1, 1002), (1, 1004), (1, 2001), (2, 1003);
INSERT INTO tMensagem (CodMsg, Descricao) VALUES (150, 'Mensagem Livre'), (151, 'Mensagem Urgente');

INSERT INTO tTeleComando (IdSequencia, IdTerminal, CodMsg, IdUsuario, DataHoraEm, DataHoraRec) VALUES
  (101, 1001, 50, 1, '2012-03-05 09:00:00', '2012-03-05 09:00:30'),
  (102, 1001, 50, 2, '2012-03-05 10:00:00', NULL),
  (103, 1002, 50, 1, '2012-03-05 11:00:00', '2012-03-05 11:02:00'),
  (104, 1002, 50, 1, '2012-03-05 12:00:00', '2012-03-05 12:00:05'),
  (105, 1003, 50, 2, '2012-03-05 09:30:00', '2012-03-05 09:30:10'),
  (106, 1001, 50, 1, '2012-03-06 09:00:00', '2012-03-06 09:00:10'),
  (107, 2001, 50, 1, '2012-03-05 08:00:00', '2012-03-05 08:00:20'),
  (401, 1001, 60, 3, '2012-03-05 09:40:00', '2012-03-05 09:41:00'),
  (402, 2001, 60, 1, '2012-03-05 09:50:00', NULL),
  (403, 1003, 60, 2, '2012-03-05 09:55:00', '2012-03-05 09:56:00');
INSERT INTO tMensagemEnv (IDSequencia, StsConfirmacao, Texto) VALUES
  (101, 'C', 'Favor confirmar posição e previsão de chegada'),
  (102, 'N', 'Entrega reprogramada: o cliente pediu para descarregar somente amanhã às 08h, portanto siga para o posto da BR-116 no km 210, estacione no pátio coberto, mantenha o baú refrigerado ligado a -18 graus, avise a central na chegada e aguarde a nova janela de descarga que vamos enviar'),
  (103, 'P', 'Aguardar no posto até nova orientação'),
  (104, 'X', 'Mensagem com código de confirmação desconhecido'),
  (105, 'N', 'Mensagem a veículo de outro operador'),
  (106, 'N', 'Mensagem do dia seguinte'),
  (107, 'C', 'Ok, entendido');
INSERT INTO tAcomp (IdSequencia, IdUsuAbertura, DataHoraAbertura) VALUES
  (101, 1, '2012-03-05 09:01:00'), (101, 2, '2012-03-05 09:05:00'), (203, 1, '2012-03-05 10:31:00');

INSERT INTO tTeleEvento (IDSequencia, IDTerminal, Veiculo, CodMsg, DataHoraEm, ComplementoEvt) VALUES
  (201, 1001, 'ALFA-01', 150, '2012-03-05 08:30:00', '3||parado no acostamento'),
  (202, 1001, 'ALFA-01', 150, '2012-03-05 09:15:00', 'sem estado');
INSERT INTO tMensagemRec (IdSequencia, IdTerminal, CodMsg, DataHoraEm, DataHoraRec, DatHoraLida, Texto, StatusVeic,
    Localizacao) VALUES
  (201, 1001, 150, '2012-03-05 08:30:00', '2012-03-05 08:30:10', '2012-03-05 08:35:00', 'Pneu furado, parado no acostamento',
   2, 'Av. Paulista, 1000 - São Paulo'),
  (202, 1001, 151, '2012-03-05 09:15:00', '2012-03-05 09:15:08', NULL, 'Trânsito lento na serra', 9,
   'Rod. Régis Bittencourt km 350 - Serra do Cafezal, sentido Curitiba, pista simples em obras, próximo ao posto da polícia'),
  (203, 1002, 150, '2012-03-05 10:30:00', '2012-03-05 10:30:09', '1979-12-31 10:00:00', 'Carga entregue sem avarias', 1,
   'Cliente A'),
  (204, 1002, 999, '2012-03-05 10:45:00', '2012-03-05 10:45:05', NULL, 'Código sem descrição', 2, 'Cliente A'),
  (205, 1003, 150, '2012-03-05 09:20:00', '2012-03-05 09:20:05', NULL, 'De outro operador', 2, 'Outro'),
  (207, 2001, 150, '2012-03-05 08:00:00', '2012-03-05 08:00:20', NULL, 'Ok, entendido', 2, 'Pátio Beta');

INSERT INTO tMacroCampos (Tipo, Terminal, Descricao, Tam, Edit) VALUES
  (1, 1, 'Título', 0, 0), (2, 1, 'Placa', 7, 1), (3, 1, 'Texto Curto', 20, 1), (5, 1, 'Texto Longo', 75, 1),
  (1, 2, 'Título', 0, 0), (3, 2, 'Texto Curto', 20, 1);
INSERT INTO tCfgMacro (idMacro, Hash, Titulo, Terminal) VALUES
  (1, 'H1', 'Início de Viagem', 1), (2, 'H2', 'Entrega Realizada', 1), (3, 'H3', 'Aviso', 2),
  (4, 'H4', 'Sem Campos', 1);
INSERT INTO tCfgMacroCampos (idMacro, Tipo, Nome, Lin, Col, Alin) VALUES
  (1, 2, 'Placas:', 1, 1, 0), (1, 3, 'Cidade:', 2, 1, 1),
  (2, 1, 'ENTREGA', 1, 15, 0), (2, 3, 'Recebedor:', 2, 1, 0), (2, 5, 'Observação', 3, 1, 0),
  (3, 1, 'ATENÇÃO MOTORISTA, CONFIRA', 1, 20, 0), (3, 3, 'Local:', 2, 1, 0), (3, 3, 'Fim:', 14, 1, 0);
INSERT INTO tMacroRec (IdSequencia, IdTerminal, idMacro, DataHoraEm, DataHoraRec, DatHoraLida, Texto, StatusVeic,
    Localizacao) VALUES
  (301, 1001, 1, '2012-03-05 08:10:00', '2012-03-05 08:10:05', '2012-03-05 08:12:00', 'ABC1D23' || char(13) || 'Porto_Alegre', 2,
   'Posto Graal'),
  (302, 1001, 2, '2012-03-05 08:20:00', '2012-03-05 08:20:05', NULL,
   'José_Carlos' || char(13) || 'Entrega conferida e sem' || char(13) || 'avarias, canhoto assinado' || char(13) || 'pelo recebedor', 7,
   'Cliente B'),
  (303, 1002, 4, '2012-03-05 08:30:00', '2012-03-05 08:30:05', NULL, 'Texto_livre' || char(13) || 'segunda linha', 1, 'Pátio'),
  (304, 2001, 3, '2012-03-05 08:40:00', '2012-03-05 08:40:05', NULL, 'Resende' || char(13) || '17h', 3, 'Resende'),
  (305, 1003, 1, '2012-03-05 08:50:00', '2012-03-05 08:50:05', NULL, 'XYZ0A00' || char(13) || 'Outro', 2, 'Outro');
INSERT INTO tMensagemFormatadaEnv (IdSequencia, Mensagem, Hash, StsConfReceb, IDMensagem) VALUES
  (401, 'DEF4G56' || char(13) || 'Belo_Horizonte', 'H1', 1, 1),
  (402, 'Sem_modelo' || char(13) || 'texto cru', 'H9', 0, 2),
  (403, 'XYZ0A00' || char(13) || 'Outro', 'H1', 1, 3);
)sql";

// A report test on the message rows (period: 05/03/2012, whole day).
class MessagesTest : public ReportsTest {
protected:
    MessagesTest() { central.exec(kMessageRows); }

    // Runs the entry over a day without messages; returns the messages shown.
    QStringList requestEmptyDay(const char* entry) { return ReportsTest::requestEmptyDay(entry, QDate(2012, 3, 7)); }
};

} // namespace rel::reports::testing
