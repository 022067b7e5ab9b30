// Value: one scalar as the database layer passes it around (parameters,
// procedure arguments, cells handed from a driver to a row store).
//
// Date-times are naive wall-clock instants, as SQL Server's datetime: no time
// zone is ever applied. They travel as QDateTime built from a QDate and a
// QTime (milliseconds kept); converting through epoch seconds is never done,
// so a local DST gap cannot shift a stored instant. Date-times the layer
// hands back (row cells) are built by naiveDateTime(): their time zone setting is UTC
// only so that no zone rule ever moves them; read them by date() and time().
#pragma once

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <variant>

namespace rel::db {

// A wall-clock date-time from its parts, immune to local DST rules.
QDateTime naiveDateTime(const QDate& date, const QTime& time);
// Date-times packed as one integer: julian day * 86400000 + msecs of the
// day, from the parts (never via the epoch). Order is chronological.
std::int64_t packDateTime(const QDate& date, const QTime& time);
QDateTime unpackDateTime(std::int64_t packed);
QDate unpackDate(std::int64_t packed);
QTime unpackTime(std::int64_t packed);

// The kinds of a result column or declared field.
enum class FieldKind { String, Integer, SmallInt, Float, DateTime, Memo, Unknown };

// The types a named parameter can be given.
enum class ParamType { Integer, SmallInt, String, DateTime, Float };

class Value {
public:
    Value() = default; // NULL
    Value(std::int64_t v) : v_(v) {}
    Value(int v) : v_(std::int64_t{v}) {}
    Value(double v) : v_(v) {}
    Value(QString v) : v_(std::move(v)) {}
    Value(const char* v) : v_(QString::fromUtf8(v)) {}
    Value(QDateTime v) : v_(std::move(v)) {}

    bool isNull() const { return std::holds_alternative<std::monostate>(v_); }
    bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
    bool isFloat() const { return std::holds_alternative<double>(v_); }
    bool isString() const { return std::holds_alternative<QString>(v_); }
    bool isDateTime() const { return std::holds_alternative<QDateTime>(v_); }

    std::int64_t integer() const { return std::get<std::int64_t>(v_); }
    double floating() const { return std::get<double>(v_); }
    const QString& string() const { return std::get<QString>(v_); }
    const QDateTime& dateTime() const { return std::get<QDateTime>(v_); }

    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, std::int64_t, double, QString, QDateTime> v_;
};

} // namespace rel::db
