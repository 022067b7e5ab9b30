#include "Program.h"

#include "QtMessages.h"
#include "TfrmPrincipal.h"
#include "data/Session.h"
#include "db/Connection.h"
#include "app/core/DemoDatabase.h"
#include "embedded/Install.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QLocale>
#include <cstdio>
#include <exception>

namespace rel::app {
namespace {

constexpr int kBadOptions = 2;
constexpr int kNoDemo = 3;

// The program's texts are Portuguese; a machine without a locale of its own
// gets Brazilian date, time and number formats.
void chooseLocale()
{
    if (QLocale::system().language() == QLocale::C)
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

void print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

int runProgram(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("relatorios"));
    QApplication::setApplicationVersion(data::VersaoPrograma());
    chooseLocale();

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Relatórios: relatórios da central de rastreamento."));
    const QCommandLineOption database(QStringLiteral("database"),
                                      QStringLiteral("Banco de dados central embutido (arquivo SQLite)."),
                                      QStringLiteral("PATH"));
    const QCommandLineOption demo(QStringLiteral("demo"),
                                  QStringLiteral("Banco de demonstração deste usuário (criado na primeira vez)."));
    const QCommandLineOption help(QStringLiteral("help"), QStringLiteral("Mostra esta ajuda."));
    const QCommandLineOption version(QStringLiteral("version"), QStringLiteral("Mostra a versão."));
    parser.addOptions({database, demo, help, version});
    if (!parser.parse(QApplication::arguments())) {
        print(stderr, parser.errorText() + QLatin1Char('\n'));
        return kBadOptions;
    }
    if (parser.isSet(help)) {
        print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        print(stdout, QStringLiteral("relatorios %1\n").arg(data::VersaoPrograma()));
        return 0;
    }
    if (parser.isSet(database) && parser.isSet(demo)) {
        print(stderr, QStringLiteral("--database e --demo não podem ser usados juntos.\n"));
        return kBadOptions;
    }
    if (!parser.positionalArguments().isEmpty()) {
        print(stderr, QStringLiteral("Argumento inesperado: %1\n").arg(parser.positionalArguments().first()));
        return kBadOptions;
    }

    embedded::install();
    db::Connection& connection = db::Connection::relatorios();
    if (parser.isSet(database)) {
        connection.setTarget(db::Target::sqlite(parser.value(database)));
    } else if (parser.isSet(demo)) {
        try {
            connection.setTarget(db::Target::sqlite(ensureDemoDatabase()));
        } catch (const std::exception& e) {
            print(stderr, QStringLiteral("Não foi possível criar o banco de demonstração: %1\n")
                              .arg(QString::fromUtf8(e.what())));
            return kNoDemo;
        }
    }

    // Reports register here; an entry without one stays disabled.
    data::ReportRegistry registry;
    QtMessages messages;
    TfrmPrincipal window(registry, QApplication::applicationFilePath());
    messages.setParent(&window);
    data::TDMprincipal dm(connection, window, messages);
    if (window.FormCreate(dm) == TfrmPrincipal::Start::End)
        return 0;
    window.show();
    return QApplication::exec();
}

} // namespace rel::app
