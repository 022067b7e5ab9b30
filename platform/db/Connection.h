// Connection: a named database connection on an alias, with stored login
// parameters and no interactive prompt.
//
// The program uses one: Connection::relatorios() is "dbRelatorios" on alias
// "dbCentral" with "USER NAME" = relus and "PASSWORD" = vexil. Every Query
// refers to a connection; queries created at run time use relatorios() too.
//
// Alias resolution happens in open(), in this order:
//   1. a target set with setTarget() (the program's --database/--demo/--dsn);
//   2. the environment variable DBCENTRAL: "sqlite:PATH" or an ODBC
//      connection string;
//   3. the ODBC data source named like the alias ("dbCentral").
// open() throws DbError carrying the driver's message when it fails.
#pragma once

#include "db/Driver.h"

#include <QString>
#include <functional>
#include <map>
#include <memory>

namespace rel::db {

// Where an alias points.
struct Target {
    enum class Kind { None, Sqlite, OdbcDsn, OdbcConnectionString };
    Kind kind = Kind::None;
    QString value; // file path, DSN name or full connection string

    static Target sqlite(QString path) { return {Kind::Sqlite, std::move(path)}; }
    static Target dsn(QString name) { return {Kind::OdbcDsn, std::move(name)}; }
    static Target connectionString(QString s) { return {Kind::OdbcConnectionString, std::move(s)}; }
    // Parses the DBCENTRAL form: "sqlite:PATH" or an ODBC connection string.
    static Target fromEnvironmentText(const QString& text);
};

class Connection {
public:
    Connection(QString name, QString alias, std::map<QString, QString> params);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The program's connection "dbRelatorios" (created on first use).
    static Connection& relatorios();

    const QString& name() const { return name_; }
    const QString& alias() const { return alias_; }
    const std::map<QString, QString>& params() const { return params_; }

    void setTarget(Target target); // closes first when open
    Target resolvedTarget() const;  // what open() would use
    // For an ODBC target: the connection string open() passes, with the
    // stored login as UID/PWD unless the string names its own.
    QString odbcConnectionString() const;

    void open();                   // no-op when open
    void close();
    bool isOpen() const { return driver_ != nullptr; }
    Driver& driver();              // opens on first use

private:
    QString name_, alias_;
    std::map<QString, QString> params_;
    Target target_;
    std::unique_ptr<Driver> driver_;
};

} // namespace rel::db
