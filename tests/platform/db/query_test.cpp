// Queries on a real SQLite file: named parameters, navigation, fields,
// declared fields and master/detail, as builders and reports use them.
#include "db/DbError.h"
#include "db/Query.h"

#include "PortugueseLocale.h"
#include "TestDatabase.h"

#include <gtest/gtest.h>

#include <ostream>

namespace rel::db {
namespace {

using testing::TestDatabase;

// Five vehicles in three groups: group 1 holds ids 1 and 2, group 2 ids 3 and 4, group 3 id 5. Row
// 2 has a NULL speed and time, row 4 an empty plate rather than NULL, row 3 a time of .250 ms, and
// row 5 .999 ms and a speed of 1e20. Later expectations depend on exactly these values.
constexpr const char* kSchema = R"sql(
CREATE TABLE tVeiculo (IdVeiculo INTEGER, Veiculo VARCHAR(20), Grupo INTEGER, Velocidade FLOAT, DataHora DATETIME);
INSERT INTO tVeiculo VALUES (1, 'ABC1234', 1, 45.2, '2012-03-05 14:30:00.000');
INSERT INTO tVeiculo VALUES (2, 'DEF5678', 1, NULL, NULL);
INSERT INTO tVeiculo VALUES (3, 'GHI9012', 2, 0, '2012-03-06 00:00:00.250');
INSERT INTO tVeiculo VALUES (4, '', 2, 80.125, '2012-03-07 08:05:09.000');
INSERT INTO tVeiculo VALUES (5, 'MNO7890', 3, 1e20, '2012-03-08 23:59:59.999');
CREATE TABLE tGrupo (Grupo INTEGER, Nome VARCHAR(20));
INSERT INTO tGrupo VALUES (1, 'Primeiro'), (2, 'Segundo'), (3, 'Terceiro');
)sql";

// Every cell of the current row, tab-separated.
QString rowText(const Query& q)
{
    // Walks column indexes 0 to fieldCount()-1. A NULL cell adds an empty string, so a row with
    // two trailing NULLs ends in two tabs, as in "2\tDEF5678\t\t".
    QStringList cells;
    for (int c = 0; c < q.fieldCount(); ++c)
        cells << q.field(c).text();
    return cells.join(u'\t');
}

// ---- parameter recognition ------------------------------------------------

struct ParamCase {
    const char* name;
    const char* sql;
    // Names come in order of first appearance. The string is empty when nothing is found.
    const char* params;   // names found, comma-separated
    const char* row;      // first row when every parameter is set to its own name; nullptr: not run
    // Passed to setParamCheck before setSql is called. The only false case expects no names at
    // all.
    bool paramCheck = true;
    friend std::ostream& operator<<(std::ostream& os, const ParamCase& c) { return os << c.name; }
};

// A marker inside a quoted literal, a bracketed or double-quoted identifier, or a line or block
// comment is not a parameter. Neither is a colon followed by a blank or by another colon. A name
// takes letters, digits and underscores and ends at any other character. ":Id" and ":ID" make one
// parameter, listed under its first spelling, "Id".
const ParamCase kParamCases[] = {
    {"Plain", "SELECT :Veic AS a", "Veic", "Veic"},
    {"SeveralInOrder", "SELECT :B AS b, :A AS a", "B,A", "B\tA"},
    {"InsideStringLiteral", "SELECT 'x:Nao' AS a, :Sim AS b", "Sim", "x:Nao\tSim"},
    {"EscapedQuoteDoesNotEndLiteral", "SELECT 'it''s :Nao' AS a, :Sim AS b", "Sim", "it's :Nao\tSim"},
    {"UnicodeLiteral", "SELECT N':Nao', :Sim", "Sim", nullptr},
    {"BracketedIdentifier", "SELECT :Sim AS [x:Nao]", "Sim", "Sim"},
    {"DoubleQuotedIdentifier", "SELECT :Sim AS \"x:Nao\"", "Sim", "Sim"},
    {"LineComment", "SELECT :Sim AS a -- :Nao\n, 2 AS b", "Sim", "Sim\t2"},
    {"BlockComment", "SELECT /* :Nao\n :Nada */ :Sim AS a", "Sim", "Sim"},
    {"NestedBlockComment", "SELECT /* a /* :Nao */ :Nada */ :Sim AS a", "Sim", nullptr},
    {"DoubleColonIsNotAParameter", "SELECT x::Nao, :Sim", "Sim", nullptr},
    {"ColonBeforeBlankIsText", "SELECT ': ' + :Sim AS a", "Sim", ": Sim"},
    {"NameEndsAtPunctuation", "SELECT (:Ini+'-'+:Fim) AS a", "Ini,Fim", "Ini-Fim"},
    {"UnderscoreAndDigits", "SELECT :Data_1 AS a", "Data_1", "Data_1"},
    {"RepeatedNameIsOneParameter", "SELECT :Id AS a UNION ALL SELECT :ID", "Id", "Id"},
    {"ParamCheckOffFindsNothing", "SELECT :Nao AS a", "", nullptr, false},
};

class ParamParsing : public ::testing::TestWithParam<ParamCase> {};

TEST_P(ParamParsing, FindsOnlyRealMarkers)
{
    const ParamCase& c = GetParam();
    TestDatabase db(kSchema);
    Query q(db.connection());
    q.setParamCheck(c.paramCheck);
    q.setSql(QString::fromUtf8(c.sql));
    QStringList names;
    // Each parameter is bound to its own name as text, so the opened row reads back the names. For
    // example, "SELECT :B AS b, :A AS a" gives "B\tA".
    for (Param& p : q.params()) {
        names << p.name();
        p.setString(p.name());
    }
    EXPECT_EQ(names.join(u','), QString::fromUtf8(c.params));
    // A case with no row checks only the names found.
    if (!c.row)
        return;
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(rowText(q), QString::fromUtf8(c.row));
}

INSTANTIATE_TEST_SUITE_P(Query, ParamParsing, ::testing::ValuesIn(kParamCases),
                         [](const auto& info) { return std::string(info.param.name); });

// sql() is a list of lines that << appends to. ":Id" and ":id" fall in different branches, and one
// setInteger through "ID" binds both. Ids 1 and 1+2=3 then give ABC1234 and GHI9012, in that
// order.
TEST(QueryParams, SettingARepeatedNameSetsEveryOccurrence)
{
    TestDatabase db(kSchema);
    Query q(db.connection());
    q.sql() << "SELECT Veiculo FROM tVeiculo WHERE IdVeiculo = :Id"
            << "UNION ALL"
            << "SELECT Veiculo FROM tVeiculo WHERE IdVeiculo = :id + 2";
    q.paramByName("ID").setInteger(1);
    q.open();
    ASSERT_EQ(q.recordCount(), 2);
    EXPECT_EQ(q.fieldByName("Veiculo").asString(), "ABC1234");
    q.next();
    EXPECT_EQ(q.fieldByName("Veiculo").asString(), "GHI9012");
}

// The name given to the constructor, "QryVeic", prefixes each error message. findParam answers
// nullptr for an unknown name, while paramByName throws DbError for it. Opening with an unbound
// parameter also throws, and the query stays closed.
TEST(QueryParams, UnknownAndUnsetParametersAreErrors)
{
    TestDatabase db(kSchema);
    Query q(db.connection(), QStringLiteral("QryVeic"));
    q.setSql(QStringLiteral("SELECT * FROM tVeiculo WHERE IdVeiculo = :Id"));
    EXPECT_EQ(q.findParam(QStringLiteral("Veic")), nullptr);
    {
        const QString message = testing::dbErrorOf([&] { q.paramByName(QStringLiteral("Veic")); });
        EXPECT_EQ(message, QStringLiteral("QryVeic: parâmetro 'Veic' não encontrado"));
    }
    {
        const QString message = testing::dbErrorOf([&] { q.open(); });
        EXPECT_EQ(message, QStringLiteral("QryVeic: parâmetro 'Id' sem valor"));
    }
    EXPECT_FALSE(q.isOpen());
}

// Writing to sql()[0] changes the text, so the next paramByName already sees ":Mais". Id keeps its
// 3, so 3+1=4 selects the vehicle whose plate is empty, not NULL. Two parameters remain, not
// three.
TEST(QueryParams, ChangedLinesReparseAndKeepSurvivingValues)
{
    TestDatabase db(kSchema);
    Query q(db.connection());
    q.setSql(QStringLiteral("SELECT Veiculo FROM tVeiculo WHERE IdVeiculo = :Id"));
    q.paramByName(QStringLiteral("Id")).setInteger(3);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Veiculo")).asString(), "GHI9012");

    // A builder that edits the lines of an open query and opens it again.
    q.sql()[0] = QStringLiteral("SELECT Veiculo FROM tVeiculo WHERE IdVeiculo = :Id + :Mais");
    q.paramByName(QStringLiteral("Mais")).setInteger(1);
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("Veiculo")).asString(), "");
    EXPECT_EQ(q.fieldByName(QStringLiteral("Veiculo")).isNull(), false);
    EXPECT_EQ(q.params().size(), 2u);
}

