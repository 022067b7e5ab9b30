// Every registered entry on a central database full of odd rows, as years of
// other programs leave it: names that sort before "*", a form feed in a
// stored text, a degree of 180, a complement too short for what it should
// carry, a text in an integer column and a non-date in a date column, a row
// in the last fraction of the period's final second. The registry is
// iterated, so an entry registered later is covered without a new test: no
// entry may fail, lose a row or print a value it did not read.
#include "reports/ReportsTestSupport.h"
#include "reports/operations/OperationsFixture.h"
#include "reports/tracking/TrackingFixture.h"

#include "report/Report.h"

namespace rel::reports::testing {
namespace {

constexpr const char* kHostileRows = R"sql(
INSERT INTO tTransp VALUES (2, '(Inativa) Transportes Beta'), (3, ' Beta'), (4, '');
INSERT INTO tVeiculo (IdTerminal, IDTransp, Veiculo, Placas, Ano, Rastreador, DataHoraVersaoEm) VALUES
  (2001, 2, 'FF' || char(12) || 'VEIC', 'ABC' || char(9) || '1234', 'dois mil', 1460, 'ontem'),
  (2002, 3, ' BRANCO', NULL, NULL, 'abc', NULL),
  (2003, 4, '', '', 2010, NULL, '2012-02-30 25:61:00');
INSERT INTO tUsuarioVeiculo VALUES (1, 2001), (1, 2002), (1, 2003);
INSERT INTO tTeleEvento (IDSequencia, IDTerminal, Veiculo, CodMsg, Evento, DataHoraEm, DataHoraRec,
    Latitude, Longitude, Validade, Localizacao, Velocidade, Rumo, Ignicao, StatusVeic, ComplementoEvt, DescComplEvt,
    Intervalo, IntervaloDif, Intervalo_OP, TecnologiaEvento, TecnologiaIntervalo, Intervalo_IP_SMS, Operadora,
    Temperatura, Umidade) VALUES
  (101, 2001, 'FF' || char(12) || 'VEIC', 149, 237, '2012-03-05 10:00:00', 'ontem', 12.5, 180, 0,
   'Pátio' || char(12) || 'Norte', 'rápido', 2, 1, 2, '1', NULL, 4, 0, 0, 2, 0, 0, 0, -40.25, 300),
  (102, 2002, ' BRANCO', 1, 'abc', '2012-03-05 11:00:00', '2012-03-05 11:00:01', 'norte', -179.75, 1,
   'Posto' || char(27) || 'X', 50, 'sul', 'x', 'y', '||', NULL, 'z', 0, 0, 'w', 0, 0, 0, 'frio', 'seco'),
  (103, 2003, '', 149, 4, '2012-03-05 23:59:59.118', NULL, -90, -180, 0,
   NULL, 0, 0, 0, 1, 'ZZZZ', NULL, 4, 0, 0, 2, 0, 0, 0, -1000, -1000),
  (104, 2001, 'FF' || char(12) || 'VEIC', 1, NULL, 'ontem', NULL, 1, 1, 0,
   NULL, 0, 0, 0, 1, NULL, NULL, 4, 0, 0, 2, 0, 0, 0, -1000, -1000);
INSERT INTO tClasses VALUES (7, '(Inativa) Postos', NULL, 'x'), (8, '', 'a' || char(12) || 'b', NULL);
INSERT INTO tRefer (IdRefer, IdClasse, Nome, Numero, Latitude, Longitude, Observacao) VALUES
  (70, 7, 'Posto' || char(12) || 'Sul', 'S/N', 'abc', 180, 'linha1' || char(13) || char(10) || 'linha2'),
  (80, 8, '', 12, -10, NULL, NULL);
INSERT INTO tTipoPerifericos VALUES (1, 'Sensor' || char(12) || 'porta');
INSERT INTO tVeiculoPerifericos VALUES (2001, 1, 'NS' || char(12) || '1', 1, 'ontem'), (2002, 'dois', NULL, 9, NULL);
)sql";

class HostileCentral : public ReportsTest {
protected:
    HostileCentral()
    {
        central.exec(kTrackingRows);
        central.exec(kConfigurationRows);
        central.exec(kHostileRows);
        central.criteria.values.CmbBxClasse = QStringLiteral("*");
    }

