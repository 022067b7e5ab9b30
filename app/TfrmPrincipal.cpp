/*
 * Builds the main report window, reads the selection criteria from its controls for the report
 * builders, and runs start-up, choice rules and report requests. The constructor only lays out
 * widgets: the criteria group, the catalogue of radio buttons in columns with their side options,
 * the four buttons, the status line and the scan timer. FormCreate then binds the data module,
 * creates the dispatcher, connects, logs in and fills the carrier and vehicle lists. Several slots
 * return at once while dm_ is unset, that is before FormCreate. Database and report failures
 * inside a step are caught by guarded, shown through the data module's messages and reported as
 * false so the caller can stop.
 */
#include "TfrmPrincipal.h"

#include "ScreenPlacement.h"
#include "TfrmOperacoes.h"
#include "TfrmVersao.h"
#include "app/core/Startup.h"
#include "data/Session.h"
#include "db/DbError.h"
#include "db/Value.h"
#include "preview/Preview.h"
#include "preview/PreviewWindow.h"
#include "report/Layout.h"
#include "report/ReportError.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEventLoop>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace rel::app {

// A combo box as the data module's loaders fill it. Sorted boxes place each
// text where the loaders' own sorted list would.
class ComboSink : public data::ListSink {
public:
    // Only the carrier box is built sorted; the vehicle and class boxes keep the order the loader
    // adds.
    ComboSink(QComboBox* box, bool sorted) : box_(box), order_(sorted) {}
    void clear() override
    {
        box_->clear();
        // Both are cleared together, so the box and order_ keep the same items at the same
        // indexes.
        order_.clear();
    }
    void add(const QString& text) override
    {
        order_.add(text);
        // The box gets the text at the index order_ gave it. Example: a sorted list holding
        // "ACME", "ZETA" receives "BETA"; indexOf yields 1, and the box becomes ACME, BETA, ZETA,
        // matching the list.
        box_->insertItem(int(order_.items.indexOf(text)), text);
    }
    int count() const override { return box_->count(); }
    void select(int index) override { box_->setCurrentIndex(index); }
    // Returns -1 when the text is absent; select(-1) then leaves the box with no current item.
    int indexOf(const QString& text) const { return box_->findText(text, Qt::MatchExactly); }
    const QStringList& items() const { return order_.items; }

private:
    QComboBox* box_;
    data::MemoryList order_;
};

namespace {

// Created empty; fillLookup fills it with query rows and their keys as item data.
QComboBox* lookupBox(QWidget* parent, const char* name)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setMinimumContentsLength(18);
    return box;
}

// Every option starts disabled; applyEnabled later enables it from the choice rules' state.
QCheckBox* option(QWidget* parent, const char* name, const char* caption, bool checked)
{
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setObjectName(QLatin1String(name));
    box->setChecked(checked);
    box->setEnabled(false);
    return box;
}

// The selected key of a lookup list; -1 ("*") when nothing is selected.
int lookupKey(const QComboBox* box)
{
    // With no current item currentData is invalid, which gives -1.
    const QVariant key = box->currentData();
    return key.isValid() ? key.toInt() : -1;
}

// Fills a lookup list from its query: `keyField` as item data, `textField`
// shown. A key still offered stays selected; otherwise nothing is.
void fillLookup(QComboBox* box, db::Query& query, const QString& keyField, const QString& textField)
{
    // The current key is read before clear(), which empties the box and its selection.
    const QVariant kept = box->currentData();
    box->clear();
    if (query.active()) {
        // The query's cursor is remembered and restored after the walk, so filling the box leaves
        // the selected row where it was. Items are added in query order, so a box index names the
        // same row that lcmb_grupoChange passes to moveTo.
        const int at = query.recNo();
        for (query.first(); !query.eof(); query.next())
            box->addItem(query.fieldByName(textField).asString(),
                         qlonglong(query.fieldByName(keyField).asInteger()));
        if (at >= 0)
            query.moveTo(at);
    }
    // findData yields -1 when the old key is gone. Example: key 7 was selected and the new rows
    // carry keys 3 and 7, so index 1 is selected again.
    box->setCurrentIndex(kept.isValid() ? box->findData(kept) : -1);
}

