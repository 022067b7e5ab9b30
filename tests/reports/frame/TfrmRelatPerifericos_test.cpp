// "Listagem de periféricos" end to end: groups by tracker ordered by zone,
// the inner joins, the empty listing, a fresh read on every request and the
// tracker heading repeated on the page its peripherals continue on.
#include "reports/ReportsTestSupport.h"

#include <QRegularExpression>

namespace rel::reports::testing {
namespace {

// Tracker 1002's vehicle name sorts before 1001's: groups follow the serial
// number. Tracker 1003's peripheral has no type row, 9999 no vehicle row.
constexpr const char* kPerifericos = R"sql(
INSERT INTO tVeiculo (IdTerminal, Veiculo) VALUES (1001, 'ZULU-01'), (1002, 'ALFA-02'), (1003, 'BRAVO-03');
INSERT INTO tTipoPerifericos VALUES (1, 'Sensor de porta'), (2, 'Teclado');
INSERT INTO tVeiculoPerifericos VALUES
  (1002, 2, 'NS-2002', 2, '2012-03-05 14:30:00.000'),
  (1002, 1, 'NS-2001', 1, '2012-03-04 08:00:00.000'),
  (1001, 3, 'NS-1003', 1, '2011-12-31 23:59:59.000'),
  (1003, 1, 'NS-3001', 9, '2012-01-01 00:00:00.000'),
  (9999, 1, 'NS-9001', 1, '2012-01-01 00:00:00.000');
)sql";

// The title band's date and time (the first date-time of the listing)
// change from run to run.
QString maskClock(QString text)
{
    static const QRegularExpression kInstant(QStringLiteral(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)"));
    const QRegularExpressionMatch m = kInstant.match(text);
    if (m.hasMatch())
        text.replace(m.capturedStart(), m.capturedLength(), QStringLiteral("<agora>"));
    return text;
}

TEST_F(ReportsTest, PerifericosAreGroupedByTrackerAndListedByZone)
{
    central.exec(kPerifericos);
    ASSERT_EQ(request("rbListagemPerifericos"), Outcome::Ready);
    EXPECT_TRUE(matchesGolden(QStringLiteral("perifericos.txt"), maskClock(pagesText())));
}

TEST_F(ReportsTest, PerifericosWithoutRowsStillPrintTitleAndFooter)
{
    ASSERT_EQ(request("rbListagemPerifericos"), Outcome::Ready);
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_TRUE(matchesGolden(QStringLiteral("perifericos_vazio.txt"), maskClock(pagesText())));
}

TEST_F(ReportsTest, PerifericosAreReadAfreshOnEveryRequest)
{
    central.exec(kPerifericos);
    ASSERT_EQ(request("rbListagemPerifericos"), Outcome::Ready);
    EXPECT_FALSE(pagesText().contains(QStringLiteral("NS-1004")));
    central.exec("INSERT INTO tVeiculoPerifericos VALUES (1001, 4, 'NS-1004', 2, '2012-03-06 10:00:00.000');");
    ASSERT_EQ(request("rbListagemPerifericos"), Outcome::Ready);
    EXPECT_TRUE(pagesText().contains(QStringLiteral("NS-1004\t4\t06/03/2012 10:00:00\tTeclado")));
}

TEST_F(ReportsTest, PerifericosRepeatTheTrackerHeadingOnTheNextPage)
{
    central.exec("INSERT INTO tVeiculo (IdTerminal, Veiculo) VALUES (1001, 'LONGO-01'), (1002, 'CURTO-02');"
                 "INSERT INTO tTipoPerifericos VALUES (1, 'Sensor');"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 120)"
                 " INSERT INTO tVeiculoPerifericos SELECT 1001, i, 'NS-' || i, 1, '2012-03-05 00:00:00.000' FROM n;"
                 "INSERT INTO tVeiculoPerifericos VALUES (1002, 1, 'NS-X', 1, '2012-03-05 00:00:00.000');");
    ASSERT_EQ(request("rbListagemPerifericos"), Outcome::Ready);
    const QStringList pages = report::pageTexts(prepared);
    ASSERT_GE(pages.size(), 2);
    const QString heading = QStringLiteral("Veículo:\tLONGO-01\nNr. Série\tZona\tData Cadastro\tTipo\n");
    EXPECT_EQ(pages[0].count(heading), 1);
    EXPECT_TRUE(pages[1].startsWith(heading)) << pages[1].left(200).toStdString();
    // The second tracker's heading prints once, in its group.
    const QString last = pages.back();
    EXPECT_EQ(pages.join(u'\n').count(QStringLiteral("Veículo:\tCURTO-02")), 1);
    EXPECT_TRUE(last.contains(QStringLiteral("NS-X")));
}

} // namespace
} // namespace rel::reports::testing
