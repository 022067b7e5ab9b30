/*
 * Runs the main window's start-up steps without widgets: Login runs the operator dialog, reads the
 * logged operator's tUsuario row, and turns its level and HabRel into a status text and an accept
 * or refuse decision, while periodoInicial wraps the initial period load in a continue-or-end
 * question.
 */
#include "app/core/Startup.h"

#include "app/core/Operacoes.h"
#include "db/Query.h"

namespace rel::app {

QString statusText(int nivel, const QString& nome, const QString& login)
{
    QString titulo;
    switch (nivel) {
    case 0: titulo = QStringLiteral("Operador"); break;
    case 1: titulo = QStringLiteral("Supervisor"); break;
    case 2: titulo = QStringLiteral("Gerente"); break;
    // Any level outside 0 to 2 gives an empty text rather than a partial one.
    default: return {};
    }
    return QStringLiteral("[ %1: %2 - Logon: %3 ]").arg(titulo, nome.trimmed(), login);
}

LoginResult Login(data::TDMprincipal& dm, const std::function<int()>& runDialog)
{
    LoginResult result;
    // A cancelled dialog leaves the default Cancelled result and never touches the database.
    if (runDialog() == Operacoes::kCancelada)
        return result;

    db::Query q(dm.RoGrupo());
    q.setSql(QStringLiteral("select Nome, Login, Nivel, HabRel from tUsuario where IdUsuario = :IdUsuario"));
    q.paramByName(QStringLiteral("IdUsuario")).setInteger(dm.OperadorLogado.IdUsuario);
    q.open();
    QString nome, login;
    int nivel = 0, habRel = 0;
    if (!q.isEmpty()) {
        nome = q.fieldByName(QStringLiteral("Nome")).asString();
        login = q.fieldByName(QStringLiteral("Login")).asString();
        nivel = int(q.fieldByName(QStringLiteral("Nivel")).asInteger());
        habRel = int(q.fieldByName(QStringLiteral("HabRel")).asInteger());
    }
    result.statusText = statusText(nivel, nome, login);
    // A missing row leaves habRel at 0, so it is refused like an explicit 0.
    if (habRel == 0) {
        dm.messages().titledBox(QStringLiteral("Acesso Negado"),
                                QStringLiteral("Você não tem permissão para acessar o Módulo de Relatórios"));
        result.kind = LoginResult::Kind::Refused;
        return result;
    }
    result.kind = LoginResult::Kind::Accepted;
    // Level 0 is accepted but not supervisor; levels 1 and 2 are supervisor.
    result.supervisor = nivel == 1 || nivel == 2;
    return result;
}

std::optional<data::Periodo> periodoInicial(data::TDMprincipal& dm)
{
    try {
        return dm.PeriodoInicial();
    } catch (const std::exception&) {
        data::continuaOuEncerra(dm.messages(), QStringLiteral("Erro ao carregar data de seleção, continua?"),
                                QStringLiteral("Encerrando Impressão Relatórios!"));
        // Reached only when continuaOuEncerra returns, meaning the user chose to continue.
        return std::nullopt;
    }
}

} // namespace rel::app
