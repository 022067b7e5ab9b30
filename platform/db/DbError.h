// DbError: the one failure type of the database layer.
//
// Every failure to connect, prepare, bind or execute throws a DbError whose
// what() is the database's own message text (for ODBC, the driver's
// diagnostic records joined). Callers that show messages (query builders,
// the dispatcher) catch it and print what() after their own prefix.
#pragma once

#include <QString>
#include <stdexcept>
#include <string>

namespace rel::db {

class DbError : public std::runtime_error {
public:
    explicit DbError(const std::string& message) : std::runtime_error(message) {}
    explicit DbError(const QString& message) : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromUtf8(what()); }
};

} // namespace rel::db
