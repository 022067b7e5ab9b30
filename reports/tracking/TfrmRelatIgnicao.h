// "Utilização do Veículo": for each vehicle and each day of the period, how
// long the ignition was on -- the total, the shares of the day on and off,
// the first ignition-on and the last ignition-off -- from the ignition
// teleevents (event 0 on, event 1 off).
//
// CarregaQryIgnicao builds the whole one-line text of the data module's
// QryIgnicao from its pieces and the carrier and vehicle fragments, shows its
// own no-data message and catches failures ("Erro:CarregaQryIgnicao:").
//
// TfrmRelatIgnicao works the day lines out of the open QryIgnicao once, when
// the form is created (IgnitionDays for each vehicle's rows), and prints one
// detail line per vehicle and day, on the first row of that day; the rows in
// between print nothing. A day ends where the date or the vehicle changes.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <span>
#include <vector>

namespace rel::reports {

data::BuildResult CarregaQryIgnicao(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatIgnicao(data::TDMprincipal& dm);

// One ignition teleevent of a vehicle: its emission time and whether it
// switched the ignition on (event 0) or off (event 1).
struct IgnitionEvent {
    QDateTime at;
    bool on = false;
};

// The texts of one day line, in the heading order.
struct IgnitionDayLine {
    int first = 0;       // index of the day's first event
    QString data;        // short date, " - ", short weekday name
    QString totalLigado; // time on, as a time of day
    QString perLigado;   // share of 23:59:59 on, one decimal
    QString perDesligado;
    QString primeiraIg;  // time of the first on, or "não ocorreu"
    QString ultimaDesig; // time of the last off, or "não ocorreu"
};

// The day lines of one vehicle's events (in time order), one per date:
// - each "on" counts from its time to the vehicle's next event, at most to
//   23:59:59 of its date; the vehicle's last event counts nothing (what
//   came after it is not known);
// - a day without an "on" counts from 00:00:00 to its last "off";
// - a day whose last "off" comes before its first "on" opened with the
//   ignition on: it also counts from 00:00:00 to its first event;
// - the total prints in whole seconds (milliseconds dropped); the share on
//   is round(1000 s / 86399) / 10, halves to even; the share off is 100
//   minus the printed share on.
std::vector<IgnitionDayLine> IgnitionDays(std::span<const IgnitionEvent> events);

} // namespace rel::reports
