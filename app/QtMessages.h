// QtMessages: the program's message boxes, the window implementation of
// rel::data::Messages.
//
//   showMessage  - plain box, no icon, "OK", titled with the application
//                  title ("Rastreamento");
//   information  - information icon, "OK", titled "Informação";
//   confirm      - question with "Sim" and "Não" (true on "Sim"), titled
//                  "Confirmação";
//   showError    - the default error display: critical icon, "OK", the
//                  failure's own message, titled with the application title;
//   titledBox    - plain box with the caller's title and "OK".
// Every box is application-modal and returns when the user closes it; the
// text is shown as given (plain text, never rich text).
#pragma once

#include "data/Messages.h"

class QWidget;

namespace rel::app {

class QtMessages : public data::Messages {
public:
    // Boxes are centred on the dialog or window the user is in; `parent`
    // (may be null) is used when that is none and it is shown.
    explicit QtMessages(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void showMessage(const QString& text) override;
    void information(const QString& text) override;
    bool confirm(const QString& question) override;
    void showError(const QString& text) override;
    void titledBox(const QString& title, const QString& text) override;

private:
    QWidget* parent_;
};

} // namespace rel::app
