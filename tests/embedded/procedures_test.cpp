// The session procedures, called as the operator dialog and the main window
// call them: EXEC text with parameters in a Query on the embedded driver.
#include "TestDemo.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/PasswordDigest.h"
#include "embedded/Schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rel::embedded {
namespace {

using db::Connection;
using db::Query;
using db::Target;

// The lock limit that SetUp writes into the counter row. Tests send this many wrong passwords to
// reach the lock, and then compare the stored attempt count with it.
constexpr int kMaxAttempts = 3;

// Each test gets a fresh SQLite file in its own temporary folder, so rows written or changed by
// one test never reach another.
class ProceduresTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        install();
        // If the temporary folder cannot be made, SetUp stops here, before any path built from it
        // is used.
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("p.db"));
        createSchema(path_);
        // Without this counter row even the right password returns the lock code (see
        // WithoutTheCounterRowEveryoneIsLocked). That is why SetUp inserts it before any operator
        // validates.
        native("INSERT INTO tContador (NomeCont, Valor) VALUES ('TentativaLogin', " + std::to_string(kMaxAttempts) + ")");
        // The fifth argument is the stored Status column: 1 for the operator who can log in, 253
        // and 255 for the two whom validation reports as unknown and as blocked. Each operator
        // starts with zero attempts.
        addOperator(1, "Ana Souza", "ana", "segredo", 1, 0);
        addOperator(2, "Rui Lima", "rui", "outra", 253, 0);
        addOperator(3, "Ivo Reis", "ivo", "chave", 255, 0);
        // Queries in the tests go through this connection, while native and count open their own
        // SqliteDriver on the same path.
        connection_.setTarget(Target::sqlite(path_));
    }

    // Runs SQL straight on the file through a fresh SqliteDriver, bypassing Connection and Query,
    // to seed or alter rows; any result rows are discarded.
    void native(const std::string& sql)
    {
        db::SqliteDriver driver(path_);
        db::RowStore out;
        driver.executeNative(sql, {}, out);
    }
    // Used both for count(*) queries and to read one stored column value such as TentativaLogin or
    // Status.
    std::int64_t count(const std::string& sql) { return testing::nativeCount(path_, sql); }

    void addOperator(int id, const char* name, const char* login, const char* password, int status, int attempts)
    {
        // The password is stored as its digest text, the same form validate and spLogin send, so
        // the procedures compare digest against digest.
        db::SqliteDriver driver(path_);
        db::RowStore out;
        driver.executeNative("INSERT INTO tUsuario (IdUsuario, Nome, Login, Senha, Nivel, Status, TentativaLogin, "
                             "HabRel) VALUES (?, ?, ?, ?, 0, ?, ?, 1)",
                             std::vector<db::Value>{id, name, login, db::passwordDigestText(QString::fromUtf8(password)),
                                                    status, attempts},
                             out);
    }

    // "exec spValidaUsuario :pOperador, :pSenha, :pNome" with a typed password.
    int validate(const QString& login, const QString& password)
    {
        Query q(connection_);
        q.setSql(QStringLiteral("exec spValidaUsuario :pOperador, :pSenha, :pNome"));
        q.paramByName(QStringLiteral("pOperador")).setString(login);
        // The typed password is digested here on the client, so only the digest reaches the
        // procedure.
        q.paramByName(QStringLiteral("pSenha")).setString(db::passwordDigestText(password));
        q.paramByName(QStringLiteral("pNome")).setString(QStringLiteral("ESTACAO-01"));
        q.open();
        // Every outcome, accepted or refused, must come back as exactly one row, with the result
        // code in its Status column.
        EXPECT_EQ(q.recordCount(), 1);
        return static_cast<int>(q.fieldByName(QStringLiteral("Status")).asInteger());
    }

    // Binds only IdUsuario. Any further arguments, such as spLogoff's second one, are written as
    // literals in the SQL text.
    void exec(const QString& sql, std::int64_t id)
    {
        Query q(connection_);
        q.setSql(sql);
        q.paramByName(QStringLiteral("IdUsuario")).setInteger(id);
        q.open();
    }

    QTemporaryDir dir_;
    QString path_;
    Connection connection_{QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"), {}};
};

