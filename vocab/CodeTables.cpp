/*
 * Turns numeric codes, which arrive as column text, into the Portuguese labels the reports print.
 * Each table is a fixed array of code and text pairs searched by FindCodeText, and each public
 * function picks one table and decides what to return for an unlisted code. Text that is not an
 * integer is handled differently by each helper: TextOr returns the fallback, TextOrThrow gives it
 * to ToInteger, and SecondsText returns an empty string. No function keeps state, so they can be
 * called in any order.
 */
#include "vocab/CodeTables.h"

#include "vocab/CodeText.h"
#include "vocab/Conversion.h"
#include "vocab/Formatting.h"

#include <array>

namespace rel::vocab {
namespace {

// Codes run from 0 to 6 with one text each; VehicleStateText prints "-" for any other integer.
constexpr std::array<CodeText, 7> kVehicleStates{{
    {0, u"Desativado"},
    {1, u"Em Local Autorizado"},
    {2, u"Em Trânsito"},
    {3, u"Interrompido"},
    {4, u"Bloqueado"},
    {5, u"Em Manobra"},
    {6, u"Rastreado"},
}};

constexpr std::array<CodeText, 4> kGpsValidity{{
    {0, u"OK"},
    {1, u"Sem Visada"},
    {2, u"Sendo Iniciado"},
    {3, u"Não Iniciado"},
}};

// Eighths of the compass, clockwise from north.
constexpr std::array<CodeText, 8> kDirections{{
    {0, u"Norte"},
    {1, u"Nordeste"},
    {2, u"Leste"},
    {3, u"Sudeste"},
    {4, u"Sul"},
    {5, u"Sudoeste"},
    {6, u"Oeste"},
    {7, u"Noroeste"},
}};

// A: automatic, M: manual (the reports' footers say so).
constexpr std::array<CodeText, 2> kOrigins{{
    {1, u"A"},
    {2, u"M"},
}};

constexpr std::array<CodeText, 12> kAuthorizationStatus{{
    {0, u"-"},
    {1, u"Desbloqueado"},
    {2, u"Desativado"},
    {3, u"Recusada"},
    {4, u"Autorizada Chegada"},
    {5, u"Autorizada Interrupção"},
    {6, u"Autorizada Abertura de Baú"},
    {7, u"Autorizada Desativação"},
    {8, u"Autorizado Deslacre de Baú"},
    {9, u"Autorizado Deslacre de Veículo"},
    {10, u"Autorizado Deslacre de Carreta"},
    {20, u"Pendência Tratada"},
}};

// The keys are not contiguous, and 17, 129 and 132 all print "Descartado". SendStatusText prints
// "Erro no Envio" for any integer that is not listed.
constexpr std::array<CodeText, 12> kSendStatus{{
    {-1, u"Aguardando Confirmação"},
    {0, u"Enviado"},
    {1, u"Tentativas Esgotadas"},
    {17, u"Descartado"},
    {18, u"Erro de Configuração - ID"},
    {19, u"Erro de Protocolo"},
    {20, u"Indefinido"},
    {129, u"Descartado"},
    {130, u"Fim de Prazo de Validade"},
    {131, u"Rejeitado"},
    {132, u"Descartado"},
    {254, u"Cancelado"},
}};

// Sentence tails appended to the send status, hence the leading blanks.
constexpr std::array<CodeText, 3> kProcessingStatus{{
    {0, u" e processado com sucesso pelo veículo"},
    {100, u""},
    {255, u" e aguardando processamento do veículo"},
}};

// These codes are indexes, not minutes: code 4 prints "5 min" and code 9 prints "1 hora", so the
// text cannot be computed from the code.
constexpr std::array<CodeText, 16> kIntervalCodes{{
    {0, u"Nunca"},
    {1, u"1 min"},
    {2, u"2 min"},
    {3, u"3 min"},
    {4, u"5 min"},
    {5, u"10 min"},
    {6, u"15 min"},
    {7, u"20 min"},
    {8, u"30 min"},
    {9, u"1 hora"},
    {10, u"2 horas"},
    {11, u"3 horas"},
    {12, u"5 horas"},
    {13, u"6 horas"},
    {14, u"12 horas"},
    {15, u"1 dia"},
}};

// This scale differs from kIntervalCodes: here code 4 is "20 min", while there it is "5 min". Code
// 255 prints an empty string.
constexpr std::array<CodeText, 17> kSatelliteIntervalCodes{{
    {0, u"Nunca"},
    {1, u"5 min"},
    {2, u"10 min"},
    {3, u"15 min"},
    {4, u"20 min"},
    {5, u"30 min"},
    {6, u"45 min"},
    {7, u"1 h"},
    {8, u"1 h e 30'"},
    {9, u"2 h"},
    {10, u"3 h"},
    {11, u"5 h"},
    {12, u"6 h"},
    {13, u"12 h"},
    {14, u"1 dia"},
    {15, u"ñ def"},
    {255, u""},
}};

// Interval in seconds, 30-second steps (and 40 and 50).
constexpr std::array<CodeText, 20> kIntervalSeconds{{
    {0, u"Nunca"},
    {30, u"30 seg"},
    {40, u"40 seg"},
    {50, u"50 seg"},
    {60, u"1 min"},
    {120, u"2 min"},
    {180, u"3 min"},
    {300, u"5 min"},
    {600, u"10 min"},
    {900, u"15 min"},
    {1200, u"20 min"},
    {1800, u"30 min"},
    {3600, u"1 h"},
    {7200, u"2 h"},
    {10800, u"3 h"},
    {18000, u"5 h"},
    {21600, u"6 h"},
    {43200, u"12 h"},
    {86400, u"1 dia"},
    {255, u""},
}};

// Interval in seconds, 5-second steps.
constexpr std::array<CodeText, 29> kFineIntervalSeconds{{
    {0, u"Nunca"},
    {5, u"5 seg"},
    {10, u"10 seg"},
    {15, u"15 seg"},
    {20, u"20 seg"},
    {25, u"25 seg"},
    {30, u"30 seg"},
    {35, u"35 seg"},
    {40, u"40 seg"},
    {45, u"45 seg"},
    {50, u"50 seg"},
    {55, u"55 seg"},
    {60, u"1 min"},
    {120, u"2 min"},
    {240, u"4 min"},
    {360, u"6 min"},
    {480, u"8 min"},
    {600, u"10 min"},
    {960, u"16 min"},
    {1200, u"20 min"},
    {1800, u"30 min"},
    {3600, u"1 h"},
    {7200, u"2 h"},
    {10800, u"3 h"},
    {18000, u"5 h"},
    {21600, u"6 h"},
    {43200, u"12 h"},
    {86400, u"1 dia"},
    {255, u""},
}};

// OperatorLevelText gives no fixed fallback: an unlisted level prints as its own code text.
constexpr std::array<CodeText, 3> kOperatorLevels{{
    {0, u"Operador"},
    {1, u"Supervisor"},
    {2, u"Gerente"},
}};

constexpr std::array<CodeText, 6> kOperatorStatus{{
    {0, u"Aguardando Definição da Senha"},
    {1, u"Ativo"},
    {253, u"Excluído pelo Gerente / Supervisor"},
    {254, u"Bloqueado por Tentativas Esgotadas"},
    {255, u"Bloqueado pelo Gerente / Supervisor"},
    {256, u"Excesso de Tentativas de Login"},
}};

// Tables whose code text may fail to convert: the text, or `fallback` for a
// code not in the table or a text that is not an integer.
QString TextOr(std::span<const CodeText> table, const QString& code, const QString& fallback)
{
    // Both failures give the fallback: text that is not an integer, such as "abc", and an integer
    // with no entry, such as "9" in kGpsValidity.
    const auto value = TryInteger(code);
    return value ? FindCodeText(table, *value).value_or(fallback) : fallback;
}

// Tables that leave a failed conversion to the caller.
QString TextOrThrow(std::span<const CodeText> table, const QString& code, const QString& fallback)
{
    // Unlike TextOr, nothing is checked first, so text such as "abc" goes straight to ToInteger.
    return FindCodeText(table, ToInteger(code)).value_or(fallback);
}

// Text that is not an integer yields an optional holding an empty string. An integer missing from
// the table yields whatever FindCodeText returns, so the caller can tell "abc" apart from "45".
std::optional<QString> SecondsText(std::span<const CodeText> table, const QString& seconds)
{
    const auto value = TryInteger(seconds);
    return value ? FindCodeText(table, *value) : QString();
}

} // namespace

QString VehicleStateText(const QString& code)
{
    // The state column may carry a free text (and -1 is no state): unchanged.
    if (!IsInteger(code))
        return code;
    // An integer not in kVehicleStates, such as "9", prints "-".
    return TextOr(kVehicleStates, code, QStringLiteral("-"));
}

QString GpsValidityText(const QString& code)
{
    return TextOr(kGpsValidity, code, QStringLiteral("-"));
}

QString DirectionText(const QString& code)
{
    return TextOr(kDirections, code, QStringLiteral("-"));
}

QString OriginText(const QString& code)
{
    // Only 1 and 2 are listed, so "3" prints "-". Text that is not an integer is left to
    // ToInteger.
    return TextOrThrow(kOrigins, code, QStringLiteral("-"));
}

QString AuthorizationStatusText(const QString& code)
{
    return TextOr(kAuthorizationStatus, code, QStringLiteral("-"));
}

QString SendStatusText(const QString& code)
{
    return TextOrThrow(kSendStatus, code, QStringLiteral("Erro no Envio"));
}

QString ProcessingStatusText(const QString& code)
{
    // An empty column counts as code 100, whose tail is empty, so nothing is appended. An unlisted
    // integer such as "7" gets the "com erros" tail.
    const QString text = code.isEmpty() ? QStringLiteral("100") : code;
    return TextOrThrow(kProcessingStatus, text, QStringLiteral(" e processado com erros pelo veículo"));
}

QString IntervalCodeText(const QString& code)
{
    return TextOr(kIntervalCodes, code, QStringLiteral(" - "));
}

QString SatelliteIntervalCodeText(const QString& code)
{
    return TextOrThrow(kSatelliteIntervalCodes, code, QStringLiteral("???"));
}

std::optional<QString> IntervalSecondsText(const QString& seconds)
{
    // The keys are exact second counts: "60" gives "1 min", but "90" has no entry.
    return SecondsText(kIntervalSeconds, seconds);
}

std::optional<QString> FineIntervalSecondsText(const QString& seconds)
{
    return SecondsText(kFineIntervalSeconds, seconds);
}

QString OperatorLevelText(const QString& code)
{
    // The fallback is the code itself, so "5" prints "5" and text that is not an integer prints
    // unchanged.
    return TextOr(kOperatorLevels, code, code);
}

QString OperatorStatusText(const QString& code)
{
    return TextOr(kOperatorStatus, code, code);
}

} // namespace rel::vocab
