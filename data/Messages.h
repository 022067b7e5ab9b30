// Messages: every message the program shows goes through this interface, so
// the same logic runs under the windows, in the batch runner and in tests.
//
// Kinds (the text is always shown exactly as given, nothing appended):
//   showMessage  - the simple message box: the text and an OK button;
//   information  - the information box: information sign, single OK button;
//   confirm      - the confirmation box with Yes and No; returns true on Yes;
//   showError    - the application's default error display, for failures
//                  that nothing caught (the text is the failure's message);
//   titledBox    - a plain box with its own title and an OK button (the
//                  "Acesso Negado" refusal).
// The windows implement it with Qt message boxes (app/); ScriptedMessages
// below records every call and answers questions from a script.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace rel::data {

class Messages {
public:
    virtual ~Messages() = default;
    virtual void showMessage(const QString& text) = 0;
    virtual void information(const QString& text) = 0;
    virtual bool confirm(const QString& question) = 0;
    virtual void showError(const QString& text) = 0;
    virtual void titledBox(const QString& title, const QString& text) = 0;
};

// Records messages in order; questions take the next scripted answer, or
// `defaultAnswer` once the script is used up. `echo`, when set, sees every
// entry as it is recorded (the batch runner prints them to stderr).
class ScriptedMessages : public Messages {
public:
    enum class Kind { Simple, Information, Confirmation, Error, Titled };
    struct Entry {
        Kind kind;
        QString text;
        QString title; // Titled only
        bool answer = false; // Confirmation only
    };

    std::deque<bool> answers;
    bool defaultAnswer = true;
    std::function<void(const Entry&)> echo;

    void showMessage(const QString& text) override;
    void information(const QString& text) override;
    bool confirm(const QString& question) override;
    void showError(const QString& text) override;
    void titledBox(const QString& title, const QString& text) override;

    const std::vector<Entry>& entries() const { return entries_; }
    QStringList texts() const; // every entry's text, in order
    void clear() { entries_.clear(); }

private:
    void record(Entry e);
    std::vector<Entry> entries_;
};

} // namespace rel::data
