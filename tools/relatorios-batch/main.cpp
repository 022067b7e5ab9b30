#include "data/Session.h"
#include "db/DbError.h"
#include "db/FieldText.h"
#include "db/SessionDirectory.h"
#include "reports/Reports.h"
#include "tools/relatorios-batch/Batch.h"

#include <QGuiApplication>
#include <cstdio>

namespace {

// Qt's own notices (platform plugin, runtime folder) are not messages of the
// program: only critical ones reach stderr, which scripts read.
void qtMessages(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

int main(int argc, char** argv)
{
    // No window is ever shown; the renderers only need fonts.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(qtMessages);
    try {
        rel::db::setSessionDirectory(rel::data::TempDirectory());
    } catch (const rel::db::DbError& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    QGuiApplication application(argc, argv);
    rel::db::ensurePortugueseLocale();
    rel::data::ReportRegistry registry;
    rel::reports::registerReports(registry);
    QTextStream err(stderr);
    return rel::tools::runBatch(QCoreApplication::arguments(), registry, err);
}
