#include "data/Builder.h"

#include "db/DbError.h"

namespace rel::data {

namespace {

const QString kFormatoPeriodo = QStringLiteral("dd/MM/yyyy HH:mm:ss");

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

void bindStandard(db::Query& q, TDMprincipal& dm, const BuilderSpec& plan)
{
    const Criteria& c = dm.criteria();
    if (db::Param* p = q.findParam(QStringLiteral("IdUsuario")))
        p->setInteger(dm.OperadorLogado.IdUsuario);
    bindText(q, QStringLiteral("Transp"), c.CmbBxTransp());
    bindText(q, QStringLiteral("Veic"), c.CmbBxVeiculo());
    bindInstant(q, plan.dataInicial, c.PkDataInicial());
    bindInstant(q, plan.dataFinal, c.PkDataFinal());
    if (plan.bindExtra)
        plan.bindExtra(q);
}

BuildResult load(TDMprincipal& dm, const BuilderSpec& plan)
{
    db::Query& q = plan.query;
    q.close();
    putSql(q, plan.sql);
    bindStandard(q, dm, plan);
    q.open();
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
    // Same wall-clock fields, same time representation as the picker's.
    QDateTime out = instant;
    out.setDate(date);
    out.setTime(time);
    return out;
}

} // namespace rel::data
