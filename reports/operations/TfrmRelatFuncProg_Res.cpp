/*
 * Declares the summarised programmable-function report on the queries funcProgQueries returns.
 * Each function gets one detail line with three "X" marks, and each mark blanks itself when that
 * function's item query is empty. The rule names follow, and each group ends with a footer of four
 * counts read from the total queries. Nothing here opens a query; the report prints from whatever
 * those queries hold when it runs.
 */
#include "reports/operations/TfrmRelatFuncProg_Res.h"

#include "reports/frame/PageFrame.h"
#include "reports/operations/FuncProg.h"

namespace rel::reports {

using report::Band;
using report::BandKind;

std::shared_ptr<report::Report> TfrmRelatFuncProg_Res(data::TDMprincipal& dm)
{
    const FuncProgQueries q = funcProgQueries(dm);
    auto r = newReportForm(QStringLiteral("Funções Programáveis - Resumido"), q.qryFuncProg);
    r->printIfEmpty = true;
    declareFrame(*r, dm, {.form = "TfrmRelatFuncProg_Res", .title = QStringLiteral("FUNÇÕES PROGRAMÁVEIS - Resumido")});
    Band& grupo = declareFuncProgGroups(*r, q.qryFuncProg, /*functionPage=*/false);

    // The three marks: "X" when the function has at least one item of the kind.
    struct Mark {
        const char* caption;
        const char* name;
        db::Query& items;
        qreal x;
    };
    const Mark marks[] = {
        {"Reações de Abertura:", "qrl_xizinho", q.qryReacaoAbert, 20},
        {"Condição de Execução:", "qrl_xiszao", q.qryCondExec, 250},
        {"Reação de Fechamento:", "qrl_x", q.qryReacaoFecha, 480},
    };
    Band& det = r->addBand(BandKind::Detail, kLine + 2);
    for (const Mark& m : marks) {
        det.label({m.x, 0, 125, kLine}, QString::fromUtf8(m.caption));
        det.label({m.x + 130, 0, 20, kLine}, QStringLiteral("X")).setBold().setName(QString::fromLatin1(m.name))
            .onPrint([&items = m.items](QString& text) {
                if (items.isEmpty())
                    text.clear();
            });
    }

    declareRegras(*r, q.qryRegra, kLine);

    // The totals of the group that ends (the totals follow its last function).
    struct Total {
        const char* caption;
        db::Query& count;
        const char* field;
    };
    const Total totals[] = {
        {"Reações de Abertura:", q.qryTotalReacaoAbert, "totalReacaoAutoAbertura"},
        {"Condições de Execução:", q.qryTotalCondicaoExec, "totalCondicaoExecucao"},
        {"Reações de Fechamento:", q.qryTotalReacaoFecha, "totalReacaoAutoFechamento"},
        {"Regras:", q.qryTotalRegra, "totalRegra"},
    };
    // Height 5*kLine+8: the caption sits at y 4 and the four totals at 4+kLine through 4+4*kLine,
    // so the last one ends at 4+5*kLine, 4 units above the band's bottom.
    Band& foot = r->addGroupFooter(grupo, 5 * kLine + 8);
    foot.frame = report::Frame::topLine();
    foot.label({0, 4, 60, kLine}, QStringLiteral("Totais:")).setBold();
    qreal y = 4 + kLine;
    for (const Total& t : totals) {
        foot.label({20, y, 130, kLine}, QString::fromUtf8(t.caption));
        foot.dataText({150, y, 60, kLine}, t.count, QString::fromLatin1(t.field)).setAlignment(Qt::AlignRight);
        y += kLine;
    }
    return r;
}

} // namespace rel::reports
