// SQL Server's dialect on the embedded database: each construct the program
// sends, run on a tiny real database, against the rows SQL Server returns.
#include "tsql_fixture.h"

#include "db/DbError.h"
#include "db/tsql/Translator.h"

#include <sqlite3.h>

namespace rel::db {
namespace {

using testing_tsql::CentralDb;

// One T-SQL statement, run through CentralDb::run; its whole text output must equal expected.
struct Case {
    const char* name;
    const char* sql;
    // From the data: column names joined by " | ", then one line per row in result order, with
    // NULL spelled out and an unnamed column given an empty name ("IdTerminal |  | ").
    const char* expected; // header line, then one line per row
};

// Prints only the label, so gtest's failure output names the case instead of dumping the struct.
std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.name; }

// The expected rows depend on the rows CentralDb loads, so changing that data means revising these
// strings. In TopOnFirstBranchOfUnionOnly, TOP 1 limits only the first branch to one IdTerminal
// (10). The union then adds tTransp's 1, 2 and 3, and ORDER BY n sorts the whole union, giving 1,
// 2, 3, 10. In DateTimePlusDaysAndDayNumbers, 2024-03-02 is day 45351 after 1900-01-01 (124*365 +
// 30 leap days + 31 + 29 + 1). The time 23:59:59.999 carries the cast up to 45352.
constexpr Case kCases[] = {
    // Table hints, names, comments and literals.
    {"WithNolockHint", "SELECT Veiculo FROM tVeiculo WITH (NOLOCK) WHERE IdTerminal = 10", "Veiculo\nABC1234"},
    {"BareNolockAnyCase", "select v.Veiculo from tVeiculo v (nolock) where v.IdTerminal = 11", "Veiculo\nxyz9999"},
    {"BracketedNamesAndHintList",
     "SELECT [Veiculo] FROM [tVeiculo] AS [v] with (nolock, rowlock) WHERE [v].[IdTerminal] = 12", "Veiculo\nCaminhão"},
    {"Comments", "SELECT IdTerminal -- a comment ; SELECT 2\n/* block\n */ FROM tVeiculo WHERE /* x */ IdTerminal < 11",
     "IdTerminal\n10"},
    {"UnicodeLiteralAndQuoteEscape", "SELECT t = N'São ' + 'it''s'", "t\nSão it's"},
    {"DoubleQuotedNamesWithBlanks",
     "SELECT LS.\"Número de Série\", Total = LS.Qtd FROM (SELECT \"Número de Série\", Qtd = COUNT(*) FROM tLog "
     "GROUP BY \"Número de Série\") AS LS ORDER BY LS.Qtd DESC",
     "Número de Série | Total\n7 | 2\n8 | 1"},
    // Query shapes.
    {"TopInOuterQuery", "SELECT TOP 2 IdTerminal FROM tVeiculo ORDER BY IdTerminal DESC", "IdTerminal\n12\n11"},
    {"TopInSubquery",
     "SELECT Veiculo FROM tVeiculo WHERE IdTerminal = (SELECT TOP 1 IdTerminal FROM tTeleEvento ORDER BY DataHoraEm DESC)",
     "Veiculo\nxyz9999"},
    {"TopOnFirstBranchOfUnionOnly",
     "SELECT TOP 1 n = IdTerminal FROM tVeiculo UNION ALL SELECT IdTransp FROM tTransp ORDER BY n",
     "n\n1\n2\n3\n10"},
    {"AliasEqualsExpression", "SELECT Codigo = IdTerminal * 2, v.Veiculo AS Nome, v.Veiculo Placa FROM tVeiculo v WHERE IdTerminal = 10",
     "Codigo | Nome | Placa\n20 | ABC1234 | ABC1234"},
    {"Distinct", "SELECT DISTINCT IdTerminal FROM tTeleEvento ORDER BY IdTerminal", "IdTerminal\n10\n11\n12"},
    {"UnionAllOrderedByAliasOfFirstBranch",
     "SELECT IdGrupo = -1, Descricao = '*' UNION ALL SELECT IdTransp, Transportadora FROM tTransp ORDER BY Descricao",
     "IdGrupo | Descricao\n-1 | *\n3 | Ágil\n1 | Alfa Transportes\n2 | beta cargas"},
    {"DistinctAndGroupByOnTextExpressionsIgnoreCase",
     "SELECT n = COUNT(*) FROM (SELECT DISTINCT v = UPPER(Veiculo) FROM tVeiculo UNION SELECT LOWER(Veiculo) FROM tVeiculo) AS d",
     "n\n3"},
    {"GroupByTextExpressionIgnoresCase",
     "SELECT n = COUNT(*) FROM (SELECT k = LEFT(Nome, 1) FROM tNomes GROUP BY LEFT(Nome, 1)) AS g", "n\n4"},
    // MIN and MAX of one whole table together (each read alone from the index).
    {"MinAndMaxOfOneTable", "SELECT Min(DataHoraEm) AS DataInicial,Max(DataHoraEm) AS DataFinal FROM tTeleEvento",
     "DataInicial | DataFinal\n2024-02-28 08:00:00.000 | 2024-03-02 23:59:59.999"},
    {"MinAndMaxOfTextsKeepTheColumnsCollation", "SELECT MIN(n.Nome), Ultimo = MAX(n.Nome) FROM tNomes n WITH (NOLOCK)",
     " | Ultimo\nabel | zebra"},
    {"MinAndMaxWithWhere",
     "SELECT MIN(DataHoraEm) AS a, MAX(DataHoraEm) AS b FROM tTeleEvento WHERE IdTerminal = 10",
     "a | b\n2024-03-01 10:00:00.000 | 2024-03-01 10:00:00.300"},
    {"GroupByHaving", "SELECT IdTerminal, Qtd = COUNT(*) FROM tTeleEvento GROUP BY IdTerminal HAVING COUNT(*) > 1",
     "IdTerminal | Qtd\n10 | 2"},
    {"InListAndInSubquery",
     "SELECT Veiculo FROM tVeiculo WHERE IdTransp IN (SELECT IdTransp FROM tTransp WHERE Transportadora LIKE 'alfa%') "
     "AND IdTerminal NOT IN (12)",
     "Veiculo\nABC1234"},
    {"NotBindsAroundIsnullIn",
     "SELECT IdSequencia FROM tTeleEvento WHERE NOT ISNULL(IdTerminal, 0) IN (SELECT IdTerminal FROM tVeiculo "
     "WHERE IdTransp = 1) ORDER BY IdSequencia",
     "IdSequencia\n3"},
    {"CommaJoinsMixedWithLeftJoin",
     "SELECT t.Transportadora, v.Veiculo FROM tTransp t, tVeiculo v with (NOLOCK) LEFT JOIN tTeleEvento e "
     "ON e.IdTerminal = v.IdTerminal AND e.Evento = 5 WHERE t.IdTransp = v.IdTransp AND e.IdSequencia IS NOT NULL",
     "Transportadora | Veiculo\nAlfa Transportes | Caminhão"},
    {"IsNull", "SELECT IdSequencia FROM tTeleEvento WHERE ComplementoEvt IS NULL", "IdSequencia\n3"},
    {"ExistsSubquery",
     "SELECT Veiculo FROM tVeiculo v WHERE EXISTS (SELECT 1 FROM tTeleEvento e WHERE e.IdTerminal = v.IdTerminal "
     "AND e.Evento = 68) ORDER BY Veiculo",
     "Veiculo\nABC1234\nxyz9999"},
    // Text comparison and LIKE under the case-insensitive, accent-sensitive collation.
    {"OrderByPortugueseDictionary", "SELECT Nome FROM tNomes ORDER BY Nome",
     "Nome\nabel\nalberto\nálvaro\nAna \navião\nBruno\nZé\nzebra"},
    {"OrderByAliasOfAnExpression", "SELECT Nome = ISNULL(Nome, '-') FROM tNomes ORDER BY Nome",
     "Nome\nabel\nalberto\nálvaro\nAna \navião\nBruno\nZé\nzebra"},
    {"LikeIgnoresCaseOfAccentedLetters", "SELECT n = COUNT(*) FROM tNomes WHERE Nome LIKE 'ÁL%' OR Nome LIKE 'ZÉ'", "n\n2"},
    {"LikeKeepsAccents", "SELECT Nome FROM tNomes WHERE Nome LIKE 'al%'", "Nome\nalberto"},
    {"LikeSetsAndSingleCharacter", "SELECT Veiculo FROM tVeiculo WHERE Veiculo LIKE '[a-b]_C%'", "Veiculo\nABC1234"},
    {"ColumnComparisonIgnoresCase", "SELECT IdTerminal FROM tVeiculo WHERE Veiculo = 'abc1234'", "IdTerminal\n10"},
    {"LiteralComparisonIgnoresCaseKeepsAccentsAndTrailingBlanks",
     "SELECT a = CASE WHEN 'ABC' = 'abc' THEN 1 ELSE 0 END, b = CASE WHEN 'á' = 'a' THEN 1 ELSE 0 END, "
     "c = CASE WHEN 'abc' = 'abc   ' THEN 1 ELSE 0 END, d = CASE WHEN UPPER(Veiculo) = LOWER('XYZ9999') THEN 1 ELSE 0 END "
     "FROM tVeiculo WHERE IdTerminal = 11",
     "a | b | c | d\n1 | 0 | 1 | 1"},
    // Operators.
    {"PlusConcatenatesOrAddsAndPropagatesNull",
     "SELECT x = IdTerminal + 1, y = Veiculo + 'z', z = Veiculo + NULL, w = IdTerminal + '5', n = 'a' + NULL "
     "FROM tVeiculo WHERE IdTerminal = 10",
     "x | y | z | w | n\n11 | ABC1234z | NULL | 15 | NULL"},
    {"PlusOverColumnsOfEachType",
     "SELECT s = '      ' + Transportadora, t = 'Id ' + CAST(IdTransp AS VARCHAR) + ' fim', u = IdTransp + 2000 "
     "FROM tTransp WHERE IdTransp = 2",
     "s | t | u\n      beta cargas | Id 2 fim | 2002"},
    {"IntegerDivisionAndModulo",
     "SELECT a = 7 / 2, b = -7 / 2, c = 7.0 / 2, d = IdTerminal / 4, e = (Rastreador % 100) / 10, f = Rastreador % 10 "
     "FROM tVeiculo WHERE IdTerminal = 11",
     "a | b | c | d | e | f\n3 | -3 | 3.5 | 2 | 6 | 4"},
    {"CaseBothForms",
     "SELECT a = CASE Veiculo WHEN 'abc1234' THEN 'sim' ELSE 'não' END, b = CASE WHEN IdTerminal > 5 THEN 1 ELSE 0 END, "
     "c = CASE 'X' WHEN 'x' THEN 'ci' END, d = CASE IdTerminal WHEN 1 THEN 'um' END FROM tVeiculo WHERE IdTerminal = 10",
     "a | b | c | d\nsim | 1 | ci | NULL"},
    // Conversions.
    {"CastToVarcharDefaultsToThirtyAndTruncates",
     "SELECT a = CAST(12 AS VARCHAR), b = CAST('abcdef' AS VARCHAR(3)), c = CAST(Veiculo AS VARCHAR(3)), "
     "d = CAST('123456789012345678901234567890XYZ' AS VARCHAR), e = CAST('ab' AS CHAR(4)) + '.' "
     "FROM tVeiculo WHERE IdTerminal = 10",
     "a | b | c | d | e\n12 | abc | ABC | 123456789012345678901234567890 | ab  ."},
    {"CastToNumbersAndDateTime",
     "SELECT a = CAST('42' AS INT), b = CAST(2.9 AS SMALLINT), c = CAST('1.5' AS FLOAT), "
     "d = CAST('2024-03-01' AS DATETIME), e = CAST(-2.9 AS INT)",
     "a | b | c | d | e\n42 | 2 | 1.5 | 2024-03-01 00:00:00.000 | -2"},
    {"ConvertDateStyles",
     "SELECT a = CONVERT(VARCHAR, DataHoraEm, 103), b = CONVERT(VARCHAR(8), DataHoraEm, 108), "
     "c = CONVERT(VARCHAR(19), DataHoraEm, 120), d = CONVERT(DATETIME, '02/03/2024', 103) "
     "FROM tTeleEvento WHERE IdSequencia = 3",
     "a | b | c | d\n02/03/2024 | 23:59:59 | 2024-03-02 23:59:59 | 2024-03-02 00:00:00.000"},
    {"CastToDecimalRoundsHalvesAwayFromZero",
     "SELECT a = CAST(2.345 AS DECIMAL(10,2)), b = CAST(-2.345 AS NUMERIC(10,2)), c = CAST('2.5' AS DECIMAL), d = CAST(2.344 AS DECIMAL(10,2))",
     "a | b | c | d\n2.35 | -2.35 | 3 | 2.34"},
    {"FloatToTextAsSqlServer", "SELECT a = CAST(1234567.0E0 AS VARCHAR), b = CAST(0.5E0 AS VARCHAR(10))",
     "a | b\n1.23457e+006 | 0.5"},
    {"ConvertMoreDateStyles",
     "SELECT a = CONVERT(VARCHAR(23), DataHoraEm, 121), b = CONVERT(VARCHAR, DataHoraEm, 112), c = CONVERT(CHAR(8), DataHoraEm, 3) "
     "FROM tTeleEvento WHERE IdSequencia = 1",
     "a | b | c\n2024-03-01 10:00:00.300 | 20240301 | 01/03/24"},
    {"DateTimePlusDaysAndDayNumbers",
     "SELECT a = DataHoraEm + 1, b = CAST(DataHoraEm AS INT), c = DataHoraEm - 0.5 FROM tTeleEvento WHERE IdSequencia = 3",
     "a | b | c\n2024-03-03 23:59:59.999 | 45352 | 2024-03-02 11:59:59.999"},
    {"WeeksStartOnSunday",
     "SELECT a = DATEPART(wk, '2024-01-06'), b = DATEPART(wk, '2024-01-07'), c = DATEDIFF(wk, '2024-01-06', '2024-01-07'), "
     "d = DATEDIFF(week, '2024-01-07', '2024-01-13'), e = DATEADD(qq, 1, '2024-11-30')",
     "a | b | c | d | e\n1 | 2 | 1 | 0 | 2025-02-28 00:00:00.000"},
    {"DateTimeAsDaysSince1900",
     "SELECT m = CAST(AVG(CAST(Fechamento AS FLOAT) - CAST(Abertura AS FLOAT)) AS DATETIME), "
     "d = CAST(AVG(CAST((Fechamento - Abertura) AS FLOAT)) AS DATETIME) FROM tAcomp",
     "m | d\n1900-01-01 00:45:00.000 | 1900-01-01 00:45:00.000"},
    // Functions.
    {"Isnull", "SELECT a = ISNULL(ComplementoEvt, '-'), b = ISNULL(StatusVeic, 9) FROM tTeleEvento WHERE IdSequencia = 3",
     "a | b\n- | 1"},
    {"VehicleStateFromComplement",
     "SELECT EstadoVeiculo = CASE WHEN CHARINDEX('||', ComplementoEvt) > 0 THEN LEFT(ComplementoEvt, "
     "CHARINDEX('||', ComplementoEvt)-1) ELSE CAST(StatusVeic AS VARCHAR) END FROM tTeleEvento ORDER BY IdSequencia",
     "EstadoVeiculo\n00000001000000ABcc\n3\n1\nEm Trânsito"},
    {"CharindexIgnoresCase",
     "SELECT a = CHARINDEX('ab', 'xxAB'), b = CHARINDEX('ç', 'AÇÃO'), c = CHARINDEX('z', 'abc'), d = CHARINDEX('a', 'banana', 3)",
     "a | b | c | d\n3 | 2 | 0 | 4"},
    {"LeftRightSubstringCountCharacters",
     "SELECT a = RIGHT('abcdef', 2), b = SUBSTRING('abcdef', 2, 3), c = SUBSTRING('ação', 2, 2), d = RIGHT('ab', 5), "
     "e = SUBSTRING('abc', 0, 2), f = LEFT('ação', 3), g = SUBSTRING(ComplementoEvt, 9, 8) FROM tTeleEvento WHERE IdSequencia = 1",
     "a | b | c | d | e | f | g\nef | bcd | çã | ab | a | açã | 000000AB"},
    {"SubstringWithExtremePositions",
     "SELECT a = SUBSTRING('abc', -9223372036854775807, 9223372036854775807), b = SUBSTRING('abc', 2, 9223372036854775807), "
     "c = RIGHT('abc', 9223372036854775807)",
     "a | b | c\n | bc | abc"},
    {"LenIgnoresTrailingBlanks", "SELECT a = LEN('ab  '), b = LEN('  ab'), c = LEN('ção'), d = LEN(NULL)",
     "a | b | c | d\n2 | 4 | 3 | NULL"},
    {"CaseTrimAndReplace",
     "SELECT a = UPPER('ação'), b = LOWER('ÁB'), c = LTRIM('  x ') + '.', d = RTRIM(' x  ') + '.', "
     "e = REPLACE('aXbxc', 'x', '-'), f = REPLACE('1,5', ',', '.')",
     "a | b | c | d | e | f\nAÇÃO | áb | x . |  x. | a-b-c | 1.5"},
    {"NumberAndPaddingFunctions",
     "SELECT a = FLOOR(-2.5), b = CEILING(2.1), c = FLOOR(7), d = SIGN(-3), e = REPLICATE('0', 2 - LEN('7')) + '7', "
     "f = 'a' + SPACE(2) + 'b', g = RIGHT('0' + CAST(5 AS VARCHAR), 2)",
     "a | b | c | d | e | f | g\n-3 | 3 | 7 | -1 | 07 | a  b | 05"},
    {"DateAdd",
     "SELECT a = DATEADD(dd, 1, DataHoraEm), b = DATEADD(mi, -30, DataHoraEm), c = DATEADD(month, 1, '2024-01-31'), "
     "d = DATEADD(ss, 1, DataHoraEm) FROM tTeleEvento WHERE IdSequencia = 3",
     "a | b | c | d\n2024-03-03 23:59:59.999 | 2024-03-02 23:29:59.999 | 2024-02-29 00:00:00.000 | 2024-03-03 00:00:00.999"},
    {"DateDiffCountsBoundaries",
     "SELECT a = DATEDIFF(day, '2024-03-01 23:59:59.000', '2024-03-02 00:00:01.000'), b = DATEDIFF(yy, '2023-12-31', '2024-01-01'), "
     "c = DATEDIFF(hh, '2024-03-01 10:59:00.000', '2024-03-01 11:00:00.000'), "
     "d = DATEDIFF(ss, '2024-03-01 10:00:00.900', '2024-03-01 10:00:01.100'), e = DATEDIFF(mi, DataHoraEm, '2024-03-03') "
     "FROM tTeleEvento WHERE IdSequencia = 3",
     "a | b | c | d | e\n1 | 1 | 1 | 1 | 1"},
    {"DatePartAndAbbreviations",
     "SELECT a = DATEPART(yy, DataHoraEm), b = DATEPART(mm, DataHoraEm), c = DATEPART(dd, DataHoraEm), "
     "d = DATEPART(hh, DataHoraEm), e = DATEPART(mi, DataHoraEm), f = DATEPART(ss, DataHoraEm), "
     "g = DATEPART(ms, DataHoraEm), h = DATEPART(dw, DataHoraEm) FROM tTeleEvento WHERE IdSequencia = 3",
     "a | b | c | d | e | f | g | h\n2024 | 3 | 2 | 23 | 59 | 59 | 999 | 7"},
    {"Aggregates",
     "SELECT a = MIN(DataHoraEm), b = MAX(DataHoraEm), c = COUNT(ComplementoEvt), d = SUM(Evento), e = AVG(Evento), "
     "f = AVG(CAST(Evento AS FLOAT)), g = COUNT(DISTINCT IdTerminal) FROM tTeleEvento",
     "a | b | c | d | e | f | g\n2024-02-28 08:00:00.000 | 2024-03-02 23:59:59.999 | 3 | 142 | 35 | 35.5 | 3"},
    {"DateTimeOrderKeepsMilliseconds", "SELECT IdSequencia FROM tTeleEvento WHERE IdTerminal = 10 ORDER BY DataHoraEm",
     "IdSequencia\n2\n1"},
    {"DboFunction", "SELECT a = dbo.Dobro(IdTerminal) FROM tVeiculo WHERE IdTerminal = 10", "a\n20"},
    {"UnnamedExpressionHasNoColumnName", "SELECT IdTerminal, IdTerminal + 1, COUNT(*) FROM tVeiculo WHERE IdTerminal = 10 GROUP BY IdTerminal",
     "IdTerminal |  | \n10 | 11 | 1"},
    // Batches.
    {"FirstResultSetOfABatch", "SELECT a = 1; SELECT b = 2", "a\n1"},
    {"NoCountThenSelect", "SET NOCOUNT ON SELECT a = 1", "a\n1"},
    {"BeginEndBlock", "IF 1 = 1 BEGIN SELECT a = 'sim' END ELSE BEGIN SELECT a = 'não' END", "a\nsim"},
};

// Every Dialect case shares one CentralDb built once per suite, so a case that changed rows would
// change what the cases after it see.
class Dialect : public testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite()
    {
        // A static pointer is used because gtest builds a new fixture object per case, while the
        // database must live for the whole suite.
        db_ = new CentralDb;
        // A scalar function of the central database, as an installer provides it.
        sqlite3_create_function_v2(
            db_->driver->handle(), "dbo_Dobro", 1, SQLITE_UTF8, nullptr,
            [](sqlite3_context* ctx, int, sqlite3_value** argv) {
                // sqlite3_value_int64 turns a NULL argument into 0, so dbo_Dobro(NULL) yields 0,
                // not NULL.
                sqlite3_result_int64(ctx, 2 * sqlite3_value_int64(argv[0]));
            },
            nullptr, nullptr, nullptr);
    }
    static void TearDownTestSuite()
    {
        delete db_;
        // Cleared after delete so the static never points at a destroyed database between suites.
        db_ = nullptr;
    }
    static CentralDb* db_;
};

