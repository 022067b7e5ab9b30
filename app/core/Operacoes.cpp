#include "app/core/Operacoes.h"

#include <QCryptographicHash>
#include <QSysInfo>
#include <array>

namespace rel::app {

namespace {

const char* const kLookup =
    "Select * From      tUsuario    AS tu (nolock) left join tUsuarioMaq As um (nolock) ON "
    "(um.idusuario = tu.idusuario) where (Upper(tu.Login) = Upper(:pOperador)) AND (tu.Status <> 253) "
    "Order By um.DataHoraLogin Desc";

// Windows-1252 characters of the bytes 0x80..0x9F. The five bytes the code
// page leaves undefined map to the control character of the same value, as
// Windows does, so every byte has a character and back.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t fromCp1252(unsigned char byte)
{
    return byte >= 0x80 && byte <= 0x9F ? kCp1252High[byte - 0x80] : char16_t(byte);
}

// Characters outside the code page become '?', as a Windows conversion does.
char toCp1252(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    for (std::size_t i = 0; i < kCp1252High.size(); ++i)
        if (kCp1252High[i] == u)
            return char(0x80 + i);
    return '?';
}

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
        tentativas = count.isNull() ? 0 : int(count.asInteger());
    }
    if (setsFound)
        encontrado_ = !q.eof();
    okHabilitado_ = tentativas < maxTentativas_;
}

void Operacoes::edOperadorExit(const QString& operador)
{
    lookup(operador, true);
}

bool Operacoes::btnOkClick(const QString& operador, const QString& senha)
{
    lookup(operador, false);
    const QString digest = digestSenha(senha);
    data::Messages& messages = dm_.messages();
    if (!encontrado_) {
        messages.showMessage(QStringLiteral("Acesso NEGADO !"));
        return false;
    }

    db::Query& q = *Q1_;
    auto bindLogin = [&](const QString& op, const QString& pw, const QString& machine) {
        q.paramByName(op).setString(operador);
        q.paramByName(pw).setString(digest);
        q.paramByName(machine).setString(nomeMaquina());
    };

    q.close();
    q.setSql(QStringLiteral("exec spValidaUsuario :pOperador, :pSenha, :pNome"));
    bindLogin(QStringLiteral("pOperador"), QStringLiteral("pSenha"), QStringLiteral("pNome"));
    q.open();
    const int status = q.isEmpty() ? -1 : int(q.fieldByName(QStringLiteral("Status")).asInteger());
    switch (status) {
    case 0:
        messages.showMessage(QStringLiteral("Senha Incorreta!"));
        return false;
    case 1:
        dm_.OperadorLogado.Nome = operador;
        break;
    case 254:
        messages.showMessage(QStringLiteral("Excedido número de tentativas!"));
        return false;
    default:
        return false;
    }

    q.close();
    q.setSql(QStringLiteral("spCheckLogin -1"));
    q.open();

    q.close();
    q.setSql(QStringLiteral("exec spLogin :POperador, :PSenha, :PNome"));
    bindLogin(QStringLiteral("POperador"), QStringLiteral("PSenha"), QStringLiteral("PNome"));
    q.open();
    data::TOperadorLogado& op = dm_.OperadorLogado;
    if (q.isEmpty()) {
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

QByteArray Operacoes::digestBytes(const QString& senha)
{
    QByteArray bytes;
    bytes.reserve(senha.size());
    for (QChar c : senha)
        bytes.append(toCp1252(c.toUpper()));
    QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
    const qsizetype zero = digest.indexOf('\0');
    if (zero >= 0)
        digest.truncate(zero);
    return digest;
}

QString Operacoes::digestSenha(const QString& senha)
{
    QString text;
    for (char byte : digestBytes(senha))
        text.append(QChar(fromCp1252(static_cast<unsigned char>(byte))));
    return text;
}

QString Operacoes::nomeMaquina()
{
    return QSysInfo::machineHostName().left(15);
}

} // namespace rel::app
