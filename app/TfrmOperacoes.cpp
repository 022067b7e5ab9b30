/*
 * Operator login dialog that shows an operator, password and operation form while an Operacoes
 * object holds all the rules and state. executa() has that object open the login, fills the
 * single-entry operation list, runs the dialog modally and returns the operation the object
 * recorded. Each call into the object that can fail runs through guarded(), which shows a DbError
 * in a message box and then refreshes the read-only fields and the Ok button from the object. Both
 * ways of closing, done() and the close event, only go ahead when the object allows it.
 */
#include "TfrmOperacoes.h"

#include "ScreenPlacement.h"
#include "db/DbError.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QValidator>

namespace rel::app {
namespace {

// Every letter typed into the password field becomes upper case as typed.
class UpperCaseValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Upper-cases the text in place and accepts any input, so nothing typed is refused.
    State validate(QString& input, int&) const override
    {
        input = input.toUpper();
        return Acceptable;
    }
};

QLineEdit* infoField(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setEnabled(false);
    // Wide enough for the longest date and time the fields show.
    const QString widest = QStringLiteral("00/00/0000 00:00:00");
    // The width of the widest date and time, plus two average characters, the text margins and 8
    // pixels.
    edit->setMinimumWidth(edit->fontMetrics().horizontalAdvance(widest) + 2 * edit->fontMetrics().averageCharWidth()
                          + edit->textMargins().left() + edit->textMargins().right() + 8);
    return edit;
}

} // namespace

// CustomizeWindowHint with only WindowTitleHint gives a title bar without the default window
// buttons.
TfrmOperacoes::TfrmOperacoes(data::TDMprincipal& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), ops_(dm)
{
    setObjectName(QStringLiteral("frmOperacoes"));
    setWindowTitle(QStringLiteral("Controle de Operação"));

    edOperador = new QLineEdit(this);
    edOperador->setObjectName(QStringLiteral("edOperador"));
    // The filter watches edOperador for the focus-out that triggers the operator lookup.
    edOperador->installEventFilter(this);
    edSenha = new QLineEdit(this);
    edSenha->setObjectName(QStringLiteral("edSenha"));
    edSenha->setEchoMode(QLineEdit::Password);
    edSenha->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // masked with "*"
    edSenha->setValidator(new UpperCaseValidator(edSenha));
    cmbOper = new QComboBox(this);
    cmbOper->setObjectName(QStringLiteral("cmbOper"));
    edName = infoField(this, "edName");
    edLogIn = infoField(this, "edLogIn");
    edLogOff = infoField(this, "edLogOff");

    auto* grid = new QGridLayout;
    // Each label sits in the grid row above its field: labels in rows 0 and 2, fields in rows 1
    // and 3.
    const struct { const char* label; QWidget* field; int row, column; } cells[] = {
        {"Operador", edOperador, 0, 0}, {"Senha", edSenha, 0, 1},         {"Operação", cmbOper, 0, 2},
        {"Nome", edName, 2, 0},         {"Último Logon", edLogIn, 2, 1}, {"Último LogOff", edLogOff, 2, 2},
    };
    for (const auto& cell : cells) {
        auto* label = new QLabel(QString::fromUtf8(cell.label), this);
        label->setBuddy(cell.field);
        grid->addWidget(label, cell.row, cell.column);
        grid->addWidget(cell.field, cell.row + 1, cell.column);
    }

    btnOk = new QPushButton(QStringLiteral("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    // Ok is the default button, so Enter presses it; Cancela is kept from becoming default when
    // focused.
    btnOk->setDefault(true);
    btnSair = new QPushButton(QStringLiteral("Cance&la"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    btnSair->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &TfrmOperacoes::btnOkClick);
    connect(btnSair, &QPushButton::clicked, this, &TfrmOperacoes::btnSairClick);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnSair);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    // The tab order moves from the operator field to the password, so tabbing out of edOperador
    // starts the lookup.
    setTabOrder(edOperador, edSenha);
    setTabOrder(edSenha, cmbOper);
    setTabOrder(cmbOper, btnOk);
    setTabOrder(btnOk, btnSair);
}

// The combo holds one entry, the text from ops_ with kLogin as its data. The value returned is the
// operation recorded in ops_, not exec()'s result.
int TfrmOperacoes::executa()
{
    ops_.abreLogin();
    cmbOper->clear();
    cmbOper->addItem(ops_.operacaoTexto(), Operacoes::kLogin);
    cmbOper->setCurrentIndex(0);
    btnSair->setEnabled(ops_.cancelaHabilitado());
    exec();
    return ops_.operacaoEscolhida();
}

// Only DbError is caught; other exceptions propagate without a refresh. The fields are refreshed
// after success and after a DbError, so they always show the state ops_ was left in. Returns false
// when a DbError was shown.
template <class Step>
bool TfrmOperacoes::guarded(Step&& step)
{
    bool ok = true;
    try {
        step();
    } catch (const db::DbError& e) {
        dm_.messages().showError(e.message());
        ok = false;
    }
    refresh();
    return ok;
}

void TfrmOperacoes::refresh()
{
    edName->setText(ops_.edName());
    edLogIn->setText(ops_.edLogIn());
    edLogOff->setText(ops_.edLogOff());
    btnOk->setEnabled(ops_.okHabilitado());
}

// Centred after the base handling, then ops_.FormShow() runs on each show before the focus goes to
// the operator field.
void TfrmOperacoes::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    centreOnScreen(*this);
    guarded([this] { ops_.FormShow(); });
    edOperador->setFocus();
}

bool TfrmOperacoes::eventFilter(QObject* watched, QEvent* event)
{
    // The lookup runs when the focus moves to another control of this
    // dialog; losing it because another window came up (a message box) is
    // not leaving the field.
    if (watched == edOperador && event->type() == QEvent::FocusOut) {
        // A focus loss with the active-window or popup reason (a message box, the combo's list)
        // does not count as leaving the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            guarded([this] { ops_.edOperadorExit(edOperador->text()); });
    }
    return QDialog::eventFilter(watched, event);
}

// closes stays false when ops_.btnOkClick() throws, so a database failure keeps the dialog open
// and returns the focus to the operator field.
void TfrmOperacoes::btnOkClick()
{
    bool closes = false;
    guarded([&] { closes = ops_.btnOkClick(edOperador->text(), edSenha->text()); });
    if (closes)
        accept();
    else
        edOperador->setFocus();
}

void TfrmOperacoes::btnSairClick()
{
    ops_.btnSairClick();
    reject();
}

// accept(), reject() and Esc all end here; while ops_ refuses, the dialog stays open and exec()
// keeps running.
void TfrmOperacoes::done(int result)
{
    if (ops_.fechamentoPermitido())
        QDialog::done(result);
}

// The same gate for a close request from the window system.
void TfrmOperacoes::closeEvent(QCloseEvent* event)
{
    if (ops_.fechamentoPermitido())
        QDialog::closeEvent(event);
    else
        event->ignore();
}

} // namespace rel::app
