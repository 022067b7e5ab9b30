/*
 * Builds the shared layout of the handled-event reports: a landscape page per vehicle and a table
 * of two-line columns. vehiclePagesReport sets up the frame, the carrier and vehicle header and
 * the per-vehicle group, then calls declareTwoLineTable for the columns. The request reports pass
 * their column list through declareRequestsReport. handlingWhere and treatmentCell supply the
 * condition line and the treatment cell.
 */
#include "reports/messages/HandlingTable.h"

#include "data/Builder.h"
#include "reports/frame/CellHandlers.h"
#include "reports/frame/PageFrame.h"
#include "vocab/CodeTables.h"
#include "vocab/Formatting.h"

namespace rel::reports {

using report::Band;
using report::BandKind;
using report::Control;

namespace {

// Blank space between two columns.
constexpr qreal kGap = 8;

} // namespace

Band& declareTwoLineTable(report::Report& report, Band& head, qreal top, const db::Query& query,
                          std::span<const TwoLineColumn> columns)
{
    Band& det = report.addBand(BandKind::Detail, 2 * kLine + 2);
    qreal x = 0;
    for (const TwoLineColumn& c : columns) {
        head.label({x, top, c.width, kLine}, QString::fromUtf8(c.heading1)).setBold();
        // An empty second heading leaves the second heading line blank for that column.
        if (*c.heading2)
            head.label({x, top + kLine, c.width, kLine}, QString::fromUtf8(c.heading2)).setBold();
        // One box per column, wrapped and growing with its text, so a long
        // first value pushes the second down instead of printing over it.
        Control& cell = det.dataText({x, 0, c.width, 2 * kLine}, query, QString::fromLatin1(c.field1)).setWordWrap(true);
        if (*c.field2 != '\0') {
            // The second field is looked up once here and read at print. onPrint1 rewrites only
            // the first value before the second is appended after CRLF.
            cell.onPrint([first = c.onPrint1, second = query.fieldByName(QString::fromLatin1(c.field2))](QString& text) {
                if (first)
                    first(text);
                text += QStringLiteral("\r\n") + second.text();
            });
        } else if (c.onPrint1) {
            cell.onPrint(c.onPrint1);
        }
        // Columns sit side by side with an 8 gap. The request table is 98+170+38+98+98+220+100+160
        // = 982 wide, plus 7 gaps of 56, for 1038 in total.
        x += c.width + kGap;
    }
    head.frame = report::Frame::bottomLine();
    return det;
}

std::shared_ptr<report::Report> vehiclePagesReport(data::TDMprincipal& dm, db::Query& query, const QString& caption,
                                                   FrameSpec frame, std::span<const TwoLineColumn> columns)
{
    auto r = newReportForm(caption, query);
    // These two overwrite whatever the caller set. The header holds three lines plus padding: the
    // carrier and vehicle line, then the two heading lines.
    frame.orientation = report::PageSetup::Orientation::Landscape;
    frame.headerHeight = 3 * kLine + 6;
    Band& head = declareFrame(*r, dm, frame);
    head.label({0, kHeaderTop, 85, kLine}, QStringLiteral("Transportadora:")).setBold();
    head.dataText({85, kHeaderTop, 300, kLine}, query, QStringLiteral("Transportadora")).setBold();
    head.label({400, kHeaderTop, 50, kLine}, QStringLiteral("Veículo:")).setBold();
    head.dataText({450, kHeaderTop, 200, kLine}, query, QStringLiteral("Veiculo")).setBold();
    // Each vehicle starts a page; the group band itself prints nothing.
    r->addGroup(QStringLiteral("Veiculo"), 0, /*forceNewPage=*/true);
    declareTwoLineTable(*r, head, kHeaderTop + kLine + 4, query, columns);
    return r;
}

QString handlingWhere(const data::Criteria& criteria, const QString& carrier, const QString& vehicle)
{
    // Nothing is inserted between the two fragments, so each must carry its own connective text.
    // When both criteria are "*", only "where " remains.
    return QStringLiteral("where ") + data::unlessAll(criteria.CmbBxTransp(), carrier)
           + data::unlessAll(criteria.CmbBxVeiculo(), vehicle);
}

report::PrintHandler treatmentCell(const db::Query& query, const QString& command)
{
    return [cmd = query.fieldByName(command)](QString& text) {
        // The incoming text is CodTratamento's printed value, replaced by its status text. The
        // command field is read at print, so it matches the current row.
        text = vocab::AuthorizationStatusText(text) + QStringLiteral(" - ") + cmd.asString();
    };
}

std::shared_ptr<report::Report> declareRequestsReport(data::TDMprincipal& dm, db::Query& query, const RequestsLayout& layout)
{
    const TwoLineColumn columns[] = {
        {"Emissão", "Recepção", 98, "DataHoraEm", "DataHoraRec"},
        {layout.causeHeading, "", 170, layout.causeField},
        {"Origem", "", 38, "TipoOrigem", "", layout.originAsLetter ? textRuleCell(vocab::OriginText) : nullptr},
        {"Leitura", "Operador", 98, "DataHoraAbertura", "LoginAbertura", textRuleCell(vocab::DateOrDash)},
        {"Tratamento", "Operador", 98, "DataHoraFechamento", "LoginFechamento", textRuleCell(vocab::DateOrDash)},
        {"Tratamento", "Motivo", 220, "CodTratamento", "Motivo", treatmentCell(query, QStringLiteral("Cmd"))},
        {"Estado do Veículo", "", 100, "EstadoVeic", "", textRuleCell(vocab::VehicleStateText)},
        {"Localização", "", 160, "Localizacao"},
    };
    // The legend explains the A and M letters of the Origem column.
    return vehiclePagesReport(dm, query, layout.caption,
                              {.form = layout.form, .title = layout.title, .legend = true,
                               .legendCaption = QStringLiteral("Origem :"),
                               .legendText = QStringLiteral("   A - Automática   M - Manual")},
                              columns);
}

} // namespace rel::reports
