// ReportRegistry: which catalogue entries have a report, and how to run it.
//
// Each report registers its catalogue entry (the control name, e.g.
// "RdBtnVeic"), its builder and a form factory that returns the report
// declaration for the engine. The dispatcher (app/core) looks entries up
// here; an entry without a registration is "not available yet" (the window
// disables it, the batch runner refuses it).
//
// The two programmable-function rows register with `variant` = the
// cmb_funcprog index they answer (0 complete, 1 summary); every other entry
// uses -1. The factory's result is shared so the dispatcher can keep every
// created form alive until the program ends while handing out RelatorioAtual.
#pragma once

#include "data/Builder.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace rel::report {
class Report;
}

namespace rel::data {

using ReportBuilder = std::function<BuildResult(TDMprincipal&)>;
using FormFactory = std::function<std::shared_ptr<report::Report>(TDMprincipal&)>;

struct ReportRegistration {
    QString entry;
    int variant = -1;
    ReportBuilder builder;
    FormFactory form;
};

class ReportRegistry {
public:
    void add(ReportRegistration registration); // replaces an earlier one for the same entry/variant
    const ReportRegistration* find(const QString& entry, int variant = -1) const;
    const std::vector<ReportRegistration>& all() const { return registrations_; } // in registration order

private:
    std::vector<ReportRegistration> registrations_;
};

} // namespace rel::data
