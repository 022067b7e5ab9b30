// The Login step (permission, status text, level) and the initial period's
// question.
#include "app/core/Operacoes.h"
#include "app/core/Startup.h"
#include "data/CentralFixture.h"

#include <gtest/gtest.h>

namespace rel::app {
namespace {

using rel::testing::Central;

struct LoginCase {
    const char* name;
    int nivel;
    int habRel;
    LoginResult::Kind kind;
    const char* status; // UTF-8
    bool supervisor;
};

// Lets gtest print a case by its name in failure output instead of dumping the struct's bytes.
std::ostream& operator<<(std::ostream& os, const LoginCase& c) { return os << c.name; }

class LoginStep : public ::testing::TestWithParam<LoginCase> {};

TEST_P(LoginStep, StatusTextByLevelAndRefusalWithoutPermission)
{
    const LoginCase& c = GetParam();
    Central central;
    // The stored name has leading and trailing spaces, and every expected status text shows "Ana
    // Maria", so Login trims the name before composing the text.
    central.exec(QStringLiteral("INSERT INTO tUsuario (IdUsuario, Nome, Login, Nivel, HabRel) VALUES (5, ' Ana Maria  ', 'ana', %1, %2);")
                     .arg(c.nivel).arg(c.habRel).toUtf8().constData());
    // The callback runs where the login dialog would: it sets the logged operator to user 5 and
    // returns kLogin, so Login then reads row 5.
    const LoginResult r = Login(central.dm, [&] {
        central.dm.OperadorLogado.IdUsuario = 5;
        return Operacoes::kLogin;
    });
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.statusText, QString::fromUtf8(c.status));
    // A refusal still builds the status text (the NoReportPermission case expects the Supervisor
    // text) and shows exactly one titled box.
    if (c.kind == LoginResult::Kind::Refused) {
        ASSERT_EQ(central.messages.entries().size(), 1u);
        const auto& box = central.messages.entries()[0];
        EXPECT_EQ(box.kind, data::ScriptedMessages::Kind::Titled);
        EXPECT_EQ(box.title, QStringLiteral("Acesso Negado"));
        EXPECT_EQ(box.text, QStringLiteral("Você não tem permissão para acessar o Módulo de Relatórios"));
    } else {
        EXPECT_TRUE(central.messages.entries().empty());
        // The supervisor flag is checked only for accepted logins: true for levels 1 and 2, false
        // for 0 and 3.
        EXPECT_EQ(r.supervisor, c.supervisor);
    }
}

// Levels 0, 1 and 2 name the role Operador, Supervisor and Gerente; level 3 is accepted with an
// empty status; HabRel 0 is refused even at level 1.
const LoginCase kLoginCases[] = {
    {"Operator", 0, 1, LoginResult::Kind::Accepted, "[ Operador: Ana Maria - Logon: ana ]", false},
    {"Supervisor", 1, 1, LoginResult::Kind::Accepted, "[ Supervisor: Ana Maria - Logon: ana ]", true},
    {"Manager", 2, 1, LoginResult::Kind::Accepted, "[ Gerente: Ana Maria - Logon: ana ]", true},
    {"LevelThreeUsesTheProgramWithoutStatus", 3, 1, LoginResult::Kind::Accepted, "", false},
    {"NoReportPermission", 1, 0, LoginResult::Kind::Refused, "[ Supervisor: Ana Maria - Logon: ana ]", false},
};

INSTANTIATE_TEST_SUITE_P(Startup, LoginStep, ::testing::ValuesIn(kLoginCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoginStep, CancelledDialogEndsWithoutTouchingTheDatabase)
{
    Central central;
    // With the user table gone, any user lookup would fail, so a clean Cancelled with no message
    // shows none is made.
    central.exec("DROP TABLE tUsuario;");
    const LoginResult r = Login(central.dm, [] { return Operacoes::kCancelada; });
    EXPECT_EQ(r.kind, LoginResult::Kind::Cancelled);
    EXPECT_TRUE(central.messages.entries().empty());
}

TEST(LoginStep, OperatorWithoutRowIsRefused)
{
    Central central;
    const LoginResult r = Login(central.dm, [] { return Operacoes::kLogin; }); // IdUsuario stays 0
    EXPECT_EQ(r.kind, LoginResult::Kind::Refused);
    // With no row, name and login are empty but the separators stay, hence the double spaces.
    EXPECT_EQ(r.statusText, QStringLiteral("[ Operador:  - Logon:  ]"));
    EXPECT_EQ(central.messages.entries().at(0).title, QStringLiteral("Acesso Negado"));
}

TEST(InitialPeriod, FailureAsksAndYesKeepsThePickers)
{
    Central central;
    // Dropping the teleevent table makes the period query fail; a yes answer gives nullopt, so the
    // pickers keep their values.
    central.exec("DROP TABLE tTeleEvento;");
    central.messages.answers = {true};
    EXPECT_EQ(periodoInicial(central.dm), std::nullopt);
    EXPECT_EQ(central.messages.texts(), QStringList{"Erro ao carregar data de seleção, continua?"});
}

TEST(InitialPeriod, FailureAndNoEndsThePrintingProgram)
{
    Central central;
    central.exec("DROP TABLE tTeleEvento;");
    central.messages.answers = {false};
    // A no answer adds a goodbye message after the question and ends with EndProgram.
    EXPECT_THROW(periodoInicial(central.dm), data::EndProgram);
    EXPECT_EQ(central.messages.texts(),
              (QStringList{"Erro ao carregar data de seleção, continua?", "Encerrando Impressão Relatórios!"}));
}

} // namespace
} // namespace rel::app
