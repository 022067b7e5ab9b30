/*
 * Builds the communication-test report. CarregaQryTestesComunicacao joins kBase, an optional
 * carrier condition and the carrier order into one statement for QryTestesComunicacao, and opens
 * it with the data1/data2 period. TfrmTestesComunicacao lays the result out landscape, a page per
 * carrier, with each test on two lines. The SQL itself produces the communication kind and each
 * network result as text, so the layout only places fields. Only tests on terminals that
 * tUsuarioVeiculo links to the :IdUsuario parameter appear.
 */
#include "reports/operations/TfrmTestesComunicacao.h"

#include "reports/frame/PageFrame.h"
#include "reports/tracking/TrackingCells.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;

namespace {

// The kind of communication comes from the tracker type's decimal digits
// (units 4: two cellular networks; tens 6: satellite by D+/D2, 8: by
// Iridium); each network result from its code; a test without operator id
// names "Usuário desconhecido".
const char kBase[] = R"sql(select ta.Transportadora, TV.Veiculo, TR.NomeRastreador, TV.IdTerminal, TV.Versao, DataHoraInicio, DataHoraFim, TipoComunicacao = case TV.Rastreador % 10  when 4 then case (TV.Rastreador % 100) / 10 when 6 then 'Duas redes celular e satélite (D+/D2)' when 8 then 'Duas redes celular e satélite (Iridium)' else        'Duas redes celular' end  else case (TV.Rastreador % 100) / 10 when 6 then 'Uma rede celular e satélite (D+/D2)' when 8 then 'Uma rede celular e satélite (Iridium)' else        'Uma rede celular' end  end, TesteCel1 = case TesteCel1  when 0 then 'OK' when 1 then 'Erro' when 2 then 'Em Andamento' when 3 then 'Não Realizado' when 4 then 'Não se aplica' when 5 then 'Não Selecionado' else        '' end, TesteCel2 = case TesteCel2  when 0 then 'OK' when 1 then 'Erro' when 2 then 'Em Andamento' when 3 then 'Não Realizado' when 4 then 'Não se aplica' when 5 then 'Não Selecionado' else        '' end, TesteSat = case TesteSat  when 0 then 'OK' when 1 then 'Erro' when 2 then 'Em Andamento' when 3 then 'Não Realizado' when 4 then 'Não se aplica' when 5 then 'Não Selecionado' else        '' end, OC.Descricao, NomeUsuario = case isnull(tt.IdUsuario,-1)  when -1 then 'Usuário desconhecido' else tu.Nome  end from tTesteComunicacao as tt inner join tVeiculo TV with (NOLOCK) on TV.IdTerminal = tt.IdTerminal inner join tUsuarioVeiculo UV with (NOLOCK) on tt.IdTerminal = UV.IdTerminal and UV.IdUsuario = :IdUsuario inner join tOcorrencia OC with (NOLOCK) on tt.Status = OC.IdOcorrencia inner join tRastreador TR with (NOLOCK) on TR.Rastreador = TV.Rastreador left join  tUsuario tu with (NOLOCK) on tt.IdUsuario = tu.IdUsuario left join tTransp as ta on tt.IdTransp = ta.IdTransp where DataHoraInicio between :data1 and :data2 )sql";

// Thirteen declared fields, one per selected column. The three result fields hold the texts the
// CASE gives for codes 0 to 5, or an empty text for any other code.
std::vector<db::FieldDef> declaredFields()
{
    using db::FieldKind;
    return {
        textField("Veiculo", 20), textField("NomeRastreador", 25), typedField("IdTerminal", FieldKind::Integer),
        textField("Versao", 10), typedField("DataHoraInicio", FieldKind::DateTime),
        typedField("DataHoraFim", FieldKind::DateTime), textField("TipoComunicacao", 39), textField("TesteCel1", 15),
        textField("TesteCel2", 15), textField("TesteSat", 15), textField("Descricao", 200),
        textField("NomeUsuario", 50), textField("Transportadora", 50),
    };
}

// No text is given here; kBase and its conditions are supplied whole at each load.
db::Query& QryTestesComunicacao(TDMprincipal& dm) { return dm.query(QStringLiteral("QryTestesComunicacao")); }

// Columns (A4 landscape): name / serial, version, model / kind, start /
// end, state of the test over the three network results, operator.
struct Column {
    qreal x, width;
};
// kEstado spans the three network columns: 545 + 3*115 = 890, which is where kOperador starts. The
// rows end at 890 + 157 = 1047.
constexpr Column kNome{0, 125}, kVersao{125, 60}, kModelo{185, 235}, kInicio{420, 125}, kEstado{545, 345},
    kOperador{890, 157};
constexpr qreal kRedeWidth = 115;

// A cell is its column's slot less a 5-unit gap, lines*kLine tall.
QRectF cell(const Column& c, qreal y, qreal lines = 1) { return {c.x, y, c.width - 5, lines * kLine}; }
// The network column index runs from 0 to 2 inside kEstado; index 2 starts at 545 + 2*115 = 775
// and is 110 wide.
QRectF rede(int index, qreal y) { return {kEstado.x + index * kRedeWidth, y, kRedeWidth - 5, kLine}; }

} // namespace

