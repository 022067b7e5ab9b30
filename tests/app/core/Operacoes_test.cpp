// The operator dialog's logic against the embedded central's login
// procedures: lookup on leaving the field, password digest, refusals, the
// attempt limit, cancel and the close guard.
#include "app/core/Operacoes.h"
#include "data/CentralFixture.h"
#include "db/DbError.h"
#include "db/PasswordDigest.h"
#include "db/Value.h"

#include <gtest/gtest.h>

namespace rel::app {
namespace {

using rel::testing::Central;

// Fixture with an attempt limit of 3 and three operators: SUPER, active at level 1, APAGADO with
// status 253, and ZERO with an empty stored password. The dialog is opened and shown before each
// test.
class OperatorDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The TentativaLogin counter is what FormShow reads as the attempt limit. Without it, the
        // limit reads as 0.
        central.exec("INSERT INTO tContador (NomeCont, Valor) VALUES ('TentativaLogin', 3);");
        addOperator(1, "SUPER", "Super Visor", 1, db::passwordDigestText(QStringLiteral("senha")));
        addOperator(2, "APAGADO", "Apagado", 0, db::passwordDigestText(QStringLiteral("senha")), 253);
        // "mh" digests to a zero first byte: the stored text is empty.
        addOperator(3, "ZERO", "Zero", 0, QString());
        // abreLogin comes before FormShow, the same order used for the second dialog below.
        dialog.abreLogin();
        dialog.FormShow();
    }

    // Opens its own driver on the central's file and binds the six values in column order. Status
    // defaults to 1.
    void addOperator(int id, const char* login, const char* nome, int nivel, const QString& senha, int status = 1)
    {
        db::SqliteDriver driver(central.path());
        db::RowStore out;
        const db::Value params[] = {id, login, nome, nivel, senha, status};
        driver.executeNative("INSERT INTO tUsuario (IdUsuario, Login, Nome, Nivel, Senha, Status) VALUES (?, ?, ?, ?, ?, ?)",
                             params, out);
    }

    Central central;
    Operacoes dialog{central.dm};
};

// One Ok case: whether the login field was left first, what was typed, the expected messages, and
// the operator id logged in.
struct OkCase {
    const char* name;
    bool leftTheField;
    const char* login;
    const char* password;
    QStringList messages;
    int idUsuario; // 0: the dialog stays open
};

std::ostream& operator<<(std::ostream& os, const OkCase& c) { return os << c.name; }

class OkButton : public OperatorDialog, public ::testing::WithParamInterface<OkCase> {};

// Without leaving the field no lookup has run, so even a valid login is refused. Closing, close
// permission and the chosen operation all follow from success.
TEST_P(OkButton, ClosesOnlyForAValidLoginAndShowsTheRefusal)
{
    const OkCase& c = GetParam();
    const QString login = QString::fromUtf8(c.login);
    if (c.leftTheField)
        dialog.edOperadorExit(login);
    const bool closed = dialog.btnOkClick(login, QString::fromUtf8(c.password));
    EXPECT_EQ(central.messages.texts(), c.messages);
    EXPECT_EQ(closed, c.idUsuario != 0);
    EXPECT_EQ(dialog.fechamentoPermitido(), closed);
    EXPECT_EQ(dialog.operacaoEscolhida(), closed ? Operacoes::kLogin : Operacoes::kCancelada);
    EXPECT_EQ(central.dm.OperadorLogado.IdUsuario, c.idUsuario);
}

// The login is matched regardless of case, and unknown and deleted operators both get "Acesso
// NEGADO !".
const OkCase kOkCases[] = {
    {"LowerCaseLoginAndPassword", true, "super", "senha", {}, 1},
    {"WrongPassword", true, "SUPER", "errada", {"Senha Incorreta!"}, 0},
    {"UnknownLogin", true, "ninguem", "senha", {"Acesso NEGADO !"}, 0},
    {"EnterWithoutLeavingTheField", false, "SUPER", "senha", {"Acesso NEGADO !"}, 0},
    {"DeletedOperator", true, "apagado", "senha", {"Acesso NEGADO !"}, 0},
    {"DigestStartingWithZeroIsSentEmpty", true, "zero", "mh", {}, 3},
};

