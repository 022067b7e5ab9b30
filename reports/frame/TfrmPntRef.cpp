/*
 * Loads the reference points, each with its class name, into the data module's QryPntRef and
 * declares a landscape report on that same query. CarregaQryPntRef has to run first: it declares
 * the field sizes, builds the statement from the class box and binds the class name. TfrmPntRef
 * then reads the query by name for every cell. The page frame comes from declareFrame, whose table
 * row for this form puts the class box in the criteria line. The form adds a two-line column
 * header and a detail band of two lines followed by about three lines of notes.
 */
#include "reports/frame/TfrmPntRef.h"

#include "reports/frame/CellHandlers.h"
#include "reports/frame/PageFrame.h"

namespace rel::reports {

using data::TDMprincipal;
using report::Band;
using report::BandKind;

namespace {

// The left join keeps points that have no class; for them NClasse is null and they print an empty
// class cell.
const QString kSelect = QStringLiteral(
    R"sql(SELECT t1.Nome, t2.Nome As NClasse, t1.RuaAv, t1.Bairro, t1.Numero, t1.Complemento, t1.CEP, t1.Cidade, t1.UF, t1.Fone, t1.Latitude, t1.Longitude, t1.Observacao from tRefer t1 left join tClasses t2 on t1.IdClasse = t2.IdClasse )sql");

std::vector<db::FieldDef> declaredFields()
{
    using db::FieldKind;
    auto text = [](const char* name, int size) { return db::FieldDef{QString::fromLatin1(name), FieldKind::String, size, {}}; };
    return {
        text("Nome", 50), text("NClasse", 50), text("RuaAv", 50), text("Bairro", 50),
        {QStringLiteral("Numero"), FieldKind::Integer, 0, {}}, text("Complemento", 50), text("CEP", 9),
        text("Cidade", 50), text("UF", 2), text("Fone", 30),
        {QStringLiteral("Latitude"), FieldKind::Float, 0, {}}, {QStringLiteral("Longitude"), FieldKind::Float, 0, {}},
        text("Observacao", 255),
    };
}

db::Query& QryPntRef(TDMprincipal& dm) { return dm.query(QStringLiteral("QryPntRef")); }

} // namespace

data::BuildResult CarregaQryPntRef(TDMprincipal& dm)
{
    // The class box is read once and captured by value in bindExtra, so the WHERE clause and the
    // bound value both come from this one reading.
    const QString classe = dm.criteria().CmbBxClasse();
    db::Query& q = QryPntRef(dm);
    // The field kinds and sizes are declared on the query before each load; the two coordinates
    // are declared as floats.
    q.declareFields(declaredFields());
    return data::CarregaQry(dm, {
        .query = q,
        // The condition is followed by two blanks, as stored.
        .sql = data::Sql::composed(kSelect + data::unlessAll(classe, QStringLiteral("WHERE t2.Nome = :CNome  "))
                                   + QStringLiteral("ORDER BY t2.Nome, t1.Nome")),
        .errorPrefix = QStringLiteral("Erro:CarregaQryPntRef:"),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório 'Pontos de Referência' com os valores digitados na Seleção."),
        // A typed class name is used as typed.
        .bindExtra = [classe](db::Query& query) {
            // A value is bound only for a name other than "*"; the parameter name has to stay the
            // same as the :CNome written in the clause above.
            if (classe != QLatin1String("*"))
                query.paramByName(QStringLiteral("CNome")).setString(classe);
        },
    });
}

std::shared_ptr<report::Report> TfrmPntRef(TDMprincipal& dm)
{
    db::Query& q = QryPntRef(dm);
    auto r = newReportForm(QStringLiteral("Pontos de Referência"), q);

    // headerHeight 2 * kLine + 6 = 34 makes the header band 74 + 34 = 108 high, with the heading
    // lines at y1 = 78 and y2 = 92. Because legend is set with empty texts, the footer keeps an
    // empty line above the issue date.
    Band& head = declareFrame(*r, dm, {.form = "TfrmPntRef", .title = QStringLiteral("PONTOS DE REFERÊNCIA"),
                                       .orientation = report::PageSetup::Orientation::Landscape,
                                       .headerHeight = 2 * kLine + 6, .legend = true});
    // These left edges are shared by the header labels and the detail cells, so each heading sits
    // over its cells: name from 0 to 200, coordinates from 200 to 300, address from 310.
    constexpr qreal kName = 0, kCoord = 200, kAddress = 310;
    const qreal y1 = kHeaderTop + 4, y2 = y1 + kLine;
    head.label({kName, y1, 200, kLine}, QStringLiteral("Nome")).setBold().setAlignment(Qt::AlignHCenter);
    head.label({kCoord, y1, 100, kLine}, QStringLiteral("Latitude")).setBold().setAlignment(Qt::AlignHCenter);
    head.label({kAddress, y1, 300, kLine}, QStringLiteral("Endereço")).setBold();
    head.label({kName, y2, 200, kLine}, QStringLiteral("Classe")).setBold().setAlignment(Qt::AlignHCenter);
    head.label({kCoord, y2, 100, kLine}, QStringLiteral("Longitude")).setBold().setAlignment(Qt::AlignHCenter);
    head.label({kAddress, y2, 300, kLine}, QStringLiteral("Anotações")).setBold();

    Band& det = r->addBand(BandKind::Detail, 5 * kLine + 4);
    det.dataText({kName, 0, 200, kLine}, q, QStringLiteral("Nome")).setAlignment(Qt::AlignHCenter);
    // QRDBText3 and QRDBText6: latitude and longitude.
    det.dataText({kCoord, 0, 100, kLine}, q, QStringLiteral("Latitude"))
        .setName(QStringLiteral("QRDBText3")).setAlignment(Qt::AlignHCenter).onPrint(coordinateCell(false));
    det.dataText({kAddress, 0, 400, kLine}, q, QStringLiteral("RuaAv"));
    det.dataText({kName, kLine, 200, kLine}, q, QStringLiteral("NClasse")).setAlignment(Qt::AlignHCenter);
    // coordinateCell gets false for the latitude cell and true for this one.
    det.dataText({kCoord, kLine, 100, kLine}, q, QStringLiteral("Longitude"))
        .setName(QStringLiteral("QRDBText6")).setAlignment(Qt::AlignHCenter).onPrint(coordinateCell(true));
    // The rest of the address, on the line the page heads "Anotações":
    // each piece says what it is in a spreadsheet.
    struct Piece {
        const char* field;
        qreal x, width;
        const char* heading;
    };
    det.label({kAddress, kLine, 15, kLine}, QStringLiteral("nº"));
    // The "nº" label fills 310 to 325, and each piece starts where the one before it ends: 325 +
    // 40 = 365, 365 + 150 = 515, 515 + 150 = 665, 665 + 70 = 735, 735 + 200 = 935, so UF ends at
    // 965.
    for (const Piece& p : {Piece{"Numero", 325, 40, "Número"}, Piece{"Complemento", 365, 150, "Complemento"},
                           Piece{"Bairro", 515, 150, "Bairro"}, Piece{"CEP", 665, 70, "CEP"},
                           Piece{"Cidade", 735, 200, "Cidade"}, Piece{"UF", 935, 30, "UF"}})
        det.dataText({p.x, kLine, p.width, kLine}, q, QString::fromLatin1(p.field)).setHeading(QString::fromUtf8(p.heading));
    // Notes: about three lines, words wrapped, longer notes cut.
    det.dataText({kAddress, 2 * kLine, 400, 3 * kLine}, q, QStringLiteral("Observacao"))
        .setWordWrap(/*stretch=*/false).setHeading(QStringLiteral("Anotações"));
    return r;
}

} // namespace rel::reports
