/*
 * Shared helpers for the operator reports: field lists, a duration field format, the period loader
 * and the level cell. Each report combines operatorFields with its own extra fields, declares them
 * on its query, and loads it through CarregaQryOperadorPeriodo.
 */
#include "reports/operations/OperatorReports.h"

#include "reports/tracking/TrackingCells.h"
#include "vocab/CodeTables.h"

namespace rel::reports {

std::vector<db::FieldDef> operatorFields(std::vector<db::FieldDef> extra)
{
    using db::FieldKind;
    std::vector<db::FieldDef> fields = {
        typedField("IDUsuario", FieldKind::Integer), textField("Nome", 50), textField("Login", 20),
        textField("Senha", 20), typedField("Nivel", FieldKind::SmallInt), typedField("DataHoraSts", FieldKind::DateTime),
        typedField("Status", FieldKind::SmallInt), typedField("TentativaLogin", FieldKind::SmallInt),
    };
    // The extra fields keep their order and come after the eight operator fields.
    fields.insert(fields.end(), extra.begin(), extra.end());
    return fields;
}

db::FieldDef durationField(const char* name)
{
    // A DateTime field with no size, shown through the "HH:mm:ss" format.
    return {QString::fromLatin1(name), db::FieldKind::DateTime, 0, QStringLiteral("HH:mm:ss")};
}

data::BuildResult CarregaQryOperadorPeriodo(data::TDMprincipal& dm, db::Query& query, const char* builder,
                                            const char* report)
{
    // No SQL replacement is passed, so the stored text runs unchanged with Data1 and Data2 bound
    // to the period.
    return data::CarregaQry(dm, {
        .query = query,
        .errorPrefix = QStringLiteral("Erro: %1: ").arg(QLatin1String(builder)),
        .noDataMessage = QStringLiteral("Não existe informação para o relatório '%1' com os valores digitados na Seleção.")
                             .arg(QString::fromUtf8(report)),
        .dataInicial = QStringLiteral("Data1"),
        .dataFinal = QStringLiteral("Data2"),
    });
}

report::PrintHandler levelCell()
{
    // Rewrites the printed text in place through vocab::OperatorLevelText.
    return [](QString& text) { text = vocab::OperatorLevelText(text); };
}

} // namespace rel::reports
