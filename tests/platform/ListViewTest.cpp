#include <gtest/gtest.h>

#include <QTest>

#include "platform/widgets/ListView.h"

using namespace platform;

namespace {

struct List : ::testing::Test {
    TListView View{nullptr};
    std::vector<std::pair<int, bool>> Events;
    List() {
        View.AddColumn("Par", 45);
        View.AddColumn("Navn", 320);
        for (const char* name : {"A", "B", "C"}) View.AddRow({"n", name});
        QObject::connect(&View, &TListView::SelectItem,
                         [this](int row, bool selected) { Events.emplace_back(row, selected); });
    }
};

}  // namespace

TEST_F(List, SelectionEventsComeOncePerRowTheDeselectedFirst) {
    View.Select(0);
    View.Select(2);
    View.Select(-1);
    const std::vector<std::pair<int, bool>> expected = {
        {0, true}, {0, false}, {2, true}, {2, false}};
    EXPECT_EQ(Events, expected);
    EXPECT_EQ(View.Selected(), -1);
}

TEST_F(List, DeletingTheSelectedRowLeavesNothingSelected) {
    View.resize(400, 200);
    View.show();
    const QRect cell = View.visualRect(View.model()->index(2, 1));
    QTest::mouseClick(View.viewport(), Qt::LeftButton, {}, cell.center());
    Events.clear();
    View.DeleteLast();
    EXPECT_EQ(View.Selected(), -1);
    EXPECT_EQ(Events, (std::vector<std::pair<int, bool>>{{2, false}}));
    View.Select(0);  // a row that stays keeps its selection
    Events.clear();
    View.DeleteLast();
    EXPECT_EQ(View.Selected(), 0);
    EXPECT_TRUE(Events.empty());
}

// Focused by the keyboard with nothing selected, the first Down (or Up) chooses the row that has
// the focus frame, the first one, not the one after it; then the arrows move as usual, and Home
// and End go to the first and last row.
TEST_F(List, WithNothingSelectedTheFirstArrowChoosesTheFocusedRow) {
    View.show();
    View.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&View));
    View.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&View, Qt::Key_Down);
    EXPECT_EQ(View.Selected(), 0);
    QTest::keyClick(&View, Qt::Key_Down);
    EXPECT_EQ(View.Selected(), 1);
    View.Select(-1);
    QTest::keyClick(&View, Qt::Key_Up);
    EXPECT_EQ(View.Selected(), 1);
    QTest::keyClick(&View, Qt::Key_End);
    EXPECT_EQ(View.Selected(), 2);
    QTest::keyClick(&View, Qt::Key_Home);
    EXPECT_EQ(View.Selected(), 0);
}

TEST_F(List, AClickSelectsTheWholeRow) {
    View.resize(400, 200);
    View.show();
    const QRect cell = View.visualRect(View.model()->index(1, 1));
    QTest::mouseClick(View.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(View.Selected(), 1);
    EXPECT_EQ(Events, (std::vector<std::pair<int, bool>>{{1, true}}));
}

TEST_F(List, KeepsWindowsTextsAndMissingCellsAreEmpty) {
    View.SetCell(1, 1, "\xC6\xF8");
    EXPECT_EQ(View.Cell(1, 1), "\xC6\xF8");
    EXPECT_EQ(View.Cell(1, 0), "n");
    EXPECT_EQ(View.Cell(5, 1), "");
    View.DeleteLast();
    EXPECT_EQ(View.Count(), 2);
}
