// TFConfigTeleevento: the dialog "Seleção de Teleeventos", opened by the main
// window on every click of "Alertas Gerados pelos Veículos". It lists the
// selectable teleevents, custom events and occurrences (query qTeleeventos)
// with a check box each; "&Finaliza" writes the codes of the ticked rows into
// the selection lists that the vehicle-alerts report reads.
//
// The yellow header row ("-Teleeventos"/"+Teleeventos") ticks or clears
// every row at once when its box is clicked, and collapses or expands the
// list when its text is clicked. Ticks live only in this dialog's copy of the
// rows: nothing is written to the database, and a new dialog starts with
// nothing ticked. Closing by the close box (or Esc) leaves the lists as the
// previous "&Finaliza" left them.
//
// The constructor opens the query on `connection` (the program's
// "dbRelatorios"); a database failure propagates as DbError and no dialog is
// made.
#pragma once

#include "data/Criteria.h"
#include "db/Query.h"

#include <QDialog>
#include <QString>
#include <vector>

class QPushButton;
class QTableWidget;

namespace rel::app {

// The selection the vehicle-alerts report reads: the chosen codes in list
// order, empty when nothing was chosen. Owned by the main window; only
// "&Finaliza" writes.
struct ListasTeleevento {
    data::CodeList ListaTeleeventos;
    data::CodeList ListaOcorrencias;
    data::CodeList ListaEventosPersonalizados; // emptied by "&Finaliza", never filled
};

class TFConfigTeleevento : public QDialog {
    Q_OBJECT
public:
    TFConfigTeleevento(db::Connection& connection, ListasTeleevento& listas, QWidget* parent = nullptr);

    QTableWidget* gridTeleeventos;
    QPushButton* bt_cancela; // "&Finaliza"

    bool collapsed() const { return collapsed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // One line of qTeleeventos as cached in memory.
    struct Row {
        QString Seq;   // "0" header, "1" teleevent, "3" occurrence
        qint64 Evento;
        QString Nome;
        int NaoTrata;  // 1 ticked
    };

    void FormCreate();
    void gridTeleeventosFieldChanged();
    void gridTeleeventosMouseDown();
    void toggleCurrentRow();
    void applyCollapse();
    void bt_cancelaClick();
    int headerRow() const; // -1 when the list has no header row
    void showRow(int row);

    ListasTeleevento& listas_;
    db::Query qTeleeventos;
    std::vector<Row> rows_;
    bool collapsed_ = false;
    bool ignoreNextPress_ = false;
};

} // namespace rel::app
