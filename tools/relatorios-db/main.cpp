// relatorios-db: the database layer on the command line.
//
//   relatorios-db sql TARGET "BATCH" [--param NAME=TYPE:VALUE ...]
//       Runs one batch through a Query, exactly as the program would, and
//       prints its result set as tab-separated text: a header line of column
//       names, then one line per row of field texts (pt_BR: date-times
//       dd/mm/yyyy hh:mm:ss, decimal comma, NULL empty). Tabs, line breaks
//       and backslashes inside values print as \t, \n, \r and \\.
//       TARGET is an embedded database file or --dsn NAME (an ODBC data
//       source, logged in as the program is). TYPE is int, str, float
//       (decimal point or comma) or datetime ("dd/mm/yyyy hh:nn:ss").
//   relatorios-db init PATH
//       Creates a new, empty central database file with the schema of
//       embedded/schema.sql; an existing file is left alone and reported as
//       an error.
//   relatorios-db demo PATH [--vehicles N] [--days D] [--seed S] [--end AAAA-MM-DD]
//       Creates the demo central database (embedded/Demo.h; defaults 30
//       vehicles, 7 days ending today, seed 1) and prints how many
//       teleevents it wrote, how fast, and the file's size.
//
// Every failure prints "relatorios-db: <message>" on stderr and exits 1.
// Each subcommand is one function in the table at the bottom.
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FieldText.h"
#include "db/Query.h"
#include "embedded/Demo.h"
#include "embedded/Install.h"
#include "embedded/Schema.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QStringList>

#include <cstdio>
#include <span>
#include <stdexcept>

using namespace rel::db;

namespace {

const char* const kUsage =
    "uso:\n"
    "  relatorios-db sql ARQUIVO|--dsn NOME \"LOTE\" [--param NOME=TIPO:VALOR ...]\n"
    "      TIPO: int, str, float, datetime (dd/mm/aaaa hh:mm:ss)\n"
    "  relatorios-db init ARQUIVO\n"
    "  relatorios-db demo ARQUIVO [--vehicles N] [--days D] [--seed S] [--end AAAA-MM-DD]\n";

// A command-line mistake: reported with the usage text.
struct UsageError {
    QString message;
};

void print(FILE* stream, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, static_cast<std::size_t>(utf8.size()), stream);
}

QString escaped(QString value)
{
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u'\t', QStringLiteral("\\t"));
    value.replace(u'\n', QStringLiteral("\\n"));
    value.replace(u'\r', QStringLiteral("\\r"));
    return value;
}

