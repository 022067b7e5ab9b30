// The ODBC driver through the real unixODBC driver manager: Debian's SQLite
// ODBC driver on a temporary data source, and FreeTDS aimed at a closed port.
#include "db/DbError.h"
#include "db/OdbcDriver.h"
#include "db/Query.h"

#include "OdbcSetup.h"
#include "PortugueseLocale.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

namespace rel::db {
namespace {

using testing::OdbcSetup;
using testing::TestDatabase;

// The rows are a full row, a row that is NULL in every column but the id, and a row with accents;
// the timestamps carry milliseconds. The table is dropped first because SetUp runs this script on
// the shared file before every test.
constexpr const char* kSchema = R"sql(
DROP TABLE IF EXISTS tTransp;
CREATE TABLE tTransp (IDTransp INTEGER, Transportadora VARCHAR(50), Limite FLOAT, Cadastro TIMESTAMP);
INSERT INTO tTransp VALUES (1, 'Transportadora Ávila', 45.2, '2012-03-05 14:30:00.250');
INSERT INTO tTransp VALUES (2, NULL, NULL, NULL);
INSERT INTO tTransp VALUES (3, 'Expresso São João', 0.5, '2013-12-31 23:59:59.000');
)sql";

class Odbc : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Restores the three rows before each test, since tests such as the DELETE one change the
        // table.
        TestDatabase::runScript(OdbcSetup::instance().sqliteFile(), kSchema);
        // The connection points at the teste data source written by OdbcSetup, overriding any
        // DBCENTRAL value.
        connection_.setTarget(Target::dsn(QStringLiteral("teste")));
    }

    Connection connection_{QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"),
                           {{QStringLiteral("USER NAME"), QStringLiteral("relus")},
                            {QStringLiteral("PASSWORD"), QStringLiteral("vexil")}}};
};

TEST_F(Odbc, ReadsNamesTypesNullsAndUnicodeText)
{
    testing::PinnedLocale pt;
    Query q(connection_);
    q.setSql(QStringLiteral("SELECT IDTransp, Transportadora, Limite, Cadastro FROM tTransp ORDER BY IDTransp"));
    q.open();
    ASSERT_EQ(q.recordCount(), 3);
    EXPECT_EQ(q.field(1).name(), "Transportadora");
    EXPECT_EQ(q.fieldByName(QStringLiteral("IDTransp")).kind(), FieldKind::Integer);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Limite")).kind(), FieldKind::Float);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Cadastro")).kind(), FieldKind::DateTime);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Transportadora")).asString(), QStringLiteral("Transportadora Ávila"));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Limite")).text(), "45,2");
    // The value keeps its 250 ms, while the text on the next line drops them.
    EXPECT_EQ(q.fieldByName(QStringLiteral("Cadastro")).asDateTime().time(), QTime(14, 30, 0, 250));
    EXPECT_EQ(q.fieldByName(QStringLiteral("Cadastro")).text(), "05/03/2012 14:30:00");
    q.next();
    // Columns 1 to 3 of the second row are NULL; column 0 holds the id.
    for (int c = 1; c < 4; ++c)
        EXPECT_TRUE(q.field(c).isNull()) << c;
    q.next();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Transportadora")).asString(), QStringLiteral("Expresso São João"));
}

TEST_F(Odbc, QuotedColumnNamesWithAccentsAndBlanksAreFoundAndDeclared)
{
    // The satellite log's view names its columns "Número de Série" and "Id Satélite".
    Query q(connection_);
    q.setSql(QStringLiteral("SELECT IDTransp AS \"Número de Série\", Transportadora AS \"Id Satélite\" FROM tTransp "
                            "WHERE IDTransp = 1"));
    // Declaring the second field as a 15-character String cuts its text: "Transportadora Ávila"
    // becomes "Transportadora " (fourteen letters and a blank).
    q.declareFields({{QStringLiteral("Número de Série"), FieldKind::Integer, 0, {}},
                     {QStringLiteral("Id Satélite"), FieldKind::String, 15, {}}});
    q.open();
    EXPECT_EQ(q.field(0).name(), QStringLiteral("Número de Série"));
    // fieldByName matches names regardless of case, accented letters included.
    EXPECT_EQ(q.fieldByName(QStringLiteral("número de série")).asInteger(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("Id Satélite")).text(), QStringLiteral("Transportadora "));
}

