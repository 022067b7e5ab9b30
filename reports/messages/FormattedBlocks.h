// FormattedBlocks: the page both formatted-message reports print -- A4
// portrait with 12.7 mm margins, one block per row of QryMensF: the times
// and operator at the left, the template's title and the message's screen
// in a monospaced box in the middle and, for received messages, the
// location at the right.
//
// The screen comes from a FormattedMessageReader (one per report, its
// statements prepared once) for the row's IdSequencia, read when the block
// prints; its box has a fixed height, and a taller screen ends with "…" on
// its last shown line. A failure of those reads stops the report with the
// database's message.
//
// Both builders (TfrmRelatMensF.h, TfrmRelatMensFEnv.h) load the one data
// module query returned by QryMensF.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"
#include "reports/messages/FormattedMessage.h"

#include <QString>
#include <memory>

namespace rel::reports {

db::Query& QryMensF(data::TDMprincipal& dm);

// The builder both reports share: QryMensF's one-line text is `base`, the
// carrier and vehicle fragments on aliases tt and tv, then `tail`.
data::BuildResult loadFormatted(data::TDMprincipal& dm, const char* base, const char* tail,
                                std::optional<QString> errorPrefix, QString noDataMessage);

struct FormattedReport {
    const char* form;          // "TfrmRelatMensF"
    QString caption, title;    // preview caption, printed title
    MessageDirection direction;
};

std::shared_ptr<report::Report> declareFormattedMessages(data::TDMprincipal& dm, const FormattedReport& entry);

} // namespace rel::reports