    // The detail bands of the report about to print, each counting the rows it prints.
    int countDetails(report::Report& r)
    {
        auto printed = std::make_shared<int>(0);
        for (const auto& band : r.bands()) {
            if (band->kind != report::BandKind::Detail)
                continue;
            band->beforePrint = [printed, own = band->beforePrint](bool& print) {
                if (own)
                    own(print);
                if (print)
                    ++*printed;
            };
        }
        counters_.push_back(printed);
        return int(counters_.size()) - 1;
    }

    std::vector<std::shared_ptr<int>> counters_;
};

TEST_F(HostileCentral, EveryRegisteredEntryPrintsEveryRowAsStored)
{
    int printed = 0;
    for (const app::DispatchRow& row : app::dispatchTable()) {
        const QString entry = QString::fromLatin1(row.entry);
        if (registry.find(entry, row.variant) == nullptr)
            continue;
        SCOPED_TRACE(row.entry);
        central.messages.clear();
        central.criteria.values.cmb_funcprog = row.variant;
        const Outcome outcome = dispatcher.request(entry);
        // A report whose tables hold nothing here says so; it must not fail.
        if (outcome == Outcome::NoData) {
            for (const QString& text : central.messages.texts())
                EXPECT_TRUE(text.startsWith(QStringLiteral("Não existe informação"))) << text.toStdString();
            continue;
        }
        ASSERT_EQ(outcome, Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
        ++printed;
        report::Report& r = *dispatcher.RelatorioAtual();
        const int counter = countDetails(r);
        ASSERT_NO_THROW(prepared = report::prepare(r));
        EXPECT_EQ(central.messages.texts(), QStringList());
        if (r.dataset != nullptr) {
            EXPECT_EQ(*counters_[std::size_t(counter)], r.dataset->recordCount()) << "rows lost";
        }
        for (const QString& page : report::pageTexts(prepared)) {
            for (const QChar c : page)
                EXPECT_TRUE(c == u'\n' || c == u'\t' || c.unicode() >= 0x20) << "control character " << int(c.unicode());
        }
    }
    EXPECT_GE(printed, 8); // at least the entries whose tables the fixture fills
}

// The rows whose values the reports used to make up or refuse, one check each.
TEST_F(HostileCentral, OddCellsPrintAsStoredAndNothingIsDecodedFromNothing)
{
    central.criteria.values.CmbBxVeiculo = QStringLiteral("FF\fVEIC");
    ASSERT_EQ(request("RdBtnEven"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    const QString teleeventos = pagesText();
    EXPECT_TRUE(teleeventos.contains(QStringLiteral("-40,25°C"))) << teleeventos.toStdString();
    EXPECT_FALSE(teleeventos.contains(QStringLiteral("Nunca"))) << teleeventos.toStdString();
    EXPECT_TRUE(teleeventos.contains(QStringLiteral("180°00'00\"E"))) << teleeventos.toStdString();
    EXPECT_TRUE(teleeventos.contains(QStringLiteral("FF\uFFFDVEIC"))) << teleeventos.toStdString();

    central.criteria.values.CmbBxVeiculo = QStringLiteral(" BRANCO");
    ASSERT_EQ(request("RdBtnPos"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    const QString posicoes = pagesText();
    EXPECT_TRUE(posicoes.contains(QStringLiteral("179°45'00\"W"))) << posicoes.toStdString();
    EXPECT_TRUE(posicoes.contains(QStringLiteral("frio"))) << posicoes.toStdString();
}

// A text in the period column bounds nothing: the initial period still
// starts at the first stored teleevent.
TEST_F(HostileCentral, ANonDateInThePeriodColumnLeavesTheInitialPeriodUsable)
{
    const data::Periodo periodo = central.dm.PeriodoInicial();
    EXPECT_EQ(periodo.inicio.date(), QDate(2012, 3, 5));
    EXPECT_EQ(periodo.inicio.time(), QTime(7, 0));
    EXPECT_GT(periodo.fim.date(), QDate(2012, 3, 5));
}

// A row stamped 23:59:59.118 belongs to a period shown as ending 23:59:59.
TEST_F(HostileCentral, TheLastFractionOfThePeriodsFinalSecondIsInside)
{
    central.criteria.values.CmbBxVeiculo = QStringLiteral("");
    central.criteria.values.CmbBxTransp = QStringLiteral("");
    ASSERT_EQ(request("RdBtnPos"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(pagesText().contains(QStringLiteral("90°00'00\"S"))) << pagesText().toStdString();
}

} // namespace
} // namespace rel::reports::testing
