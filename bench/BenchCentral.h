// The central a report benchmark runs on: an embedded database file, the
// window's criteria (carrier, vehicle, a period in "dd/MM/yyyy HH:mm:ss"),
// the data module, and the operator of the given login as if logged in.
#pragma once

#include "data/Criteria.h"
#include "data/DMprincipal.h"
#include "data/Messages.h"
#include "db/Connection.h"
#include "db/Query.h"
#include "embedded/Install.h"

#include <QDateTime>
#include <QLocale>

namespace rel::bench {

struct BenchCentral {
    BenchCentral(const QString& database, const QString& login, const QString& carrier, const QString& vehicle,
                 const QString& from, const QString& to)
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        embedded::install();
        connection.setTarget(db::Target::sqlite(database));
        criteria.values.CmbBxTransp = carrier;
        criteria.values.CmbBxVeiculo = vehicle;
        const QString format = QStringLiteral("dd/MM/yyyy HH:mm:ss");
        criteria.values.PkDataInicial = QDateTime::fromString(from, format);
        criteria.values.PkDataFinal = QDateTime::fromString(to, format);

        db::Query operador(connection);
        operador.setSql(QStringLiteral("select IdUsuario from tUsuario where Login = :Login"));
        operador.paramByName(QStringLiteral("Login")).setString(login);
        operador.open();
        dm.OperadorLogado.IdUsuario = int(operador.fieldByName(QStringLiteral("IdUsuario")).asInteger());
    }

    db::Connection connection{QStringLiteral("dbRelatorios"), QStringLiteral("dbCentral"), {}};
    data::MemoryCriteria criteria;
    data::ScriptedMessages messages;
    data::TDMprincipal dm{connection, criteria, messages};
};

} // namespace rel::bench
