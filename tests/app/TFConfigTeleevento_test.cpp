// The teleevent selection dialog on a real database: which rows it offers,
// and the lists "&Finaliza" leaves for the vehicle-alerts report.
#include "AppTestSupport.h"
#include "TFConfigTeleevento.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace rel::app {
namespace {

// Each test gets a fresh central database with rows of three kinds, each marked treatable 'S' or
// not 'N'.
class TeleeventDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        central.exec("insert into tMensagem values (149, 'Evento', 'TE', 1, 'S')");
        // Event 12 is marked 'N' and must not appear in the grid.
        central.exec("insert into tEvento values (10, 'Ignição ligada', 'S'), (11, 'Baú aberto', 'S'),"
                     " (12, 'Não tratável', 'N')");
        // In these tests, codes 7 and 22 (second column 1) come back as 2007 and 2022, and code 3
        // (second column 0) as 1003. Code 8 is marked 'N' and is hidden.
        central.exec("insert into tEventoPersonalizado values (7, 1, 'Excesso de velocidade', 'S'),"
                     " (22, 1, 'Parada longa', 'S'), (3, 0, 'Chegada ao cliente', 'S'), (8, 1, 'Oculto', 'N')");
        // Of these, only 5 (Pânico) is among the rows the listing test expects.
        central.exec("insert into tOcorrencia values (5, 'Pânico', 'S'), (150, 'Fora da faixa', 'S'),"
                     " (40, 'Desvio', 'N')");
    }

    // The dialog writes into the fixture's listas, which the tests read after a button click.
    // Waiting for exposure lets visualRect and the mouse clicks hit real cells.
    std::unique_ptr<TFConfigTeleevento> open()
    {
        auto dialog = std::make_unique<TFConfigTeleevento>(central.connection, listas);
        dialog->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        return dialog;
    }

    // A missing name records a failure and returns row 0, the header row, so the test continues
    // but fails.
    static int rowOf(const TFConfigTeleevento& dialog, const QString& nome)
    {
        for (int row = 0; row < dialog.gridTeleeventos->rowCount(); ++row)
            if (dialog.gridTeleeventos->item(row, 0)->text() == nome)
                return row;
        ADD_FAILURE() << "no row " << nome.toStdString();
        return 0;
    }

    static void click(TFConfigTeleevento& dialog, int row, int column)
    {
        QTableWidget* grid = dialog.gridTeleeventos;
        const QRect cell = grid->visualRect(grid->model()->index(row, column));
        // An invalid rectangle means the row is hidden or out of view. The ASSERT stops this
        // helper, not the calling test, which then fails on its own expectations.
        ASSERT_TRUE(cell.isValid()) << "row " << row << " is not visible";
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
    // Column 1 is the "Seleciona" check column; column 0 holds the text.
    static void tick(TFConfigTeleevento& dialog, const QString& nome) { click(dialog, rowOf(dialog, nome), 1); }

    testing::Central central;
    ListasTeleevento listas;
};

TEST_F(TeleeventDialog, OffersTheTreatableCodesUnderTheYellowHeaderRow)
{
    const auto dialog = open();
    QStringList names;
    for (int row = 0; row < dialog->gridTeleeventos->rowCount(); ++row)
        names << dialog->gridTeleeventos->item(row, 0)->text();
    EXPECT_EQ(names, QStringList({"-Teleeventos", "      Alerta: Excesso de velocidade", "      Baú aberto",
                                  "      Chegada ao cliente", "      Ignição ligada", "      Pânico",
                                  "      Teleevento: Parada longa"}));
    const QTableWidgetItem* header = dialog->gridTeleeventos->item(0, 0);
    EXPECT_EQ(header->background().color(), QColor(Qt::yellow));
    EXPECT_TRUE(header->font().bold());
    EXPECT_EQ(dialog->gridTeleeventos->horizontalHeaderItem(0)->text(), "Descrição do Teleevento");
    EXPECT_EQ(dialog->gridTeleeventos->horizontalHeaderItem(1)->text(), "Seleciona");
    EXPECT_EQ(dialog->windowTitle(), "Seleção de Teleeventos");
}

TEST_F(TeleeventDialog, FinalizaWithNothingTickedEmptiesBothLists)
{
    // Preset lists prove that Finaliza replaces them rather than appending to them.
    listas = {{10, 11}, {5}, {}};
    const auto dialog = open();
    dialog->bt_cancela->click();
    EXPECT_EQ(listas.ListaTeleeventos, (data::CodeList{}));
    EXPECT_EQ(listas.ListaOcorrencias, (data::CodeList{}));
    EXPECT_TRUE(dialog->isHidden());
}