TEST_F(Odbc, BindsParametersPositionallyByType)
{
    Query q(connection_);
    // Lines streamed into sql() form one statement. :Id appears twice and both places get the same
    // value.
    q.sql() << "SELECT IDTransp FROM tTransp"
            << "WHERE (Transportadora = :Nome OR IDTransp = :Id OR Limite = :Limite OR Cadastro > :Desde)"
            << "  AND :Nada IS NULL AND IDTransp <> :Id + 10"
            << "ORDER BY IDTransp";
    q.paramByName(QStringLiteral("Nome")).setString(QStringLiteral("Transportadora Ávila"));
    q.paramByName(QStringLiteral("Id")).setInteger(-1);
    q.paramByName(QStringLiteral("Limite")).setFloat(0.75);
    q.paramByName(QStringLiteral("Desde")).setDateTime(QDateTime(QDate(2020, 1, 1), QTime(0, 0)));
    q.paramByName(QStringLiteral("Nada")).setNull(ParamType::String);
    q.open();
    // First run: Id -1 matches no row, Limite 0.75 none and the Desde date is after every
    // Cadastro. Only the accented name matches, on row 1.
    ASSERT_EQ(q.recordCount(), 1) << "only the Unicode name matches";
    EXPECT_EQ(q.fieldByName(QStringLiteral("IDTransp")).asInteger(), 1);

    // The query is closed before its parameters are rebound and it is opened again.
    q.close();
    q.paramByName(QStringLiteral("Nome")).setString(QStringLiteral("ninguém"));
    q.paramByName(QStringLiteral("Id")).setInteger(2);
    q.paramByName(QStringLiteral("Limite")).setFloat(0.5);
    // Second run: the name matches nothing, Id 2 matches row 2, and Limite 0.5 and a Cadastro
    // later than Desde both match row 3. The NULL :Nada keeps its condition true, and ids 2 and 3
    // differ from 12.
    q.paramByName(QStringLiteral("Desde")).setDateTime(QDateTime(QDate(2013, 12, 31), QTime(23, 59, 58)));
    q.open();
    QList<qint64> ids;
    for (; !q.eof(); q.next())
        ids << q.fieldByName(QStringLiteral("IDTransp")).asInteger();
    EXPECT_EQ(ids, QList<qint64>({2, 3}));
}

TEST_F(Odbc, LongUnicodeTextSurvivesBothWays)
{
    // Longer than one read buffer and than SQL Server's nvarchar limit.
    QString text;
    // 2500 repeats of a two-character piece give 5000 characters, which is the count LENGTH must
    // report.
    for (int i = 0; i < 2500; ++i)
        text += QStringLiteral("Áv");
    Query q(connection_);
    q.setSql(QStringLiteral("SELECT :Texto AS t, LENGTH(:Texto) AS n"));
    q.paramByName(QStringLiteral("Texto")).setString(text);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asInteger(), 5000);
    EXPECT_EQ(q.fieldByName(QStringLiteral("t")).asString(), text);
}

// The SQLite ODBC driver takes one statement per call, so a row count
// followed by rows cannot be staged here; a statement that only counts rows
// walks the same loop to its end.
TEST_F(Odbc, StatementWithoutRowsOpensEmptyAndTakesEffect)
{
    Query q(connection_);
    q.setSql(QStringLiteral("DELETE FROM tTransp WHERE IDTransp = :Id"));
    q.paramByName(QStringLiteral("Id")).setInteger(2);
    q.open();
    // A statement that returns no rows opens without error, at eof and with no fields.
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(q.fieldCount(), 0);
    q.close();
    q.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM tTransp"));
    q.open();
    // Three seeded rows minus the deleted row 2 leave 2, so the DELETE did take effect.
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asInteger(), 2);
}

TEST_F(Odbc, FailingStatementCarriesTheDriversMessage)
{
    Query q(connection_);
    q.setSql(QStringLiteral("SELECT * FROM tNada"));
    {
        // dbErrorOf returns the thrown message, or records a failure if open throws nothing.
        const QString message = testing::dbErrorOf([&] { q.open(); });
        EXPECT_TRUE(message.contains(QStringLiteral("no such table: tNada"))) << message.toStdString();
    }
    // After a failed open the query is not left open.
    EXPECT_FALSE(q.isOpen());
}

TEST_F(Odbc, UnknownDataSourceFailsWithTheDriverManagersMessage)
{
    connection_.setTarget(Target::dsn(QStringLiteral("naoexiste")));
    {
        // This name is absent from odbc.ini, so the driver manager refuses it before any driver is
        // loaded.
        const QString message = testing::dbErrorOf([&] { connection_.open(); });
        EXPECT_TRUE(message.contains(QStringLiteral("[unixODBC][Driver Manager]Data source name not found")))
            << message.toStdString();
    }
    EXPECT_FALSE(connection_.isOpen());
}

TEST_F(Odbc, FreeTdsAtAClosedPortFailsWithItsOwnMessage)
{
    // Both the odbc.ini entry and an equivalent connection string must fail with the FreeTDS
    // driver's own prefixed message.
    for (const Target& target : {Target::dsn(QStringLiteral("fechado")),
                                 Target::connectionString(QStringLiteral(
                                     "DRIVER=FreeTDS;SERVER=127.0.0.1;PORT=1;TDS_Version=7.4"))}) {
        connection_.setTarget(target);
        {
            const QString message = testing::dbErrorOf([&] { connection_.open(); });
            EXPECT_TRUE(message.startsWith(QStringLiteral("[FreeTDS]"))) << message.toStdString();
            EXPECT_TRUE(message.contains(QStringLiteral("Unable to connect"))) << message.toStdString();
        }
        // A failed connect leaves the connection closed before the next target is tried.
        EXPECT_FALSE(connection_.isOpen());
    }
}

} // namespace
} // namespace rel::db
