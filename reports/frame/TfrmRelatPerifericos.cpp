/*
 * Lists each tracker's registered peripherals with vehicle, zone, registration time and type, on
 * Letter paper and without the shared page frame. AbreCadastroPerifericos reopens
 * qryCadastroPerifericos. TfrmRelatPerifericos declares a title band, a group heading on
 * idTerminal, a copy of that heading as column header, the detail rows and a footer. The copy's
 * printing rests on a shared lastTracker: each detail row records its tracker, page one clears it,
 * and the column header prints only when the page opens on the tracker recorded last.
 */
#include "reports/frame/TfrmRelatPerifericos.h"

#include "reports/frame/Logo.h"
#include "reports/frame/PageFrame.h"

#include <optional>

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;

namespace {

// The designed statement, one line per row.
const QString kSql = QStringLiteral(R"sql(select vp.idTerminal, v.Veiculo, vp.ns periferico, vp.id zona, vp.dhCadastro, tp.descricao from tVeiculoPerifericos vp
join tVeiculo v on v.idTerminal = vp.idTerminal
join tTipoPerifericos tp on vp.tipo = tp.tipo
order by vp.idTerminal, vp.id)sql");

// This form hands its statement to the data module together with the query name.
db::Query& qryCadastroPerifericos(TDMprincipal& dm) { return dm.query(QStringLiteral("qryCadastroPerifericos"), kSql); }

// "Veículo:" and the column heads of one tracker's peripherals.
void declareGroupHeading(Band& band, const db::Query& q)
{
    band.label({0, 4, 50, kLine}, QStringLiteral("Veículo:")).setBold();
    band.dataText({50, 4, 300, kLine}, q, QStringLiteral("Veiculo")).setBold();
    const char* heads[] = {"Nr. Série", "Zona", "Data Cadastro", "Tipo"};
    const qreal xs[] = {0, 160, 240, 400};
    // The four heads start at 0, 160, 240 and 400, the same left edges as the detail cells.
    for (int i = 0; i < 4; ++i)
        band.label({xs[i], 4 + kLine, 150, kLine}, QString::fromUtf8(heads[i])).setUnderline();
}

} // namespace

data::BuildResult AbreCadastroPerifericos(TDMprincipal& dm)
{
    db::Query& q = qryCadastroPerifericos(dm);
    // Closing first makes open run the statement again, so a second request shows rows registered
    // since the first.
    q.close();
    q.open();
    // The result is success whether or not rows came back; printIfEmpty then prints title and
    // footer on their own.
    return data::BuildResult::rows();
}

std::shared_ptr<report::Report> TfrmRelatPerifericos(TDMprincipal& dm)
{
    db::Query& q = qryCadastroPerifericos(dm);
    auto r = newReportForm(QStringLiteral("Listagem de periféricos"), q);
    r->page.paper = report::PageSetup::Paper::Letter;
    r->printIfEmpty = true;
    const qreal width = r->page.printableRect().width();

    Band& title = r->addBand(BandKind::Title, kLogoHeight + 4);
    title.label({0, 0, width - kLogoWidth - 8, 20}, QStringLiteral("LISTAGEM PERIFÉRICOS")).setBold().setFontSize(12);
    // Computed when the band prints, so the line shows the time of printing in the period form.
    title.expression({0, 24, 200, kLine}, [](QString& text) { text = periodText(QDateTime::currentDateTime()); });
    title.image({width - kLogoWidth, 0, kLogoWidth, kLogoHeight}, builtInLogo());

    // The tracker's heading once per tracker, and again at the top of a page
    // its peripherals continue on: the column header prints only when the
    // row that opens the page belongs to the tracker printed last.
    auto lastTracker = std::make_shared<std::optional<QString>>();
    auto tracker = [&q] { return q.fieldByName(QStringLiteral("idTerminal")).text(); };
    // Clearing on page 1 means a new preparation does not inherit the last run's tracker, so page
    // 1 never repeats the heading above the group band.
    r->onStartPage = [report = r.get(), lastTracker] {
        if (report->pageNumber() == 1) // a new preparation
            lastTracker->reset();
    };
    Band& continued = r->addBand(BandKind::ColumnHeader, 2 * kLine + 6);
    declareGroupHeading(continued, q);
    // For example, tracker 7's rows run past the end of page 2. At page 3's start lastTracker
    // holds 7 and the opening row is 7, so the heading repeats there. If page 3 opens on tracker 8
    // instead, the two differ and the group band prints the heading.
    continued.beforePrint = [lastTracker, tracker](bool& print) { print = *lastTracker && **lastTracker == tracker(); };
    Band& group = r->addGroup(QStringLiteral("qryCadastroPerifericos.idTerminal"), 2 * kLine + 6);
    declareGroupHeading(group, q);

    Band& det = r->addBand(BandKind::Detail, kLine);
    // Leaves print unchanged; it only records which tracker the row belongs to.
    det.beforePrint = [lastTracker, tracker](bool&) { *lastTracker = tracker(); };
    det.dataText({0, 0, 150, kLine}, q, QStringLiteral("periferico"));
    det.dataText({160, 0, 70, kLine}, q, QStringLiteral("zona"));
    det.dataText({240, 0, 150, kLine}, q, QStringLiteral("dhCadastro"));
    // The type fills the rest of the printable width from 400.
    det.dataText({400, 0, width - 400, kLine}, q, QStringLiteral("descricao"));

    Band& foot = r->addBand(BandKind::PageFooter, kLine + 4);
    foot.frame = report::Frame::topLine();
    foot.label({0, 2, 300, kLine}, QStringLiteral("Corvanta Tecnologia SA"));
    // Centred: the box starts 30 left of the middle and is 60 wide.
    foot.systemData({width / 2 - 30, 2, 60, kLine}, report::SystemField::PageNumber).setAlignment(Qt::AlignHCenter);
    foot.label({width - 110, 2, 110, kLine}, QStringLiteral("Versão: 7.79")).setAlignment(Qt::AlignRight);
    return r;
}

} // namespace rel::reports