TEST_F(TeleeventDialog, HeaderTicksEverythingAndOneUntickedRowIsLeftOut)
{
    const auto dialog = open();
    tick(*dialog, "-Teleeventos");
    tick(*dialog, "      Baú aberto");
    EXPECT_FALSE(dialog->collapsed()) << "a click on a box must not also collapse the list";
    dialog->bt_cancela->click();
    // The list follows the grid's alphabetical row order: 2007, 1003, 10 and 2022, with 11 left
    // out because it was unticked again, and Pânico going to the occurrence list.
    EXPECT_EQ(listas.ListaTeleeventos, (data::CodeList{2007, 1003, 10, 2022}));
    EXPECT_EQ(listas.ListaOcorrencias, (data::CodeList{0, 5}));
}

TEST_F(TeleeventDialog, UntickingTheHeaderClearsEveryRow)
{
    const auto dialog = open();
    tick(*dialog, "-Teleeventos");
    tick(*dialog, "-Teleeventos");
    dialog->bt_cancela->click();
    EXPECT_EQ(listas.ListaTeleeventos, (data::CodeList{}));
    EXPECT_EQ(listas.ListaOcorrencias, (data::CodeList{}));
}

TEST_F(TeleeventDialog, CollapsedRowsStillCountOnFinaliza)
{
    const auto dialog = open();
    tick(*dialog, "      Pânico");
    tick(*dialog, "      Alerta: Excesso de velocidade");
    // Clicking the header's text, not its box, collapses the list and turns its "-" into "+".
    click(*dialog, 0, 0); // the header's text
    ASSERT_TRUE(dialog->collapsed());
    EXPECT_EQ(dialog->gridTeleeventos->item(0, 0)->text(), "+Teleeventos");
    EXPECT_TRUE(dialog->gridTeleeventos->isRowHidden(rowOf(*dialog, "      Pânico")));
    dialog->bt_cancela->click();
    EXPECT_EQ(listas.ListaTeleeventos, (data::CodeList{2007}));
    EXPECT_EQ(listas.ListaOcorrencias, (data::CodeList{5}));
}

TEST_F(TeleeventDialog, HeaderTextClickExpandsAgain)
{
    const auto dialog = open();
    click(*dialog, 0, 0);
    click(*dialog, 0, 0);
    EXPECT_FALSE(dialog->collapsed());
    EXPECT_EQ(dialog->gridTeleeventos->item(0, 0)->text(), "-Teleeventos");
    EXPECT_FALSE(dialog->gridTeleeventos->isRowHidden(rowOf(*dialog, "      Pânico")));
}

TEST_F(TeleeventDialog, SpaceBarTogglesTheCurrentRow)
{
    const auto dialog = open();
    dialog->gridTeleeventos->setFocus();
    dialog->gridTeleeventos->setCurrentCell(rowOf(*dialog, "      Ignição ligada"), 0);
    QTest::keyClick(dialog->gridTeleeventos, Qt::Key_Space);
    // Ignição ligada is toggled once and ends ticked. Chegada ao cliente is toggled twice and ends
    // unticked, so only 10 remains.
    dialog->gridTeleeventos->setCurrentCell(rowOf(*dialog, "      Chegada ao cliente"), 0);
    QTest::keyClick(dialog->gridTeleeventos, Qt::Key_Space);
    QTest::keyClick(dialog->gridTeleeventos, Qt::Key_Space);
    dialog->bt_cancela->click();
    EXPECT_EQ(listas.ListaTeleeventos, (data::CodeList{10}));
    EXPECT_EQ(listas.ListaOcorrencias, (data::CodeList{}));
}

TEST_F(TeleeventDialog, CloseBoxKeepsTheListsOfTheLastFinaliza)
{
    // Ticking everything and then closing the dialog leaves these preset lists untouched.
    listas = {{10}, {5}, {}};
    const auto dialog = open();
    tick(*dialog, "-Teleeventos");
    dialog->close();
    EXPECT_EQ(listas.ListaTeleeventos, (data::CodeList{10}));
    EXPECT_EQ(listas.ListaOcorrencias, (data::CodeList{5}));
}

TEST_F(TeleeventDialog, EachOpeningStartsUnticked)
{
    {
        const auto first = open();
        tick(*first, "-Teleeventos");
        first->bt_cancela->click();
    }
    const auto second = open();
    for (int row = 0; row < second->gridTeleeventos->rowCount(); ++row)
        EXPECT_EQ(second->gridTeleeventos->item(row, 1)->checkState(), Qt::Unchecked) << row;
}

} // namespace
} // namespace rel::app
