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

void bindStandard(db::Query& q, TDMprincipal& dm, const BuilderSpec& spec)
{
    const Criteria& c = dm.criteria();
    if (db::Param* p = q.findParam(QStringLiteral("IdUsuario")))
        p->setInteger(dm.OperadorLogado.IdUsuario);
    bindText(q, QStringLiteral("Transp"), c.CmbBxTransp());
    bindText(q, QStringLiteral("Veic"), c.CmbBxVeiculo());
    bindInstant(q, spec.dataInicial, c.PkDataInicial());
    bindInstant(q, spec.dataFinal, c.PkDataFinal());
    if (spec.bindExtra)
        spec.bindExtra(q);
}

BuildResult load(TDMprincipal& dm, const BuilderSpec& spec)
{
    db::Query& q = spec.query;
    q.close();
    putSql(q, spec.sql);
    bindStandard(q, dm, spec);
    q.open();
    if (!q.eof())
        return BuildResult::rows();
    if (spec.noDataMessage)
        dm.messages().showMessage(*spec.noDataMessage);
    q.close();
    return BuildResult::noData();
}

} // namespace

BuildResult CarregaQry(TDMprincipal& dm, const BuilderSpec& spec)
{
    if (!spec.errorPrefix)
        return load(dm, spec);
    try {
        return load(dm, spec);
    } catch (const std::exception& e) {
        dm.messages().information(*spec.errorPrefix + QString::fromUtf8(e.what()));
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
