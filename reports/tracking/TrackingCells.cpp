/*
 * Computes the printed text of the tracking reports' shared cells from plain row values, and wraps
 * those rules in print handlers that read the query's fields at print time. EventDescriptionText
 * and ThermometerWordingText swap the thermometer wording by event code using sensorDigit, and
 * PositionIntervalText chooses an interval encoding by technology. The handler factories hand each
 * conversion to vocab::CellText as a function, so a failed conversion affects only that cell. The
 * query fields each handler needs are looked up once, when the handler is built.
 * carrierVehicleCondition, the field definitions and declareCarrierVehicleGroups give the tracking
 * forms the same query prefix, fields and group bands.
 */
#include "reports/tracking/TrackingCells.h"

#include "data/Builder.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "reports/frame/PageFrame.h"
#include "vocab/CodeTables.h"
#include "vocab/Conversion.h"
#include "vocab/Formatting.h"

namespace rel::reports {

namespace {

// The match includes the trailing space, so a description without exactly these words comes back
// unchanged from every replace below.
const QString kTemperaturaEUmidade = QStringLiteral("Temperatura e Umidade ");

// Character `position` (from 1) of the complement read as a decimal digit
// that names a sensor with the reading the wording drops.
bool sensorDigit(const QString& complement, int position)
{
    // mid takes a zero-based index, hence position - 1. A position past the end yields an empty
    // text, which ToInteger rejects with the ConversionError the header documents.
    switch (vocab::ToInteger(complement.mid(position - 1, 1))) {
    case 2: case 3: case 6: case 7: case 8: return true;
    default: return false;
    }
}

} // namespace

QString EventDescriptionText(const QString& description, int event, const QString& complement)
{
    QString text = description;
    switch (event) {
    case 4: case 5: case 13: case 14:
        // Only a positive value adds the reference line, so a complement reading 0 prints the bare
        // description.
        if (const std::int32_t ref = vocab::HexToInt(complement); ref > 0)
            text += QStringLiteral("\rRef ") + QString::number(ref);
        break;
    case 24: case 25:
        // A twelve-character complement such as "ABCD12345678" prints as "ID ABCD-1234-5678". A
        // shorter one gives shorter or empty groups, because mid past the end returns an empty
        // text.
        if (complement != QLatin1String("000000000000"))
            text += QStringLiteral("\rID ") + complement.mid(0, 4) + u'-' + complement.mid(4, 4) + u'-' + complement.mid(8, 4);
        break;
    case 236:
        // Returns at once, so no rule for another event touches the 236 text.
        return text.replace(kTemperaturaEUmidade, QStringLiteral("Umidade"));
    case 237:
        // The "00" test comes first, so sensorDigit, which may throw, reads character 32 only for
        // complements starting with "00". When that test fails, the humidity rule below is tried
        // on the same complement.
        if (complement.mid(0, 2) == QLatin1String("00") && sensorDigit(complement, 32))
            return text.replace(kTemperaturaEUmidade, QStringLiteral("Temperatura"));
        if (complement.mid(16, 2) == QLatin1String("00") && sensorDigit(complement, 16))
            return text.replace(kTemperaturaEUmidade, QStringLiteral("Umidade"));
        break;
    default:
        break;
    }
    return text;
}

QString ThermometerWordingText(const QString& text, int event, const QString& complement, std::optional<int> rastreador)
{
    // Comparing an empty optional with 5400 is false, so a row with no model still gets the
    // wording rules.
    if (rastreador == 5400)
        return text;
    QString out = text;
    // Unlike EventDescriptionText, event 237 here has only the temperature rule, and the humidity
    // rule belongs to 236.
    if (event == 237 && complement.mid(0, 2) == QLatin1String("00") && sensorDigit(complement, 32))
        return out.replace(kTemperaturaEUmidade, QStringLiteral("Temperatura"));
    if (event == 236 && complement.mid(16, 2) == QLatin1String("00") && sensorDigit(complement, 16))
        return out.replace(kTemperaturaEUmidade, QStringLiteral("Umidade"));
    return out;
}

QString PositionIntervalText(const IntervalRow& row)
{
    // The satellite branch returns only the code text, without the CR LF or "(Cercas)" line that
    // the other technologies get.
    if (row.tecnologiaEvento == 3)
        return vocab::SatelliteIntervalCodeText(row.intervalo);
    // This code text is the fallback for encodings 1 and 2, kept when their seconds text gives no
    // value.
    QString t = vocab::IntervalCodeText(row.intervalo);
    switch (row.tecnologiaIntervalo) {
    case 1:
        t = vocab::IntervalSecondsText(row.intervaloIpSms).value_or(t);
        break;
    case 2:
        t = vocab::FineIntervalSecondsText(row.intervaloIpSms).value_or(t);
        break;
    default:
        // Every other encoding prints a code. When the fence interval is in force (intervaloOp 1),
        // it uses IntervaloDif instead of Intervalo.
        t = vocab::IntervalCodeText(row.intervaloOp == 1 ? row.intervaloDif : row.intervalo);
        break;
    }
    // CR LF is always appended on this path, so the cell has a second line even when it stays
    // empty. With intervaloOp 1 the text becomes "<interval>\r\n(Cercas)".
    t += QStringLiteral("\r\n");
    if (row.intervaloOp == 1)
        t += QStringLiteral("(Cercas)");
    return t;
}

QString carrierVehicleCondition(const data::Criteria& criteria)
{
    // Each piece ends in " AND ", so the caller must append at least one more condition. With
    // carrier and vehicle both "*", the result is just "where ".
    return QStringLiteral("where ") + data::unlessAll(criteria.CmbBxTransp(), QStringLiteral("t3.Transportadora = :Transp AND "))
           + data::unlessAll(criteria.CmbBxVeiculo(), QStringLiteral("t2.Veiculo = :Veic AND "));
}

db::FieldDef textField(const char* name, int size)
{
    // Only text fields carry a size. typedField passes 0 for its kinds.
    return {QString::fromLatin1(name), db::FieldKind::String, size, {}};
}

db::FieldDef typedField(const char* name, db::FieldKind kind)
{
    return {QString::fromLatin1(name), kind, 0, {}};
}

report::PrintHandler descriptionCell(const db::Query& query, const QString& eventField, const QString& complementField)
{
    // The two fields are looked up once, when the handler is built. Each call then reads the row
    // being printed, and the inner lambda converts the cell's own text through CellText.
    return [event = query.fieldByName(eventField), complement = query.fieldByName(complementField)](QString& text) {
        text = vocab::CellText(text, [&] { return EventDescriptionText(text, integerOr0(event), complement.asString()); });
    };
}

report::PrintHandler humidityCell()
{
    // The cell's own text is the humidity value; the query is not consulted.
    return [](QString& text) { text = vocab::CellText(text, [&] { return vocab::HumidityText(vocab::ToInteger(text)); }); };
}

report::PrintHandler gpsValidityCell()
{
    // No CellText wrap: GpsValidityText receives the raw text directly.
    return [](QString& text) { text = vocab::GpsValidityText(text); };
}

void declareCarrierVehicleGroups(report::Report& report, const db::Query& query, const QString& carrierCaption)
{
    // Two nested groups, carrier outside and vehicle inside. The carrier band is two units taller
    // than the vehicle band, and the vehicle label starts 20 units further right than the carrier
    // label.
    report::Band& transp = report.addGroup(QStringLiteral("Transportadora"), kLine + 4);
    transp.label({0, 2, 90, kLine}, carrierCaption).setBold();
    transp.dataText({90, 2, 400, kLine}, query, QStringLiteral("Transportadora")).setBold();
    report::Band& veic = report.addGroup(QStringLiteral("Veiculo"), kLine + 2);
    veic.label({20, 0, 50, kLine}, QStringLiteral("Veículo:")).setBold();
    veic.dataText({70, 0, 300, kLine}, query, QStringLiteral("Veiculo")).setBold();
}

report::PrintHandler temperatureIntervalCell(const db::Query& query)
{
    return [evento = query.fieldByName(QStringLiteral("IdEvento")),
            complemento = query.fieldByName(QStringLiteral("Complemento"))](QString& text) {
        text = vocab::CellText(text, [&] {
            return vocab::TemperatureIntervalText(complemento.asString(), integerOr0(evento), vocab::ToReal(text));
        });
    };
}

report::PrintHandler temperatureAndHumidityCell(const db::Query& query)
{
    // Composes the two existing handlers. The temperature handler rewrites the cell text in place;
    // the humidity handler runs on a separate copy of the Umidade field's text, which is then
    // joined below a CR.
    return [temperature = temperatureIntervalCell(query), humidity = humidityCell(),
            umidade = query.fieldByName(QStringLiteral("Umidade"))](QString& text) {
        temperature(text);
        QString humidityText = umidade.text();
        humidity(humidityText);
        text += u'\r' + humidityText;
    };
}

// Defined after the handlers above, which call it through the header's declaration.
int integerOr0(const db::Field& field)
{
    try {
        return int(field.asInteger()); // 0 for a null
    } catch (const db::DbError&) {
        return 0; // a text only an embedded file can hold there: no code to test
    }
}

} // namespace rel::reports
