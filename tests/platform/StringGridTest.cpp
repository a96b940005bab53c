// The platform's string grid: addressing with the fixed row and column, the editor that the
// current cell always shows, Tab, the key filter and the select-cell check.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "platform/core/Text.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/widgets/StringGrid.h"

namespace platform {
namespace {

class StringGridTest : public ::testing::Test {
  protected:
    std::unique_ptr<TStringGrid> FGrid = std::make_unique<TStringGrid>(nullptr);

    void SetUp() override {
        FGrid->resize(400, 300);
        FGrid->SetColCount(4);
        FGrid->SetRowCount(4);
        FGrid->show();
        QCoreApplication::processEvents();
    }
    void ExpectCurrent(int column, int row) const {
        EXPECT_EQ(FGrid->Col(), column);
        EXPECT_EQ(FGrid->Row(), row);
    }
};

TEST_F(StringGridTest, CellsCountTheFixedRowAndColumn) {
    EXPECT_EQ(FGrid->ColCount(), 4);
    EXPECT_EQ(FGrid->RowCount(), 4);
    const std::string oe = FromUtf8("Øst");
    FGrid->SetCell(0, 0, "corner");
    FGrid->SetCell(2, 0, oe);
    FGrid->SetCell(0, 3, "3");
    FGrid->SetCell(3, 3, "last");
    EXPECT_EQ(FGrid->Cell(0, 0), "corner");
    EXPECT_EQ(FGrid->Cell(2, 0), oe);
    EXPECT_EQ(FGrid->horizontalHeaderItem(1)->text(), QString::fromUtf8("Øst"));
    EXPECT_EQ(FGrid->Cell(0, 3), "3");
    EXPECT_EQ(FGrid->Cell(3, 3), "last");
    EXPECT_EQ(FGrid->item(2, 2)->text(), "last");
    EXPECT_EQ(FGrid->Cell(1, 1), "");
    // Outside the grid nothing is read or written.
    FGrid->SetCell(4, 1, "x");
    FGrid->SetCell(1, 9, "x");
    EXPECT_EQ(FGrid->Cell(4, 1), "");
    EXPECT_EQ(FGrid->Cell(-1, 9), "");
    EXPECT_EQ(FGrid->rowCount(), 3);
}

TEST_F(StringGridTest, NewRowsStartEmptyAndRemovedRowsTakeTheirCellsAlong) {
    FGrid->SetCell(1, 3, "gone");
    FGrid->SetRowCount(3);
    FGrid->SetRowCount(5);
    EXPECT_EQ(FGrid->Cell(1, 3), "");
    EXPECT_EQ(FGrid->Cell(0, 4), "");  // no row number of Qt's own
    EXPECT_EQ(FGrid->verticalHeaderItem(3)->text(), "");
    FGrid->SetRowCount(0);
    EXPECT_EQ(FGrid->RowCount(), 2);
}

TEST_F(StringGridTest, TheCurrentCellShowsAnEditorWhoseTextIsTheCellsAtOnce) {
    ExpectCurrent(1, 1);
    ASSERT_TRUE(FGrid->SelectCell(2, 3));
    QLineEdit* editor = FGrid->Editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "42");
    EXPECT_EQ(FGrid->Cell(2, 3), "42");
    QTest::keyClick(editor, Qt::Key_Tab);
    ExpectCurrent(3, 3);
    EXPECT_EQ(FGrid->item(2, 1)->text(), "42");
    ASSERT_NE(FGrid->Editor(), nullptr);
    QTest::keyClick(FGrid->Editor(), Qt::Key_Tab);
    ExpectCurrent(1, 1);  // past the end back to the first cell
    QTest::keyClick(FGrid->Editor(), Qt::Key_Backtab);
    ExpectCurrent(3, 3);
    // A program's change reaches an open editor.
    FGrid->SetCell(3, 3, "7");
    EXPECT_EQ(FGrid->Editor()->text(), "7");
}

TEST_F(StringGridTest, EmptyingACellEmptiesWhatIsTypedInItsOpenEditor) {
    FGrid->SetCell(2, 2, "");  // the cell holds an empty text, as every cell of a new table does
    ASSERT_TRUE(FGrid->SelectCell(2, 2));
    QTest::keyClicks(FGrid->Editor(), "8");  // typed, not yet taken into the cell
    FGrid->SetCell(2, 2, "");
    EXPECT_EQ(FGrid->Editor()->text(), "");
    EXPECT_EQ(FGrid->Cell(2, 2), "");
    QTest::keyClick(FGrid->Editor(), Qt::Key_Tab);
    EXPECT_EQ(FGrid->Cell(2, 2), "");
}

// The grid, a line edit beside it, and the window they share, active.
class GridBesideAnEdit : public ::testing::Test {
  protected:
    QWidget FWindow;
    TStringGrid* FGrid = new TStringGrid(&FWindow);
    QLineEdit* FEdit = new QLineEdit(&FWindow);

