/*
 * Dialog that loads the selectable teleevent and occurrence codes once into an in-memory row list
 * and mirrors that list into a two-column table. The row list is the only state that counts: every
 * change is made there first, and showRow() copies a row's name and tick into the table items. All
 * input reaches the dialog through eventFilter on the table and its viewport; the space bar and
 * presses on the tick column toggle the current row, and every press then goes to the mouse-down
 * handler, which collapses or expands the list when the header row is pressed. "&Finaliza" turns
 * the ticked rows into the caller's code lists and accepts.
 */
#include "TFConfigTeleevento.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <functional>

namespace rel::app {
namespace {

// The selectable codes, as the central stores them. Commented lines and the
// block comment are kept as they are: they document kinds that were once
// offered here.
const QString kSqlTeleeventos = QStringLiteral(R"SQL(
select
 Sequencial = 0, 
 Seq = case 
       when descricao = 'Evento' then '0'
       when codmsg = 149 then '1'
--     when descricao = 'Bloqueio' then '2'
--     when codmsg = 148 then '3'
--     when descricao = 'Solicitação de Autorização' then '4'
--     when codmsg = 147 then '5'
--     else '1'
       end,
 CodMsg, Evento = 0,
 Nome = case codmsg
          when 149 then '+Teleeventos'
--          when 148 then '+Bloqueios'
--          when 147 then '+Solicitações de Autorização'
--          else '      ' + Descricao
        end,
 TipoMsg = sentido, NaoTrata = 0
 from tmensagem
 where sentido = 'TE' and tipomsg = 1 and Tratavel = 'S' and codmsg = 149

union all
select Sequencial = 1, Seq = '1', CodMsg = 149, Evento, Nome = '      ' + Descricao, TipoMsg = 'TE', NaoTrata = 0
 from tEvento
 where Tratavel = 'S'

union all                         -- Evento logistico gerado por um teleevento personalizado de Sistema
select Sequencial = 1, Seq = '1', CodMsg = 149, Evento = IdEvento+2000,
 Nome = '      ' +
       case when IdEvento in (21, 22, 23, 24, 25) then 'Teleevento: '+ Descricao
	    when IdEvento in (6, 7, 8, 9, 10)     then 'Alerta: '    + Descricao
   	    when IdEvento in (26, 27, 28, 29, 30) then 'Alarme: '    + Descricao
	    when IdEvento in (16, 17, 18, 19, 20) then 'Teleevento: '+ Descricao
	    when IdEvento in (1, 2, 3, 4, 5)      then 'Alerta: '    + Descricao
	    when IdEvento in (31, 32, 33, 34, 35) then 'Alarme: '    + Descricao
	    else Descricao
       end,
 TipoMsg = 'TE', NaoTrata = 0
 from tEventoPersonalizado
 where Sistema = 1
   and Tratavel = 'S'

union all                         -- Evento logistico gerado por um teleevento personalizado de Usuario
select Sequencial = 1, Seq = '1', CodMsg = 149, Evento = IdEvento+1000, Nome = '      ' + Descricao, TipoMsg = 'TE', NaoTrata = 0
 from tEventoPersonalizado
 where Sistema = 0
   and Tratavel = 'S'

union all
select Sequencial = 1, Seq = '3', CodMsg = 148, Evento = IdOcorrencia, Nome = '      ' + Descricao, TipoMsg = 'TE', NaoTrata = 0
 from tOcorrencia
 where IdOcorrencia < 100
   and Tratavel = 'S'

/*
union all
select Seq = '5', CodMsg = 147, Evento = IdAutorizacao, Nome = '      ' + Descricao, TipoMsg = 'TE', NaoTrata = 0
 from tAutorizacaoTipos
 where Tratavel = 'S'
*/

 order by sequencial, nome)SQL");

// Row kinds as the query's Seq column gives them; they are compared as strings.
const QString kHeaderSeq = QStringLiteral("0");
const QString kTeleeventSeq = QStringLiteral("1");
const QString kOccurrenceSeq = QStringLiteral("3");
constexpr int kColumnNome = 0;
constexpr int kColumnSeleciona = 1;

// Paints the header row's text yellow while it is the highlighted row (its
// yellow background and bold font are item data).
class HeaderRowDelegate : public QStyledItemDelegate {
public:
    // The delegate asks by row index, so it follows rows_ rather than item data.
    HeaderRowDelegate(std::function<bool(int)> isHeader, QObject* parent)
        : QStyledItemDelegate(parent), isHeader_(std::move(isHeader)) {}

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Only the highlighted-text colour changes; the header's yellow background and bold font
        // come from its items.
        if (isHeader_(index.row()))
            option->palette.setColor(QPalette::HighlightedText, Qt::yellow);
    }

private:
    std::function<bool(int)> isHeader_;
};

} // namespace

