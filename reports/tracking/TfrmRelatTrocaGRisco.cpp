/*
 * Builds the "Status Troca de Gerenciadora" report on risk-manager hand-over events.
 * CarregaTrocaGRisco composes the whole query text in code, from a fixed head, optional carrier
 * and vehicle filters and the date range, and opens it. In the report, the emission cell's print
 * handler decodes the row's event complement through TextStatus and writes the captions of four
 * label cells. TextStatus reads two-digit codes at fixed positions of the complement and resolves
 * risk-manager names through RiskManagerLookups. That object caches each answer and is emptied
 * when page 1 starts.
 */
#include "reports/tracking/TfrmRelatTrocaGRisco.h"

#include "reports/frame/CellHandlers.h"
#include "reports/frame/PageFrame.h"
#include "reports/tracking/TrackingCells.h"
#include "vocab/CodeText.h"
#include "vocab/Conversion.h"
#include "vocab/Formatting.h"
#include "vocab/Technology.h"

#include <optional>
#include <span>

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;

namespace {

// The fixed head of the text; it ends with "AND" and a blank.
const char kHead[] =
    "select distinct t3.Transportadora, t2.Veiculo, t1.DataHoraEm, t1.DataHoraRec, t1.Latitude, t1.Longitude, "
    "t1.ComplementoEvt, Base = isnull(tb.Descricao, '-'), ID_BASE = 'ID de Base ' + "
    "cast(dbo.hextoint(substring(t1.complementoevt,9,8)) as varchar(20)), t2.IdTerminal as IDTERMINAL from "
    "tTeleEvento t1 with (NOLOCK) left  join tVeiculo t2 with (NOLOCK)        on t2.IDTerminal = t1.IDTerminal inner "
    "join tUsuarioVeiculo tu on t2.IdTerminal = tu.IdTerminal and tu.Idusuario = :IdUsuario left  join tTransp t3      "
    "   on t2.IDTransp = t3.IDTransp left  join tGRisco tb         on dbo.hextoint(substring(t1.complementoevt,9,8)) = "
    "tb.IdBase where t1.Evento in (68,69,70) AND ";

// ID_BASE is 31 wide: the 11 characters of "ID de Base " plus the varchar(20) of the number.
std::vector<db::FieldDef> declaredFields()
{
    using db::FieldKind;
    return {
        textField("Transportadora", 50), textField("Veiculo", 20), typedField("DataHoraEm", FieldKind::DateTime),
        typedField("DataHoraRec", FieldKind::DateTime), typedField("Latitude", FieldKind::Float),
        typedField("Longitude", FieldKind::Float), textField("ComplementoEvt", 100), textField("Base", 50),
        textField("ID_BASE", 31), typedField("IDTERMINAL", FieldKind::Integer),
    };
}

// Registered with no designed text; CarregaTrocaGRisco supplies the full text on each load.
db::Query& QryTroca(TDMprincipal& dm) { return dm.query(QStringLiteral("QryTroca")); }

// A two-character decimal code of the complement at `position` (from 1):
// 0 when the complement is too short to hold it; its characters when they
// do not read as a number.
struct Code {
    std::optional<int> value;
    QString raw;
};

// Position counts from 1. Example: "000102" at position 3 reads "01", value 1. A complement of
// length 3 is shorter than 4, so position 3 gives value 0 and an empty raw.
Code codeAt(const QString& complement, int position)
{
    if (complement.size() < position + 1)
        return {0, {}};
    const QString raw = complement.mid(position - 1, 2);
    // When TryInteger yields no number, value stays empty and raw keeps the two characters.
    return {vocab::TryInteger(raw), raw};
}

// The result columns of a completed hand-over; codes not listed print
// nothing.
constexpr vocab::CodeText kDisconnections[] = {
    {0, u"Falha na Desconexão"}, {1, u"Desconexão Bem-Sucedida"}, {2, u"Desconexão Forçada"},
};
constexpr vocab::CodeText kConnections[] = {
    {1, u"Conexão Bem-Sucedida"}, {2, u"Conexão pelo Operador da Nova Gerenciadora de Risco"}, {3, u"Falha na Conexão"},
};

QString resultText(std::span<const vocab::CodeText> table, const Code& code)
{
    // A number missing from the table prints nothing, and a code that does not read as a number
    // prints its raw characters. A too-short complement yields value 0, which kDisconnections
    // resolves to "Falha na Desconexão" and kConnections to nothing.
    return code.value ? vocab::FindCodeText(table, *code.value).value_or(QString()) : code.raw;
}

// Left edge and width of the six columns (A4 landscape).
struct Column {
    qreal x, width;
};
enum Col { Emissao, Coordenadas, Troca, Desconexao, Conexao, Comunicando };
// The disconnection column has no heading on the page but still takes its own width.
constexpr Column kColumns[] = {{0, 104}, {108, 70}, {182, 290}, {476, 150}, {630, 200}, {834, 212}};

// Example: cell(Comunicando, 0, 2) starts at x 834, is 212 wide and two kLine tall.
QRectF cell(Col column, int line, int lines = 1)
{
    return {kColumns[column].x, line * kLine, kColumns[column].width, lines * kLine};
}

} // namespace

