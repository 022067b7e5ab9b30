// The main window on a real database: start-up, choice rules, cascade,
// hidden options, and the messages of a request. Reports are stood in by
// registrations whose builders find no rows, so every entry is enabled and
// a request that gets past the checks shows up as a builder call.
#include "AppTestSupport.h"
#include "TFConfigTeleevento.h"
#include "TfrmPrincipal.h"
#include "TfrmVersao.h"
#include "app/core/Operacoes.h"
#include "data/Session.h"
#include "db/Query.h"
#include "db/Value.h"
#include "LocalTimeZone.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace rel::app {
namespace {

// The operator dialog's logic without its widgets: leave the field, OK.
TfrmPrincipal::DialogRunner loginAs(const QString& login, const QString& senha)
{
    // Login and password are captured by value because FormCreate calls the runner later. The
    // calls follow the dialog's order: open, show, leave the operator field (the lookup), then Ok,
    // returning the chosen operation.
    return [=](data::TDMprincipal& dm) {
        Operacoes ops(dm);
        ops.abreLogin();
        ops.FormShow();
        ops.edOperadorExit(login);
        ops.btnOkClick(login, senha);
        return ops.operacaoEscolhida();
    };
}

// Scripted messages whose error display can stay up for a while, running
// the event loop as a modal box does.
class Messages : public data::ScriptedMessages {
public:
    // How long showError keeps running the event loop, as an open modal box would; 0 returns at
    // once.
    int errorBoxMs = 0;
    // openErrorBoxes counts showError calls still in progress; mostOpenErrorBoxes keeps its peak,
    // so a value above 1 means a timer tick entered showError while a box was still up.
    int openErrorBoxes = 0, mostOpenErrorBoxes = 0;
    void showError(const QString& text) override
    {
        ScriptedMessages::showError(text);
        // Incremented before the max, so a single box counts as 1.
        mostOpenErrorBoxes = std::max(mostOpenErrorBoxes, ++openErrorBoxes);
        // qWait processes events, letting timers fire while the box is up.
        if (errorBoxMs > 0)
            QTest::qWait(errorBoxMs);
        // Left only after the wait, so a nested call during qWait sees this box as still open.
        --openErrorBoxes;
    }
};

class MainWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        central.exec("insert into tContador values ('TentativaLogin', 3)");
        central.addOperator(1, "Ana Souza", "ana", "a", 0);
        // The levels map to the status lines in kLevels: 0 Operador, 1 Supervisor, 2 Gerente, 3 an
        // empty line.
        central.addOperator(2, "Divireve", "divireve", "d", 1);
        central.addOperator(3, "Gil Gerente", "gil", "g", 2);
        central.addOperator(4, "Teo Terceiro", "teo", "t", 3);
        // habRel 0 is the operator refused at start-up.
        central.addOperator(5, "Sem Acesso", "sem", "s", 1, /*habRel*/ 0);
        // Ids are in reverse name order, so the expected list with "Alfa Cargas" first shows the
        // combo sorts carriers by name.
        central.exec("insert into tTransp values (1, 'Transportes Beta'), (2, 'Alfa Cargas')");
        // ABC1234 (terminal 10) belongs to carrier 2, Alfa Cargas; XYZ9876 (20) and BETA2 (21) to
        // carrier 1, Transportes Beta.
        central.exec("insert into tVeiculo (IdTerminal, IDTransp, Veiculo) values (10, 2, 'ABC1234'),"
                     " (20, 1, 'XYZ9876'), (21, 1, 'BETA2')");
        // Ana (1) sees terminals 10 and 21, so ABC1234 and BETA2; divireve (2) sees all three.
        central.exec("insert into tUsuarioVeiculo values (1, 10), (1, 21), (2, 10), (2, 20), (2, 21)");
        // The stored span runs from 2024-03-01 08:00:00 (event 2) to 2024-03-05 18:30:15 (event
        // 1), which the pickers open on.
        central.exec("insert into tTeleEvento (IDSequencia, IDTerminal, DataHoraEm) values"
                     " (1, 10, '2024-03-05 18:30:15.000'), (2, 20, '2024-03-01 08:00:00.000')");
        // Inserted Postos before Clientes; the class box keeps this order instead of sorting.
        central.exec("insert into tClasses (IdClasse, Nome) values (1, 'Postos'), (2, 'Clientes')");
        central.exec("insert into tGrupoFuncProg values (1, 'Temperatura'), (2, 'Portas')");
        // Functions 11 and 12 belong to group 1 (Temperatura), 21 to group 2; choosing Baixa must
        // yield id 12.
        central.exec("insert into tFuncProg values (11, 1, 'Alta'), (12, 1, 'Baixa'), (21, 2, 'Baú')");
        // Every dispatch entry gets a builder that finds no rows, so every entry stays enabled and
        // a request that passes the checks shows up as its name in builderCalls.
        for (const DispatchRow& row : dispatchTable())
            registry.add({QString::fromLatin1(row.entry), row.variant,
                          [this, entry = QString::fromLatin1(row.entry)](data::TDMprincipal& dm) {
                              builderCalls << entry;
                              // The period bounds are read from the criteria at build time, which
                              // is how the request tests see the merged picker values.
                              requestedStart = dm.criteria().PkDataInicial();
                              requestedEnd = dm.criteria().PkDataFinal();
                              return data::BuildResult::noData();
                          },
                          nullptr});
    }

    TfrmPrincipal::Start start(const QString& login, const QString& senha)
    {
        // start rebuilds the window and dm on each call, so one test may start twice, once per
        // operator.
        window = std::make_unique<TfrmPrincipal>(registry, QCoreApplication::applicationFilePath());
        // The window itself is passed as dm's criteria, so dm.criteria() reads the pickers and
        // boxes.
        dm = std::make_unique<data::TDMprincipal>(central.connection, *window, messages);
        const TfrmPrincipal::Start result = window->FormCreate(*dm, loginAs(login, senha));
        // Only a running window is shown and activated; key clicks sent to it need it active.
        if (result == TfrmPrincipal::Start::Run) {
            window->show();
            QApplication::setActiveWindow(window.get());
            EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        }
        return result;
    }

    QRadioButton* entry(const char* name) { return window->entry(QLatin1String(name)); }
    void choose(const char* name)
    {
        QRadioButton* radio = entry(name);
        // Fails without clicking when the entry is missing, hidden or disabled, since such a click
        // would do nothing and hide the cause.
        ASSERT_TRUE(radio && radio->isVisible() && radio->isEnabled()) << name;
        click(radio);
    }
    // Clicks a radio button or check box on its indicator (a stretched
    // button does not react to clicks beside its caption).
    static void click(QAbstractButton* button)
    {
        // Six pixels from the left at half height lands on the indicator.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }
    // Picks an item of a drop-down list with the arrow keys, as a user does.
    static void pick(QComboBox* box, const QString& text)
    {
        // findText gives -1 for an absent item, which stops the helper here.
        const int target = box->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        box->setFocus();
        // One arrow key per step, e.g. from index 0 to 2 two Down presses, so the box emits the
        // same signals a user causes.
        while (box->currentIndex() != target)
            QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    }
    static QStringList items(const QComboBox* box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }
    // Ctrl+Alt+Shift+F5 is the unlock key; divireve needs five presses, and dropping Shift does
    // not count.
    void pressUnlock(int times)
    {
        for (int i = 0; i < times; ++i)
            QTest::keyClick(window.get(), Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    }

    testing::Central central;
    data::ReportRegistry registry;
    Messages messages;
    // Owned by pointers so start can replace them.
    std::unique_ptr<TfrmPrincipal> window;
    std::unique_ptr<data::TDMprincipal> dm;
    QStringList builderCalls;
    QDateTime requestedStart, requestedEnd;
};

// --- start-up --------------------------------------------------------------

struct LevelCase {
    const char* login;
    const char* senha;
    // Whether rbTodos, rbAcomp and rbOperadores are enabled for this login.
    bool supervisorEntries;
    const char* status;
    friend std::ostream& operator<<(std::ostream& os, const LevelCase& c) { return os << c.login; }
};

// Levels 1 and 2 get the supervisor entries; levels 0 and 3 do not, and level 3 has an empty
// status line.
const LevelCase kLevels[] = {
    {"ana", "a", false, "[ Operador: Ana Souza - Logon: ana ]"},
    {"divireve", "d", true, "[ Supervisor: Divireve - Logon: divireve ]"},
    {"gil", "g", true, "[ Gerente: Gil Gerente - Logon: gil ]"},
    {"teo", "t", false, ""},
};

class MainWindowLevel : public MainWindow, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(MainWindowLevel, LevelDecidesTheSupervisorEntriesAndTheStatusLine)
{
    ASSERT_EQ(start(GetParam().login, GetParam().senha), TfrmPrincipal::Start::Run);
    EXPECT_EQ(window->rbTodos->isEnabled(), GetParam().supervisorEntries);
    EXPECT_EQ(entry("rbAcomp")->isEnabled(), GetParam().supervisorEntries);
    EXPECT_EQ(entry("rbOperadores")->isEnabled(), GetParam().supervisorEntries);
    EXPECT_EQ(window->stsOperadorTexto->text(), QString::fromUtf8(GetParam().status));
    // Every level that runs starts the 5000 ms login heartbeat.
    EXPECT_TRUE(window->tmrScanLogin->isActive());
    EXPECT_EQ(window->tmrScanLogin->interval(), 5000);
    EXPECT_EQ(messages.texts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Levels, MainWindowLevel, ::testing::ValuesIn(kLevels),
                         [](const auto& info) { return std::string(info.param.login); });

TEST_F(MainWindow, OpensOnVeiculosWithTheInitialStateOfEveryControl)
{
    ASSERT_EQ(start("ana", "a"), TfrmPrincipal::Start::Run);
    EXPECT_EQ(window->windowTitle(), "Relatórios - " + data::VersaoPrograma());
    EXPECT_EQ(window->checkedEntry(), "RdBtnVeic");
    // "*" first, then carriers by name.
    EXPECT_EQ(items(window->cbCmbBxTransp), QStringList({"*", "Alfa Cargas", "Transportes Beta"}));
    EXPECT_EQ(window->CmbBxTransp(), "*");
    // Ana's associated terminals are 10 and 21, so XYZ9876 (terminal 20) is absent.
    EXPECT_EQ(items(window->cbCmbBxVeiculo), QStringList({"*", "ABC1234", "BETA2"})) << "associated vehicles";
    EXPECT_EQ(window->CmbBxVeiculo(), "*");
    EXPECT_FALSE(window->cbCmbBxClasse->isEnabled());
    EXPECT_TRUE(window->rbSelVeic());
    EXPECT_FALSE(window->ckSinalVida->isEnabled());
    EXPECT_FALSE(window->cbCmbFuncprog->isEnabled());
    // -1 means nothing is chosen in these lookups.
    EXPECT_EQ(window->cmb_funcprog(), -1);
    EXPECT_EQ(window->cbLcmbGrupo->count(), 0);
    EXPECT_EQ(window->lcmb_modelo(), -1);
    // The satellite options start checked yet hidden until the unlock.
    for (QCheckBox* box : {window->ckSkywave, window->ckSecTrack, window->ckIridium, window->ckSatamatics,
                           window->ckTelecomandos, window->ckTeleeventos}) {
        EXPECT_TRUE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_FALSE(box->isVisible()) << box->objectName().toStdString();
    }
    EXPECT_FALSE(entry("rbComunicSat")->isVisible());
    EXPECT_FALSE(entry("rbEstatisticaSat")->isVisible());
    EXPECT_TRUE(entry("RdBtnRFBAlerta")->isVisible());
    // All 36 catalogue entries exist as radio buttons with the catalogue's captions.
    ASSERT_EQ(catalogue().size(), 36u);
    for (const CatalogueEntry& e : catalogue())
        EXPECT_EQ(window->entry(e.nameText())->text(), e.captionText());
    EXPECT_FALSE(window->frmVersao->isVisible()) << "the splash closes when the start-up ends";
}

TEST_F(MainWindow, PickersOpenOnTheSpanOfTheStoredTeleevents)
{
    ASSERT_EQ(start("ana", "a"), TfrmPrincipal::Start::Run);
    // The pickers show the earliest and latest DataHoraEm: event 2 for the start, event 1 for the
    // end.
    EXPECT_EQ(window->dtPkDataInicial->date(), QDate(2024, 3, 1));
    EXPECT_EQ(window->PkHoraInicial->time(), QTime(8, 0, 0));
    EXPECT_EQ(window->dtPkDataFinal->date(), QDate(2024, 3, 5));
    EXPECT_EQ(window->PkHoraFinal->time(), QTime(18, 30, 15));
}

TEST_F(MainWindow, WithoutTeleeventsBothPickersShowNow)
{
    central.exec("delete from tTeleEvento");
    // The lower bound drops a further second and the milliseconds, since the pickers hold whole
    // seconds: 10:00:00.700 becomes 09:59:59.000.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_EQ(start("ana", "a"), TfrmPrincipal::Start::Run);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    for (const QDateTime& shown : {QDateTime(window->dtPkDataInicial->date(), window->PkHoraInicial->time()),
                                  QDateTime(window->dtPkDataFinal->date(), window->PkHoraFinal->time())}) {
        EXPECT_GE(shown, before.addMSecs(-before.time().msec()));
        EXPECT_LE(shown, after);
    }
}