// Row 5 is stored at 23:59:59.999, the latest time in the table. It matches only if the bound
// value reaches SQLite no later than that. A value rounded up to the next second would return no
// rows.
TEST(QueryParams, DateTimeParameterKeepsMilliseconds)
{
    TestDatabase db(kSchema);
    Query q(db.connection());
    q.setSql(QStringLiteral("SELECT IdVeiculo FROM tVeiculo WHERE DataHora >= :Ini ORDER BY IdVeiculo"));
    q.paramByName(QStringLiteral("Ini")).setDateTime(QDateTime(QDate(2012, 3, 8), QTime(23, 59, 59, 999)));
    q.open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldByName(QStringLiteral("IdVeiculo")).asInteger(), 5);
}

// ---- navigation and fields --------------------------------------------------

TEST(QueryNavigation, MovesAndReturnsToABookmark)
{
    TestDatabase db(kSchema);
    Query q(db.connection());
    q.setSql(QStringLiteral("SELECT IdVeiculo FROM tVeiculo ORDER BY IdVeiculo"));
    q.open();
    // The lookup ignores case. The returned Field reads whichever row is current, not the row
    // current when it was fetched.
    const Field id = q.fieldByName(QStringLiteral("idveiculo"));
    EXPECT_TRUE(q.bof());
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(id.asInteger(), 1);
    q.next();
    q.next();
    EXPECT_EQ(id.asInteger(), 3) << "a Field follows the current row";
    const Query::Bookmark mark = q.bookmark();
    // On this query, last() also sets eof. A further next() stays on row 5.
    q.last();
    EXPECT_TRUE(q.eof());
    EXPECT_EQ(id.asInteger(), 5);
    q.next();
    EXPECT_EQ(id.asInteger(), 5);
    // Returning to the bookmark clears eof and lands back on id 3.
    q.gotoBookmark(mark);
    EXPECT_FALSE(q.eof());
    EXPECT_EQ(id.asInteger(), 3);
    // Two prior() calls from id 3 reach id 1 with bof still false. Only a third prior(), made
    // while already on the first row, sets bof.
    q.prior();
    q.prior();
    EXPECT_FALSE(q.bof());
    q.prior();
    EXPECT_TRUE(q.bof());
    EXPECT_EQ(id.asInteger(), 1);

    int visited = 0;
    // The loop visits all 5 rows. recNo() then reads 4, the zero-based index of the last row, not
    // a position past it.
    for (q.first(); !q.eof(); q.next())
        ++visited;
    EXPECT_EQ(visited, 5);
    EXPECT_EQ(q.recNo(), 4);
}