TEST_F(ProceduresTest, RightPasswordIsAcceptedAndClearsTheAttempts)
{
    // Two earlier failures are seeded directly. A right password returns 1 and resets the counter
    // to 0.
    native("UPDATE tUsuario SET TentativaLogin = 2 WHERE IdUsuario = 1");
    EXPECT_EQ(validate(QStringLiteral("ana"), QStringLiteral("segredo")), 1);
    EXPECT_EQ(count("SELECT TentativaLogin FROM tUsuario WHERE IdUsuario = 1"), 0);
}

TEST_F(ProceduresTest, LoginIgnoresCaseButThePasswordIsDigestedUpperCased)
{
    // Both login and password differ in case from what is stored, yet validation returns 1. So
    // passwordDigestText gives the same digest whatever the letters' case, unlike the lower-cased
    // digest that spLogin refuses further down.
    EXPECT_EQ(validate(QStringLiteral("ANA"), QStringLiteral("SeGrEdO")), 1);
}

TEST_F(ProceduresTest, WrongPasswordIsRefusedAndCounted)
{
    // Each wrong password returns 0 and adds one to TentativaLogin. After two of the three allowed
    // tries, Status is still 1.
    EXPECT_EQ(validate(QStringLiteral("ana"), QStringLiteral("errada")), 0);
    EXPECT_EQ(validate(QStringLiteral("ana"), QStringLiteral("errada")), 0);
    EXPECT_EQ(count("SELECT TentativaLogin FROM tUsuario WHERE IdUsuario = 1"), 2);
    EXPECT_EQ(count("SELECT Status FROM tUsuario WHERE IdUsuario = 1"), 1);
}

TEST_F(ProceduresTest, ReachingTheMaximumLocksTheOperatorEvenForTheRightPassword)
{
    // Trace: three wrong tries bring TentativaLogin to 3, which equals kMaxAttempts. The fourth
    // call, with the right password, then returns 254, stores Status 254 and leaves the count at 3
    // instead of clearing it.
    for (int i = 0; i < kMaxAttempts; ++i)
        EXPECT_EQ(validate(QStringLiteral("ana"), QStringLiteral("errada")), 0) << "attempt " << i + 1;
    EXPECT_EQ(validate(QStringLiteral("ana"), QStringLiteral("segredo")), 254);
    EXPECT_EQ(count("SELECT Status FROM tUsuario WHERE IdUsuario = 1"), 254);
    EXPECT_EQ(count("SELECT TentativaLogin FROM tUsuario WHERE IdUsuario = 1"), kMaxAttempts);
}

TEST_F(ProceduresTest, WithoutTheCounterRowEveryoneIsLocked)
{
    // With the counter table empty, the right password gets 254, the same code as a lock.
    native("DELETE FROM tContador");
    EXPECT_EQ(validate(QStringLiteral("ana"), QStringLiteral("segredo")), 254);
}

TEST_F(ProceduresTest, UnknownAndDeletedLoginsAreUnknown)
{
    // A login missing from tUsuario and an operator stored with Status 253 both return 253; the
    // second gets it even with its right password.
    EXPECT_EQ(validate(QStringLiteral("ninguem"), QStringLiteral("x")), 253);
    EXPECT_EQ(validate(QStringLiteral("rui"), QStringLiteral("outra")), 253);
}

TEST_F(ProceduresTest, OperatorBlockedByAManagerCannotValidate)
{
    // The stored Status 255 comes back as 255 even though the password is right.
    EXPECT_EQ(validate(QStringLiteral("ivo"), QStringLiteral("chave")), 255);
}

