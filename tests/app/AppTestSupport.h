// Shared by the window tests: a tiny central database (the embedded schema
// holding only the rows a test adds), a connection "dbRelatorios" on it, and
// a data module whose messages are scripted.
#pragma once

#include "data/DMprincipal.h"
#include "db/Connection.h"
#include "db/Value.h"

#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <ostream>
#include <vector>

// Readable texts in test failures.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace rel::app::testing {

class Central {
public:
    Central();

    // Runs one native SQLite statement on the file.
    void exec(const QString& sql, const std::vector<db::Value>& params = {});

    // An operator whose password is `senha` (stored as the digest the
    // dialog sends).
    void addOperator(int id, const QString& nome, const QString& login, const QString& senha, int nivel,
                     int habRel = 1, int tentativas = 0);

    const QString& path() const { return path_; }
    db::Connection connection;

private:
    QTemporaryDir dir_;
    QString path_;
};

} // namespace rel::app::testing
