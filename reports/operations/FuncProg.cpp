/*
 * Sets up the programmable-function query family on the data module, loads it for the chosen group
 * and function, and declares the heading bands the two reports share. funcProgQueries fetches each
 * query by name and, the first time only, declares its fields and links it to its master:
 * qryFuncProg at the top, qryRegra under it, each rule's test conditions and reactions under
 * qryRegra, and the function-level lists and group counts directly under qryFuncProg.
 * CarregaQryFuncProg must run before a report prints. It closes qryFuncProg, writes the filter
 * into its placeholder line and then opens the family with masters ahead of their details. The two
 * declare functions only add bands and never touch the data.
 */
#include "reports/operations/FuncProg.h"

#include "reports/frame/PageFrame.h"
#include "reports/tracking/TrackingCells.h"

namespace rel::reports {

namespace {

// The SQL comment line is the placeholder that CarregaQryFuncProg overwrites with the WHERE
// clause, or with an empty line when no group is chosen. It sits at index 6 counting from 0, which
// is the value of kQryFuncProgFiltroLine, so adding or removing a line above it would put the
// filter in the wrong place.
const char kFuncProgDesigned[] = R"sql(SELECT GFP.IdGrupoFuncProg,
       GFP.Descricao AS DescricaoGrupo,
       FP.IdFuncProg,
       FP.Descricao AS DescricaoFP
FROM tGrupoFuncProg AS GFP
INNER JOIN tFuncProg AS FP ON GFP.IdGrupoFuncProg = FP.IdGrupoFuncProg
-- essa clausula é inserida dinamicamente
ORDER BY GFP.Descricao, FP.Descricao)sql";

// DescricaoCriterio is built by the database from Criterio and TempoValidacao. For example,
// Criterio 2 with TempoValidacao 30 gives 'Se por 30 segundos, TODAS as Condições de Teste forem
// verdadeiras, …', and any criterion other than 0, 1 or 2 falls to 'Critério não especificado'.
// funcProgQueries declares the column as 133 characters wide.
const char kQryRegra[] = R"sql(SELECT R.IdRegra,
       R.Descricao,
       R.IdFuncProg,
       R.Criterio,
       DescricaoCriterio = CASE R.Criterio
          WHEN 0 THEN 'Sempre executar as Reações Automátias (Não considerar Condições de Teste)'
          WHEN 1 THEN
             CASE R.TempoValidacao
                WHEN 0 THEN 'Se pelo menos uma das Condições de Teste for verdadeira, executar as Reações Automáticas'
                ELSE 'Se por ' + CAST(R.TempoValidacao AS VARCHAR) + ' segundos, PELO MENOS UMA das Condições de Teste for verdadeira, executar as Reações Automáticas'
             END
          WHEN 2 THEN
             CASE R.TempoValidacao
                WHEN 0 THEN 'Se todas as Condições de Teste forem verdadeiras, executar as Reações Automáticas'
                ELSE 'Se por ' + CAST(R.TempoValidacao AS VARCHAR) + ' segundos, TODAS as Condições de Teste forem verdadeiras, executar as Reações Automáticas'
             END
          ELSE 'Critério não especificado'
       END
FROM tRegra AS R
WHERE R.IdFuncProg = :IdFuncProg)sql";

// The operator is joined with LEFT JOIN, so a test condition whose operator has no tDef_Operador
// row is still listed, with an empty DescricaoOperador.
const char kQryCondTeste[] = R"sql(SELECT C.IdCondicao, C.Variavel, C.Operador,
       C.ValOperando1, C.ValOperando2, C.ValOperando3,
       V.Descricao AS DescricaoVariavel,
       O.Descricao AS DescricaoOperador
FROM tCondicaoTeste AS C
INNER JOIN tDef_Variavel AS V ON C.Variavel = V.Variavel
LEFT JOIN tDef_Operador AS O ON C.Operador = O.Operador
WHERE C.IdFuncProg = :IdFuncProg AND
      C.IdRegra = :IdRegra)sql";

