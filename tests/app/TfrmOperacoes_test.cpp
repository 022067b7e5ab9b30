// The operator dialog driven as a person would: typing, Tab, Enter, clicks,
// against a real database whose procedures check the password digest.
#include "AppTestSupport.h"
#include "TfrmOperacoes.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace rel::app {
namespace {

// Fixture giving each test a fresh Central database with an attempt-limit row and two operators.
// Members are built in declaration order, so central, criteria and messages exist before dm takes
// central.connection and the other two by reference.
class OperatorDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The counter named TentativaLogin set to 3 is the attempt limit: AttemptsExhausted
        // expects three "Senha Incorreta!" before the exhaustion message, and deleting this row
        // disables Ok on every lookup.
        central.exec("insert into tContador values ('TentativaLogin', 3)");
        // Ana is operator 7 with level 1, as the first test reads back from dm.OperadorLogado.
        central.addOperator(7, "Ana Souza", "ana", "segredo", 1);
        // Maria's stored login and password differ in case from what the tests type ("maria",
        // "flor"), so one test checks both the case-insensitive lookup and the uppercased
        // password.
        central.addOperator(8, "Maria Lima", "MARIA", "Flor", 0);
    }

    // Runs the dialog modally with `script` played inside its event loop.
    // The script leaves the dialog closed; if it does not, Cancel ends it.
    int run(const std::function<void(TfrmOperacoes&)>& script)
    {
        // The dialog lives in this frame and the timer lambda captures it by reference; this holds
        // because executa does not return until the dialog has closed.
        TfrmOperacoes dialog(dm);
        // A zero-delay single shot runs the script only once executa's modal loop is spinning, so
        // keys and clicks reach a shown dialog; with the dialog as context the call is dropped if
        // the dialog is gone first.
        QTimer::singleShot(0, &dialog, [&] {
            // Keys and focus changes go to the active window, so the script waits until the dialog
            // is active; a Tab that leaves edOperador does nothing useful otherwise.
            QApplication::setActiveWindow(&dialog);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            script(dialog);
            // Ends the modal loop if the script left the dialog open, so run always returns.
            if (dialog.isVisible())
                QTest::mouseClick(dialog.btnSair, Qt::LeftButton);
        });
        // The tests get 1 after a successful login and Operacoes::kCancelada when only Cancel
        // closed the dialog.
        return dialog.executa();
    }

    // Leaving edOperador with Tab is what makes the dialog look the operator up; the name field is
    // filled only after that.
    static void typeLoginAndTab(TfrmOperacoes& d, const char* login)
    {
        // Focus first, so the typed keys land in edOperador and the Tab causes a real focus-out
        // from it.
        d.edOperador->setFocus();
        QTest::keyClicks(d.edOperador, QString::fromUtf8(login));
        QTest::keyClick(d.edOperador, Qt::Key_Tab);
    }

    testing::Central central;
    data::MemoryCriteria criteria;
    data::ScriptedMessages messages;
    data::TDMprincipal dm{central.connection, criteria, messages};
};

TEST_F(OperatorDialog, TabToThePasswordThenOkLogsTheOperatorIn)
{
    QString shownName, operation;
    const int op = run([&](TfrmOperacoes& d) {
        // Read before anything is typed: the dialog must open with "Login" chosen.
        operation = d.cmbOper->currentText();
        typeLoginAndTab(d, "ana");
        shownName = d.edName->text();
        QTest::keyClicks(d.edSenha, "segredo");
        // Return in the password field acts as Ok.
        QTest::keyClick(d.edSenha, Qt::Key_Return);
    });
    EXPECT_EQ(op, 1);
    EXPECT_EQ(operation, "Login");
    EXPECT_EQ(shownName, "Ana Souza");
    EXPECT_EQ(dm.OperadorLogado.IdUsuario, 7);
    EXPECT_EQ(dm.OperadorLogado.Nome, "Ana Souza");
    EXPECT_EQ(dm.OperadorLogado.Nivel, 1);
    // A successful login shows no message at all.
    EXPECT_EQ(messages.texts(), QStringList());
}

