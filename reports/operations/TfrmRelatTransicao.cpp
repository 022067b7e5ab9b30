/*
 * Builds the transition table. kDesigned is the designed statement, and its comment line just
 * before ORDER BY is the placeholder. CarregaQryTransicao swaps that placeholder for the model
 * condition and opens qryTransicao with the declared fields. TfrmRelatTransicao then groups the
 * open query by model id, a new page each, and by class number, with one detail line per
 * transition and its programmable function.
 */
#include "reports/operations/TfrmRelatTransicao.h"

#include "reports/frame/PageFrame.h"
#include "reports/tracking/TrackingCells.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;

namespace {

const char kDesigned[] = R"sql(SELECT MTDT.IdModTransicao,
     MTDT.Idtransicao,
     MTDT.IdFuncProg,
     GFP.IdGrupoFuncProg,
     MT.Descricao AS DescricaoModelo,
     CL.Classe,
     CL.Descricao AS DescricaoClasse,
     DT.Descricao AS DescricaoTransicao,
     GFP.Descricao + ': ' + FP.Descricao AS DescricaoFP
FROM tModTransicao_Def_Transicao AS MTDT
INNER JOIN tDef_Transicao AS DT ON MTDT.IdTransicao = DT.IdTransicao
INNER JOIN tModTransicao AS MT ON MTDT.IdModTransicao = MT.IdModTransicao
INNER JOIN tFuncProg AS FP ON MTDT.IdFuncProg = FP.IdFuncProg
INNER JOIN tDef_ClasseTransicao AS CL ON DT.Classe = CL.Classe
INNER JOIN tGrupoFuncProg AS GFP ON FP.IdGrupoFuncProg = GFP.IdGrupoFuncProg
-- adicionar código em tempo de execução 
ORDER BY MT.Descricao, CL.Descricao, DT.Descricao)sql";

// Types and text lengths of the nine selected columns, in select order. DescricaoFP is the group
// description, ": " and the function description joined.
std::vector<db::FieldDef> declaredFields()
{
    using db::FieldKind;
    return {
        typedField("IdModTransicao", FieldKind::Integer), typedField("Idtransicao", FieldKind::Integer),
        typedField("IdFuncProg", FieldKind::Integer), typedField("IdGrupoFuncProg", FieldKind::SmallInt),
        textField("DescricaoModelo", 50), typedField("Classe", FieldKind::Integer), textField("DescricaoClasse", 50),
        textField("DescricaoTransicao", 50), textField("DescricaoFP", 102),
    };
}

// The designed text goes with the name; CarregaQryTransicao later replaces only its placeholder
// line.
db::Query& qryTransicao(TDMprincipal& dm) { return dm.query(QStringLiteral("qryTransicao"), kQryTransicao()); }

// The two columns: transition, and group ": " function (up to 102
// characters, wrapped).
constexpr qreal kTransicaoX = 20, kTransicaoWidth = 250;
constexpr qreal kFuncaoX = 280, kFuncaoWidth = 438;

} // namespace

const QString& kQryTransicao()
{
    static const QString text = QString::fromUtf8(kDesigned);
    return text;
}

data::BuildResult CarregaQryTransicao(TDMprincipal& dm)
{
    // The lcmb_modelo key is used as an integer. Any value of -1 or below leaves the placeholder
    // line empty and lists every model, while 7 becomes "WHERE MTDT.IdModTransicao = 7".
    const int modelo = dm.criteria().lcmb_modelo();
    db::Query& q = qryTransicao(dm);
    q.declareFields(declaredFields());
    return data::CarregaQry(dm, {
        .query = q,
        .sql = data::Sql::replaceLine(kQryTransicaoFiltroLine,
                                      modelo > -1 ? QStringLiteral("WHERE MTDT.IdModTransicao = %1").arg(modelo) : QString()),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Transições de Rastreador' com os valores digitados na Seleção."),
    });
}

std::shared_ptr<report::Report> TfrmRelatTransicao(TDMprincipal& dm)
{
    db::Query& q = qryTransicao(dm);
    auto r = newReportForm(QStringLiteral("Transições do Rastreador"), q);
    declareFrame(*r, dm, {.form = "TfrmRelatTransicao", .title = QStringLiteral("TRANSIÇÕES DO RASTREADOR")});

    // Each model starts a page.
    Band& modelo = r->addGroup(QStringLiteral("qryTransicao.IdModTransicao"), kLine + 6, /*forceNewPage=*/true);
    modelo.label({0, 2, 45, kLine}, QStringLiteral("Modelo:")).setBold();
    modelo.dataText({45, 2, 673, kLine}, q, QStringLiteral("DescricaoModelo")).setBold();

    // Grouped by class number: two classes with one description are two groups.
    Band& classe = r->addGroup(QStringLiteral("qryTransicao.Classe"), 2 * kLine + 8);
    classe.frame = report::Frame{.top = true, .bottom = true};
    classe.label({0, 2, 45, kLine}, QStringLiteral("Classe:")).setBold();
    classe.dataText({45, 2, 673, kLine}, q, QStringLiteral("DescricaoClasse")).setBold();
    classe.label({kTransicaoX, kLine + 4, kTransicaoWidth, kLine}, QStringLiteral("Transição")).setBold();
    classe.label({kFuncaoX, kLine + 4, kFuncaoWidth, kLine}, QStringLiteral("Função Programável")).setBold();

    Band& det = r->addBand(BandKind::Detail, kLine);
    // Both detail cells word-wrap within their 250- and 438-unit widths.
    det.dataText({kTransicaoX, 0, kTransicaoWidth, kLine}, q, QStringLiteral("DescricaoTransicao")).setWordWrap(true);
    det.dataText({kFuncaoX, 0, kFuncaoWidth, kLine}, q, QStringLiteral("DescricaoFP")).setWordWrap(true);
    return r;
}

} // namespace rel::reports
