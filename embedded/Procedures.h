// Procedures: stand-ins of the central's stored procedures for operator
// sessions, registered with rel::db::SqliteDriver.
//
//   spValidaUsuario login, digest, machine -> one row (Status):
//        253 no operator with that login (login compared ignoring case;
//            operators with Status 253 are deleted and never found);
//        254 the operator's TentativaLogin reached the maximum of tContador
//            "TentativaLogin" (also a blocked account, Status 254);
//        255 the account was blocked by a manager (Status 255);
//          1 the digest equals tUsuario.Senha: TentativaLogin back to 0;
//          0 it does not: TentativaLogin + 1, and when that reaches the
//            maximum the account becomes Status 254 (blocked by attempts).
//   spCheckLogin id -> one row (Sessoes): ends the sessions of operator `id`
//        (-1: of every operator) whose heartbeat stopped more than a minute
//        ago without a logoff (StatusLogoff 0, logoff at the last heartbeat),
//        and returns how many it ended.
//   spLogin login, digest, machine -> one row (Nome, Login, Nivel, IdUsuario)
//        when the login and digest match an active operator, none otherwise;
//        records the session in tUsuarioMaq (DataHoraLogin, machine).
//   spScanLogin id -> no result: the heartbeat of the operator's open session.
//   spLogoff id, status -> no result: ends the operator's open session
//        (DataHoraLogoff now, StatusLogoff = status).
// "Now" is the local wall-clock time, stored naive like every date-time.
#pragma once

namespace rel::embedded {

void registerProcedures();

} // namespace rel::embedded
