// The report catalogue of the main window and its choice rules, as data.
//
// catalogue() lists the 36 entries in column/row order with their control
// names, captions and choice rule. applyChoice() is the pure rule function:
// given the enabled state of the criteria it returns the new state and the
// actions the window must run (refill the class box, open the lookup
// queries, show the teleevent selection dialog). The window owns the widgets;
// this file owns which widget changes when.
//
// Also here: the carrier preselection of the start-up and the hidden-options
// key counter, both pure.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace rel::app {

enum class ChoiceRule { A, B, C, D, F, T, None };

struct CatalogueEntry {
    const char* name;    // control name, e.g. "RdBtnVeic"
    const char* caption; // UTF-8, exactly as shown
    int column;          // 1..3
    int row;             // 1-based within the column
    ChoiceRule rule;
    bool enablesSinalVida = false;     // "Posições"
    bool enablesSatellite = false;     // "Comunicação Satélite"
    bool opensTeleeventDialog = false; // "Alertas Gerados pelos Veículos"
    bool hiddenUntilUnlocked = false;  // the two satellite entries
    bool supervisorOnly = false;       // levels 1 and 2 only

    QString captionText() const { return QString::fromUtf8(caption); }
    QString nameText() const { return QString::fromLatin1(name); }
};

// The 36 entries, column by column, top to bottom. "Veículos" is checked at
// start (kEntradaInicial).
std::span<const CatalogueEntry> catalogue();
inline constexpr const char* kEntradaInicial = "RdBtnVeic";
const CatalogueEntry* findEntryByName(const QString& name);
const CatalogueEntry* findEntryByCaption(const QString& caption);

// Enabled state of the criteria a choice rule touches.
struct CriteriaEnabled {
    bool periodo = true;        // PkDataInicial, PkHoraInicial, PkDataFinal, PkHoraFinal
    bool CmbBxTransp = true;
    bool CmbBxVeiculo = true;
    bool CmbBxClasse = false;
    bool satelite = false;      // the six satellite check boxes
    bool chkSinalVida = false;
    bool cmb_funcprog = false;
    bool operator==(const CriteriaEnabled&) const = default;
};

// What the window must do besides setting the enabled states.
struct ChoiceActions {
    bool carregaBxClasse = false;     // rule B: refill CmbBxClasse, select "*"
    bool abreGrupos = false;          // rule F: TDMprincipal::AbreGrupos
    bool abreModelos = false;         // rule T: TDMprincipal::AbreModelos
    bool teleeventDialog = false;     // show the teleevent selection dialog
    bool operator==(const ChoiceActions&) const = default;
};

// Applies the entry's rule to `state` (only the controls the rule names
// change) and returns the actions.
ChoiceActions applyChoice(const CatalogueEntry& entry, CriteriaEnabled& state);

// Keyboard focus leaving "Classes de Referência" (RdBtnClassesExit).
void applyClassesExit(CriteriaEnabled& state);

// Carrier box entry to select after CarregaTransp filled the sorted
// `entries` ("*" included): the "*" entry when there are several carriers,
// the carrier when there is one, -1 when there is none. Positions are looked
// up, not assumed: a name such as "(Inativa) ..." or " Beta" sorts before "*".
int carrierPreselection(const QStringList& entries);

// Hidden options: count Ctrl+Alt+Shift+F5 presses (exactly those modifiers).
// keyDown() returns the visibility to give the satellite entries and options
// while the count equals 5, nothing otherwise.
class HiddenOptions {
public:
    std::optional<bool> keyDown(bool ctrlAltShiftF5, const QString& operatorName);
    int count() const { return count_; }

private:
    int count_ = 0;
};

} // namespace rel::app
