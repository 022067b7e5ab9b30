#include "data/Builder.h"

#include "db/DbError.h"
#include "db/Value.h"

namespace rel::data {

namespace {

const QString kFormatoPeriodo = QStringLiteral("dd/MM/yyyy HH:mm:ss");
constexpr int kUltimoTique = 997;

void putSql(db::Query& q, const Sql& sql)
{
    switch (sql.mode) {
    case Sql::Mode::Composed:
        q.setSql(sql.text);
        break;
    case Sql::Mode::ReplaceLines:
        for (const auto& [line, text] : sql.lines) {
            if (line < 0 || line >= q.sql().size())
                throw db::DbError(QStringLiteral("List index out of bounds (%1)").arg(line));
            q.sql()[line] = text;
        }
        break;
    case Sql::Mode::ParamsOnly:
        break;
    }
}

void bindText(db::Query& q, const QString& name, const QString& value)
{
    if (value == QLatin1String("*"))
        return;
    if (db::Param* p = q.findParam(name))
        p->setString(value);
}

void bindInstant(db::Query& q, const QString& name, const QDateTime& value)
{
    if (db::Param* p = q.findParam(name))
        p->setDateTime(wholeSeconds(value));
}

// The end of the period covers its whole second: a row stamped 23:59:33.118
// belongs to a period shown as ending 23:59:33. .997 is the last instant SQL
// Server's datetime holds (.998 and .999 round up to the next second).
void bindPeriodEnd(db::Query& q, const QString& name, const QDateTime& value)
{
    if (db::Param* p = q.findParam(name))
        p->setDateTime(wholeSeconds(value).addMSecs(kUltimoTique));
}

void bindStandard(db::Query& q, TDMprincipal& dm, const BuilderSpec& plan)
{
    const Criteria& c = dm.criteria();
    if (db::Param* p = q.findParam(QStringLiteral("IdUsuario")))
        p->setInteger(dm.OperadorLogado.IdUsuario);
    bindText(q, QStringLiteral("Transp"), c.CmbBxTransp());
    bindText(q, QStringLiteral("Veic"), c.CmbBxVeiculo());
    bindInstant(q, plan.dataInicial, c.PkDataInicial());
    bindPeriodEnd(q, plan.dataFinal, c.PkDataFinal());
    if (plan.bindExtra)
        plan.bindExtra(q);
}

BuildResult load(TDMprincipal& dm, const BuilderSpec& plan)
{
    db::Query& q = plan.query;
    q.close();
    putSql(q, plan.sql);
    bindStandard(q, dm, plan);
    // The report's main rows: its pages are laid out while the rest are read.
    q.open(db::Query::Fetch::Ahead);
    if (!q.eof())
        return BuildResult::rows();
    if (plan.noDataMessage)
        dm.messages().showMessage(*plan.noDataMessage);
    q.close();
    return BuildResult::noData();
}

} // namespace

BuildResult CarregaQry(TDMprincipal& dm, const BuilderSpec& plan)
{
    if (!plan.errorPrefix)
        return load(dm, plan);
    try {
        return load(dm, plan);
    } catch (const std::exception& e) {
        dm.messages().information(*plan.errorPrefix + QString::fromUtf8(e.what()));
        return BuildResult::failed();
    }
}

QString unlessAll(const QString& value, const QString& fragment)
{
    return value == QLatin1String("*") ? QString() : fragment;
}

QDateTime wholeSeconds(const QDateTime& instant)
{
    const QString text = instant.toString(kFormatoPeriodo);
    const QDate date = QDate::fromString(text.left(10), QStringLiteral("dd/MM/yyyy"));
    const QTime time = QTime::fromString(text.mid(11), QStringLiteral("HH:mm:ss"));
    if (!date.isValid() || !time.isValid())
        throw db::DbError(QStringLiteral("'%1' is not a valid date and time").arg(text));
    // Central times are wall-clock values: no local time-zone rule applies,
    // so a midnight skipped by daylight saving is still a valid bound.
    return db::naiveDateTime(date, time);
}

} // namespace rel::data