// With no rows, eof holds right after open() and recNo() is -1. The columns still exist and read
// as NULL. next() and last() do not throw.
TEST(QueryNavigation, EmptyResultIsEndOfDataRightAfterOpening)
{
    TestDatabase db(kSchema);
    Query q(db.connection());
    q.setSql(QStringLiteral("SELECT Veiculo FROM tVeiculo WHERE 1 = 0"));
    q.open();
    EXPECT_TRUE(q.eof());
    EXPECT_TRUE(q.isEmpty());
    EXPECT_EQ(q.recNo(), -1);
    EXPECT_TRUE(q.fieldByName(QStringLiteral("Veiculo")).isNull());
    q.next();
    q.last();
    EXPECT_TRUE(q.eof());
}

// Before open() the query reports eof, but it throws DbError on any move or field lookup.
TEST(QueryNavigation, ClosedQueryRefusesMovesAndFields)
{
    TestDatabase db(kSchema);
    Query q(db.connection(), QStringLiteral("QryVeic"));
    EXPECT_TRUE(q.eof());
    EXPECT_THROW(q.next(), DbError);
    EXPECT_THROW(q.fieldByName(QStringLiteral("Veiculo")), DbError);
}

// A NULL reads as an empty text and as 0 from asInteger(), yet isNull() tells it apart from '' and
// 0.
TEST(QueryFields, NullIsDistinguishableFromEmptyAndZero)
{
    TestDatabase db(kSchema);
    Query q(db.connection());
    q.setSql(QStringLiteral("SELECT NULL AS n, '' AS e, 0 AS z"));
    q.open();
    EXPECT_TRUE(q.fieldByName(QStringLiteral("n")).isNull());
    EXPECT_FALSE(q.fieldByName(QStringLiteral("e")).isNull());
    EXPECT_FALSE(q.fieldByName(QStringLiteral("z")).isNull());
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).text(), "");
    EXPECT_EQ(q.fieldByName(QStringLiteral("z")).text(), "0");
    EXPECT_EQ(q.fieldByName(QStringLiteral("n")).asInteger(), 0);
}

