// TDMprincipal: the data module. One instance lives for the whole run
// (created before the main window, or by the batch runner / a test).
//
// It holds the connection RoGrupo ("dbRelatorios"), the session's operator
// (OperadorLogado), the criteria and message interfaces that builders read
// through, and owns every query of the program: the lookup queries of the
// main window and, by name, each report's query (query()). References it
// hands out stay valid as long as the module lives.
//
// Errors: the loaders catch failures and ask the user whether to go on;
// answering No shows "Encerrando Relatórios!" and throws EndProgram, which
// the program's boundary (window slot, batch main) turns into the end of the
// program. NomeCentral, ScanLogin, Logoff, PeriodoInicial and the lookup
// openers catch nothing: DbError reaches the caller.
#pragma once

#include "data/Criteria.h"
#include "data/Messages.h"
#include "data/Session.h"
#include "db/Connection.h"
#include "db/Query.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <exception>
#include <map>
#include <memory>

namespace rel::data {

// The user chose to end the program (No to a start-up or loader question);
// the message has already been shown.
class EndProgram : public std::exception {
public:
    const char* what() const noexcept override { return "program ended by the user"; }
};

// Asks `question` with the confirmation box; on No shows `farewell` in the
// information box and throws EndProgram.
void continuaOuEncerra(Messages& messages, const QString& question, const QString& farewell);

// A list box the loaders fill: the main window's combo boxes implement it,
// MemoryList below serves the batch runner and tests.
class ListSink {
public:
    virtual ~ListSink() = default;
    virtual void clear() = 0;
    virtual void add(const QString& text) = 0;
    virtual int count() const = 0;
    virtual void select(int index) = 0; // -1: nothing selected
};

// In-memory list. `sorted` keeps the items in the order a sorted combo box
// shows them (case-insensitive, Portuguese collation).
class MemoryList : public ListSink {
public:
    explicit MemoryList(bool sorted = false) : sorted_(sorted) {}
    void clear() override { items.clear(); selected = -1; }
    void add(const QString& text) override;
    int count() const override { return int(items.size()); }
    void select(int index) override { selected = index; }
    QString selectedText() const { return selected >= 0 && selected < count() ? items[selected] : QString(); }

    QStringList items;
    int selected = -1;

private:
    bool sorted_;
};

// Span of the stored teleevents, for the initial period of the pickers.
struct Periodo {
    QDateTime inicio, fim;
};

class TDMprincipal {
public:
    TDMprincipal(db::Connection& roGrupo, Criteria& criteria, Messages& messages);
    ~TDMprincipal();
    TDMprincipal(const TDMprincipal&) = delete;
    TDMprincipal& operator=(const TDMprincipal&) = delete;

    db::Connection& RoGrupo() { return connection_; }
    const Criteria& criteria() const { return criteria_; }
    Messages& messages() { return messages_; }

    TOperadorLogado OperadorLogado;

    // Opens RoGrupo; on failure shows the information box "Erro na Conexão
    // ao Banco de Dados. Problemas na Rede ou no Servidor" and returns false
    // (start-up goes on; later steps fail in their turn).
    bool ConectaBanco();

    // Lookup loaders (questions and "Encerrando Relatórios!" on failure).
    void CarregaTransp(ListSink& box);
    // Reads rbTodosVeic from the criteria; `transp` is the carrier text
    // already trimmed by the caller ("*" = all carriers). Selects entry 0.
    void CarregaVeiculos(ListSink& box, const QString& transp);
    void CarregaBxClasse(ListSink& box); // the caller selects the entry

    QString NomeCentral();   // empty when no central has EstaCentral = 1
    void ScanLogin();        // exec spScanLogin :IdUsuario
    void Logoff();           // exec spLogoff  :IdUsuario, 1

    // Min/max of tTeleEvento.DataHoraEm through QryDataHora, with the
    // program's rules: an empty table gives now for both ends.
    Periodo PeriodoInicial();

    // Lookup queries of the programmable-function and transition options.
    // qryFuncProg2 is a detail of qryGrupo: moving qryGrupo re-runs it.
    db::Query& qryGrupo() { return *qryGrupo_; }
    db::Query& qryFuncProg2() { return *qryFuncProg2_; }
    db::Query& qryModelo() { return *qryModelo_; }
    void AbreGrupos();   // (re)opens qryGrupo, then qryFuncProg2
    void AbreModelos();  // (re)opens qryModelo

    // A report query owned by the module, created on first use. The
    // designed SQL (one line per row of the text) is set only when the
    // query is created; later calls return the same query as the last
    // builder left it.
    db::Query& query(const QString& name, const QString& designedSql = {});

private:
    // continuaOuEncerra with "Encerrando Relatórios!".
    void encerraSeNao(const QString& question);
    // Runs a statement that returns nothing, bound to the operator's id.
    void execProcedimento(const QString& name, const QString& text);

    db::Connection& connection_;
    const Criteria& criteria_;
    Messages& messages_;
    std::unique_ptr<db::Query> qryGrupo_, qryFuncProg2_, qryModelo_;
    std::map<QString, std::unique_ptr<db::Query>> queries_;
};

} // namespace rel::data