// The automatic reactions of one rule, keyed by both the function and the rule. The rule comes
// from qryRegra's current row, which is this query's master.
const char kQryReacao[] = R"sql(SELECT RC.IdReacao, RC.ValParametro1, RC.ValParametro2, RC.ValParametro3,
       DR.Descricao AS DescricaoReacao
FROM tReacaoAuto AS RC
INNER JOIN tDef_Reacao AS DR ON RC.Reacao = DR.Reacao
WHERE RC.IdFuncProg = :IdFuncProg AND
      RC.IdRegra = :IdRegra)sql";

// Opening reactions belong to the function as a whole, so they are keyed by :IdFuncProg alone.
const char kQryReacaoAbert[] = R"sql(SELECT RA.IdReacao, RA.ValParametro1, RA.ValParametro2, RA.ValParametro3,
       DR.Descricao AS DescricaoReacao
FROM tReacaoAutoAbertura AS RA
INNER JOIN tDef_Reacao AS DR ON RA.Reacao = DR.Reacao
WHERE RA.IdFuncProg = :IdFuncProg)sql";

const char kQryReacaoFecha[] = R"sql(SELECT RF.IdReacao, RF.ValParametro1, RF.ValParametro2, RF.ValParametro3,
       DR.Descricao AS DescricaoReacao
FROM tReacaoAutoFechamento AS RF
INNER JOIN tDef_Reacao AS DR ON RF.Reacao = DR.Reacao
WHERE RF.IdFuncProg = :IdFuncProg)sql";

// Unlike kQryCondTeste, the operator is joined with INNER JOIN here, so an execution condition
// without a matching tDef_Operador row is left out of the list.
const char kQryCondExec[] = R"sql(SELECT CE.IdCondicao, CE.Variavel, CE.Operador,
       CE.ValOperando1, CE.ValOperando2, CE.ValOperando3,
       V.Descricao AS DescricaoVariavel,
       O.Descricao AS DescricaoOperador
FROM tCondicaoTesteExec AS CE
INNER JOIN tDef_Variavel AS V ON CE.Variavel = V.Variavel
INNER JOIN tDef_Operador AS O ON CE.Operador = O.Operador
WHERE CE.IdFuncProg = :IdFuncProg)sql";

// Each of the four count queries returns one row counting over every function of the current
// group. :IdGrupoFuncProg comes from qryFuncProg's current row.
const char kQryTotalReacaoAbert[] = R"sql(select totalReacaoAutoAbertura = count (*)
from tReacaoAutoAbertura as ra inner join tFuncProg as fp
    on ra.IdFuncProg = fp.IdFuncProg
where fp.IdGrupoFuncProg = :IdGrupoFuncProg)sql";

const char kQryTotalReacaoFecha[] = R"sql(select totalReacaoAutoFechamento = count (*)
from tReacaoAutoFechamento as ra inner join tFuncProg as fp
    on ra.IdFuncProg = fp.IdFuncProg
where fp.IdGrupoFuncProg = :IdGrupoFuncProg)sql";

const char kQryTotalCondicaoExec[] = R"sql(select totalCondicaoExecucao = count (*)
from tCondicaoTesteExec as ra inner join tFuncProg as fp
    on ra.IdFuncProg = fp.IdFuncProg
where fp.IdGrupoFuncProg = :IdGrupoFuncProg)sql";

const char kQryTotalRegra[] = R"sql(select totalRegra = count (*)
from tRegra as ra inner join tFuncProg as fp
    on ra.IdFuncProg = fp.IdFuncProg
where fp.IdGrupoFuncProg = :IdGrupoFuncProg)sql";

