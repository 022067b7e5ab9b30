#include "QtMessages.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace rel::app {
namespace {

// The window a box belongs over: the dialog the user is working in (the
// operator dialog is up while the main window is still hidden), else the
// active window, else the program's window once it is shown. With none of
// them the box is centred on the screen, never placed at its corner.
QWidget* owner(QWidget* fallback)
{
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return fallback && fallback->isVisible() ? fallback : nullptr;
}

QMessageBox::StandardButton run(QWidget* parent, QMessageBox::Icon icon, const QString& title,
                                const QString& text, bool yesNo)
{
    QMessageBox box(icon, title, text, QMessageBox::NoButton, owner(parent));
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("messageBox"));
    if (yesNo) {
        box.addButton(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
        box.addButton(QMessageBox::No)->setText(QStringLiteral("&Não"));
        box.setDefaultButton(QMessageBox::Yes);
    } else {
        box.addButton(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    }
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// The application's title, which Windows-style message boxes carry.
QString applicationTitle()
{
    return QStringLiteral("Rastreamento");
}

} // namespace

void QtMessages::showMessage(const QString& text)
{
    run(parent_, QMessageBox::NoIcon, applicationTitle(), text, false);
}

void QtMessages::information(const QString& text)
{
    run(parent_, QMessageBox::Information, QStringLiteral("Informação"), text, false);
}

bool QtMessages::confirm(const QString& question)
{
    return run(parent_, QMessageBox::Question, QStringLiteral("Confirmação"), question, true) == QMessageBox::Yes;
}

void QtMessages::showError(const QString& text)
{
    run(parent_, QMessageBox::Critical, applicationTitle(), text, false);
}

void QtMessages::titledBox(const QString& title, const QString& text)
{
    run(parent_, QMessageBox::NoIcon, title, text, false);
}

} // namespace rel::app