// "Último Logon" and "Último LogOff" show a whole date and time, first
// digit included, inside the field's text area.
TEST_F(OperatorDialog, LastLogonAndLogoffFitADateAndTime)
{
    run([&](TfrmOperacoes& d) {
        for (QLineEdit* field : {d.edLogIn, d.edLogOff}) {
            const QString stamp = QStringLiteral("22/12/2026 07:22:00");
            field->setText(stamp);
            // Rebuilds the same style option QLineEdit uses to find its contents rectangle, so the
            // test measures the area the field really draws text in.
            QStyleOptionFrame option;
            option.initFrom(field);
            option.rect = field->rect();
            option.lineWidth = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field);
            const QRect text = field->style()->subElementRect(QStyle::SE_LineEditContents, &option, field);
            const int qtMargin = 2; // QLineEdit's own blank on each side of the text
            // The contents width less both margins must be at least the stamp's pixel advance, so
            // the whole stamp shows without scrolling.
            EXPECT_GE(text.width() - 2 * qtMargin, field->fontMetrics().horizontalAdvance(stamp))
                << field->objectName().toStdString();
        }
    });
}

TEST_F(OperatorDialog, LowerCaseLoginFindsTheOperatorAndThePasswordIsTypedInUpperCase)
{
    QString typedPassword, shownPassword;
    const int op = run([&](TfrmOperacoes& d) {
        typeLoginAndTab(d, "maria");
        QTest::keyClicks(d.edSenha, "flor");
        // text() holds what was stored (uppercased), displayText() the password mask, one asterisk
        // per character.
        typedPassword = d.edSenha->text();
        shownPassword = d.edSenha->displayText();
        QTest::mouseClick(d.btnOk, Qt::LeftButton);
    });
    EXPECT_EQ(typedPassword, "FLOR");
    EXPECT_EQ(shownPassword, "****");
    EXPECT_EQ(op, 1);
    EXPECT_EQ(dm.OperadorLogado.IdUsuario, 8);
}

// A refused login: the case name, the script that causes the refusal, and the exact messages
// expected, in order.
struct RefusalCase {
    const char* name;
    std::function<void(TfrmOperacoes&)> script;
    QStringList messages;
    // Lets gtest print the case name in failure output.
    friend std::ostream& operator<<(std::ostream& os, const RefusalCase& c) { return os << c.name; }
};

const RefusalCase kRefusals[] = {
    {"UnknownLogin",
     [](TfrmOperacoes& d) {
         d.edOperador->setFocus();
         QTest::keyClicks(d.edOperador, "zeca");
         QTest::keyClick(d.edOperador, Qt::Key_Tab);
         QTest::keyClicks(d.edSenha, "segredo");
         QTest::keyClick(d.edSenha, Qt::Key_Return);
     },
     {"Acesso NEGADO !"}},
    {"EnterWithoutLeavingTheOperatorField",
     [](TfrmOperacoes& d) {
         // The password is set directly and Return pressed while still in edOperador; with no exit
         // from that field no lookup runs, so access is denied though login and password match.
         d.edSenha->setText("SEGREDO");
         d.edOperador->setFocus();
         QTest::keyClicks(d.edOperador, "ana");
         QTest::keyClick(d.edOperador, Qt::Key_Return);
     },
     {"Acesso NEGADO !"}},
    {"WrongPassword",
     [](TfrmOperacoes& d) {
         d.edOperador->setFocus();
         QTest::keyClicks(d.edOperador, "ana");
         QTest::keyClick(d.edOperador, Qt::Key_Tab);
         QTest::keyClicks(d.edSenha, "errada");
         QTest::keyClick(d.edSenha, Qt::Key_Return);
     },
     {"Senha Incorreta!"}},
    {"AttemptsExhausted",
     [](TfrmOperacoes& d) {
         d.edOperador->setFocus();
         QTest::keyClicks(d.edOperador, "ana");
         QTest::keyClick(d.edOperador, Qt::Key_Tab);
         QTest::keyClicks(d.edSenha, "errada");
         // click() is called directly because after each refusal the dialog puts focus back on
         // edOperador, as the shared test checks.
         for (int i = 0; i < 5; ++i)
             d.btnOk->click(); // the fourth disables "&Ok", the fifth does nothing
     },
     {"Senha Incorreta!", "Senha Incorreta!", "Senha Incorreta!", "Excedido número de tentativas!"}},
};

