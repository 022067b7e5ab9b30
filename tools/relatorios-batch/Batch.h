// relatorios-batch: one report request without windows.
//
//   relatorios-batch (--database PATH | --demo | --dsn NAME) --login L
//       [--password P | --password-file FILE]   (else $RELATORIOS_PASSWORD)
//       (--report CAPTION | (--report CAPTION)... --out-dir DIR | --all --out-dir DIR [--formats LIST])
//       [--from "dd/mm/yyyy hh:nn:ss"] [--to ...] [--carrier NAME]
//       [--vehicle NAME] [--class NAME] [--all-vehicles] [--life-signal]
//       [--function-group N --function N --summary|--complete] [--transition-model N]
//       [--satellite-options LIST] [--teleevents LIST] [--occurrences LIST]
//       [--pdf FILE] [--text FILE] [--png DIR] [--layout-check FILE] [--csv FILE] [--xlsx FILE]
//
// It goes through the program's own steps: connection, the operator
// dialog's logic and the Login step, the carrier and vehicle lists, the
// initial period, the entry's choice rule, the dispatch with its builder,
// then the engine's preparation and renderers. Every message the windows
// would show is written to stderr, one per line, with its exact text;
// questions are answered No (so a start-up failure ends the run).
//
// Exit status (scripts depend on it): 0 report written; 1 no data (the
// no-data message printed); 2 login refused (the dialog's or the permission
// message); 3 any other error. A bundle (--out-dir) tries every report,
// with a summary line each: 0 when all were written or had no data, 3 when
// any failed.
//
// runBatch() needs a running QGuiApplication (the renderers use fonts);
// main.cpp makes one on the offscreen platform. Reports come from
// `registry`; messages and the run's own errors go to `err`.
#pragma once

#include "data/ReportRegistry.h"

#include <QStringList>
#include <QTextStream>

namespace rel::tools {

enum BatchExit { kWritten = 0, kNoData = 1, kLoginRefused = 2, kOtherError = 3 };

// `arguments` includes the program name first, as QCoreApplication gives it.
int runBatch(const QStringList& arguments, const data::ReportRegistry& registry, QTextStream& err);

} // namespace rel::tools