// Focus lost because the window was deactivated or a popup opened does not count as leaving the
// control.
bool leavesToAnotherControl(const QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

} // namespace

// Builds widgets only; dm_ stays null until FormCreate, so nothing here touches the database.
TfrmPrincipal::TfrmPrincipal(const data::ReportRegistry& registry, QString programFile, QWidget* parent)
    : QMainWindow(parent), registry_(registry), programFile_(std::move(programFile))
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(QStringLiteral("Relatórios"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    buildCriteria(central);
    buildCatalogue(central);
    // The groups are found by the object names the two builders gave them.
    layout->addWidget(central->findChild<QGroupBox*>(QStringLiteral("GrpBxCriterios")));
    layout->addWidget(central->findChild<QGroupBox*>(QStringLiteral("GrpBxRelatorios")));

    auto* buttons = new QHBoxLayout;
    // Each row binds a member pointer, its object name, caption and click handler; the loop stores
    // the created button through the reference.
    const struct { QPushButton*& button; const char* name; const char* caption; void (TfrmPrincipal::*click)(); }
        buttonDefs[] = {
            {SpdBtnVisualizar, "SpdBtnVisualizar", "&Visualizar", &TfrmPrincipal::SpdBtnVisualizarClick},
            {SpdBtnImprimir, "SpdBtnImprimir", "&Imprimir", &TfrmPrincipal::SpdBtnImprimirClick},
            {SpdBtnSair, "SpdBtnSair", "&Fechar", &TfrmPrincipal::SpdBtnSairClick},
            {SpdBtnSobre, "SpdBtnSobre", "Sobre", &TfrmPrincipal::SpdBtnSobreClick},
        };
    buttons->addStretch();
    for (const auto& def : buttonDefs) {
        def.button = new QPushButton(QString::fromUtf8(def.caption), central);
        def.button->setObjectName(QLatin1String(def.name));
        // Enter does not press these buttons.
        def.button->setAutoDefault(false);
        // Speed buttons: a click leaves the keyboard focus on the chosen
        // entry, so its exit rule ("Classes de Referência") does not fire.
        def.button->setFocusPolicy(Qt::NoFocus);
        connect(def.button, &QPushButton::clicked, this, def.click);
        buttons->addWidget(def.button);
    }
    layout->addLayout(buttons);
    setCentralWidget(central);

    stsOperador = new QStatusBar(this);
    stsOperador->setObjectName(QStringLiteral("stsOperador"));
    stsOperador->setSizeGripEnabled(false);
    stsOperadorTexto = new QLabel(stsOperador);
    stsOperadorTexto->setObjectName(QStringLiteral("stsOperadorTexto"));
    stsOperador->addWidget(stsOperadorTexto, 1);
    setStatusBar(stsOperador);

    tmrScanLogin = new QTimer(this);
    tmrScanLogin->setObjectName(QStringLiteral("tmrScanLogin"));
    // Every 5000 ms the login is scanned; the timer starts only once Login accepted an operator.
    tmrScanLogin->setInterval(5000);
    connect(tmrScanLogin, &QTimer::timeout, this, &TfrmPrincipal::tmrScanLoginTimer);

    // Each press is counted by hiddenOptions_ with the logged operator's name; keyDown returns a
    // visibility only when it changes, and only then are the satellite entries shown or hidden.
    auto* unlock = new QShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_F5), this);
    unlock->setContext(Qt::WindowShortcut);
    connect(unlock, &QShortcut::activated, this, [this] {
        // A press with a mouse button held is not part of the sequence.
        if (QApplication::mouseButtons() != Qt::NoButton || !dm_)
            return;
        if (const auto visible = hiddenOptions_.keyDown(true, dm_->OperadorLogado.Nome))
            setSatelliteVisible(*visible);
    });

    // applyEnabled dereferences the option boxes and combos that optionsBeside creates, so it must
    // run after buildCatalogue.
    applyEnabled();
    // The layout fixes the window at its size hint, so it cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize); // fixed dialog border
}

