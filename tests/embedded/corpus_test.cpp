// The program's SQL runs on the demo database.
//
// corpus/*.sql hold the statements the program sends, verbatim: the lookup
// and session statements, and each builder's text with its optional
// fragments written in place as {{Name:text}} (present or absent) or
// {{Name=alt0|alt1|...}} (one of several; alt0 is "criterion not set").
// Every combination of the fragments is run through a Query on the embedded
// driver; the parameters the text then names are bound as the builders bind
// them, from the file's header:
//   --@ expect rows|runs          rows: the text without optional fragments,
//                                 and with any single one, returns rows
//   --@ param NAME TYPE VALUE     TYPE int|str|datetime; VALUE literal,
//                                 period-start / period-end (the demo period,
//                                 whole seconds), digest:PASSWORD, or
//                                 query:SQL (first cell of a plain SQLite query)
#include "CorpusText.h"
#include "TestDemo.h"

#include "db/Connection.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/PasswordDigest.h"

#include <QDir>
#include <gtest/gtest.h>
#include <algorithm>
#include <ostream>

namespace rel::embedded {
namespace {

using testing::chosenText;
using testing::Corpus;
using testing::CorpusParam;
using testing::distinctFragments;
using testing::readCorpus;

// One text to run: the corpus and the alternative chosen for each fragment.
struct Case {
    const Corpus* corpus;
    std::vector<int> choice; // per distinct fragment

    QString label() const
    {
        QString s = corpus->name;
        const auto fragments = distinctFragments(corpus->body);
        for (std::size_t i = 0; i < fragments.size(); ++i)
            if (choice[i] != 0)
                s += u'_' + fragments[i].name + (fragments[i].alternatives.size() > 2 ? QString::number(choice[i]) : QString());
        return s;
    }
    int fragmentsSet() const
    {
        return static_cast<int>(std::count_if(choice.begin(), choice.end(), [](int c) { return c != 0; }));
    }
    QString text() const { return chosenText(corpus->body, choice); }
};

std::ostream& operator<<(std::ostream& os, const Case& c) { return os << c.label().toStdString(); }

const std::vector<Corpus>& corpora()
{
    static const std::vector<Corpus> all = [] {
        std::vector<Corpus> out;
        const QDir dir(QStringLiteral(CORPUS_DIR));
        for (const QString& file : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
            out.push_back(readCorpus(dir.filePath(file)));
        return out;
    }();
    return all;
}

std::vector<Case> allCases()
{
    std::vector<Case> cases;
    for (const Corpus& c : corpora()) {
        const auto fragments = distinctFragments(c.body);
        std::vector<int> choice(fragments.size(), 0);
        for (;;) {
            cases.push_back({&c, choice});
            std::size_t i = 0;
            for (; i < choice.size(); ++i) {
                if (++choice[i] < static_cast<int>(fragments[i].alternatives.size()))
                    break;
                choice[i] = 0;
            }
            if (i == choice.size())
                break;
        }
    }
    return cases;
}

QString nativeFirstCell(const QString& sql)
{
    const db::RowStore rows = testing::nativeQuery(testing::sharedDemoPath(), sql.toStdString());
    if (rows.rowCount() == 0 || rows.isNull(0, 0))
        throw std::runtime_error("no value from " + sql.toStdString());
    const db::Value v = rows.value(0, 0);
    return v.isInteger() ? QString::number(v.integer()) : v.string();
}

QString resolved(const QString& value)
{
    return value.startsWith(u"query:") ? nativeFirstCell(value.mid(6)) : value;
}

void bind(db::Param& param, const CorpusParam& wanted)
{
    const DemoOptions o = testing::sharedDemoOptions();
    if (wanted.type == u"int") {
        param.setInteger(resolved(wanted.value).toLongLong());
    } else if (wanted.type == u"str") {
        param.setString(wanted.value.startsWith(u"digest:") ? db::passwordDigestText(wanted.value.mid(7)) : resolved(wanted.value));
    } else if (wanted.type == u"datetime") {
        const QDate first = o.end.addDays(1 - o.days);
        param.setDateTime(wanted.value == u"period-start" ? QDateTime(first, QTime(0, 0, 0), Qt::UTC)
                                                        : QDateTime(o.end, QTime(23, 59, 59), Qt::UTC));
    } else {
        FAIL() << "unknown parameter type " << wanted.type.toStdString();
    }
}

class CorpusTest : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite()
    {
        db::Connection::relatorios().setTarget(db::Target::sqlite(testing::sharedDemoPath()));
    }
};

TEST_P(CorpusTest, RunsOnTheDemoDatabase)
{
    const Case& c = GetParam();
    const QString text = c.text();
    db::Query query(db::Connection::relatorios());
    query.setSql(text);
    for (db::Param& param : query.params()) {
        const auto wanted = c.corpus->params.find(param.name().toLower());
        ASSERT_NE(wanted, c.corpus->params.end()) << "no value for :" << param.name().toStdString();
        bind(param, wanted->second);
    }
    try {
        query.open();
    } catch (const db::DbError& e) {
        FAIL() << e.message().toStdString() << "\n--- text sent:\n" << text.toStdString();
    }
    if (c.corpus->expectRows && c.fragmentsSet() <= 1) {
        EXPECT_GT(query.recordCount(), 0) << "--- text sent:\n" << text.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Program, CorpusTest, ::testing::ValuesIn(allCases()),
                         [](const auto& info) { return info.param.label().toStdString(); });

} // namespace
} // namespace rel::embedded
