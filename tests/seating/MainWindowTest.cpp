// The window as the organiser meets it: its controls, the count edits, the key filter and the grid.
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>

#include "Fixture.h"
#include "platform/widgets/Monitors.h"
#include "platform/widgets/UpDown.h"

namespace seating {

using platform::FromUtf8;

// Geometry, font and label checks for the window as designed. Each control's failure message names
// its class.
TEST_F(KvbTest, ShowsTheDesignedControls) {
    EXPECT_EQ(FForm->windowTitle(), "KVB");
    struct Expected {
        QWidget* Control;
        QRect Geometry;
    };
    for (const Expected& e :
         {Expected{FForm->edBord, {0, 32, 33, 30}}, Expected{FForm->udBord, {33, 32, 15, 30}},
          Expected{FForm->edSitter, {0, 72, 33, 30}}, Expected{FForm->udSitter, {33, 72, 15, 30}},
          Expected{FForm->edGrupper, {0, 112, 33, 30}},
          Expected{FForm->udGrupper, {33, 112, 15, 30}}, Expected{FForm->bnSave, {0, 160, 145, 33}},
          Expected{FForm->bnClose, {0, 208, 145, 33}},
          Expected{FForm->BordTab, {152, 32, 353, 305}}}) {
        EXPECT_EQ(e.Control->geometry(), e.Geometry) << e.Control->metaObject()->className();
        EXPECT_EQ(e.Control->font().family(), "Arial");
        EXPECT_EQ(e.Control->font().pixelSize(), 19);
        EXPECT_TRUE(e.Control->font().bold());
    }
    struct Label {
        QLabel* Label;
        const char* Text;
        QPoint At;
    };
    for (const Label& l :
         {Label{FForm->Label1, "Lag KVB-fil til rundeverket for singleturnering", {0, 0}},
          Label{FForm->Label2, "bord", {56, 34}}, Label{FForm->Label3, "sitter", {56, 74}},
          Label{FForm->Label4, "grupper", {56, 114}}}) {
        EXPECT_EQ(l.Label->text(), l.Text);
        EXPECT_EQ(l.Label->pos(), l.At);
        // A label narrower than its size hint would cut off its text.
        EXPECT_GE(l.Label->width(), l.Label->sizeHint().width()) << l.Text;  // not clipped
        EXPECT_TRUE(l.Label->font().bold());
    }
    EXPECT_EQ(FForm->bnSave->text(), "Skriv ny fil");
    EXPECT_EQ(FForm->bnClose->text(), "Avslutt");
    // Sized to its content: the grid's lower right corner is the client's.
    EXPECT_EQ(FForm->centralWidget()->size(), QSize(505, 337));
    // The window is centred on monitor 0, and the integer division rounds each offset down.
    const QSize monitor = platform::MonitorSize(0);
    EXPECT_EQ(FForm->pos(), QPoint((monitor.width() - FForm->width()) / 2,
                                   (monitor.height() - FForm->height()) / 2));
}

TEST_F(KvbTest, StartsWithTwoTablesNoStationaryPlayersAndOneGroup) {
    struct Count {
        QLineEdit* Edit;
        platform::TUpDown* UpDown;
        const char* Text;
        int Min, Max;
    };
    for (const Count& c : {Count{FForm->edBord, FForm->udBord, "2", 2, 100},
                           Count{FForm->edSitter, FForm->udSitter, "0", 0, 3},
                           Count{FForm->edGrupper, FForm->udGrupper, "1", 1, 100}}) {
        EXPECT_EQ(Text(c.Edit), c.Text);
        EXPECT_EQ(c.UpDown->Associate(), c.Edit);
        EXPECT_EQ(c.UpDown->Min(), c.Min);
        EXPECT_EQ(c.UpDown->Max(), c.Max);
    }
    // PlayerCount is four per table, 4 × 2 = 8. MoverCount is players minus stationary players, 8
    // − 0 = 8.
    EXPECT_EQ((std::array{FForm->TableCount, FForm->SitterCount, FForm->GroupCount,
                          FForm->PlayerCount, FForm->MoverCount}),
              (std::array{2, 0, 1, 8, 8}));
    EXPECT_EQ(FForm->BordTab->ColCount(), 5);
    // One header row plus one row per table.
    EXPECT_EQ(FForm->BordTab->RowCount(), 3);
    std::vector<std::string> headers;
    for (int column = 0; column < 5; ++column) headers.push_back(FForm->BordTab->Cell(column, 0));
    EXPECT_EQ(headers, (std::vector<std::string>{"Bord", "Nord", "Syd", FromUtf8("Øst"), "Vest"}));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(FForm->SaveDialog1.Filter, "Rundeverket|*.KVB");
    EXPECT_EQ(FForm->SaveDialog1.DefaultExtension, "KVB");
    EXPECT_TRUE(FForm->SaveDialog1.OverwritePrompt);
}

TEST_F(KvbTest, TabGoesThroughTheControlsInTheDesignedOrder) {
    const std::vector<QWidget*> order = {FForm->BordTab,  FForm->edBord,    FForm->udBord,
                                         FForm->edSitter, FForm->udSitter,  FForm->bnSave,
                                         FForm->bnClose,  FForm->edGrupper, FForm->udGrupper};
    QWidget* at = FForm->BordTab;
    for (std::size_t i = 1; i < order.size(); ++i) {
        do at = at->nextInFocusChain();
        // Skips widgets that take no focus, hidden widgets and widgets not placed directly on the
        // central widget, so only the designed controls are compared.
        while (at->focusPolicy() == Qt::NoFocus || !at->isVisibleTo(FForm.get()) ||
               at->parentWidget() != FForm->centralWidget());
        EXPECT_EQ(at, order[i]) << i;
    }
}

TEST_F(KvbTest, CountsAreLimitedToTheirRangeAndTheEditShowsTheLimit) {
    struct Case {
        QLineEdit* Edit;
        const char* Typed;
        const char* Shown;
        int TMainForm::*Count;
        int Value;
    };
    for (const Case& c : {Case{FForm->edBord, "1", "2", &TMainForm::TableCount, 2},
                          Case{FForm->edBord, "150", "100", &TMainForm::TableCount, 100},
                          Case{FForm->edBord, "37", "37", &TMainForm::TableCount, 37},
                          Case{FForm->edSitter, "4", "3", &TMainForm::SitterCount, 3},
                          Case{FForm->edGrupper, "0", "1", &TMainForm::GroupCount, 1},
                          Case{FForm->edGrupper, "150", "100", &TMainForm::GroupCount, 100}}) {
        TypeOver(c.Edit, c.Typed);
        // The edit is rewritten with the clamped value: "1" tables shows "2" and "150" shows
        // "100".
        EXPECT_EQ(Text(c.Edit), c.Shown) << c.Typed;
        EXPECT_EQ((*FForm).*c.Count, c.Value) << c.Typed;
    }
    // Clamping is silent, with no message box.
    EXPECT_TRUE(FScript->Boxes.empty());
}

TEST_F(KvbTest, PlayerAndMoverCountsFollowTablesAndStationaryPlayers) {
    TypeOver(FForm->edBord, "3");
    TypeOver(FForm->edSitter, "2");
    // 3 tables give 12 players, and with 2 stationary, 10 movers. At 5 tables this becomes 20 and
    // 18.
    EXPECT_EQ(FForm->PlayerCount, 12);
    EXPECT_EQ(FForm->MoverCount, 10);
    TypeOver(FForm->edBord, "5");
    EXPECT_EQ(FForm->PlayerCount, 20);
    EXPECT_EQ(FForm->MoverCount, 18);
    // 5 tables plus the header row.
    EXPECT_EQ(FForm->BordTab->RowCount(), 6);
    // The arrows step without wrapping.
    FForm->udSitter->Step(1);
    // From 2, the first step reaches the maximum 3 and the second stays there. Movers become 20 −
    // 3 = 17.
    FForm->udSitter->Step(1);
    EXPECT_EQ(Text(FForm->edSitter), "3");
    EXPECT_EQ(FForm->MoverCount, 17);
    // Sets the minimum first, so Step(-1) shows that the position stays at 2 instead of wrapping
    // to 100.
    FForm->udBord->SetPosition(2);
    FForm->udBord->Step(-1);
    EXPECT_EQ(Text(FForm->edBord), "2");
    EXPECT_EQ(FForm->PlayerCount, 8);
}

TEST_F(KvbTest, AChangedTableCountEmptiesTheGridWhileTheOtherCountsKeepIt) {
    FillGrid(kWorkedGrid);
    TypeOver(FForm->edSitter, "1");
    TypeOver(FForm->edGrupper, "4");
    // Column 4 (Vest) keeps its values after the stationary and group counts change.
    EXPECT_EQ(Column(4), (std::vector<std::string>{"4", "8"}));

    // A new table count renumbers column 0 and empties every seat cell. Shrinking at 527 does the
    // same.
    TypeOver(FForm->edBord, "3");
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3"}));
    for (int column = 1; column <= 4; ++column)
        EXPECT_EQ(Column(column), (std::vector<std::string>(3, ""))) << column;

    FillGrid({{"1", "2", "3", "4"}, {"5", "6", "7", "8"}, {"9", "10", "11", "12"}});
    TypeOver(FForm->edBord, "2");
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"", ""}));
}