TfrmPrincipal::~TfrmPrincipal() = default;

void TfrmPrincipal::buildCriteria(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral(" Critérios de Seleção "), parent);
    group->setObjectName(QStringLiteral("GrpBxCriterios"));
    auto* grid = new QGridLayout(group);

    auto datePicker = [group](const char* name) {
        auto* picker = new QDateEdit(group);
        picker->setObjectName(QLatin1String(name));
        picker->setCalendarPopup(true);
        // Dates use the current locale's short format.
        picker->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
        return picker;
    };
    auto timePicker = [group](const char* name) {
        auto* picker = new QTimeEdit(group);
        picker->setObjectName(QLatin1String(name));
        picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        return picker;
    };
    dtPkDataInicial = datePicker("PkDataInicial");
    PkHoraInicial = timePicker("PkHoraInicial");
    dtPkDataFinal = datePicker("PkDataFinal");
    PkHoraFinal = timePicker("PkHoraFinal");

    cbCmbBxTransp = new QComboBox(group);
    cbCmbBxTransp->setObjectName(QStringLiteral("CmbBxTransp"));
    cbCmbBxTransp->setMinimumContentsLength(24);
    cbCmbBxClasse = new QComboBox(group);
    cbCmbBxClasse->setObjectName(QStringLiteral("CmbBxClasse"));
    cbCmbBxClasse->setEditable(true);
    cbCmbBxClasse->setMinimumContentsLength(24);
    cbCmbBxVeiculo = new QComboBox(group);
    cbCmbBxVeiculo->setObjectName(QStringLiteral("CmbBxVeiculo"));
    cbCmbBxVeiculo->setMinimumContentsLength(24);
    // Only the carrier sink is sorted, so FormCreate's preselection index and the box agree.
    transpSink_ = std::make_unique<ComboSink>(cbCmbBxTransp, true);
    veiculoSink_ = std::make_unique<ComboSink>(cbCmbBxVeiculo, false);
    classeSink_ = std::make_unique<ComboSink>(cbCmbBxClasse, false);
    // activated fires on user choice only, so the selection made in FormCreate does not reload
    // vehicles; FormCreate calls carregaVeiculos itself.
    connect(cbCmbBxTransp, &QComboBox::activated, this, &TfrmPrincipal::CmbBxTranspChange);

    auto* filtro = new QGroupBox(QStringLiteral(" Filtrar por "), group);
    filtro->setObjectName(QStringLiteral("GrpBxFiltrar"));
    rbTodos = new QRadioButton(QStringLiteral("Todos"), filtro);
    rbTodos->setObjectName(QStringLiteral("rbTodosVeic"));
    rbAssociados = new QRadioButton(QStringLiteral("Associados "), filtro);
    rbAssociados->setObjectName(QStringLiteral("rbSelVeic"));
    rbAssociados->setChecked(true);
    // Stays disabled until Login enables it for a supervisor.
    rbTodos->setEnabled(false);
    auto* filtroLayout = new QHBoxLayout(filtro);
    filtroLayout->addWidget(rbTodos);
    filtroLayout->addWidget(rbAssociados);
    // rbTodosVeicClick handles both entries.
    connect(rbTodos, &QRadioButton::clicked, this, &TfrmPrincipal::carregaVeiculos);
    connect(rbAssociados, &QRadioButton::clicked, this, &TfrmPrincipal::carregaVeiculos);

    auto label = [group](const char* text, QWidget* buddy) {
        auto* l = new QLabel(QString::fromUtf8(text), group);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label("Emissão Inicial :", dtPkDataInicial), 0, 0);
    grid->addWidget(dtPkDataInicial, 0, 1);
    grid->addWidget(PkHoraInicial, 0, 2);
    grid->addWidget(label("Emissão Final :", dtPkDataFinal), 0, 3);
    grid->addWidget(dtPkDataFinal, 0, 4);
    grid->addWidget(PkHoraFinal, 0, 5);
    grid->addWidget(label("Transportadora :", cbCmbBxTransp), 1, 0);
    grid->addWidget(cbCmbBxTransp, 1, 1, 1, 2);
    grid->addWidget(label("Classes de Referência:", cbCmbBxClasse), 1, 3);
    grid->addWidget(cbCmbBxClasse, 1, 4, 1, 2);
    grid->addWidget(filtro, 2, 0, 1, 3);
    grid->addWidget(label("Veículo :", cbCmbBxVeiculo), 2, 3);
    grid->addWidget(cbCmbBxVeiculo, 2, 4, 1, 2);
}