    void SetUp() override {
        FGrid->setGeometry(0, 40, 400, 200);
        FGrid->SetColCount(3);
        FGrid->SetRowCount(4);
        FWindow.show();
        FWindow.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&FWindow));
    }
    QPoint CellCentre(int column, int row) const {
        return FGrid->visualRect(FGrid->model()->index(row - 1, column - 1)).center();
    }
};

TEST_F(GridBesideAnEdit, KeysTypedAtOnceAfterAClickOnTheCurrentCellGoIntoIt) {
    FEdit->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(FGrid->Col(), 1);
    // The click and the keys come before anything else runs, as when the X server sends them
    // together.
    QTest::mouseClick(FGrid->viewport(), Qt::LeftButton, {}, CellCentre(1, 1));
    for (char key : {'1', '2'}) QTest::keyClick(QApplication::focusWidget(), key);
    QCoreApplication::processEvents();
    EXPECT_EQ(FGrid->Cell(1, 1), "12");
}

TEST_F(GridBesideAnEdit, RowsThatGoLeaveTheKeyboardWhereItIs) {
    ASSERT_TRUE(FGrid->SelectCell(2, 3));
    FEdit->setFocus();
    QCoreApplication::processEvents();
    FGrid->SetRowCount(3);  // the current cell's row goes
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), FEdit);
    EXPECT_EQ(FGrid->Editor(), nullptr);
}

TEST_F(StringGridTest, TypedCharactersPassTheKeyHandlerWithTheGridAsSender) {
    QObject* sender = nullptr;
    FGrid->OnKeyPress([&](QObject* from, char& key) {
        sender = from;
        if (key == 'x') key = 0;
    });
    ASSERT_TRUE(FGrid->SelectCell(1, 2));
    QTest::keyClicks(FGrid->Editor(), "axbx");
    EXPECT_EQ(FGrid->Cell(1, 2), "ab");
    EXPECT_EQ(sender, FGrid.get());
}

TEST_F(StringGridTest, TheSelectCheckRefusesCellsHoweverTheMoveComes) {
    std::vector<std::pair<int, int>> asked;
    FGrid->OnSelectCell([&](QObject*, int column, int row, bool& canSelect) {
        asked.emplace_back(column, row);
        canSelect = column != 2;
    });
    EXPECT_FALSE(FGrid->SelectCell(2, 1));
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{2, 1}}));
    ASSERT_TRUE(FGrid->SelectCell(3, 2));
    EXPECT_EQ(asked.back(), std::make_pair(3, 2));
    EXPECT_EQ(asked.size(), 2u);  // asked once for a move
    ASSERT_TRUE(FGrid->SelectCell(1, 1));
    ExpectCurrent(1, 1);
    EXPECT_FALSE(FGrid->SelectCell(0, 1));  // fixed cells never
    EXPECT_FALSE(FGrid->SelectCell(1, 0));

    QTest::keyClick(FGrid->Editor(), Qt::Key_Tab);
    ExpectCurrent(3, 1);  // Tab passes over the refused cell
    QTest::mouseClick(FGrid->viewport(), Qt::LeftButton, {},
                      FGrid->visualRect(FGrid->model()->index(1, 1)).center());
    ExpectCurrent(3, 1);
    EXPECT_TRUE(FGrid->selectedItems().empty() || FGrid->selectedItems()[0]->column() == 2);
    QTest::mouseClick(FGrid->viewport(), Qt::LeftButton, {},
                      FGrid->visualRect(FGrid->model()->index(1, 0)).center());
    ExpectCurrent(1, 2);
}

TEST_F(StringGridTest, AnExceptionInTheCheckRefusesTheCellAndIsShownNotThrown) {
    ScopedScriptedDialogs script;
    FGrid->OnSelectCell(
        [](QObject*, int, int, bool&) { throw std::runtime_error("check failed"); });
    EXPECT_FALSE(FGrid->SelectCell(2, 2));
    ExpectCurrent(1, 1);
    ASSERT_EQ(script->Boxes.size(), 1u);
    EXPECT_EQ(script->Boxes[0].Text, "check failed");
    EXPECT_EQ(script->Boxes[0].Icon, MsgIcon::Error);
}

}  // namespace
}  // namespace platform