TEST_F(KvbTest, AnEmptiedCountEditIsAConversionErrorAndTheCountStays) {
    FForm->edBord->selectAll();
    QTest::keyClick(FForm->edBord, Qt::Key_Backspace);
    // Empty text cannot be converted, so an error box appears and the table count and rows stay as
    // they were.
    ASSERT_EQ(FScript->Boxes.size(), 1u);
    EXPECT_EQ(FScript->Boxes[0].Icon, platform::MsgIcon::Error);
    EXPECT_EQ(FScript->Boxes[0].Caption, "Testprogram");
    EXPECT_EQ(FForm->TableCount, 2);
    EXPECT_EQ(FForm->BordTab->RowCount(), 3);
}

TEST_F(KvbTest, OnlyDigitsAndBackspaceCanBeTyped) {
    // x, '-', space and '.' are dropped, leaving "12". Backspace passes the filter.
    TypeOver(FForm->edGrupper, "x1-2 .");
    EXPECT_EQ(Text(FForm->edGrupper), "12");
    QTest::keyClick(FForm->edGrupper, Qt::Key_Backspace);
    EXPECT_EQ(Text(FForm->edGrupper), "1");

    TypeCell(1, 1, "a7b.5-");
    EXPECT_EQ(FForm->BordTab->Cell(1, 1), "75");
    QTest::keyClick(FForm->BordTab->Editor(), Qt::Key_Backspace);
    EXPECT_EQ(FForm->BordTab->Cell(1, 1), "7");
    ASSERT_TRUE(FForm->BordTab->SelectCell(2, 2));
    // ø reaches the filter as 0xF8, which is no digit, so the cell stays empty.
    QKeyEvent letter(QEvent::KeyPress, Qt::Key_Ooblique, Qt::NoModifier, QString::fromUtf8("ø"));
    QCoreApplication::sendEvent(FForm->BordTab->Editor(), &letter);
    EXPECT_EQ(FForm->BordTab->Cell(2, 2), "");

    // Calls the filter directly: a refused key is set to 0.
    char key = 'q';
    FForm->NumKeyPress(FForm->BordTab, key);
    EXPECT_EQ(key, 0);
}

