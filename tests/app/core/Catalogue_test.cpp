// The catalogue as data and the choice rules as a pure function.
#include "app/core/Catalogue.h"
#include "app/core/Dispatch.h"
#include "data/DMprincipal.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace rel::app {
namespace {

// The per-column counts 11 + 13 + 12 add up to the 36 entries.
TEST(Catalogue, ThirtySixEntriesInThreeColumnsEachDispatched)
{
    const auto entries = catalogue();
    ASSERT_EQ(entries.size(), 36u);
    // Indexed directly by column, so every column must lie in 0..3. Slot 0 is never checked, and
    // the checks expect only 1, 2 and 3.
    int perColumn[4] = {};
    std::set<std::string> names;
    for (const CatalogueEntry& e : entries) {
        ++perColumn[e.column];
        // insert reports false for a name already seen, so a duplicate fails here and is printed.
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
    }
    EXPECT_EQ(perColumn[1], 11);
    EXPECT_EQ(perColumn[2], 13);
    EXPECT_EQ(perColumn[3], 12);

    // Every dispatch row names a catalogue entry and every entry is dispatched.
    std::set<std::string> dispatched;
    for (const DispatchRow& row : dispatchTable()) {
        EXPECT_TRUE(names.count(row.entry)) << row.entry;
        dispatched.insert(row.entry);
    }
    EXPECT_EQ(dispatched, names);
    // Every one of the 36 names is dispatched at least once, so 37 rows mean exactly one entry has
    // two dispatch rows.
    EXPECT_EQ(dispatchTable().size(), 37u);
}

TEST(Catalogue, CaptionsAndFlagsOfTheSpecialEntries)
{
    // kEntradaInicial is a Latin-1 C string naming the entry checked at start-up. Its caption is
    // Veículos.
    const CatalogueEntry* veic = findEntryByName(QString::fromLatin1(kEntradaInicial));
    ASSERT_NE(veic, nullptr);
    EXPECT_EQ(veic->captionText(), QStringLiteral("Veículos"));
    // Captions map back to names: this caption belongs to the peripherals entry.
    EXPECT_EQ(findEntryByCaption(QStringLiteral("Listagem de periféricos"))->nameText(),
              QStringLiteral("rbListagemPerifericos"));
    EXPECT_TRUE(findEntryByName(QStringLiteral("RdBtnAlerta"))->opensTeleeventDialog);
    EXPECT_TRUE(findEntryByName(QStringLiteral("rbComunicSat"))->hiddenUntilUnlocked);
    EXPECT_TRUE(findEntryByName(QStringLiteral("rbEstatisticaSat"))->hiddenUntilUnlocked);
    EXPECT_TRUE(findEntryByName(QStringLiteral("rbAcomp"))->supervisorOnly);
    EXPECT_TRUE(findEntryByName(QStringLiteral("rbOperadores"))->supervisorOnly);
    // An unknown caption yields nullptr, not an entry.
    EXPECT_EQ(findEntryByCaption(QStringLiteral("Nada")), nullptr);
}

// Start state of the window: pickers and carrier/vehicle enabled, the rest off.
constexpr CriteriaEnabled kInicio{};
// Everything enabled, to see which controls a rule leaves alone.
constexpr CriteriaEnabled kTudo{true, true, true, true, true, true, true};
// Everything disabled.
constexpr CriteriaEnabled kNada{false, false, false, false, false, false, false};

// One rule check: the entry chosen, the enable state before it, the state expected after it, and
// the side actions applyChoice must ask for.
struct RuleCase {
    const char* name;
    const char* entry;
    CriteriaEnabled before;
    CriteriaEnabled after;
    ChoiceActions actions;
};

// Lets gtest print a failing case by its name instead of its bytes.
std::ostream& operator<<(std::ostream& os, const RuleCase& c) { return os << c.name; }

class ChoiceRules : public ::testing::TestWithParam<RuleCase> {};

// applyChoice edits state in place and returns the actions, and both are compared. Starting from
// kNada or kTudo shows which flags a rule sets and which it leaves as they were.
TEST_P(ChoiceRules, ChangeOnlyTheControlsTheRuleNames)
{
    const RuleCase& c = GetParam();
    const CatalogueEntry* entry = findEntryByName(QString::fromLatin1(c.entry));
    ASSERT_NE(entry, nullptr);
    CriteriaEnabled state = c.before;
    EXPECT_EQ(applyChoice(*entry, state), c.actions);
    EXPECT_EQ(state, c.after);
}

//                                 periodo transp veic  classe sat   sinal  funcprog
const RuleCase kRuleCases[] = {
    {"A_FromNothing", "RdBtnVeic", kNada, {true, true, true, false, false, false, false}, {}},
    {"A_FromEverything", "RdBtnBloq", kTudo, {true, true, true, false, false, false, true}, {}},
    {"A_Positions", "RdBtnPos", kNada, {true, true, true, false, false, true, false}, {}},
    {"A_Satellite", "rbComunicSat", kNada, {true, true, true, false, true, false, false}, {}},
    {"A_Alerts", "RdBtnAlerta", kInicio, kInicio, {.teleeventDialog = true}},
    {"B_ReferencePoints", "RdBtnPntRef", kTudo, {false, false, false, true, true, false, true}, {.carregaBxClasse = true}},
    {"C_Classes", "RdBtnClasses", kTudo, {false, false, false, false, false, false, true}, {}},
    {"D_OccurredEvents", "RdBtnEvtOcorridos", kTudo, {true, true, true, true, false, false, true}, {}},
    {"D_KeepsPickersOff", "rbOperadores", kNada, kNada, {}},
    {"F_Functions", "RdBtnFuncProg", kNada, {false, false, false, false, false, false, true}, {.abreGrupos = true}},
    {"T_Transitions", "RdBtnTransicao", kNada, kNada, {.abreModelos = true}},
    {"None_Peripherals", "rbListagemPerifericos", kTudo, kTudo, {}},
};

// The lambda turns each case name into the test's suffix, so names must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Catalogue, ChoiceRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// RdBtnPntRef switches the period and both pickers off. RdBtnEvtOcorridos leaves those three as it
// finds them, as its kTudo and kNada cases show, so they stay off. Only RdBtnVeic turns them back
// on.
TEST(ChoiceRules, ReferencePointsThenOccurredEventsLeavesThePickersOffUntilVehicles)
{
    CriteriaEnabled state = kInicio;
    applyChoice(*findEntryByName(QStringLiteral("RdBtnPntRef")), state);
    applyChoice(*findEntryByName(QStringLiteral("RdBtnEvtOcorridos")), state);
    EXPECT_FALSE(state.periodo);
    EXPECT_FALSE(state.CmbBxTransp);
    EXPECT_FALSE(state.CmbBxVeiculo);
    applyChoice(*findEntryByName(QStringLiteral("RdBtnVeic")), state);
    EXPECT_TRUE(state.periodo);
    EXPECT_TRUE(state.CmbBxTransp);
    EXPECT_TRUE(state.CmbBxVeiculo);
}

// Choosing classes turns the pickers and the class box off. applyClassesExit then turns the
// period, both pickers and classe on, with sat, sinal and funcprog off.
TEST(ChoiceRules, LeavingClassesEnablesTheClassBoxToo)
{
    CriteriaEnabled state = kInicio;
    applyChoice(*findEntryByName(QStringLiteral("RdBtnClasses")), state);
    applyClassesExit(state);
    EXPECT_EQ(state, (CriteriaEnabled{true, true, true, true, false, false, false}));
}

// One start-up case: the carriers loaded after "*" and the text expected to end up selected.
struct PreselectCase {
    const char* name;
    std::vector<const char*> carriers; // as CarregaTransp adds them, after "*"
    const char* expected;              // selected text; nullptr: nothing selected
};

class CarrierPreselection : public ::testing::TestWithParam<PreselectCase> {};

// The box is sorted, so "*" is not always entry 0: names with a leading
// bracket, blank or nothing at all sort before it.
TEST_P(CarrierPreselection, StarWhenSeveralTheCarrierWhenOneNothingWhenNone)
{
    // Sorted, so the position of "*" depends on the names added, not on insertion order.
    data::MemoryList box(/*sorted=*/true);
    box.add(QStringLiteral("*"));
    for (const char* carrier : GetParam().carriers)
        box.add(QString::fromUtf8(carrier));
    // carrierPreselection sees the items already sorted and returns an index. An index of -1
    // leaves nothing selected.
    box.select(carrierPreselection(box.items));
    if (GetParam().expected == nullptr)
        EXPECT_EQ(box.selected, -1);
    else
        EXPECT_EQ(box.selectedText(), QString::fromUtf8(GetParam().expected)) << box.items.join(QLatin1Char('|')).toStdString();
}

// A lone carrier is chosen even when it sorts before "*", as "(" does in OneSortingFirst. Two or
// more carriers choose "*", and no carriers choose nothing.
INSTANTIATE_TEST_SUITE_P(
    Startup, CarrierPreselection,
    ::testing::Values(PreselectCase{"None", {}, nullptr}, PreselectCase{"One", {"Alfa"}, "Alfa"},
                      PreselectCase{"OneSortingFirst", {"(Inativa) Transportes Beta"}, "(Inativa) Transportes Beta"},
                      PreselectCase{"Two", {"Alfa", "Beta"}, "*"},
                      PreselectCase{"BracketSortsFirst", {"Alfa", "(Inativa) Transportes Beta"}, "*"},
                      PreselectCase{"LeadingBlank", {" Beta", "Alfa"}, "*"}, PreselectCase{"EmptyName", {"", "Alfa"}, "*"},
                      PreselectCase{"Many", {"Gama", "Alfa", "Beta", "Delta"}, "*"}),
    [](const auto& info) { return std::string(info.param.name); });

// keyDown(counts, login) returns nullopt until the fifth counted press, then whether the login is
// divireve. The sixth counted press returns nullopt again.
TEST(HiddenOptions, FifthPressRevealsForDivireveOnlyAndTheSixthDoesNothing)
{
    HiddenOptions keys;
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(keys.keyDown(true, QStringLiteral("divireve")), std::nullopt);
    // An uncounted press before the fifth leaves the count at four.
    EXPECT_EQ(keys.keyDown(false, QStringLiteral("divireve")), std::nullopt); // other keys do not count
    EXPECT_EQ(keys.keyDown(true, QStringLiteral("divireve")), std::optional<bool>(true));
    // An uncounted press after the fifth leaves the count at five, so the answer repeats.
    EXPECT_EQ(keys.keyDown(false, QStringLiteral("divireve")), std::optional<bool>(true)); // still 5
    EXPECT_EQ(keys.keyDown(true, QStringLiteral("divireve")), std::nullopt);

    HiddenOptions other;
    for (int i = 0; i < 4; ++i)
        other.keyDown(true, QStringLiteral("Ana"));
    // The fifth counted press for another login reveals nothing and returns false.
    EXPECT_EQ(other.keyDown(true, QStringLiteral("Ana")), std::optional<bool>(false));
}

} // namespace
} // namespace rel::app
