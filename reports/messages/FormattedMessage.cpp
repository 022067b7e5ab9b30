#include "reports/messages/FormattedMessage.h"

#include <algorithm>

namespace rel::reports {

namespace {

constexpr int kScreenWidth = 40;

// The template of a message with its fields, in line and column order.
const char kTemplateSent[] =
    "Select    (Select         Max(lin)     From tCfgMacroCampos with (NOLOCK)     Where idMacro=cm.idMacro) As MaxLin,  "
    "   IdSequencia, Mensagem as Texto, Nome, Lin, Col, Tam, Alin, tm.Edit     From         tMensagemFormatadaEnv As mr "
    "with (NOLOCK)         inner join tCfgMacro As cm with (NOLOCK) on (cm.Hash = mr.Hash)         inner join "
    "tCfgMacroCampos As mc with (NOLOCK) on (mc.idMacro = cm.idMacro)         inner join tMacroCampos As tm with (NOLOCK) "
    "on (tm.Tipo = mc.Tipo And tm.Terminal = cm.Terminal)     Where         mr.idSequencia = :idSequencia Order By Lin, Col";
const char kTemplateReceived[] =
    "Select    (Select         Max(lin)     From tCfgMacroCampos with (NOLOCK)     Where idMacro=mr.idMacro) As MaxLin,  "
    "   IdSequencia, Texto, Nome, Lin, Col, Tam, Alin, tm.Edit     From         tMacroRec As mr with (NOLOCK)         "
    "inner join tCfgMacro As cm with (NOLOCK) on (cm.idMacro = mr.idMacro)         inner join tCfgMacroCampos As mc with "
    "(NOLOCK) on (mc.idMacro = mr.idMacro)         inner join tMacroCampos As tm with (NOLOCK) on (tm.Tipo = mc.Tipo And "
    "tm.Terminal = cm.Terminal)     Where         mr.idSequencia = :idSequencia Order By Lin, Col";
// The stored text, for a message without template.
const char kRawSent[] =
    "Select IdSequencia, Texto=Mensagem, Hash, StsConfReceb, IDMensagem From tMensagemFormatadaEnv As mr with (NOLOCK)  "
    "Where (mr.idSequencia = :idSequencia) ";
const char kRawReceived[] = "Select *                    From tMacroRec As mr with (NOLOCK)  Where (mr.idSequencia = :idSequencia) ";

// The character grid with its overflow marks; every access is clamped to
// the grid and marks the line it lands on when it had to be moved.
class Grid {
public:
    Grid(int lines, int width)
        : width_(std::max(width, 0)), lines_(std::size_t(std::max(lines, 0)) + 1, QString(width_, u' ')),
          marks_(lines_.size(), false)
    {
    }

    // The grid line for screen line `line` (from 1), moved inside.
    int line(int line)
    {
        const int inside = std::clamp(line, 1, int(lines_.size()));
        if (inside != line)
            mark(inside);
        return inside;
    }

    // The column where a text meant for `column` starts, moved inside.
    int start(int line, int column)
    {
        if (column >= 1)
            return column;
        mark(line);
        return 1;
    }

    // Writes `c` at (line, column); false when the column is past the
    // width (the line is then marked). Writing over a character marks too.
    // A null `c` only checks the place.
    bool put(int line, int column, QChar c)
    {
        if (column > width_) {
            mark(line);
            return false;
        }
        QChar& at = lines_[std::size_t(line - 1)][column - 1];
        if (at != u' ')
            mark(line);
        if (!c.isNull())
            at = c;
        return true;
    }

    void mark(int line) { marks_[std::size_t(line - 1)] = true; }