INSTANTIATE_TEST_SUITE_P(Login, OkButton, ::testing::ValuesIn(kOkCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OperatorDialog, SuccessfulLoginFillsTheOperatorFromTheLoginProcedure)
{
    dialog.edOperadorExit(QStringLiteral("super"));
    EXPECT_TRUE(dialog.operadorEncontrado());
    EXPECT_EQ(dialog.edName(), QStringLiteral("Super Visor"));
    EXPECT_TRUE(dialog.okHabilitado());
    // "SENHA" is accepted against the digest stored for "senha".
    ASSERT_TRUE(dialog.btnOkClick(QStringLiteral("super"), QStringLiteral("SENHA")));
    const data::TOperadorLogado& op = central.dm.OperadorLogado;
    EXPECT_EQ(op.Nome, QStringLiteral("Super Visor"));
    EXPECT_EQ(op.Login, QStringLiteral("SUPER"));
    EXPECT_EQ(op.Nivel, 1);

    // The session is recorded, and the next lookup shows it.
    Operacoes again(central.dm);
    again.abreLogin();
    again.FormShow();
    again.edOperadorExit(QStringLiteral("SUPER"));
    EXPECT_FALSE(again.edLogIn().isEmpty());
}

TEST_F(OperatorDialog, UnknownLoginClearsTheDisplayedValues)
{
    dialog.edOperadorExit(QStringLiteral("SUPER"));
    // Looking up an unknown login after a known one clears every value the first lookup showed.
    dialog.edOperadorExit(QStringLiteral("ninguem"));
    EXPECT_FALSE(dialog.operadorEncontrado());
    EXPECT_EQ(dialog.edName(), QString());
    EXPECT_EQ(dialog.edLogIn(), QString());
    EXPECT_EQ(dialog.edLogOff(), QString());
}

TEST_F(OperatorDialog, AttemptLimitBlocksTheOperatorAndDisablesOk)
{
    dialog.edOperadorExit(QStringLiteral("SUPER"));
    // Each wrong password counts. After three, the limit from tContador is reached.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(dialog.btnOkClick(QStringLiteral("SUPER"), QStringLiteral("errada")));
    EXPECT_EQ(central.messages.texts(), QStringList(3, QStringLiteral("Senha Incorreta!")));
    // A fresh lookup sees the exhausted attempts and disables Ok.
    dialog.edOperadorExit(QStringLiteral("SUPER"));
    EXPECT_FALSE(dialog.okHabilitado());

    // Even the right password is refused now.
    central.messages.clear();
    EXPECT_FALSE(dialog.btnOkClick(QStringLiteral("SUPER"), QStringLiteral("senha")));
    EXPECT_EQ(central.messages.texts(), QStringList{"Excedido número de tentativas!"});
}

TEST_F(OperatorDialog, WithoutAnAttemptCounterOkIsAlwaysDisabled)
{
    // FormShow is called again so the missing counter is re-read as a limit of 0.
    central.exec("DELETE FROM tContador;");
    dialog.FormShow();
    EXPECT_EQ(dialog.maxTentativas(), 0);
    dialog.edOperadorExit(QStringLiteral("SUPER"));
    EXPECT_FALSE(dialog.okHabilitado());
}

TEST_F(OperatorDialog, CloseIsRefusedUntilCancelOrASuccessfulOk)
{
    EXPECT_FALSE(dialog.fechamentoPermitido());
    dialog.edOperadorExit(QStringLiteral("SUPER"));
    dialog.btnOkClick(QStringLiteral("SUPER"), QStringLiteral("errada"));
    EXPECT_FALSE(dialog.fechamentoPermitido());
    // Cancel allows closing and records the operation as cancelled.
    dialog.btnSairClick();
    EXPECT_TRUE(dialog.fechamentoPermitido());
    EXPECT_EQ(dialog.operacaoEscolhida(), Operacoes::kCancelada);
}

TEST_F(OperatorDialog, DatabaseFailureReachesTheCallerAndTheDialogStaysOpen)
{
    // The lookup needs tUsuarioMaq: without it the DbError leaves edOperadorExit and the dialog
    // stays unclosable.
    central.exec("DROP TABLE tUsuarioMaq;");
    EXPECT_THROW(dialog.edOperadorExit(QStringLiteral("SUPER")), db::DbError);
    EXPECT_FALSE(dialog.fechamentoPermitido());
}

} // namespace
} // namespace rel::app