CentralDb* Dialect::db_ = nullptr;

TEST_P(Dialect, ReturnsSqlServerRows)
{
    // Streaming the SQL puts the failing statement next to the text diff.
    EXPECT_EQ(db_->run(GetParam().sql), GetParam().expected) << GetParam().sql;
}

// Test names come from Case::name, so each name must be unique and made only of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Constructs, Dialect, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The initial period asks MIN and MAX of the teleevents' time together; on a
// central of millions of events it must come from the index on that column
// (one seek at each end), not from reading the table.
TEST(DialectPlan, MinAndMaxOfOneTableAreReadFromTheIndex)
{
    // A private database, not the shared one, because this test adds an index and deletes every
    // event.
    CentralDb db;
    // executeNative requires a row sink; these statements return nothing that is used.
    RowStore ignored;
    // With DataHoraEm indexed, sqlite can find each end of the column with one seek.
    db.driver->executeNative("CREATE INDEX ixDataHoraEm ON tTeleEvento (DataHoraEm)", {}, ignored);
    const char* const sql = "SELECT Min(DataHoraEm) AS DataInicial,Max(DataHoraEm) AS DataFinal FROM tTeleEvento";
    // Only the sqlite SQL the translator produces is examined. The single-step assertion makes
    // steps[0] the whole query.
    const tsql::Plan plan = tsql::translate(sql);
    ASSERT_EQ(plan.steps.size(), 1u);
    sqlite3_stmt* stmt = nullptr;
    // Prepared on the same connection, so the new index is visible to the planner.
    ASSERT_EQ(sqlite3_prepare_v2(db.driver->handle(), ("EXPLAIN QUERY PLAN " + plan.steps[0].sql).c_str(), -1, &stmt,
                                 nullptr),
              SQLITE_OK);
    std::string details;
    while (sqlite3_step(stmt) == SQLITE_ROW)
        details += reinterpret_cast<const char*>(sqlite3_column_text(stmt, 3)) + std::string("\n");
    sqlite3_finalize(stmt);
    // "SCAN tTeleEvento" would mean the table is read row by row; the index search is required
    // instead.
    EXPECT_EQ(details.find("SCAN tTeleEvento"), std::string::npos) << details;
    EXPECT_NE(details.find("SEARCH tTeleEvento USING COVERING INDEX ixDataHoraEm"), std::string::npos) << details;

    // An empty table still answers one row of NULLs.
    db.driver->executeNative("DELETE FROM tTeleEvento", {}, ignored);
    // An aggregate without GROUP BY must still give one row when the table is empty, so zero rows
    // here would fail.
    EXPECT_EQ(db.run(sql), "DataInicial | DataFinal\nNULL | NULL");
}