// The lookup ignores case, while name() returns the column's spelling from the result. findField()
// gives a false value where fieldByName() throws with the query's name in the message.
TEST(QueryFields, LookupIgnoresCaseAndNamesTheMissingField)
{
    TestDatabase db(kSchema);
    Query q(db.connection(), QStringLiteral("QryVeic"));
    q.setSql(QStringLiteral("SELECT Veiculo FROM tVeiculo ORDER BY IdVeiculo"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("VEICULO")).asString(), "ABC1234");
    EXPECT_EQ(q.fieldByName(QStringLiteral("veiculo")).name(), "Veiculo");
    EXPECT_FALSE(q.findField(QStringLiteral("Placa")));
    {
        const QString message = testing::dbErrorOf([&] { q.fieldByName(QStringLiteral("Placa")); });
        EXPECT_EQ(message, QStringLiteral("QryVeic: campo 'Placa' não encontrado"));
    }
}

// The text '42' converts to 42, and DataHora's stored text converts to a date-time at 14:30. 'abc'
// throws DbError from both asInteger() and asDateTime().
TEST(QueryFields, ConversionsAndTheirErrors)
{
    TestDatabase db(kSchema);
    Query q(db.connection());
    q.setSql(QStringLiteral("SELECT '42' AS t, 'abc' AS x, 2.5 AS f, DataHora FROM tVeiculo WHERE IdVeiculo = 1"));
    q.open();
    EXPECT_EQ(q.fieldByName(QStringLiteral("t")).asInteger(), 42);
    EXPECT_DOUBLE_EQ(q.fieldByName(QStringLiteral("f")).asFloat(), 2.5);
    EXPECT_EQ(q.fieldByName(QStringLiteral("DataHora")).asDateTime().time(), QTime(14, 30));
    EXPECT_THROW(q.fieldByName(QStringLiteral("x")).asInteger(), DbError);
    EXPECT_THROW(q.fieldByName(QStringLiteral("x")).asDateTime(), DbError);
}

// Under the pinned Portuguese locale, floats print with a decimal comma and date-times as
// dd/MM/yyyy HH:mm:ss. Milliseconds are dropped, not rounded, so .999 still prints 23:59:59. 1e20
// prints as "1E20", and a NULL prints as an empty cell.
TEST(QueryFields, TextFollowsTheCellsOwnTypeInPortuguese)
{
    testing::PinnedLocale pt;
    TestDatabase db(kSchema);
    Query q(db.connection());
    q.setSql(QStringLiteral("SELECT IdVeiculo, Veiculo, Velocidade, DataHora FROM tVeiculo ORDER BY IdVeiculo"));
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << rowText(q);
    EXPECT_EQ(rows, QStringList({"1\tABC1234\t45,2\t05/03/2012 14:30:00", "2\tDEF5678\t\t",
                                 "3\tGHI9012\t0\t06/03/2012 00:00:00", "4\t\t80,125\t07/03/2012 08:05:09",
                                 "5\tMNO7890\t1E20\t08/03/2012 23:59:59"}));
}

