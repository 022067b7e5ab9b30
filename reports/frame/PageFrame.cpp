#include "reports/frame/PageFrame.h"

#include "data/Session.h"
#include "db/FieldText.h"
#include "reports/frame/Logo.h"

#include <QLocale>
#include <stdexcept>
#include <string_view>

namespace rel::reports {

using report::Band;
using report::BandKind;
using report::Control;
using report::Report;

namespace {

// How the header shows the period: printed; set at page start but not
// printed (its captions and labels are disabled); printed in the default
// date-time form; or no criteria line at all.
enum class Period { Printed, Hidden, DateTime, None };
// What follows the vehicle caption: nothing, the vehicle box, or the
// reference-class box (the points report reuses QRLVeiculo for it).
enum class Vehicle { None, Vehicle, Class };

struct Differences {
    std::string_view form;
    Period period;
    bool carrier;
    Vehicle vehicle;
    const char* periodCaption = "Data de:";
    const char* periodLabels = "QRLData"; // + "Inicial" / "Final"
    bool stamped = true; // the version label and the logo are set at page start
    const char* criteriaCaption = "Critérios de seleção";
    // Where the period starts: after the bold caption (101 pixels at 8
    // points) and a small gap; the carrier and vehicle that follow fit from
    // the default on.
    qreal criteriaWidth = 105;
};

// The differences between the reports' frames, one row per report form.
// The peripherals listing is absent: it has its own title band and no frame.
constexpr Differences kDifferences[] = {
    {"TfrmRelatPos", Period::Printed, true, Vehicle::Vehicle},
    {"TfrmRelatAuto", Period::Printed, true, Vehicle::Vehicle},
    {"TfrmRelatBloq", Period::Printed, true, Vehicle::Vehicle},
    {"TfrmRelatAlerta", Period::Printed, true, Vehicle::Vehicle},
    {"TfrmRelatMensR", Period::Printed, true, Vehicle::Vehicle},
    {"TfrmRelatMensER", Period::Printed, true, Vehicle::Vehicle},
    {"TfrmRelatMensF", Period::Printed, true, Vehicle::Vehicle},
    {"TfrmRelatMensFEnv", Period::Printed, true, Vehicle::Vehicle},
    {"TfrmRelatTrocaGRisco", Period::Printed, true, Vehicle::Vehicle},
    {"TfrmRelatMens", Period::DateTime, true, Vehicle::Vehicle},
    {"TfrmRelatEven", Period::Printed, false, Vehicle::Vehicle},
    {"TfrmRelatTcmd", Period::Printed, false, Vehicle::Vehicle},
    {"TfrmRelatIgnicao", Period::Printed, false, Vehicle::Vehicle},
    {"TfrmRelatTemper", Period::Printed, false, Vehicle::Vehicle},
    {"TfrmRelRFBViagem", Period::Printed, false, Vehicle::Vehicle},
    {"TfrmRelRFBParada", Period::Printed, false, Vehicle::Vehicle},
    {"TfrmRelRFBTrajet", Period::Printed, false, Vehicle::Vehicle},
    {"TfrmRelRFBDesvio", Period::Printed, false, Vehicle::Vehicle},
    {"TfrmRelRFBRotasx", Period::Printed, false, Vehicle::Vehicle},
    {"TfrmRelRFBAlerta", Period::Printed, false, Vehicle::Vehicle},
    {"TfrmRelatEstatisticaSat", Period::Printed, true, Vehicle::None},
    {"TfrmRelatVeic", Period::Hidden, true, Vehicle::None},
    {"TfrmRelatRecibo", Period::Hidden, true, Vehicle::None},
    {"TfrmTestesComunicacao", Period::Hidden, true, Vehicle::None},
    {"TfrmRelatOutAlerta", Period::Printed, false, Vehicle::None},
    {"TfrmRelatEvtOcorridos", Period::Printed, false, Vehicle::None, "Período:"},
    {"TfrmRelatEvtEspeciais", Period::Printed, false, Vehicle::None, "Período:"},
    {"TfrmRelatTempAtend", Period::Printed, false, Vehicle::None, "Data de:", "qrlData", true, "Critérios de seleção:", 118},
    {"TfrmOperadores", Period::Printed, false, Vehicle::None, "Data de", "qrlData", true, "Critérios de seleção:", 118},
    {"TfrmRelatClasse", Period::Hidden, false, Vehicle::None},
    {"TfrmPntRef", Period::Hidden, false, Vehicle::Class},
    {"TfrmComunicPos", Period::Printed, false, Vehicle::None},
    // The signal-change report keeps its designed version caption and the
    // built-in picture.
    {"TfrmRelatTrocaSinalCM", Period::Printed, false, Vehicle::None, "Data de:", "QRLData", false,
     "Critérios de seleção", 112},
    {"TfrmRelatTransicao", Period::None, false, Vehicle::None},
    {"TfrmRelatFuncProg_Res", Period::None, false, Vehicle::None},
    {"TFRelatFuncProgTotal", Period::None, false, Vehicle::None},
};

const Differences& differencesOf(std::string_view form)
{
    for (const Differences& d : kDifferences)
        if (d.form == form)
            return d;
    throw std::invalid_argument("report form without a page frame: " + std::string(form));
}

// The controls QuickRepStartPage fills; null where the form has none.
struct FrameControls {
    Control* dataInicial = nullptr;
    Control* dataFinal = nullptr;
    Control* transp = nullptr;
    Control* veiculo = nullptr;
    Control* dataCmp = nullptr;
    Control* versao = nullptr;
    Control* logo = nullptr;
};

// The issue date as the page header prints it, worked out again only when
// the day turns: a long report starts tens of thousands of pages. The
// clock is read as a count (cheap); the local date, which asks the
// time-zone rules, only when the count passes the local midnight or goes
// back (the clock was set).
struct IssueDate {
    QString text;
    qint64 until = 0;   // milliseconds since the epoch at which the local day ends
    qint64 checked = 0; // the last reading

