// TrackingCells: the print rules the tracking reports share -- the event
// description with its reference, trailer-ID and temperature/humidity
// wording, and the positions report's automatic-interval column.
//
// Both are plain functions of a row's values so they can be tested without a
// report; the forms call them from their print handlers. Like the vocabulary
// functions they throw vocab::ConversionError when a value they must read as
// a number does not read (a complement too short or not a digit where the
// rule reads one); the handlers wrap them in vocab::CellText, so such a cell
// prints its raw text and the report goes on.
#pragma once

#include "data/Criteria.h"
#include "db/Query.h"
#include "report/Report.h"

#include <QString>
#include <optional>

namespace rel::reports {

// The event description as printed: `description` with, by event code
// `event` and complement `complement` (positions counted from 1):
//   4, 5, 13, 14  a line "Ref <n>" when HexToInt(complement) > 0;
//   24, 25        a line "ID cccc-cccc-cccc" unless the complement is
//                 twelve zeros;
//   236           every "Temperatura e Umidade " becomes "Umidade";
//   237           the same words become "Temperatura" when characters 1-2
//                 are "00" and character 32 is the digit 2, 3, 6, 7 or 8;
//                 otherwise "Umidade" when characters 17-18 are "00" and
//                 character 16 is one of those digits.
// Lines are separated by a carriage return. Throws ConversionError when a
// character the 237 rule reads as a digit is missing or not a digit.
QString EventDescriptionText(const QString& description, int event, const QString& complement);

// The thermometer wording of the temperature report's vehicle and
// description cells: `text` with every "Temperatura e Umidade " replaced,
// unless the tracker model `rastreador` is 5400 (a missing model is not):
//   237  by "Temperatura" when characters 1-2 are "00" and character 32 is
//        the digit 2, 3, 6, 7 or 8;
//   236  by "Umidade" when characters 17-18 are "00" and character 16 is
//        one of those digits.
// Any other text is returned unchanged. Throws ConversionError when a
// character the rule reads as a digit is missing or not a digit.
QString ThermometerWordingText(const QString& text, int event, const QString& complement, std::optional<int> rastreador);

// The row values the automatic-interval column reads, as printed texts
// (integers in decimal, empty for NULL).
struct IntervalRow {
    QString intervalo;          // the bound column's text
    QString intervaloDif;
    QString intervaloIpSms;     // Intervalo_IP_SMS, seconds
    int tecnologiaEvento = 0;
    int tecnologiaIntervalo = 0;
    int intervaloOp = 0;        // 1: the fence-specific interval is in force
};

// The "Posição Automática" column: for a satellite event (technology 3) the
// satellite code text of `intervalo` alone; otherwise the interval by its
// encoding (seconds, fine seconds, or code of IntervaloDif/Intervalo),
// followed by CR LF and, when the fence interval is in force, "(Cercas)".
// Throws ConversionError when a satellite interval is not an integer.
QString PositionIntervalText(const IntervalRow& row);

// The start of the tracking queries' condition line: "where " followed by
// "t3.Transportadora = :Transp AND " unless the carrier is "*" and
// "t2.Veiculo = :Veic AND " unless the vehicle is "*".
QString carrierVehicleCondition(const data::Criteria& criteria);

// Declared fields of the tracking queries: a text of `size` characters, or
// another kind.
db::FieldDef textField(const char* name, int size);
db::FieldDef typedField(const char* name, db::FieldKind kind);

// Print handlers shared by the tracking forms (the vocabulary's one rule for
// texts that do not convert applies to each):
// the description cell, EventDescriptionText with the current row's event
// code (NULL reads as 0) and complement from the named fields;
report::PrintHandler descriptionCell(const db::Query& query, const QString& eventField, const QString& complementField);
// humidity in tenths -> HumidityText;
report::PrintHandler humidityCell();
// the GPS validity code -> GpsValidityText;
report::PrintHandler gpsValidityCell();
// the temperature read as a number -> TemperatureIntervalText with the
// current row's "IdEvento" (NULL reads as 0) and "Complemento";
report::PrintHandler temperatureIntervalCell(const db::Query& query);
// the same, then the row's "Umidade" (humidityCell) on the next line: the
// humidity stays right under its reading whether or not an interval line
// comes between (one stretching cell for "Temper." over "Umidade").
report::PrintHandler temperatureAndHumidityCell(const db::Query& query);

// The group bands of the plain event lists: `carrierCaption` and the
// carrier, then "Veículo:" and the vehicle, each printed when its value
// changes, on the same page.
void declareCarrierVehicleGroups(report::Report& report, const db::Query& query, const QString& carrierCaption);

// An integer field's value on the current row, 0 for NULL and for a text
// that is not an integer (how the reports read the codes they only test).
int integerOr0(const db::Field& field);

} // namespace rel::reports