// A statement that must fail, and the exact DbError::what() text it must fail with.
struct ErrorCase {
    const char* name;
    const char* sql;
    const char* message;
};

std::ostream& operator<<(std::ostream& os, const ErrorCase& c) { return os << c.name; }

// Unsupported constructs share the prefix "Unsupported SQL construct: " followed by the construct.
// The other messages use the server's wording and quoting. NestedTooDeeply (parentheses) and
// LongChainOfSigns (unary minus) both exceed the nesting limit and give the same message. In
// QuotedNameIsNeverAString, the double-quoted text is read as a column name, so sqlite's "no such
// column" comes back rather than a string value.
constexpr ErrorCase kErrors[] = {
    {"Pivot", "SELECT Veiculo FROM tVeiculo PIVOT (COUNT(IdTerminal) FOR Veiculo IN ([a])) p",
     "Unsupported SQL construct: PIVOT"},
    {"TopPercent", "SELECT TOP 10 PERCENT Veiculo FROM tVeiculo", "Unsupported SQL construct: TOP PERCENT"},
    {"Declare", "DECLARE @x INT", "Unsupported SQL construct: DECLARE"},
    {"Variable", "SELECT a = @x", "Unsupported SQL construct: variable @x"},
    {"CrossApply", "SELECT * FROM tVeiculo CROSS APPLY tTransp", "Unsupported SQL construct: CROSS APPLY"},
    {"UnknownFunction", "SELECT a = SOUNDEX('x')", "Unsupported SQL construct: function SOUNDEX"},
    {"WindowFunction", "SELECT a = COUNT(*) OVER (PARTITION BY IdTerminal) FROM tVeiculo",
     "Unsupported SQL construct: OVER (window functions)"},
    {"SelectInto", "SELECT Veiculo INTO tCopia FROM tVeiculo", "Unsupported SQL construct: SELECT INTO"},
    {"UnknownTableHint", "SELECT Veiculo FROM tVeiculo WITH (FORCESEEK)", "Unsupported SQL construct: table hint FORCESEEK"},
    {"MissingDboFunction", "SELECT a = dbo.Nada(1)",
     "Cannot find either column \"dbo\" or the user-defined function or aggregate \"dbo.Nada\", or the name is ambiguous."},
    {"MissingProcedure", "EXEC spNaoExiste 1", "Could not find stored procedure 'spNaoExiste'."},
    {"UnclosedString", "SELECT 'abc", "Unclosed quotation mark after the character string 'abc'."},
    {"SyntaxError", "SELECT FROM tVeiculo", "Incorrect syntax near 'FROM'."},
    {"TextToIntFails", "SELECT a = CAST('abc' AS INT)",
     "Conversion failed when converting the varchar value 'abc' to data type int."},
    {"TextPlusIntFails", "SELECT a = Veiculo + 1 FROM tVeiculo",
     "Conversion failed when converting the varchar value 'ABC1234' to data type int."},
    {"DivideByZero", "SELECT a = 1 / 0", "Divide by zero error encountered."},
    {"DivideByZeroColumn", "SELECT a = IdTerminal / (IdTerminal - 10) FROM tVeiculo", "Divide by zero error encountered."},
    {"QuotedNameIsNeverAString", "SELECT \"NoSuchColumn\" FROM tVeiculo", "no such column: NoSuchColumn"},
    {"UnknownDateStyle", "SELECT a = CONVERT(VARCHAR, DataHoraEm, 999) FROM tTeleEvento",
     "999 is not a valid style number when converting from datetime to a character string."},
    {"NestedTooDeeply", "SELECT a = ((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((("
                        "((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((((1",
     "Some part of your SQL statement is nested too deeply. Rewrite the query or break it up into smaller queries."},
    {"LongChainOfSigns", "SELECT a = "
                         "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - "
                         "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - "
                         "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - "
                         "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - "
                         "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - "
                         "1",
     "Some part of your SQL statement is nested too deeply. Rewrite the query or break it up into smaller queries."},
    {"HugeProcedureArgument", "EXEC spEcho 99999999999999999999",
     "Arithmetic overflow error converting expression to data type int."},
    {"HugeCharLength", "SELECT a = CAST('x' AS CHAR(2000000000))",
     "The size (2000000000) given to the type 'char' exceeds the maximum allowed for any data type (8000)."},
    {"DateAddOverflow", "SELECT a = DATEADD(yy, 1E300, DataHoraEm) FROM tTeleEvento",
     "Adding a value to a 'datetime' column caused an overflow."},
    {"DayNumberOutOfRange", "SELECT a = DATEADD(dd, 1, -1E300)",
     "Conversion failed when converting date and/or time from character string."},
    {"FloatTooLargeForInt", "SELECT a = CAST(1E300 AS INT)", "Arithmetic overflow error converting float to data type int."},
    {"UnknownDatePart", "SELECT a = DATEADD(xx, 1, DataHoraEm) FROM tTeleEvento", "'xx' is not a recognized dateadd option."},
};

class DialectErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(DialectErrors, FailWithAClearMessage)
{
    // Each error case opens its own database, so a statement that fails partway cannot leave state
    // behind for the next case.
    CentralDb db;
    try {
        db.run(GetParam().sql);
        // Reached only when run returns normally; FAIL() records the failure and returns from the
        // test body.
        FAIL() << "no error for: " << GetParam().sql;
    } catch (const DbError& e) {
        // Only DbError is caught. Any other exception escapes, and gtest reports it as a failure
        // of this case.
        EXPECT_EQ(std::string(e.what()), GetParam().message);
    }
}

// The prefix matches Dialect's, but the suite names differ, so the full test names stay distinct.
INSTANTIATE_TEST_SUITE_P(Constructs, DialectErrors, testing::ValuesIn(kErrors),
                         [](const testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace rel::db
