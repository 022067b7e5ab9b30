// The query-builder pattern shared by every report builder.
//
// A builder is a few lines: compute its fragments from the criteria, then
// hand a BuilderSpec to CarregaQry, which does the rest in the program's one
// way -- put the SQL into the query (whole text, a few replaced lines of the
// designed text, or parameters only), bind :IdUsuario, :Transp, :Veic and
// the period wherever the text names them, open, report an empty result,
// and catch failures with the builder's prefix (or let them through).
//
//   BuildResult CarregaQryVeic(TDMprincipal& dm) {
//       const auto& c = dm.criteria();
//       return CarregaQry(dm, {
//           .query = dm.query("QryVeic"),
//           .sql = Sql::composed(kSql.arg(unlessAll(c.CmbBxTransp(), "t4.Transportadora = :Transp AND "))),
//           .errorPrefix = "Erro:CarregaQryVeic:",
//           .noDataMessage = "Não existe informação para o relatório 'Veículos' com os valores digitados na Seleção.",
//       });
//   }
//
// Outcome: Rows leaves the query open with its rows (the report prints
// them); NoData closes it; Failed means a caught failure was shown. A
// failure of a builder without errorPrefix propagates (DbError) to the
// caller's default error display.
#pragma once

#include "data/DMprincipal.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace rel::data {

struct BuildResult {
    enum class Kind { Rows, NoData, Failed };
    Kind kind = Kind::Failed;
    explicit operator bool() const { return kind == Kind::Rows; }
    static BuildResult rows() { return {Kind::Rows}; }
    static BuildResult noData() { return {Kind::NoData}; }
    static BuildResult failed() { return {Kind::Failed}; }
};

// How a builder puts its SQL into the query.
struct Sql {
    enum class Mode { Composed, ReplaceLines, ParamsOnly };
    Mode mode = Mode::ParamsOnly;
    QString text;                                // Composed: the whole text
    std::vector<std::pair<int, QString>> lines;  // ReplaceLines: 0-based line -> text

    static Sql composed(QString text) { return {Mode::Composed, std::move(text), {}}; }
    static Sql replaceLine(int line, QString text) { return {Mode::ReplaceLines, {}, {{line, std::move(text)}}}; }
    static Sql replaceLines(std::vector<std::pair<int, QString>> lines) { return {Mode::ReplaceLines, {}, std::move(lines)}; }
    static Sql paramsOnly() { return {}; }
};

struct BuilderSpec {
    db::Query& query;
    Sql sql = Sql::paramsOnly();
    // Set: failures are caught and shown as an information box with this
    // prefix followed by the failure's message. Unset: not caught.
    std::optional<QString> errorPrefix = std::nullopt;
    // Set: the builder shows it (simple box) when the result is empty.
    // Unset: the dispatcher shows its own message, or none.
    std::optional<QString> noDataMessage = std::nullopt;
    // Names of the period parameters in this builder's text.
    QString dataInicial = QStringLiteral("DataInicial");
    QString dataFinal = QStringLiteral("DataFinal");
    // Extra bindings after the standard ones (may override them).
    std::function<void(db::Query&)> bindExtra = nullptr;
};

BuildResult CarregaQry(TDMprincipal& dm, const BuilderSpec& plan);

// The fragment when the criterion names something, empty text for "*".
QString unlessAll(const QString& value, const QString& fragment);

// The instant as period parameters carry it: formatted as
// "dd/mm/yyyy hh:nn:ss" and read back day-month-year, so the milliseconds
// are dropped (10:00:00.500 -> 10:00:00); the result is a wall-clock value
// (db::naiveDateTime). Throws DbError for an invalid one. The period's end
// is bound at the last tick of its second (10:00:00.997), so it covers the
// whole second it shows.
QDateTime wholeSeconds(const QDateTime& instant);

} // namespace rel::data
