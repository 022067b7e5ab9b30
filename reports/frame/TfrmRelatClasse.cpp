/*
 * Lists every row of tClasses, with no filter or ordering in the statement, in a portrait report
 * on the page frame. The report has one bold heading line and a one-line detail band of three
 * centred columns, ending with the visibility cell whose print handler comes from simNaoCell.
 * CarregaClasse must load QryClasse before the report is prepared.
 */
#include "reports/frame/TfrmRelatClasse.h"

#include "reports/frame/CellHandlers.h"
#include "reports/frame/PageFrame.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;

namespace {

const QString kSelect = QStringLiteral(
    R"sql(SELECT tClasses.IdClasse, tClasses.Nome, tClasses.NomeArqBmp, tClasses.Visivel FROM tClasses)sql");

db::Query& QryClasse(TDMprincipal& dm) { return dm.query(QStringLiteral("QryClasse")); }

} // namespace

data::BuildResult CarregaClasse(TDMprincipal& dm)
{
    return data::CarregaQry(dm, {
        .query = QryClasse(dm),
        .sql = data::Sql::composed(kSelect),
        .errorPrefix = QStringLiteral("Erro:CarregaClasse:"),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Classes de Referência' com os valores digitados na Seleção."),
    });
}

std::shared_ptr<report::Report> TfrmRelatClasse(TDMprincipal& dm)
{
    db::Query& q = QryClasse(dm);
    auto r = newReportForm(QStringLiteral("Classes de Referência"), q);

    Band& head = declareFrame(*r, dm, {.form = "TfrmRelatClasse", .title = QStringLiteral("CLASSES DE REFERÊNCIA"),
                                       .headerHeight = kLine + 6});
    struct Column {
        const char* title;
        const char* field;
        qreal x, width;
    };
    // The widths add up to 260 + 260 + 198 = 718.
    constexpr Column kColumns[] = {{"Nome", "Nome", 0, 260}, {"Nome do Arquivo", "NomeArqBmp", 260, 260}, {"Visível", "Visivel", 520, 198}};
    // 18 high, with cells at y 2, so the bottom line falls below the text.
    Band& det = r->addBand(BandKind::Detail, kLine + 4);
    det.frame = report::Frame::bottomLine();
    // Before the handler is attached, det holds only the cells this loop adds, so controls.back()
    // is the Visivel cell. Adding a det control after the loop would move the handler onto that
    // control.
    for (const Column& c : kColumns) {
        head.label({c.x, kHeaderTop + 4, c.width, kLine}, QString::fromUtf8(c.title)).setBold().setAlignment(Qt::AlignHCenter);
        det.dataText({c.x, 2, c.width, kLine}, q, QString::fromLatin1(c.field)).setAlignment(Qt::AlignHCenter);
    }
    // QRDBText7: the visibility, the last column.
    det.controls.back()->setName(QStringLiteral("QRDBText7")).onPrint(simNaoCell());
    return r;
}

} // namespace rel::reports
