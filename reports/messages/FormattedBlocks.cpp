/*
 * Declares the formatted-message report on the data module query QryMensF and loads it.
 * loadFormatted builds the query's SQL around the carrier and vehicle fragments of the current
 * criteria. declareFormattedMessages lays out the frame header and one detail block per row. Each
 * block's screen box is filled at print time by a FormattedMessageReader that is shared by all
 * blocks of the report.
 */
#include "reports/messages/FormattedBlocks.h"

#include "reports/frame/PageFrame.h"
#include "reports/messages/MessagePages.h"

namespace rel::reports {

using report::Band;
using report::BandKind;

namespace {

// The screen box: 42 columns of Liberation Mono 8 (the mark, 40 grid
// columns and room for the cut mark) by ten lines.
constexpr qreal kScreenLine = 12.1;
constexpr int kScreenLines = 10;
constexpr qreal kScreenWidth = 270;

// Column edges of the block (A4 portrait inside 12.7 mm margins).
constexpr qreal kCaptionWidth = 75;
// Left half: captions from 0 to 75 and values from 77 to 247. The middle column starts at 255, and
// its 270-wide screen ends at 525. Location runs from 560 to 697.
constexpr qreal kValueX = 77, kValueWidth = 170;
constexpr qreal kMiddleX = 255;
constexpr qreal kLocationX = 560, kLocationWidth = 137;

} // namespace

db::Query& QryMensF(data::TDMprincipal& dm) { return dm.query(QStringLiteral("QryMensF")); }

data::BuildResult loadFormatted(data::TDMprincipal& dm, const char* base, const char* tail,
                                std::optional<QString> errorPrefix, QString noDataMessage)
{
    // The text is base, then the fragments on aliases tt and tv, then tail, joined with nothing in
    // between. Base and tail must therefore end and start where the fragments fit.
    return data::CarregaQry(dm, {
        .query = QryMensF(dm),
        .sql = data::Sql::composed(QString::fromUtf8(base) + carrierVehicleFragments(dm.criteria(), "tt", "tv")
                                   + QString::fromUtf8(tail)),
        .errorPrefix = std::move(errorPrefix),
        .noDataMessage = std::move(noDataMessage),
    });
}

std::shared_ptr<report::Report> declareFormattedMessages(data::TDMprincipal& dm, const FormattedReport& entry)
{
    db::Query& q = QryMensF(dm);
    const bool received = entry.direction == MessageDirection::Received;
    auto r = newReportForm(entry.caption, q);
    r->page.setMargins(127);

    // The vehicle chosen in the main window, at the right of the second line.
    auto chosenVehicle = std::make_shared<report::Control*>(nullptr);
    const data::Criteria& criteria = dm.criteria();
    // criteria is captured by reference: the data module must outlive the report for the
    // page-start handler to read CmbBxVeiculo.
    Band& head = declareFrame(*r, dm, {.form = entry.form, .title = entry.title, .headerHeight = 2 * kLine + 6,
                                       .alsoAtPageStart = [chosenVehicle, &criteria] {
                                           (*chosenVehicle)->caption = criteria.CmbBxVeiculo();
                                       }});
    head.label({0, kHeaderTop, 85, kLine}, QStringLiteral("Transportadora:")).setBold();
    head.dataText({85, kHeaderTop, 220, kLine}, q, QStringLiteral("Transportadora")).setBold();
    head.label({310, kHeaderTop, 45, kLine}, QStringLiteral("Veículo:")).setBold();
    head.dataText({355, kHeaderTop, 150, kLine}, q, QStringLiteral("Veiculo")).setBold();
    head.label({540, kHeaderTop, 45, kLine}, QStringLiteral("Veículo:"));
    *chosenVehicle = &head.label({585, kHeaderTop, 112, kLine}, {}).setName(QStringLiteral("QRLVeiculo2"));
    const qreal headings = kHeaderTop + kLine + 4;
    head.label({0, headings, 200, kLine}, QStringLiteral("Horários")).setBold();
    head.label({kMiddleX, headings, 250, kLine}, QStringLiteral("Conteúdo da Mensagem")).setBold();
    if (received)
        head.label({kLocationX, headings, kLocationWidth, kLine}, QStringLiteral("Localização")).setBold();

    // Block height, top to bottom: 4 padding, the title line, a 2 gap, the ten 12.1-high screen
    // lines (121), then 4 padding.
    Band& det = r->addBand(BandKind::Detail, 4 + kLine + 2 + kScreenLines * kScreenLine + 4);
    det.frame = report::Frame::topLine();
    struct Time {
        const char* caption;
        const char* field;
        bool receivedOnly;
    };
    constexpr Time kLeft[] = {
        {"Emissão:", "DataHoraEm", false}, {"Recepção:", "DataHoraRec", false}, {"Leitura:", "DataHoraLeit", true},
        {"Operador:", "Login", false}, {"Estado Veículo:", "Estado", true},
    };
    qreal y = 4;
    // Received reports print all five lines. Sent reports skip Leitura and Estado Veículo, leaving
    // Emissão, Recepção and Operador on consecutive lines from y = 4.
    for (const Time& t : kLeft) {
        if (t.receivedOnly && !received)
            continue;
        det.label({0, y, kCaptionWidth, kLine}, QString::fromUtf8(t.caption));
        det.dataText({kValueX, y, kValueWidth, kLine}, q, QString::fromLatin1(t.field)).setUnderline();
        y += kLine;
    }
    det.label({kMiddleX, 4, 55, kLine}, QStringLiteral("Título Msg:"));
    det.dataText({kMiddleX + 57, 4, 240, kLine}, q, QStringLiteral("Titulo")).setUnderline();
    report::Control& screen = det.memo({kMiddleX, 4 + kLine + 2, kScreenWidth, kScreenLines * kScreenLine});
    screen.font.family = QStringLiteral("Liberation Mono");
    screen.setCutMark(QStringLiteral("…"));
    // One reader serves every block, so its statements are prepared once. The IdSequencia field is
    // looked up here but read at print, giving the current row's id. A failing read throws out of
    // printing.
    screen.onPrint([reader = std::make_shared<FormattedMessageReader>(dm.RoGrupo(), entry.direction),
                    id = q.fieldByName(QStringLiteral("IdSequencia"))](QString& text) { text = reader->text(id.asInteger()); });
    // Four lines high with no wrapping, so a longer location is cut with "…" rather than growing
    // the block.
    if (received)
        det.dataText({kLocationX, 4, kLocationWidth, 4 * kLine}, q, QStringLiteral("Localizacao"))
            .setWordWrap(false).setCutMark(QStringLiteral("…"));
    return r;
}

} // namespace rel::reports
