// TfrmVersao: the about window "Sobre o Programa". It serves twice: as the
// splash screen shown without waiting while the main window starts up, and as
// the about box of the main window's "Sobre" button, which arms Timer1 so the
// box closes by itself after 6 seconds (or on Esc).
//
// One instance is created at start-up and reused; closing only hides it.
// Every show refreshes the version line and the modification time of the
// program file given at construction (the running program in production).
// The picture is the JPEG built into the program, decoded with libjpeg; if
// it cannot be decoded the window shows its plain background and the reason
// goes to the warning log.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QTimer;

namespace rel::app {

class TfrmVersao : public QDialog {
    Q_OBJECT
public:
    explicit TfrmVersao(QString programFile, QWidget* parent = nullptr);

    // The about box of "Sobre": arm the timer, then show modally.
    void showAsAbout();
    // The splash screen: show without waiting, timer not armed.
    void showAsSplash();

    QLabel* imgVersao;
    QLabel* lblModulo;   // the fixed "Módulo de Relatórios" line
    QLabel* lblVersao;
    QLabel* lblDataHora;
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormShow();
    void Timer1Timer();

    QString programFile_;
};

} // namespace rel::app
