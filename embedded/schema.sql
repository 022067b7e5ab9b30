-- The central tracking database as Relatórios reads it.
--
-- This is the schema of the embedded stand-in (SQLite, reached through the
-- SQL Server dialect of the embedded driver) and, at the same time, the list
-- of every table, view and column the program expects from a real central:
-- the reports, lookups, the operator dialog and the session procedures read
-- nothing else. Columns the program never names are left out.
--
-- Storage conventions (the embedded driver relies on them):
--   DATETIME  text "YYYY-MM-DD HH:MM:SS.mmm", three millisecond digits, so
--             text order is time order and BETWEEN works on the text;
--   VARCHAR   COLLATE Latin1_General_CI_AS (case-insensitive, accent-
--             sensitive), the collation the driver registers;
--   SMALLINT, INTEGER, FLOAT as in SQL Server.
-- Texts that the reports compare with quoted letters ("S", "TE", "3") are
-- VARCHAR columns holding those letters.
--
-- Sequence numbers: a central numbers every message it exchanges with the
-- vehicles from one sequence. A teleevent, the exception, authorisation
-- request or received message it carries, and the follow-up records of any
-- of them share the teleevent's IdSequencia; a telecommand and everything
-- attached to it (sent message, configurations, operation log) share the
-- telecommand's.
--
-- Indexes: the period columns every report filters on and the join keys.
-- The demo generator loads the data first and creates the indexes last
-- (everything after the marker line below), which is much faster.

------------------------------------------------------------------------
-- Register: carriers, fleets, vehicles, trackers
------------------------------------------------------------------------

-- Carriers ("Transportadora").
CREATE TABLE tTransp (
    IDTransp        INTEGER PRIMARY KEY,
    Transportadora  VARCHAR(50) COLLATE Latin1_General_CI_AS NOT NULL
);

-- Fleets of a carrier.
CREATE TABLE tFrota (
    IdTransp        INTEGER NOT NULL,
    IdFrota         INTEGER NOT NULL,
    Nome_Frota      VARCHAR(50) COLLATE Latin1_General_CI_AS,
    PRIMARY KEY (IdTransp, IdFrota)
);

-- Tracker models ("Rastreador" codes).
CREATE TABLE tRastreador (
    Rastreador      SMALLINT PRIMARY KEY,
    NomeRastreador  VARCHAR(25) COLLATE Latin1_General_CI_AS
);

