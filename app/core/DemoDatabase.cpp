#include "app/core/DemoDatabase.h"

#include "embedded/Demo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <stdexcept>

namespace rel::app {

QString demoDatabasePath()
{
    // GenericDataLocation is $XDG_DATA_HOME, or ~/.local/share without it.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("relatorios/demo.db"));
}

QString ensureDemoDatabase()
{
    const QString path = demoDatabasePath();
    if (QFileInfo::exists(path))
        return path;
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw std::runtime_error(QStringLiteral("Não foi possível criar a pasta %1").arg(folder).toStdString());

    // Built under a temporary name and renamed at the end, so an interrupted
    // build never leaves a partial database where the next run would use it.
    const QString partial = path + QStringLiteral(".partial");
    QFile::remove(partial);
    try {
        embedded::generateDemo(partial, {});
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        throw std::runtime_error(QStringLiteral("Não foi possível criar %1").arg(path).toStdString());
    }
    return path;
}

} // namespace rel::app
