// FieldText: how a database value prints -- the one rule every report,
// lookup and tool shares, so a value reads the same wherever it appears.
//
//   date-time  the default QLocale's short date, a blank, its long time
//              without the time-zone name ("05/03/2012 14:30:00" in pt_BR);
//   real       shortest general decimal form, at most 15 significant digits,
//              the locale's decimal separator, no group separators, an
//              exponent only for magnitudes >= 1E15 or < 0.00001 ("1E20");
//   integer    decimal, no group separators;
//   NULL       empty text.
//
// Everything reads QLocale() (the default locale), so a test or the program
// start fixes the language once; ensurePortugueseLocale() does the latter.
#pragma once

#include "db/Value.h"

#include <QDateTime>
#include <QString>
#include <memory>
#include <string_view>

namespace rel::db {

QString dateTimeText(const QDateTime& dateTime);
QString dateTimeText(const QDate& date, const QTime& time);
// Its two halves alone: the short date; the long time of day.
QString dateText(const QDate& date);
QString timeText(const QTime& time);
QString floatText(double value);
QString integerText(std::int64_t value);
QString valueText(const Value& value);
// A stored UTF-8 text as a QString.
QString utf8Text(std::string_view bytes);

// A Delphi-like numeric display pattern: '0' a digit always shown, '#' a digit
// shown when significant, '.' the decimal separator, ',' anywhere in the
// integer part turns on thousands grouping; other characters are copied.
// Empty pattern -> floatText().
QString formatFloat(const QString& pattern, double value);

// The default locale's rules (formats, decimal separator) worked out once. A
// query takes them when it opens, so printing a million cells does not look
// the locale up a million times; the functions above take them each call.
class TextRules;
std::shared_ptr<const TextRules> defaultTextRules();
QString dateTimeText(const TextRules& rules, const QDate& date, const QTime& time);
QString floatText(const TextRules& rules, double value);

// Every text of the program is Portuguese: when the system locale is C or
// POSIX, make pt_BR the default locale. Called once at program start.
void ensurePortugueseLocale();

} // namespace rel::db
