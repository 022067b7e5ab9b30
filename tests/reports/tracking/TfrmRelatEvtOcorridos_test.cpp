// "Eventos Ocorridos" end to end: the positions query printed as a list of
// reception times and raw descriptions under carrier and vehicle groups;
// the same rows in the same order as "Posições" for the same criteria; the
// life-signal box still read; the dispatcher's no-data message.
#include "reports/tracking/TfrmRelatPos.h"
#include "reports/tracking/TrackingFixture.h"

namespace rel::reports::testing {
namespace {

class EventosOcorridos : public TrackingTest {
protected:
    // The reception time and raw description of every row the positions
    // query holds, in its order, as a page's text shows them (an empty cell
    // leaves no text).
    QStringList queryRows()
    {
        QStringList rows;
        db::Query& q = QryVeicPos(central.dm);
        for (q.first(); !q.eof(); q.next()) {
            QStringList cells{q.fieldByName(QStringLiteral("DataHoraRec")).text(), q.fieldByName(QStringLiteral("descricao")).text()};
            cells.removeAll(QString());
            rows << cells.join(u'\t');
        }
        return rows;
    }
};

TEST_F(EventosOcorridos, PrintsReceptionTimeAndRawDescriptionGroupedByCarrierAndVehicle)
{
    ASSERT_EQ(request("RdBtnEvtOcorridos"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(matchesGolden(QStringLiteral("eventos_ocorridos.txt"), pagesText(), "tracking"));
}

// The box is disabled for this entry but the builder reads it: checked, the
// life signal is listed, exactly as "Posições" lists it.
TEST_F(EventosOcorridos, ListsThePositionsReportsRowsInItsOrder)
{
    central.criteria.values.chkSinalVida = true;
    ASSERT_EQ(request("RdBtnPos"), Outcome::Ready);
    const QStringList positions = queryRows();
    ASSERT_EQ(positions.size(), 14);

    ASSERT_EQ(request("RdBtnEvtOcorridos"), Outcome::Ready);
    EXPECT_EQ(queryRows(), positions);
    // The printed detail lines are those rows, in that order.
    QStringList printed;
    for (const QString& line : report::pageTexts(prepared).join(u'\n').split(u'\n')) {
        if (positions.contains(line))
            printed << line;
    }
    EXPECT_EQ(printed, positions);
    EXPECT_TRUE(printed.contains(QStringLiteral("05/03/2012 08:50:01\tSinal de Vida")));
}

TEST_F(EventosOcorridos, EmptyPeriodShowsTheDispatchersMessage)
{
    EXPECT_EQ(requestEmptyDay("RdBtnEvtOcorridos"),
              QStringList{QStringLiteral("Não existe informação para o relatório 'Eventos Ocorridos' com os valores digitados na Seleção.")});
}

} // namespace
} // namespace rel::reports::testing
