/*
 * Does the login dialog's database work through one reusable query, Q1_, on dm.RoGrupo(). FormShow
 * reads the attempt limit. lookup fills the operator's displayed fields and decides whether OK
 * stays enabled. btnOkClick validates the login, records it and loads the logged operator into the
 * data module. operacao_ and fechamentoPermitido_ tell the dialog what happened and whether it may
 * close; abreLogin resets them to cancelled and not closable. FormShow must run before lookup,
 * because okHabilitado_ compares against maxTentativas_.
 */
#include "app/core/Operacoes.h"

#include "db/PasswordDigest.h"

#include <QSysInfo>

namespace rel::app {

namespace {

// The left join still finds an operator with no machine rows, whose login times are then null.
// Descending DataHoraLogin puts the latest machine login in the first row, which is the row read.
// Rows with Status 253 are excluded.
const char* const kLookup =
    R"(Select * From      tUsuario    AS tu (nolock) left join tUsuarioMaq As um (nolock) ON (um.idusuario = tu.idusuario) where (Upper(tu.Login) = Upper(:pOperador)) AND (tu.Status <> 253) Order By um.DataHoraLogin Desc)";

} // namespace

Operacoes::Operacoes(data::TDMprincipal& dm)
    : dm_(dm), Q1_(std::make_unique<db::Query>(dm.RoGrupo(), QStringLiteral("Q1")))
{
}

Operacoes::~Operacoes() = default;

void Operacoes::abreLogin()
{
    fechamentoPermitido_ = false;
    operacao_ = kCancelada;
}

void Operacoes::FormShow()
{
    db::Query& q = *Q1_;
    q.close();
    q.setSql(QStringLiteral("Select Valor From tContador Where NomeCont = 'TentativaLogin' "));
    q.open();
    // A missing counter row gives 0. Since tentativas is never negative, okHabilitado_ is then
    // false for every operator.
    maxTentativas_ = q.isEmpty() ? 0 : int(q.fieldByName(QStringLiteral("Valor")).asInteger());
}

void Operacoes::lookup(const QString& operador, bool setsFound)
{
    db::Query& q = *Q1_;
    q.close();
    q.setSql(QString::fromUtf8(kLookup));
    q.paramByName(QStringLiteral("pOperador")).setString(operador);
    q.open();
    int tentativas = 0;
    if (q.eof()) {
        edName_.clear();
        edLogIn_.clear();
        edLogOff_.clear();
    } else {
        edName_ = q.fieldByName(QStringLiteral("Nome")).text();
        edLogIn_ = q.fieldByName(QStringLiteral("DataHoraLogIn")).text();
        edLogOff_ = q.fieldByName(QStringLiteral("DataHoraLogOff")).text();
        const db::Field count = q.fieldByName(QStringLiteral("TentativaLogin"));
        // A null count is read as 0 attempts.
        tentativas = count.isNull() ? 0 : int(count.asInteger());
    }
    // btnOkClick passes false, so encontrado_ keeps the result of the last edOperadorExit rather
    // than this lookup.
    if (setsFound)
        encontrado_ = !q.eof();
    // With a limit of 3, an operator with 2 attempts keeps OK enabled and one with 3 does not.
    okHabilitado_ = tentativas < maxTentativas_;
}

void Operacoes::edOperadorExit(const QString& operador)
{
    lookup(operador, true);
}

bool Operacoes::btnOkClick(const QString& operador, const QString& senha)
{
    lookup(operador, false);
    const QString digest = db::passwordDigestText(senha);
    data::Messages& messages = dm_.messages();
    if (!encontrado_) {
        messages.showMessage(QStringLiteral("Acesso NEGADO !"));
        return false;
    }

    db::Query& q = *Q1_;
    // The same three values are bound under different parameter names, because spLogin uses
    // P-capitalised names.
    auto bindLogin = [&](const QString& op, const QString& pw, const QString& machine) {
        q.paramByName(op).setString(operador);
        q.paramByName(pw).setString(digest);
        q.paramByName(machine).setString(nomeMaquina());
    };

    q.close();
    q.setSql(QStringLiteral("exec spValidaUsuario :pOperador, :pSenha, :pNome"));
    bindLogin(QStringLiteral("pOperador"), QStringLiteral("pSenha"), QStringLiteral("pNome"));
    q.open();
    // An empty result gives -1, which falls to the default branch and returns false without any
    // message.
    const int status = q.isEmpty() ? -1 : int(q.fieldByName(QStringLiteral("Status")).asInteger());
    switch (status) {
    case 0:
        messages.showMessage(QStringLiteral("Senha Incorreta!"));
        return false;
    case 1:
        // This name is provisional; the spLogin result below replaces it or resets the operator.
        dm_.OperadorLogado.Nome = operador;
        break;
    case 254:
        messages.showMessage(QStringLiteral("Excedido número de tentativas!"));
        return false;
    default:
        return false;
    }

    q.close();
    // The result of this call is not read.
    q.setSql(QStringLiteral("spCheckLogin -1"));
    q.open();

    q.close();
    q.setSql(QStringLiteral("exec spLogin :POperador, :PSenha, :PNome"));
    bindLogin(QStringLiteral("POperador"), QStringLiteral("PSenha"), QStringLiteral("PNome"));
    q.open();
    data::TOperadorLogado& op = dm_.OperadorLogado;
    if (q.isEmpty()) {
        // An empty spLogin result resets the whole operator to defaults, yet the login still
        // returns true.
        op = {};
    } else {
        op.Nome = q.fieldByName(QStringLiteral("Nome")).asString();
        op.Login = q.fieldByName(QStringLiteral("Login")).asString();
        op.Nivel = std::int32_t(q.fieldByName(QStringLiteral("Nivel")).asInteger());
        op.IdUsuario = std::int32_t(q.fieldByName(QStringLiteral("IdUsuario")).asInteger());
    }
    q.close();

    operacao_ = kLogin;
    fechamentoPermitido_ = true;
    return true;
}

void Operacoes::btnSairClick()
{
    operacao_ = kCancelada;
    fechamentoPermitido_ = true;
}

QString Operacoes::nomeMaquina()
{
    // The host name is cut to its first 15 characters.
    return QSysInfo::machineHostName().left(15);
}

} // namespace rel::app
