/*
 * Holds the fixed reference data of the demo database and writes it into the catalogue tables. The
 * constant arrays of highways with their towns, carriers, tracker plans and operators are handed
 * out as spans for the code that generates fleet and traffic. writeCatalogues fills the lookup
 * tables by calling one writer per subject area. Each writer prepares an Insert for a
 * parameterised statement and calls it with one argument per placeholder for each row. Nothing
 * here reads a seed or a date, so the catalogue rows are identical whatever DemoOptions are given.
 */
#include "embedded/DemoCatalogue.h"

#include "embedded/DemoWriter.h"

namespace rel::embedded::demo {

namespace {

// Highways the demo fleet drives on, with the towns along them.
constexpr Waypoint kDutra[] = {
    {-23.5163, -46.6048, "São Paulo/SP"},        {-23.4538, -46.5333, "Guarulhos/SP"},
    {-23.1896, -45.8841, "São José dos Campos/SP"}, {-23.0104, -45.5593, "Taubaté/SP"},
    {-22.8164, -45.1927, "Guaratinguetá/SP"},    {-22.4705, -44.4509, "Resende/RJ"},
    {-22.5202, -44.0996, "Volta Redonda/RJ"},    {-22.7592, -43.4510, "Nova Iguaçu/RJ"},
    {-22.8787, -43.2580, "Rio de Janeiro/RJ"},
};
// Each Waypoint is {latitude, longitude, town}, listed from one end of the road to the other;
// negative values place every point south of the equator and west of Greenwich. Routes share end
// towns at identical coordinates, so vehicles can meet at the same spot: Belo Horizonte is
// -19.9167, -43.9345 both here and at the end of kBr040. Curitiba is likewise shared by kRegis and
// kBr277. São Paulo, by contrast, uses a slightly different point on each route.
constexpr Waypoint kFernaoDias[] = {
    {-23.4800, -46.5800, "São Paulo/SP"},      {-23.3188, -46.5870, "Mairiporã/SP"},
    {-23.1171, -46.5563, "Atibaia/SP"},        {-22.9527, -46.5419, "Bragança Paulista/SP"},
    {-22.8543, -46.3178, "Extrema/MG"},        {-22.2266, -45.9389, "Pouso Alegre/MG"},
    {-21.6921, -45.2532, "Três Corações/MG"},  {-21.2453, -44.9997, "Lavras/MG"},
    {-20.6962, -44.8277, "Oliveira/MG"},       {-19.9678, -44.1983, "Betim/MG"},
    {-19.9167, -43.9345, "Belo Horizonte/MG"},
};
constexpr Waypoint kRegis[] = {
    {-23.5880, -46.7800, "São Paulo/SP"},  {-23.6489, -46.8521, "Embu das Artes/SP"},
    {-24.2766, -47.4600, "Miracatu/SP"},   {-24.4871, -47.8436, "Registro/SP"},
    {-24.7360, -48.1230, "Cajati/SP"},     {-24.7567, -48.5052, "Barra do Turvo/SP"},
    {-25.3050, -49.0550, "Campina Grande do Sul/PR"}, {-25.4284, -49.2733, "Curitiba/PR"},
};
constexpr Waypoint kAnhanguera[] = {
    {-23.5050, -46.7300, "São Paulo/SP"},   {-23.1857, -46.8978, "Jundiaí/SP"},
    {-22.9099, -47.0626, "Campinas/SP"},    {-22.5647, -47.4017, "Limeira/SP"},
    {-21.9962, -47.4258, "Pirassununga/SP"}, {-21.1775, -47.8103, "Ribeirão Preto/SP"},
};
constexpr Waypoint kBr101Sul[] = {
    {-27.5954, -48.5480, "Florianópolis/SC"}, {-27.6455, -48.6697, "Palhoça/SC"},
    {-28.4713, -49.0144, "Tubarão/SC"},       {-28.9356, -49.4918, "Araranguá/SC"},
    {-29.3334, -49.7333, "Torres/RS"},        {-29.8881, -50.2667, "Osório/RS"},
    {-30.0346, -51.2177, "Porto Alegre/RS"},
};
constexpr Waypoint kBr040[] = {
    {-22.8000, -43.3000, "Duque de Caxias/RJ"}, {-22.5046, -43.1823, "Petrópolis/RJ"},
    {-22.1165, -43.2092, "Três Rios/RJ"},       {-21.7642, -43.3503, "Juiz de Fora/MG"},
    {-21.2214, -43.7703, "Barbacena/MG"},       {-20.6603, -43.7861, "Conselheiro Lafaiete/MG"},
    {-19.9167, -43.9345, "Belo Horizonte/MG"},
};
constexpr Waypoint kBr060[] = {
    {-16.6869, -49.2648, "Goiânia/GO"},  {-16.3281, -48.9530, "Anápolis/GO"},
    {-16.0834, -48.5076, "Alexânia/GO"}, {-15.7939, -47.8828, "Brasília/DF"},
};
constexpr Waypoint kBr277[] = {
    {-25.4284, -49.2733, "Curitiba/PR"}, {-25.5302, -49.2030, "São José dos Pinhais/PR"},
    {-25.4744, -48.8345, "Morretes/PR"}, {-25.5205, -48.5095, "Paranaguá/PR"},
};

// Eight routes, each a highway name, an integer passed through as written (0 for Fernão Dias,
// BR-060 and Rod. do Café) and its waypoint array. The Régis Bittencourt and Dutra entries both
// name BR-116 but point at different waypoint lists.
constexpr Route kRoutes[] = {
    {"Rod. Presidente Dutra (BR-116)", 230, kDutra},
    {"Rod. Fernão Dias (BR-381)", 0, kFernaoDias},
    {"Rod. Régis Bittencourt (BR-116)", 270, kRegis},
    {"Rod. Anhanguera (SP-330)", 11, kAnhanguera},
    {"BR-101", 205, kBr101Sul},
    {"Rod. Washington Luiz (BR-040)", 110, kBr040},
    {"BR-060", 0, kBr060},
    {"Rod. do Café (BR-277)", 0, kBr277},
};

// Five carriers, ids 1 to 5 with a three-letter code, home city, state and a two-digit string that
// matches the telephone area code of that city. Belo Horizonte and Ipatinga both give "31". The
// final flag is true only for carrier 3.
constexpr Carrier kCarriers[] = {
    {1, "Translog Cargas Ltda", "TLG", "Guarulhos", "SP", "11", false},
    {2, "Expresso São Jorge Transportes", "ESJ", "Campinas", "SP", "19", false},
    {3, "Rodofrio Logística Refrigerada", "RDF", "Curitiba", "PR", "41", true},
    {4, "TransBrasil Rodoviário S.A.", "TBR", "Belo Horizonte", "MG", "31", false},
    {5, "Vale do Aço Transportes", "VDA", "Ipatinga", "MG", "31", false},
};

// Cycled over the vehicles: every technology and operator appears in any
// fleet of 13 vehicles or more.
constexpr TrackerPlan kTrackerPlans[] = {
    {1450, 2, 41, 0, -1},  // GSM, Tim
    {1454, 2, 36, 15, -1}, // two chips, Claro + Vivo
    {1460, 6, 15, 0, 0},   // SkyWave + Vivo
    {4450, 3, 31, 0, -1},  // CDMA, Oi
    {4460, 6, 41, 0, 1},   // SecTrack + Tim
    {4480, 6, 36, 0, 2},   // Iridium + Claro
    {1460, 6, 31, 0, 3},   // Satamatics + Oi
    {4454, 2, 41, 36, -1}, // two chips, Tim + Claro
    {5400, 2, 15, 0, -1},  // GSM with thermometer, Vivo
    {1464, 6, 41, 15, 0},  // SkyWave, two chips
    {1310, 1, 41, 0, -1},  // old AMPS tracker
    {2000, 5, 0, 0, -1},   // radio
    {1410, 2, 31, 0, -1},
};

// Eight operators with ids 1 to 8; in every row the third and fourth fields hold the same string.
// Row 6 starts its attempt field at kMaxLoginAttempts, the same value writeRegisterCatalogues
// stores in the TentativaLogin counter. Rows 6 and 7 carry 254 and 253 where all others carry 1.
// The last field is a six-bit mask whose lowest bit is clear in every row.
constexpr Operator kOperators[] = {
    {1, "Marta Oliveira", "gerente", "gerente", 2, 1, 0, 1, 0b111110},
    {2, "Carlos Souza", "supervisor", "supervisor", 1, 1, 0, 1, 0b111110},
    {3, "João da Silva", "operador", "operador", 0, 1, 0, 1, 0b001110},
    {4, "Beatriz Lima", "operadora", "operadora", 0, 1, 0, 1, 0b111000},
    {5, "Pedro Santos", "semrelatorio", "semrelatorio", 0, 1, 0, 0, 0b000010},
    {6, "Lucas Pereira", "bloqueado", "bloqueado", 0, 254, kMaxLoginAttempts, 1, 0b000010},
    {7, "Rita Alves", "excluido", "excluido", 1, 253, 0, 1, 0b000010},
    {8, "Divireve", "divireve", "divireve", 2, 1, 0, 1, 0b111110},
};

// A numeric code paired with its display text, the shape shared by every two-column lookup table
// written below.
struct Coded {
    int code;
    const char* text;
};

// Runs sql once per element of rows, binding code, text and the same tratavel string to three
// placeholders in that order. Because the flag is a parameter rather than part of the SQL, one
// statement text can fill a table in two batches, for example handled rows with "S" and plain rows
// with "N".
void writeCoded(sqlite3* db, const char* sql, std::span<const Coded> rows, const char* tratavel)
{
    Insert insert(db, sql);
    for (const Coded& r : rows)
        insert(r.code, r.text, tratavel);
}

// Fills tMensagem with the message catalogue. Sentido splits the rows into TC entries (Bloqueio
// through TrocaOperadora) and TE entries. Only Autorizacao, Ocorrencia and Evento are marked
// Tratavel "S", and only Evento has TipoMsg 1. Row 141 is written as a literal code, while the
// other rows use msg constants.
void writeMessages(sqlite3* db)
{
    struct Message {
        int code;
        const char* text;
        const char* direction;
        int type;
        const char* tratavel;
    };
    constexpr Message rows[] = {
        {msg::Bloqueio, "Bloqueio", "TC", 0, "N"},
        {msg::Desbloqueio, "Desbloqueio", "TC", 0, "N"},
        {msg::MensagemLivreEnv, "Mensagem Livre", "TC", 0, "N"},
        {msg::MensagemFormatadaEnv, "Mensagem Formatada", "TC", 0, "N"},
        {msg::ConfigPosicao, "Configuração de Posição Automática", "TC", 0, "N"},
        {msg::TrocaGRisco, "Troca de Gerenciadora de Risco", "TC", 0, "N"},
        {msg::SolicitaPosicao, "Solicitação de Posição", "TC", 0, "N"},
        {msg::AtualizaVersao, "Atualização de Versão", "TC", 0, "N"},
        {msg::AutorizaAbertura, "Autorização de Abertura de Baú", "TC", 0, "N"},
        {msg::TrocaOperadora, "Troca de Operadora Celular", "TC", 0, "N"},
        {msg::AlertaTeste, "Alerta de Teste", "TE", 0, "N"},
        {msg::Posicao, "Posição Automática", "TE", 0, "N"},
        {141, "Posição Solicitada", "TE", 0, "N"},
        {msg::MensagemSatelite, "Mensagem Satélite", "TE", 0, "N"},
        {msg::Autorizacao, "Solicitação de Autorização", "TE", 0, "S"},
        {msg::Ocorrencia, "Ocorrência", "TE", 0, "S"},
        {msg::Evento, "Evento", "TE", 1, "S"},
        {msg::MensagemLivreRec, "Mensagem Livre", "TE", 0, "N"},
        {msg::MensagemFormatadaRec, "Mensagem Formatada", "TE", 0, "N"},
        {msg::SinalVida, "Sinal de Vida", "TE", 0, "N"},
    };
    // The five placeholders bind in the field order of Message, so reordering that struct would
    // also require reordering this column list.
    Insert insert(db, "INSERT INTO tMensagem (CodMsg, Descricao, Sentido, TipoMsg, Tratavel) VALUES (?,?,?,?,?)");
    for (const Message& m : rows)
        insert(m.code, m.text, m.direction, m.type, m.tratavel);
}

// Fills tEvento with handled events (Tratavel "S") and plain events ("N") through the same
// statement. The plain list gives the text "Temperatura e Umidade" to two distinct codes, Umidade
// and TemperaturaUmidade, so the code rather than the description is what distinguishes them.
void writeEvents(sqlite3* db)
{
    constexpr Coded handled[] = {
        {2, "Botão de Pânico"}, {3, "Violação do Painel"}, {6, "Excesso de Velocidade"},
        {7, "Parada Indevida"}, {8, "Desvio de Rota"}, {9, "Bateria Desconectada"},
        {10, "Antena GPS Desconectada"}, {12, "Porta do Motorista Aberta"},
        {13, "Abertura de Baú"}, {evt::Desengate, "Desengate de Carreta"},
        {514, "Troca de Sinal - Central Principal"}, {515, "Troca de Sinal - Central Secundária"},
        {516, "Perda de Sinal da Central"}, {517, "Retorno de Sinal da Central"},
        {518, "Troca de Sinal por Falha"}, {519, "Troca de Sinal Manual"}, {520, "Troca de Sinal Programada"},
    };
    constexpr Coded plain[] = {
        {evt::IgnicaoLigada, "Ignição Ligada"}, {evt::IgnicaoDesligada, "Ignição Desligada"},
        {evt::Chegada, "Chegada"}, {evt::Partida, "Partida"}, {evt::FechamentoBau, "Fechamento de Baú"},
        {evt::Engate, "Engate de Carreta"}, {evt::Temperatura, "Temperatura"},
        {evt::ConfirmaGRisco, "Confirmação de Troca de Gerenciadora"},
        {evt::DesconexaoGRisco, "Troca de Gerenciadora - Desconexão"},
        {evt::ConexaoGRisco, "Troca de Gerenciadora - Conexão"},
        {evt::Umidade, "Temperatura e Umidade"}, {evt::TemperaturaUmidade, "Temperatura e Umidade"},
    };
    const char* sql = "INSERT INTO tEvento (Evento, Descricao, Tratavel) VALUES (?,?,?)";
    writeCoded(db, sql, handled, "S");
    writeCoded(db, sql, plain, "N");

    struct Custom {
        int id;
        int system;
        const char* text;
    };
    // Custom events are identified by id together with system. System 1 uses ids 1, 7, 16, 21, 26,
    // 31 and 40, and system 0 uses ids 3 and 5.
    constexpr Custom custom[] = {
        {1, 1, "Parada em Área de Risco"}, {7, 1, "Parada Prolongada"}, {16, 1, "Entrada em Cerca"},
        {21, 1, "Saída de Cerca"},         {26, 1, "Jammer Detectado"}, {31, 1, "Violação do Sensor de Engate"},
        {40, 1, "Motorista Identificado"}, {3, 0, "Desvio de Rota do Cliente"}, {5, 0, "Atraso na Entrega"},
    };
    // Tratavel is fixed to 'S' inside the SQL, so only the three Custom fields are bound per row.
    Insert insert(db, "INSERT INTO tEventoPersonalizado (IdEvento, Sistema, Descricao, Tratavel) VALUES (?,?,?,'S')");
    for (const Custom& c : custom)
        insert(c.id, c.system, c.text);
}

// Fills tOcorrencia with codes 1 to 12 marked handled and the internal codes 150 and 200 to 204
// marked not handled. The 200 to 204 block covers the outcomes of a communication test. It then
// fills tAutorizacaoTipos with the seven authorisation causes, all marked handled.
void writeOccurrences(sqlite3* db)
{
    constexpr Coded handled[] = {
        {1, "Botão de Pânico Acionado"}, {2, "Violação do Baú"}, {3, "Sensor de Porta Aberto"},
        {4, "Perda de Sinal GPS"},       {5, "Antena GPS Desconectada"}, {6, "Bateria Principal Desconectada"},
        {7, "Excesso de Velocidade"},    {8, "Parada Não Programada"},   {9, "Desvio de Rota"},
        {10, "Jammer Detectado"},        {11, "Desengate Não Autorizado"}, {12, "Temperatura Fora da Faixa"},
    };
    constexpr Coded internal[] = {
        {150, "Ocorrência Interna da Central"}, {200, "Teste Iniciado"},
        {201, "Teste Concluído com Sucesso"},   {202, "Teste Concluído com Falhas"},
        {203, "Teste Cancelado pelo Operador"}, {204, "Teste Sem Resposta do Rastreador"},
    };
    const char* sql = "INSERT INTO tOcorrencia (IdOcorrencia, Descricao, Tratavel) VALUES (?,?,?)";
    writeCoded(db, sql, handled, "S");
    writeCoded(db, sql, internal, "N");

    constexpr Coded causes[] = {
        {1, "Abertura de Baú"},     {2, "Interrupção de Viagem"}, {3, "Desativação do Rastreador"},
        {4, "Deslacre de Baú"},     {5, "Deslacre de Veículo"},   {6, "Deslacre de Carreta"},
        {7, "Chegada ao Destino"},
    };
    writeCoded(db, "INSERT INTO tAutorizacaoTipos (IdAutorizacao, Descricao, Tratavel) VALUES (?,?,?)", causes, "S");
}

// Writes the tracker model names, peripheral types, risk-management bases, centrals and the login
// counter. Every model number used in kTrackerPlans (1310, 1410, 1450, 1454, 1460, 1464, 2000,
// 4450, 4454, 4460, 4480, 5400) has a name row here, so a new plan model needs one added as well.
void writeRegisterCatalogues(sqlite3* db)
{
    constexpr Coded models[] = {
        {0, "Rotaxis"},          {310, "Kv 310"},           {1310, "Kv 1310"},
        {1410, "Kv 1410"},       {1450, "Kv 1450 GSM"},     {1454, "Kv 1454 GSM Dual"},
        {1460, "Kv 1460 D+"},    {1464, "Kv 1464 D+ Dual"}, {1480, "Kv 1480 Iridium"},
        {2000, "Kv 2000 Rádio"}, {3000, "Kv 3000"},         {4450, "Kv 4450 CDMA"},
        {4454, "Kv 4454 Dual"},  {4460, "Kv 4460 D+"},      {4480, "Kv 4480 Iridium"},
        {5400, "Kv 5400 Termo"},
    };
    Insert model(db, "INSERT INTO tRastreador (Rastreador, NomeRastreador) VALUES (?,?)");
    for (const Coded& m : models)
        model(m.code, m.text);

    constexpr Coded peripheralTypes[] = {
        {1, "Sensor de Porta"}, {2, "Termômetro"}, {3, "Teclado"}, {4, "Trava de Baú"}, {5, "Sensor de Engate"},
    };
    Insert type(db, "INSERT INTO tTipoPerifericos (tipo, descricao) VALUES (?,?)");
    for (const Coded& t : peripheralTypes)
        type(t.code, t.text);

    constexpr Coded bases[] = {
        {1, "Buonny Gerenciamento de Risco"}, {2, "Pamcary"},    {3, "Opentech"},
        {4, "Angellira"},                     {5, "Tecnorisk"},  {12, "GR Sul Monitoramento"},
    };
    Insert base(db, "INSERT INTO tGRisco (IdBase, Descricao) VALUES (?,?)");
    for (const Coded& b : bases)
        base(b.code, b.text);

    // Exactly one central, id 1, has EstaCentral set to 1; the two others are written with 0.
    Insert central(db, "INSERT INTO tCentral (IdCentral, Nome, IP, EstaCentral) VALUES (?,?,?,?)");
    central(1, "Central Corvanta São Paulo", "10.0.0.1", 1);
    central(2, "Central Cliente Rodofrio", "10.20.0.5", 0);
    central(3, "Central Cliente Vale do Aço", "10.30.0.7", 0);

    // Stores the same kMaxLoginAttempts constant that operator 6 starts with, so that operator's
    // attempt count already equals the stored limit.
    Insert counter(db, "INSERT INTO tContador (NomeCont, Valor) VALUES (?,?)");
    counter("TentativaLogin", kMaxLoginAttempts);
}

// Writes five reference classes, of which only class 4 has Visivel 0, followed by the named
// reference points.
void writeReferences(sqlite3* db)
{
    Insert cls(db, "INSERT INTO tClasses (IdClasse, Nome, NomeArqBmp, Visivel) VALUES (?,?,?,?)");
    cls(1, "Clientes", "cliente.bmp", 1);
    cls(2, "Postos de Combustível", "posto.bmp", 1);
    cls(3, "Bases Operacionais", "base.bmp", 1);
    cls(4, "Áreas de Risco", "risco.bmp", 0);
    cls(5, "Pátios e Estacionamentos", "patio.bmp", 1);

    // A class of std::nullopt marks a point with no class; the last two entries of points use it.
    struct Point {
        std::optional<int> cls;
        const char* name;
        const char* street;
        int number;
        const char* complement;
        const char* district;
        const char* cep;
        const char* city;
        const char* uf;
        double lat, lon;
        const char* note;
    };
    // Nineteen points in total: five in class 1, four each in classes 2 and 3, two each in classes
    // 4 and 5, and two without a class. Many reuse a route waypoint exactly; for example, Posto
    // Graal Resende sits at Dutra's Resende point, -22.4705, -44.4509.
    const Point points[] = {
        {1, "CD Guarulhos", "Rod. Presidente Dutra", 225, "Galpão 3", "Jardim Presidente Dutra", "07034-000",
         "Guarulhos", "SP", -23.4538, -46.5333, "Recebimento das 06h às 22h. Agendar pelo portal."},
        {1, "Atacadão Taubaté", "Av. Charles Schnneider", 1700, "", "Barranco", "12040-001", "Taubaté", "SP",
         -23.0104, -45.5593, ""},
        {1, "Porto de Paranaguá - Terminal 2", "Av. Portuária", 0, "Portão 4", "Dom Pedro II", "83221-570",
         "Paranaguá", "PR", -25.5205, -48.5095, "Exige agendamento e lacre conferido na entrada."},
        {1, "Ceasa Minas", "Rod. BR-040", 688, "Pavilhão B", "Guanabara", "32145-900", "Contagem", "MG", -19.8870,
         -44.0290, ""},
        {1, "Frigorífico Serra Gaúcha", "Rua Júlio de Castilhos", 455, "", "Centro", "93010-050", "Porto Alegre",
         "RS", -30.0346, -51.2177, "Câmara fria a -18 °C. Descarga somente com temperatura registrada."},
        {2, "Posto Graal Resende", "Rod. Presidente Dutra", 311, "km 311", "Paraíso", "27537-000", "Resende", "RJ",
         -22.4705, -44.4509, "Estacionamento vigiado 24h."},
        {2, "Posto Rodoserv Atibaia", "Rod. Fernão Dias", 37, "km 37", "Portão", "12952-000", "Atibaia", "SP",
         -23.1171, -46.5563, ""},
        {2, "Posto Túlio Registro", "Rod. Régis Bittencourt", 449, "km 449", "Vila Tupi", "11900-000", "Registro",
         "SP", -24.4871, -47.8436, ""},
        {2, "Posto Alexânia", "BR-060", 56, "km 56", "Zona Rural", "72930-000", "Alexânia", "GO", -16.0834,
         -48.5076, ""},
        {3, "Base Translog Guarulhos", "Rua Anápolis", 250, "", "Cumbica", "07220-030", "Guarulhos", "SP",
         -23.4350, -46.4800, "Base principal. Oficina e abastecimento."},
        {3, "Base Expresso São Jorge", "Rod. Anhanguera", 104, "km 104", "Jardim Nova Europa", "13065-000",
         "Campinas", "SP", -22.9099, -47.0626, ""},
        {3, "Base Rodofrio Curitiba", "Rua João Bettega", 3500, "", "Cidade Industrial", "81350-000", "Curitiba",
         "PR", -25.4284, -49.2733, "Pátio com tomadas para baú frigorífico."},
        {3, "Base TransBrasil Betim", "Av. Juiz Marco Túlio Isaac", 1700, "", "Jardim Piemonte", "32689-330",
         "Betim", "MG", -19.9678, -44.1983, ""},
        {4, "Serra do Cafezal", "Rod. Régis Bittencourt", 350, "km 344 a 357", "", "", "Miracatu", "SP", -24.2766,
         -47.4600, "Trecho de serra; evitar parada entre 22h e 05h."},
        {4, "Trevo de Nova Iguaçu", "Rod. Presidente Dutra", 170, "km 170", "", "", "Nova Iguaçu", "RJ", -22.7592,
         -43.4510, "Área de risco: roubo de carga."},
        {5, "Pátio Fernão Dias Extrema", "Rod. Fernão Dias", 946, "km 946", "Distrito Industrial", "37640-000",
         "Extrema", "MG", -22.8543, -46.3178, ""},
        {5, "Estacionamento Ponto Certo Osório", "BR-101", 92, "km 92", "Caiu do Céu", "95520-000", "Osório", "RS",
         -29.8881, -50.2667, ""},
        {std::nullopt, "Cliente Sem Classe - Anápolis", "Av. Brasil", 5000, "", "Distrito Agroindustrial",
         "75132-000", "Anápolis", "GO", -16.3281, -48.9530, "Ponto ainda não classificado."},
        {std::nullopt, "Oficina Três Corações", "Av. Deputado Renato Azeredo", 1200, "", "Centro", "37410-000",
         "Três Corações", "MG", -21.6921, -45.2532, ""},
    };
    Insert insert(db, "INSERT INTO tRefer (IdClasse, Nome, RuaAv, Numero, Complemento, Bairro, CEP, Cidade, UF, Fone, "
                      "Latitude, Longitude, Observacao) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?)");
    // Phone numbers are generated in array order by incrementing this counter. The first point
    // gets "(11) 32100000", the second "(11) 32100001", and the nineteenth "(11) 32100018". Every
    // point gets the "11" prefix whatever its city.
    int phone = 32100000;
    for (const Point& p : points)
        insert(p.cls, p.name, p.street, p.number, p.complement, p.district, p.cep, p.city, p.uf,
               "(11) " + std::to_string(phone++), p.lat, p.lon, p.note);
}

// Writes the building blocks of programmable functions: variables 1 to 6, operators 1 to 5 and
// reactions 1 to 5. Then come three groups, six functions each tied to a group, rules per
// function, test conditions, automatic reactions and transition models. Rows refer to each other
// only through these hard-coded ids.
void writeProgrammableFunctions(sqlite3* db)
{
    Insert variable(db, "INSERT INTO tDef_Variavel (Variavel, Descricao) VALUES (?,?)");
    for (const Coded& v : std::initializer_list<Coded>{{1, "Velocidade"}, {2, "Ignição"}, {3, "Tempo Parado"},
                                                       {4, "Entrada Digital 1"}, {5, "Temperatura do Baú"},
                                                       {6, "Dentro de Cerca"}})
        variable(v.code, v.text);
    Insert op(db, "INSERT INTO tDef_Operador (Operador, Descricao) VALUES (?,?)");
    for (const Coded& o : std::initializer_list<Coded>{{1, "Igual a"}, {2, "Maior que"}, {3, "Menor que"},
                                                       {4, "Entre"}, {5, "Diferente de"}})
        op(o.code, o.text);
    Insert reaction(db, "INSERT INTO tDef_Reacao (Reacao, Descricao) VALUES (?,?)");
    for (const Coded& r : std::initializer_list<Coded>{{1, "Enviar Alerta à Central"}, {2, "Bloquear Veículo"},
                                                       {3, "Acionar Sirene"}, {4, "Enviar Mensagem ao Motorista"},
                                                       {5, "Alterar Intervalo de Posição"}})
        reaction(r.code, r.text);

    Insert group(db, "INSERT INTO tGrupoFuncProg (IdGrupoFuncProg, Descricao) VALUES (?,?)");
    group(1, "Segurança");
    group(2, "Logística");
    group(3, "Frio");
    Insert function(db, "INSERT INTO tFuncProg (IdFuncProg, IdGrupoFuncProg, Descricao) VALUES (?,?,?)");
    function(1, 1, "Pânico com Bloqueio");
    function(2, 1, "Parada em Área de Risco");
    function(3, 2, "Excesso de Velocidade");
    function(4, 2, "Aviso de Chegada");
    function(5, 3, "Temperatura Fora da Faixa");
    function(6, 3, "Porta Aberta com Baú Refrigerado");

    // Six rules across functions 1, 2, 3, 5 and 6; function 3 has two rules (ids 3 and 4). The
    // last column is a time value, 600 for the ten-minute stop and 30 for the 90 km/h rule.
    Insert rule(db, "INSERT INTO tRegra (IdRegra, IdFuncProg, Descricao, Criterio, TempoValidacao) VALUES (?,?,?,?,?)");
    rule(1, 1, "Bloqueio imediato", 0, 0);
    rule(2, 2, "Parada acima de 10 minutos", 2, 600);
    rule(3, 3, "Velocidade acima de 90 km/h", 1, 30);
    rule(4, 3, "Velocidade acima de 110 km/h", 1, 0);
    rule(5, 5, "Temperatura acima de -12 °C", 2, 0);
    rule(6, 6, "Porta aberta em movimento", 9, 0);

    // Rows are keyed by condition number within function and rule, and their Variavel and Operador
    // values are codes from the tables above. For example, condition 1 of rule 3 is variable 1
    // (Velocidade), operator 2 (Maior que), operand "90", which matches the rule's text. Rule 5
    // pairs variable 5 (Temperatura do Baú) with operator 4 (Entre) and operands "-12" and "8".
    Insert condition(db, "INSERT INTO tCondicaoTeste (IdCondicao, IdFuncProg, IdRegra, Variavel, Operador, "
                         "ValOperando1, ValOperando2, ValOperando3) VALUES (?,?,?,?,?,?,?,?)");
    condition(1, 1, 1, 4, 1, "1", "", "");
    condition(1, 2, 2, 3, 2, "600", "", "");
    condition(2, 2, 2, 6, 1, "1", "", "");
    condition(1, 3, 3, 1, 2, "90", "", "");
    condition(1, 3, 4, 1, 2, "110", "", "");
    condition(2, 3, 4, 2, 1, "1", "", "");
    condition(1, 5, 5, 5, 4, "-12", "8", "");
    condition(2, 5, 5, 2, 1, " ", " ", " ");
    condition(1, 6, 6, 4, 9, "1", "", "");

    // Execution conditions are keyed by condition number and function only, without a rule id.
    Insert exec(db, "INSERT INTO tCondicaoTesteExec (IdCondicao, IdFuncProg, Variavel, Operador, ValOperando1, "
                    "ValOperando2, ValOperando3) VALUES (?,?,?,?,?,?,?)");
    exec(1, 2, 6, 1, "1", "", "");
    exec(1, 3, 2, 1, "1", "", "");
    exec(1, 5, 2, 1, "1", "", "");
    exec(2, 5, 5, 9, "0", "", "");

    // Automatic reactions per function and rule, with reaction codes from tDef_Reacao. Rule 1 has
    // two: reaction 2 (Bloquear Veículo) and then reaction 1 (Enviar Alerta à Central) with the
    // parameter "Pânico".
    Insert reactionOfRule(db, "INSERT INTO tReacaoAuto (IdReacao, IdFuncProg, IdRegra, Reacao, ValParametro1, "
                              "ValParametro2, ValParametro3) VALUES (?,?,?,?,?,?,?)");
    reactionOfRule(1, 1, 1, 2, "", "", "");
    reactionOfRule(2, 1, 1, 1, "Pânico", "", "");
    reactionOfRule(1, 2, 2, 1, "Parada em área de risco", "", "");
    reactionOfRule(1, 3, 3, 4, "Reduza a velocidade", "", "");
    reactionOfRule(1, 3, 4, 1, "Velocidade excessiva", "110", "");
    reactionOfRule(1, 5, 5, 1, "Temperatura fora da faixa", "-12", "8");

    // Opening and closing reactions are keyed by reaction number and function, without a rule.
    Insert opening(db, "INSERT INTO tReacaoAutoAbertura (IdReacao, IdFuncProg, Reacao, ValParametro1, "
                       "ValParametro2, ValParametro3) VALUES (?,?,?,?,?,?)");
    opening(1, 1, 3, "30", "", "");
    opening(1, 2, 5, "1", "", "");
    opening(1, 5, 5, "2", "", "");
    Insert closing(db, "INSERT INTO tReacaoAutoFechamento (IdReacao, IdFuncProg, Reacao, ValParametro1, "
                       "ValParametro2, ValParametro3) VALUES (?,?,?,?,?,?)");
    closing(1, 2, 5, "4", "", "");
    closing(1, 4, 4, "Chegada registrada", "", "");
    closing(1, 5, 5, "4", "", "");

    // Three transition models; model 3 receives no rows in the link table below, in line with its
    // description.
    Insert model(db, "INSERT INTO tModTransicao (IdModTransicao, Descricao) VALUES (?,?)");
    model(1, "Padrão Carga Seca");
    model(2, "Padrão Frigorífico");
    model(3, "Modelo sem Transições");
    Insert transitionClass(db, "INSERT INTO tDef_ClasseTransicao (Classe, Descricao) VALUES (?,?)");
    transitionClass(1, "Ignição");
    transitionClass(2, "Cercas");
    transitionClass(3, "Sensores");
    Insert transition(db, "INSERT INTO tDef_Transicao (IdTransicao, Descricao, Classe) VALUES (?,?,?)");
    transition(1, "Ignição Ligada", 1);
    transition(2, "Ignição Desligada", 1);
    transition(3, "Entrada em Cerca", 2);
    transition(4, "Saída de Cerca", 2);
    transition(5, "Porta Aberta", 3);
    transition(6, "Pânico", 3);
    // Each link ties a transition of a model to the function it starts. Transition 6 (Pânico)
    // starts function 1 in both model 1 and model 2.
    Insert link(db, "INSERT INTO tModTransicao_Def_Transicao (IdModTransicao, IdTransicao, IdFuncProg) VALUES (?,?,?)");
    link(1, 1, 3);
    link(1, 2, 4);
    link(1, 3, 2);
    link(1, 6, 1);
    link(2, 1, 5);
    link(2, 4, 4);
    link(2, 5, 6);
    link(2, 6, 1);
}

// Writes the field-type table once for each console type, giving 25 rows, and then three macros
// with their fields. Each macro's first field is type 1, the title, which has size 0 and is not
// editable. The remaining fields refer to types 2 to 5 by code. Macro 3 is the only one for
// console type 2.
void writeMacros(sqlite3* db)
{
    Insert macro(db, "INSERT INTO tCfgMacro (idMacro, Hash, Titulo, Terminal) VALUES (?,?,?,?)");
    Insert field(db, "INSERT INTO tCfgMacroCampos (idMacro, Tipo, Nome, Lin, Col, Alin) VALUES (?,?,?,?,?,?)");
    Insert type(db, "INSERT INTO tMacroCampos (Tipo, Terminal, Descricao, Tam, Edit) VALUES (?,?,?,?,?)");
    // Field types, the same for every console type (1..5): size and editability.
    for (int terminal = 1; terminal <= 5; ++terminal) {
        type(1, terminal, "Título", 0, 0);
        type(2, terminal, "Placa", 7, 1);
        type(3, terminal, "Texto Curto", 20, 1);
        type(4, terminal, "Número", 6, 1);
        type(5, terminal, "Texto Longo", 75, 1);
    }
    macro(1, "3F2A9C0D5E7B41A8B6C2D9E0F1A2B3C4", "Início de Viagem", 1);
    field(1, 1, "INICIO DE VIAGEM", 1, 12, 0);
    field(1, 2, "Placa:", 2, 1, 0);
    field(1, 3, "Destino:", 3, 1, 1);
    field(1, 4, "NF:", 5, 1, 0);
    macro(2, "7C1E4B2F9A0D4E6B8C3A5F7E9D1B2C40", "Entrega Realizada", 1);
    field(2, 1, "ENTREGA REALIZADA", 1, 12, 0);
    field(2, 4, "Nota Fiscal:", 2, 1, 0);
    field(2, 3, "Recebedor:", 3, 1, 0);
    field(2, 5, "Obs:", 4, 1, 0);
    macro(3, "B5D8E2A14C7F4A9E8D6C3B2A1F0E9D87", "Parada Programada", 2);
    field(3, 1, "PARADA", 1, 1, 0);
    field(3, 3, "Local:", 2, 1, 0);
    field(3, 4, "Minutos:", 3, 1, 0);
}

} // namespace

// These accessors return spans over arrays with static storage, so the spans stay valid for the
// whole run of the program.
std::span<const Route> routes() { return kRoutes; }
std::span<const Carrier> carriers() { return kCarriers; }
std::span<const TrackerPlan> trackerPlans() { return kTrackerPlans; }
std::span<const Operator> operators() { return kOperators; }

// Runs every catalogue writer in a fixed order on an already open database whose tables must
// exist. Within writeProgrammableFunctions, groups are written before the functions that name
// them.
void writeCatalogues(sqlite3* db)
{
    writeMessages(db);
    writeEvents(db);
    writeOccurrences(db);
    writeRegisterCatalogues(db);
    writeReferences(db);
    writeProgrammableFunctions(db);
    writeMacros(db);
}

} // namespace rel::embedded::demo
