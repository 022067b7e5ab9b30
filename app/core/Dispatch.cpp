/*
 * Turns the checked catalogue entry into a prepared report. request() rejects a reversed period
 * and wraps VerificaRelatorio, turning caught exceptions into an error box. VerificaRelatorio
 * takes the first kDispatch row that applies, runs the satellite checks when the row asks for
 * them, then runs the registered builder and, on success, the form factory. Every Outcome other
 * than Ready comes after the user has been told why. atual_ holds the newest form and forms_ holds
 * all of them. sheetCriteria formats the same criteria as name/value pairs.
 */
#include "app/core/Dispatch.h"

#include <array>
#include <optional>
#include <stdexcept>

namespace rel::app {

namespace {

// The rows are walked in this order. The two RdBtnFuncProg rows are chosen by cmb_funcprog 0 or 1;
// any other value matches neither row and ends in NotChosen.
constexpr std::array<DispatchRow, 37> kDispatch = {{
    {"rbListagemPerifericos", -1, false, nullptr},
    {"RdBtnClasses", -1, false, nullptr},
    {"RdBtnPntRef", -1, false, nullptr},
    {"RdBtnMensER", -1, false, nullptr},
    {"rbAcomp", -1, false, nullptr},
    {"rbOperadores", -1, false, nullptr},
    {"RdBtnMensR", -1, false, nullptr},
    {"RdBtnMensF", -1, false, nullptr},
    {"RdBtnMensFEnv", -1, false, nullptr},
    {"RdBtnMens", -1, false, nullptr},
    {"RdBtnVeic", -1, false, nullptr},
    {"rbEstatisticaSat", -1, false, nullptr},
    {"RdBtnRecibo", -1, false, nullptr},
    {"RdBtnPos", -1, false,
     "Não existe informação para o relatório 'Posições' com os valores digitados na Seleção."},
    {"rbComunicSat", -1, true,
     "Não existe informação para o relatório 'Comunicação Satélite' com os valores digitados na Seleção."},
    {"RdBtnAuto", -1, false, nullptr},
    {"RdBtnBloq", -1, false,
     "Não existe informação para o relatório 'Alarmes e Bloqueios' com os valores digitados na Seleção."},
    {"RdBtnFuncProg", 0, false,
     "Não existe informação para o relatório 'Funções Programáveis - Completo' com os valores digitados na Seleção."},
    {"RdBtnFuncProg", 1, false,
     "Não existe informação para o relatório 'Funções Programáveis - Resumido' com os valores digitados na Seleção."},
    {"RdBtnTransicao", -1, false,
     "Não existe informação para o relatório 'Modelo de Transicao' com os valores digitados na Seleção."},
    {"RdBtnEven", -1, false, nullptr},
    {"RdBtnTemper", -1, false, nullptr},
    {"RdBtnAlerta", -1, false, nullptr},
    {"RdBtnOutAlertas", -1, false, nullptr},
    {"RdBtnTCmd", -1, false, nullptr},
    {"RdBtnEvtOcorridos", -1, false,
     "Não existe informação para o relatório 'Eventos Ocorridos' com os valores digitados na Seleção."},
    {"RdBtnEvtEspeciais", -1, false,
     "Não existe informação para o relatório 'Eventos Especiais' com os valores digitados na Seleção."},
    {"RdBtnEvtIgnicao", -1, false, nullptr},
    {"RdBtnTrocaGRisco", -1, false, nullptr},
    {"rbTestesComunicacao", -1, false, nullptr},
    {"rbTrocaSinal", -1, false, nullptr},
    {"RdBtnRFBViagem", -1, false, nullptr},
    {"RdBtnRFBParada", -1, false, nullptr},
    {"RdBtnRFBTrajet", -1, false, nullptr},
    {"RdBtnRFBDesvio", -1, false, nullptr},
    {"RdBtnRFBRotasx", -1, false, nullptr},
    {"RdBtnRFBAlerta", -1, false, nullptr},
}};

// The operator and option checks of the satellite report; the refusal text,
// or nothing when the request may go on.
std::optional<QString> satelliteRefusal(const data::Criteria& c)
{
    // Any one of the four operators is enough; the check on the options runs only after this one
    // passes.
    if (!c.chkSecTrack() && !c.chkSkywave() && !c.chkIridium() && !c.chkSatamatics())
        return QStringLiteral("Selecione pelo menos uma das operadoras SkyWave ou SecTrack ou Iridium ou Satamatics");
    if (!c.chkTelecomandos() && !c.chkTeleeventos())
        return QStringLiteral("Selecione pelo menos uma das opções Telecomandos e Teleeventos");
    return std::nullopt;
}

bool rowApplies(const DispatchRow& row, const QString& entry, const data::Criteria& c)
{
    // A variant of -1 matches any cmb_funcprog. For RdBtnFuncProg with cmb_funcprog 1, the
    // variant-0 row is skipped and the variant-1 row applies.
    return entry == QLatin1String(row.entry) && (row.variant < 0 || row.variant == c.cmb_funcprog());
}

} // namespace

std::span<const DispatchRow> dispatchTable() { return kDispatch; }

Dispatcher::Dispatcher(data::TDMprincipal& dm, const data::ReportRegistry& registry)
    : dm_(dm), registry_(registry)
{
}

Dispatcher::Outcome Dispatcher::request(const QString& checkedEntry)
{
    const data::Criteria& c = dm_.criteria();
    // Equal start and end are accepted. A reversed period returns before any builder or query
    // runs.
    if (c.PkDataInicial() > c.PkDataFinal()) {
        dm_.messages().showMessage(QStringLiteral("A Emissão Inicial não deve ser posterior à Emissão Final."));
        return Outcome::PeriodReversed;
    }
    try {
        return VerificaRelatorio(checkedEntry);
    } catch (const data::EndProgram&) {
        throw;
    } catch (const std::exception& e) {
        dm_.messages().showError(QString::fromUtf8(e.what()));
        return Outcome::Failed;
    }
}

Dispatcher::Outcome Dispatcher::VerificaRelatorio(const QString& checkedEntry)
{
    const data::Criteria& c = dm_.criteria();
    data::Messages& messages = dm_.messages();
    // Every branch after a match returns, so only the first applicable row is ever used.
    for (const DispatchRow& row : kDispatch) {
        if (!rowApplies(row, checkedEntry, c))
            continue;
        if (row.satelliteChecks) {
            if (auto refusal = satelliteRefusal(c)) {
                messages.showMessage(*refusal);
                return Outcome::Refused;
            }
        }
        // The lookup uses the row's variant, so single-variant rows ask the registry with -1.
        const data::ReportRegistration* report = registry_.find(checkedEntry, row.variant);
        if (!report)
            throw std::logic_error(QStringLiteral("Erro interno: nenhum relatório registrado para \"%1\".")
                                       .arg(checkedEntry).toStdString());
        const data::BuildResult built = report->builder(dm_);
        if (built) {
            // The form is created only after the build succeeded. atual_ is replaced, while
            // earlier forms stay owned by forms_ for the dispatcher's lifetime.
            atual_ = report->form(dm_);
            forms_.push_back(atual_);
            return Outcome::Ready;
        }
        if (built.kind != data::BuildResult::Kind::NoData)
            return Outcome::Failed; // the builder's error box has said why
        // Only an empty result is "no information": after a caught failure the
        // same sentence would tell the user there is no data when the query
        // never ran.
        if (row.dispatcherMessage)
            messages.showMessage(QString::fromUtf8(row.dispatcherMessage));
        return Outcome::NoData;
    }
    // This is reached when no row matched: an empty entry, a name missing from the table, or a
    // FuncProg variant other than 0 or 1.
    messages.showMessage(QStringLiteral("Escolha algum relatório!"));
    return Outcome::NotChosen;
}

std::vector<std::pair<QString, QString>> sheetCriteria(const data::Criteria& c)
{
    const QString format = QStringLiteral("dd/MM/yyyy HH:mm:ss");
    std::vector<std::pair<QString, QString>> list{
        {QStringLiteral("Período"), c.PkDataInicial().toString(format) + QStringLiteral(" a ") + c.PkDataFinal().toString(format)},
        {QStringLiteral("Transportadora"), c.CmbBxTransp()},
        {QStringLiteral("Veículo"), c.rbTodosVeic() ? QStringLiteral("Todos") : c.CmbBxVeiculo()}};
    // The list therefore has three pairs, or four when a class was chosen.
    if (!c.CmbBxClasse().isEmpty())
        list.push_back({QStringLiteral("Classe"), c.CmbBxClasse()});
    return list;
}

} // namespace rel::app
