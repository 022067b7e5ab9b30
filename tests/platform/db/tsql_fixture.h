// A tiny embedded central database for the dialect tests: a few carriers,
// vehicles and events, with the column declarations the embedded schema uses
// (DATETIME text with milliseconds, VARCHAR with the case-insensitive
// collation), and a way to print a result as text.
#pragma once

#include "db/RowStore.h"
#include "db/SqliteDriver.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace rel::db::testing_tsql {

inline constexpr const char* kSchema = R"(
BEGIN;
CREATE TABLE tTransp (IdTransp INTEGER, Transportadora VARCHAR(50) COLLATE Latin1_General_CI_AS);
INSERT INTO tTransp VALUES (1, 'Alfa Transportes'), (2, 'beta cargas'), (3, 'Ágil');
CREATE TABLE tVeiculo (IdTerminal INTEGER, Veiculo VARCHAR(20) COLLATE Latin1_General_CI_AS,
                       IdTransp INTEGER, Rastreador INTEGER);
INSERT INTO tVeiculo VALUES (10, 'ABC1234', 1, 1460), (11, 'xyz9999', 2, 1464), (12, 'Caminhão', 1, 4460);
CREATE TABLE tTeleEvento (IdSequencia INTEGER, IdTerminal INTEGER, Evento INTEGER, DataHoraEm DATETIME,
                          ComplementoEvt VARCHAR(100) COLLATE Latin1_General_CI_AS, StatusVeic SMALLINT);
INSERT INTO tTeleEvento VALUES
  (1, 10, 68, '2024-03-01 10:00:00.300', '00000001000000ABcc||x', 2),
  (2, 10, 1, '2024-03-01 10:00:00.000', '0000000A', 3),
  (3, 11, 68, '2024-03-02 23:59:59.999', NULL, 1),
  (4, 12, 5, '2024-02-28 08:00:00.000', 'Em Trânsito||y', 0);
CREATE TABLE tNomes (Nome VARCHAR(30) COLLATE Latin1_General_CI_AS);
INSERT INTO tNomes VALUES ('álvaro'), ('Bruno'), ('alberto'), ('abel'), ('Zé'), ('zebra'), ('Ana '), ('avião');
CREATE TABLE tAcomp (Abertura DATETIME, Fechamento DATETIME);
INSERT INTO tAcomp VALUES ('2024-03-01 10:00:00.000', '2024-03-01 10:30:00.000'),
                          ('2024-03-01 11:00:00.000', '2024-03-01 12:00:00.000');
CREATE TABLE tLog ("Número de Série" INTEGER, Tipo INTEGER);
INSERT INTO tLog VALUES (7, 0), (7, 1), (8, 0);
CREATE TABLE tGrupoFuncProg (IdGrupoFuncProg INTEGER, Descricao VARCHAR(50) COLLATE Latin1_General_CI_AS);
INSERT INTO tGrupoFuncProg VALUES (7, 'Grupo sete'), (8, 'Grupo oito');
CREATE TABLE tFuncProg (IdGrupoFuncProg INTEGER, IdFuncProg INTEGER, Descricao VARCHAR(50) COLLATE Latin1_General_CI_AS);
INSERT INTO tFuncProg VALUES (7, 1, 'temperatura'), (7, 2, 'Alarme'), (8, 3, 'Outra');
COMMIT;
)";

// Cells joined by " | ", rows by "\n", after a header line of column names;
// NULL prints as NULL, date-times as yyyy-MM-dd HH:mm:ss.zzz.
inline std::string render(const RowStore& rs)
{
    std::string s;
    for (std::size_t c = 0; c < rs.columns().size(); ++c)
        s += (c ? " | " : "") + rs.columns()[c].name.toStdString();
    for (int r = 0; r < rs.rowCount(); ++r) {
        s += "\n";
        for (std::size_t c = 0; c < rs.columns().size(); ++c) {
            const Value v = rs.value(r, static_cast<int>(c));
            std::string cell;
            if (v.isNull())
                cell = "NULL";
            else if (v.isInteger())
                cell = std::to_string(v.integer());
            else if (v.isFloat())
                cell = QString::number(v.floating(), 'g', 15).toStdString();
            else if (v.isDateTime())
                cell = v.dateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toStdString();
            else
                cell = v.string().toStdString();
            s += (c ? " | " : "") + cell;
        }
    }
    return s;
}

class CentralDb {
    QTemporaryDir dir_; // outlives the driver

public:
    CentralDb()
    {
        EXPECT_TRUE(dir_.isValid());
        driver = std::make_unique<SqliteDriver>(dir_.filePath(QStringLiteral("central.db")), true);
        RowStore ignored;
        driver->executeNative(kSchema, {}, ignored);
    }

    // Runs a batch through the dialect and returns the rendered result.
    std::string run(const std::string& sql, const std::vector<Value>& params = {})
    {
        RowStore out;
        driver->execute(sql, params, out);
        return render(out);
    }

    std::unique_ptr<SqliteDriver> driver;
};

} // namespace rel::db::testing_tsql