void TfrmPrincipal::buildCatalogue(QWidget* parent)
{
    auto* group = new QGroupBox(QStringLiteral(" Relatórios "), parent);
    group->setObjectName(QStringLiteral("GrpBxRelatorios"));
    auto* columns = new QHBoxLayout(group);
    catalogueGroup_ = new QButtonGroup(this);
    catalogueGroup_->setExclusive(true);

    QVBoxLayout* column = nullptr;
    int columnNumber = 0;
    // A new column layout starts whenever an entry's column differs from the previous entry's, so
    // entries of one column must be consecutive or the column splits into two layouts.
    for (const CatalogueEntry& e : catalogue()) {
        if (e.column != columnNumber) {
            if (column)
                column->addStretch();
            column = new QVBoxLayout;
            columns->addLayout(column);
            columnNumber = e.column;
        }
        auto* radio = new QRadioButton(e.captionText(), group);
        radio->setObjectName(e.nameText());
        // Hidden entries stay hidden until setSatelliteVisible reveals them.
        radio->setVisible(!e.hiddenUntilUnlocked);
        radio->setChecked(e.nameText() == QLatin1String(kEntradaInicial));
        catalogueGroup_->addButton(radio);
        // entries_ maps the control name to its button for entry(), FormCreate, Login and
        // setSatelliteVisible.
        entries_[e.nameText()] = radio;
        // Each click applies the rule, also on the checked entry (the
        // teleevent dialog opens on every click of its entry).
        connect(radio, &QRadioButton::clicked, this, [this, &e] { entryClicked(e); });
        // Entries with rule C get this window as event filter, so eventFilter sees their focus-out
        // events.
        if (e.rule == ChoiceRule::C)
            radio->installEventFilter(this);
        column->addWidget(radio);
        if (QWidget* extra = optionsBeside(e, group))
            column->addWidget(extra);
    }
    if (column)
        column->addStretch();
}

