/*
 * Resolves where a named connection points and opens the matching driver lazily. The target comes
 * from setTarget, else from the DBCENTRAL environment text, else from an ODBC data source named
 * like the alias. For ODBC targets, the stored login parameters are appended as UID and PWD unless
 * the string already has them. driver() opens on demand and keeps one driver until close() or
 * setTarget().
 */
#include "db/Connection.h"

#include "db/DbError.h"
#include "db/OdbcDriver.h"
#include "db/SqliteDriver.h"

#include <QRegularExpression>

namespace rel::db {

namespace {

// An ODBC connection-string value, braced when it holds a delimiter.
QString odbcValue(const QString& value)
{
    // A semicolon, brace, equals sign or whitespace forces braces, and a closing brace inside is
    // doubled, so a}b becomes {a}}b}.
    if (!value.contains(QRegularExpression(QStringLiteral("[;{}=\\s]"))))
        return value;
    QString escaped = value;
    escaped.replace(u'}', QStringLiteral("}}"));
    return u'{' + escaped + u'}';
}

bool hasKey(const QString& connectionString, const QString& key)
{
    // The key must start the string or follow a semicolon, with optional blanks, and matches
    // case-insensitively, so "uid = x" counts for UID.
    const QRegularExpression re(QStringLiteral("(^|;)\\s*%1\\s*=").arg(QRegularExpression::escape(key)),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(connectionString).hasMatch();
}

// The connection string with the stored login added, unless the string
// already names its own user and password.
QString withLogin(QString connectionString, const std::map<QString, QString>& params)
{
    const auto add = [&](const QString& key, const QString& param) {
        const auto it = params.find(param);
        // A missing parameter, or a key the string already holds, adds nothing.
        if (it == params.end() || hasKey(connectionString, key))
            return;
        // A separator goes in only between pairs, never at the start of an empty string.
        if (!connectionString.isEmpty() && !connectionString.endsWith(u';'))
            connectionString += u';';
        connectionString += key + u'=' + odbcValue(it->second);
    };
    add(QStringLiteral("UID"), QStringLiteral("USER NAME"));
    add(QStringLiteral("PWD"), QStringLiteral("PASSWORD"));
    return connectionString;
}

} // namespace

Target Target::fromEnvironmentText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The prefix is matched case-insensitively and its seven characters are dropped, so
    // "SQLite:/tmp/a.db" gives the path "/tmp/a.db".
    if (trimmed.startsWith(QStringLiteral("sqlite:"), Qt::CaseInsensitive))
        return sqlite(trimmed.mid(7));
    return connectionString(trimmed);
}

Connection::Connection(QString name, QString alias, std::map<QString, QString> params)
    : name_(std::move(name)), alias_(std::move(alias)), params_(std::move(params))
{
}

Connection::~Connection() = default;

Connection& Connection::relatorios()
{
    static Connection connection(QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"),
                                 {{QStringLiteral("USER NAME"), QStringLiteral("relus")},
                                  {QStringLiteral("PASSWORD"), QStringLiteral("vexil")}});
    return connection;
}

void Connection::setTarget(Target target)
{
    // Closing drops the driver of the previous target, so the next driver() call connects to the
    // new one.
    close();
    target_ = std::move(target);
}

Target Connection::resolvedTarget() const
{
    if (target_.kind != Target::Kind::None)
        return target_;
    const Target fromEnvironment = Target::fromEnvironmentText(qEnvironmentVariable("DBCENTRAL"));
    if (fromEnvironment.kind != Target::Kind::None)
        return fromEnvironment;
    return Target::dsn(alias_);
}

QString Connection::odbcConnectionString() const
{
    const Target target = resolvedTarget();
    switch (target.kind) {
    case Target::Kind::OdbcDsn:
        return withLogin(QStringLiteral("DSN=") + odbcValue(target.value), params_);
    case Target::Kind::OdbcConnectionString:
        return withLogin(target.value, params_);
    case Target::Kind::Sqlite:
    // A SQLite or empty target has no ODBC string and gets an empty result.
    case Target::Kind::None:
        break;
    }
    return {};
}

void Connection::open()
{
    if (driver_)
        return;
    const Target target = resolvedTarget();
    if (target.kind == Target::Kind::Sqlite)
        driver_ = std::make_unique<SqliteDriver>(target.value);
    else
        driver_ = std::make_unique<OdbcDriver>(odbcConnectionString());
}

void Connection::close()
{
    driver_.reset();
}

Driver& Connection::driver()
{
    open();
    return *driver_;
}

} // namespace rel::db
