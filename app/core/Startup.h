// Start-up steps of the main window that need no widgets: the Login step
// (dialog, operator row, status text, permission), and the initial period
// with its question. The window (and the batch runner) call them in the
// order of its creation handler and put the results into its controls.
#pragma once

#include "data/DMprincipal.h"

#include <QString>
#include <functional>
#include <optional>

namespace rel::app {

struct LoginResult {
    enum class Kind { Accepted, Cancelled, Refused };
    Kind kind = Kind::Cancelled;
    QString statusText;      // stsOperador; empty for unknown levels
    bool supervisor = false; // enables rbTodosVeic, rbAcomp, rbOperadores
};

// Login: runs the operator dialog through `runDialog` (returns the chosen
// operation, Operacoes::kCancelada when cancelled), then reads the
// operator's row from tUsuario. HabRel 0 (or no row) shows the box titled
// "Acesso Negado" and gives Refused; the caller then ends the program.
// Database failures propagate (DbError).
LoginResult Login(data::TDMprincipal& dm, const std::function<int()>& runDialog);

// "[ Supervisor: Nome - Logon: login ]" and so on; empty for other levels.
QString statusText(int nivel, const QString& nome, const QString& login);

// The initial period. On a failure asks "Erro ao carregar data de seleção,
// continua?": Yes gives nothing (the pickers keep what they hold), No shows
// "Encerrando Impressão Relatórios!" and throws data::EndProgram.
std::optional<data::Periodo> periodoInicial(data::TDMprincipal& dm);

} // namespace rel::app