TEST_F(KvbTest, TheTableNumberColumnCannotBeEntered) {
    bool canSelect = true;
    // Column 0 holds the table numbers. The select handler clears canSelect for it, and SelectCell
    // then fails while the current column stays 4.
    FForm->BordTabSelectCell(FForm->BordTab, 0, 1, canSelect);
    EXPECT_FALSE(canSelect);
    FForm->BordTabSelectCell(FForm->BordTab, 1, 1, canSelect);
    EXPECT_TRUE(canSelect);

    ASSERT_TRUE(FForm->BordTab->SelectCell(4, 1));
    EXPECT_FALSE(FForm->BordTab->SelectCell(0, 2));
    EXPECT_EQ(FForm->BordTab->Col(), 4);
    // Tab from the last seat of a table goes on to North of the next, past the table number.
    QTest::keyClick(FForm->BordTab->Editor(), Qt::Key_Tab);
    EXPECT_EQ(FForm->BordTab->Col(), 1);
    EXPECT_EQ(FForm->BordTab->Row(), 2);
    // A click on a table number leaves the current cell where it is.
    QHeaderView* numbers = FForm->BordTab->verticalHeader();
    // Clicks 5 pixels into the header section of the first table row.
    QTest::mouseClick(numbers->viewport(), Qt::LeftButton, {},
                      QPoint(10, numbers->sectionViewportPosition(0) + 5));
    EXPECT_EQ(FForm->BordTab->Col(), 1);
    EXPECT_EQ(FForm->BordTab->Row(), 2);
}

TEST_F(KvbTest, AvsluttClosesTheWindow) {
    FForm->bnClose->click();
    // Closing hides the window.
    EXPECT_FALSE(FForm->isVisible());
}

}  // namespace seating
