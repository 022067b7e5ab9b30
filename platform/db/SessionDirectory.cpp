#include "db/SessionDirectory.h"

#include "db/DbError.h"

#include <QDir>
#include <sqlite3.h>

namespace rel::db {

void setSessionDirectory(const QString& directory)
{
    if (!QDir(directory).exists())
        throw DbError(QStringLiteral("Diretório de trabalho inexistente: %1").arg(directory));
    // SQLite reads this global when a connection first needs a temporary
    // file; it must be allocated with sqlite3_mprintf and replaced, not
    // edited in place.
    char* previous = sqlite3_temp_directory;
    sqlite3_temp_directory = sqlite3_mprintf("%s", QDir::cleanPath(directory).toUtf8().constData());
    sqlite3_free(previous);
}

QString sessionDirectory()
{
    return sqlite3_temp_directory ? QString::fromUtf8(sqlite3_temp_directory) : QString();
}

} // namespace rel::db