// "NAME=TYPE:VALUE" applied to the query's parameter NAME.
void setParam(Query& query, const QString& option)
{
    const qsizetype eq = option.indexOf(u'=');
    const qsizetype colon = option.indexOf(u':', eq + 1);
    if (eq <= 0 || colon < 0)
        throw UsageError{QStringLiteral("--param espera NOME=TIPO:VALOR, recebeu '%1'").arg(option)};
    const QString name = option.left(eq);
    const QString type = option.mid(eq + 1, colon - eq - 1);
    const QString value = option.mid(colon + 1);
    Param& param = query.paramByName(name);
    bool ok = true;
    if (type == u"int") {
        param.setInteger(value.trimmed().toLongLong(&ok));
    } else if (type == u"str") {
        param.setString(value);
    } else if (type == u"float") {
        param.setFloat(QString(value).replace(u',', u'.').trimmed().toDouble(&ok));
    } else if (type == u"datetime") {
        const QDateTime dt = QDateTime::fromString(value.trimmed(), QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        ok = dt.isValid();
        param.setDateTime(naiveDateTime(dt.date(), dt.time()));
    } else {
        throw UsageError{QStringLiteral("tipo de parâmetro desconhecido '%1' (int, str, float, datetime)").arg(type)};
    }
    if (!ok)
        throw UsageError{QStringLiteral("valor inválido para o parâmetro %1 do tipo %2: '%3'").arg(name, type, value)};
}

int runSql(std::span<const QString> args)
{
    Target target;
    std::size_t next = 0;
    if (!args.empty() && args[0] == u"--dsn") {
        if (args.size() < 2)
            throw UsageError{QStringLiteral("--dsn espera o nome da fonte de dados")};
        target = Target::dsn(args[1]);
        next = 2;
    } else if (!args.empty()) {
        target = Target::sqlite(args[0]);
        next = 1;
    }
    if (next == 0 || next >= args.size())
        throw UsageError{QStringLiteral("sql espera um destino e um lote")};
    Connection& connection = Connection::relatorios();
    connection.setTarget(target);

    Query query(connection);
    query.setSql(args[next++]);
    for (; next < args.size(); ++next) {
        if (args[next] != u"--param" || next + 1 >= args.size())
            throw UsageError{QStringLiteral("argumento inesperado '%1'").arg(args[next])};
        setParam(query, args[++next]);
    }
    query.open();
    if (query.fieldCount() == 0)
        return 0;
    QStringList cells;
    for (int c = 0; c < query.fieldCount(); ++c)
        cells << escaped(query.field(c).name());
    print(stdout, cells.join(u'\t') + u'\n');
    for (; !query.eof(); query.next()) {
        cells.clear();
        for (int c = 0; c < query.fieldCount(); ++c)
            cells << escaped(query.field(c).text());
        print(stdout, cells.join(u'\t') + u'\n');
    }
    return 0;
}

int runInit(std::span<const QString> args)
{
    if (args.size() != 1)
        throw UsageError{QStringLiteral("init espera o caminho do arquivo")};
    rel::embedded::createSchema(args[0]);
    return 0;
}

int runDemo(std::span<const QString> args)
{
    if (args.empty() || args[0].startsWith(u"--"))
        throw UsageError{QStringLiteral("demo espera o caminho do arquivo")};
    rel::embedded::DemoOptions options;
    for (std::size_t i = 1; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            throw UsageError{QStringLiteral("%1 espera um valor").arg(args[i])};
        const QString& value = args[i + 1];
        bool ok = true;
        if (args[i] == u"--vehicles")
            options.vehicles = value.toInt(&ok);
        else if (args[i] == u"--days")
            options.days = value.toInt(&ok);
        else if (args[i] == u"--seed")
            options.seed = value.toULongLong(&ok);
        else if (args[i] == u"--end")
            ok = (options.end = QDate::fromString(value, Qt::ISODate)).isValid();
        else
            throw UsageError{QStringLiteral("argumento inesperado '%1'").arg(args[i])};
        if (!ok)
            throw UsageError{QStringLiteral("valor inválido para %1: '%2'").arg(args[i], value)};
    }
    rel::embedded::DemoResult r;
    try {
        r = rel::embedded::generateDemo(args[0], options);
    } catch (const std::invalid_argument& e) {
        throw UsageError{QString::fromUtf8(e.what())};
    }
    const double seconds = r.loadSeconds + r.indexSeconds;
    print(stdout, QStringLiteral("%1: %2 teleeventos de %3 a %4 em %5 s (%6 teleeventos/s; carga %7 s, índices %8 s), "
                                 "%9 MB\n")
                      .arg(args[0])
                      .arg(r.teleevents)
                      .arg(r.firstDay.toString(Qt::ISODate), r.lastDay.toString(Qt::ISODate))
                      .arg(seconds, 0, 'f', 2)
                      .arg(static_cast<qint64>(r.teleevents / seconds))
                      .arg(r.loadSeconds, 0, 'f', 2)
                      .arg(r.indexSeconds, 0, 'f', 2)
                      .arg(r.fileBytes / 1e6, 0, 'f', 1));
    return 0;
}

struct Command {
    const char* name;
    int (*run)(std::span<const QString> args);
};

const Command kCommands[] = {
    {"sql", runSql},
    {"init", runInit},
    {"demo", runDemo},
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    rel::embedded::install(); // the central's functions and procedures on embedded databases
    // Output is for scripts: always the program's own language and formats.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const QStringList arguments = QCoreApplication::arguments();
    const std::span<const QString> args(arguments.constData(), static_cast<std::size_t>(arguments.size()));
    try {
        if (args.size() >= 2) {
            for (const Command& command : kCommands)
                if (args[1] == QLatin1String(command.name))
                    return command.run(args.subspan(2));
        }
        throw UsageError{args.size() >= 2 ? QStringLiteral("comando desconhecido '%1'").arg(args[1])
                                          : QStringLiteral("falta o comando")};
    } catch (const UsageError& e) {
        print(stderr, QStringLiteral("relatorios-db: %1\n").arg(e.message) + QString::fromUtf8(kUsage));
    } catch (const DbError& e) {
        print(stderr, QStringLiteral("relatorios-db: %1\n").arg(e.message()));
    }
    return 1;
}
