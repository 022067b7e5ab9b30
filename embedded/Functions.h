// Functions: stand-ins of the central's scalar functions, as SQLite functions
// named dbo_Name (the driver maps SQL Server's dbo.Name to them).
//
//   dbo.hextoint(text)                -> integer: up to 8 hexadecimal digits as
//        a 32-bit signed integer (FFFFFFFF is -1); blanks around are ignored;
//        an empty text gives 0; NULL, more than 8 digits or a character that
//        is not a hexadecimal digit give NULL.
//   dbo.GetOcorrencia(occurrence, terminal) -> text: tOcorrencia.Descricao,
//        "Ocorrência N" for an id not catalogued (the same texts serve every
//        terminal).
//   dbo.GetEvtLogistico(event, complement, complementDescription) -> text:
//        the event's name -- tEvento.Descricao, or tEventoPersonalizado for
//        codes from 2000 (system, IdEvento + 2000) and from 1000 (user,
//        IdEvento + 1000); "Evento N" when not catalogued -- followed by a
//        blank and the complement's description when that is not blank.
//   dbo.GetAutorizacao(cause) -> text: tAutorizacaoTipos.Descricao,
//        "Autorização N" for a cause not catalogued.
// A NULL code gives NULL (so, as on the server, a concatenation with it is
// NULL). The catalogues are read into memory on first use and re-read after
// any change to the database.
#pragma once

struct sqlite3;

namespace rel::embedded {

// Registers the four functions on one connection (the driver's installer).
void installFunctions(sqlite3* db);

} // namespace rel::embedded
