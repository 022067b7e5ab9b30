/*
 * Returns print handlers as lambdas that rewrite a cell's text in place, each capturing only what
 * it needs: the hemisphere choice or the rule pointer.
 */
#include "reports/frame/CellHandlers.h"

#include "vocab/Conversion.h"
#include "vocab/Formatting.h"

namespace rel::reports {

report::PrintHandler coordinateCell(bool isLongitude)
{
    return [isLongitude](QString& text) {
        text = vocab::CellText(text, [&] { return vocab::CoordinateText(isLongitude, float(vocab::ToReal(text))); });
    };
}

report::PrintHandler simNaoCell()
{
    // Only exactly "1" prints Sim, so "01" or " 1" print Não.
    return [](QString& text) { text = text == QLatin1String("1") ? QStringLiteral("Sim") : QStringLiteral("Não"); };
}

report::PrintHandler textRuleCell(QString (*rule)(const QString&))
{
    return [rule](QString& text) { text = vocab::CellText(text, [&] { return rule(text); }); };
}

} // namespace rel::reports
