/*
 * Lists every operator in tUsuario with level, state, last logon and logoff, and mean session
 * length for the period. kQryOperadores builds the stored statement once. CarregaQryOperadores
 * declares the field types on the data module's qryOperadores and hands it to the shared period
 * loader. TfrmOperadores lays out one heading and one detail cell per kColumns entry on the same
 * named query, so the report prints whatever the loader opened.
 */
#include "reports/operations/TfrmOperadores.h"

#include "reports/frame/PageFrame.h"
#include "reports/operations/OperatorReports.h"
#include "reports/tracking/TrackingCells.h"
#include "vocab/CodeTables.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;

namespace {

// The left join keeps operators with no qualifying connection, who print with empty times. The
// mean is the average of the logoff-minus-logon differences taken as float and cast back to
// datetime, which is why TMedioLogin is declared as a duration field.
const char kStored[] = R"sql(select u.*, AvgLogin.TMedioLogin, LastLogin, LastLogoff
from tUsuario as u left join
     (
       select IdUsuario, LastLogin = max(DataHoraLogin), LastLogoff = max(DataHoraLogoff), cast(avg(cast((DataHoraLogoff - DataHoraLogin) as float)) as datetime) as TMedioLogin
       from tUsuarioMaq
       where StatusLogoff = 1 and 
             not DataHoraLogoff is null and
             DataHoraLogin between :Data1 and :Data2
       group by idusuario
     ) as AvgLogin on u.IdUsuario = AvgLogin.IdUsuario
order by u.Nome)sql";

// Both the loader and the form reach the query through this name.
db::Query& qryOperadores(TDMprincipal& dm) { return dm.query(QStringLiteral("qryOperadores"), kQryOperadores()); }

struct Column {
    qreal x, width;
    const char* title;
    const char* field;
};
// A4 landscape, in the order printed.
constexpr Column kColumns[] = {
    {0, 225, "Nome", "Nome"},
    {225, 110, "Logon", "Login"},
    {335, 80, "Nível", "Nivel"},
    {415, 215, "Estado", "Status"},
    {630, 140, "Data e Hora Último Logon", "LastLogin"},
    {770, 140, "Data e Hora Último Logoff", "LastLogoff"},
    {910, 137, "Tempo Médio de Atividade", "TMedioLogin"},
};

} // namespace

const QString& kQryOperadores()
{
    static const QString text = QString::fromUtf8(kStored);
    return text;
}

// The field kinds must be declared before the shared loader opens the query, so that the two last
// dates read as date-times and TMedioLogin as a duration.
data::BuildResult CarregaQryOperadores(TDMprincipal& dm)
{
    db::Query& q = qryOperadores(dm);
    q.declareFields(operatorFields({durationField("TMedioLogin"), typedField("LastLogin", db::FieldKind::DateTime),
                                    typedField("LastLogoff", db::FieldKind::DateTime)}));
    return CarregaQryOperadorPeriodo(dm, q, "CarregaQryOperadores", "Operadores");
}

std::shared_ptr<report::Report> TfrmOperadores(TDMprincipal& dm)
{
    db::Query& q = qryOperadores(dm);
    auto r = newReportForm(QStringLiteral("Operadores"), q);
    Band& head = declareFrame(*r, dm, {.form = "TfrmOperadores", .title = QStringLiteral("RELATÓRIO DE OPERADORES"),
                                       .orientation = report::PageSetup::Orientation::Landscape,
                                       .headerHeight = 2 * kLine + 6});
    head.frame = report::Frame{.bottom = true};
    Band& det = r->addBand(BandKind::Detail, kLine);
    // cells follows kColumns' order, so index 2 is Nível and index 3 is Estado below; reordering
    // kColumns moves those handlers onto other columns.
    std::vector<report::Control*> cells;
    for (const Column& c : kColumns) {
        // Cells are 5 narrower than their column to leave a gap, and headings wrap over two lines
        // to fit the header height.
        head.label({c.x, kHeaderTop, c.width - 5, 2 * kLine}, QString::fromUtf8(c.title)).setBold().setWordWrap(true);
        cells.push_back(&det.dataText({c.x, 0, c.width - 5, kLine}, q, QString::fromLatin1(c.field)));
    }
    // QRDBText4: the level cell; QRDBText6: the state cell (an empty Status
    // prints empty).
    cells[2]->setName(QStringLiteral("QRDBText4")).onPrint(levelCell());
    cells[3]->setName(QStringLiteral("QRDBText6")).onPrint([](QString& text) { text = vocab::OperatorStatusText(text); });
    return r;
}

} // namespace rel::reports