    const QString& today()
    {
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        if (now >= until || now < checked) {
            const QDateTime local = QDateTime::fromMSecsSinceEpoch(now);
            text = issueDateText(local);
            const QDateTime midnight(local.date().addDays(1), QTime(0, 0));
            // A midnight the clocks skip: asked again in a minute.
            until = midnight.isValid() && midnight.toMSecsSinceEpoch() > now ? midnight.toMSecsSinceEpoch() : now + 60'000;
        }
        checked = now;
        return text;
    }
};

void QuickRepStartPage(const Differences& d, const FrameControls& c, const data::Criteria& criteria, IssueDate& issued)
{
    const auto period = d.period == Period::DateTime ? periodDateTimeText : periodText;
    if (c.dataInicial) {
        c.dataInicial->caption = period(criteria.PkDataInicial());
        c.dataFinal->caption = period(criteria.PkDataFinal());
    }
    if (c.transp)
        c.transp->caption = criteria.CmbBxTransp();
    if (c.veiculo)
        c.veiculo->caption = d.vehicle == Vehicle::Class ? criteria.CmbBxClasse() : criteria.CmbBxVeiculo();
    c.dataCmp->caption = issued.today();
    if (d.stamped) {
        c.versao->caption = data::VersaoPrograma();
        const LogoPicture logo = currentLogo();
        c.logo->picture = logo.image;
        c.logo->rect.setHeight(logo.height);
    }
}

// The criteria line, at `y` in the header: caption, period, carrier,
// vehicle (or class). Positions fit the narrowest page (A4 portrait): each
// box holds its caption or a full "dd/mm/yyyy hh:mm:ss" at 8 points with a
// few pixels to spare, so neighbours never touch.
void declareCriteria(Band& head, const Differences& d, const FrameSpec& layout, FrameControls& c)
{
    constexpr qreal y = 56;
    const bool periodShown = d.period == Period::Printed || d.period == Period::DateTime;
    const bool anyShown = periodShown || d.carrier || d.vehicle != Vehicle::None;
    const qreal x = d.criteriaWidth;
    head.label({0, y, x, kLine}, QString::fromUtf8(d.criteriaCaption)).setBold().enabled = anyShown;

    const QString labels = QString::fromLatin1(d.periodLabels);
    Control& de = head.label({x, y, 42, kLine}, QString::fromUtf8(d.periodCaption));
    c.dataInicial = &head.label({x + 44, y, 99, kLine}, {}).setName(labels + QStringLiteral("Inicial"));
    Control& a = head.label({x + 145, y, 8, kLine}, QStringLiteral("a"));
    c.dataFinal = &head.label({x + 155, y, 99, kLine}, {}).setName(labels + QStringLiteral("Final"));
    for (Control* period : {&de, c.dataInicial, &a, c.dataFinal})
        period->enabled = periodShown;

    if (d.carrier) {
        head.label({362, y, 76, kLine}, layout.carrierCaption);
        c.transp = &head.label({440, y, 160, kLine}, {}).setName(QStringLiteral("QRLTransp"));
    }
    if (d.vehicle != Vehicle::None) {
        head.label({603, y, 40, kLine}, d.vehicle == Vehicle::Class ? QStringLiteral("Classe:") : QStringLiteral("Veículo:"));
        c.veiculo = &head.label({645, y, 73, kLine}, {}).setName(QStringLiteral("QRLVeiculo"));
    }
}

void declareFooter(Report& report, const FrameSpec& layout, qreal width, FrameControls& c)
{
    qreal y = 2;
    Band& foot = report.addBand(BandKind::PageFooter, (layout.legend ? kLine : 0) + 2 * kLine + 4, QStringLiteral("PageFooter"));
    foot.frame = report::Frame::topLine();
    if (layout.legend) {
        foot.label({0, y, 80, kLine}, layout.legendCaption).setBold();
        foot.label({80, y, 400, kLine}, layout.legendText);
        y += kLine;
    }
    c.dataCmp = &foot.label({0, y, 300, kLine}, {}).setName(QStringLiteral("QRLDataCmp"));
    foot.label({width - 110, y, 50, kLine}, QStringLiteral("Página:"));
    foot.systemData({width - 60, y, 60, kLine}, report::SystemField::PageNumber);
    y += kLine;
    foot.label({0, y, 300, kLine}, layout.company);
    c.versao = &foot.label({width - 110, y, 110, kLine}, QStringLiteral("Versão: 7.03")).setName(QStringLiteral("QRLabel29"));
}

} // namespace

std::shared_ptr<Report> newReportForm(QString caption, db::Query& dataset)
{
    auto r = std::make_shared<Report>();
    r->title = std::move(caption);
    r->dataset = &dataset;
    return r;
}

Band& declareFrame(Report& report, data::TDMprincipal& dm, const FrameSpec& layout)
{
    const Differences& d = differencesOf(layout.form);
    report.page.orientation = layout.orientation;
    report.page.paper = layout.paper;
    report.firstPageHeader = true;
    report.lastPageFooter = true;
    const qreal width = report.page.printableRect().width();

    FrameControls c;
    Band& head = report.addBand(BandKind::PageHeader, kHeaderTop + layout.headerHeight, QStringLiteral("PageHeader"));
    head.label({0, 0, width - kLogoWidth - 8, 20}, layout.title).setBold().setFontSize(12);
    c.logo = &head.image({width - kLogoWidth, 0, kLogoWidth, kLogoHeight}, builtInLogo()).setName(QStringLiteral("QRImage1"));
    if (d.period != Period::None)
        declareCriteria(head, d, layout, c);
    declareFooter(report, layout, width, c);

    const data::Criteria& criteria = dm.criteria();
    report.onStartPage = [&d, c, &criteria, also = layout.alsoAtPageStart, issued = IssueDate{}]() mutable {
        QuickRepStartPage(d, c, criteria, issued);
        if (also)
            also();
    };
    return head;
}

QString issueDateText(const QDateTime& now)
{
    return QLocale().toString(now.date(), QStringLiteral("dddd, d 'de' MMMM yyyy"));
}

QString periodText(const QDateTime& instant)
{
    return db::dateTimeText(instant);
}

QString periodDateTimeText(const QDateTime& instant)
{
    if (instant.time() == QTime(0, 0))
        return QLocale().toString(instant.date(), QLocale::ShortFormat);
    return db::dateTimeText(instant);
}

} // namespace rel::reports