// For communication kind, tracker type 364 gives 364 % 10 = 4 and (364 % 100) / 10 = 6, so "Duas
// redes celular e satélite (D+/D2)". Type 381 gives 1 and 8, so "Uma rede celular e satélite
// (Iridium)".
data::BuildResult CarregaQryTestesComunicacao(TDMprincipal& dm)
{
    db::Query& q = QryTestesComunicacao(dm);
    q.declareFields(declaredFields());
    return data::CarregaQry(dm, {
        .query = q,
        .sql = data::Sql::composed(QString::fromUtf8(kBase)
                                   + data::unlessAll(dm.criteria().CmbBxTransp(), QStringLiteral(" and ta.Transportadora = :Transp "))
                                   + QStringLiteral(" order by ta.Transportadora, tt.NomeRastreador")),
        .errorPrefix = QStringLiteral("Erro:CarregaQryTestesComunicacao:"),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Testes de Comunicação' com os valores digitados na Seleção."),
        .dataInicial = QStringLiteral("data1"),
        .dataFinal = QStringLiteral("data2"),
    });
}

std::shared_ptr<report::Report> TfrmTestesComunicacao(TDMprincipal& dm)
{
    db::Query& q = QryTestesComunicacao(dm);
    auto r = newReportForm(QStringLiteral("Testes de Comunicação"), q);
    Band& head = declareFrame(*r, dm, {.form = "TfrmTestesComunicacao", .title = QStringLiteral("TESTES DE COMUNICAÇÃO"),
                                       .orientation = report::PageSetup::Orientation::Landscape,
                                       .carrierCaption = QStringLiteral("Transportadora:"),
                                       .headerHeight = 4 * kLine + 6});
    head.frame = report::Frame{.bottom = true};
    // The carrier of the row at which the page starts.
    head.label({0, kHeaderTop, 85, kLine}, QStringLiteral("Transportadora:")).setBold();
    head.dataText({85, kHeaderTop, 400, kLine}, q, QStringLiteral("Transportadora")).setBold();
    // Two caption rows sit under the carrier line, 6 units lower: h1 labels the detail's first
    // line and h2 its second.
    const qreal h1 = kHeaderTop + kLine + 6, h2 = h1 + kLine;
    head.label(cell(kNome, h1), QStringLiteral("Nome")).setBold();
    head.label(cell(kNome, h2), QStringLiteral("Número de Série")).setBold();
    head.label(cell(kVersao, h1), QStringLiteral("Versão")).setBold();
    head.label(cell(kModelo, h1), QStringLiteral("Modelo")).setBold();
    head.label(cell(kModelo, h2), QStringLiteral("Comunicação")).setBold();
    head.label(cell(kInicio, h1), QStringLiteral("Início")).setBold();
    head.label(cell(kInicio, h2), QStringLiteral("Final")).setBold();
    head.label(cell(kEstado, h1), QStringLiteral("Estado do Teste")).setBold();
    head.label(rede(0, h2), QStringLiteral("Rede 1")).setBold();
    head.label(rede(1, h2), QStringLiteral("Rede 2")).setBold();
    head.label(rede(2, h2), QStringLiteral("Satélite")).setBold();
    head.label(cell(kOperador, h1), QStringLiteral("Operador")).setBold();

    // Each carrier starts a page; the group band itself prints nothing.
    r->addGroup(QStringLiteral("QryTestesComunicacao.Transportadora"), 0, /*forceNewPage=*/true);

    // The forced page per carrier keeps the header's carrier, taken from the page's first row,
    // valid for the whole page. The detail band is 2*kLine+4 tall, with its lines at 0 and kLine
    // matching header rows h1 and h2.
    Band& det = r->addBand(BandKind::Detail, 2 * kLine + 4);
    det.dataText(cell(kNome, 0), q, QStringLiteral("Veiculo"));
    det.dataText(cell(kVersao, 0), q, QStringLiteral("Versao"));
    det.dataText(cell(kModelo, 0), q, QStringLiteral("NomeRastreador"));
    det.dataText(cell(kInicio, 0), q, QStringLiteral("DataHoraInicio"));
    det.dataText(cell(kEstado, 0), q, QStringLiteral("Descricao"));
    det.dataText(cell(kOperador, 0), q, QStringLiteral("NomeUsuario"));
    // Second line: serial number, communication kind, end time, and the three results under Rede
    // 1, Rede 2 and Satélite.
    det.dataText(cell(kNome, kLine), q, QStringLiteral("IdTerminal"));
    det.dataText(cell(kModelo, kLine), q, QStringLiteral("TipoComunicacao"));
    det.dataText(cell(kInicio, kLine), q, QStringLiteral("DataHoraFim"));
    det.dataText(rede(0, kLine), q, QStringLiteral("TesteCel1"));
    det.dataText(rede(1, kLine), q, QStringLiteral("TesteCel2"));
    det.dataText(rede(2, kLine), q, QStringLiteral("TesteSat"));
    return r;
}

} // namespace rel::reports