// Field declarations of the condition and reaction queries (both condition
// queries, and the three reaction queries, share theirs).
std::vector<db::FieldDef> conditionFields()
{
    using db::FieldKind;
    // Eight columns: three small-integer codes, three operand texts of up to 255 characters, and
    // two descriptions of up to 50 characters.
    return {
        typedField("IdCondicao", FieldKind::SmallInt), typedField("Variavel", FieldKind::SmallInt),
        typedField("Operador", FieldKind::SmallInt), textField("ValOperando1", 255), textField("ValOperando2", 255),
        textField("ValOperando3", 255), textField("DescricaoVariavel", 50), textField("DescricaoOperador", 50),
    };
}

// Five columns: a small-integer id, three parameter texts of up to 255 characters, and a
// description of up to 50 characters.
std::vector<db::FieldDef> reactionFields()
{
    using db::FieldKind;
    return {
        typedField("IdReacao", FieldKind::SmallInt), textField("ValParametro1", 255), textField("ValParametro2", 255),
        textField("ValParametro3", 255), textField("DescricaoReacao", 50),
    };
}

// Returns the data module's query of that name. It links the query to `master` and declares its
// fields only when the query is not yet linked to that master, so later calls from each report
// build and each load change nothing.
db::Query& detail(data::TDMprincipal& dm, const char* name, const char* text, db::Query& master,
                  std::vector<db::FieldDef> fields = {})
{
    db::Query& q = dm.query(QString::fromLatin1(name), QString::fromUtf8(text));
    if (q.master() != &master) {
        q.setMaster(&master);
        // The count queries pass no fields, so nothing is declared for them.
        if (!fields.empty())
            q.declareFields(std::move(fields));
    }
    return q;
}

} // namespace

const QString& kQryFuncProg()
{
    // Built once, on the first call. The filter is written into the query's own copy of the lines,
    // so this text keeps its empty placeholder.
    static const QString text = QString::fromUtf8(kFuncProgDesigned);
    return text;
}

FuncProgQueries funcProgQueries(data::TDMprincipal& dm)
{
    using db::FieldKind;
    db::Query& funcProg = dm.query(QStringLiteral("qryFuncProg"), kQryFuncProg());
    // Only a query that has no declared fields yet gets them, so a second call leaves qryFuncProg
    // as it is.
    if (funcProg.declaredFields().empty())
        funcProg.declareFields({typedField("IdGrupoFuncProg", FieldKind::SmallInt), textField("DescricaoGrupo", 50),
                                typedField("IdFuncProg", FieldKind::Integer), textField("DescricaoFP", 50)});
    // qryRegra has to exist before the rule-level details, which take it as their master. The
    // function-level details take funcProg instead.
    db::Query& regra = detail(dm, "qryRegra", kQryRegra, funcProg,
                              {typedField("IdRegra", FieldKind::Integer), textField("Descricao", 50),
                               typedField("IdFuncProg", FieldKind::Integer), textField("DescricaoCriterio", 133),
                               typedField("Criterio", FieldKind::SmallInt)});
    return {
        .qryFuncProg = funcProg,
        .qryRegra = regra,
        .qryCondTeste = detail(dm, "qryCondTeste", kQryCondTeste, regra, conditionFields()),
        .qryReacao = detail(dm, "qryReacao", kQryReacao, regra, reactionFields()),
        .qryReacaoAbert = detail(dm, "qryReacaoAbert", kQryReacaoAbert, funcProg, reactionFields()),
        .qryReacaoFecha = detail(dm, "qryReacaoFecha", kQryReacaoFecha, funcProg, reactionFields()),
        .qryCondExec = detail(dm, "qryCondExec", kQryCondExec, funcProg, conditionFields()),
        .qryTotalReacaoAbert = detail(dm, "qryTotalReacaoAbert", kQryTotalReacaoAbert, funcProg),
        .qryTotalReacaoFecha = detail(dm, "qryTotalReacaoFecha", kQryTotalReacaoFecha, funcProg),
        .qryTotalCondicaoExec = detail(dm, "qryTotalCondicaoExec", kQryTotalCondicaoExec, funcProg),
        .qryTotalRegra = detail(dm, "qryTotalRegra", kQryTotalRegra, funcProg),
    };
}

