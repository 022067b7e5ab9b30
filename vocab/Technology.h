// Technology: the channel an event or telecommand travelled over, with its
// network operator, and the two lookups into the central database that name a
// risk-management base.
//
// TechnologyText is stateless. RiskManagerName and LastBaseIdOfTerminal each
// run one query of their own on the given connection (the program's
// "dbRelatorios" by default) every call -- nothing is cached -- and release it
// before returning, on the error path too. A database failure is not caught
// here: DbError reaches the caller.
#pragma once

#include "db/Connection.h"

#include <QString>
#include <cstdint>

namespace rel::vocab {

// Technology 0 "Discado", 1 "SMS", 2 "Celular", 3 "Satélite", other empty;
// then the operator in parentheses ("(Tim)", "(Skywave)", ...; 0, 255 and
// unknown codes none), after CR LF when `lineBreak` is set, else after a
// blank: (2, 1, false) gives "Celular (Tim)".
QString TechnologyText(int technology, int operatorCode, bool lineBreak);

// The description (tGRisco.descricao) of a base, or "Id de Base " and the id
// when the table has no such base.
QString RiskManagerName(std::int32_t baseId,
                        rel::db::Connection& connection = rel::db::Connection::relatorios());

// The base id carried (hexadecimal, characters 9-16 of the complement) by the
// terminal's most recent event 68; 0 when it has none.
std::int32_t LastBaseIdOfTerminal(std::int32_t terminalId,
                                  rel::db::Connection& connection = rel::db::Connection::relatorios());

} // namespace rel::vocab