    QString text() const
    {
        QString out;
        out.reserve(qsizetype(lines_.size()) * (width_ + 2));
        for (std::size_t i = 0; i < lines_.size(); ++i)
            out += (marks_[i] ? u'>' : u' ') + lines_[i] + u'\r';
        return out;
    }

private:
    int width_;
    std::vector<QString> lines_;
    std::vector<bool> marks_;
};

int integerOf(const db::Query& q, const char* field)
{
    const db::Field f = q.fieldByName(QString::fromLatin1(field));
    return f.isNull() ? 0 : int(f.asInteger());
}

} // namespace

QString MacroGridText(const tyaCampos& campos, int lineCount, int width)
{
    Grid grid(lineCount, width);
    for (const tyCampos& e : campos) {
        const int line = grid.line(e.Lin);
        const int labelStart = e.Nome.isEmpty() ? e.Col : grid.start(line, e.Col);
        for (qsizetype i = 0; i < e.Nome.size(); ++i)
            if (!grid.put(line, labelStart + int(i), e.Nome[i]))
                break;
        if (!e.Edit)
            continue;
        const int valueLine = e.Alin ? grid.line(line + 1) : line;
        const int column = e.Alin ? e.Col : e.Nome.isEmpty() ? e.Col + 1 : labelStart + int(e.Nome.size());
        const int from = grid.start(valueLine, column);
        // An empty value still takes its first place: a value that would
        // start past the width marks its line.
        const qsizetype places = std::max<qsizetype>(e.Valor.size(), 1);
        for (qsizetype i = 0; i < places; ++i)
            if (!grid.put(valueLine, from + int(i), e.Valor.isEmpty() ? QChar() : e.Valor[i]))
                break;
    }
    return grid.text();
}

QString FormattedScreenText(const std::vector<TemplateField>& fields, int maxLin, const QString& text)
{
    // A field whose label and size pass the screen's width reserves extra
    // screen lines for its continuation.
    int extraLines = 0;
    for (const TemplateField& f : fields) {
        const int x = f.Tam + int(f.Nome.size());
        if (x > kScreenWidth)
            extraLines += x / kScreenWidth + 1;
    }
    QString remaining = text;
    remaining.remove(u'_');
    // The next value: up to the first carriage return, or all that is left.
    auto take = [&remaining] {
        const qsizetype cr = remaining.indexOf(u'\r');
        QString value = cr < 0 ? remaining : remaining.left(cr);
        remaining = cr < 0 ? QString() : remaining.mid(cr + 1);
        return value;
    };
    tyaCampos campos;
    for (const TemplateField& f : fields) {
        tyCampos& e = campos.emplace_back(tyCampos{f.Nome, {}, f.Lin, f.Col, f.Edit, f.Alin});
        if (!f.Edit)
            continue;
        const bool continues = remaining.contains(u'\r');
        e.Valor = take();
        if (!continues)
            continue;
        const int lin = f.Lin;
        int excess = int(f.Nome.size()) + f.Tam - kScreenWidth;
        for (int k = 1; excess > 0; ++k, excess -= kScreenWidth)
            campos.push_back({{}, take(), lin + k, 0, f.Edit, f.Alin});
    }
    return MacroGridText(campos, maxLin + extraLines, kScreenWidth);
}

QString FormattedMessageSql(MessageQuery which, MessageDirection direction)
{
    const bool sent = direction == MessageDirection::Sent;
    return QString::fromUtf8(which == MessageQuery::Template ? (sent ? kTemplateSent : kTemplateReceived)
                                                             : (sent ? kRawSent : kRawReceived));
}

FormattedMessageReader::FormattedMessageReader(db::Connection& connection, MessageDirection direction)
    : template_(connection), stored_(connection)
{
    template_.setSql(FormattedMessageSql(MessageQuery::Template, direction));
    stored_.setSql(FormattedMessageSql(MessageQuery::StoredText, direction));
}

QString FormattedMessageReader::text(std::int64_t idSequencia)
{
    // Each read runs anew: the screens are read while pages print, and a
    // message may be read again (a second generation from the preview).
    auto run = [idSequencia](db::Query& q) -> db::Query& {
        q.close();
        q.paramByName(QStringLiteral("idSequencia")).setInteger(idSequencia);
        q.open();
        return q;
    };
    db::Query& q = run(template_);
    if (q.eof()) {
        const db::Query& raw = run(stored_);
        return raw.eof() ? QString() : raw.fieldByName(QStringLiteral("Texto")).asString();
    }
    const int maxLin = integerOf(q, "MaxLin");
    const QString text = q.fieldByName(QStringLiteral("Texto")).asString();
    std::vector<TemplateField> fields;
    for (; !q.eof(); q.next())
        fields.push_back({q.fieldByName(QStringLiteral("Nome")).asString(), integerOf(q, "Lin"), integerOf(q, "Col"),
                          integerOf(q, "Tam"), integerOf(q, "Edit") == 1, integerOf(q, "Alin") == 1});
    return FormattedScreenText(fields, maxLin, text);
}

} // namespace rel::reports
