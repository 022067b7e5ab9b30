// What each builder sends is the statement of the corpus
// (tests/embedded/corpus), which corpus_test runs on the demo database: for
// given criteria, the builder's query holds exactly the corpus text with
// the fragments those criteria choose. Add a row per builder and per
// fragment worth seeing.
#include "reports/ReportsTestSupport.h"

#include "embedded/CorpusText.h"
#include "reports/frame/TfrmPntRef.h"
#include "reports/frame/TfrmRelatClasse.h"
#include "reports/frame/TfrmRelatPerifericos.h"
#include "reports/frame/TfrmRelatVeic.h"
#include "reports/messages/TfrmRelatAlerta.h"
#include "reports/messages/TfrmRelatAuto.h"
#include "reports/messages/TfrmRelatBloq.h"
#include "reports/messages/TfrmRelatOutAlerta.h"
#include "reports/messages/TfrmRelatTcmd.h"
#include "reports/messages/TfrmRelatMens.h"
#include "reports/messages/TfrmRelatMensER.h"
#include "reports/messages/TfrmRelatMensF.h"
#include "reports/messages/TfrmRelatMensFEnv.h"
#include "reports/messages/TfrmRelatMensR.h"
#include "reports/messages/TfrmRelatRecibo.h"
#include "reports/operations/FuncProg.h"
#include "reports/operations/TfrmComunicPos.h"
#include "reports/operations/TfrmOperadores.h"
#include "reports/operations/TfrmRelRFB.h"
#include "reports/operations/TfrmRelatEstatisticaSat.h"
#include "reports/operations/TfrmRelatTempAtend.h"
#include "reports/operations/TfrmRelatTransicao.h"
#include "reports/operations/TfrmRelatTrocaSinalCM.h"
#include "reports/operations/TfrmTestesComunicacao.h"
#include "reports/tracking/TfrmRelatEven.h"
#include "reports/tracking/TfrmRelatIgnicao.h"
#include "reports/tracking/TfrmRelatPos.h"
#include "reports/tracking/TfrmRelatTemper.h"
#include "reports/tracking/TfrmRelatTrocaGRisco.h"

#include <map>