// The options that sit with their entry, or nullptr.
QWidget* TfrmPrincipal::optionsBeside(const CatalogueEntry& e, QWidget* parent)
{
    const QString name = e.nameText();
    auto* box = new QWidget(parent);
    auto* layout = new QGridLayout(box);
    // A 20-pixel left margin indents the options under their entry.
    layout->setContentsMargins(20, 0, 0, 0);
    if (name == QLatin1String("RdBtnPos")) {
        ckSinalVida = option(box, "chkSinalVida", "Incluir Sinal de Vida", false);
        layout->addWidget(ckSinalVida, 0, 0);
    } else if (name == QLatin1String("rbComunicSat")) {
        const struct { QCheckBox*& box; const char* name; const char* caption; } defs[] = {
            {ckSkywave, "chkSkywave", "SkyWave"},     {ckSecTrack, "chkSecTrack", "SecTrack"},
            {ckIridium, "chkIridium", "Iridium"},     {ckSatamatics, "chkSatamatics", "Satamatics"},
            {ckTelecomandos, "chkTelecomandos", "Telecomandos"}, {ckTeleeventos, "chkTeleeventos", "Teleeventos"},
        };
        int i = 0;
        for (const auto& def : defs) {
            // The six options start checked and hidden, two per row: i = 3 gives row 1, column 1.
            def.box = option(box, def.name, def.caption, true);
            def.box->setVisible(false);
            layout->addWidget(def.box, i / 2, i % 2);
            ++i;
        }
        box->setVisible(false); // no empty row where the hidden options sit
    } else if (name == QLatin1String("RdBtnFuncProg")) {
        cbLcmbGrupo = lookupBox(box, "lcmb_grupo");
        cbLcmbFuncprog = lookupBox(box, "lcmb_funcprog");
        cbCmbFuncprog = new QComboBox(box);
        cbCmbFuncprog->setObjectName(QStringLiteral("cmb_funcprog"));
        cbCmbFuncprog->addItems({QStringLiteral("Relatório Completo"), QStringLiteral("Relatório Resumido")});
        // With nothing chosen, cmb_funcprog returns -1; 0 is the complete report, 1 the summary.
        cbCmbFuncprog->setCurrentIndex(-1);
        layout->addWidget(cbLcmbGrupo, 0, 0);
        layout->addWidget(cbLcmbFuncprog, 1, 0);
        layout->addWidget(cbCmbFuncprog, 2, 0);
        // Only the group list is connected; the function list is refilled from the detail query
        // when the group changes.
        connect(cbLcmbGrupo, &QComboBox::activated, this, &TfrmPrincipal::lcmb_grupoChange);
    } else if (name == QLatin1String("RdBtnTransicao")) {
        cbLcmbModelo = lookupBox(box, "lcmb_modelo");
        layout->addWidget(cbLcmbModelo, 0, 0);
    } else {
        // Entries without options get no widget.
        delete box;
        return nullptr;
    }
    return box;
}

data::Messages& TfrmPrincipal::messages()
{
    // Valid only once FormCreate has set dm_.
    return dm_->messages();
}

template <class Step>
bool TfrmPrincipal::guarded(Step&& step)
{
    // Only DbError and ReportError are caught; any other exception leaves the step. After a caught
    // failure the message is shown and false is returned.
    try {
        step();
        return true;
    } catch (const db::DbError& e) {
        messages().showError(e.message());
    } catch (const report::ReportError& e) {
        messages().showError(QString::fromUtf8(e.what()));
    }
    return false;
}

TfrmPrincipal::Start TfrmPrincipal::FormCreate(data::TDMprincipal& dm, DialogRunner runDialog)
{
    // Set first, so slots fired during start-up reach the data module.
    dm_ = &dm;
    dispatcher_ = std::make_unique<Dispatcher>(dm, registry_);
    // Supervisor entries wait for the login to know the level.
    for (const CatalogueEntry& e : catalogue())
        entries_.at(e.nameText())->setEnabled(!e.supervisorOnly);

    setWindowTitle(QStringLiteral("Relatórios - ") + data::VersaoPrograma());
    // The about window is parented to this window and first serves as the splash.
    frmVersao = new TfrmVersao(programFile_, this);
    frmVersao->showAsSplash();

    Start start = Start::Run;
    // EndProgram thrown during connection, login or loading ends the program by returning End.
    try {
        dm.ConectaBanco();
        Login(std::move(runDialog), start);
        if (start == Start::Run) {
            enabled_.CmbBxClasse = false;
            applyEnabled();
            // A failure while loading lists is shown but does not end the start-up.
            guarded([&] {
                dm.CarregaTransp(*transpSink_);
                // The preselection is computed on the loader's own sorted list, whose indexes the
                // carrier box mirrors.
                transpSink_->select(carrierPreselection(transpSink_->items()));
                carregaVeiculos();
                // Without an initial period the pickers keep their defaults.
                if (const auto periodo = periodoInicial(dm))
                    setPeriodo(*periodo);
            });
        }
    } catch (const data::EndProgram&) {
        start = Start::End;
    }
    // The splash is hidden in both outcomes; the window is centred only when the program runs on.
    frmVersao->hide();
    if (start == Start::Run) {
        centreOnScreen(*this);
    }
    return start;
}

