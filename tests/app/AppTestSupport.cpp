/*
 * Gives the window tests a throw-away central database: the constructor installs the embedded
 * support, creates the schema in a file inside a temporary directory and points the "dbRelatorios"
 * connection at it. The tests then add rows with exec and addOperator.
 */
#include "AppTestSupport.h"

#include "db/RowStore.h"
#include "db/SqliteDriver.h"
#include "embedded/Install.h"
#include "db/PasswordDigest.h"
#include "embedded/Schema.h"

namespace rel::app::testing {

Central::Central()
    : connection(QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"), {})
{
    // Installation runs before createSchema, which needs the embedded support in place.
    embedded::install();
    path_ = dir_.filePath(QStringLiteral("central.db"));
    embedded::createSchema(path_);
    connection.setTarget(db::Target::sqlite(path_));
}

void Central::exec(const QString& sql, const std::vector<db::Value>& params)
{
    // Each statement opens its own driver on the file, separate from the connection under test,
    // and its result rows are discarded.
    db::SqliteDriver driver(path_);
    db::RowStore out;
    driver.executeNative(sql.toStdString(), params, out);
}

void Central::addOperator(int id, const QString& nome, const QString& login, const QString& senha, int nivel,
                          int habRel, int tentativas)
{
    // Status is fixed at 1. The password is stored as its digest, not as plain text.
    exec(QStringLiteral("insert into tUsuario (IdUsuario, Nome, Login, Senha, Nivel, Status, TentativaLogin, HabRel) "
                        "values (?, ?, ?, ?, ?, 1, ?, ?)"),
         {id, nome, login, db::passwordDigestText(senha), nivel, tentativas, habRel});
}

} // namespace rel::app::testing
