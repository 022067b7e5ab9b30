/*
 * Holds the report catalogue as a constexpr table, together with pure functions over it: lookup by
 * control name or caption, the choice rules that change which criteria are enabled, the
 * focus-leave rule of the classes entry, the carrier preselection and the hidden-options counter.
 * Nothing here touches a widget. Callers pass in a CriteriaEnabled, copy the result onto their
 * controls and carry out the returned ChoiceActions.
 */
#include "app/core/Catalogue.h"

#include <algorithm>
#include <array>

namespace rel::app {

namespace {

using R = ChoiceRule;

// Flags: sinal de vida, satellite options, teleevent dialog, hidden, supervisor only.
constexpr std::array<CatalogueEntry, 36> kCatalogue = {{
    {"RdBtnBloq", "Alarmes e Bloqueios", 1, 1, R::A},
    {"RdBtnAlerta", "Alertas Gerados pelos Veículos", 1, 2, R::A, false, false, true},
    {"RdBtnClasses", "Classes de Referência", 1, 3, R::C},
    {"RdBtnMensER", "Mensagens Livres", 1, 4, R::A},
    {"RdBtnMens", "Mensagens Enviadas", 1, 5, R::A},
    {"RdBtnMensR", "Mensagens Recebidas", 1, 6, R::A},
    {"RdBtnMensF", "Mensagens Formatadas", 1, 7, R::A},
    {"RdBtnMensFEnv", "Mensagens Formatadas Enviadas", 1, 8, R::A},
    {"RdBtnOutAlertas", "Outros Alertas", 1, 9, R::A},
    {"rbListagemPerifericos", "Listagem de periféricos", 1, 10, R::None},
    {"RdBtnFuncProg", "Funções Programáveis", 1, 11, R::F},

    {"RdBtnAuto", "Solicitações de Autorização", 2, 1, R::A},
    {"RdBtnTCmd", "Telecomandos", 2, 2, R::A},
    {"RdBtnEven", "Teleeventos", 2, 3, R::A},
    {"RdBtnVeic", "Veículos", 2, 4, R::A},
    {"RdBtnEvtOcorridos", "Eventos Ocorridos", 2, 5, R::D},
    {"RdBtnEvtEspeciais", "Eventos Especiais", 2, 6, R::D},
    {"RdBtnEvtIgnicao", "Utilização do Veículo", 2, 7, R::D},
    {"RdBtnRecibo", "Recibo de Atualização de Versão", 2, 8, R::D},
    {"RdBtnPos", "Posições", 2, 9, R::A, true},
    {"RdBtnTransicao", "Tabela de Transições do Rastreador", 2, 10, R::T},
    {"RdBtnRFBViagem", "RFB Viagem", 2, 11, R::A},
    {"RdBtnRFBParada", "RFB Paradas", 2, 12, R::A},
    {"RdBtnRFBTrajet", "RFB Trajeto", 2, 13, R::A},

    {"RdBtnTrocaGRisco", "Status Troca de Gerenciadora", 3, 1, R::A},
    {"rbOperadores", "Operadores", 3, 2, R::D, false, false, false, false, true},
    {"rbAcomp", "Acompanhamento de Operadores", 3, 3, R::D, false, false, false, false, true},
    {"RdBtnTemper", "Temperatura e Umidade", 3, 4, R::D},
    {"rbTestesComunicacao", "Testes de Comunicação", 3, 5, R::A},
    {"RdBtnPntRef", "Pontos de Referência", 3, 6, R::B},
    {"rbTrocaSinal", "Troca de Sinal em Proprietária", 3, 7, R::A},
    {"rbComunicSat", "Comunicação Satélite", 3, 8, R::A, false, true, false, true},
    {"rbEstatisticaSat", "Estatística Comunicação Satélite", 3, 9, R::A, false, false, false, true},
    {"RdBtnRFBDesvio", "RFB Desvio", 3, 10, R::A},
    {"RdBtnRFBRotasx", "RFB Rota", 3, 11, R::A},
    {"RdBtnRFBAlerta", "RFB Alertas", 3, 12, R::A},
}};

// This is a linear search where the first match wins. It returns a pointer into the static table,
// valid for the whole run, or nullptr when nothing matches.
template <typename Match>
const CatalogueEntry* findEntry(Match match)
{
    auto it = std::find_if(kCatalogue.begin(), kCatalogue.end(), match);
    return it == kCatalogue.end() ? nullptr : &*it;
}

} // namespace

std::span<const CatalogueEntry> catalogue() { return kCatalogue; }

const CatalogueEntry* findEntryByName(const QString& name)
{
    // The match is exact and case-sensitive against the Latin-1 control name.
    return findEntry([&](const CatalogueEntry& e) { return name == QLatin1String(e.name); });
}

const CatalogueEntry* findEntryByCaption(const QString& caption)
{
    // Each caption is decoded from UTF-8 before comparing, so accented text matches what the
    // window shows.
    return findEntry([&](const CatalogueEntry& e) { return caption == e.captionText(); });
}

ChoiceActions applyChoice(const CatalogueEntry& entry, CriteriaEnabled& s)
{
    ChoiceActions actions;
    // The teleevent flag does not depend on the rule; in the table only RdBtnAlerta sets it.
    actions.teleeventDialog = entry.opensTeleeventDialog;
    switch (entry.rule) {
    // Rule A copies the entry's own flags. Choosing "Posições" turns chkSinalVida on, and a later
    // choice of "Veículos" (also rule A) turns it off again.
    case ChoiceRule::A:
        s.periodo = s.CmbBxTransp = s.CmbBxVeiculo = true;
        s.CmbBxClasse = false;
        s.satelite = entry.enablesSatellite;
        s.chkSinalVida = entry.enablesSinalVida;
        break;
    // Rule B leaves satelite as the previous choice left it.
    case ChoiceRule::B:
        s.periodo = s.CmbBxTransp = s.CmbBxVeiculo = false;
        s.CmbBxClasse = true;
        s.chkSinalVida = false;
        actions.carregaBxClasse = true;
        break;
    case ChoiceRule::C:
        s.periodo = s.CmbBxTransp = s.CmbBxVeiculo = s.CmbBxClasse = false;
        s.satelite = s.chkSinalVida = false;
        break;
    // Rule D only turns off the satellite options and chkSinalVida. Period, carrier and vehicle
    // keep whatever state the previous choice gave them.
    case ChoiceRule::D:
        s.satelite = s.chkSinalVida = false;
        break;
    // No rule in this function ever sets cmb_funcprog back to false.
    case ChoiceRule::F:
        s.cmb_funcprog = true;
        actions.abreGrupos = true;
        break;
    case ChoiceRule::T:
        actions.abreModelos = true;
        break;
    case ChoiceRule::None:
        break;
    }
    return actions;
}

void applyClassesExit(CriteriaEnabled& s)
{
    // This restores the four criteria that rule C disabled; satelite and chkSinalVida are not
    // touched.
    s.periodo = s.CmbBxTransp = s.CmbBxVeiculo = s.CmbBxClasse = true;
}

// With ["(Inativa) X", "*", "A"] the size is 3, so the result is the index of "*", which is 1.
// With ["A", "*"] the star is at 1, so the result is 0. With two entries and no "*", the star is
// -1 and the result is 0. With more than two entries and no "*", the result is -1. With zero or
// one entry, the result is -1.
int carrierPreselection(const QStringList& entries)
{
    const int star = int(entries.indexOf(QStringLiteral("*")));
    if (entries.size() > 2)
        return star;
    if (entries.size() == 2)
        return star == 0 ? 1 : 0;
    return -1;
}

std::optional<bool> HiddenOptions::keyDown(bool ctrlAltShiftF5, const QString& operatorName)
{
    // Only the exact key combination counts; any other key leaves the count unchanged.
    if (ctrlAltShiftF5)
        ++count_;
    // A value is returned on every key while the count is exactly 5, including keys that are not
    // F5. A sixth press moves the count to 6, and from then on nothing is returned.
    if (count_ != 5)
        return std::nullopt;
    // The name is upper-cased first, so the case typed for the operator name does not matter.
    return operatorName.toUpper() == QLatin1String("DIVIREVE");
}

} // namespace rel::app
