// TfrmOperacoes: the operator dialog "Controle de Operação" in login mode.
// The widgets forward their events to rel::app::Operacoes (app/core), which
// holds the dialog's logic and state, and display what it reports back.
//
// Event mapping: showing the dialog runs FormShow; the operator field losing
// the keyboard focus to another control runs the lookup (Enter alone does
// not leave the field); "&Ok" (also Enter) validates; "Cance&la" cancels.
// The dialog cannot be closed any other way (close box, Alt+F4, Esc) until
// OK completed or Cancel was pressed. Database failures are shown with the
// default error display and leave the dialog open.
//
// Usage: TfrmOperacoes dlg(dm); int op = dlg.executa(); // 255 = cancelled
#pragma once

#include "app/core/Operacoes.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace rel::app {

class TfrmOperacoes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmOperacoes(data::TDMprincipal& dm, QWidget* parent = nullptr);

    // Opens in login mode, shows modally; returns the chosen operation.
    int executa();

    QLineEdit* edOperador;
    QLineEdit* edSenha;
    QComboBox* cmbOper;
    QLineEdit* edName;
    QLineEdit* edLogIn;
    QLineEdit* edLogOff;
    QPushButton* btnOk;
    QPushButton* btnSair;

public slots:
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btnOkClick();
    void btnSairClick();
    // Runs one step of the dialog logic; a database failure is shown and
    // the displayed state refreshed either way. Returns false on failure.
    template <class Step>
    bool guarded(Step&& step);
    void refresh();

    data::TDMprincipal& dm_;
    Operacoes ops_;
};

} // namespace rel::app
