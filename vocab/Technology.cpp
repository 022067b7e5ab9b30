/*
 * Turns a technology code and an operator code into display text, and runs two single-row lookups
 * that name a risk-management base. TechnologyText reads both constant tables through
 * FindCodeText. RiskManagerName and LastBaseIdOfTerminal each open a new Query, bind one integer
 * parameter and read the first row, so the id from LastBaseIdOfTerminal can be passed to
 * RiskManagerName.
 */
#include "vocab/Technology.h"

#include "vocab/CodeText.h"
#include "vocab/Formatting.h"

#include "db/Query.h"

#include <array>

namespace rel::vocab {
namespace {

// A code missing from this table gives an empty name, not an error.
constexpr std::array<CodeText, 4> kTechnologies{{
    {0, u"Discado"},
    {1, u"SMS"},
    {2, u"Celular"},
    {3, u"Satélite"},
}};

constexpr std::array<CodeText, 7> kOperators{{
    {1, u"(Tim)"},
    {2, u"(Claro)"},
    {3, u"(Oi)"},
    {100, u"(Skywave)"},
    {101, u"(Sectrack)"},
    {102, u"(Iridium)"},
    {103, u"(Satamatics)"},
}};

// Kept verbatim, spacing and trailing blank included.
constexpr auto kRiskManagerSql = u"select descricao from tGRisco where IdBase = :IdBase";
// Takes the terminal's latest event 68 by IdSequencia; characters 9-16 of its complement hold the
// base id as hexadecimal text.
constexpr auto kLastBaseSql =
    u"select top 1 substring(ComplementoEvt, 9, 8) as IdBase from      tTeleEvento where      Evento      = 68 and      IdTerminal  = :IdTerminal order by IdSequencia desc ";

} // namespace

QString TechnologyText(int technology, int operatorCode, bool lineBreak)
{
    const QString name = FindCodeText(kTechnologies, technology).value_or(QString());
    const QString op = FindCodeText(kOperators, operatorCode).value_or(QString());
    // With no operator no separator is added, so (2, 0, false) gives "Celular". An unknown
    // technology with a known operator keeps the separator: (9, 1, false) gives " (Tim)".
    if (op.isEmpty())
        return name;
    const QStringView separator = lineBreak ? u"\r\n" : u" ";
    QString text;
    // Reserving the summed length lets the three appends run without reallocating.
    text.reserve(name.size() + separator.size() + op.size());
    text.append(name).append(separator).append(op);
    return text;
}

QString RiskManagerName(std::int32_t baseId, rel::db::Connection& connection)
{
    rel::db::Query query(connection);
    query.setSql(QString::fromUtf16(kRiskManagerSql));
    query.paramByName(QStringLiteral("IdBase")).setInteger(baseId);
    query.open();
    // When no row is found the id itself is printed, e.g. 42 gives "Id de Base 42".
    if (query.isEmpty())
        return QStringLiteral("Id de Base %1").arg(baseId);
    return query.fieldByName(QStringLiteral("descricao")).asString();
}

std::int32_t LastBaseIdOfTerminal(std::int32_t terminalId, rel::db::Connection& connection)
{
    rel::db::Query query(connection);
    query.setSql(QString::fromUtf16(kLastBaseSql));
    query.paramByName(QStringLiteral("IdTerminal")).setInteger(terminalId);
    query.open();
    if (query.isEmpty())
        return 0;
    // HexToInt wraps modulo 2^32, so "FFFFFFFF" yields -1; characters that are not hex digits
    // count as 0.
    return HexToInt(query.fieldByName(QStringLiteral("IdBase")).asString());
}

} // namespace rel::vocab
