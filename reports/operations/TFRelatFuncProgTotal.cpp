/*
 * Declares the complete programmable-function report on the query family from FuncProg. Headings
 * group by group and function. Under each function come its opening reactions and execution
 * conditions, then every rule with its criterion, test conditions and reactions, and finally the
 * closing reactions. Each list is a sub-detail built by declareSection from a column table. The
 * condition lists blank their operator cell when all three operands are blank.
 */
#include "reports/operations/TFRelatFuncProgTotal.h"

#include "reports/frame/PageFrame.h"
#include "reports/operations/FuncProg.h"
#include "reports/tracking/TrackingCells.h"

#include <algorithm>
#include <array>

namespace rel::reports {

using report::Band;
using report::BandKind;

namespace {

// One column: its head, the field it prints, and its left edge and width on the page.
struct Column {
    const char* heading;
    const char* field;
    qreal x, width;
};

// The reaction lists and the condition lists (A4 landscape).
constexpr Column kReactionColumns[] = {
    {"Reação", "DescricaoReacao", 20, 300},
    {"Valor1", "ValParametro1", 330, 230},
    {"Valor2", "ValParametro2", 570, 230},
    {"Valor3", "ValParametro3", 810, 236},
};
constexpr Column kConditionColumns[] = {
    {"Variável", "DescricaoVariavel", 20, 220},
    {"Operador", "DescricaoOperador", 250, 150},
    {"Valor1", "ValOperando1", 410, 210},
    {"Valor2", "ValOperando2", 630, 200},
    {"Valor3", "ValOperando3", 840, 206},
};

// A section: its heading with the column heads, then one line per row.
// Values may be long: they wrap and the line grows. `operatorCell` names the
// operator cell of a condition list, which follows the operator cell rule.
template <std::size_t N>
Band& declareSection(report::Report& r, db::Query& rows, Band* master, const char* heading, const Column (&columns)[N],
                     const char* operatorCell = nullptr)
{
    // The lines band repeats once per row of `rows`, nested under `master` when one is given.
    // `head` is its header, two lines tall: the section title first, then the column heads at
    // kLine + 2.
    Band& lines = r.addSubDetail(rows, kLine, master);
    Band& head = r.addSubDetailHeader(lines, 2 * kLine + 4);
    head.label({20, 2, 400, kLine}, QString::fromUtf8(heading)).setBold();
    for (const Column& c : columns) {
        head.label({c.x, kLine + 2, c.width, kLine}, QString::fromUtf8(c.heading)).setBold();
        report::Control& cell = lines.dataText({c.x, 0, c.width, kLine}, rows, QString::fromLatin1(c.field)).setWordWrap(true);
        // Only a condition list, and only its DescricaoOperador column, gets the name and the
        // blanking handler.
        if (operatorCell && QLatin1String(c.field) == QLatin1String("DescricaoOperador"))
            cell.setName(QString::fromLatin1(operatorCell)).onPrint(conditionOperatorCell(rows));
    }
    return lines;
}

} // namespace

report::PrintHandler conditionOperatorCell(const db::Query& conditions)
{
    // The three operand fields are looked up once, when the handler is built, and their values are
    // read each time the cell prints.
    return [operands = std::array{conditions.fieldByName(QStringLiteral("ValOperando1")),
                                  conditions.fieldByName(QStringLiteral("ValOperando2")),
                                  conditions.fieldByName(QStringLiteral("ValOperando3"))}](QString& text) {
        // Whitespace counts as blank, so operands "", " " and "" print an empty operator cell.
        if (std::all_of(operands.begin(), operands.end(), [](const db::Field& f) { return f.asString().trimmed().isEmpty(); }))
            text.clear();
    };
}

std::shared_ptr<report::Report> TFRelatFuncProgTotal(data::TDMprincipal& dm)
{
    const FuncProgQueries q = funcProgQueries(dm);
    auto r = newReportForm(QStringLiteral("Funções Programáveis - Completo"), q.qryFuncProg);
    // With no rows the report still prints its page frame.
    r->printIfEmpty = true;
    declareFrame(*r, dm, {.form = "TFRelatFuncProgTotal", .title = QStringLiteral("FUNÇÕES PROGRAMÁVEIS - Completo"),
                          .orientation = report::PageSetup::Orientation::Landscape});
    declareFuncProgGroups(*r, q.qryFuncProg, /*functionPage=*/true);
    // A fixed 6-tall gap printed once for each qryFuncProg row, before the function's sections.
    r->addBand(BandKind::Detail, 6); // spacer under the function's name

    declareSection(*r, q.qryReacaoAbert, nullptr, "Reações Automáticas de Abertura:", kReactionColumns);
    declareSection(*r, q.qryCondExec, nullptr, "Condições de Execução:", kConditionColumns, "qrdbDescricaoOp");

    // Two lines tall, the name and then the criterion. The criterion wraps across a 960-wide cell.
    Band& regra = declareRegras(*r, q.qryRegra, 2 * kLine + 4);
    regra.label({20, kLine, 45, kLine}, QStringLiteral("Critério:")).setBold();
    regra.dataText({65, kLine, 960, kLine}, q.qryRegra, QStringLiteral("DescricaoCriterio")).setWordWrap(true);
    // Criterion 0 does not consider test conditions: neither heading nor lines.
    Band& teste = declareSection(*r, q.qryCondTeste, &regra, "Condições de Teste:", kConditionColumns, "QRDBText11");
    teste.printIfEmpty = true;
    // Reads the current rule's Criterio each time it prints. For example, Criterio 1 or 2 prints
    // the section and Criterio 0 hides it.
    const report::BeforePrintHandler consideraTeste = [criterio = q.qryRegra.fieldByName(QStringLiteral("Criterio"))](
                                                          bool& print) { print = integerOr0(criterio) != 0; };
    teste.beforePrint = consideraTeste;
    // The header gets the same handler, so the heading never prints without its lines.
    teste.header->beforePrint = consideraTeste;
    declareSection(*r, q.qryReacao, &regra, "Reações Automáticas:", kReactionColumns);

    declareSection(*r, q.qryReacaoFecha, nullptr, "Reações Automáticas de Fechamento:", kReactionColumns);
    return r;
}

} // namespace rel::reports