void TfrmPrincipal::Login(DialogRunner runDialog, Start& start)
{
    if (!runDialog)
        runDialog = [this](data::TDMprincipal& dm) { return TfrmOperacoes(dm, frmVersao).executa(); };
    LoginResult result;
    // The permission check is part of the login: when it cannot be made,
    // nobody is let in.
    if (!guarded([&] { result = app::Login(*dm_, [&] { return runDialog(*dm_); }); })
        || result.kind != LoginResult::Kind::Accepted) {
        start = Start::End;
        return;
    }
    stsOperadorTexto->setText(result.statusText);
    // Scanning starts only after an accepted login.
    tmrScanLogin->start();
    for (const CatalogueEntry& e : catalogue())
        if (e.supervisorOnly)
            entries_.at(e.nameText())->setEnabled(result.supervisor);
    rbTodos->setEnabled(result.supervisor);
}

void TfrmPrincipal::setPeriodo(const data::Periodo& periodo)
{
    dtPkDataInicial->setDate(periodo.inicio.date());
    PkHoraInicial->setTime(periodo.inicio.time());
    dtPkDataFinal->setDate(periodo.fim.date());
    PkHoraFinal->setTime(periodo.fim.time());
}

// --- criteria -------------------------------------------------------------

// Wall-clock values: a time skipped by daylight saving is still a period bound.
QDateTime TfrmPrincipal::PkDataInicial() const { return db::naiveDateTime(dtPkDataInicial->date(), horaInicialPedido_); }
// Both bounds use the time stored by requestReport, not the picker's current time, so builders and
// page headers read the period as it was requested.
QDateTime TfrmPrincipal::PkDataFinal() const { return db::naiveDateTime(dtPkDataFinal->date(), horaFinalPedido_); }
QString TfrmPrincipal::CmbBxTransp() const { return cbCmbBxTransp->currentText(); }
QString TfrmPrincipal::CmbBxVeiculo() const { return cbCmbBxVeiculo->currentText(); }
QString TfrmPrincipal::CmbBxClasse() const { return cbCmbBxClasse->currentText(); }
bool TfrmPrincipal::rbTodosVeic() const { return rbTodos->isChecked(); }
bool TfrmPrincipal::rbSelVeic() const { return rbAssociados->isChecked(); }
bool TfrmPrincipal::chkSinalVida() const { return ckSinalVida->isChecked(); }
bool TfrmPrincipal::chkSkywave() const { return ckSkywave->isChecked(); }
bool TfrmPrincipal::chkSecTrack() const { return ckSecTrack->isChecked(); }
bool TfrmPrincipal::chkIridium() const { return ckIridium->isChecked(); }
bool TfrmPrincipal::chkSatamatics() const { return ckSatamatics->isChecked(); }
bool TfrmPrincipal::chkTelecomandos() const { return ckTelecomandos->isChecked(); }
bool TfrmPrincipal::chkTeleeventos() const { return ckTeleeventos->isChecked(); }
// Lookup keys read -1 ("*") when nothing is selected.
int TfrmPrincipal::lcmb_grupo() const { return lookupKey(cbLcmbGrupo); }
int TfrmPrincipal::lcmb_funcprog() const { return lookupKey(cbLcmbFuncprog); }
int TfrmPrincipal::cmb_funcprog() const { return cbCmbFuncprog->currentIndex(); }
int TfrmPrincipal::lcmb_modelo() const { return lookupKey(cbLcmbModelo); }
data::CodeList TfrmPrincipal::ListaTeleeventos() const { return listas_.ListaTeleeventos; }
data::CodeList TfrmPrincipal::ListaOcorrencias() const { return listas_.ListaOcorrencias; }

