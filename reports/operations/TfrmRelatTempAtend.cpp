/*
 * Builds the operator follow-up report. kStored, kept once as kQryAcomp, is the statement of the
 * data module's qryAcomp. CarregaQryAcomp declares the fields and opens the query through
 * CarregaQryOperadorPeriodo. TfrmRelatTempAtend then lays out a landscape page with one line per
 * tUsuario row and its five average handling times. Both functions reach the query through
 * qryAcomp, so the report shows what the last load left in it.
 */
#include "reports/operations/TfrmRelatTempAtend.h"

#include "reports/frame/PageFrame.h"
#include "reports/operations/OperatorReports.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;

namespace {

// Each average counts the items opened in the period; alerts, alarms,
// blockings and authorisations only when the same operator closed them,
// received messages whoever closed them.
const char kStored[] = R"sql(select u.*, AvgAlerta.TMedio as TMedioAlerta, AvgAlarme.TMedio as TMedioAlarme, AvgBloqueio.TMedio as TMedioBloqueio, AvgMsg.TMedio as TMedioMsg, AvgAut.TMedio as TMedioAut
from tUsuario as u
     left join
     (
      select idusuabertura, cast(avg(cast(datahorafechamento as float) - cast(datahoraabertura as float)) as DateTime) TMedio
      from tacomp as a inner join tExcecao as e with (NOLOCK) on a.idsequencia = e.idsequencia
      where idusuabertura = idusufechamento and excecao = 2 and datahoraabertura between :Data1 and :Data2
      group by idusuabertura
     ) as AvgAlerta on u.IdUsuario = AvgAlerta.IdUsuAbertura
     left join
     (
      select idusuabertura, cast(avg(cast(datahorafechamento as float) - cast(datahoraabertura as float)) as DateTime) TMedio
      from tacomp as a inner join tExcecao as e with (NOLOCK) on a.idsequencia = e.idsequencia
      where idusuabertura = idusufechamento and excecao = 3 and datahoraabertura between :Data1 and :Data2
      group by idusuabertura
     ) as AvgAlarme on u.IdUsuario = AvgAlarme.IdUsuAbertura
     left join
     (
      select idusuabertura, cast(avg(cast(datahorafechamento as float) - cast(datahoraabertura as float)) as DateTime) TMedio
      from tacomp as a inner join tExcecao as e with (NOLOCK) on a.idsequencia = e.idsequencia
      where idusuabertura = idusufechamento and excecao = 4 and datahoraabertura between :Data1 and :Data2
      group by idusuabertura
     ) as AvgBloqueio on u.IdUsuario = AvgBloqueio.IdUsuAbertura
     left join
     (
      select idusuabertura, cast(avg(cast(datahorafechamento as float) - cast(datahoraabertura as float)) as DateTime) TMedio
      from tacomp as a inner join tAutorizacao as e with (NOLOCK) on a.idsequencia = e.idsequencia
      where idusuabertura = idusufechamento and datahoraabertura between :Data1 and :Data2
      group by idusuabertura
     ) as AvgAut on u.IdUsuario = AvgAut.IdUsuAbertura
     left join
     (
      select idusuabertura, cast(avg(cast(datahorafechamento as float) - cast(datahoraabertura as float)) as DateTime) TMedio
      from tacomp as a inner join tMensagemRec as e with (NOLOCK) on a.idsequencia = e.idsequencia
      where datahoraabertura between :Data1 and :Data2
      group by idusuabertura
     ) as AvgMsg on u.IdUsuario = AvgMsg.IdUsuAbertura
order by Nome)sql";

// Both the loader and the layout go through here, so they name the same query, qryAcomp, with the
// same stored text.
db::Query& qryAcomp(TDMprincipal& dm) { return dm.query(QStringLiteral("qryAcomp"), kQryAcomp()); }

// Left edges and widths (A4 landscape): name, login, level, then the five
// averages in the order printed.
constexpr qreal kNomeX = 0, kNomeWidth = 250;
constexpr qreal kLoginX = 250, kLoginWidth = 130;
constexpr qreal kNivelX = 380, kNivelWidth = 90;
// The five averages sit side by side from x 470 in 115-unit slots. The last starts at 470+4*115 =
// 930 and, being 5 units narrower than its slot, ends at 1040.
constexpr qreal kMediaX = 470, kMediaWidth = 115;

} // namespace

