/*
 * ScriptedMessages appends every call as an Entry, in call order, and hands it to echo when one is
 * set. confirm takes answers from the front of the script and falls back to defaultAnswer once the
 * script is empty.
 */
#include "data/Messages.h"

namespace rel::data {

void ScriptedMessages::record(Entry e)
{
    // Stored before echo runs, so echo sees the same Entry that entries() will return.
    entries_.push_back(e);
    if (echo)
        echo(entries_.back());
}

void ScriptedMessages::showMessage(const QString& text) { record({Kind::Simple, text, {}, false}); }
void ScriptedMessages::information(const QString& text) { record({Kind::Information, text, {}, false}); }
void ScriptedMessages::showError(const QString& text) { record({Kind::Error, text, {}, false}); }
void ScriptedMessages::titledBox(const QString& title, const QString& text) { record({Kind::Titled, text, title, false}); }

bool ScriptedMessages::confirm(const QString& question)
{
    bool answer = defaultAnswer;
    // Each question consumes one scripted answer, and the returned answer is saved in its entry.
    if (!answers.empty()) {
        answer = answers.front();
        answers.pop_front();
    }
    record({Kind::Confirmation, question, {}, answer});
    return answer;
}

QStringList ScriptedMessages::texts() const
{
    QStringList out;
    for (const Entry& e : entries_)
        out << e.text;
    return out;
}

} // namespace rel::data
