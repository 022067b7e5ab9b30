// Shared fixture of the report-engine tests: a tiny temporary SQLite table
// read through the database layer, and a report skeleton with a one-line
// page header ("CABEÇALHO") and a page footer ("Página:" and the page
// number) whose bands the test adds to.
#pragma once

#include "db/Query.h"
#include "db/TestDatabase.h"
#include "report/Layout.h"
#include "report/Report.h"

#include <gtest/gtest.h>

#include <memory>

namespace rel::report::testing {

// t(id, grp, name, n): rows a1..a3 in group A, b1..b2 in group B;
// items(parent, kind, item): sub-detail rows of t.id 1 and 4;
// longs(id, name): t's names followed by 40 words "palavra";
// many(id, name): 3000 rows "linha 1".."linha 3000".
// The script is plain SQLite; the tests' queries go through the database
// layer and are written in the server's dialect.
inline constexpr const char* kRows = R"(
CREATE TABLE t (id INTEGER, grp VARCHAR(10), name VARCHAR(200), n INTEGER);
INSERT INTO t VALUES (1, 'A', 'a1', 10), (2, 'A', 'a2', 20), (3, 'A', 'a3', 30),
                     (4, 'B', 'b1', 40), (5, 'B', 'b2', 50);
CREATE TABLE items (parent INTEGER, kind VARCHAR(10), item VARCHAR(20));
INSERT INTO items VALUES (1, 'x', 'i1'), (1, 'x', 'i2'), (1, 'y', 'i3'), (4, 'y', 'i4');
CREATE TABLE longs (id INTEGER, name VARCHAR(400));
INSERT INTO longs SELECT id, name || ' ' || replace(hex(zeroblob(40)), '00', 'palavra ') FROM t;
CREATE TABLE many (id INTEGER, name VARCHAR(20));
WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c WHERE i < 3000)
INSERT INTO many SELECT i, 'linha ' || i FROM c;
)";

class ReportTest : public ::testing::Test {
protected:
    explicit ReportTest(const char* script = kRows) : db_(script) {}

    // Opens a query of the test database.
    std::unique_ptr<db::Query> open(const QString& sql)
    {
        auto q = std::make_unique<db::Query>(db_.connection());
        q->setSql(sql);
        q->open();
        return q;
    }

    // The report over `query`: page header, page footer and a detail band
    // of `detailHeight` printing `name`.
    Band& makeReport(db::Query* query, qreal detailHeight = 14)
    {
        report_.dataset = query;
        header_ = &report_.addBand(BandKind::PageHeader, 20);
        header_->label({0, 0, 200, 14}, QStringLiteral("CABEÇALHO"));
        footer_ = &report_.addBand(BandKind::PageFooter, 20);
        footer_->label({400, 0, 60, 14}, QStringLiteral("Página:"));
        footer_->systemData({460, 0, 40, 14}, SystemField::PageNumber);
        detail_ = &report_.addBand(BandKind::Detail, detailHeight);
        if (query)
            detail_->dataText({0, 0, 200, 14}, *query, QStringLiteral("name"));
        return *detail_;
    }

    QStringList texts() { return pageTexts(prepare(report_)); }

    db::testing::TestDatabase db_;
    Report report_;
    Band* header_ = nullptr;
    Band* footer_ = nullptr;
    Band* detail_ = nullptr;
};

inline QString framed(const QString& body, int page)
{
    return QStringLiteral("CABEÇALHO\n") + body + QStringLiteral("\nPágina:\t%1").arg(page);
}

} // namespace rel::report::testing
