// Install: makes the embedded driver answer like a central database server.
//
// install() registers, once per process, with rel::db::SqliteDriver:
//   - the scalar functions dbo.hextoint, dbo.GetOcorrencia,
//     dbo.GetEvtLogistico and dbo.GetAutorizacao (Functions.h), installed on
//     every embedded connection opened afterwards;
//   - the stored procedures spValidaUsuario, spCheckLogin, spLogin,
//     spScanLogin and spLogoff (Procedures.h).
// Call it before opening connections (the program and the tools do it at
// start). docs/CENTRAL_DATABASE.md describes what each one does.
#pragma once

namespace rel::embedded {

void install();

} // namespace rel::embedded