// The first request for a base id goes through vocab::RiskManagerName on the connection; later
// rows with the same id reuse the cached name.
QString RiskManagerLookups::name(std::int32_t baseId)
{
    auto it = names_.find(baseId);
    if (it == names_.end())
        it = names_.emplace(baseId, vocab::RiskManagerName(baseId, connection_)).first;
    return it->second;
}

// The same caching per terminal id, through vocab::LastBaseIdOfTerminal, so rows of one terminal
// look it up once.
std::int32_t RiskManagerLookups::lastBaseOf(std::int32_t terminalId)
{
    auto it = lastBases_.find(terminalId);
    if (it == lastBases_.end())
        it = lastBases_.emplace(terminalId, vocab::LastBaseIdOfTerminal(terminalId, connection_)).first;
    return it->second;
}

// Empties both caches so that the next run looks everything up afresh.
void RiskManagerLookups::clear()
{
    names_.clear();
    lastBases_.clear();
}

// Turns one row into the four column texts; any column it does not set stays empty.
TrocaStatus TextStatus(const TrocaRow& row, RiskManagerLookups& lookups)
{
    const QString& c = row.complemento;
    TrocaStatus out;
    // An empty complement is shown as in progress, and the other three columns stay empty.
    if (c.isEmpty()) {
        out.troca = QStringLiteral("Em Andamento");
        return out;
    }
    // Hex characters 9 to 16 (index 8, length 8) give the base id, as the select's
    // substring(…,9,8) does; a complement shorter than 16 gives 0.
    const std::int32_t base = c.size() < 16 ? 0 : vocab::HexToInt(QStringView(c).mid(8, 8));
    // The state is the first two characters; if they do not read as a number they are shown as
    // they are and nothing else is filled.
    const Code state = codeAt(c, 1);
    if (!state.value) {
        out.troca = state.raw;
        return out;
    }
    const int s = *state.value;
    switch (s) {
    // Example: the complement "000102…" reads state "00", then disconnection "01", giving
    // "Desconexão Bem-Sucedida", and connection "02", giving the operator connection text. The
    // communicating column gets the row's base name and id on two lines.
    case 0:
        out.troca = QStringLiteral("Efetuada");
        out.desconexao = resultText(kDisconnections, codeAt(c, 3));
        out.conexao = resultText(kConnections, codeAt(c, 5));
        out.comunicandoCom = row.base + QStringLiteral("\r\n") + row.idBase;
        break;
    case 1: out.troca = QStringLiteral("Não Efetuada por Tentativas Esgotadas de Desconexão"); break;
    case 2: out.troca = QStringLiteral("Rejeitada pelo Rastreador (Comando Permitido Somente para a Central Principal)"); break;
    // base is 0 here when the complement is shorter than 16.
    case 3: out.troca = QStringLiteral("para ") + lookups.name(base) + QStringLiteral(" foi Abortada. Processando Nova Troca..."); break;
    case 4: out.troca = QStringLiteral("Comando Rejeitado (Nova Gerenciadora é igual à Anterior)"); break;
    case 5: out.troca = QStringLiteral("Comando Rejeitado (Nova Gerenciadora é igual à Central Principal)"); break;
    case 6: out.troca = QStringLiteral("Comando Executado (Operando somente com Central Principal)"); break;
    case 7:
        out.troca = QStringLiteral("Comando Recusado pelo Operador da Central ") + lookups.name(base)
                    + QStringLiteral("\r\n - Operando Somente com Central Principal");
        break;
    // States above 7 leave the hand-over column empty but still reach the current-base check
    // below.
    default: break;
    }
    // For every state from 1 up, the communicating column shows the terminal's current base name,
    // but only when lastBaseOf returns 1 or more; otherwise it stays empty.
    if (s >= 1) {
        const std::int32_t current = lookups.lastBaseOf(row.idTerminal);
        if (current >= 1)
            out.comunicandoCom = QStringLiteral("Atual: ") + lookups.name(current);
    }
    return out;
}