data::BuildResult CarregaQryFuncProg(data::TDMprincipal& dm)
{
    const FuncProgQueries q = funcProgQueries(dm);
    const data::Criteria& c = dm.criteria();
    // Not caught: a failure here reaches the default error display.
    q.qryFuncProg.close();
    // Stays empty when no group is chosen, which blanks the placeholder line and lists every
    // group.
    QString filtro;
    // -1 means that nothing is chosen, and 0 counts as a real key. The function key is used only
    // inside a chosen group. For example, grupo 3 with funcao 12 gives "WHERE GFP.IdGrupoFuncProg
    // = 3 AND FP.IdFuncProg = 12", while grupo -1 ignores funcao.
    if (const int grupo = c.lcmb_grupo(); grupo > -1) {
        // The keys go into the text only as integers formatted here.
        filtro = QStringLiteral("WHERE GFP.IdGrupoFuncProg = ") + QString::number(grupo);
        if (const int funcao = c.lcmb_funcprog(); funcao > -1)
            filtro += QStringLiteral(" AND FP.IdFuncProg = ") + QString::number(funcao);
    }
    // Runs only after close() above, so the new text takes effect on the next open.
    q.qryFuncProg.sql()[kQryFuncProgFiltroLine] = filtro;
    try {
        // Masters open before their details: qryFuncProg first, and qryRegra before qryCondTeste
        // and qryReacao. The first failure stops the loop.
        for (db::Query* query : {&q.qryFuncProg, &q.qryReacaoAbert, &q.qryCondExec, &q.qryRegra, &q.qryCondTeste,
                                 &q.qryReacao, &q.qryReacaoFecha, &q.qryTotalReacaoAbert, &q.qryTotalReacaoFecha,
                                 &q.qryTotalCondicaoExec, &q.qryTotalRegra})
            query->open();
    } catch (const std::exception& e) {
        dm.messages().information(QStringLiteral("Erro: CarregaQryFuncProg: ") + QString::fromUtf8(e.what()));
        return data::BuildResult::failed();
    }
    return data::BuildResult::rows();
}

report::Band& declareFuncProgGroups(report::Report& report, db::Query& qryFuncProg, bool functionPage)
{
    using report::Band;
    // Groups on IdGrupoFuncProg, so every change of group breaks to a new page.
    Band& grupo = report.addGroup(QStringLiteral("qryFuncProg.IdGrupoFuncProg"), kLine + 6, /*forceNewPage=*/true);
    grupo.label({0, 2, 90, kLine}, QStringLiteral("Nome do Grupo:")).setBold();
    grupo.dataText({90, 2, 400, kLine}, qryFuncProg, QStringLiteral("DescricaoGrupo")).setBold();
    // The function heading starts a page only when `functionPage` is set, and only then does it
    // get the top rule line.
    Band& funcao = report.addGroup(QStringLiteral("qryFuncProg.IdFuncProg"), kLine + 6, functionPage);
    if (functionPage)
        funcao.frame = report::Frame::topLine();
    funcao.label({0, 3, 120, kLine}, QStringLiteral("Função Programável:")).setBold();
    funcao.dataText({122, 3, 400, kLine}, qryFuncProg, QStringLiteral("DescricaoFP")).setBold();
    return grupo;
}

report::Band& declareRegras(report::Report& report, db::Query& qryRegra, qreal height)
{
    // One band per rule of the current function, `height` tall so the caller can place more lines
    // under the name.
    report::Band& regra = report.addSubDetail(qryRegra, height);
    regra.printIfEmpty = true; // a function without rules prints one empty block
    regra.label({20, 0, 45, kLine}, QStringLiteral("Regra:")).setBold();
    regra.dataText({65, 0, 500, kLine}, qryRegra, QStringLiteral("Descricao"));
    return regra;
}

} // namespace rel::reports
