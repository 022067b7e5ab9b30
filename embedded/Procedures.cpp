/*
 * Implements the operator-session procedures as SQL run through the embedded driver's native
 * execution, and registers them by name. Each procedure checks its argument count, reads arguments
 * leniently as text or integer, and runs SQLite statements on tUsuario and tUsuarioMaq. It answers
 * in the caller's RowStore with a one-row integer result, the matched operator row, or an empty
 * store.
 */
#include "embedded/Procedures.h"

#include "db/DbError.h"
#include "db/SqliteDriver.h"
#include "db/tsql/Storage.h"

#include <QDateTime>
#include <vector>

namespace rel::embedded {

namespace {

using db::DbError;
using db::FieldKind;
using db::RowStore;
using db::SqliteDriver;
using db::Value;

// The queries below also spell 253, 254 and 255 as literals, so a change to these codes must be
// made in both places.
constexpr int kDeleted = 253;
constexpr int kBlockedByAttempts = 254;
constexpr int kBlockedByManager = 255;

// A session whose heartbeat is older than this is taken as abandoned.
constexpr int kAbandonedSessionSeconds = 60;

void expectArgs(const char* procedure, std::span<const Value> args, std::size_t count)
{
    // A wrong count is a DbError naming the procedure, e.g. "spLogoff expects 2 arguments, got 1".
    if (args.size() != count)
        throw DbError(QStringLiteral("%1 expects %2 arguments, got %3")
                          .arg(QLatin1String(procedure)).arg(count).arg(args.size()));
}

QString textArg(std::span<const Value> args, std::size_t i)
{
    const Value& v = args[i];
    // Strings pass unchanged and integers become decimal text; NULL or any other kind becomes an
    // empty string.
    if (v.isString())
        return v.string();
    if (v.isInteger())
        return QString::number(v.integer());
    return {};
}

std::int64_t integerArg(const char* procedure, std::span<const Value> args, std::size_t i)
{
    const Value& v = args[i];
    if (v.isInteger())
        return v.integer();
    bool ok = false;
    // Only integers, or strings that parse after trimming, are accepted: " 42 " gives 42, while
    // "4x" or NULL throws, naming the argument by its 1-based position.
    const std::int64_t n = v.isString() ? v.string().trimmed().toLongLong(&ok) : 0;
    if (!ok)
        throw DbError(QStringLiteral("%1: argument %2 is not an integer").arg(QLatin1String(procedure)).arg(i + 1));
    return n;
}

Value now()
{
    return Value(QString::fromStdString(db::tsql::dateTimeText(QDateTime::currentDateTime())));
}

RowStore run(SqliteDriver& driver, const char* sql, std::vector<Value> params = {})
{
    RowStore out;
    driver.executeNative(sql, params, out);
    return out;
}

void singleIntegerRow(RowStore& out, const char* column, std::int64_t value)
{
    out.clear();
    out.setColumns({{QString::fromLatin1(column), FieldKind::Integer, 0}});
    out.beginRow();
    out.addInteger(value);
    out.endRow();
}

std::int64_t maximumAttempts(SqliteDriver& driver)
{
    const RowStore max = run(driver, "SELECT Valor FROM tContador WHERE NomeCont = 'TentativaLogin'");
    // No tContador row, or a NULL Valor, gives 0.
    if (max.rowCount() == 0 || max.isNull(0, 0))
        return 0;
    return max.value(0, 0).integer();
}

void spValidaUsuario(SqliteDriver& driver, std::span<const Value> args, RowStore& out)
{
    expectArgs("spValidaUsuario", args, 3);
    const RowStore op = run(driver,
                            "SELECT IdUsuario, Senha, Status, TentativaLogin FROM tUsuario "
                            "WHERE Login = ?1 AND Status <> 253 ORDER BY IdUsuario LIMIT 1",
                            {textArg(args, 0)});
    if (op.rowCount() == 0) {
        singleIntegerRow(out, "Status", kDeleted);
        return;
    }
    const Value id = op.value(0, 0);
    const std::int64_t status = op.value(0, 2).integer();
    const std::int64_t attempts = op.value(0, 3).integer();
    const std::int64_t maximum = maximumAttempts(driver);
    // Order matters: a manager block is reported before an attempts block, and both come before
    // the password is compared, so a blocked account answers without touching its counter.
    if (status == kBlockedByManager) {
        singleIntegerRow(out, "Status", kBlockedByManager);
        return;
    }
    if (status == kBlockedByAttempts || attempts >= maximum) {
        singleIntegerRow(out, "Status", kBlockedByAttempts);
        return;
    }
    // A NULL stored Senha never matches; otherwise the comparison is exact QString equality.
    const bool match = !op.isNull(0, 1) && op.value(0, 1).string() == textArg(args, 1);
    if (match) {
        run(driver, "UPDATE tUsuario SET TentativaLogin = 0 WHERE IdUsuario = ?1", {id});
        singleIntegerRow(out, "Status", 1);
        return;
    }
    // One statement both increments and blocks. With a maximum of 3 and 2 failures so far, the
    // count becomes 3, Status 254 and DataHoraSts now, while this call still answers 0.
    run(driver,
        "UPDATE tUsuario SET TentativaLogin = TentativaLogin + 1, "
        "Status = CASE WHEN TentativaLogin + 1 >= ?2 THEN 254 ELSE Status END, "
        "DataHoraSts = CASE WHEN TentativaLogin + 1 >= ?2 THEN ?3 ELSE DataHoraSts END "
        "WHERE IdUsuario = ?1",
        {id, Value(maximum), now()});
    singleIntegerRow(out, "Status", 0);
}

void spCheckLogin(SqliteDriver& driver, std::span<const Value> args, RowStore& out)
{
    expectArgs("spCheckLogin", args, 1);
    const std::int64_t id = integerArg("spCheckLogin", args, 0);
    const QDateTime limit = QDateTime::currentDateTime().addSecs(-kAbandonedSessionSeconds);
    // A session is abandoned when its last heartbeat, or its logon if it never sent one, is over
    // 60 seconds old; its logoff is set to that moment, not now. An id of -1 matches every
    // operator.
    run(driver,
        "UPDATE tUsuarioMaq SET DataHoraLogoff = coalesce(DataHoraScan, DataHoraLogin), StatusLogoff = 0 "
        "WHERE DataHoraLogoff IS NULL AND coalesce(DataHoraScan, DataHoraLogin) < ?2 "
        "AND (?1 = -1 OR IdUsuario = ?1)",
        {Value(id), Value(QString::fromStdString(db::tsql::dateTimeText(limit)))});
    // changes() counts the rows modified by the preceding UPDATE on this connection, that is, the
    // sessions just closed.
    const RowStore changed = run(driver, "SELECT changes()");
    singleIntegerRow(out, "Sessoes", changed.value(0, 0).integer());
}

void spLogin(SqliteDriver& driver, std::span<const Value> args, RowStore& out)
{
    expectArgs("spLogin", args, 3);
    // The operator row itself is the result; with no match, out stays empty and no session is
    // recorded.
    out = run(driver,
              "SELECT Nome, Login, Nivel, IdUsuario FROM tUsuario "
              "WHERE Login = ?1 AND Senha = ?2 COLLATE BINARY AND Status NOT IN (253, 254, 255) ORDER BY IdUsuario LIMIT 1",
              {textArg(args, 0), textArg(args, 1)});
    if (out.rowCount() == 0)
        return;
    const Value id = out.value(0, 3);
    const Value at = now();
    // Logon and heartbeat share one timestamp, so a fresh session is not taken as abandoned; the
    // machine name is cut to 15 characters.
    run(driver,
        "INSERT INTO tUsuarioMaq (IdUsuario, Maquina, DataHoraLogin, DataHoraScan) VALUES (?1, ?2, ?3, ?3)",
        {id, textArg(args, 2).left(15), at});
    run(driver, "UPDATE tUsuario SET DataHoraSts = ?2 WHERE IdUsuario = ?1", {id, at});
}

// The operator's open session: the latest logon without a logoff.
constexpr const char* kOpenSession =
    "IdUsuarioMaq = (SELECT max(IdUsuarioMaq) FROM tUsuarioMaq WHERE IdUsuario = ?1 AND DataHoraLogoff IS NULL)";

void spScanLogin(SqliteDriver& driver, std::span<const Value> args, RowStore& out)
{
    expectArgs("spScanLogin", args, 1);
    const std::int64_t id = integerArg("spScanLogin", args, 0);
    // Only the newest open session is touched; with none, the subquery is NULL, nothing matches
    // and nothing changes.
    run(driver, (std::string("UPDATE tUsuarioMaq SET DataHoraScan = ?2 WHERE ") + kOpenSession).c_str(),
        {Value(id), now()});
    out.clear();
}

void spLogoff(SqliteDriver& driver, std::span<const Value> args, RowStore& out)
{
    expectArgs("spLogoff", args, 2);
    const std::int64_t id = integerArg("spLogoff", args, 0);
    const std::int64_t status = integerArg("spLogoff", args, 1);
    run(driver,
        (std::string("UPDATE tUsuarioMaq SET DataHoraLogoff = ?2, StatusLogoff = ?3 WHERE ") + kOpenSession).c_str(),
        {Value(id), now(), Value(status)});
    out.clear();
}

} // namespace

void registerProcedures()
{
    SqliteDriver::registerProcedure(QStringLiteral("spValidaUsuario"), spValidaUsuario);
    SqliteDriver::registerProcedure(QStringLiteral("spCheckLogin"), spCheckLogin);
    SqliteDriver::registerProcedure(QStringLiteral("spLogin"), spLogin);
    SqliteDriver::registerProcedure(QStringLiteral("spScanLogin"), spScanLogin);
    SqliteDriver::registerProcedure(QStringLiteral("spLogoff"), spLogoff);
}

} // namespace rel::embedded
