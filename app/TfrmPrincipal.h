// TfrmPrincipal: the main window "Relatórios - <version>", the only window
// the user works in. It shows the selection criteria, the catalogue of 36
// report entries (app/core/Catalogue.h) and the buttons "&Visualizar",
// "&Imprimir", "&Fechar" and "Sobre"; its status line names the operator.
//
// The window is the program's rel::data::Criteria: builders and page headers
// read the controls through it when they run. It is created first (widgets
// only), then the data module is built on it, then FormCreate(dm) runs the
// start-up: splash, connection, login, lists, initial period. The operator
// dialog is run through `runDialog` (the real TfrmOperacoes by default;
// tests give their own).
//
// Choosing an entry applies its choice rule to the enabled state of the
// criteria. Five Ctrl+Alt+Shift+F5 presses reveal the satellite entries for
// the one operator they are meant for.
//
// Failures: nothing thrown leaves a slot. Database failures nobody caught go
// to the default error display (Messages::showError).
#pragma once

#include "TFConfigTeleevento.h"
#include "app/core/Catalogue.h"
#include "app/core/Dispatch.h"
#include "data/Criteria.h"
#include "data/DMprincipal.h"

#include <QMainWindow>
#include <QTime>
#include <functional>
#include <map>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimeEdit;
class QTimer;

namespace rel::app {

class TfrmVersao;
class ComboSink;

class TfrmPrincipal : public QMainWindow, public data::Criteria {
    Q_OBJECT
public:
    // `programFile`: the running program, for the about window's date.
    TfrmPrincipal(const data::ReportRegistry& registry, QString programFile, QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

    enum class Start { Run, End };
    using DialogRunner = std::function<int(data::TDMprincipal&)>;
    // The start-up sequence. End: the program must end now (cancelled
    // login, refused operator, No to a start-up question).
    Start FormCreate(data::TDMprincipal& dm, DialogRunner runDialog = {});

    // Criteria, read from the controls.
    QDateTime PkDataInicial() const override;
    QDateTime PkDataFinal() const override;
    QString CmbBxTransp() const override;
    QString CmbBxVeiculo() const override;
    QString CmbBxClasse() const override;
    bool rbTodosVeic() const override;
    bool rbSelVeic() const override;
    bool chkSinalVida() const override;
    bool chkSkywave() const override;
    bool chkSecTrack() const override;
    bool chkIridium() const override;
    bool chkSatamatics() const override;
    bool chkTelecomandos() const override;
    bool chkTeleeventos() const override;
    int lcmb_grupo() const override;
    int lcmb_funcprog() const override;
    int cmb_funcprog() const override;
    int lcmb_modelo() const override;
    data::CodeList ListaTeleeventos() const override;
    data::CodeList ListaOcorrencias() const override;

    // The catalogue entry's radio button by control name (nullptr if none).
    QRadioButton* entry(const QString& name) const;
    // The checked entry's control name, empty when none is checked.
    QString checkedEntry() const;

    // Controls, named as the program names them.
    QDateEdit* dtPkDataInicial;
    QTimeEdit* PkHoraInicial;
    QDateEdit* dtPkDataFinal;
    QTimeEdit* PkHoraFinal;
    QComboBox* cbCmbBxTransp;
    QComboBox* cbCmbBxClasse;
    QComboBox* cbCmbBxVeiculo;
    QRadioButton* rbTodos;        // rbTodosVeic, "Todos"
    QRadioButton* rbAssociados;   // rbSelVeic, "Associados "
    QCheckBox* ckSinalVida;
    QCheckBox* ckSkywave;
    QCheckBox* ckSecTrack;
    QCheckBox* ckIridium;
    QCheckBox* ckSatamatics;
    QCheckBox* ckTelecomandos;
    QCheckBox* ckTeleeventos;
    QComboBox* cbLcmbGrupo;
    QComboBox* cbLcmbFuncprog;
    QComboBox* cbCmbFuncprog;
    QComboBox* cbLcmbModelo;
    QPushButton* SpdBtnVisualizar;
    QPushButton* SpdBtnImprimir;
    QPushButton* SpdBtnSair;
    QPushButton* SpdBtnSobre;
    QStatusBar* stsOperador;
    QLabel* stsOperadorTexto; // the status line's single panel
    QTimer* tmrScanLogin;
    TfrmVersao* frmVersao = nullptr; // created by FormCreate (the splash)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The request sequence of "&Visualizar" / "&Imprimir" up to the
    // dispatch; the buttons then preview or print RelatorioAtual.
    Dispatcher::Outcome requestReport();
    void buildCriteria(QWidget* parent);
    void buildCatalogue(QWidget* parent);
    QWidget* optionsBeside(const CatalogueEntry& entry, QWidget* parent);
    void entryClicked(const CatalogueEntry& entry);
    void applyEnabled();
    void Login(DialogRunner runDialog, Start& start);
    void setPeriodo(const data::Periodo& periodo);
    void CmbBxTranspChange();
    void carregaVeiculos();
    void carregaClasses();
    void abreGrupos();
    void abreModelos();
    void lcmb_grupoChange(int index);
    void fillFuncProg();
    void showTeleeventDialog();
    void setSatelliteVisible(bool visible);
    void FormKeyDown(QKeyEvent* event);
    void tmrScanLoginTimer();
    void SpdBtnVisualizarClick();
    void SpdBtnImprimirClick();
    void SpdBtnSairClick();
    void SpdBtnSobreClick();
    // Runs `step`; a database failure goes to the default error display.
    template <class Step>
    bool guarded(Step&& step);
    data::Messages& messages();

    const data::ReportRegistry& registry_;
    QString programFile_;
    data::TDMprincipal* dm_ = nullptr;
    std::unique_ptr<Dispatcher> dispatcher_;
    std::unique_ptr<ComboSink> transpSink_, veiculoSink_, classeSink_;
    std::map<QString, QRadioButton*> entries_;
    QButtonGroup* catalogueGroup_;
    CriteriaEnabled enabled_;
    HiddenOptions hiddenOptions_;
    ListasTeleevento listas_;
    QTime horaInicialPedido_, horaFinalPedido_; // time part of the date pickers after a request
};

} // namespace rel::app
