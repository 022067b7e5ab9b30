// A private unixODBC configuration for tests: odbcinst.ini naming Debian's
// SQLite and FreeTDS ODBC drivers and an odbc.ini with test data sources, in
// a temporary folder that ODBCSYSINI/ODBCINI point to for the whole run.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace rel::db::testing {

class OdbcSetup {
public:
    // The shared configuration; `sqliteFile` is the database behind the
    // "teste" and "dbCentral" data sources.
    static OdbcSetup& instance()
    {
        static OdbcSetup setup;
        return setup;
    }

    QString sqliteFile() const { return dir_.filePath(QStringLiteral("odbc.db")); }

private:
    static QString driverPath(const QString& file)
    {
        for (const QString& lib : {QStringLiteral("/usr/lib"), QStringLiteral("/usr/lib64")}) {
            const QDir dir(lib);
            for (const QString& sub : dir.entryList({QStringLiteral("*-linux-gnu*")}, QDir::Dirs)) {
                const QString path = dir.filePath(sub + QStringLiteral("/odbc/") + file);
                if (QFile::exists(path))
                    return path;
            }
            if (QFile::exists(dir.filePath(QStringLiteral("odbc/") + file)))
                return dir.filePath(QStringLiteral("odbc/") + file);
        }
        ADD_FAILURE() << "ODBC driver not installed: " << file.toStdString();
        return file;
    }

    static void write(const QString& path, const QString& text)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }

    OdbcSetup()
    {
        write(dir_.filePath(QStringLiteral("odbcinst.ini")),
              QStringLiteral("[SQLite3]\nDriver=%1\n\n[FreeTDS]\nDriver=%2\n")
                  .arg(driverPath(QStringLiteral("libsqlite3odbc.so")), driverPath(QStringLiteral("libtdsodbc.so"))));
        write(dir_.filePath(QStringLiteral("odbc.ini")),
              QStringLiteral("[teste]\nDriver=SQLite3\nDatabase=%1\n\n"
                             "[dbCentral]\nDriver=SQLite3\nDatabase=%1\n\n"
                             "[fechado]\nDriver=FreeTDS\nServer=127.0.0.1\nPort=1\nTDS_Version=7.4\nDatabase=dbRelatorios\n")
                  .arg(sqliteFile()));
        qputenv("ODBCSYSINI", dir_.path().toUtf8());
        qputenv("ODBCINI", dir_.filePath(QStringLiteral("odbc.ini")).toUtf8());
    }

    QTemporaryDir dir_;
};

} // namespace rel::db::testing
