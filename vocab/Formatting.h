// Formatting: raw database values in the forms a tracking operator reads --
// coordinates in degrees, minutes and seconds, temperatures and humidity,
// "-" for no reading and for dates never set -- and the hexadecimal readers
// for the fields packed in an event complement (ComplementoEvt).
//
// All functions are stateless. Decimal separators and date formats come from
// the default QLocale. Complement positions are counted from 1, as the
// trackers' documentation counts them; reading past the end of a short
// complement reads an empty (or shorter) text, never out of bounds.
//
// Errors: DashFor255 throws ConversionError (Conversion.h) for a text that is
// not an integer; CoordinateText throws it for a value that is not finite.
// Everything else answers every input.
#pragma once

#include "vocab/CodeText.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstdint>
#include <optional>

namespace rel::vocab {

// Reporting intervals in seconds, searched from the first row. Row 1 is
// "Nunca " with a trailing blank, unlike the "Nunca" of CodeTables.h.
inline constexpr std::array<CodeText, 31> IntervalTable{{
    {0, u"Nunca "},   {5, u"5 seg"},    {10, u"10 seg"},  {15, u"15 seg"},
    {20, u"20 seg"},  {25, u"25 seg"},  {30, u"30 seg"},  {35, u"35 seg"},
    {40, u"40 seg"},  {45, u"45 seg"},  {50, u"50 seg"},  {55, u"55 seg"},
    {60, u"1 min"},   {120, u"2 min"},  {180, u"3 min"},  {240, u"4 min"},
    {300, u"5 min"},  {360, u"6 min"},  {480, u"8 min"},  {600, u"10 min"},
    {900, u"15 min"}, {960, u"16 min"}, {1200, u"20 min"}, {1800, u"30 min"},
    {3600, u"1 h"},   {7200, u"2 h"},   {10800, u"3 h"},  {18000, u"5 h"},
    {21600, u"6 h"},  {43200, u"12 h"}, {86400, u"1 dia"},
}};

// True when the text reads as a decimal integer other than -1 (the text "-1"
// is therefore not an integer for this test).
bool IsInteger(const QString& text);

// 1..9 for '1'..'9', 10..15 for 'A'..'F'; 0 for anything else ('0' and
// lower-case letters included).
int HexDigitValue(QChar c);

// The unsigned hexadecimal value of the text as a 32-bit integer that wraps:
// "FFFFFFFF" is -1, only the last eight characters count. Lower-case digits
// read like upper-case ones; any other character counts as 0 but keeps its
// place ("1G" is 16). The empty text is 0.
std::int32_t HexToInt(QStringView text);

// HexToInt, then the 16-bit sign rule: values up to 32767 (negative ones from
// wrapping included) are kept, larger v gives -((v - 1) XOR 0xFFFF). For four
// digits that is two's complement ("FF38" is -200); longer texts only have
// their low sixteen bits flipped ("0000A8C0" is -22336). The empty text is 0.
std::int32_t SignedHexToInt(QStringView text);

// Degrees, minutes, seconds and hemisphere: -23.55 as a latitude gives
// 23°32'59"S. Computed in single precision on purpose, every step rounded to
// float, so the printed seconds match the stored float. Zero is "S" or "W".
// Degrees print every digit (at least two: 180°, 05°); minutes and seconds
// print two. Throws ConversionError when the value is not finite.
QString CoordinateText(bool isLongitude, float value);

// "-" for -1000 (no reading), otherwise the decimal text and "°C".
QString TemperatureText(double temperature);

// TemperatureText, followed for thermometer events 53 and 237 by a carriage
// return and the IntervalTable text of the interval packed in the complement;
// event 237 also carries the temperature itself (in tenths, characters 25-28),
// which then replaces the argument. A field the complement does not reach is
// not decoded (the argument stays; no interval line).
QString TemperatureIntervalText(const QString& complement, int event, double temperature);

// "-" for -1000 (no reading), otherwise tenths / 10 as decimal text and "%".
QString HumidityText(int tenths);

// "-" when the text reads as 255 (no reading, as of speed), otherwise the text
// unchanged. Throws ConversionError when the text is not an integer.
QString DashFor255(const QString& text);

// "-" when the date-time text, read in the default locale's format, is before
// 01/01/1980 00:00 or does not read at all; otherwise the text unchanged.
QString DateOrDash(const QString& text);

} // namespace rel::vocab
