/*
 * Reads and checks the command line before any window system is touched, then sets up the
 * application, points the relatorios connection at the chosen central and hands over to the main
 * window. Options are checked in a fixed order: parse errors, --help, --version, the
 * --database/--demo clash, then stray arguments, each ending the program with its own exit status.
 * Only after that are the session directory, the QApplication, the embedded setup and the
 * connection target prepared, in that order. The message boxes, main window and data module are
 * then built around one registry, and the main window's start-up decides whether the event loop
 * runs at all.
 */
#include "Program.h"

#include "QtMessages.h"
#include "TfrmPrincipal.h"
#include "app/core/DemoDatabase.h"
#include "data/Session.h"
#include "db/Connection.h"
#include "db/DbError.h"
#include "db/FieldText.h"
#include "db/SessionDirectory.h"
#include "embedded/Install.h"
#include "reports/Reports.h"

#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <exception>

namespace rel::app {
namespace {

// Exit statuses for refused options and for a demo database that cannot be made; a normal end
// returns 0.
constexpr int kBadOptions = 2;
constexpr int kNoDemo = 3;

// Besides --help, the first two lines of this text (the two usage lines) are appended to every
// option error, through section(0, 1).
const char* const kHelp =
    "Uso: relatorios [--database PATH | --demo]\n"
    "     relatorios --help | --version\n"
    "\n"
    "Relatórios da central de rastreamento.\n"
    "\n"
    "  --database PATH  banco de dados central embutido (arquivo SQLite)\n"
    "  --demo           banco de demonstração deste usuário, criado na primeira vez em\n"
    "                   $XDG_DATA_HOME/relatorios/demo.db (~/.local/share/relatorios/demo.db)\n"
    "  --help           mostra esta ajuda\n"
    "  --version        mostra a versão\n"
    "\n"
    "Sem --database nem --demo, o programa usa o alias dbCentral: a variável de\n"
    "ambiente DBCENTRAL (\"sqlite:ARQUIVO\" ou texto de conexão ODBC) ou a fonte de\n"
    "dados ODBC dbCentral.\n";

// Converted to the local 8-bit encoding and flushed at once, so the text is out before the program
// returns or a window opens.
void print(FILE* stream, const QString& text)
{
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

int runProgram(int argc, char** argv)
{
    // Options are read before any window system is needed, so --help and
    // --version work without a display.
    QStringList arguments;
    // argv[0] is kept because QCommandLineParser::parse() takes the first entry as the program
    // name.
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QCommandLineParser parser;
    // The description is empty because the help shown is kHelp, not the parser's own help text.
    const QCommandLineOption database(QStringLiteral("database"), QString(), QStringLiteral("PATH"));
    const QCommandLineOption demo(QStringLiteral("demo"));
    const QCommandLineOption help(QStringLiteral("help"));
    const QCommandLineOption version(QStringLiteral("version"));
    parser.addOptions({database, demo, help, version});
    // A failed parse with no unknown option is taken to be --database without its value. A
    // one-letter unknown gets one dash: "-x" is reported as "-x", "foo" as "--foo".
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        print(stderr, (unknown.isEmpty() ? QStringLiteral("Opção incompleta: --database precisa de PATH")
                                         : QStringLiteral("Opção desconhecida: %1%2")
                                               .arg(unknown.first().size() == 1 ? "-" : "--", unknown.first()))
                          + QStringLiteral("\n") + QString::fromUtf8(kHelp).section(QLatin1Char('\n'), 0, 1)
                          + QLatin1Char('\n'));
        return kBadOptions;
    }
    // --help is checked before --version and before the conflict checks, so "--help --demo
    // --database f" still prints the help and returns 0.
    if (parser.isSet(help)) {
        print(stdout, QString::fromUtf8(kHelp));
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

    // Set before QApplication exists; a failure is only reported and the program goes on.
    try {
        db::setSessionDirectory(data::TempDirectory());
    } catch (const db::DbError& e) {
        print(stderr, e.message() + QLatin1Char('\n')); // temporary files then go where SQLite chooses
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("relatorios"));
    QApplication::setApplicationDisplayName(QStringLiteral("Rastreamento"));
    db::ensurePortugueseLocale();

    embedded::install();
    db::Connection& connection = db::Connection::relatorios();
    // With neither option the target is left as it is, which the help text describes as the
    // dbCentral alias.
    if (parser.isSet(database)) {
        connection.setTarget(db::Target::sqlite(parser.value(database)));
    } else if (parser.isSet(demo)) {
        // Any std::exception from creating the demo database ends the program with status 3 before
        // a window is built.
        try {
            connection.setTarget(db::Target::sqlite(ensureDemoDatabase()));
        } catch (const std::exception& e) {
            print(stderr, QStringLiteral("Não foi possível criar o banco de demonstração: %1\n")
                              .arg(QString::fromUtf8(e.what())));
            return kNoDemo;
        }
    }

    data::ReportRegistry registry;
    reports::registerReports(registry);
    // The message boxes are made before the window and given it as fallback parent afterwards,
    // since the data module needs both.
    QtMessages messages;
    TfrmPrincipal window(registry, QApplication::applicationFilePath());
    messages.setParent(&window);
    data::TDMprincipal dm(connection, window, messages);
    // Start::End means the start-up itself ended the program; the status is 0 and the window is
    // never shown.
    if (window.FormCreate(dm) == TfrmPrincipal::Start::End)
        return 0;
    window.show();
    return QApplication::exec();
}

} // namespace rel::app