// The query object is built before the body runs, and FormCreate() is called last, so a DbError
// from opening it leaves no dialog.
TFConfigTeleevento::TFConfigTeleevento(db::Connection& connection, ListasTeleevento& listas, QWidget* parent)
    : QDialog(parent), listas_(listas), qTeleeventos(connection, QStringLiteral("qTeleeventos"))
{
    setObjectName(QStringLiteral("FConfigTeleevento"));
    setWindowTitle(QStringLiteral("Seleção de Teleeventos"));
    setModal(true);

    auto* layout = new QVBoxLayout(this);
    for (const char* text : {"Selecione os teleeventros desejados",
                             "Utilize a barra de espaços ou o mouse para selecionar",
                             "Utilize a linha amarela para selecionar todos os teleeventos"})
        layout->addWidget(new QLabel(QString::fromUtf8(text), this));

    gridTeleeventos = new QTableWidget(0, 2, this);
    gridTeleeventos->setObjectName(QStringLiteral("gridTeleeventos"));
    gridTeleeventos->setHorizontalHeaderLabels(
        {QStringLiteral("Descrição do Teleevento"), QStringLiteral("Seleciona")});
    gridTeleeventos->verticalHeader()->hide();
    gridTeleeventos->horizontalHeader()->setSectionResizeMode(kColumnNome, QHeaderView::Stretch);
    // Single whole-row selection keeps currentRow() a single row, which every toggle and the
    // header logic act on.
    gridTeleeventos->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridTeleeventos->setSelectionMode(QAbstractItemView::SingleSelection);
    // Nothing is edited in place; ticks change only through eventFilter.
    gridTeleeventos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The bounds check makes any row index the view passes safe, also before rows_ is filled.
    gridTeleeventos->setItemDelegate(new HeaderRowDelegate(
        [this](int row) { return row >= 0 && row < int(rows_.size()) && rows_[row].Seq == kHeaderSeq; },
        gridTeleeventos));
    // Key presses arrive at the table, mouse presses at its viewport, so both are filtered.
    gridTeleeventos->installEventFilter(this);
    gridTeleeventos->viewport()->installEventFilter(this);
    layout->addWidget(gridTeleeventos);

    bt_cancela = new QPushButton(QStringLiteral("&Finaliza"), this);
    bt_cancela->setObjectName(QStringLiteral("bt_cancela"));
    // Not auto-default, so the button does not become the dialog's default button when it takes
    // the focus.
    bt_cancela->setAutoDefault(false);
    connect(bt_cancela, &QPushButton::clicked, this, &TFConfigTeleevento::bt_cancelaClick);
    layout->addWidget(bt_cancela, 0, Qt::AlignRight);
    resize(560, 480);

    FormCreate();
}