data::BuildResult CarregaTrocaGRisco(TDMprincipal& dm)
{
    db::Query& q = QryTroca(dm);
    q.declareFields(declaredFields());
    const data::Criteria& c = dm.criteria();
    // kHead and each optional filter end in "AND ", so the date range always closes the where
    // clause. Example: with no filters added, the text reads "... in (68,69,70) AND  t1.DataHoraEm
    // BETWEEN ...".
    const QString sql = QString::fromUtf8(kHead) + data::unlessAll(c.CmbBxTransp(), QStringLiteral("t3.Transportadora = :Transp AND "))
                        + data::unlessAll(c.CmbBxVeiculo(), QStringLiteral("t2.Veiculo = :Veic AND "))
                        + QStringLiteral(" t1.DataHoraEm BETWEEN :DataInicial AND :DataFinal ")
                        + QStringLiteral("order by t3.Transportadora, t2.Veiculo, t1.DataHoraEm ");
    // Unlike the positions load, a no-data message is given and no error prefix.
    return data::CarregaQry(dm, {
        .query = q,
        .sql = data::Sql::composed(sql),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Status Troca de Gerenciadora' com os valores digitados na Seleção"),
    });
}

std::shared_ptr<report::Report> TfrmRelatTrocaGRisco(TDMprincipal& dm)
{
    db::Query& q = QryTroca(dm);
    auto r = newReportForm(QStringLiteral("Status Troca de Gerenciadora"), q);
    // The cache sits in a shared_ptr held by the handlers that capture it, and it looks things up
    // through dm.RoGrupo().
    const auto lookups = std::make_shared<RiskManagerLookups>(dm.RoGrupo());
    // A raw pointer lets the page-start hook ask the page number without owning the report.
    report::Report* run = r.get();

    Band& head = declareFrame(*r, dm, {.form = "TfrmRelatTrocaGRisco", .title = QStringLiteral("STATUS TROCA DE GERENCIADORA"),
                                       .orientation = report::PageSetup::Orientation::Landscape,
                                       .headerHeight = 3 * kLine + 6,
                                       // Each preparation is a new run: nothing remembered from the last.
                                       .alsoAtPageStart = [lookups, run] {
                                           // Only page 1 clears the caches, so names found on
                                           // earlier pages of the same run are reused.
                                           if (run->pageNumber() == 1)
                                               lookups->clear();
                                       }});
    // The carrier and vehicle of the row current when the page starts.
    head.label({0, kHeaderTop, 85, kLine}, QStringLiteral("Transportadora:")).setBold();
    head.dataText({85, kHeaderTop, 300, kLine}, q, QStringLiteral("Transportadora")).setBold();
    head.label({400, kHeaderTop, 50, kLine}, QStringLiteral("Veículo:")).setBold();
    head.dataText({450, kHeaderTop, 200, kLine}, q, QStringLiteral("VEICULO")).setBold();
    struct Heading {
        Col column;
        int line;
        const char* caption;
    };
    constexpr Heading kHeadings[] = {
        {Emissao, 0, "Emissão"}, {Emissao, 1, "Recepção"}, {Coordenadas, 0, "Latitude"}, {Coordenadas, 1, "Longitude"},
        {Troca, 0, "Troca"}, {Conexao, 0, "Conexão na Nova Gerenciadora"}, {Comunicando, 0, "Comunicando com"},
    };
    // Headings sit one line plus 4 below the carrier line.
    const qreal headingsTop = kHeaderTop + kLine + 4;
    for (const Heading& h : kHeadings)
        head.label(cell(h.column, h.line).translated(0, headingsTop), QString::fromUtf8(h.caption)).setBold();

    // Each vehicle starts a page; the group band itself prints nothing.
    r->addGroup(QStringLiteral("QryTroca.Veiculo"), 0, /*forceNewPage=*/true);

    // Two lines hold the emission/reception and latitude/longitude pairs and the two-line labels.
    Band& det = r->addBand(BandKind::Detail, 2 * kLine + 2);
    // Kept so that its handler can be attached after the four labels exist.
    report::Control& emissao = det.dataText(cell(Emissao, 0), q, QStringLiteral("DataHoraEm")).setName(QStringLiteral("QRDBText2"));
    det.dataText(cell(Emissao, 1), q, QStringLiteral("DataHoraRec")).setName(QStringLiteral("QRDBText10"));
    det.dataText(cell(Coordenadas, 0), q, QStringLiteral("Latitude")).setName(QStringLiteral("QRDBText9")).onPrint(coordinateCell(false));
    det.dataText(cell(Coordenadas, 1), q, QStringLiteral("Longitude")).setName(QStringLiteral("QRDBText4")).onPrint(coordinateCell(true));
    // The four labels grow downwards; the emission cell, declared before
    // them, sets their captions for the current row.
    report::Control* troca = &det.label(cell(Troca, 0, 2), {}).setName(QStringLiteral("qrlTroca")).setWordWrap(true);
    // The page prints no heading over the disconnection; the spreadsheet names it.
    report::Control* g1 = &det.label(cell(Desconexao, 0, 2), {}).setName(QStringLiteral("qrlG1")).setWordWrap(true)
                               .setHeading(QStringLiteral("Desconexão da Gerenciadora Anterior"));
    report::Control* g2 = &det.label(cell(Conexao, 0, 2), {}).setName(QStringLiteral("qrlG2")).setWordWrap(true);
    report::Control* desc = &det.label(cell(Comunicando, 0, 2), {}).setName(QStringLiteral("qrlDesc")).setWordWrap(true);
    // The handler ignores its own text, so the emission cell prints its value unchanged.
    emissao.onPrint([lookups, troca, g1, g2, desc, complemento = q.fieldByName(QStringLiteral("ComplementoEvt")),
                     base = q.fieldByName(QStringLiteral("Base")), idBase = q.fieldByName(QStringLiteral("ID_BASE")),
                     terminal = q.fieldByName(QStringLiteral("IDTERMINAL"))](QString&) {
        // The row fields go in TrocaRow's order: complement, base, base id, terminal.
        const TrocaStatus s = TextStatus({complemento.asString(), base.asString(), idBase.asString(), integerOr0(terminal)},
                                         *lookups);
        // All four captions are written on every row, so an empty status text clears whatever the
        // previous row left.
        troca->caption = s.troca;
        g1->caption = s.desconexao;
        g2->caption = s.conexao;
        desc->caption = s.comunicandoCom;
    });
    return r;
}

} // namespace rel::reports
