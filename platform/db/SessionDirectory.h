// The database session's private working directory: where the embedded
// database engine puts the temporary files of large sorts and
// intermediate results. The program sets it once at start, before any
// connection opens, to the user's temporary-files directory.
#pragma once

#include <QString>

namespace rel::db {

// Throws DbError when the directory does not exist.
void setSessionDirectory(const QString& directory);
QString sessionDirectory();

} // namespace rel::db
