// Criteria: the selection criteria of the main window, as query builders and
// page headers read them.
//
// The main window implements this interface over its controls (the method
// names are the control names); the batch runner and the tests use
// MemoryCriteria below. Nothing caches a value: builders and page-start
// handlers call these methods at the moment they run, so a change of a
// control between two requests is always seen by the next one.
//
// Conventions:
//   - PkDataInicial/PkDataFinal are the full period instants (date and time
//     of day merged, as the request sequence leaves them);
//   - combo texts are as displayed; "*" means all carriers/vehicles/classes;
//   - lookup keys (lcmb_*) are the selected key, -1 for "*" and also when
//     the list is still empty or nothing is selected;
//   - cmb_funcprog is the selected item index: 0 "Relatório Completo",
//     1 "Relatório Resumido", -1 nothing chosen;
//   - ListaTeleeventos/ListaOcorrencias are the codes chosen at the last
//     "&Finaliza" of the teleevent selection dialog, in its order (numbers,
//     not text: the vehicle-alerts builder writes them into its SQL).
#pragma once

#include <QDateTime>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace rel::data {

// Codes chosen in the teleevent selection dialog.
using CodeList = std::vector<qint64>;

class Criteria {
public:
    virtual ~Criteria() = default;

    virtual QDateTime PkDataInicial() const = 0;
    virtual QDateTime PkDataFinal() const = 0;
    virtual QString CmbBxTransp() const = 0;
    virtual QString CmbBxVeiculo() const = 0;
    virtual QString CmbBxClasse() const = 0;
    virtual bool rbTodosVeic() const = 0;   // "Todos" checked
    virtual bool rbSelVeic() const = 0;     // "Associados " checked
    virtual bool chkSinalVida() const = 0;
    virtual bool chkSkywave() const = 0;
    virtual bool chkSecTrack() const = 0;
    virtual bool chkIridium() const = 0;
    virtual bool chkSatamatics() const = 0;
    virtual bool chkTelecomandos() const = 0;
    virtual bool chkTeleeventos() const = 0;
    virtual int lcmb_grupo() const = 0;
    virtual int lcmb_funcprog() const = 0;
    virtual int cmb_funcprog() const = 0;
    virtual int lcmb_modelo() const = 0;
    virtual CodeList ListaTeleeventos() const = 0;
    virtual CodeList ListaOcorrencias() const = 0;
};

// Plain values of every criterion, with the main window's initial state
// (no period yet: the caller sets it).
struct CriteriaValues {
    QDateTime PkDataInicial, PkDataFinal;
    QString CmbBxTransp = QStringLiteral("*");
    QString CmbBxVeiculo = QStringLiteral("*");
    QString CmbBxClasse;
    bool rbTodosVeic = false;
    bool chkSinalVida = false;
    bool chkSkywave = true, chkSecTrack = true, chkIridium = true, chkSatamatics = true;
    bool chkTelecomandos = true, chkTeleeventos = true;
    int lcmb_grupo = -1, lcmb_funcprog = -1, cmb_funcprog = -1, lcmb_modelo = -1;
    CodeList ListaTeleeventos, ListaOcorrencias;
};

// Criteria held in memory; change `values` between requests.
class MemoryCriteria : public Criteria {
public:
    CriteriaValues values;

    QDateTime PkDataInicial() const override { return values.PkDataInicial; }
    QDateTime PkDataFinal() const override { return values.PkDataFinal; }
    QString CmbBxTransp() const override { return values.CmbBxTransp; }
    QString CmbBxVeiculo() const override { return values.CmbBxVeiculo; }
    QString CmbBxClasse() const override { return values.CmbBxClasse; }
    bool rbTodosVeic() const override { return values.rbTodosVeic; }
    bool rbSelVeic() const override { return !values.rbTodosVeic; }
    bool chkSinalVida() const override { return values.chkSinalVida; }
    bool chkSkywave() const override { return values.chkSkywave; }
    bool chkSecTrack() const override { return values.chkSecTrack; }
    bool chkIridium() const override { return values.chkIridium; }
    bool chkSatamatics() const override { return values.chkSatamatics; }
    bool chkTelecomandos() const override { return values.chkTelecomandos; }
    bool chkTeleeventos() const override { return values.chkTeleeventos; }
    int lcmb_grupo() const override { return values.lcmb_grupo; }
    int lcmb_funcprog() const override { return values.lcmb_funcprog; }
    int cmb_funcprog() const override { return values.cmb_funcprog; }
    int lcmb_modelo() const override { return values.lcmb_modelo; }
    CodeList ListaTeleeventos() const override { return values.ListaTeleeventos; }
    CodeList ListaOcorrencias() const override { return values.ListaOcorrencias; }
};

} // namespace rel::data
