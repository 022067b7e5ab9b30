// "Tabela de Transições do Rastreador": the transition models of the
// trackers -- for each model (a page each), its transitions grouped by
// transition class, each with the programmable function it triggers.
//
// CarregaQryTransicao loads the data module's qryTransicao: the designed
// text is kept as stored and its placeholder line (kQryTransicaoFiltroLine)
// becomes the model condition, the key of lcmb_modelo written into the text
// as a decimal integer (empty for "*"). It shows its own no-data message
// ("Transições de Rastreador"; the dispatcher then adds its own) and does
// not catch failures: DbError reaches the dispatcher. TfrmRelatTransicao
// declares the report on the open qryTransicao.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <memory>

namespace rel::reports {

// Index of the designed text's placeholder line.
inline constexpr int kQryTransicaoFiltroLine = 15;

// The designed text of qryTransicao, one line per row.
const QString& kQryTransicao();

data::BuildResult CarregaQryTransicao(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatTransicao(data::TDMprincipal& dm);

} // namespace rel::reports
