// Session facts shared by the whole program: the logged-in operator, the
// program version text and the temporary-files directory.
//
// TOperadorLogado is written once by the operator dialog's logic (app/core)
// and read by every builder (bound as :IdUsuario), by the heartbeat and by
// the logoff. The data module owns the one instance (TDMprincipal::
// OperadorLogado), so tests can run several sessions side by side.
#pragma once

#include <QString>
#include <cstdint>

namespace rel::data {

struct TOperadorLogado {
    std::int32_t IdUsuario = 0; // 0 until a login succeeds
    QString Nome;
    QString Login;
    std::int32_t Nivel = 0;     // 0 operator, 1 supervisor, 2 manager
};

// The program's four-part version ("7.79.2.3"), taken from the build's
// project version; "1.0.0" when the build gave none.
QString VersaoPrograma();

// The user's temporary-files directory with its trailing separator.
QString TempDirectory();

} // namespace rel::data
