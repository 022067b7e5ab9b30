/*
 * Builds the report of signal changes between proprietary centrals. CarregaTrocaSinalCM joins
 * kBase, the optional carrier and vehicle conditions and kFim into one statement for
 * qryTrocaSinalCM, and opens it with the Date1/Date2 period. TfrmTestesComunicacao-style layout is
 * not used here: TfrmRelatTrocaSinalCM lays out a landscape page whose header shows this central's
 * name, refreshed at each page start, over five columns that also shape the detail line.
 */
#include "reports/operations/TfrmRelatTrocaSinalCM.h"

#include "reports/frame/PageFrame.h"
#include "reports/tracking/TrackingCells.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;

namespace {

// Only code 149 is kept, so every cause comes from dbo.GetEvtLogistico; the
// other branches of the CASE never apply.
const char kBase[] = R"sql(  select   te.IdTerminal,   tv.Veiculo,   tr.transportadora,   te.DataHoraRec,   te.evento,   te.codmsg,   descricao = cast(               case te.CodMsg                    when 148 then 'Exceção: ' + dbo.GetOcorrencia(te.Ocorrencia, TE.IdTerminal)                    when 149 then dbo.GetEvtLogistico(te.Evento, te.ComplementoEvt, te.DescComplEvt)                    else (select descricao from tmensagem with (NOLOCK) where codmsg = te.codmsg)               end as varchar(200))  from tExcecao as te with (NOLOCK)    inner join tVeiculo AS tv  with (NOLOCK)          on te.IdTerminal = tv.IdTerminal    inner join tTransp as tr with (NOLOCK)          on tv.IDTransp = tr.IDTransp    inner join tMensagem M  with (NOLOCK)          on  te.CodMsg = M.CodMsg    inner join tTeleevento tevt with (NOLOCK)          on te.idsequencia = tevt.idsequencia    where    te.excecao = 2 and )sql";
// kBase ends in "and " and each optional condition ends in "AND ", so kFim always starts a new
// term. With both boxes "*" the text reads "te.excecao = 2 and te.DatahoraRec between ...".
const char kFim[] = R"sql(        te.DatahoraRec between :Date1 and :Date2 and         M.sentido = 'TE' and         (te.evento in (514, 515, 516, 517, 518, 519, 520) and te.codmsg = 149)  order by te.DataHoraRec desc )sql";

std::vector<db::FieldDef> declaredFields()
{
    using db::FieldKind;
    return {
        typedField("IdTerminal", FieldKind::Integer), textField("Veiculo", 20),
        typedField("DataHoraRec", FieldKind::DateTime), typedField("evento", FieldKind::Integer),
        typedField("codmsg", FieldKind::Integer), textField("descricao", 200), textField("transportadora", 50),
    };
}

// No text is given here; the whole statement is supplied at each load.
db::Query& qryTrocaSinalCM(TDMprincipal& dm) { return dm.query(QStringLiteral("qryTrocaSinalCM")); }

// One column: its left edge and slot width on the landscape page, its header caption and its query
// field. The printed cell is 5 units narrower than the slot.
struct Column {
    qreal x, width;
    const char* title;
    const char* field;
};
// A4 landscape.
constexpr Column kColumns[] = {
    {0, 90, "Nº de Série", "IdTerminal"},
    {90, 230, "Transportadora", "transportadora"},
    {320, 130, "Veículo", "Veiculo"},
    {450, 130, "Recepção", "DataHoraRec"},
    {580, 467, "Causa", "descricao"},
};

} // namespace

data::BuildResult CarregaTrocaSinalCM(TDMprincipal& dm)
{
    const data::Criteria& c = dm.criteria();
    db::Query& q = qryTrocaSinalCM(dm);
    q.declareFields(declaredFields());
    // dataInicial and dataFinal name the statement's own period parameters, Date1 and Date2.
    return data::CarregaQry(dm, {
        .query = q,
        .sql = data::Sql::composed(QString::fromUtf8(kBase)
                                   + data::unlessAll(c.CmbBxTransp(), QStringLiteral("tr.Transportadora = :Transp AND "))
                                   + data::unlessAll(c.CmbBxVeiculo(), QStringLiteral("tv.Veiculo = :Veic AND "))
                                   + QString::fromUtf8(kFim)),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Troca de Sinal em Centrais Múltiplas' com os valores digitados na Seleção"),
        .dataInicial = QStringLiteral("Date1"),
        .dataFinal = QStringLiteral("Date2"),
    });
}

std::shared_ptr<report::Report> TfrmRelatTrocaSinalCM(TDMprincipal& dm)
{
    db::Query& q = qryTrocaSinalCM(dm);
    auto r = newReportForm(QStringLiteral("Troca de Sinal em Centrais Proprietárias"), q);
    // QRLCentral, declared below the frame's lines; filled at every page start.
    auto central = std::make_shared<report::Control*>();
    // The page-start hook reads *central, which starts as a null pointer and is set only after
    // declareFrame returns the header band, so it must hold the label before the report runs. The
    // hook captures dm by reference, so the data module must outlive the report.
    Band& head = declareFrame(*r, dm, {.form = "TfrmRelatTrocaSinalCM",
                                       .title = QStringLiteral("TROCA DE SINAL EM CENTRAIS PROPRIETÁRIAS"),
                                       .orientation = report::PageSetup::Orientation::Landscape,
                                       .headerHeight = 2 * kLine + 6,
                                       .alsoAtPageStart = [&dm, central] { (*central)->caption = dm.NomeCentral(); }});
    head.frame = report::Frame{.bottom = true};
    head.label({0, kHeaderTop, 120, kLine}, QStringLiteral("Central Proprietária:")).setBold();
    *central = &head.label({120, kHeaderTop, 400, kLine}, {}).setName(QStringLiteral("QRLCentral"));
    // Column captions sit on the header's second line at kHeaderTop+kLine+4. Detail cells share
    // each column's x and width and wrap long text, mostly the cause.
    Band& det = r->addBand(BandKind::Detail, kLine);
    for (const Column& c : kColumns) {
        head.label({c.x, kHeaderTop + kLine + 4, c.width - 5, kLine}, QString::fromUtf8(c.title)).setBold();
        det.dataText({c.x, 0, c.width - 5, kLine}, q, QString::fromLatin1(c.field)).setWordWrap(true);
    }
    return r;
}

} // namespace rel::reports