// Each average subtracts the opening time from the closing time as floats, which gives days, and
// casts the mean back to DateTime. For example, items taking 20 and 40 minutes average 30 minutes,
// about 0.0208 of a day. Every join is a left join, so an operator with no matching items in a
// category still appears, with a null there.
const QString& kQryAcomp()
{
    static const QString text = QString::fromUtf8(kStored);
    return text;
}

data::BuildResult CarregaQryAcomp(TDMprincipal& dm)
{
    db::Query& q = qryAcomp(dm);
    // Fields are declared before the query is opened. The five averages are declared as durations,
    // in the order of the statement's select list.
    q.declareFields(operatorFields({durationField("TMedioAlerta"), durationField("TMedioAlarme"),
                                    durationField("TMedioBloqueio"), durationField("TMedioMsg"),
                                    durationField("TMedioAut")}));
    // The function name and title go to CarregaQryOperadorPeriodo, which binds :Data1 and :Data2
    // and reports failures under that name.
    return CarregaQryOperadorPeriodo(dm, q, "CarregaQryAcomp", "Tempo de Atendimento de Operadores");
}

std::shared_ptr<report::Report> TfrmRelatTempAtend(TDMprincipal& dm)
{
    db::Query& q = qryAcomp(dm);
    auto r = newReportForm(QStringLiteral("Acompanhamento de Operadores"), q);
    Band& head = declareFrame(*r, dm, {.form = "TfrmRelatTempAtend",
                                       .title = QStringLiteral("RELATÓRIO DE ACOMPANHAMENTO DE OPERADORES"),
                                       .orientation = report::PageSetup::Orientation::Landscape,
                                       .headerHeight = 2 * kLine + 6});
    head.frame = report::Frame{.bottom = true};
    const qreal y = kHeaderTop;
    head.label({kNomeX, y, kNomeWidth, kLine}, QStringLiteral("Nome")).setBold();
    head.label({kLoginX, y, kLoginWidth, kLine}, QStringLiteral("Logon")).setBold();
    head.label({kNivelX, y, kNivelWidth, kLine}, QStringLiteral("Nível")).setBold();
    // Each caption is two lines tall and word-wrapped. Caption i sits over field i at kMediaX +
    // i*kMediaWidth, so this list and fields below must keep the same order.
    const char* const medias[] = {"Tempo Médio Trat Alertas", "Tempo Médio Trat Alarmes", "Tempo Médio Trat Bloqueios",
                                  "Tempo Médio Trat Autoriz.", "Tempo Médio Leitura Msg"};
    for (int i = 0; i < 5; ++i)
        head.label({kMediaX + i * kMediaWidth, y, kMediaWidth - 5, 2 * kLine}, QString::fromUtf8(medias[i]))
            .setBold()
            .setWordWrap(true);

    Band& det = r->addBand(BandKind::Detail, kLine);
    det.dataText({kNomeX, 0, kNomeWidth, kLine}, q, QStringLiteral("Nome"));
    det.dataText({kLoginX, 0, kLoginWidth, kLine}, q, QStringLiteral("Login"));
    // The Nivel cell passes through levelCell's print handler rather than printing the raw value;
    // the control keeps the name QRDBText4.
    det.dataText({kNivelX, 0, kNivelWidth, kLine}, q, QStringLiteral("Nivel")).setName(QStringLiteral("QRDBText4")).onPrint(levelCell());
    // The order here matches medias; changing one list without the other puts a value under the
    // wrong caption.
    const char* const fields[] = {"TMedioAlerta", "TMedioAlarme", "TMedioBloqueio", "TMedioAut", "TMedioMsg"};
    for (int i = 0; i < 5; ++i)
        det.dataText({kMediaX + i * kMediaWidth, 0, kMediaWidth - 5, kLine}, q, QString::fromLatin1(fields[i]));
    return r;
}

} // namespace rel::reports