TEST_F(MainWindow, OperatorWithoutReportRightIsRefused)
{
    // A login without the report right ends start-up with one titled message and no heartbeat.
    EXPECT_EQ(start("sem", "s"), TfrmPrincipal::Start::End);
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].kind, data::ScriptedMessages::Kind::Titled);
    EXPECT_EQ(messages.entries()[0].title, "Acesso Negado");
    EXPECT_EQ(messages.entries()[0].text, "Você não tem permissão para acessar o Módulo de Relatórios");
    EXPECT_FALSE(window->tmrScanLogin->isActive());
}

TEST_F(MainWindow, CancelledLoginEndsTheProgramSilently)
{
    window = std::make_unique<TfrmPrincipal>(registry, QCoreApplication::applicationFilePath());
    dm = std::make_unique<data::TDMprincipal>(central.connection, *window, messages);
    // A runner returning kCancelada stands for a cancelled dialog; start-up ends with no message.
    EXPECT_EQ(window->FormCreate(*dm, [](data::TDMprincipal&) { return Operacoes::kCancelada; }),
              TfrmPrincipal::Start::End);
    EXPECT_EQ(messages.texts(), QStringList());
}

TEST_F(MainWindow, APermissionCheckThatCannotRunLetsNobodyIn)
{
    window = std::make_unique<TfrmPrincipal>(registry, QCoreApplication::applicationFilePath());
    dm = std::make_unique<data::TDMprincipal>(central.connection, *window, messages);
    // Login succeeds, then tUsuario is dropped, so the permission check that follows fails on the
    // database; nobody gets in and one Error message is shown.
    const auto loginThenLoseTheTable = [this](data::TDMprincipal& module) {
        const int operation = loginAs("ana", "a")(module);
        central.exec("drop table tUsuario");
        return operation;
    };
    EXPECT_EQ(window->FormCreate(*dm, loginThenLoseTheTable), TfrmPrincipal::Start::End);
    ASSERT_EQ(messages.entries().size(), 1u);
    EXPECT_EQ(messages.entries()[0].kind, data::ScriptedMessages::Kind::Error);
    EXPECT_FALSE(window->tmrScanLogin->isActive());
}

