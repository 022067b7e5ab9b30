// Operacoes: the logic of the operator dialog "Controle de Operação" in login
// mode, without widgets. The widget dialog (app/) and the batch runner drive
// the same object: the widget forwards its events (shown, operator field
// left, OK, Cancel, close request) and displays the state read back.
//
// Every statement runs on the connection of the data module given at
// construction; messages go through its Messages; on a successful OK the
// data module's OperadorLogado is filled. Database failures are not caught:
// the methods throw DbError and the dialog stays as it was (the caller shows
// the failure with the default error display).
#pragma once

#include "data/DMprincipal.h"
#include "db/Query.h"

#include <QByteArray>
#include <QString>
#include <memory>

namespace rel::app {

class Operacoes {
public:
    static constexpr int kCancelada = 255; // chosen operation of a cancelled dialog
    static constexpr int kLogin = 1;

    explicit Operacoes(data::TDMprincipal& dm);
    ~Operacoes();

    // Opening in login mode: close not allowed, operation 255, the single
    // item "Login" (value 1) selected, "Cance&la" enabled.
    void abreLogin();
    QString operacaoTexto() const { return QStringLiteral("Login"); }
    bool cancelaHabilitado() const { return true; }

    // FormShow: reads the maximum login attempts ("TentativaLogin").
    void FormShow();
    int maxTentativas() const { return maxTentativas_; }

    // Focus leaves edOperador: the lookup; sets the operator-found flag.
    void edOperadorExit(const QString& operador);

    // OK. Returns true when the dialog closed with operation 1; false after
    // a refusal (message shown, focus back to the operator field).
    bool btnOkClick(const QString& operador, const QString& senha);

    // Cancel: operation 255, closes.
    void btnSairClick();

    // FormClose: may the dialog close now? (Alt+F4 is refused until OK
    // completed or Cancel was pressed.)
    bool fechamentoPermitido() const { return fechamentoPermitido_; }
    int operacaoEscolhida() const { return operacao_; }

    // Displayed lookup values and the state of "&Ok".
    bool operadorEncontrado() const { return encontrado_; }
    const QString& edName() const { return edName_; }
    const QString& edLogIn() const { return edLogIn_; }
    const QString& edLogOff() const { return edLogOff_; }
    bool okHabilitado() const { return okHabilitado_; }

    // This computer's name, at most 15 characters.
    static QString nomeMaquina();

private:
    void lookup(const QString& operador, bool setsFound);

    data::TDMprincipal& dm_;
    std::unique_ptr<db::Query> Q1_;
    int maxTentativas_ = 0;
    bool encontrado_ = false;
    bool fechamentoPermitido_ = false;
    int operacao_ = kCancelada;
    QString edName_, edLogIn_, edLogOff_;
    bool okHabilitado_ = true;
};

} // namespace rel::app
