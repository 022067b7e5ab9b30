/*
 * Lists the vehicles tied to the user in tUsuarioVeiculo, grouped by carrier with a new page for
 * each carrier, in an A4 landscape report on the page frame. CarregaQryVeic declares QryVeic's
 * fields and loads it with the statement, filtered by the carrier box. TfrmRelatVeic declares a
 * header with the carrier name and two heading lines over ten columns. Each vehicle then prints as
 * two text lines plus a blank one. The serial-number cell's print handler sets the second
 * telephone's parentheses and the satellite destination box from the current row. Those controls
 * show the right values only if the handler runs before they print.
 */
#include "reports/frame/TfrmRelatVeic.h"

#include "reports/frame/PageFrame.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;
using report::Control;

namespace {

// The statement as stored: one line, each line break below standing for a
// single blank (the runs of blanks inside the lines are part of it).
const QString kSelect = QStringLiteral(R"sql(SELECT distinct tt.Transportadora, tv.Veiculo, tv.IdTerminal, tv.Marca, tv.Modelo, tv.Tipo, tv.Rastreador, tv.Versao, tv.Cor, tv.Ano, tv.Placas, tv.IDFrota, tv.Cidade, tv.UF, tv.DadosCnx1 AS Telefone, tv.DadosCnx2 AS Telefone2, tv.DDD, tv.DDD2, tv.VersaoTerminal, tvp.ControlStationID, tf.Nome_Frota, tvp.DestinationAddress, tvp.WorkstationID, tvp.TerminalID,
OperCel = case tv.OperadoraCel when 15 then 'Vivo' when 41 then 'Tim' when 31 then 'Oi' when 36 then 'Claro' else         '' end,
OperCel2 = case tv.OperadoraCel2 when 15 then 'Vivo' when 41 then 'Tim' when 31 then 'Oi' when 36 then 'Claro' else         '' end,
TipoTerminal = case tv.TipoConsole when 1 then 'Alfanumérico' when 2 then 'Compacto' when 3 then 'Multimidia' when 4 then 'Alfa Compacto' when 5 then 'TVC 200' else        '' end,
TipoComunicacao = case tv.TipoComunicacao when 1 then 'Celular AMPS' when 2 then 'Celular GSM' when 3 then 'Celular CDMA' when 5 then 'Rádio' when 6 then 'Satélite' else        '' end,
OperSat = case tv.Rastreador when 1460 then case tvp.OperadoraSatelite when 0 then 'SkyWave' when 1 then 'SecTrack' when 3 then 'Satamatics' else '' end
when 4460 then case tvp.OperadoraSatelite when 0 then 'SkyWave' when 1 then 'SecTrack' when 3 then 'Satamatics' else '' end
when 1480 then case tvp.OperadoraSatelite when 2 then 'Iridium' else '' end
when 4480 then case tvp.OperadoraSatelite when 2 then 'Iridium' else '' end else '' end
FROM tVeiculo as tv with (NOLOCK)
inner join tUsuarioVeiculo as tu on tv.IdTerminal = tu.IdTerminal and tu.IdUsuario = :IdUsuario      left join tTransp as tt on tt.IdTransp = tv.IdTransp       left join tVeicDPlus as tvp on tv.IdTerminal = tvp.IdTerminal       left join tFrota as tf on tv.IdTransp = tf.IdTransp and tv.IdFrota = tf.IdFrota)sql").replace(u'\n', u' ');

// The computed columns are strings sized to their longest literal: TipoTerminal 13 for 'Alfa
// Compacto', TipoComunicacao 12 for 'Celular AMPS', OperCel 5.
std::vector<db::FieldDef> declaredFields()
{
    using db::FieldKind;
    auto text = [](const char* name, int size) { return db::FieldDef{QString::fromLatin1(name), FieldKind::String, size, {}}; };
    auto whole = [](const char* name, FieldKind kind) { return db::FieldDef{QString::fromLatin1(name), kind, 0, {}}; };
    return {
        text("Transportadora", 50), text("Veiculo", 20), whole("IdTerminal", FieldKind::Integer),
        text("Marca", 20), text("Modelo", 20), text("Tipo", 20), whole("Rastreador", FieldKind::SmallInt),
        text("Versao", 10), text("Cor", 20), whole("Ano", FieldKind::Integer), text("Placas", 10),
        whole("IDFrota", FieldKind::Integer), text("Cidade", 50), text("UF", 10), text("Telefone", 30),
        text("Telefone2", 30), text("DDD", 5), text("DDD2", 5), text("VersaoTerminal", 10),
        text("ControlStationID", 10), text("Nome_Frota", 50), whole("DestinationAddress", FieldKind::SmallInt),
        whole("WorkstationID", FieldKind::Integer), text("TerminalID", 15), text("OperCel", 5),
        text("OperCel2", 5), text("TipoTerminal", 13), text("TipoComunicacao", 12), text("OperSat", 10),
    };
}

db::Query& QryVeic(TDMprincipal& dm) { return dm.query(QStringLiteral("QryVeic")); }

// Left edge and width of the ten columns (A4 landscape).
struct Column {
    qreal x, width;
};
// Each x is the previous x plus its width, so the columns touch, and the last one ends at 940 +
// 107 = 1047.
constexpr Column kColumns[10] = {
    {0, 105}, {105, 85}, {190, 85}, {275, 95}, {370, 110},
    {480, 60}, {540, 110}, {650, 180}, {830, 110}, {940, 107},
};

// Every cell is one line high; y chooses the line within the band, 0 or kLine in the detail.
QRectF cell(int column, qreal y) { return {kColumns[column].x, y, kColumns[column].width, kLine}; }

} // namespace

