// DemoCatalogue: the fixed part of the demo database -- code catalogues,
// configuration (programmable functions, transition models, message
// templates, map references, risk-manager bases, centrals) and the places
// the demo fleet drives through. Nothing here depends on the options.
//
// Internal to embedded/ (used by Demo.cpp).
#pragma once

#include <array>
#include <span>

struct sqlite3;

namespace rel::embedded::demo {

// Message codes (tMensagem) the generator writes.
namespace msg {
constexpr int Bloqueio = 1, Desbloqueio = 2, MensagemLivreEnv = 10, MensagemFormatadaEnv = 11,
              ConfigPosicao = 18, TrocaGRisco = 30, SolicitaPosicao = 50, AtualizaVersao = 60,
              AutorizaAbertura = 80, TrocaOperadora = 227;
constexpr int AlertaTeste = 131, Posicao = 140, MensagemSatelite = 142, Autorizacao = 147, Ocorrencia = 148,
              Evento = 149, MensagemLivreRec = 150, MensagemFormatadaRec = 151, SinalVida = 159;
} // namespace msg

// Logistic event codes (tEvento) with a meaning for the generator.
namespace evt {
constexpr int IgnicaoLigada = 0, IgnicaoDesligada = 1, Chegada = 4, Partida = 5, AberturaBau = 13,
              FechamentoBau = 14, Engate = 24, Desengate = 25, Temperatura = 53, ConfirmaGRisco = 68,
              DesconexaoGRisco = 69, ConexaoGRisco = 70, Umidade = 236, TemperaturaUmidade = 237,
              TrocaSinalPrimeiro = 514, TrocaSinalUltimo = 520;
// Events that raise exceptions (codes of custom events included).
constexpr std::array<int, 8> exceptional = {2, 3, 6, 7, 8, 9, 2007, 1003};
} // namespace evt

// Occurrences that raise exceptions, and the states of communication tests.
constexpr std::array<int, 12> kOccurrences = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr int kTestStateFirst = 200, kTestStateLast = 204;
constexpr std::array<int, 7> kAuthorisationCauses = {1, 2, 3, 4, 5, 6, 7};
constexpr std::array<int, 6> kRiskBases = {1, 2, 3, 4, 5, 12};
constexpr std::array<int, 3> kMacros = {1, 2, 3};
constexpr int kPeripheralTypes = 5;

struct Waypoint {
    double lat, lon;
    const char* city; // "City/UF"
};

struct Route {
    const char* road;
    int firstKm;
    std::span<const Waypoint> points;
};

std::span<const Route> routes();

struct Carrier {
    int id;
    const char* name;
    const char* prefix; // of its vehicles' names
    const char* city;
    const char* uf;
    const char* ddd;
    bool refrigerated;
};

std::span<const Carrier> carriers();

// A tracker set-up: model, communication and operators.
struct TrackerPlan {
    int model;            // tRastreador
    int comm;             // tVeiculo.TipoComunicacao
    int cellOperator;     // tVeiculo.OperadoraCel (15 Vivo, 41 Tim, 31 Oi, 36 Claro)
    int cellOperator2;    // second chip, 0 = none
    int satOperator;      // tVeicDPlus.OperadoraSatelite, -1 = no satellite terminal
};

std::span<const TrackerPlan> trackerPlans();

// Demo operators (logins and passwords documented in docs/CENTRAL_DATABASE.md).
struct Operator {
    int id;
    const char* name;
    const char* login;
    const char* password;
    int level;
    int status;
    int attempts;
    int habRel;
    int carrierMask; // bit (carrier id) set: associated with that carrier's vehicles; 0 = none
};

std::span<const Operator> operators();

// Operators who handle the central's traffic in the demo (ids).
constexpr std::array<int, 4> kHandlers = {1, 2, 3, 4};
constexpr int kMaxLoginAttempts = 5;

// Writes the catalogues and configuration (inside the caller's transaction).
void writeCatalogues(sqlite3* db);

} // namespace rel::embedded::demo
