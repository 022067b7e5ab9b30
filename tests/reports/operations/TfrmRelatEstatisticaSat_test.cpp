// "Estatística Comunicação Satélite" end to end: every carrier after a run
// with one, one carrier (rows logged under it, printed under the vehicle's
// present carrier), a carrier over several pages, the same totals when the
// report is generated again, the builder's no-data message and the
// uncaught failure.
#include "report/Layout.h"
#include "reports/operations/SatelliteFixture.h"
#include "reports/operations/TfrmRelatEstatisticaSat.h"

namespace rel::reports::testing {
namespace {

using EstatisticaSat = SatelliteTest;

TEST_F(EstatisticaSat, StarAfterACarrierCountsEveryCarrierAgain)
{
    central.criteria.values.CmbBxTransp = QStringLiteral("Alfa Transportes");
    ASSERT_EQ(request("rbEstatisticaSat"), Outcome::Ready);
    central.criteria.values.CmbBxTransp = QStringLiteral("*");
    ASSERT_EQ(request("rbEstatisticaSat"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(central.messages.entries().empty());
    EXPECT_EQ(central.dm.query(QStringLiteral("qryEstatisticaSat")).sql().join(u'\n'), kQryEstatisticaSat());
    // The unknown serial number 9999 (two messages) counts in SkyWave and in
    // "Veíc. Desconhecido"; 9998, whose terminal id is not a number, does not.
    EXPECT_TRUE(matchesGolden(QStringLiteral("estatistica_todas.txt"), pagesText(), "operations"));
}

TEST_F(EstatisticaSat, CarrierSelectsTheRowsLoggedUnderIt)
{
    central.criteria.values.CmbBxTransp = QStringLiteral("Alfa Transportes");
    ASSERT_EQ(request("rbEstatisticaSat"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(central.dm.query(QStringLiteral("qryEstatisticaSat")).sql()[kQryEstatisticaSatFiltroLine],
              QStringLiteral(" where TT.Transportadora = :Transp and "));
    // BET-2001 was logged under Alfa and prints under Beta, its carrier now.
    EXPECT_TRUE(matchesGolden(QStringLiteral("estatistica_alfa.txt"), pagesText(), "operations"));
}

TEST_F(EstatisticaSat, CarrierOverSeveralPagesKeepsAccumulatingAndPrintsItsTotalsOnce)
{
    central.exec(R"sql(
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40)
INSERT INTO tVeiculo (IdTerminal, IDTransp, IDFrota, Veiculo) SELECT 3000 + i, 2, 1, 'BET-' || (3000 + i) FROM n;
WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 80)
INSERT INTO tLogSatelite (IdSequencia, IdTerminal, TerminalID, IdTransp, IdFrota, Veiculo, Cod_Operadora,
                          Tipo_Comunicacao, DatahoraLES, DataHoraCentral, MessageID, Descricao)
SELECT 100 + i, 3000 + (i + 1) / 2, NULL, 2, 1, 'BET-' || (3000 + (i + 1) / 2), 2, i % 2, '2012-03-05 12:00:00.000',
       '2012-03-05 12:00:00.000', NULL, 'Posição' FROM n;
)sql");
    central.criteria.values.CmbBxTransp = QStringLiteral("Beta Cargas");
    ASSERT_EQ(request("rbEstatisticaSat"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(matchesGolden(QStringLiteral("estatistica_varias_paginas.txt"), pagesText(), "operations"));
}

TEST_F(EstatisticaSat, SecondGenerationGivesTheSameTotals)
{
    // "Beta Cargas" selects one row, of a carrier that is both the first and
    // the last: a second pass that kept the first one's totals would double it.
    for (const char* carrier : {"*", "Beta Cargas"}) {
        SCOPED_TRACE(carrier);
        central.criteria.values.CmbBxTransp = QString::fromUtf8(carrier);
        ASSERT_EQ(request("rbEstatisticaSat"), Outcome::Ready);
        const QString first = pagesText();
        prepared = report::prepare(*dispatcher.RelatorioAtual()); // printing from the preview
        EXPECT_EQ(pagesText(), first);
    }
}

TEST_F(EstatisticaSat, EmptyPeriodShowsTheBuildersMessageOnly)
{
    central.criteria.values.PkDataInicial = QDateTime(QDate(2012, 3, 1), QTime(0, 0));
    central.criteria.values.PkDataFinal = QDateTime(QDate(2012, 3, 1), QTime(23, 59, 59));
    EXPECT_EQ(request("rbEstatisticaSat"), Outcome::NoData);
    EXPECT_EQ(central.messages.texts(),
              QStringList{QStringLiteral(
                  "Não existe informação para o relatório 'Estatística Com. Satélite' com os valores digitados na Seleção.")});
    EXPECT_FALSE(central.dm.query(QStringLiteral("qryEstatisticaSat")).isOpen());
}

TEST_F(EstatisticaSat, DatabaseFailureReachesTheDefaultErrorDisplay)
{
    central.exec("DROP TABLE tVeicDPlus;");
    EXPECT_EQ(request("rbEstatisticaSat"), Outcome::Failed);
    ASSERT_EQ(central.messages.entries().size(), 1u);
    EXPECT_EQ(central.messages.entries()[0].kind, data::ScriptedMessages::Kind::Error);
    EXPECT_TRUE(central.messages.entries()[0].text.contains(QStringLiteral("tVeicDPlus"), Qt::CaseInsensitive))
        << central.messages.entries()[0].text.toStdString();
}

} // namespace
} // namespace rel::reports::testing