QRadioButton* TfrmPrincipal::entry(const QString& name) const
{
    // Unknown names yield nullptr.
    const auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : it->second;
}

QString TfrmPrincipal::checkedEntry() const
{
    // The group is exclusive, so at most one button is checked.
    const QAbstractButton* checked = catalogueGroup_->checkedButton();
    return checked ? checked->objectName() : QString();
}

// --- choice rules ----------------------------------------------------------

void TfrmPrincipal::entryClicked(const CatalogueEntry& e)
{
    // Clicks before FormCreate do nothing.
    if (!dm_)
        return;
    // applyChoice updates enabled_ and returns the follow-up loads; the new enabled state is
    // applied before any of them runs.
    const ChoiceActions actions = applyChoice(e, enabled_);
    applyEnabled();
    if (actions.carregaBxClasse)
        carregaClasses();
    if (actions.abreGrupos)
        abreGrupos();
    if (actions.abreModelos)
        abreModelos();
    if (actions.teleeventDialog)
        showTeleeventDialog();
}

void TfrmPrincipal::applyEnabled()
{
    // One flag covers all four period pickers; another covers all six satellite options.
    for (QWidget* w : std::initializer_list<QWidget*>{dtPkDataInicial, PkHoraInicial, dtPkDataFinal, PkHoraFinal})
        w->setEnabled(enabled_.periodo);
    cbCmbBxTransp->setEnabled(enabled_.CmbBxTransp);
    cbCmbBxVeiculo->setEnabled(enabled_.CmbBxVeiculo);
    cbCmbBxClasse->setEnabled(enabled_.CmbBxClasse);
    for (QCheckBox* box : {ckSkywave, ckSecTrack, ckIridium, ckSatamatics, ckTelecomandos, ckTeleeventos})
        box->setEnabled(enabled_.satelite);
    ckSinalVida->setEnabled(enabled_.chkSinalVida);
    cbCmbFuncprog->setEnabled(enabled_.cmb_funcprog);
}

bool TfrmPrincipal::eventFilter(QObject* watched, QEvent* event)
{
    // RdBtnClassesExit: the keyboard focus leaves "Classes de Referência".
    if (dm_ && watched == entry(QStringLiteral("RdBtnClasses")) && leavesToAnotherControl(event)) {
        applyClassesExit(enabled_);
        applyEnabled();
    }
    // The event is always passed on, never consumed.
    return QMainWindow::eventFilter(watched, event);
}

void TfrmPrincipal::carregaClasses()
{
    dm_->CarregaBxClasse(*classeSink_);
    // Selects "*" when the loader offered it, otherwise clears the selection.
    classeSink_->select(classeSink_->indexOf(QStringLiteral("*")));
}

void TfrmPrincipal::abreGrupos()
{
    guarded([this] { dm_->AbreGrupos(); });
    // Runs even if opening failed; fillLookup leaves the list empty for an inactive query.
    fillLookup(cbLcmbGrupo, dm_->qryGrupo(), QStringLiteral("IdGrupoFuncProg"), QStringLiteral("DescricaoGrupo"));
    fillFuncProg();
}

void TfrmPrincipal::lcmb_grupoChange(int index)
{
    // Moving the master row re-runs the detail for that group.
    if (guarded([&] { dm_->qryGrupo().moveTo(index); }))
        fillFuncProg();
}

void TfrmPrincipal::fillFuncProg()
{
    fillLookup(cbLcmbFuncprog, dm_->qryFuncProg2(), QStringLiteral("IdFuncProg"), QStringLiteral("DescricaoFP"));
}

void TfrmPrincipal::abreModelos()
{
    guarded([this] { dm_->AbreModelos(); });
    fillLookup(cbLcmbModelo, dm_->qryModelo(), QStringLiteral("IdModTransicao"), QStringLiteral("DescricaoModelo"));
}

