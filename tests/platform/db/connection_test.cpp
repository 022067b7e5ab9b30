// Where the alias "dbCentral" points: an explicit target, else DBCENTRAL,
// else the ODBC data source named like the alias -- with the stored login.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"

#include "OdbcSetup.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rel::db {
namespace {

using testing::TestDatabase;

// Sets or unsets DBCENTRAL for one test.
struct Environment {
    explicit Environment(const char* value)
    {
        // A null value unsets DBCENTRAL; any other value is set for the life of the guard.
        if (value)
            qputenv("DBCENTRAL", value);
        else
            qunsetenv("DBCENTRAL");
    }
    // DBCENTRAL is unset on exit, not restored. A value set before the run is gone after the first
    // test that uses this guard.
    ~Environment() { qunsetenv("DBCENTRAL"); }
};

// One alias case: the DBCENTRAL value, whether an explicit DSN is set, and the expected target
// kind, target value and ODBC connection string.
struct AliasCase {
    const char* name;
    const char* environment; // nullptr: unset
    bool explicitTarget;
    Target::Kind kind;
    const char* value;
    const char* odbc; // connection string open() would use, "" for SQLite
    // Lets gtest print a case by its name in failure messages.
    friend std::ostream& operator<<(std::ostream& os, const AliasCase& c) { return os << c.name; }
};

// The cases set the order: an explicit target beats DBCENTRAL, and DBCENTRAL beats the data source
// named like the alias. A blank-only value counts as unset. The stored login is appended as UID
// and PWD unless the string already has them in any letter case. A DSN containing a blank is
// wrapped in braces.
const AliasCase kAliasCases[] = {
    {"DataSourceNamedLikeTheAlias", nullptr, false, Target::Kind::OdbcDsn, "dbCentral",
     "DSN=dbCentral;UID=relus;PWD=vexil"},
    {"EmptyEnvironmentIsUnset", "  ", false, Target::Kind::OdbcDsn, "dbCentral", "DSN=dbCentral;UID=relus;PWD=vexil"},
    {"EnvironmentSqliteFile", "sqlite:/dados/central.db", false, Target::Kind::Sqlite, "/dados/central.db", ""},
    {"EnvironmentConnectionString", "DRIVER=FreeTDS;SERVER=srv;PORT=1433", false, Target::Kind::OdbcConnectionString,
     "DRIVER=FreeTDS;SERVER=srv;PORT=1433", "DRIVER=FreeTDS;SERVER=srv;PORT=1433;UID=relus;PWD=vexil"},
    {"ConnectionStringKeepsItsOwnLogin", "DSN=outra;uid=sa;Pwd=x;", false, Target::Kind::OdbcConnectionString,
     "DSN=outra;uid=sa;Pwd=x;", "DSN=outra;uid=sa;Pwd=x;"},
    {"ExplicitTargetWinsOverEnvironment", "sqlite:/dados/central.db", true, Target::Kind::OdbcDsn, "Meu DSN",
     "DSN={Meu DSN};UID=relus;PWD=vexil"},
};

class AliasResolution : public ::testing::TestWithParam<AliasCase> {};

TEST_P(AliasResolution, PicksTargetInOrder)
{
    const AliasCase& c = GetParam();
    // The guard stays in scope for the whole case, so the resolution below sees this case's
    // DBCENTRAL.
    Environment env(c.environment);
    Connection connection(QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"),
                          {{QStringLiteral("USER NAME"), QStringLiteral("relus")},
                           {QStringLiteral("PASSWORD"), QStringLiteral("vexil")}});
    if (c.explicitTarget)
        connection.setTarget(Target::dsn(QStringLiteral("Meu DSN")));
    const Target target = connection.resolvedTarget();
    EXPECT_EQ(target.kind, c.kind);
    EXPECT_EQ(target.value, QString::fromUtf8(c.value));
    EXPECT_EQ(connection.odbcConnectionString(), QString::fromUtf8(c.odbc));
}

// The lambda names each instance after its case, so a failure reads as
// PicksTargetInOrder/EnvironmentSqliteFile rather than an index.
INSTANTIATE_TEST_SUITE_P(Connection, AliasResolution, ::testing::ValuesIn(kAliasCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Connection, ProgramConnectionCarriesItsFixedNamesAndLogin)
{
    Connection& c = Connection::relatorios();
    EXPECT_EQ(c.name(), "dbRelatorios");
    EXPECT_EQ(c.alias(), "dbCentral");
    EXPECT_EQ(c.params().at(QStringLiteral("USER NAME")), "relus");
    EXPECT_EQ(c.params().at(QStringLiteral("PASSWORD")), "vexil");
    // relatorios returns the same object on every call, as the address comparison checks.
    EXPECT_EQ(&c, &Connection::relatorios());
}

TEST(Connection, OpensTheEmbeddedFileNamedByTheEnvironment)
{
    TestDatabase db("CREATE TABLE tcentral (Nome VARCHAR(50)); INSERT INTO tcentral VALUES ('Central Sul');");
    // The sqlite: prefix followed by a file path points the alias at an embedded file, which the
    // query then reads.
    Environment env(("sqlite:" + db.path().toStdString()).c_str());
    Connection connection(QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"), {});
    Query q(connection);
    q.setSql(QStringLiteral("SELECT Nome FROM tcentral"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Nome")).asString(), "Central Sul");
}

TEST(Connection, FallsBackToTheDataSourceNamedLikeTheAlias)
{
    // The SQLite file behind the ODBC data sources is shared by every test in the run, so the
    // table is dropped before being made again.
    TestDatabase::runScript(testing::OdbcSetup::instance().sqliteFile(),
                            "DROP TABLE IF EXISTS tcentral; CREATE TABLE tcentral (Nome VARCHAR(50));"
                            "INSERT INTO tcentral VALUES ('Central ODBC');");
    // With DBCENTRAL unset and no explicit target, dbCentral resolves to the data source of that
    // name that OdbcSetup wrote, which names this same file.
    Environment env(nullptr);
    Connection connection(QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"),
                          {{QStringLiteral("USER NAME"), QStringLiteral("relus")},
                           {QStringLiteral("PASSWORD"), QStringLiteral("vexil")}});
    Query q(connection);
    q.setSql(QStringLiteral("SELECT Nome FROM tcentral"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Nome")).asString(), "Central ODBC");
}

TEST(Connection, MissingEmbeddedFileIsAnErrorAndCreatesNothing)
{
    // An empty script still creates central.db, so only the file named below is missing from the
    // folder.
    TestDatabase db("");
    const QString missing = db.dir().filePath(QStringLiteral("nao-existe.db"));
    Connection connection(QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"), {});
    connection.setTarget(Target::sqlite(missing));
    EXPECT_THROW(connection.open(), DbError);
    EXPECT_FALSE(connection.isOpen());
    // A failed open must not leave an empty database file behind at the missing path.
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace
} // namespace rel::db
