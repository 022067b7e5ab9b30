// Shared by the report tests: a fresh embedded central database with the
// reports registered, a request run through the real dispatcher, the pages
// as text, and the comparison with a golden file.
//
// Page texts are the engine's text dump (report::pageTexts), pages separated
// by a line "=== página N ===". Two things that change from run to run are
// masked in the produced text before comparing: the issue date of today
// ("<emissão>") and the program version ("<versão>").
//
// A golden file that differs fails with a line-by-line diff. Setting
// RELATORIOS_UPDATE_GOLDEN=1 rewrites the golden files from the produced
// text instead (review the change with git diff before committing it).
#pragma once

#include "app/core/Dispatch.h"
#include "data/CentralFixture.h"
#include "data/Session.h"
#include "report/Layout.h"
#include "reports/Reports.h"
#include "reports/frame/PageFrame.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace rel::reports::testing {

using Outcome = app::Dispatcher::Outcome;

// The central database of a test, logged in as operator 1, with the
// reports registered and a dispatcher on them.
class ReportsTest : public ::testing::Test {
protected:
    ReportsTest()
    {
        central.dm.OperadorLogado.IdUsuario = 1;
        central.criteria.values.PkDataInicial = QDateTime(QDate(2012, 3, 5), QTime(0, 0));
        central.criteria.values.PkDataFinal = QDateTime(QDate(2012, 3, 5), QTime(23, 59, 59));
        registerReports(registry);
    }

    // Runs the entry's request; on success prepares RelatorioAtual.
    app::Dispatcher::Outcome request(const char* entry)
    {
        const auto outcome = dispatcher.request(QString::fromLatin1(entry));
        if (outcome == app::Dispatcher::Outcome::Ready)
            prepared = report::prepare(*dispatcher.RelatorioAtual());
        return outcome;
    }

    // Runs the entry over `day` (by default 06/03/2012, which the fixtures
    // leave empty); expects no report and returns the messages shown.
    QStringList requestEmptyDay(const char* entry, QDate day = QDate(2012, 3, 6))
    {
        central.criteria.values.PkDataInicial = QDateTime(day, QTime(0, 0));
        central.criteria.values.PkDataFinal = QDateTime(day, QTime(23, 59, 59));
        EXPECT_EQ(request(entry), Outcome::NoData) << entry;
        EXPECT_EQ(dispatcher.RelatorioAtual(), nullptr);
        return central.messages.texts();
    }

    // The text of every page of the last prepared report, masked.
    QString pagesText() const
    {
        QString out;
        const QStringList pages = report::pageTexts(prepared);
        for (int i = 0; i < pages.size(); ++i)
            out += QStringLiteral("=== página %1 ===\n").arg(i + 1) + pages[i] + u'\n';
        out.replace(issueDateText(QDateTime::currentDateTime()), QStringLiteral("<emissão>"));
        out.replace(data::VersaoPrograma(), QStringLiteral("<versão>"));
        return out;
    }

    rel::testing::Central central;
    data::ReportRegistry registry;
    app::Dispatcher dispatcher{central.dm, registry};
    report::PreparedReport prepared;
};

// Golden files live in <folder>/golden/ beside the tests that read them.
inline QString goldenPath(const QString& name, const char* folder = "frame")
{
    return QStringLiteral(RELATORIOS_REPORTS_TESTS_DIR "/") + QLatin1String(folder) + QStringLiteral("/golden/") + name;
}

// Compares `actual` with the golden file; the failure shows every line that
// differs, numbered, as "- expected" / "+ actual".
inline ::testing::AssertionResult matchesGolden(const QString& name, const QString& actual, const char* folder = "frame")
{
    QFile file(goldenPath(name, folder));
    if (qEnvironmentVariableIntValue("RELATORIOS_UPDATE_GOLDEN") == 1) {
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return ::testing::AssertionFailure() << "cannot write " << file.fileName().toStdString();
        file.write(actual.toUtf8());
        return ::testing::AssertionSuccess();
    }
    if (!file.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "missing golden file " << file.fileName().toStdString();
    const QString expected = QString::fromUtf8(file.readAll());
    if (expected == actual)
        return ::testing::AssertionSuccess();
    const QStringList e = expected.split(u'\n'), a = actual.split(u'\n');
    std::ostringstream diff;
    diff << "pages differ from " << name.toStdString() << ":\n";
    for (qsizetype i = 0; i < std::max(e.size(), a.size()); ++i) {
        const QString el = i < e.size() ? e[i] : QStringLiteral("<fim>");
        const QString al = i < a.size() ? a[i] : QStringLiteral("<fim>");
        if (el != al)
            diff << "line " << i + 1 << ":\n- " << el.toStdString() << "\n+ " << al.toStdString() << "\n";
    }
    return ::testing::AssertionFailure() << diff.str();
}

} // namespace rel::reports::testing