void TfrmPrincipal::showTeleeventDialog()
{
    std::unique_ptr<TFConfigTeleevento> dialog;
    // The dialog is built under guarded and shown only when building succeeded.
    if (guarded([&] { dialog = std::make_unique<TFConfigTeleevento>(dm_->RoGrupo(), listas_, this); }))
        dialog->exec();
}

void TfrmPrincipal::CmbBxTranspChange()
{
    carregaVeiculos();
}

void TfrmPrincipal::carregaVeiculos()
{
    // The carrier text is trimmed before it goes to the loader.
    if (dm_)
        dm_->CarregaVeiculos(*veiculoSink_, CmbBxTransp().trimmed());
}

void TfrmPrincipal::setSatelliteVisible(bool visible)
{
    entries_.at(QStringLiteral("rbComunicSat"))->setVisible(visible);
    entries_.at(QStringLiteral("rbEstatisticaSat"))->setVisible(visible);
    for (QCheckBox* box : {ckSkywave, ckSecTrack, ckIridium, ckSatamatics, ckTelecomandos, ckTeleeventos})
        box->setVisible(visible);
    // The options' container, hidden in optionsBeside, is shown or hidden with them.
    ckSkywave->parentWidget()->setVisible(visible);
}

// --- session ---------------------------------------------------------------

void TfrmPrincipal::tmrScanLoginTimer()
{
    // The timer keeps ticking while a failure is shown; Qt does not fire it
    // again while this handler (and so its message box) is still running,
    // so boxes do not pile up.
    guarded([this] { dm_->ScanLogin(); });
}

void TfrmPrincipal::SpdBtnSairClick()
{
    // Scanning stops before logoff; when logoff fails the window stays open and the timer stays
    // stopped.
    tmrScanLogin->stop();
    if (dm_ && !guarded([this] { dm_->Logoff(); }))
        return;
    close();
}

void TfrmPrincipal::SpdBtnSobreClick()
{
    // frmVersao exists only after FormCreate.
    frmVersao->showAsAbout();
}

// --- requests --------------------------------------------------------------

Dispatcher::Outcome TfrmPrincipal::requestReport()
{
    // The picker times are frozen here, so changes made while a preview is open do not alter the
    // period its pages read.
    horaInicialPedido_ = PkHoraInicial->time();
    horaFinalPedido_ = PkHoraFinal->time();
    return dispatcher_->request(checkedEntry());
}

void TfrmPrincipal::SpdBtnVisualizarClick()
{
    // Anything but Ready, such as a refused or failed request, stops here.
    if (!dm_ || requestReport() != Dispatcher::Outcome::Ready)
        return;
    // The click returns when the preview is closed (the window deletes
    // itself then); meanwhile it is modal, as one request is one preview.
    const CatalogueEntry* entry = findEntryByName(checkedEntry());
    // The preview is titled with the checked entry's caption, or empty when no entry matches.
    QPointer<preview::PreviewWindow> window = preview::showPreview(
        *dispatcher_->RelatorioAtual(), this, {entry ? entry->captionText() : QString(), sheetCriteria(*this)});
    // A null pointer means no preview window was created.
    if (!window)
        return;
    // Qt applies a modality change only to a hidden window, so it is hidden, made modal and shown
    // again.
    window->hide();
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    // The local loop blocks this click until the preview window is destroyed.
    QEventLoop untilClosed;
    connect(window, &QObject::destroyed, &untilClosed, &QEventLoop::quit);
    untilClosed.exec();
}

void TfrmPrincipal::SpdBtnImprimirClick()
{
    if (!dm_ || requestReport() != Dispatcher::Outcome::Ready)
        return;
    // The shared pointer keeps the report alive while it is prepared and printed; a failure in
    // either is shown.
    const std::shared_ptr<report::Report> report = dispatcher_->RelatorioAtual();
    guarded([&] { preview::printWithProgress(report::prepare(*report), this); });
}

} // namespace rel::app