// Declarations match columns ignoring case ("velocidade") and outlive close() and setSql(). String
// size 3 cuts "ABC1234" to "ABC". Format "0.00" turns 80.125 into "80,13" and 45.2 into "45,20".
// IdVeiculo, declared Float with no format, still prints "4".
TEST(QueryFields, DeclaredFieldsDecideHowTheyPrint)
{
    testing::PinnedLocale pt;
    TestDatabase db(kSchema);
    Query q(db.connection(), QStringLiteral("QryVeic"));
    q.declareFields({{QStringLiteral("Veiculo"), FieldKind::String, 3, {}},
                     {QStringLiteral("velocidade"), FieldKind::Float, 0, QStringLiteral("0.00")},
                     {QStringLiteral("DataHora"), FieldKind::DateTime, 0, QStringLiteral("dd/MM/yy HH:mm")},
                     {QStringLiteral("IdVeiculo"), FieldKind::Float, 0, {}}});
    q.setSql(QStringLiteral("SELECT IdVeiculo, Veiculo, Velocidade, DataHora FROM tVeiculo WHERE IdVeiculo = 4"));
    q.open();
    EXPECT_EQ(rowText(q), "4\t\t80,13\t07/03/12 08:05");
    EXPECT_EQ(q.fieldByName(QStringLiteral("Velocidade")).kind(), FieldKind::Float);
    q.close();
    q.setSql(QStringLiteral("SELECT IdVeiculo, Veiculo, Velocidade, DataHora FROM tVeiculo WHERE IdVeiculo = 1"));
    q.open();
    EXPECT_EQ(rowText(q), "1\tABC\t45,20\t05/03/12 14:30");

    // A declared field the result lacks is a layout/query mismatch.
    q.close();
    // Veiculo is the first declared field this result lacks, and it is the one named. The open
    // fails and leaves the query closed.
    q.setSql(QStringLiteral("SELECT IdVeiculo FROM tVeiculo"));
    {
        const QString message = testing::dbErrorOf([&] { q.open(); });
        EXPECT_EQ(message, QStringLiteral("QryVeic: campo 'Veiculo' não encontrado"));
    }
    EXPECT_FALSE(q.isOpen());
}

// The driver's message reaches the caller in Portuguese, starting with the missing table's name.
// The failed open leaves the query closed.
TEST(QueryErrors, DatabaseMessageReachesTheCaller)
{
    TestDatabase db(kSchema);
    Query q(db.connection());
    q.setSql(QStringLiteral("SELECT * FROM tNada"));
    {
        const QString message = testing::dbErrorOf([&] { q.open(); });
        EXPECT_TRUE(message.startsWith(QStringLiteral("A tabela \"tNada\" não existe no banco de dados \""))) << message.toStdString();
    }
    EXPECT_FALSE(q.isOpen());
}

// ---- master/detail ------------------------------------------------------

