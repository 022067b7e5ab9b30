// Technology text, and the two lookups against a small SQLite file holding
// only the rows that show each rule.
#include "vocab/Technology.h"

#include "db/Connection.h"
#include "db/DbError.h"

#include "TestSupport.h"

#include <QTemporaryDir>
#include <sqlite3.h>

#include <memory>
#include <string_view>

namespace rel::vocab {
namespace {

using test::CaseName;
using test::Q;

// One row of the technology table: the technology and operator codes passed to TechnologyText,
// whether the operator goes on a line of its own, and the exact text expected; `name` becomes the
// test's name through CaseName.
struct TechnologyCase {
    std::string_view name;
    int technology;
    int operatorCode;
    bool lineBreak;
    std::u16string_view expected;
};
// Prints only the case's name, so failure messages and the list of parameters show "DialUp" and
// not the bytes of the struct.
std::ostream& operator<<(std::ostream& os, const TechnologyCase& c) { return os << c.name; }

class TechnologyTable : public testing::TestWithParam<TechnologyCase> {};

// Per the table, technologies 0 to 3 and operators 1 to 3 and 100 to 103 have names and any other
// code adds nothing of its own; with lineBreak the operator follows "\r\n" instead of a blank, and
// an unnamed technology still leaves that separator in front, as in 7, 101, true giving
// "\r\n(Sectrack)".
TEST_P(TechnologyTable, NamesTheChannelAndItsOperator)
{
    const TechnologyCase& c = GetParam();
    EXPECT_EQ(TechnologyText(c.technology, c.operatorCode, c.lineBreak), Q(c.expected));
}

constexpr TechnologyCase kTechnologies[] = {
    {"DialUp", 0, 0, false, u"Discado"},
    {"SmsWithoutOperator", 1, 0, false, u"SMS"},
    {"CellularTimOnOneLine", 2, 1, false, u"Celular (Tim)"},
    {"CellularClaro", 2, 2, false, u"Celular (Claro)"},
    {"CellularOiOnTwoLines", 2, 3, true, u"Celular\r\n(Oi)"},
    {"SatelliteSkywaveOnTwoLines", 3, 100, true, u"Satélite\r\n(Skywave)"},
    {"SatelliteSectrack", 3, 101, false, u"Satélite (Sectrack)"},
    {"SatelliteIridium", 3, 102, false, u"Satélite (Iridium)"},
    {"SatelliteSatamatics", 3, 103, false, u"Satélite (Satamatics)"},
    {"NoneAndNone", 255, 255, false, u""},
    {"NoneWithOperatorIsABlankAndTheOperator", 255, 1, false, u" (Tim)"},
    {"UnknownTechnologyWithOperator", 7, 101, false, u" (Sectrack)"},
    {"UnknownTechnologyWithOperatorOnTwoLines", 7, 101, true, u"\r\n(Sectrack)"},
    {"UnknownOperatorAddsNothing", 2, 4, true, u"Celular"},
    {"Operator255AddsNothing", 3, 255, true, u"Satélite"},
    {"NegativeCodes", -1, -1, false, u""},
};
// CaseName turns each row's name into the test's suffix, e.g.
// All/TechnologyTable.NamesTheChannelAndItsOperator/CellularOiOnTwoLines.
INSTANTIATE_TEST_SUITE_P(All, TechnologyTable, testing::ValuesIn(kTechnologies), CaseName());

// A central database file with only the lookups' tables, and a connection of
// its own so the program's "dbRelatorios" is left alone.
class Lookups : public testing::Test {
protected:
    // Each test gets its own temporary directory and file, so the table renames in the failure
    // test never reach another test. The expected base ids below read the complement's characters
    // 9 to 16 as hex: "0000000A" in IdSequencia 9 gives 10, "000000FF" gives 255.
    void SetUp() override
    {
        // An ASSERT in SetUp stops the test before the body runs, so no test touches a connection
        // without a file.
        ASSERT_TRUE(dir_.isValid());
        path_ = dir_.filePath(QStringLiteral("central.db"));
        exec(R"(
            create table tGRisco (IdBase integer primary key, descricao varchar(60));
            create table tTeleEvento (IdSequencia integer primary key, IdTerminal integer,
                                      Evento integer, ComplementoEvt varchar(100));
            insert into tGRisco values (10, 'Central Principal'), (12, 'Gerenciadora Sul');
            -- Terminal 1: its latest event 68 (IdSequencia 9) carries base 10; older
            -- ones carry others, and a later event of another kind does not count.
            insert into tTeleEvento values (3, 1, 68, '00000000000000FF');
            insert into tTeleEvento values (9, 1, 68, 'ABCDEFGH0000000AZZZZ');
            insert into tTeleEvento values (5, 1, 68, '000000000000000C');
            insert into tTeleEvento values (11, 1, 67, '00000000000000EE');
            -- Terminal 2: no event 68 at all.
            insert into tTeleEvento values (4, 2, 53, '0000000000000011');
            -- Terminal 3: lower-case digits. Terminal 4: a complement too short
            -- to hold a base id.
            insert into tTeleEvento values (6, 3, 68, '00000000000000ff');
            insert into tTeleEvento values (7, 4, 68, '1234');
        )");
        // The connection is made only after the file is filled, and setTarget points it at that
        // SQLite file.
        connection_ = std::make_unique<rel::db::Connection>(QStringLiteral("dbLookups"), QStringLiteral("dbCentral"),
                                                            std::map<QString, QString>{});
        connection_->setTarget(rel::db::Target::sqlite(path_));
    }