void TFConfigTeleevento::FormCreate()
{
    qTeleeventos.setSql(kSqlTeleeventos);
    qTeleeventos.open();
    // Every record is cached; Sequencial, CodMsg and TipoMsg are read only by the query's ordering
    // and are not kept.
    for (qTeleeventos.first(); !qTeleeventos.eof(); qTeleeventos.next())
        rows_.push_back({qTeleeventos.fieldByName(QStringLiteral("Seq")).asString(),
                         qTeleeventos.fieldByName(QStringLiteral("Evento")).asInteger(),
                         qTeleeventos.fieldByName(QStringLiteral("Nome")).asString(),
                         int(qTeleeventos.fieldByName(QStringLiteral("NaoTrata")).asInteger())});

    // Items are created once per row; their text and check state are then always written through
    // showRow().
    gridTeleeventos->setRowCount(int(rows_.size()));
    for (int row = 0; row < int(rows_.size()); ++row) {
        auto* nome = new QTableWidgetItem;
        auto* seleciona = new QTableWidgetItem;
        // Not user-checkable: clicks and the space bar are handled in
        // eventFilter, in the order the header-row logic relies on.
        nome->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        seleciona->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        if (rows_[row].Seq == kHeaderSeq) {
            QFont bold = gridTeleeventos->font();
            bold.setBold(true);
            for (QTableWidgetItem* item : {nome, seleciona}) {
                item->setFont(bold);
                item->setBackground(Qt::yellow);
            }
        }
        gridTeleeventos->setItem(row, kColumnNome, nome);
        gridTeleeventos->setItem(row, kColumnSeleciona, seleciona);
        showRow(row);
    }
    // The header, when the query returns one, is the first row because its Sequencial is 0 and the
    // query orders by it.
    if (!rows_.empty())
        gridTeleeventos->setCurrentCell(0, kColumnNome);
    // With collapsed_ still false this relabels the header "-Teleeventos" (the query gives
    // "+Teleeventos") and leaves every row visible.
    applyCollapse();
}

// Returns the first row whose Seq is "0", by a linear scan.
int TFConfigTeleevento::headerRow() const
{
    for (int row = 0; row < int(rows_.size()); ++row)
        if (rows_[row].Seq == kHeaderSeq)
            return row;
    return -1;
}

// NaoTrata 1 shows as checked; any other value shows as unchecked.
void TFConfigTeleevento::showRow(int row)
{
    gridTeleeventos->item(row, kColumnNome)->setText(rows_[row].Nome);
    gridTeleeventos->item(row, kColumnSeleciona)
        ->setCheckState(rows_[row].NaoTrata == 1 ? Qt::Checked : Qt::Unchecked);
}

// Does nothing without a current row. The flip sends 1 to 0 and any other value to 1, then lets
// the header logic spread the change.
void TFConfigTeleevento::toggleCurrentRow()
{
    const int row = gridTeleeventos->currentRow();
    if (row < 0)
        return;
    rows_[row].NaoTrata = rows_[row].NaoTrata == 1 ? 0 : 1;
    showRow(row);
    gridTeleeventosFieldChanged();
}

// Called after each toggle. When the current row is the header, its new mark is copied to every
// row with Seq "1" or "3": ticking the header sets all of them to 1, clearing it sets all to 0.
void TFConfigTeleevento::gridTeleeventosFieldChanged()
{
    const int current = gridTeleeventos->currentRow();
    if (current >= 0 && rows_[current].Seq == kHeaderSeq) {
        // The header's box stands for every row, hidden ones included.
        const int mark = rows_[current].NaoTrata;
        for (int row = 0; row < int(rows_.size()); ++row) {
            if (rows_[row].Seq == kTeleeventSeq || rows_[row].Seq == kOccurrenceSeq) {
                rows_[row].NaoTrata = mark;
                showRow(row);
            }
        }
    }
    // The press that changed the mark must not also collapse the list.
    ignoreNextPress_ = true;
}

