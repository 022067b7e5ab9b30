// The demo central database of --demo (the program and relatorios-batch):
// a per-user file, $XDG_DATA_HOME/relatorios/demo.db (by default
// ~/.local/share/relatorios/demo.db), built by the embedded library the
// first time it is asked for.
//
// Errors: a folder or file that cannot be created, or a failed build,
// throws std::runtime_error (DbError included) with the cause; no half-built
// file is ever left under the final name.
#pragma once

#include <QString>

namespace rel::app {

// Where the demo database lives for this user.
QString demoDatabasePath();

// The demo database's path, building the database first when it is missing.
QString ensureDemoDatabase();

} // namespace rel::app