TEST_F(MainWindow, SobreShowsTheAboutBoxWithItsTimerArmed)
{
    ASSERT_EQ(start("ana", "a"), TfrmPrincipal::Start::Run);
    bool shown = false, armed = false;
    // The about box runs modally inside the click below, so the checks are queued into its event
    // loop; Esc then closes it and mouseClick returns.
    QTimer::singleShot(0, window.get(), [&] {
        shown = window->frmVersao->isVisible();
        armed = window->frmVersao->Timer1->isActive();
        QTest::keyClick(window->frmVersao, Qt::Key_Escape);
    });
    QTest::mouseClick(window->SpdBtnSobre, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(armed);
    EXPECT_FALSE(window->frmVersao->isVisible());
}

TEST_F(MainWindow, ASingleCarrierIsPreselectedWithItsVehicles)
{
    // With carrier 2 gone one carrier is left; it is preselected and only its vehicles listed.
    central.exec("delete from tTransp where IDTransp = 2");
    ASSERT_EQ(start("divireve", "d"), TfrmPrincipal::Start::Run);
    EXPECT_EQ(window->CmbBxTransp(), "Transportes Beta");
    EXPECT_EQ(items(window->cbCmbBxVeiculo), QStringList({"*", "BETA2", "XYZ9876"}));
}

// --- criteria ----------------------------------------------------------------

TEST_F(MainWindow, ChangingTheCarrierResetsTheVehicleEvenToOneOfTheNewCarrier)
{
    ASSERT_EQ(start("divireve", "d"), TfrmPrincipal::Start::Run);
    pick(window->cbCmbBxVeiculo, "BETA2");
    ASSERT_EQ(window->CmbBxVeiculo(), "BETA2");
    // RdBtnEven changes the entry but not the vehicle.
    choose("RdBtnEven"); // other criteria leave the vehicle alone
    EXPECT_EQ(window->CmbBxVeiculo(), "BETA2");
    // Transportes Beta is already BETA2's carrier; choosing it still resets the vehicle to "*".
    pick(window->cbCmbBxTransp, "Transportes Beta");
    EXPECT_EQ(window->CmbBxVeiculo(), "*");
    EXPECT_EQ(items(window->cbCmbBxVeiculo), QStringList({"*", "BETA2", "XYZ9876"}));
}

TEST_F(MainWindow, TodosListsEveryVehicleAndAssociadosOnlyTheOperatorsOwn)
{
    central.exec("delete from tUsuarioVeiculo where IdUsuario = 2 and IdTerminal = 20");
    ASSERT_EQ(start("divireve", "d"), TfrmPrincipal::Start::Run);
    EXPECT_EQ(items(window->cbCmbBxVeiculo), QStringList({"*", "ABC1234", "BETA2"}));
    click(window->rbTodos);
    ASSERT_TRUE(window->rbTodosVeic());
    EXPECT_EQ(items(window->cbCmbBxVeiculo), QStringList({"*", "ABC1234", "BETA2", "XYZ9876"}));
    EXPECT_EQ(messages.texts(), QStringList());
    click(window->rbAssociados);
    EXPECT_EQ(items(window->cbCmbBxVeiculo), QStringList({"*", "ABC1234", "BETA2"}));
}

struct Enabled {
    // periodo stands for all four pickers and satelite for the six satellite boxes; both are
    // checked against the other pickers and boxes below.
    bool periodo, transp, veiculo, classe, sinalVida, satelite, funcprog;
    // Defaulted comparison of all seven flags.
    bool operator==(const Enabled&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Enabled& e)
    {
        return os << "periodo " << e.periodo << " transp " << e.transp << " veiculo " << e.veiculo << " classe "
                  << e.classe << " sinalVida " << e.sinalVida << " satelite " << e.satelite << " funcprog "
                  << e.funcprog;
    }
};

struct SequenceCase {
    const char* name;
    std::vector<const char*> choices; // "Tab" moves the focus on; "Visualizar" clicks it
    Enabled expected;
    friend std::ostream& operator<<(std::ostream& os, const SequenceCase& c) { return os << c.name; }
};

// Flags follow Enabled's order: periodo, transp, veiculo, classe, sinalVida, satelite, funcprog.
// E.g. RdBtnClasses disables all seven, and a Tab leaving it enables periodo, transp, veiculo and
// classe.
const SequenceCase kSequences[] = {
    {"PontosThenEventosOcorridosKeepsPeriodDisabled", {"RdBtnPntRef", "RdBtnEvtOcorridos"},
     {false, false, false, true, false, false, false}},
    {"PontosThenOcorridosThenVeiculosEnablesAgain", {"RdBtnPntRef", "RdBtnEvtOcorridos", "RdBtnVeic"},
     {true, true, true, false, false, false, false}},
    {"ClassesDisablesEverything", {"RdBtnClasses"}, {false, false, false, false, false, false, false}},
    {"ClassesThenTabAwayEnablesTheClassBox", {"RdBtnClasses", "Tab"}, {true, true, true, true, false, false, false}},
    // The main buttons leave the focus where it is, so the exit rule does not fire.
    {"ClassesThenVisualizarKeepsEverythingDisabled", {"RdBtnClasses", "Visualizar"},
     {false, false, false, false, false, false, false}},
    {"ClassesThenUtilizacaoKeepsTheClassBoxFromTheExit", {"RdBtnClasses", "RdBtnEvtIgnicao"},
     {true, true, true, true, false, false, false}},
    {"PosicoesEnablesSinalDeVida", {"RdBtnPos"}, {true, true, true, false, true, false, false}},
    {"PosicoesThenTemperaturaDisablesIt", {"RdBtnPos", "RdBtnTemper"}, {true, true, true, false, false, false, false}},
    {"ComunicacaoSateliteEnablesItsOptions", {"rbComunicSat"}, {true, true, true, false, false, true, false}},
    {"FuncoesProgramaveisEnablesTheReportType", {"RdBtnFuncProg"}, {true, true, true, false, false, false, true}},
    {"ListagemChangesNothing", {"RdBtnPntRef", "rbListagemPerifericos"}, {false, false, false, true, false, false, false}},
};

class ChoiceSequence : public MainWindow, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(ChoiceSequence, LeavesTheCriteriaEnabledAsTheRulesSay)
{
    ASSERT_EQ(start("divireve", "d"), TfrmPrincipal::Start::Run);
    // Unlocks first so rbComunicSat is visible for the cases that choose it.
    pressUnlock(5);
    for (const char* choice : GetParam().choices) {
        // Tab goes to whatever holds focus, which after choose is the clicked radio, so it leaves
        // that entry.
        if (QLatin1String(choice) == QLatin1String("Tab"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        else if (QLatin1String(choice) == QLatin1String("Visualizar"))
            QTest::mouseClick(window->SpdBtnVisualizar, Qt::LeftButton);
        else
            choose(choice);
    }
    // Only the start date picker is read; the other three pickers are checked against it below.
    const Enabled actual{window->dtPkDataInicial->isEnabled(), window->cbCmbBxTransp->isEnabled(),
                         window->cbCmbBxVeiculo->isEnabled(), window->cbCmbBxClasse->isEnabled(),
                         window->ckSinalVida->isEnabled(),    window->ckSkywave->isEnabled(),
                         window->cbCmbFuncprog->isEnabled()};
    EXPECT_EQ(actual, GetParam().expected);
    for (QWidget* picker : std::initializer_list<QWidget*>{window->PkHoraInicial, window->dtPkDataFinal, window->PkHoraFinal})
        EXPECT_EQ(picker->isEnabled(), actual.periodo) << picker->objectName().toStdString();
    for (QCheckBox* box : {window->ckSecTrack, window->ckIridium, window->ckSatamatics, window->ckTelecomandos,
                           window->ckTeleeventos})
        EXPECT_EQ(box->isEnabled(), actual.satelite) << box->objectName().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Rules, ChoiceSequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindow, PontosDeReferenciaFillsTheClassBoxAndSelectsStar)
{
    ASSERT_EQ(start("ana", "a"), TfrmPrincipal::Start::Run);
    choose("RdBtnPntRef");
    // "*" first, then the classes in stored order.
    EXPECT_EQ(items(window->cbCmbBxClasse), QStringList({"*", "Postos", "Clientes"}));
    EXPECT_EQ(window->CmbBxClasse(), "*");
}

TEST_F(MainWindow, FuncoesProgramaveisFillsTheLookupsAndAGroupNarrowsTheFunctions)
{
    ASSERT_EQ(start("ana", "a"), TfrmPrincipal::Start::Run);
    choose("RdBtnFuncProg");
    // Groups come sorted by name; the function list holds only "*" until a group is chosen.
    EXPECT_EQ(items(window->cbLcmbGrupo), QStringList({"*", "Portas", "Temperatura"}));
    EXPECT_EQ(items(window->cbLcmbFuncprog), QStringList({"*"}));
    EXPECT_EQ(window->lcmb_grupo(), -1) << "nothing chosen yet";
    pick(window->cbLcmbGrupo, "Temperatura");
    // The group's id, 1 for Temperatura.
    EXPECT_EQ(window->lcmb_grupo(), 1);
    EXPECT_EQ(items(window->cbLcmbFuncprog), QStringList({"*", "Alta", "Baixa"}));
    pick(window->cbLcmbFuncprog, "Baixa");
    EXPECT_EQ(window->lcmb_funcprog(), 12);
}

// --- hidden options -------------------------------------------------------------

struct UnlockCase {
    const char* login;
    const char* senha;
    int presses;
    bool revealed;
    friend std::ostream& operator<<(std::ostream& os, const UnlockCase& c)
    {
        return os << c.login << " x" << c.presses;
    }
};

// divireve needs at least five presses and more still reveal; ana gets nothing even with six.
const UnlockCase kUnlocks[] = {
    {"divireve", "d", 4, false},
    {"divireve", "d", 5, true},
    {"divireve", "d", 7, true},
    {"ana", "a", 5, false},
    {"ana", "a", 6, false},
};

class HiddenOptionsUnlock : public MainWindow, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(HiddenOptionsUnlock, RevealsTheSatelliteEntriesOnlyForTheirOperator)
{
    ASSERT_EQ(start(GetParam().login, GetParam().senha), TfrmPrincipal::Start::Run);
    pressUnlock(GetParam().presses);
    EXPECT_EQ(entry("rbComunicSat")->isVisible(), GetParam().revealed);
    EXPECT_EQ(entry("rbEstatisticaSat")->isVisible(), GetParam().revealed);
    EXPECT_EQ(window->ckTeleeventos->isVisible(), GetParam().revealed);
    // Revealed options stay disabled until rbComunicSat is chosen, as the sequence table shows.
    EXPECT_FALSE(window->ckTeleeventos->isEnabled()) << "options wait for their entry";
}

INSTANTIATE_TEST_SUITE_P(Presses, HiddenOptionsUnlock, ::testing::ValuesIn(kUnlocks), [](const auto& info) {
    // Test name such as divireve_5.
    return std::string(info.param.login) + "_" + std::to_string(info.param.presses);
});

TEST_F(MainWindow, F5WithOtherModifiersDoesNotCount)
{
    ASSERT_EQ(start("divireve", "d"), TfrmPrincipal::Start::Run);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(window.get(), Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(entry("rbComunicSat")->isVisible());
}

// --- requests -------------------------------------------------------------------

TEST_F(MainWindow, RequestMergesThePickerTimesIntoTheDates)
{
    ASSERT_EQ(start("ana", "a"), TfrmPrincipal::Start::Run);
    window->dtPkDataInicial->setDate(QDate(2024, 2, 10));
    window->PkHoraInicial->setTime(QTime(7, 15, 30));
    window->dtPkDataFinal->setDate(QDate(2024, 2, 11));
    window->PkHoraFinal->setTime(QTime(22, 0, 1));
    QTest::mouseClick(window->SpdBtnVisualizar, Qt::LeftButton);
    // The entry checked at start, RdBtnVeic, is the one requested.
    EXPECT_EQ(builderCalls, QStringList({"RdBtnVeic"}));
    // Each bound joins the date picker's date with the time picker's time.
    EXPECT_EQ(requestedStart, db::naiveDateTime(QDate(2024, 2, 10), QTime(7, 15, 30)));
    EXPECT_EQ(requestedEnd, db::naiveDateTime(QDate(2024, 2, 11), QTime(22, 0, 1)));
}

// 04/11/2018 00:00 to 00:59 did not exist on Brazilian clocks; the central
// still stores such times, so they are ordinary period bounds.
TEST_F(MainWindow, PeriodBoundsAreWallClockTimesEvenInADaylightSavingGap)
{
    const rel::testing::LocalTimeZone zone(rel::testing::kSaoPaulo);
    ASSERT_EQ(start("ana", "a"), TfrmPrincipal::Start::Run);
    // The end, 00:30 on 2018-11-04, falls in the gap the comment above names, yet it reaches the
    // builder as typed.
    window->dtPkDataInicial->setDate(QDate(2018, 11, 3));
    window->PkHoraInicial->setTime(QTime(23, 30, 0));
    window->dtPkDataFinal->setDate(QDate(2018, 11, 4));
    window->PkHoraFinal->setTime(QTime(0, 30, 0));
    QTest::mouseClick(window->SpdBtnVisualizar, Qt::LeftButton);
    ASSERT_EQ(builderCalls, QStringList({"RdBtnVeic"}));
    EXPECT_EQ(requestedEnd, db::naiveDateTime(QDate(2018, 11, 4), QTime(0, 30, 0)));

    window->dtPkDataInicial->setDate(QDate(2018, 11, 4));
    window->PkHoraInicial->setTime(QTime(0, 0, 0));
    // A second request with the start at 00:00 of the same day, so builderCalls grows to two.
    QTest::mouseClick(window->SpdBtnVisualizar, Qt::LeftButton);
    EXPECT_EQ(builderCalls.size(), 2);
    EXPECT_EQ(requestedStart, db::naiveDateTime(QDate(2018, 11, 4), QTime(0, 0, 0)));
}

TEST_F(MainWindow, AReversedPeriodBlocksEvenEntriesWithDisabledPickers)
{
    ASSERT_EQ(start("ana", "a"), TfrmPrincipal::Start::Run);
    // One second after the end 2024-03-05 18:30:15, so start is later than end.
    window->dtPkDataInicial->setDate(QDate(2024, 3, 5));
    window->PkHoraInicial->setTime(QTime(18, 30, 16));
    // RdBtnPntRef and RdBtnClasses disable the pickers, per the sequence table, but the period
    // check still applies to them.
    for (const char* name : {"RdBtnVeic", "RdBtnPntRef", "RdBtnClasses", "rbListagemPerifericos"}) {
        choose(name);
        // Cleared so each entry's message is checked on its own.
        messages.clear();
        QTest::mouseClick(window->SpdBtnImprimir, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList({"A Emissão Inicial não deve ser posterior à Emissão Final."}))
            << name;
        EXPECT_EQ(messages.entries().at(0).kind, data::ScriptedMessages::Kind::Simple);
    }
    EXPECT_EQ(builderCalls, QStringList());
}

TEST_F(MainWindow, FuncoesProgramaveisWithoutAReportTypeAsksToChooseAReport)
{
    ASSERT_EQ(start("ana", "a"), TfrmPrincipal::Start::Run);
    choose("RdBtnFuncProg");
    // No report type is chosen yet, so the request stops with a message.
    QTest::mouseClick(window->SpdBtnVisualizar, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList({"Escolha algum relatório!"}));
    pick(window->cbCmbFuncprog, "Relatório Resumido");
    QTest::mouseClick(window->SpdBtnVisualizar, Qt::LeftButton);
    EXPECT_EQ(builderCalls, QStringList({"RdBtnFuncProg"}));
}

TEST_F(MainWindow, SatelliteChecksNameWhatIsMissing)
{
    ASSERT_EQ(start("divireve", "d"), TfrmPrincipal::Start::Run);
    pressUnlock(5);
    choose("rbComunicSat");
    // All four start checked, so these clicks uncheck every operator.
    for (QCheckBox* box : {window->ckSkywave, window->ckSecTrack, window->ckIridium, window->ckSatamatics})
        click(box);
    // No operator checked: the first message.
    QTest::mouseClick(window->SpdBtnVisualizar, Qt::LeftButton);
    // Iridium back on; Telecomandos and Teleeventos off, which gives the second message.
    click(window->ckIridium);
    click(window->ckTelecomandos);
    click(window->ckTeleeventos);
    QTest::mouseClick(window->SpdBtnVisualizar, Qt::LeftButton);
    EXPECT_EQ(messages.texts(),
              QStringList({"Selecione pelo menos uma das operadoras SkyWave ou SecTrack ou Iridium ou Satamatics",
                           "Selecione pelo menos uma das opções Telecomandos e Teleeventos"}));
    EXPECT_EQ(builderCalls, QStringList());
    // With Teleeventos back on every check passes and the builder runs; it finds no rows, so the
    // last message names the report.
    click(window->ckTeleeventos);
    QTest::mouseClick(window->SpdBtnVisualizar, Qt::LeftButton);
    EXPECT_EQ(builderCalls, QStringList({"rbComunicSat"}));
    EXPECT_EQ(messages.texts().last(),
              "Não existe informação para o relatório 'Comunicação Satélite' com os valores digitados na Seleção.");
}

TEST_F(MainWindow, EveryClickOnAlertasOpensTheTeleeventDialog)
{
    central.exec("insert into tMensagem values (149, 'Evento', 'TE', 1, 'S')");
    // Event 10 is the code the teleevent dialog offers and that is read back below.
    central.exec("insert into tEvento values (10, 'Ignição ligada', 'S')");
    ASSERT_EQ(start("ana", "a"), TfrmPrincipal::Start::Run);
    int opened = 0;
    // The dialog opens modally inside the click in choose, so this polls every 10 ms until it is
    // the active modal widget, ticks row 1, then closes with bt_cancela.
    std::function<void()> finishDialog = [&] {
        auto* dialog = qobject_cast<TFConfigTeleevento*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, finishDialog);
            return;
        }
        ++opened;
        dialog->gridTeleeventos->setCurrentCell(1, 0);
        QTest::keyClick(dialog->gridTeleeventos, Qt::Key_Space);
        dialog->bt_cancela->click();
    };
    // The second click hits an entry already checked and must still open the dialog.
    for (int click = 0; click < 2; ++click) {
        QTimer::singleShot(0, finishDialog);
        choose("RdBtnAlerta");
    }
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(window->checkedEntry(), "RdBtnAlerta");
    // Code 10 is expected in the list even though each dialog closed through bt_cancela.
    EXPECT_EQ(window->ListaTeleeventos(), (data::CodeList{10}));
    EXPECT_EQ(window->ListaOcorrencias(), data::CodeList{});
}

TEST_F(MainWindow, HeartbeatFailuresDoNotStackErrorBoxes)
{
    ASSERT_EQ(start("ana", "a"), TfrmPrincipal::Start::Run);
    // Each error box stays up 150 ms while the tick is 5 ms, so many ticks arrive while a box is
    // open.
    messages.errorBoxMs = 150;
    // The connection now targets a file the test never creates, so the next heartbeat fails.
    central.connection.setTarget(db::Target::sqlite(central.path() + ".gone")); // the server goes away
    window->tmrScanLogin->setInterval(5);
    // Waits up to 10 s for the first failure to be reported.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !messages.entries().empty(); }, 10000));
    window->tmrScanLogin->stop();
    EXPECT_EQ(messages.entries().front().kind, data::ScriptedMessages::Kind::Error);
    EXPECT_EQ(messages.mostOpenErrorBoxes, 1) << "ticks while a box is open show no further box";
}

// --- end of session ------------------------------------------------------------

// Sessions of the operator ended by a normal logoff.
int logoffs(testing::Central& central, int idUsuario)
{
    // Counts the operator's tUsuarioMaq rows with StatusLogoff = 1.
    db::Query q(central.connection);
    q.setSql(QStringLiteral("select count(*) as N from tUsuarioMaq where StatusLogoff = 1 and IdUsuario = :Id"));
    q.paramByName(QStringLiteral("Id")).setInteger(idUsuario);
    q.open();
    return int(q.fieldByName(QStringLiteral("N")).asInteger());
}

TEST_F(MainWindow, FecharLogsOffAndTheCloseBoxDoesNot)
{
    ASSERT_EQ(start("ana", "a"), TfrmPrincipal::Start::Run);
    // The close box ends nothing: no logoff row and the heartbeat keeps running.
    window->close();
    EXPECT_EQ(logoffs(central, 1), 0);
    EXPECT_TRUE(window->tmrScanLogin->isActive());

    // A second start replaces the window and dm with a session for divireve.
    ASSERT_EQ(start("divireve", "d"), TfrmPrincipal::Start::Run);
    // Sair logs off divireve only, stops the heartbeat and hides the window.
    QTest::mouseClick(window->SpdBtnSair, Qt::LeftButton);
    EXPECT_EQ(logoffs(central, 2), 1);
    EXPECT_EQ(logoffs(central, 1), 0);
    EXPECT_FALSE(window->tmrScanLogin->isActive());
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace rel::app
