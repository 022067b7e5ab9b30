// Batches on the embedded database: IF/ELSE on parameters, procedures called
// by EXEC or by name, parameters bound by number, the kinds of result
// columns, and translations reused across parameter values.
#include "tsql_fixture.h"

#include "db/DbError.h"

#include <QDate>
#include <QTime>

namespace rel::db {
namespace {

using testing_tsql::CentralDb;
using testing_tsql::render;

// The programmable-function lookup of the main window, as stored (its
// :IdGrupoFuncProg, used twice, already turned into markers).
constexpr const char* kFuncProg2 = R"(IF -1 = ?
   SELECT IdGrupoFuncProg = -1,
          IdFuncProg = -1,
          DescricaoFP = CAST('*' AS VARCHAR(50))
ELSE
   SELECT IdGrupoFuncProg = -1,
          IdFuncProg = -1,
          DescricaoFP = CAST('*' AS VARCHAR(50))
   UNION ALL
   SELECT FP.IdGrupoFuncProg,
          FP.IdFuncProg,
          FP.Descricao AS DescricaoFP
   FROM tFuncProg AS FP
   WHERE FP.IdGrupoFuncProg = ?
   ORDER BY DescricaoFP)";

TEST(TsqlBatch, IfElseChoosesTheBranchByParameter)
{
    CentralDb db;
    // Both markers get the same value. With -1 the IF takes the first branch, giving only the '*'
    // row. With 7 the ELSE adds group 7's rows, sorted by description.
    EXPECT_EQ(db.run(kFuncProg2, {Value(-1), Value(-1)}), "IdGrupoFuncProg | IdFuncProg | DescricaoFP\n-1 | -1 | *");
    EXPECT_EQ(db.run(kFuncProg2, {Value(7), Value(7)}),
              "IdGrupoFuncProg | IdFuncProg | DescricaoFP\n-1 | -1 | *\n7 | 2 | Alarme\n7 | 1 | temperatura");
    RowStore out;
    db.driver->execute(kFuncProg2, std::vector<Value>{Value(-1), Value(-1)}, out);
    ASSERT_EQ(out.columns().size(), 3u);
    EXPECT_EQ(out.columns()[0].kind, FieldKind::Integer);
    EXPECT_EQ(out.columns()[2].kind, FieldKind::String);
    // The CAST gives the string column its size of 50.
    EXPECT_EQ(out.columns()[2].size, 50); // from the CAST
    db.driver->execute(kFuncProg2, std::vector<Value>{Value(8), Value(8)}, out);
    EXPECT_EQ(out.columns()[2].kind, FieldKind::String);
    EXPECT_EQ(out.rowCount(), 2);
}

TEST(TsqlBatch, NumberedMarkersBindTheSameValueEverywhere)
{
    CentralDb db;
    // Markers bind by position. 5+1 gives 6, and an empty Value prints as "NULL".
    EXPECT_EQ(db.run("SELECT a = ? + 1, b = ?, c = ? FROM tVeiculo WHERE IdTerminal = ?",
                     {Value(5), Value("x"), Value(), Value(10)}),
              "a | b | c\n6 | x | NULL");
    // One translation, new values each time.
    const std::string sql = "SELECT Veiculo FROM tVeiculo WHERE IdTerminal = ?";
    EXPECT_EQ(db.run(sql, {Value(10)}), "Veiculo\nABC1234");
    EXPECT_EQ(db.run(sql, {Value(11)}), "Veiculo\nxyz9999");
    // Running without values throws DbError.
    EXPECT_THROW(db.run(sql), DbError);
}

TEST(TsqlBatch, DateTimeParametersCompareChronologicallyToTheMillisecond)
{
    CentralDb db;
    const QDateTime from(QDate(2024, 3, 1), QTime(10, 0, 0));
    const QDateTime to(QDate(2024, 3, 1), QTime(10, 0, 0, 299));
    const std::string sql =
        "SELECT IdSequencia FROM tTeleEvento WITH (NOLOCK) WHERE DataHoraEm BETWEEN ? AND ? ORDER BY DataHoraEm";
    // BETWEEN is inclusive to the millisecond. Widening the upper end by 1 ms adds event 1, so
    // event 1 lies at exactly 10:00:00.300.
    EXPECT_EQ(db.run(sql, {Value(from), Value(to)}), "IdSequencia\n2");
    EXPECT_EQ(db.run(sql, {Value(from), Value(to.addMSecs(1))}), "IdSequencia\n2\n1");
    EXPECT_EQ(db.run("SELECT n = COUNT(*) FROM tTeleEvento WHERE DataHoraEm > ?", {Value(QDateTime(QDate(2024, 2, 29), QTime(0, 0)))}),
              "n\n3");
}

TEST(TsqlBatch, ModificationsRunInTheDialect)
{
    CentralDb db;
    // Four statements with no separators. It covers a multi-row INSERT with N'' and +
    // concatenation, an UPDATE with a dbo. prefix and a lock hint, and a DELETE without FROM. Only
    // the final SELECT's rows come back. Row 4 is inserted as "Gama Log" and then gets its "!".
    EXPECT_EQ(db.run("INSERT INTO tTransp (IdTransp, Transportadora) VALUES (?, N'Gama ' + 'Log'), (5, UPPER('delta')) "
                     "UPDATE dbo.tTransp WITH (ROWLOCK) SET Transportadora = Transportadora + '!' WHERE IdTransp = ? "
                     "DELETE tTransp WHERE Transportadora LIKE 'alfa%' "
                     "SELECT IdTransp, Transportadora FROM tTransp ORDER BY Transportadora",
                     {Value(4), Value(4)}),
              "IdTransp | Transportadora\n3 | Ágil\n2 | beta cargas\n5 | DELTA\n4 | Gama Log!");
    // INSERT without INTO, fed by a SELECT.
    EXPECT_EQ(db.run("INSERT tNomes SELECT Veiculo FROM tVeiculo WHERE IdTerminal = 10 SELECT n = COUNT(*) FROM tNomes"),
              "n\n9");
}

TEST(TsqlBatch, ResultColumnsOfDateTimeExpressionsAreDateTimes)
{
    CentralDb db;
    RowStore out;
    // Covers a CAST to DATETIME, a CAST to VARCHAR(12), MAX over a date column, DATEADD on NULL,
    // GETDATE() and date minus number.
    db.driver->execute("SELECT d = CAST('2024-03-01' AS DATETIME), s = CAST(1 AS VARCHAR(12)), m = MAX(DataHoraEm), "
                       "n = DATEADD(dd, 1, NULL), g = GETDATE(), t = DataHoraEm - 1 FROM tTeleEvento",
                       {}, out);
    ASSERT_EQ(out.columns().size(), 6u);
    EXPECT_EQ(out.columns()[0].kind, FieldKind::DateTime);
    EXPECT_EQ(out.columns()[1].kind, FieldKind::String);
    EXPECT_EQ(out.columns()[1].size, 12);
    EXPECT_EQ(out.columns()[2].kind, FieldKind::DateTime); // from its values
    EXPECT_EQ(out.columns()[3].kind, FieldKind::DateTime); // from the expression, though NULL
    EXPECT_EQ(out.columns()[4].kind, FieldKind::DateTime);
    EXPECT_EQ(out.columns()[5].kind, FieldKind::DateTime);
    EXPECT_TRUE(out.value(0, 0).isDateTime());
    EXPECT_TRUE(out.value(0, 2).isDateTime());
    EXPECT_TRUE(out.value(0, 5).isDateTime());
    const QDateTime now = QDateTime::currentDateTime();
    // GETDATE() must fall within 5 seconds of the local clock.
    EXPECT_LE(std::abs(out.value(0, 4).dateTime().secsTo(QDateTime(now.date(), now.time()))), 5);
}

// A procedure that returns its arguments as one row, column per argument.
void echo(SqliteDriver&, std::span<const Value> args, RowStore& out)
{
    // Columns are named a0, a1 and so on, with kind Unknown. Each cell then prints by its own
    // value, as with 42, NULL and 2.5.
    std::vector<ColumnInfo> columns;
    for (std::size_t i = 0; i < args.size(); ++i)
        columns.push_back({QStringLiteral("a%1").arg(i), FieldKind::Unknown, 0});
    out.setColumns(columns);
    out.beginRow();
    for (const Value& v : args)
        out.addValue(v);
    out.endRow();
}

struct ExecCase {
    const char* name;
    const char* sql;
    const char* expected;
};

std::ostream& operator<<(std::ostream& os, const ExecCase& c) { return os << c.name; }

// Each case binds one marker to 42. Procedure names ignore case and may carry a dbo. prefix. The
// procedure name alone works only as the first statement of the batch. A procedure that returns
// nothing lets a later SELECT supply the result. Otherwise the first result of the batch wins.
constexpr ExecCase kExecCases[] = {
    {"ExecWithLiteralsParamsAndNegatives", "EXEC spEcho 1, -2, 'x', ?, NULL, 2.5", "a0 | a1 | a2 | a3 | a4 | a5\n1 | -2 | x | 42 | NULL | 2.5"},
    {"ExecuteWithSchema", "EXECUTE dbo.spEcho ?", "a0\n42"},
    {"ProcedureNamedAloneFirstInBatch", "spEcho -1", "a0\n-1"},
    {"NameComparesIgnoringCase", "exec SPECHO  ?, 1", "a0 | a1\n42 | 1"},
    {"ProcedureWithoutResultThenSelect", "EXEC spNada SELECT a = 2", "a\n2"},
    {"FirstResultWinsOverLaterProcedure", "SELECT a = 3 EXEC spEcho 1", "a\n3"},
    {"IfExistsWithParameter", "IF EXISTS (SELECT 1 FROM tVeiculo WHERE IdTerminal < ?) EXEC spEcho 'existe' ELSE EXEC spEcho 'não'",
     "a0\nexiste"},
    {"ExecInsideIf", "IF ? > 40 EXEC spEcho 'maior' ELSE EXEC spEcho 'menor'", "a0\nmaior"},
};

class TsqlExec : public testing::TestWithParam<ExecCase> {
protected:
    // Registers the procedures once, before any case runs. spNada leaves its output untouched.
    static void SetUpTestSuite()
    {
        SqliteDriver::registerProcedure(QStringLiteral("spEcho"), echo);
        SqliteDriver::registerProcedure(QStringLiteral("spNada"), [](SqliteDriver&, std::span<const Value>, RowStore&) {});
    }
};

TEST_P(TsqlExec, DispatchesToRegisteredProcedures)
{
    CentralDb db;
    EXPECT_EQ(db.run(GetParam().sql, {Value(42)}), GetParam().expected);
}

// Each generated test is named after its case.
INSTANTIATE_TEST_SUITE_P(Batches, TsqlExec, testing::ValuesIn(kExecCases),
                         [](const testing::TestParamInfo<ExecCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace rel::db
