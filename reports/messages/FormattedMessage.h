// FormattedMessage: a formatted message ("macro") as the driver saw it on
// the terminal's 40-column screen -- the template's labels with the
// message's values in place.
//
// Three layers, each usable alone:
//   MacroGridText        lays positioned texts onto a character grid;
//   FormattedScreenText  turns template fields and the stored message text
//                        (values separated by carriage returns) into those
//                        positioned texts and the grid;
//   FormattedMessageReader reads the template and the text of one message
//                        from the database and returns its screen, or the
//                        stored text unchanged when the message has no
//                        template; its two statements are prepared once and
//                        re-run with each message's id (a report reads one
//                        screen per block).
// A screen is one line per grid line, each a mark (" ", or ">" when
// something on the line did not fit or was written over) followed by the
// line's characters, trailing blanks included, and a carriage return.
//
// Positions are plain integers: long texts and templates with more than 255
// lines or columns lay out like any other. Nothing is ever written outside
// the grid: a label or value that would start left of column 1 starts at
// column 1, one on a line outside the grid goes to the nearest grid line,
// and either way its line is marked ">".
//
// Errors: FormattedMessageReader::text throws DbError when a query fails;
// the others answer every input.
#pragma once

#include "db/Connection.h"
#include "db/Query.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace rel::reports {

// One positioned piece of the screen (label, value or continuation line).
struct tyCampos {
    QString Nome;  // the label; empty on continuation lines
    QString Valor; // the value taken from the message; empty when none
    int Lin = 0;   // screen line, from 1
    int Col = 0;   // label column, from 1; 0 on continuation lines
    bool Edit = false; // takes a value from the message
    bool Alin = false; // the value goes on the line below the label
};
using tyaCampos = std::vector<tyCampos>;

// The grid of lineCount + 1 lines of `width` characters with every entry
// placed in list order.
QString MacroGridText(const tyaCampos& campos, int lineCount, int width);

// One field of a template, as the template query returns it.
struct TemplateField {
    QString Nome;
    int Lin = 0, Col = 0, Tam = 0;
    bool Edit = false, Alin = false;
};

// The screen of a message: `fields` in order of line and column, `maxLin`
// the template's highest line, `text` the stored message text.
QString FormattedScreenText(const std::vector<TemplateField>& fields, int maxLin, const QString& text);

enum class MessageDirection { Sent, Received };

// The two statements the reader runs for a message: its template fields,
// and its stored text (for a message without template). The message's id is
// the parameter :idSequencia.
enum class MessageQuery { Template, StoredText };
QString FormattedMessageSql(MessageQuery which, MessageDirection direction);

// The screens of the formatted messages of one direction (of
// tMensagemFormatadaEnv when sent, of tMacroRec when received), read through
// `connection`.
class FormattedMessageReader {
public:
    FormattedMessageReader(db::Connection& connection, MessageDirection direction);

    // The screen of message `idSequencia`; its stored text unchanged when no
    // template matches, the empty text when the message does not exist.
    QString text(std::int64_t idSequencia);

private:
    db::Query template_, stored_;
};

} // namespace rel::reports
