// The message boxes the user sees: icon, title, buttons and the exact text.
#include "QtMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace rel::app {
namespace {

struct Shown {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString title, text;
    QStringList buttons;
    QWidget* over = nullptr; // the box's parent window
};

// Opens a box through `show`, records what it looks like and presses the
// button whose text is `press`.
Shown capture(const std::function<void()>& show, const QString& press)
{
    Shown shown;
    std::function<void()> inspect = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(5, inspect);
            return;
        }
        shown.icon = box->icon();
        shown.title = box->windowTitle();
        shown.text = box->text();
        shown.over = box->parentWidget();
        for (QAbstractButton* button : box->buttons())
            shown.buttons << button->text();
        for (QAbstractButton* button : box->buttons())
            if (button->text() == press)
                button->click();
    };
    QTimer::singleShot(0, inspect);
    show();
    return shown;
}

TEST(MessageBoxes, EachKindHasItsIconTitleAndButtons)
{
    QtMessages messages;
    const QString text = QStringLiteral("Encerrando Relatórios! <b>não</b> é HTML  ");

    Shown simple = capture([&] { messages.showMessage(text); }, "OK");
    EXPECT_EQ(simple.icon, QMessageBox::NoIcon);
    EXPECT_EQ(simple.title, "Rastreamento");
    EXPECT_EQ(simple.text, text);
    EXPECT_EQ(simple.buttons, QStringList({"OK"}));

    Shown information = capture([&] { messages.information(text); }, "OK");
    EXPECT_EQ(information.icon, QMessageBox::Information);
    EXPECT_EQ(information.buttons, QStringList({"OK"}));

    Shown error = capture([&] { messages.showError(text); }, "OK");
    EXPECT_EQ(error.icon, QMessageBox::Critical);
    EXPECT_EQ(error.text, text);

    Shown titled = capture([&] { messages.titledBox("Acesso Negado", text); }, "OK");
    EXPECT_EQ(titled.title, "Acesso Negado");
    EXPECT_EQ(titled.buttons, QStringList({"OK"}));
}

TEST(MessageBoxes, ConfirmationAnswersSimOrNao)
{
    QtMessages messages;
    bool answer = false;
    Shown yes = capture([&] { answer = messages.confirm("continua?"); }, "&Sim");
    EXPECT_TRUE(answer);
    EXPECT_EQ(yes.icon, QMessageBox::Question);
    EXPECT_EQ(yes.buttons.size(), 2);
    EXPECT_TRUE(yes.buttons.contains("&Sim") && yes.buttons.contains("&Não"));
    capture([&] { answer = messages.confirm("continua?"); }, "&Não");
    EXPECT_FALSE(answer);
}

// A box raised while a dialog is up (the operator dialog at start-up, when
// the main window is still hidden) opens over that dialog, not over the
// hidden window at the screen's corner.
TEST(MessageBoxes, OpenOverTheDialogTheUserIsIn)
{
    QWidget hiddenMain;
    QtMessages messages(&hiddenMain);
    Shown none = capture([&] { messages.showError("Senha Incorreta!"); }, "OK");
    EXPECT_EQ(none.over, nullptr); // centred on the screen

    QDialog dialog;
    Shown over;
    QTimer::singleShot(0, [&] {
        over = capture([&] { messages.showError("Senha Incorreta!"); }, "OK");
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(over.over, &dialog);

    hiddenMain.show();
    QApplication::setActiveWindow(&hiddenMain);
    Shown shownMain = capture([&] { messages.showMessage("ok"); }, "OK");
    EXPECT_EQ(shownMain.over, &hiddenMain);
}

} // namespace
} // namespace rel::app