class OperatorRefusal : public OperatorDialog, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(OperatorRefusal, ShowsItsMessageAndKeepsTheDialogOpen)
{
    // Captured inside the script while the dialog still exists; the dialog is destroyed when run
    // returns.
    bool openAfterRefusal = false;
    QWidget* focusAfterRefusal = nullptr;
    QLineEdit* operatorField = nullptr;
    const int op = run([&](TfrmOperacoes& d) {
        GetParam().script(d);
        openAfterRefusal = d.isVisible();
        focusAfterRefusal = d.focusWidget();
        operatorField = d.edOperador;
    });
    // Messages are compared in full and in order, so an extra or missing box fails the case.
    EXPECT_EQ(messages.texts(), GetParam().messages);
    EXPECT_TRUE(openAfterRefusal);
    EXPECT_EQ(focusAfterRefusal, operatorField);
    // kCancelada shows the refusal itself never closed the dialog.
    EXPECT_EQ(op, Operacoes::kCancelada) << "only Cancel closed it";
    // No successful login, so OperadorLogado is expected to stay at id 0.
    EXPECT_EQ(dm.OperadorLogado.IdUsuario, 0);
}

// The case name becomes the test's suffix, e.g.
// Login/OperatorRefusal.ShowsItsMessageAndKeepsTheDialogOpen/WrongPassword.
INSTANTIATE_TEST_SUITE_P(Login, OperatorRefusal, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OperatorDialog, OkIsDisabledOnLeavingTheFieldOnceTheAttemptsReachedTheMaximum)
{
    // Ana's stored attempts already equal the limit of 3; Maria's are untouched, so the next
    // lookup for her must enable Ok again.
    central.exec("update tUsuario set TentativaLogin = 3 where Login = 'ana'");
    bool okEnabledForAna = true, okEnabledForMaria = false;
    run([&](TfrmOperacoes& d) {
        typeLoginAndTab(d, "ana");
        okEnabledForAna = d.btnOk->isEnabled();
        // Cleared first because typeLoginAndTab appends keys to whatever the field holds.
        d.edOperador->clear();
        typeLoginAndTab(d, "maria");
        okEnabledForMaria = d.btnOk->isEnabled();
    });
    EXPECT_FALSE(okEnabledForAna);
    EXPECT_TRUE(okEnabledForMaria);
}

TEST_F(OperatorDialog, WithoutAnAttemptLimitRowEveryLookupDisablesOk)
{
    // With no attempt-limit row every lookup disables Ok, even for an operator with no failed
    // attempts.
    central.exec("delete from tContador");
    bool okEnabled = true;
    run([&](TfrmOperacoes& d) {
        typeLoginAndTab(d, "maria");
        okEnabled = d.btnOk->isEnabled();
    });
    EXPECT_FALSE(okEnabled);
}

TEST_F(OperatorDialog, CloseBoxAndEscAreRefusedUntilCancel)
{
    bool openAfterClose = false, openAfterEsc = false;
    const int op = run([&](TfrmOperacoes& d) {
        // The dialog refuses the close event, and then Esc; only Cancel ends it, inside run.
        d.close();
        openAfterClose = d.isVisible();
        QTest::keyClick(&d, Qt::Key_Escape);
        openAfterEsc = d.isVisible();
    });
    EXPECT_TRUE(openAfterClose);
    EXPECT_TRUE(openAfterEsc);
    EXPECT_EQ(op, Operacoes::kCancelada);
    // Refusing close and Esc shows no message.
    EXPECT_EQ(messages.texts(), QStringList());
}

} // namespace
} // namespace rel::app
