// Dispatch of a report request ("&Visualizar" / "&Imprimir").
//
// dispatchTable() is the table VerificaRelatorio walks, in its order (37
// rows: the programmable functions appear twice, once per report type),
// with the checks and the dispatcher's own no-data messages. The reports
// themselves come from a data::ReportRegistry, which holds a report for every
// row (the program's registry is checked for that in the tests); a row
// without one is a fault of the program and fails the request.
//
// The window merges the picker times into PkDataInicial/PkDataFinal, then
// calls request() with the checked entry's control name; on Ready it
// previews or prints RelatorioAtual(). request() is the boundary of one
// request: a failure nothing caught is shown with Messages::showError and
// gives Failed. Every form created stays alive with the dispatcher.
#pragma once

#include "data/DMprincipal.h"
#include "data/ReportRegistry.h"

#include <QString>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace rel::app {

struct DispatchRow {
    const char* entry;             // control name
    int variant;                   // cmb_funcprog index for the two FuncProg rows, else -1
    bool satelliteChecks;          // the operator and option checks before the builder
    const char* dispatcherMessage; // UTF-8, shown when the builder found no rows; nullptr if none
};

std::span<const DispatchRow> dispatchTable();

class Dispatcher {
public:
    enum class Outcome {
        Ready,          // RelatorioAtual set
        PeriodReversed, // "A Emissão Inicial não deve ser posterior à Emissão Final."
        NotChosen,      // "Escolha algum relatório!"
        Refused,        // a satellite check refused
        NoData,         // the builder found no rows
        Failed,         // caught or uncaught failure, already shown
    };

    Dispatcher(data::TDMprincipal& dm, const data::ReportRegistry& registry);

    // Steps 2 and 3 of the request sequence for the checked entry (empty
    // when none is checked).
    Outcome request(const QString& checkedEntry);

    // VerificaRelatorio, with its outcome; throws what the builder or the
    // form factory did not catch.
    Outcome VerificaRelatorio(const QString& checkedEntry);

    // The report prepared by the last successful dispatch (null before).
    std::shared_ptr<report::Report> RelatorioAtual() const { return atual_; }

private:
    data::TDMprincipal& dm_;
    const data::ReportRegistry& registry_;
    std::shared_ptr<report::Report> atual_;
    std::vector<std::shared_ptr<report::Report>> forms_;
};

// The criteria of a request as a spreadsheet records them in its document
// properties (Período, Transportadora, Veículo and, when chosen, Classe),
// as name and value (report::Criterion).
std::vector<std::pair<QString, QString>> sheetCriteria(const data::Criteria& criteria);

} // namespace rel::app
