// The statement corpus (tests/embedded/corpus/*.sql): the SQL texts the
// program sends, verbatim, with their optional fragments marked in place.
//
// A file starts with "--@ " header lines (expectations and parameter values,
// read by corpus_test.cpp), then the text. A fragment is written
// {{Name:text}} (present or absent) or {{Name=alt0|alt1|...}} (one of
// several; alt0 is "criterion not set"). A name may occur several times (in
// both halves of a UNION); its choice applies to every occurrence.
//
// Two readers: corpus_test.cpp runs every combination on the demo database;
// the report tests compare what a builder puts into its query with the text
// for the criteria it was given (textWith).
#pragma once

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace rel::embedded::testing {

struct CorpusParam {
    QString type, value;
};

struct Corpus {
    QString name;
    bool expectRows = false;
    std::map<QString, CorpusParam> params; // key: lower-case name
    QString body;                          // with fragment markers
};

struct Fragment {
    QString name;
    QStringList alternatives; // [0]: criterion not set
    qsizetype start = 0, length = 0;
};

inline std::vector<Fragment> fragmentsOf(const QString& body)
{
    static const QRegularExpression marker(QStringLiteral(R"(\{\{(\w+)([:=])(.*?)\}\})"),
                                           QRegularExpression::DotMatchesEverythingOption);
    std::vector<Fragment> out;
    for (auto it = marker.globalMatch(body); it.hasNext();) {
        const auto m = it.next();
        Fragment f;
        f.name = m.captured(1);
        f.alternatives = m.captured(2) == u":" ? QStringList{QString(), m.captured(3)} : m.captured(3).split(u'|');
        f.start = m.capturedStart();
        f.length = m.capturedLength();
        out.push_back(f);
    }
    return out;
}

// The optional parts of a text, once each, in order of first occurrence.
inline std::vector<Fragment> distinctFragments(const QString& body)
{
    std::vector<Fragment> out;
    for (const Fragment& f : fragmentsOf(body))
        if (std::none_of(out.begin(), out.end(), [&](const Fragment& o) { return o.name == f.name; }))
            out.push_back(f);
    return out;
}

// The text with alternative choice[i] for the i-th distinct fragment.
inline QString chosenText(const QString& body, const std::vector<int>& choice)
{
    const auto names = distinctFragments(body);
    const auto occurrences = fragmentsOf(body);
    QString out = body;
    for (std::size_t i = occurrences.size(); i-- > 0;) {
        const Fragment& f = occurrences[i];
        const auto named = std::find_if(names.begin(), names.end(), [&](const Fragment& n) { return n.name == f.name; });
        out.replace(f.start, f.length, f.alternatives[choice[static_cast<std::size_t>(named - names.begin())]]);
    }
    return out;
}

inline Corpus readCorpus(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + file.toStdString());
    QString all = QString::fromUtf8(f.readAll());
    Corpus c;
    c.name = QFileInfo(file).completeBaseName();
    static const QString kHeader = QStringLiteral("--@ ");
    while (all.startsWith(kHeader)) {
        const qsizetype end = all.indexOf(u'\n');
        const QString line = all.mid(kHeader.size(), end - kHeader.size());
        all.remove(0, end + 1);
        const QStringList words = line.split(u' ');
        if (words.value(0) == u"expect")
            c.expectRows = words.value(1) == u"rows";
        else if (words.value(0) == u"param")
            c.params[words.value(1).toLower()] = {words.value(2), line.section(u' ', 3)};
    }
    c.body = all;
    return c;
}

// The text of corpus file `file` with the named fragments set to the given
// alternatives (1 = present for {{Name:text}}); unnamed fragments stay at 0.
// Throws for a name the text does not have.
inline QString textWith(const QString& file, const std::map<QString, int>& set = {})
{
    const Corpus c = readCorpus(file);
    const auto fragments = distinctFragments(c.body);
    std::vector<int> choice(fragments.size(), 0);
    for (const auto& [name, alternative] : set) {
        const auto it = std::find_if(fragments.begin(), fragments.end(), [&](const Fragment& f) { return f.name == name; });
        if (it == fragments.end() || alternative < 0 || alternative >= it->alternatives.size())
            throw std::invalid_argument("no fragment " + name.toStdString() + " in " + file.toStdString());
        choice[static_cast<std::size_t>(it - fragments.begin())] = alternative;
    }
    return chosenText(c.body, choice);
}

} // namespace rel::embedded::testing