-- Vehicles, one per tracker (IdTerminal is the tracker's serial number).
--   OperadoraCel, OperadoraCel2: 15 Vivo, 41 Tim, 31 Oi, 36 Claro
--   TipoConsole: 1 Alfanumérico, 2 Compacto, 3 Multimidia, 4 Alfa Compacto, 5 TVC 200
--   TipoComunicacao: 1 Celular AMPS, 2 Celular GSM, 3 Celular CDMA, 5 Rádio, 6 Satélite
--   Versao_Anterior: firmware before the last version update (NULL: never updated)
CREATE TABLE tVeiculo (
    IdTerminal        INTEGER PRIMARY KEY,
    IDTransp          INTEGER,
    IDFrota           INTEGER,
    Veiculo           VARCHAR(20) COLLATE Latin1_General_CI_AS NOT NULL,
    Placas            VARCHAR(10) COLLATE Latin1_General_CI_AS,
    Marca             VARCHAR(20) COLLATE Latin1_General_CI_AS,
    Modelo            VARCHAR(20) COLLATE Latin1_General_CI_AS,
    Tipo              VARCHAR(20) COLLATE Latin1_General_CI_AS,
    Cor               VARCHAR(20) COLLATE Latin1_General_CI_AS,
    Ano               INTEGER,
    Cidade            VARCHAR(50) COLLATE Latin1_General_CI_AS,
    UF                VARCHAR(10) COLLATE Latin1_General_CI_AS,
    Rastreador        SMALLINT,
    Versao            VARCHAR(10) COLLATE Latin1_General_CI_AS,
    Versao_Anterior   VARCHAR(10) COLLATE Latin1_General_CI_AS,
    DataHoraVersaoEm  DATETIME,
    DataHoraVersaoRec DATETIME,
    VersaoTerminal    VARCHAR(10) COLLATE Latin1_General_CI_AS,
    TipoConsole       SMALLINT,
    TipoComunicacao   SMALLINT,
    DDD               VARCHAR(5) COLLATE Latin1_General_CI_AS,
    DadosCnx1         VARCHAR(30) COLLATE Latin1_General_CI_AS,
    OperadoraCel      SMALLINT,
    DDD2              VARCHAR(5) COLLATE Latin1_General_CI_AS,
    DadosCnx2         VARCHAR(30) COLLATE Latin1_General_CI_AS,
    OperadoraCel2     SMALLINT,
    Odometro          INTEGER
);

-- Satellite terminal of a vehicle (D+ / Iridium / Satamatics trackers).
--   OperadoraSatelite: 0 SkyWave, 1 SecTrack, 2 Iridium, 3 Satamatics
CREATE TABLE tVeicDPlus (
    IdTerminal         INTEGER PRIMARY KEY,
    TerminalID         VARCHAR(15) COLLATE Latin1_General_CI_AS,
    OperadoraSatelite  SMALLINT,
    ControlStationID   VARCHAR(10) COLLATE Latin1_General_CI_AS,
    DestinationAddress SMALLINT,
    WorkstationID      INTEGER
);

-- Peripherals registered on a tracker, and their types.
CREATE TABLE tTipoPerifericos (
    tipo       SMALLINT PRIMARY KEY,
    descricao  VARCHAR(50) COLLATE Latin1_General_CI_AS
);

CREATE TABLE tVeiculoPerifericos (
    idTerminal  INTEGER NOT NULL,
    id          SMALLINT NOT NULL,           -- zone number
    ns          VARCHAR(20) COLLATE Latin1_General_CI_AS,  -- serial number
    tipo        SMALLINT,
    dhCadastro  DATETIME,
    PRIMARY KEY (idTerminal, id)
);

------------------------------------------------------------------------
-- Operators, sessions, counters, centrals
------------------------------------------------------------------------

-- Operators.
--   Senha: the MD5 digest text the program sends (see docs/CENTRAL_DATABASE.md)
--   Nivel: 0 Operador, 1 Supervisor, 2 Gerente
--   Status: 0 awaiting password, 1 active, 253 deleted, 254 locked by
--           attempts, 255 locked by a manager
--   HabRel: 0 = may not use the reports program
CREATE TABLE tUsuario (
    IdUsuario       INTEGER PRIMARY KEY,
    Nome            VARCHAR(50) COLLATE Latin1_General_CI_AS NOT NULL,
    Login           VARCHAR(20) COLLATE Latin1_General_CI_AS NOT NULL,
    Senha           VARCHAR(20) COLLATE Latin1_General_CI_AS,
    Nivel           SMALLINT NOT NULL DEFAULT 0,
    DataHoraSts     DATETIME,
    Status          SMALLINT NOT NULL DEFAULT 1,
    TentativaLogin  SMALLINT NOT NULL DEFAULT 0,
    HabRel          SMALLINT NOT NULL DEFAULT 1
);

-- Vehicles associated with an operator (what the operator may see).
CREATE TABLE tUsuarioVeiculo (
    IdUsuario   INTEGER NOT NULL,
    IdTerminal  INTEGER NOT NULL,
    PRIMARY KEY (IdUsuario, IdTerminal)
);

-- One row per logon of an operator on a machine.
--   DataHoraScan: last heartbeat; StatusLogoff 1 = normal logoff
CREATE TABLE tUsuarioMaq (
    IdUsuarioMaq    INTEGER PRIMARY KEY,
    IdUsuario       INTEGER NOT NULL,
    Maquina         VARCHAR(15) COLLATE Latin1_General_CI_AS,
    DataHoraLogin   DATETIME NOT NULL,
    DataHoraScan    DATETIME,
    DataHoraLogoff  DATETIME,
    StatusLogoff    SMALLINT
);

-- Named counters and limits ("TentativaLogin": the maximum login attempts).
CREATE TABLE tContador (
    NomeCont  VARCHAR(30) COLLATE Latin1_General_CI_AS PRIMARY KEY,
    Valor     INTEGER
);

-- This central (EstaCentral = 1) and the client centrals it relays to.
CREATE TABLE tCentral (
    IdCentral    INTEGER PRIMARY KEY,
    Nome         VARCHAR(50) COLLATE Latin1_General_CI_AS,
    IP           VARCHAR(15) COLLATE Latin1_General_CI_AS,
    EstaCentral  SMALLINT NOT NULL DEFAULT 0
);

-- Risk-manager monitoring bases.
CREATE TABLE tGRisco (
    IdBase     INTEGER PRIMARY KEY,
    Descricao  VARCHAR(50) COLLATE Latin1_General_CI_AS
);

------------------------------------------------------------------------
-- Catalogues
------------------------------------------------------------------------

-- Message codes. Sentido: 'TE' from the vehicle, 'TC' to the vehicle.
-- TipoMsg 1 marks the logistic-event message (CodMsg 149, "Evento").
CREATE TABLE tMensagem (
    CodMsg    INTEGER PRIMARY KEY,
    Descricao VARCHAR(60) COLLATE Latin1_General_CI_AS,
    Sentido   VARCHAR(2) COLLATE Latin1_General_CI_AS,
    TipoMsg   SMALLINT,
    Tratavel  VARCHAR(1) COLLATE Latin1_General_CI_AS
);

-- Logistic events (teleevent codes of CodMsg 149).
CREATE TABLE tEvento (
    Evento    INTEGER PRIMARY KEY,
    Descricao VARCHAR(60) COLLATE Latin1_General_CI_AS,
    Tratavel  VARCHAR(1) COLLATE Latin1_General_CI_AS
);

-- Custom events. Stored event codes are IdEvento + 2000 (Sistema = 1) or
-- IdEvento + 1000 (Sistema = 0).
CREATE TABLE tEventoPersonalizado (
    IdEvento  INTEGER NOT NULL,
    Sistema   SMALLINT NOT NULL,
    Descricao VARCHAR(60) COLLATE Latin1_General_CI_AS,
    Tratavel  VARCHAR(1) COLLATE Latin1_General_CI_AS,
    PRIMARY KEY (Sistema, IdEvento)
);

-- Occurrences (exceptions of CodMsg 148; also the states of communication tests).
CREATE TABLE tOcorrencia (
    IdOcorrencia INTEGER PRIMARY KEY,
    Descricao    VARCHAR(200) COLLATE Latin1_General_CI_AS,
    Tratavel     VARCHAR(1) COLLATE Latin1_General_CI_AS
);

-- Causes of authorisation requests.
CREATE TABLE tAutorizacaoTipos (
    IdAutorizacao INTEGER PRIMARY KEY,
    Descricao     VARCHAR(60) COLLATE Latin1_General_CI_AS,
    Tratavel      VARCHAR(1) COLLATE Latin1_General_CI_AS
);

------------------------------------------------------------------------
-- Traffic from the vehicles
------------------------------------------------------------------------

-- Teleevents: every message a tracker sent, with its position.
--   Rumo: heading 0..7 (N, NE, E, SE, S, SW, W, NW); Validade: GPS 0..3
--   Ignicao 0 off, 1 on; Velocidade 255 = no reading
--   Evento: logistic event code (CodMsg 149), NULL for other messages
--   ComplementoEvt: event data packed by character position (mostly hex);
--     a text before "||" is the vehicle state
--   TecnologiaEvento 0 dial-up, 1 SMS, 2 cellular, 3 satellite, 255 none
--   Operadora 1 Tim, 2 Claro, 3 Oi, 100..103 SkyWave, SecTrack, Iridium, Satamatics
--   Intervalo, IntervaloDif: interval codes; Intervalo_OP 1 = fence interval
--   in force; TecnologiaIntervalo 1 / 2: Intervalo_IP_SMS seconds apply
--   Temperatura (°C) and Umidade (tenths of %): -1000 = no reading
CREATE TABLE tTeleEvento (
    IDSequencia          INTEGER PRIMARY KEY,
    IDTerminal           INTEGER NOT NULL,
    Veiculo              VARCHAR(20) COLLATE Latin1_General_CI_AS,
    CodMsg               INTEGER,
    Evento               INTEGER,
    DataHoraEm           DATETIME NOT NULL,
    DataHoraRec          DATETIME,
    Latitude             FLOAT,
    Longitude            FLOAT,
    Validade             SMALLINT,
    Localizacao          VARCHAR(100) COLLATE Latin1_General_CI_AS,
    Velocidade           SMALLINT,
    Rumo                 SMALLINT,
    Ignicao              SMALLINT,
    StatusVeic           SMALLINT,
    ComplementoEvt       VARCHAR(100) COLLATE Latin1_General_CI_AS,
    DescComplEvt         VARCHAR(145) COLLATE Latin1_General_CI_AS,
    Intervalo            SMALLINT,
    IntervaloDif         SMALLINT,
    Intervalo_OP         SMALLINT,
    TecnologiaEvento     SMALLINT,
    TecnologiaIntervalo  SMALLINT,
    Intervalo_IP_SMS     INTEGER,
    Operadora            INTEGER,
    Temperatura          FLOAT,
    StatusTemper         VARCHAR(50) COLLATE Latin1_General_CI_AS,
    Umidade              INTEGER,
    Odometro             INTEGER
);

-- Exceptions raised by teleevents (same IDSequencia as the teleevent).
--   Excecao: 1 notice, 2 alert, 3 alarm, 4 blocking
--   Status '3' = handled; Origem 1 automatic, 2 manual
--   TerminalID: satellite terminal id (CodMsg 142)
CREATE TABLE tExcecao (
    IDSequencia     INTEGER PRIMARY KEY,
    IdTerminal      INTEGER NOT NULL,
    TerminalID      VARCHAR(15) COLLATE Latin1_General_CI_AS,
    Excecao         SMALLINT NOT NULL,
    CodMsg          INTEGER,
    Evento          INTEGER,
    Ocorrencia      INTEGER,
    ComplementoEvt  VARCHAR(100) COLLATE Latin1_General_CI_AS,
    DescComplEvt    VARCHAR(145) COLLATE Latin1_General_CI_AS,
    DataHoraEm      DATETIME,
    DataHoraRec     DATETIME,
    DataHoraPend    DATETIME,
    DataHoraTrat    DATETIME,
    Status          VARCHAR(2) COLLATE Latin1_General_CI_AS,
    StatusVeic      SMALLINT,
    Origem          SMALLINT,
    Localizacao     VARCHAR(100) COLLATE Latin1_General_CI_AS,
    Motivo          VARCHAR(255) COLLATE Latin1_General_CI_AS,
    IdTeleCmd       INTEGER
);

-- Authorisation requests (same IdSequencia as the carrying teleevent).
--   Status '3' = handled; IdTeleCmd: the telecommand sent in reply
CREATE TABLE tAutorizacao (
    IdSequencia       INTEGER PRIMARY KEY,
    IDTerminal        INTEGER NOT NULL,
    CausaAutorizacao  INTEGER,
    DataHoraEm        DATETIME,
    DataHoraRec       DATETIME,
    DataHoraPend      DATETIME,
    DataHoraTrat      DATETIME,
    Status            VARCHAR(2) COLLATE Latin1_General_CI_AS,
    Motivo            VARCHAR(255) COLLATE Latin1_General_CI_AS,
    StatusVeic        SMALLINT,
    Localizacao       VARCHAR(100) COLLATE Latin1_General_CI_AS,
    IdTeleCmd         INTEGER
);

-- Free-text messages received (same IdSequencia as the carrying teleevent).
CREATE TABLE tMensagemRec (
    IdSequencia  INTEGER PRIMARY KEY,
    IdTerminal   INTEGER NOT NULL,
    CodMsg       INTEGER,
    DataHoraEm   DATETIME,
    DataHoraRec  DATETIME,
    DatHoraLida  DATETIME,
    Texto        VARCHAR(255) COLLATE Latin1_General_CI_AS,
    StatusVeic   SMALLINT,
    Localizacao  VARCHAR(100) COLLATE Latin1_General_CI_AS
);

-- Formatted messages received ("macros"; Texto: values separated by CR).
CREATE TABLE tMacroRec (
    IdSequencia  INTEGER PRIMARY KEY,
    IdTerminal   INTEGER NOT NULL,
    idMacro      INTEGER,
    DataHoraEm   DATETIME,
    DataHoraRec  DATETIME,
    DatHoraLida  DATETIME,
    Texto        VARCHAR(255) COLLATE Latin1_General_CI_AS,
    StatusVeic   SMALLINT,
    Localizacao  VARCHAR(100) COLLATE Latin1_General_CI_AS
);

-- Follow-up records of exceptions, requests, messages and telecommands:
-- who opened (read) and who closed (handled) the item, and when.
CREATE TABLE tAcomp (
    IdAcomp             INTEGER PRIMARY KEY,
    IdSequencia         INTEGER NOT NULL,
    IdUsuAbertura       INTEGER,
    DataHoraAbertura    DATETIME,
    IdUsuFechamento     INTEGER,
    DataHoraFechamento  DATETIME
);

------------------------------------------------------------------------
-- Traffic to the vehicles
------------------------------------------------------------------------

-- Telecommands.
--   StatusEnvio: -1 awaiting, 0 sent, 1 attempts exhausted, ...
--   CallProgress: medium used (technology code); Operadora as in tTeleEvento
--   EnviadoCentralCliente 1: relayed to the client central at IP
CREATE TABLE tTeleComando (
    IdSequencia            INTEGER PRIMARY KEY,
    IdTerminal             INTEGER NOT NULL,
    CodMsg                 INTEGER,
    IdUsuario              INTEGER,
    DataHoraEm             DATETIME,
    DataHoraRec            DATETIME,
    StatusEnvio            SMALLINT,
    CallProgress           SMALLINT,
    Tentativas             SMALLINT,
    Operadora              INTEGER,
    EnviadoCentralCliente  SMALLINT,
    IP                     VARCHAR(15) COLLATE Latin1_General_CI_AS
);

-- Free-text messages sent (IDSequencia of the carrying telecommand).
--   StsConfirmacao: 'N' not requested, 'P' requested, 'C' confirmed
CREATE TABLE tMensagemEnv (
    IDSequencia     INTEGER PRIMARY KEY,
    StsConfirmacao  VARCHAR(1) COLLATE Latin1_General_CI_AS,
    Texto           VARCHAR(255) COLLATE Latin1_General_CI_AS
);

-- Formatted messages sent (IdSequencia of the carrying telecommand);
-- the template is found by Hash.
CREATE TABLE tMensagemFormatadaEnv (
    IdSequencia   INTEGER PRIMARY KEY,
    Mensagem      VARCHAR(255) COLLATE Latin1_General_CI_AS,
    Hash          VARCHAR(32) COLLATE Latin1_General_CI_AS,
    StsConfReceb  SMALLINT,
    IDMensagem    INTEGER
);

-- Reporting configuration carried by a telecommand (CodMsg 18); intervals
-- as codes (CSD, DPlus, Dif_DPlus) or seconds (SMS, IP); Periodo_Dif in minutes.
CREATE TABLE tCfgPosicao (
    IdSequencia          INTEGER PRIMARY KEY,
    IdTerminal           INTEGER NOT NULL,
    Periodo_Dif          INTEGER,
    Intervalo_CSD        INTEGER,
    Intervalo_SMS        INTEGER,
    Intervalo_IP         INTEGER,
    Intervalo_DPlus      INTEGER,
    Intervalo_Dif_DPlus  INTEGER
);

-- Risk-manager change carried by a telecommand: the new base.
CREATE TABLE tCfgGRisco (
    IdSequencia  INTEGER PRIMARY KEY,
    IdBase       INTEGER
);

-- Cellular operator change carried by a telecommand (operator code 1..3).
CREATE TABLE tCfgTrocaOperadoraCelular (
    IdSequencia       INTEGER PRIMARY KEY,
    OperadoraCelular  INTEGER
);

-- The vehicle's diagnosis of a remote operation (0 ok, 255 pending, other: errors).
CREATE TABLE tOpRemota (
    IdSequencia          INTEGER PRIMARY KEY,
    DiagnosticoOpRemota  SMALLINT
);

-- Operator actions on telecommands (Operacao 1 = sending).
CREATE TABLE tLogOperacao (
    IdLogOperacao  INTEGER PRIMARY KEY,
    IdSequencia    INTEGER NOT NULL,
    Operacao       SMALLINT NOT NULL,
    IdUsuario      INTEGER,
    DataHora       DATETIME
);

------------------------------------------------------------------------
-- Formatted-message templates
------------------------------------------------------------------------

-- A template ("macro") for a terminal (console) type.
CREATE TABLE tCfgMacro (
    idMacro   INTEGER PRIMARY KEY,
    Hash      VARCHAR(32) COLLATE Latin1_General_CI_AS,
    Titulo    VARCHAR(50) COLLATE Latin1_General_CI_AS,
    Terminal  SMALLINT
);

-- The fields of a template: label, place on the 40-column screen, and
-- whether the value goes below the label (Alin = 1).
CREATE TABLE tCfgMacroCampos (
    idMacro  INTEGER NOT NULL,
    Tipo     SMALLINT NOT NULL,
    Nome     VARCHAR(40) COLLATE Latin1_General_CI_AS,
    Lin      SMALLINT NOT NULL,
    Col      SMALLINT NOT NULL,
    Alin     SMALLINT NOT NULL DEFAULT 0,
    PRIMARY KEY (idMacro, Lin, Col)
);

-- Field types per terminal type: size, and whether it takes a value (Edit = 1).
CREATE TABLE tMacroCampos (
    Tipo       SMALLINT NOT NULL,
    Terminal   SMALLINT NOT NULL,
    Descricao  VARCHAR(30) COLLATE Latin1_General_CI_AS,
    Tam        SMALLINT NOT NULL,
    Edit       SMALLINT NOT NULL,
    PRIMARY KEY (Tipo, Terminal)
);

------------------------------------------------------------------------
-- Satellite log
------------------------------------------------------------------------

-- One row per satellite message the central logged, with the carrier,
-- fleet and vehicle as recorded at logging time.
--   Cod_Operadora 0 SkyWave, 1 SecTrack, 2 Iridium, 3 Satamatics
--   Tipo_Comunicacao 1 telecommand, 0 teleevent
CREATE TABLE tLogSatelite (
    IdSequencia       INTEGER PRIMARY KEY,
    IdTerminal        INTEGER NOT NULL,
    TerminalID        VARCHAR(15) COLLATE Latin1_General_CI_AS,
    IdTransp          INTEGER,
    IdFrota           INTEGER,
    Veiculo           VARCHAR(20) COLLATE Latin1_General_CI_AS,
    Cod_Operadora     SMALLINT,
    Tipo_Comunicacao  SMALLINT,
    DatahoraLES       DATETIME,
    DataHoraCentral   DATETIME NOT NULL,
    MessageID         INTEGER,
    Descricao         VARCHAR(500) COLLATE Latin1_General_CI_AS
);

-- The satellite log as the reports read it (names with accents and blanks,
-- operator and type as text).
CREATE VIEW vwLogSatelite AS
SELECT L.IdTerminal AS "Número de Série",
       L.TerminalID AS "Id Satélite",
       L.IdTransp AS IdTransp,
       L.IdFrota AS IdFrota,
       L.Veiculo AS Veiculo,
       L.Cod_Operadora AS Cod_Operadora,
       CAST(CASE L.Cod_Operadora WHEN 0 THEN 'SkyWave' WHEN 1 THEN 'SecTrack'
                                 WHEN 2 THEN 'Iridium' WHEN 3 THEN 'Satamat.'
                                 ELSE '' END AS VARCHAR(8)) AS Operadora,
       L.IdSequencia AS IdSequencia,
       L.DatahoraLES AS DatahoraLES,
       L.DataHoraCentral AS DataHoraCentral,
       L.MessageID AS MessageID,
       L.Tipo_Comunicacao AS Tipo_Comunicacao,
       CAST(CASE L.Tipo_Comunicacao WHEN 1 THEN 'Telecomando' WHEN 0 THEN 'Teleevento'
                                    ELSE '' END AS VARCHAR(11)) AS Tipo,
       L.Descricao AS Descricao
FROM tLogSatelite AS L;

------------------------------------------------------------------------
-- Map references
------------------------------------------------------------------------

CREATE TABLE tClasses (
    IdClasse    INTEGER PRIMARY KEY,
    Nome        VARCHAR(50) COLLATE Latin1_General_CI_AS NOT NULL,
    NomeArqBmp  VARCHAR(50) COLLATE Latin1_General_CI_AS,
    Visivel     SMALLINT
);

CREATE TABLE tRefer (
    IdRefer      INTEGER PRIMARY KEY,
    IdClasse     INTEGER,
    Nome         VARCHAR(50) COLLATE Latin1_General_CI_AS NOT NULL,
    RuaAv        VARCHAR(50) COLLATE Latin1_General_CI_AS,
    Numero       INTEGER,
    Complemento  VARCHAR(50) COLLATE Latin1_General_CI_AS,
    Bairro       VARCHAR(50) COLLATE Latin1_General_CI_AS,
    CEP          VARCHAR(9) COLLATE Latin1_General_CI_AS,
    Cidade       VARCHAR(50) COLLATE Latin1_General_CI_AS,
    UF           VARCHAR(2) COLLATE Latin1_General_CI_AS,
    Fone         VARCHAR(30) COLLATE Latin1_General_CI_AS,
    Latitude     FLOAT,
    Longitude    FLOAT,
    Observacao   VARCHAR(255) COLLATE Latin1_General_CI_AS
);

------------------------------------------------------------------------
-- Programmable functions and transition models
------------------------------------------------------------------------

CREATE TABLE tGrupoFuncProg (
    IdGrupoFuncProg  SMALLINT PRIMARY KEY,
    Descricao        VARCHAR(50) COLLATE Latin1_General_CI_AS
);

CREATE TABLE tFuncProg (
    IdFuncProg       INTEGER PRIMARY KEY,
    IdGrupoFuncProg  SMALLINT NOT NULL,
    Descricao        VARCHAR(50) COLLATE Latin1_General_CI_AS
);

-- Rules of a function. Criterio 0 always, 1 any condition, 2 all conditions;
-- TempoValidacao: seconds the conditions must hold.
CREATE TABLE tRegra (
    IdRegra         INTEGER PRIMARY KEY,
    IdFuncProg      INTEGER NOT NULL,
    Descricao       VARCHAR(50) COLLATE Latin1_General_CI_AS,
    Criterio        SMALLINT,
    TempoValidacao  INTEGER
);

CREATE TABLE tDef_Variavel (
    Variavel   SMALLINT PRIMARY KEY,
    Descricao  VARCHAR(50) COLLATE Latin1_General_CI_AS
);

CREATE TABLE tDef_Operador (
    Operador   SMALLINT PRIMARY KEY,
    Descricao  VARCHAR(50) COLLATE Latin1_General_CI_AS
);

CREATE TABLE tDef_Reacao (
    Reacao     SMALLINT PRIMARY KEY,
    Descricao  VARCHAR(50) COLLATE Latin1_General_CI_AS
);

-- Test conditions of a rule.
CREATE TABLE tCondicaoTeste (
    IdCondicao    SMALLINT NOT NULL,
    IdFuncProg    INTEGER NOT NULL,
    IdRegra       INTEGER NOT NULL,
    Variavel      SMALLINT,
    Operador      SMALLINT,
    ValOperando1  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    ValOperando2  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    ValOperando3  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    PRIMARY KEY (IdFuncProg, IdRegra, IdCondicao)
);

-- Execution conditions of a function.
CREATE TABLE tCondicaoTesteExec (
    IdCondicao    SMALLINT NOT NULL,
    IdFuncProg    INTEGER NOT NULL,
    Variavel      SMALLINT,
    Operador      SMALLINT,
    ValOperando1  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    ValOperando2  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    ValOperando3  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    PRIMARY KEY (IdFuncProg, IdCondicao)
);

-- Automatic reactions of a rule, and opening / closing reactions of a function.
CREATE TABLE tReacaoAuto (
    IdReacao       SMALLINT NOT NULL,
    IdFuncProg     INTEGER NOT NULL,
    IdRegra        INTEGER NOT NULL,
    Reacao         SMALLINT,
    ValParametro1  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    ValParametro2  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    ValParametro3  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    PRIMARY KEY (IdFuncProg, IdRegra, IdReacao)
);

CREATE TABLE tReacaoAutoAbertura (
    IdReacao       SMALLINT NOT NULL,
    IdFuncProg     INTEGER NOT NULL,
    Reacao         SMALLINT,
    ValParametro1  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    ValParametro2  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    ValParametro3  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    PRIMARY KEY (IdFuncProg, IdReacao)
);

CREATE TABLE tReacaoAutoFechamento (
    IdReacao       SMALLINT NOT NULL,
    IdFuncProg     INTEGER NOT NULL,
    Reacao         SMALLINT,
    ValParametro1  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    ValParametro2  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    ValParametro3  VARCHAR(255) COLLATE Latin1_General_CI_AS,
    PRIMARY KEY (IdFuncProg, IdReacao)
);

-- Transition models of trackers: which function each transition triggers.
CREATE TABLE tModTransicao (
    IdModTransicao  INTEGER PRIMARY KEY,
    Descricao       VARCHAR(50) COLLATE Latin1_General_CI_AS
);

CREATE TABLE tDef_ClasseTransicao (
    Classe     INTEGER PRIMARY KEY,
    Descricao  VARCHAR(50) COLLATE Latin1_General_CI_AS
);

CREATE TABLE tDef_Transicao (
    IdTransicao  INTEGER PRIMARY KEY,
    Descricao    VARCHAR(50) COLLATE Latin1_General_CI_AS,
    Classe       INTEGER
);

CREATE TABLE tModTransicao_Def_Transicao (
    IdModTransicao  INTEGER NOT NULL,
    IdTransicao     INTEGER NOT NULL,
    IdFuncProg      INTEGER,
    PRIMARY KEY (IdModTransicao, IdTransicao)
);

------------------------------------------------------------------------
-- Communication tests
------------------------------------------------------------------------

-- Status: an occurrence id (the test state's text); TesteCel1, TesteCel2,
-- TesteSat: 0 OK, 1 error, 2 running, 3 not done, 4 not applicable, 5 not chosen.
-- NomeRastreador: the tracker model's name as recorded when the test ran.
CREATE TABLE tTesteComunicacao (
    IdTeste         INTEGER PRIMARY KEY,
    IdTerminal      INTEGER NOT NULL,
    NomeRastreador  VARCHAR(25) COLLATE Latin1_General_CI_AS,
    IdTransp        INTEGER,
    IdUsuario       INTEGER,
    DataHoraInicio  DATETIME NOT NULL,
    DataHoraFim     DATETIME,
    Status          INTEGER,
    TesteCel1       SMALLINT,
    TesteCel2       SMALLINT,
    TesteSat        SMALLINT
);

-- A bulk load writes teleevents in time order: each terminal's entries then
-- arrive at the end of its part of this index, which is cheaper to keep up
-- during the load than to sort afterwards. The period index below, on the
-- contrary, sorts fast afterwards because its input is already in order.
CREATE INDEX ixTeleEventoTerminal ON tTeleEvento (IDTerminal, DataHoraEm);

-- @indexes: everything below is created after a bulk load.

CREATE INDEX ixTeleEventoDataHoraEm ON tTeleEvento (DataHoraEm);
-- The customs reports' arrival and next ignition-on: the earliest later
-- event of a terminal with a given ignition state, one seek each.
CREATE INDEX ixTeleEventoIgnicao ON tTeleEvento (IDTerminal, Ignicao, DataHoraEm);
-- A terminal's latest event of one code (the base it last confirmed, event
-- 68, for the hand-over report): one seek, the entries of equal keys being
-- in IDSequencia order.
CREATE INDEX ixTeleEventoEvento ON tTeleEvento (IDTerminal, Evento);
-- A few event codes of a vehicle over the period (the hand-over report's
-- 68-70, the thermometer events of the temperature report): one range
-- seek per vehicle and code instead of reading every event of the period.
-- The index above stays for the latest event, which its IDSequencia order
-- gives without a sort.
CREATE INDEX ixTeleEventoEventoEm ON tTeleEvento (IDTerminal, Evento, DataHoraEm);

CREATE INDEX ixExcecaoDataHoraEm ON tExcecao (DataHoraEm);
CREATE INDEX ixExcecaoDataHoraRec ON tExcecao (DataHoraRec);
-- Exceptions of one kind: the alarm and special-event reports (kinds 3
-- and 4 of the period) seek them by kind and time; the vehicle-alert and
-- other-alert reports, whose period is the teleevent's, start from the
-- alerts (kind 2, a small part of the teleevents) instead of reading every
-- teleevent of the period; the signal-change report seeks kind 2 by
-- reception time.
CREATE INDEX ixExcecaoTipoEm ON tExcecao (Excecao, DataHoraEm);
CREATE INDEX ixExcecaoTipoRec ON tExcecao (Excecao, DataHoraRec);
CREATE INDEX ixAutorizacaoDataHoraEm ON tAutorizacao (DataHoraEm);
CREATE INDEX ixMensagemRecDataHoraEm ON tMensagemRec (DataHoraEm);
CREATE INDEX ixMacroRecDataHoraEm ON tMacroRec (DataHoraEm);
CREATE INDEX ixAcompSequencia ON tAcomp (IdSequencia);
CREATE INDEX ixTeleComandoDataHoraEm ON tTeleComando (DataHoraEm);
-- The telecommand report walks the operator's vehicles and reads each
-- one's commands of the period: one range seek per vehicle, however many
-- years of commands the central keeps.
CREATE INDEX ixTeleComandoTerminal ON tTeleComando (IdTerminal, DataHoraEm);
-- Its configuration before each command: the terminal's latest earlier
-- position configuration, read backwards from the command's own.
CREATE INDEX ixCfgPosicaoTerminal ON tCfgPosicao (IdTerminal, IdSequencia);
CREATE INDEX ixLogOperacaoSequencia ON tLogOperacao (IdSequencia, Operacao);
CREATE INDEX ixLogSateliteDataHora ON tLogSatelite (DataHoraCentral);
CREATE INDEX ixUsuarioVeiculoTerminal ON tUsuarioVeiculo (IdTerminal);
CREATE INDEX ixUsuarioMaqLogin ON tUsuarioMaq (IdUsuario, DataHoraLogin);
CREATE INDEX ixTesteComunicacaoInicio ON tTesteComunicacao (DataHoraInicio);
CREATE INDEX ixVeiculoTransp ON tVeiculo (IDTransp);
CREATE INDEX ixRegraFuncProg ON tRegra (IdFuncProg);
-- The functions of a group: the programmable-function totals count per
-- group for every function printed, and the function lookup lists a group.
CREATE INDEX ixFuncProgGrupo ON tFuncProg (IdGrupoFuncProg);