// Runs after every press on the viewport. A press that has just changed a tick is consumed here
// and clears the flag, so only a press that changed no tick can collapse the list.
void TFConfigTeleevento::gridTeleeventosMouseDown()
{
    if (ignoreNextPress_) {
        ignoreNextPress_ = false;
        return;
    }
    const int current = gridTeleeventos->currentRow();
    // Only a press whose current row is the header collapses or expands; the tick column of the
    // header also gets here, but the flag has stopped it.
    if (current >= 0 && rows_[current].Seq == kHeaderSeq) {
        collapsed_ = !collapsed_;
        applyCollapse();
    }
}

// Rebuilds the header label and the hidden rows from collapsed_. The current row is remembered by
// its Seq, not its index.
void TFConfigTeleevento::applyCollapse()
{
    const int current = gridTeleeventos->currentRow();
    const QString rememberedSeq = current >= 0 ? rows_[current].Seq : QString();
    // Without a header row there is nothing to rename; a teleevent row is
    // never relabelled "+Teleeventos".
    const int header = headerRow();
    if (header >= 0) {
        rows_[header].Nome = collapsed_ ? QStringLiteral("+Teleeventos") : QStringLiteral("-Teleeventos");
        showRow(header);
        // The header becomes current before rows are hidden, so the current row is not left on a
        // row about to disappear.
        gridTeleeventos->setCurrentCell(header, kColumnNome);
    }
    for (int row = 0; row < int(rows_.size()); ++row) {
        // Only rows with Seq "1" or "3" are hidden; the header and rows of any other Seq stay
        // visible.
        const bool filteredOut = collapsed_ && (rows_[row].Seq == kTeleeventSeq || rows_[row].Seq == kOccurrenceSeq);
        gridTeleeventos->setRowHidden(row, filteredOut);
    }
    // Afterwards the first visible row with the remembered Seq becomes current. Collapsing while a
    // teleevent row is current finds no visible "1" row, so the current row stays on the header
    // set above.
    for (int row = 0; row < int(rows_.size()); ++row) {
        if (!gridTeleeventos->isRowHidden(row) && rows_[row].Seq == rememberedSeq) {
            gridTeleeventos->setCurrentCell(row, kColumnNome);
            break;
        }
    }
}

// The only place that writes the caller's lists. They are cleared first, so each "&Finaliza"
// replaces the previous selection instead of adding to it.
void TFConfigTeleevento::bt_cancelaClick()
{
    listas_.ListaTeleeventos.clear();
    listas_.ListaOcorrencias.clear();
    listas_.ListaEventosPersonalizados.clear();
    // Each ticked row's Evento goes, in query order, to ListaTeleeventos when its Seq is "1" and
    // to ListaOcorrencias otherwise.
    for (const Row& row : rows_) {
        if (row.NaoTrata == 1)
            (row.Seq == kTeleeventSeq ? listas_.ListaTeleeventos : listas_.ListaOcorrencias).push_back(row.Evento);
    }
    accept();
}

bool TFConfigTeleevento::eventFilter(QObject* watched, QEvent* event)
{
    // The space key is consumed, so the table's own space handling never runs.
    if (watched == gridTeleeventos && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        toggleCurrentRow();
        return true;
    }
    // Every press on the viewport is consumed, so the current cell is set here by hand; a press
    // outside any cell still reaches the mouse-down handler.
    if (watched == gridTeleeventos->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QModelIndex index = gridTeleeventos->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        if (index.isValid()) {
            gridTeleeventos->setCurrentCell(index.row(), index.column());
            // Toggling before the mouse-down call matters: the toggle sets ignoreNextPress_, which
            // stops this same press from collapsing the list.
            if (index.column() == kColumnSeleciona)
                toggleCurrentRow();
        }
        gridTeleeventosMouseDown();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFConfigTeleevento::closeEvent(QCloseEvent* event)
{
    // When the window is closed by its close box the query is closed before the dialog's own
    // handling.
    qTeleeventos.close();
    QDialog::closeEvent(event);
}

} // namespace rel::app
