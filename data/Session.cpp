#include "data/Session.h"

#include <QDir>

namespace rel::data {

// Uses the build's version macro when it is defined and non-empty, otherwise "1.0.0".
QString VersaoPrograma()
{
#ifdef RELATORIOS_VERSION_TEXT
    const QString text = QStringLiteral(RELATORIOS_VERSION_TEXT);
    if (!text.isEmpty())
        return text;
#endif
    return QStringLiteral("1.0.0");
}

QString TempDirectory()
{
    // QDir::separator() is the native separator, matching the converted path.
    return QDir::toNativeSeparators(QDir::tempPath()) + QDir::separator();
}

} // namespace rel::data