TEST_F(ProceduresTest, LoginReturnsTheOperatorAndOpensASession)
{
    Query q(connection_);
    q.setSql(QStringLiteral("exec spLogin :POperador, :PSenha, :PNome"));
    // The login is sent with a capital first letter; the row still returns the stored lower-case
    // login, so spLogin matches logins regardless of case.
    q.paramByName(QStringLiteral("POperador")).setString(QStringLiteral("Ana"));
    q.paramByName(QStringLiteral("PSenha")).setString(db::passwordDigestText(QStringLiteral("segredo")));
    q.paramByName(QStringLiteral("PNome")).setString(QStringLiteral("ESTACAO-01"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Nome")).asString(), QStringLiteral("Ana Souza"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Login")).asString(), QStringLiteral("ana"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Nivel")).asInteger(), 0);
    EXPECT_EQ(q.fieldByName(QStringLiteral("IdUsuario")).asInteger(), 1);
    // One tUsuarioMaq row for this machine with a login time and no logoff time is what counts as
    // an open session.
    EXPECT_EQ(count("SELECT count(*) FROM tUsuarioMaq WHERE IdUsuario = 1 AND Maquina = 'ESTACAO-01' "
                    "AND DataHoraLogin IS NOT NULL AND DataHoraLogoff IS NULL"),
              1);
}

TEST_F(ProceduresTest, LoginWithAWrongDigestReturnsNoRowAndNoSession)
{
    Query q(connection_);
    q.setSql(QStringLiteral("exec spLogin :POperador, :PSenha, :PNome"));
    q.paramByName(QStringLiteral("POperador")).setString(QStringLiteral("ana"));
    // Same letters in another case: a digest is compared exactly.
    q.paramByName(QStringLiteral("PSenha")).setString(db::passwordDigestText(QStringLiteral("segredo")).toLower());
    q.paramByName(QStringLiteral("PNome")).setString(QStringLiteral("ESTACAO-01"));
    q.open();
    EXPECT_EQ(q.recordCount(), 0);
    EXPECT_EQ(count("SELECT count(*) FROM tUsuarioMaq"), 0);
}

TEST_F(ProceduresTest, HeartbeatAndLogoffCloseTheOpenSession)
{
    // Two open sessions for the same operator, the one on machine B logged in later than the one
    // on A.
    native("INSERT INTO tUsuarioMaq (IdUsuario, Maquina, DataHoraLogin) VALUES (1, 'A', '2020-01-01 08:00:00.000')");
    native("INSERT INTO tUsuarioMaq (IdUsuario, Maquina, DataHoraLogin) VALUES (1, 'B', '2020-01-02 08:00:00.000')");
    exec(QStringLiteral("exec spScanLogin :IdUsuario"), 1);
    // spScanLogin writes a DataHoraScan later than B's login day on B's row only.
    EXPECT_EQ(count("SELECT count(*) FROM tUsuarioMaq WHERE Maquina = 'B' AND DataHoraScan > '2020-01-02'"), 1);
    // The literal 1 is spLogoff's second argument and becomes StatusLogoff; the logoff time must
    // not be earlier than the heartbeat just written.
    exec(QStringLiteral("exec spLogoff  :IdUsuario, 1"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM tUsuarioMaq WHERE Maquina = 'B' AND StatusLogoff = 1 "
                    "AND DataHoraLogoff >= DataHoraScan"),
              1);
    // Only the latest open session is touched.
    EXPECT_EQ(count("SELECT count(*) FROM tUsuarioMaq WHERE Maquina = 'A' AND DataHoraScan IS NULL "
                    "AND DataHoraLogoff IS NULL"),
              1);
}

TEST_F(ProceduresTest, CheckLoginEndsAbandonedSessionsAtTheirLastHeartbeat)
{
    // An abandoned session: it has a login time and a last heartbeat, but no logoff.
    native("INSERT INTO tUsuarioMaq (IdUsuario, Maquina, DataHoraLogin, DataHoraScan) "
           "VALUES (1, 'A', '2020-01-01 08:00:00.000', '2020-01-01 09:30:00.000')");
    Query q(connection_);
    // Written without the exec keyword, the text still runs the procedure, as the changed row
    // below shows.
    q.setSql(QStringLiteral("spCheckLogin -1"));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.field(0).asInteger(), 1);
    // The session is closed with StatusLogoff 0 and a logoff time equal to its last heartbeat
    // rather than the current time.
    EXPECT_EQ(count("SELECT count(*) FROM tUsuarioMaq WHERE StatusLogoff = 0 "
                    "AND DataHoraLogoff = '2020-01-01 09:30:00.000'"),
              1);
}

TEST_F(ProceduresTest, WrongArgumentCountIsAClearError)
{
    Query q(connection_);
    // spLogoff takes two arguments (see the heartbeat test), so a call with one fails at open with
    // DbError instead of running.
    q.setSql(QStringLiteral("exec spLogoff 1"));
    EXPECT_THROW(q.open(), db::DbError);
}

} // namespace
} // namespace rel::embedded