    // Opens a separate sqlite3 handle for each call and closes it again, so schema changes happen
    // behind the Connection's back. sqlite3_exec runs every statement in `sql`; a failing ASSERT
    // here leaves only this helper, not the test.
    void exec(const char* sql)
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path_.toUtf8().constData(), &db), SQLITE_OK);
        char* error = nullptr;
        const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &error);
        EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    // Declared before connection_, so it is destroyed after it: the connection is gone before the
    // directory and its file are removed.
    QTemporaryDir dir_;
    QString path_;
    std::unique_ptr<rel::db::Connection> connection_;
};

TEST_F(Lookups, RiskManagerNameIsTheBaseDescription)
{
    // Both ids exist in tGRisco, so the name is the row's descricao unchanged.
    EXPECT_EQ(RiskManagerName(10, *connection_), QStringLiteral("Central Principal"));
    EXPECT_EQ(RiskManagerName(12, *connection_), QStringLiteral("Gerenciadora Sul"));
}

TEST_F(Lookups, AbsentBaseIsNamedByItsId)
{
    // Neither 0, 11 nor a negative id has a row; the name falls back to the id in text, sign
    // included.
    EXPECT_EQ(RiskManagerName(0, *connection_), QStringLiteral("Id de Base 0"));
    EXPECT_EQ(RiskManagerName(11, *connection_), QStringLiteral("Id de Base 11"));
    EXPECT_EQ(RiskManagerName(-5, *connection_), QStringLiteral("Id de Base -5"));
}

TEST_F(Lookups, LatestEvent68WinsOverOlderOnesAndOtherEvents)
{
    // Terminal 1 has event 68 at IdSequencia 3, 5 and 9; 9 is highest and carries 10, and
    // IdSequencia 11 is event 67, so it is passed over.
    EXPECT_EQ(LastBaseIdOfTerminal(1, *connection_), 10);
}

TEST_F(Lookups, TerminalWithoutEvent68HasBaseZero)
{
    EXPECT_EQ(LastBaseIdOfTerminal(2, *connection_), 0);
    // Terminal 2 has only event 53; terminal 99 has no rows at all. Both give 0.
    EXPECT_EQ(LastBaseIdOfTerminal(99, *connection_), 0);
}

TEST_F(Lookups, BaseIdReadsLowerCaseDigitsAndAShortComplementAsZero)
{
    // "000000ff" reads as 255, the same as upper case; "1234" has no characters 9 to 16 and gives
    // 0 instead of failing.
    EXPECT_EQ(LastBaseIdOfTerminal(3, *connection_), 255);
    EXPECT_EQ(LastBaseIdOfTerminal(4, *connection_), 0);
}

TEST_F(Lookups, DatabaseFailureReachesTheCallerAndTheConnectionStaysUsable)
{
    // Renaming both tables through a separate handle makes every lookup query fail; renaming them
    // back shows the same Connection answers again without being rebuilt.
    exec("alter table tGRisco rename to tGRiscoAntiga; alter table tTeleEvento rename to tTeleEventoAntiga;");
    EXPECT_THROW(RiskManagerName(10, *connection_), rel::db::DbError);
    EXPECT_THROW(LastBaseIdOfTerminal(1, *connection_), rel::db::DbError);
    exec("alter table tGRiscoAntiga rename to tGRisco; alter table tTeleEventoAntiga rename to tTeleEvento;");
    EXPECT_EQ(RiskManagerName(10, *connection_), QStringLiteral("Central Principal"));
    EXPECT_EQ(LastBaseIdOfTerminal(1, *connection_), 10);
}

} // namespace
} // namespace rel::vocab
