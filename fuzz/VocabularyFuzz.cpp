// Fuzz target: the vocabulary's conversions on arbitrary complements and
// cell texts. The input is split into a few fields (event code, a real, the
// rest as the text); every conversion a print handler may call runs on them
// through CellText, as the reports call them. A ConversionError is the
// expected refusal (CellText keeps the raw text); a crash, a memory or
// undefined-behaviour error or another exception is a fault. Checked on
// the way: a decoded 237 reading never comes from a complement too short to
// carry it, and a coordinate keeps the shape degrees°minutes'seconds"H.
#include "reports/tracking/TrackingCells.h"
#include "vocab/CodeTables.h"
#include "vocab/Conversion.h"
#include "vocab/Formatting.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

template <class T>
T take(const std::uint8_t*& data, std::size_t& size)
{
    T value{};
    const std::size_t n = std::min(sizeof(T), size);
    std::memcpy(&value, data, n);
    data += n;
    size -= n;
    return value;
}

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace rel::vocab;
    const auto event = take<std::uint8_t>(data, size);
    const auto real = take<float>(data, size);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const int events[] = {event, 53, 237};

    for (const int e : events) {
        const QString t = TemperatureIntervalText(text, e, real);
        if (e == 237 && text.size() < 28 && real != -1000.0f)
            check(t.startsWith(TemperatureText(real)));
        CellText(text, [&] { return rel::reports::EventDescriptionText(text, e, text); });
    }
    static const QRegularExpression coordinate(QStringLiteral("^[0-9]{2,}°[0-9]{2}'[0-9]{2}\"[NSEW]$"));
    CellText(text, [&] {
        const QString c = CoordinateText(event & 1, real);
        check(coordinate.match(c).hasMatch());
        return c;
    });
    CellText(text, [&] { return CoordinateText(false, float(ToReal(text))); });
    CellText(text, [&] { return HumidityText(ToInteger(text)); });
    CellText(text, [&] { return DashFor255(text); });
    CellText(text, [&] { return TemperatureText(ToReal(text)); });
    DateOrDash(text);
    HexToInt(text);
    SignedHexToInt(text);
    IsInteger(text);
    (void)TryInteger(text);
    for (auto* table : {VehicleStateText, GpsValidityText, DirectionText, OriginText, AuthorizationStatusText,
                        SendStatusText, ProcessingStatusText, IntervalCodeText, SatelliteIntervalCodeText})
        CellText(text, [&] { return table(text); });
    (void)IntervalSecondsText(text);
    (void)FineIntervalSecondsText(text);
    rel::reports::IntervalRow row{text, text.left(4), text.mid(4), event % 4, event % 3, event % 2};
    CellText(text, [&] { return rel::reports::PositionIntervalText(row); });
    return 0;
}