namespace rel::reports::testing {
namespace {

// One row of the parameterised test: the criteria setter runs first, then the builder, and the SQL
// left in the named query is compared with the corpus file. Several rows share a builder but check
// different queries it fills; every Funcoes row runs CarregaQryFuncProg and reads a different
// query.
struct CorpusCase {
    const char* name;
    // The BuildResult is ignored by the test: only the statement left in the query named below is
    // compared, even when the builder finds no rows.
    data::BuildResult (*builder)(data::TDMprincipal&);
    // Mutates the shared criteria values before the builder reads them; rows that keep the
    // window's defaults pass `nothing`.
    void (*criteria)(data::CriteriaValues&);
    const char* query;     // the data module's query the builder fills
    const char* corpus;    // file under tests/embedded/corpus
    // Parsed by fragmentsOf into a name-to-number map; an empty string gives an empty map, so the
    // corpus text is taken with no fragment chosen.
    const char* fragments; // "Name=alternative,..." chosen by those criteria
};

// Gives gtest a readable parameter in failure messages, the row's name, instead of a dump of the
// struct's bytes.
std::ostream& operator<<(std::ostream& os, const CorpusCase& c) { return os << c.name; }

// Criteria setter for rows that expect the statement the default criteria produce.
void nothing(data::CriteriaValues&) {}
// The teleevent selection the alert corpus names.
const data::CodeList kEventos{2, 3, 6, 7, 8, 9, 2007, 1003, 514, 515, 516, 517, 518, 519, 520};
// Occurrence codes for ListaOcorrencias: together with kEventos the alert corpus expects
// Selecao=1, with kEventos alone Selecao=2, and with these alone Selecao=3.
const data::CodeList kOcorrencias{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
// Filling the carrier box is what the rows' fragments depend on: rows using "Transportes Alfa",
// "Alfa" or "Beta Log" all expect Transp=1, so the particular name does not change the expected
// text.
void oneCarrier(data::CriteriaValues& v) { v.CmbBxTransp = QStringLiteral("Transportes Alfa"); }
void oneVehicle(data::CriteriaValues& v) { v.CmbBxVeiculo = QStringLiteral("ABC1234"); }
// The comma operator runs both setters in order. ReciboTransp uses this setter yet expects only
// Transp=1, so that corpus has no vehicle fragment to choose.
void carrierAndVehicle(data::CriteriaValues& v) { oneCarrier(v), oneVehicle(v); }
// For the positions builder a checked box drops the SemSinalVida=1 fragment that every unchecked
// Posicoes row expects; for the teleevents builder it changes nothing.
void lifeSignal(data::CriteriaValues& v) { v.chkSinalVida = true; }

// Each row becomes one test instance named by its `name`, so names must stay unique and use only
// letters, digits and underscores, as gtest requires of instance names.
const CorpusCase kCases[] = {
    {"TransicoesTodos", CarregaQryTransicao, nothing, "qryTransicao", "transicoes", ""},
    {"TransicoesUmModelo", CarregaQryTransicao, [](data::CriteriaValues& v) { v.lcmb_modelo = 2; }, "qryTransicao",
     "transicoes", "Modelo=1"},
    {"AutorizacoesTodos", CarregaQryAuto, nothing, "QryAuto", "solicitacoes_autorizacao", ""},
    {"AutorizacoesTranspVeic", CarregaQryAuto, carrierAndVehicle, "QryAuto", "solicitacoes_autorizacao", "Transp=1,Veic=1"},
    {"BloqueiosTodos", CarregaQryBloq, nothing, "QryBloq", "alarmes_bloqueios", ""},
    {"BloqueiosVeic", CarregaQryBloq, oneVehicle, "QryBloq", "alarmes_bloqueios", "Veic=1"},
    {"BloqueiosTransp", CarregaQryBloq, oneCarrier, "QryBloq", "alarmes_bloqueios", "Transp=1"},
    {"TelecomandosTodos", CarregaQryTcmd, nothing, "QryTcmd", "telecomandos", ""},
    {"TelecomandosTranspVeic", CarregaQryTcmd, carrierAndVehicle, "QryTcmd", "telecomandos", "Transp=1,Veic=1"},
    {"TelecomandosVeic", CarregaQryTcmd, oneVehicle, "QryTcmd", "telecomandos", "Veic=1"},
    {"AlertasSemSelecao", CarregaQryAlerta, nothing, "QryAlerta", "alertas_veiculos", ""},
    {"AlertasEventosEOcorrencias", CarregaQryAlerta,
     [](data::CriteriaValues& v) {
         // Carrier, vehicle and both code lists: the expected fragments are Transp=1, Veic=1 and
         // Selecao=1.
         carrierAndVehicle(v);
         v.ListaTeleeventos = kEventos;
         v.ListaOcorrencias = kOcorrencias;
     },
     "QryAlerta", "alertas_veiculos", "Transp=1,Veic=1,Selecao=1"},
    {"AlertasSoEventos", CarregaQryAlerta, [](data::CriteriaValues& v) { v.ListaTeleeventos = kEventos; }, "QryAlerta",
     "alertas_veiculos", "Selecao=2"},
    {"AlertasSoOcorrencias", CarregaQryAlerta,
     [](data::CriteriaValues& v) {
         // Vehicle plus occurrences without teleevents selects the third alternative, Selecao=3,
         // alongside Veic=1.
         oneVehicle(v);
         v.ListaOcorrencias = kOcorrencias;
     },
     "QryAlerta", "alertas_veiculos", "Veic=1,Selecao=3"},
    {"OutrosAlertas", CarregaQryOutros, nothing, "QryOutros", "outros_alertas", ""},
    {"EnviadasTodas", CarregaQryMens, nothing, "QryMens", "mensagens_enviadas", ""},
    {"EnviadasTranspVeic", CarregaQryMens, carrierAndVehicle, "QryMens", "mensagens_enviadas", "Transp=1,Veic=1"},
    {"RecebidasTodas", CarregaQryMensR, nothing, "QryMensR", "mensagens_recebidas", ""},
    {"RecebidasTransp", CarregaQryMensR, oneCarrier, "QryMensR", "mensagens_recebidas", "Transp=1"},
    {"RecebidasVeic", CarregaQryMensR, oneVehicle, "QryMensR", "mensagens_recebidas", "Veic=1"},
    {"LivresTodas", CarregaQryMensER, nothing, "QryMensER", "mensagens_livres", ""},
    {"LivresTranspVeic", CarregaQryMensER, carrierAndVehicle, "QryMensER", "mensagens_livres", "Transp=1,Veic=1"},
    {"FormatadasTodas", CarregaQryMensF, nothing, "QryMensF", "mensagens_formatadas", ""},
    {"FormatadasTranspVeic", CarregaQryMensF, carrierAndVehicle, "QryMensF", "mensagens_formatadas", "Transp=1,Veic=1"},
    {"FormatadasEnviadasTodas", CarregaQryMensFEnv, nothing, "QryMensF", "mensagens_formatadas_enviadas", ""},
    {"FormatadasEnviadasVeic", CarregaQryMensFEnv, oneVehicle, "QryMensF", "mensagens_formatadas_enviadas", "Veic=1"},
    {"ReciboTodas", CarregaQryRecibo, nothing, "qrReciboVersao", "recibo_versao", ""},
    {"ReciboTransp", CarregaQryRecibo, carrierAndVehicle, "qrReciboVersao", "recibo_versao", "Transp=1"},
    {"VeiculosTodas", CarregaQryVeic, nothing, "QryVeic", "veiculos", ""},
    {"VeiculosUmaTransportadora", CarregaQryVeic, oneCarrier, "QryVeic", "veiculos", "Transp=1"},
    {"PontosTodasClasses", CarregaQryPntRef, [](data::CriteriaValues& v) { v.CmbBxClasse = QStringLiteral("*"); },
     "QryPntRef", "pontos_referencia", ""},
    {"PontosUmaClasse", CarregaQryPntRef, [](data::CriteriaValues& v) { v.CmbBxClasse = QStringLiteral("Clientes"); },
     "QryPntRef", "pontos_referencia", "CNome=1"},
    {"Classes", CarregaClasse, nothing, "QryClasse", "classes_referencia", ""},
    {"Perifericos", AbreCadastroPerifericos, nothing, "qryCadastroPerifericos", "perifericos", ""},
    // Posições and Eventos Ocorridos (the same builder): carrier, vehicle, life signal.
    {"PosicoesTodos", CarregaQryPrinc, nothing, "QryVeicPos", "posicoes", "SemSinalVida=1"},
    {"PosicoesUmaTransportadora", CarregaQryPrinc, oneCarrier, "QryVeicPos", "posicoes", "Transp=1,SemSinalVida=1"},
    {"PosicoesUmVeiculo", CarregaQryPrinc, oneVehicle, "QryVeicPos", "posicoes", "Veic=1,SemSinalVida=1"},
    {"PosicoesTransportadoraEVeiculo", CarregaQryPrinc, carrierAndVehicle, "QryVeicPos", "posicoes",
     "Transp=1,Veic=1,SemSinalVida=1"},
    {"PosicoesComSinalDeVida", CarregaQryPrinc, lifeSignal, "QryVeicPos", "posicoes", ""},
    {"PosicoesComSinalDeVidaUmaTransportadora", CarregaQryPrinc,
     [](data::CriteriaValues& v) { oneCarrier(v), lifeSignal(v); }, "QryVeicPos", "posicoes", "Transp=1"},
    {"PosicoesComSinalDeVidaUmVeiculo", CarregaQryPrinc, [](data::CriteriaValues& v) { oneVehicle(v), lifeSignal(v); },
     "QryVeicPos", "posicoes", "Veic=1"},
    {"PosicoesComSinalDeVidaTransportadoraEVeiculo", CarregaQryPrinc,
     [](data::CriteriaValues& v) { carrierAndVehicle(v), lifeSignal(v); }, "QryVeicPos", "posicoes", "Transp=1,Veic=1"},
    {"TeleeventosTodos", CarregaQryEven, nothing, "QryEven", "teleeventos", ""},
    {"TeleeventosUmaTransportadora", CarregaQryEven, oneCarrier, "QryEven", "teleeventos", "Transp=1"},
    {"TeleeventosUmVeiculo", CarregaQryEven, oneVehicle, "QryEven", "teleeventos", "Veic=1"},
    {"TeleeventosTransportadoraEVeiculo", CarregaQryEven, carrierAndVehicle, "QryEven", "teleeventos", "Transp=1,Veic=1"},
    // The life-signal check box stays out of the teleevents statement.
    {"TeleeventosSinalDeVidaNaoMuda", CarregaQryEven, lifeSignal, "QryEven", "teleeventos", ""},
    {"ComunicSatTodos", CarregaQryComunicSat, nothing, "qryComunicSat", "comunicacao_satelite", ""},
    {"ComunicSatTranspVeicTelecomandos", CarregaQryComunicSat,
     [](data::CriteriaValues& v) {
         // Different carrier and vehicle names from the other rows; as with Transp elsewhere, only
         // a filled box matters to the fragments.
         v.CmbBxTransp = QStringLiteral("Alfa");
         v.CmbBxVeiculo = QStringLiteral("ALF-1");
         // Clearing the teleevents box while telecommands stay checked is the case the corpus
         // calls Tipo=1.
         v.chkTeleeventos = false;
     },
     "qryComunicSat", "comunicacao_satelite", "Transp=1,Veic=1,Tipo=1"},
    {"ComunicSatSemOperadorasTeleeventos", CarregaQryComunicSat,
     [](data::CriteriaValues& v) {
         // Chained assignment clears all four operator boxes; each cleared box adds its own Sem...
         // fragment.
         v.chkSatamatics = v.chkIridium = v.chkSecTrack = v.chkSkywave = false;
         // With telecommands cleared and teleevents left checked, the corpus chooses Tipo=2.
         v.chkTelecomandos = false;
     },
     "qryComunicSat", "comunicacao_satelite", "SemSatamatics=1,SemIridium=1,SemSecTrack=1,SemSkyWave=1,Tipo=2"},
    {"EstatisticaSatTodas", CarregaQryEstatisticaSat, nothing, "qryEstatisticaSat", "estatistica_satelite", ""},
    {"EstatisticaSatUmaTransportadora", CarregaQryEstatisticaSat,
     [](data::CriteriaValues& v) { v.CmbBxTransp = QStringLiteral("Alfa"); }, "qryEstatisticaSat",
     "estatistica_satelite", "Transp=1"},
    {"FuncoesTodas", CarregaQryFuncProg, nothing, "qryFuncProg", "funcoes_programaveis", ""},
    {"FuncoesUmGrupo", CarregaQryFuncProg, [](data::CriteriaValues& v) { v.lcmb_grupo = 2; }, "qryFuncProg",
     "funcoes_programaveis", "Filtro=1"},
    {"FuncoesUmaFuncao", CarregaQryFuncProg,
     [](data::CriteriaValues& v) {
         // A group without a function chooses Filtro=1; adding lcmb_funcprog below moves the row
         // to Filtro=2.
         v.lcmb_grupo = 2;
         v.lcmb_funcprog = 3;
     },
     "qryFuncProg", "funcoes_programaveis", "Filtro=2"},
    {"FuncoesRegras", CarregaQryFuncProg, nothing, "qryRegra", "funcoes_regras", ""},
    {"FuncoesCondicoesTeste", CarregaQryFuncProg, nothing, "qryCondTeste", "funcoes_condicoes_teste", ""},
    {"FuncoesReacoes", CarregaQryFuncProg, nothing, "qryReacao", "funcoes_reacoes", ""},
    {"FuncoesReacoesAbertura", CarregaQryFuncProg, nothing, "qryReacaoAbert", "funcoes_reacoes_abertura", ""},
    {"FuncoesReacoesFechamento", CarregaQryFuncProg, nothing, "qryReacaoFecha", "funcoes_reacoes_fechamento", ""},
    {"FuncoesCondicoesExecucao", CarregaQryFuncProg, nothing, "qryCondExec", "funcoes_condicoes_execucao", ""},
    {"FuncoesTotalReacoesAbertura", CarregaQryFuncProg, nothing, "qryTotalReacaoAbert", "funcoes_total_reacoes_abertura", ""},
    {"FuncoesTotalReacoesFechamento", CarregaQryFuncProg, nothing, "qryTotalReacaoFecha", "funcoes_total_reacoes_fechamento", ""},
    {"FuncoesTotalCondicoesExecucao", CarregaQryFuncProg, nothing, "qryTotalCondicaoExec", "funcoes_total_condicoes_execucao", ""},
    {"FuncoesTotalRegras", CarregaQryFuncProg, nothing, "qryTotalRegra", "funcoes_total_regras", ""},
    // The customs statements are stored whole; the vehicle box only binds :Veic.
    {"RFBViagem", CarregaQryRFBViagem, nothing, "qryRFBViagem", "rfb_viagem", ""},
    {"RFBParada", CarregaQryRFBParada, nothing, "qryRFBParada", "rfb_parada", ""},
    {"RFBTrajeto", CarregaQryRFBTrajet, nothing, "qryRFBTrajet", "rfb_trajeto", ""},
    {"RFBDesvio", CarregaQryRFBDesvio, nothing, "qryRFBDesvio", "rfb_desvio", ""},
    {"RFBRota", CarregaQryRFBRotasx, nothing, "qryRFBRotasx", "rfb_rota", ""},
    {"RFBAlerta", CarregaQryRFBAlerta, [](data::CriteriaValues& v) { v.CmbBxVeiculo = QStringLiteral("RFB-01"); },
     "qryRFBAlerta", "rfb_alerta", ""},
    {"Acompanhamento", CarregaQryAcomp, nothing, "qryAcomp", "acompanhamento_operadores", ""},
    {"Operadores", CarregaQryOperadores, nothing, "qryOperadores", "operadores", ""},
    {"TestesComunicacaoTodas", CarregaQryTestesComunicacao, nothing, "QryTestesComunicacao", "testes_comunicacao", ""},
    {"TestesComunicacaoUmaTransportadora", CarregaQryTestesComunicacao,
     [](data::CriteriaValues& v) { v.CmbBxTransp = QStringLiteral("Beta Log"); }, "QryTestesComunicacao",
     "testes_comunicacao", "Transp=1"},
    {"TrocaSinalTodos", CarregaTrocaSinalCM, nothing, "qryTrocaSinalCM", "troca_sinal", ""},
    {"TrocaSinalTransportadoraEVeiculo", CarregaTrocaSinalCM,
     [](data::CriteriaValues& v) {
         // Carrier and vehicle both filled give Transp=1,Veic=1, as in the positions and
         // teleevents rows.
         v.CmbBxTransp = QStringLiteral("Alfa Cargas");
         v.CmbBxVeiculo = QStringLiteral("ALFA-01");
     },
     "qryTrocaSinalCM", "troca_sinal", "Transp=1,Veic=1"},
    {"TemperaturaTodos", CarregaQryTemper, nothing, "QryTemper", "temperatura", ""},
    {"TemperaturaTransportadora", CarregaQryTemper, [](data::CriteriaValues& v) { v.CmbBxTransp = QStringLiteral("Alfa"); },
     "QryTemper", "temperatura", "Transp=1"},
    {"TemperaturaTransportadoraVeiculo", CarregaQryTemper,
     [](data::CriteriaValues& v) {
         // Same pair of boxes as the troca_sinal row, checked here against the temperature corpus.
         v.CmbBxTransp = QStringLiteral("Alfa");
         v.CmbBxVeiculo = QStringLiteral("ALFA-01");
     },
     "QryTemper", "temperatura", "Transp=1,Veic=1"},
    {"UtilizacaoTodos", CarregaQryIgnicao, nothing, "QryIgnicao", "utilizacao_veiculo", ""},
    {"UtilizacaoVeiculo", CarregaQryIgnicao, [](data::CriteriaValues& v) { v.CmbBxVeiculo = QStringLiteral("ALFA-01"); },
     "QryIgnicao", "utilizacao_veiculo", "Veic=1"},
    {"UtilizacaoTransportadoraVeiculo", CarregaQryIgnicao,
     [](data::CriteriaValues& v) {
         // Vehicle alone gives only Veic=1 in the preceding row; adding the carrier adds Transp=1.
         v.CmbBxTransp = QStringLiteral("Alfa");
         v.CmbBxVeiculo = QStringLiteral("ALFA-01");
     },
     "QryIgnicao", "utilizacao_veiculo", "Transp=1,Veic=1"},
    {"TrocaTodos", CarregaTrocaGRisco, nothing, "QryTroca", "troca_gerenciadora", ""},
    {"TrocaTransportadora", CarregaTrocaGRisco, [](data::CriteriaValues& v) { v.CmbBxTransp = QStringLiteral("Alfa"); },
     "QryTroca", "troca_gerenciadora", "Transp=1"},
    {"TrocaTransportadoraVeiculo", CarregaTrocaGRisco,
     [](data::CriteriaValues& v) {
         // Last row: carrier and vehicle on the risk-manager change corpus, expecting both
         // fragments.
         v.CmbBxTransp = QStringLiteral("Alfa");
         v.CmbBxVeiculo = QStringLiteral("ALFA-01");
     },
     "QryTroca", "troca_gerenciadora", "Transp=1,Veic=1"},
};

// Turns "Transp=1,Veic=1" into {Transp: 1, Veic: 1}. The name is the text before the first '=',
// the number the rest through toInt, which gives 0 for a missing or non-numeric value; a repeated
// name keeps its last value.
std::map<QString, int> fragmentsOf(const char* text)
{
    std::map<QString, int> out;
    // SkipEmptyParts makes the empty string and stray commas yield no entries rather than an entry
    // with an empty name.
    for (const QString& item : QString::fromLatin1(text).split(u',', Qt::SkipEmptyParts))
        out[item.section(u'=', 0, 0)] = item.section(u'=', 1).toInt();
    return out;
}

// ReportsTest supplies `central`, holding the data module and the criteria values;
// WithParamInterface supplies GetParam for the kCases rows.
class BuilderSends : public ReportsTest, public ::testing::WithParamInterface<CorpusCase> {};

// Criteria first, builder second, comparison last: the builder reads the criteria, and the
// comparison reads what the builder left in the query.
TEST_P(BuilderSends, TheCorpusStatement)
{
    const CorpusCase& c = GetParam();
    // Must precede the builder call, or the builder would run on whatever criteria the fixture
    // started with.
    c.criteria(central.criteria.values);
    c.builder(central.dm); // an empty result still leaves the text in the query
    // Expected text is the corpus file CORPUS_DIR/<corpus>.sql with the alternatives named by the
    // row's fragments filled in.
    const QString expected = embedded::testing::textWith(
        QStringLiteral(CORPUS_DIR "/") + QLatin1String(c.corpus) + QStringLiteral(".sql"), fragmentsOf(c.fragments));
    // The query's SQL lines are joined with '\n' and both sides converted to std::string so a
    // mismatch prints both statements in full.
    EXPECT_EQ(central.dm.query(QString::fromLatin1(c.query)).sql().join(u'\n').toStdString(), expected.toStdString());
}

// The naming lambda uses the row's name, so a failure reads as
// Corpus/BuilderSends.TheCorpusStatement/<name>.
INSTANTIATE_TEST_SUITE_P(Corpus, BuilderSends, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// "Eventos Ocorridos" sends the positions statement: the rows above cover it
// as long as it is registered with the positions builder.
TEST_F(ReportsTest, EventosOcorridosSendsThePositionsStatement)
{
    using Builder = data::BuildResult (*)(data::TDMprincipal&);
    // Looks the entry up in the fixture's registry by its radio button name; the ASSERT stops the
    // test before the null would be dereferenced.
    const data::ReportRegistration* ocorridos = registry.find(QStringLiteral("RdBtnEvtOcorridos"));
    ASSERT_NE(ocorridos, nullptr);
    // target<Builder>() yields a pointer only when the stored callable is a plain function pointer
    // of exactly this type, so a lambda or other wrapper fails the next ASSERT.
    const Builder* builder = ocorridos->builder.target<Builder>();
    ASSERT_NE(builder, nullptr);
    // Comparing with CarregaQryPrinc ties this entry to the positions builder, so the Posicoes
    // rows above check its statement too.
    EXPECT_EQ(*builder, &CarregaQryPrinc);
}

} // namespace
} // namespace rel::reports::testing