TEST(QueryMasterDetail, DetailFollowsTheMastersCurrentRow)
{
    TestDatabase db(kSchema);
    Query master(db.connection()), detail(db.connection());
    master.setSql(QStringLiteral("SELECT Grupo, Nome FROM tGrupo ORDER BY Grupo"));
    // ":Grupo" takes its value from the master's field of the same name.
    detail.setSql(QStringLiteral("SELECT Veiculo FROM tVeiculo WHERE Grupo = :Grupo ORDER BY IdVeiculo"));
    detail.setMaster(&master);
    master.open();
    EXPECT_FALSE(detail.isOpen()) << "a detail its builder has not opened stays closed";
    // Once open, the detail reopens on each master move. Group 1 gives 2 rows, group 2 gives 2
    // rows starting with GHI9012, and group 3 gives 1 row.
    detail.open();
    EXPECT_EQ(detail.recordCount(), 2);
    EXPECT_EQ(detail.fieldByName(QStringLiteral("Veiculo")).asString(), "ABC1234");

    master.next();
    EXPECT_EQ(detail.recordCount(), 2);
    EXPECT_EQ(detail.fieldByName(QStringLiteral("Veiculo")).asString(), "GHI9012");
    master.last();
    EXPECT_EQ(detail.recordCount(), 1);
    EXPECT_EQ(detail.fieldByName(QStringLiteral("Veiculo")).asString(), "MNO7890");

    // A parameter the builder set wins over the master's field.
    detail.paramByName(QStringLiteral("Grupo")).setInteger(1);
    // The master is on group 2, but the explicit value 1 holds, so the detail shows group 1's
    // rows.
    master.first();
    master.next();
    EXPECT_EQ(detail.recordCount(), 2);
    EXPECT_EQ(detail.fieldByName(QStringLiteral("Veiculo")).asString(), "ABC1234");

    // After unlinking and clearing, nothing supplies ":Grupo", so open() throws.
    detail.setMaster(nullptr);
    detail.paramByName(QStringLiteral("Grupo")).clear();
    detail.close();
    EXPECT_THROW(detail.open(), DbError) << "unlinked, the parameter has no value";
}

TEST(QueryMasterDetail, EitherSideMayBeDestroyedFirst)
{
    TestDatabase db(kSchema);
    auto master = std::make_unique<Query>(db.connection());
    Query detail(db.connection());
    master->setSql(QStringLiteral("SELECT Grupo FROM tGrupo ORDER BY Grupo"));
    detail.setSql(QStringLiteral("SELECT COUNT(*) AS n FROM tVeiculo WHERE Grupo = :Grupo"));
    detail.setMaster(master.get());
    master->open();
    detail.open();
    {
        // A second detail of the same master is destroyed before it. The master must still refresh
        // the remaining detail: on group 2 the count is 2.
        Query second(db.connection());
        second.setSql(detail.sql().join(u'\n'));
        second.setMaster(master.get());
        second.open();
    }
    master->next();
    EXPECT_EQ(detail.fieldByName(QStringLiteral("n")).asInteger(), 2);
    // Destroying the master leaves the detail with no master rather than a dangling one.
    master.reset();
    EXPECT_EQ(detail.master(), nullptr);
}

TEST(QueryMasterDetail, CircularLinkIsRefused)
{
    TestDatabase db(kSchema);
    Query a(db.connection(), QStringLiteral("qryA")), b(db.connection()), c(db.connection());
    // Linking a query to itself is refused, with the query's name in the message.
    EXPECT_EQ(testing::dbErrorOf([&] { a.setMaster(&a); }), QStringLiteral("qryA: vínculo mestre/detalhe circular"));
    b.setMaster(&a);
    c.setMaster(&b);
    // In the chain c→b→a, making a the detail of c would close a loop. It is refused, and a keeps
    // no master.
    EXPECT_FALSE(testing::dbErrorOf([&] { a.setMaster(&c); }).isEmpty());
    EXPECT_EQ(a.master(), nullptr);
}

TEST(QueryListeners, CalledOnOpenAndEveryMoveUntilRemoved)
{
    TestDatabase db(kSchema);
    Query q(db.connection());
    q.setSql(QStringLiteral("SELECT Grupo FROM tGrupo ORDER BY Grupo"));
    QList<int> seen;
    // The listener records the group on each call. It returns an id used later for removal.
    const int id = q.addMoveListener([&] { seen << static_cast<int>(q.fieldByName(QStringLiteral("Grupo")).asInteger()); });
    q.open();
    q.next();
    q.next();
    q.next(); // past the end: no move
    q.removeMoveListener(id);
    q.first();
    // Calls come from open() and from the two next() calls that changed the row. The next() past
    // the end and the first() after removal add nothing.
    EXPECT_EQ(seen, QList<int>({1, 2, 3}));
}

} // namespace
} // namespace rel::db
