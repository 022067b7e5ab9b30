// "Status Troca de Gerenciadora": the hand-over events of a vehicle's
// tracking between risk-management bases (teleevents 68, 69 and 70), with
// the complement decoded into the state of the hand-over, the results of
// the disconnection from the old base and of the connection to the new one,
// and the base the vehicle is communicating with; each vehicle starts a
// page.
//
// CarregaTrocaGRisco builds the whole one-line text of the data module's
// QryTroca from its pieces and the carrier and vehicle fragments, shows its
// own no-data message and does not catch failures (DbError reaches the
// dispatcher).
//
// TextStatus decodes one row. It names bases through RiskManagerLookups,
// which asks the database (vocab::RiskManagerName, LastBaseIdOfTerminal)
// once per base or terminal and keeps the answer for the rest of the report
// run: within one run the answers cannot change, so the pages are the same
// as with a query per row. A lookup's DbError is not caught: from the print
// handler it aborts the report with its message.
#pragma once

#include "data/Builder.h"
#include "report/Report.h"

#include <QString>
#include <cstdint>
#include <map>
#include <memory>

namespace rel::reports {

data::BuildResult CarregaTrocaGRisco(data::TDMprincipal& dm);

std::shared_ptr<report::Report> TfrmRelatTrocaGRisco(data::TDMprincipal& dm);

// The lookups of one report run, each answered by the database once.
class RiskManagerLookups {
public:
    explicit RiskManagerLookups(db::Connection& connection) : connection_(connection) {}

    // RiskManagerName: the base's description, or "Id de Base " and the id.
    QString name(std::int32_t baseId);
    // LastBaseIdOfTerminal: the base of the terminal's latest event 68, 0
    // when it has none.
    std::int32_t lastBaseOf(std::int32_t terminalId);
    // Forgets every answer (a new run starts).
    void clear();

private:
    db::Connection& connection_;
    std::map<std::int32_t, QString> names_;
    std::map<std::int32_t, std::int32_t> lastBases_;
};

// The row values TextStatus reads.
struct TrocaRow {
    QString complemento; // ComplementoEvt
    QString base;        // Base: the description of the complement's base, "-" when unknown
    QString idBase;      // ID_BASE: "ID de Base " and the complement's base id
    std::int32_t idTerminal = 0;
};

// The four texts of a row's line.
struct TrocaStatus {
    QString troca;          // state of the hand-over (qrlTroca)
    QString desconexao;     // disconnection result (qrlG1)
    QString conexao;        // connection result (qrlG2)
    QString comunicandoCom; // base the vehicle talks to (qrlDesc)

    bool operator==(const TrocaStatus&) const = default;
};

// The complement decoded (characters counted from 1): state in 1-2,
// disconnection and connection results in 3-4 and 5-6 (state 0 only), base
// id in 9-16 (hexadecimal). A field the complement is too short to hold
// reads 0. A state or result whose two characters are not a decimal number
// prints those characters unchanged in its column (and, for the state, the
// other columns stay empty). Empty complement: "Em Andamento". State 0:
// the row's Base, CR LF, its ID_BASE; state 1 or more: "Atual: " and the
// name of the terminal's last confirmed base, when it has one.
TrocaStatus TextStatus(const TrocaRow& row, RiskManagerLookups& lookups);

} // namespace rel::reports