data::BuildResult CarregaQryVeic(TDMprincipal& dm)
{
    // The carrier box is read once per load; the frame's table row for this form also prints the
    // carrier in the criteria line.
    const QString transp = dm.criteria().CmbBxTransp();
    db::Query& q = QryVeic(dm);
    q.declareFields(declaredFields());
    return data::CarregaQry(dm, {
        .query = q,
        .sql = data::Sql::composed(kSelect + data::unlessAll(transp, QStringLiteral(" where tt.Transportadora = :Transp "))
                                   + QStringLiteral(" ORDER BY tt.Transportadora, tv.Veiculo")),
        .errorPrefix = QStringLiteral("Erro:CarregaQryVeic:"),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Veículos' com os valores digitados na Seleção."),
    });
}

std::shared_ptr<report::Report> TfrmRelatVeic(TDMprincipal& dm)
{
    db::Query& q = QryVeic(dm);
    auto r = newReportForm(QStringLiteral("Relatório de Veículos"), q);
    r->printIfEmpty = true;

    // headerHeight 3 * kLine + 6 = 48 holds the carrier line at 74 and the two heading lines below
    // it.
    Band& head = declareFrame(*r, dm, {.form = "TfrmRelatVeic", .title = QStringLiteral("RELAÇÃO DE VEÍCULOS"),
                                       .orientation = report::PageSetup::Orientation::Landscape,
                                       .carrierCaption = QStringLiteral("Transportadora:"), .headerHeight = 3 * kLine + 6});
    head.label({0, kHeaderTop, 85, kLine}, QStringLiteral("Transportadora:")).setBold();
    // A data cell in the header, printed from the query's current row rather than from the
    // criteria.
    head.dataText({85, kHeaderTop, 400, kLine}, q, QStringLiteral("Transportadora")).setBold();
    const char* titles[10][2] = {
        {"Nome", "Número de Série"}, {"Versão", "Comunicação"}, {"Versão", "Terminal"}, {"Marca", "Modelo"},
        {"Frota", "Tipo"}, {"Ano", "Placa"}, {"Cidade", "UF"}, {"Telefone", "Oper Celular"},
        {"Term Satélite", "End Destino"}, {"Login", "Oper Satélite"},
    };
    // Heading row 0 sits at kHeaderTop + 18 and row 1 at kHeaderTop + 32, leaving 4 below the
    // carrier line.
    for (int col = 0; col < 10; ++col)
        for (int row = 0; row < 2; ++row)
            head.label(cell(col, kHeaderTop + (row + 1) * kLine + 4), QString::fromUtf8(titles[col][row])).setBold();

    // Each carrier starts a page; the group band itself prints nothing.
    r->addGroup(QStringLiteral("QryVeic.Transportadora"), 0, /*forceNewPage=*/true);

    // Three lines high, though the cells use only y 0 and 14, so an empty line separates vehicles.
    Band& det = r->addBand(BandKind::Detail, 3 * kLine);
    // QRDBText16: the serial number; its handler runs before the cells it
    // fills, which are declared after it.
    Control& serie = det.dataText(cell(0, kLine), q, QStringLiteral("IdTerminal")).setName(QStringLiteral("QRDBText16"));
    // The plain cells: column, line (0 or 1), field.
    struct Cell {
        int column, line;
        const char* field;
    };
    constexpr Cell kCells[] = {
        {0, 0, "Veiculo"}, {1, 0, "Versao"}, {1, 1, "TipoComunicacao"}, {2, 0, "VersaoTerminal"},
        {2, 1, "TipoTerminal"}, {3, 0, "Marca"}, {3, 1, "Modelo"}, {4, 0, "Nome_Frota"}, {4, 1, "Tipo"},
        {5, 0, "Ano"}, {5, 1, "Placas"}, {6, 0, "Cidade"}, {6, 1, "UF"}, {8, 0, "TerminalID"},
        {9, 0, "ControlStationID"}, {9, 1, "OperSat"},
    };
    for (const Cell& c : kCells)
        det.dataText(cell(c.column, c.line * kLine), q, QString::fromLatin1(c.field));
    // Telephones: "(" DDD ")" number operator. The first pair of
    // parentheses always prints; the second only with an area code.
    const qreal tel = kColumns[7].x;
    // Kept so that the serial-number handler, declared after the loop, can reach the second line's
    // parentheses.
    Control* abre2 = nullptr;
    Control* fecha2 = nullptr;
    // The headings "Telefone" / "Oper Celular" stand over both lines; a
    // spreadsheet names each of the six columns.
    for (int line = 0; line < 2; ++line) {
        const qreal y = line * kLine;
        const QString second = line == 0 ? QString() : QStringLiteral(" 2");
        // Within column 7 (x 650, 180 wide): "(" at 650 to 656, area code 656 to 680, ")" 680 to
        // 686, number 688 to 780, and operator 782 to 830, where column 8 begins.
        Control& abre = det.label({tel, y, 6, kLine}, QStringLiteral("("));
        det.dataText({tel + 6, y, 24, kLine}, q, QStringLiteral("DDD") + second.trimmed()).setHeading(QStringLiteral("DDD") + second);
        Control& fecha = det.label({tel + 30, y, 6, kLine}, QStringLiteral(")"));
        det.dataText({tel + 38, y, 92, kLine}, q, QStringLiteral("Telefone") + second.trimmed())
            .setHeading(QStringLiteral("Telefone") + second);
        det.dataText({tel + 132, y, 48, kLine}, q, QStringLiteral("OperCel") + second.trimmed())
            .setHeading(QStringLiteral("Oper Celular") + second);
        // Only the second line's parentheses are named and kept; the first line's stay as fixed
        // captions.
        if (line == 1) {
            abre2 = &abre.setName(QStringLiteral("QRLabel41"));
            fecha2 = &fecha.setName(QStringLiteral("QRLabel42"));
        }
    }
    // QRLEndDestino: the satellite address, chosen by the operator.
    Control& endDestino = det.label(cell(8, kLine), {}).setName(QStringLiteral("QRLEndDestino"));

    // QRDBText16Print: the serial number prints unchanged.
    serie.onPrint([&q, abre2, fecha2, &endDestino](QString&) {
        // An empty DDD2 text drops both parentheses, and both captions are set on every row so an
        // earlier vehicle's parentheses do not remain.
        const bool ddd2 = !q.fieldByName(QStringLiteral("DDD2")).text().isEmpty();
        abre2->caption = ddd2 ? QStringLiteral("(") : QString();
        fecha2->caption = ddd2 ? QStringLiteral(")") : QString();
        const QString operSat = q.fieldByName(QStringLiteral("OperSat")).text();
        // Compares the computed OperSat text. The first operator name shows DestinationAddress and
        // the second shows WorkstationID. Any other value, including the empty string from the
        // statement's else branches, clears the box so the previous vehicle's value does not carry
        // over.
        if (operSat == QLatin1String("SkyWave"))
            endDestino.caption = q.fieldByName(QStringLiteral("DestinationAddress")).text();
        else if (operSat == QLatin1String("SecTrack"))
            endDestino.caption = q.fieldByName(QStringLiteral("WorkstationID")).text();
        else
            endDestino.caption.clear();
    });
    // The returned report reads QryVeic, so CarregaQryVeic must have loaded it before the report
    // is prepared.
    return r;
}

} // namespace rel::reports
