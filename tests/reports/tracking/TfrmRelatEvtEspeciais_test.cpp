// "Eventos Especiais" end to end on the handling fixture: the alarms and
// blockings listed under carrier and vehicle groups with the emission time
// and the times and logins of their handling as the query delivers them, the
// same rows in the same order as "Alarmes e Bloqueios".
#include "reports/messages/HandlingFixture.h"
#include "reports/messages/TfrmRelatBloq.h"

namespace rel::reports::testing {
namespace {

class EventosEspeciais : public HandlingTest {
protected:
    // Emission time and cause of every row of QryBloq, in its order.
    QStringList queryRows()
    {
        QStringList rows;
        db::Query& q = QryBloq(central.dm);
        for (q.first(); !q.eof(); q.next())
            rows << q.fieldByName(QStringLiteral("DataHoraEm")).text() + u'|' + q.fieldByName(QStringLiteral("Descricao")).text();
        return rows;
    }
};

TEST_F(EventosEspeciais, ListsTheAlarmsGroupedByCarrierAndVehicle)
{
    ASSERT_EQ(request("RdBtnEvtEspeciais"), Outcome::Ready) << central.messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(matchesGolden(QStringLiteral("eventos_especiais.txt"), pagesText(), "tracking"));
}

TEST_F(EventosEspeciais, HasTheRowsOfAlarmesEBloqueiosInTheirOrder)
{
    ASSERT_EQ(request("RdBtnBloq"), Outcome::Ready);
    const QStringList alarms = queryRows();
    ASSERT_EQ(alarms.size(), 4);
    ASSERT_EQ(request("RdBtnEvtEspeciais"), Outcome::Ready);
    EXPECT_EQ(queryRows(), alarms);
}

} // namespace
} // namespace rel::reports::testing
