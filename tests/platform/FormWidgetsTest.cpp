// Form controls on Qt's widgets: made hidden on their surface, texts in Windows-1252, keys to the
// hook and kept in the field, radio buttons not grouped by Qt, list selection and the current
// item, the platform's drop-down height, memo lines, client sizes.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

#include "platform/draw/FontCache.h"
#include "platform/forms/QtFormHost.h"

namespace {

// The owner of the surface: the keys it gets.
class Owner : public QWidget {
  public:
    // Qt key codes that reached the owner, in order of arrival, so tests can see which keys got
    // past the controls.
    std::vector<int> Keys;

  protected:
    // Every key press reaching the owner is recorded and goes no further.
    void keyPressEvent(QKeyEvent* event) override { Keys.push_back(event->key()); }
};

// The owner holds the surface as a child of the same size, and the host creates controls on the
// surface and sends keys to the owner. The members' order matters: the host refers to both
// widgets, so it is built after them and destroyed before them.
class FormWidgetsTest : public ::testing::Test {
  protected:
    FormWidgetsTest() {
        FOwner.resize(300, 300);
        FSurface.setGeometry(0, 0, 300, 300);
        // The owner is shown so that a control's Show can make it visible; isVisible needs every
        // ancestor to be shown.
        FOwner.show();
    }

    // Finds the surface's widgets of one Qt type, expects exactly one, and returns it, or null
    // when there is none.
    template <class Widget>
    Widget* Only() {
        const QList<Widget*> found = FSurface.findChildren<Widget*>();
        EXPECT_EQ(found.size(), 1);
        return found.isEmpty() ? nullptr : found.first();
    }

    Owner FOwner;
    QWidget FSurface{&FOwner};
    platform::QtFormHost FHost{FSurface, FOwner};
};

TEST_F(FormWidgetsTest, AControlIsMadeHiddenOnTheSurfaceAndLeavesWithItsObject) {
    auto edit = FHost.CreateEdit();
    QLineEdit* line = Only<QLineEdit>();
    ASSERT_TRUE(line);
    EXPECT_TRUE(line->isHidden());
    edit->SetSize(80, 20);
    edit->Move(5, 7);
    edit->Show();
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->geometry(), QRect(5, 7, 80, 20));
    EXPECT_EQ(edit->Width(), 80);
    EXPECT_EQ(edit->Height(), 20);
    // Negative sizes are clamped, so Width reads back 0.
    edit->SetSize(-5, 20);  // a size below 0 is none
    EXPECT_EQ(edit->Width(), 0);
    edit->Hide();
    EXPECT_FALSE(line->isVisible());
    // Releasing the returned object removes its widget from the surface.
    edit.reset();
    EXPECT_TRUE(FSurface.findChildren<QLineEdit*>().isEmpty());
}

TEST_F(FormWidgetsTest, AnEditSpeaksWindows1252MasksWithItsCharacterAndLimitsTyping) {
    auto edit = FHost.CreateEdit();
    QLineEdit* line = Only<QLineEdit>();
    // Windows-1252 bytes go in, the widget shows the matching Unicode text, and Text gives the
    // same bytes back.
    edit->SetText("P\xE5 5 \xF8re");
    EXPECT_EQ(line->text(), QString::fromUtf8("På 5 øre"));
    EXPECT_EQ(edit->Text(), "P\xE5 5 \xF8re");

    edit->SetText("");
    // With the limit at 3, typing stops after "abc"; 0 lifts the limit, so the next keys append
    // freely.
    edit->SetMaxLength(3);
    QTest::keyClicks(line, "abcdef");
    EXPECT_EQ(edit->Text(), "abc");
    edit->SetMaxLength(0);
    QTest::keyClicks(line, "def");
    EXPECT_EQ(edit->Text(), "abcdef");

    edit->SetPasswordChar('*');
    EXPECT_EQ(line->echoMode(), QLineEdit::Password);
    EXPECT_EQ(line->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, line), '*');
    // Masking changes only what is shown; Text still returns the typed characters.
    EXPECT_EQ(edit->Text(), "abcdef");
    edit->SetPasswordChar(0);
    EXPECT_EQ(line->echoMode(), QLineEdit::Normal);
}

TEST_F(FormWidgetsTest, KeysGoToTheHookFirstStayInTheFieldAndReachTheOwnerOnlyWhenPassed) {
    auto edit = FHost.CreateEdit();
    auto memo = FHost.CreateMemo();
    std::vector<int> hooked;
    edit->OnKeyDown = [&](int key) { hooked.push_back(key); };
    // Memo keys are stored negated, so the vector shows which control's hook got each key.
    memo->OnKeyDown = [&](int key) { hooked.push_back(-key); };
    edit->Show();
    memo->Show();
    QLineEdit* line = Only<QLineEdit>();
    QTest::keyClick(line, Qt::Key_PageDown);
    QTest::keyClick(line, Qt::Key_Return);
    QTest::keyClick(line, Qt::Key_A);
    QTest::keyClick(line, Qt::Key_F5);
    QTest::keyClick(Only<QPlainTextEdit>(), Qt::Key_Home);
    // PageDown and Return arrive as virtual-key codes, a letter as its upper-case character, and
    // F5 as 0.
    EXPECT_EQ(hooked, (std::vector<int>{platform::kVkNext, platform::kVkReturn, 'A', 0,
                                        -platform::kVkHome}));
    // Only the letter changes the text; the hooked navigation keys stay in the field and never
    // reach the owner.
    EXPECT_EQ(edit->Text(), "a");
    QCoreApplication::processEvents();
    EXPECT_TRUE(FOwner.Keys.empty());

    FHost.PostKeyToOwner(platform::kVkNext);
    FHost.PostKeyToOwner(platform::kVkEnd);
    EXPECT_TRUE(FOwner.Keys.empty());  // posted: it comes after the current event
    QCoreApplication::processEvents();
    // Posted virtual-key codes reach the owner as the matching Qt keys, in the order they were
    // posted.
    EXPECT_EQ(FOwner.Keys, (std::vector<int>{Qt::Key_PageDown, Qt::Key_End}));
}

TEST_F(FormWidgetsTest, RadioButtonsOnOneSurfaceAreNotGroupedByQt) {
    auto first = FHost.CreateRadioButton();
    auto second = FHost.CreateRadioButton();
    int clicks = 0;
    second->OnClick = [&] { ++clicks; };
    for (auto* radio : {first.get(), second.get()}) {
        radio->SetSize(13, 14);
        radio->Show();
    }
    // Moved apart, so that the click lands on the second button alone.
    second->Move(20, 0);
    first->SetChecked(true);
    QList<QRadioButton*> buttons = FSurface.findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons[1]->size(), QSize(13, 14));
    // buttons[1] is taken as the second radio button, whose OnClick counts the click.
    QTest::mouseClick(buttons[1], Qt::LeftButton, {}, buttons[1]->rect().center());
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(second->Checked());
    // Both stay checked because Qt's automatic exclusivity is not applied between them.
    EXPECT_TRUE(first->Checked());  // grouping is for whoever made them
    second->SetChecked(false);
    EXPECT_FALSE(second->Checked());
}

TEST_F(FormWidgetsTest, AButtonShowsItsCaptionAndHearsClicks) {
    auto button = FHost.CreateButton();
    int clicks = 0;
    button->OnClick = [&] { ++clicks; };
    button->SetCaption("Send inn");
    button->SetSize(60, 20);
    button->Show();
    QPushButton* push = Only<QPushButton>();
    EXPECT_EQ(push->text(), "Send inn");
    QTest::mouseClick(push, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    auto check = FHost.CreateCheckBox();
    check->SetChecked(true);
    // SetChecked reaches the Qt check box, and Checked reads the same state back.
    EXPECT_TRUE(Only<QCheckBox>()->isChecked());
    EXPECT_TRUE(check->Checked());
}

TEST_F(FormWidgetsTest, AListBoxSelectsItsCurrentItemOnlyOneItemAtATime) {
    auto list = FHost.CreateListBox();
    list->SetItems({"a", "b", "c"});
    EXPECT_EQ(list->Count(), 3);
    list->SetItemIndex(1);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_TRUE(list->Selected(1));
    list->SetItemIndex(2);
    EXPECT_FALSE(list->Selected(1));
    EXPECT_TRUE(list->Selected(2));
    // An index past the end is ignored, and the selection stays on item 2.
    list->SetItemIndex(7);  // no such item
    EXPECT_EQ(list->ItemIndex(), 2);

    list->SetMultiSelect(true);
    list->SetItems({"a", "b", "c"});
    // Refilling the list leaves no current item.
    EXPECT_EQ(list->ItemIndex(), -1);
    list->SetSelected(0, true);
    list->SetSelected(2, true);
    // In multi-select mode the current item moves without changing any selection: rows 0 and 2
    // stay selected and row 1 does not become selected.
    list->SetItemIndex(1);
    EXPECT_EQ(list->ItemIndex(), 1);
    EXPECT_EQ((std::vector<bool>{list->Selected(0), list->Selected(1), list->Selected(2)}),
              (std::vector<bool>{true, false, true}));
    // An index past the end reads as not selected.
    EXPECT_FALSE(list->Selected(3));
    list->ScrollToTop();
}

TEST_F(FormWidgetsTest, ClientSizesLeaveThatMuchRoomInsideFramesAndScrollBars) {
    auto list = FHost.CreateListBox();
    auto memo = FHost.CreateMemo();
    list->SetClientSize(50, 40);
    memo->SetClientSize(70, 30);
    list->Show();
    memo->Show();
    QCoreApplication::processEvents();
    EXPECT_EQ(Only<QListWidget>()->viewport()->size(), QSize(50, 40));
    QPlainTextEdit* edit = Only<QPlainTextEdit>();
    EXPECT_EQ(edit->viewport()->size(), QSize(70, 30));
    // The memo is built without wrapping, and the test expects both scroll bars to show around its
    // client area.
    EXPECT_TRUE(edit->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(edit->verticalScrollBar()->isVisible());

    // Rows are as high as the font's characters: four fit into four such heights.
    platform::Font font;
    font.SetName("Courier New");
    font.SetSize(10);
    list->SetFont(font);
    list->SetItems({"Barometer", "Monrad", "Lagturnering", "Individuell"});
    // The client height is exactly four rows of the measured font, so neither scroll bar may
    // appear.
    list->SetClientSize(40, 4 * platform::Measured(font).Metric.TmHeight);
    QCoreApplication::processEvents();
    EXPECT_FALSE(Only<QListWidget>()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(Only<QListWidget>()->horizontalScrollBar()->isVisible());
}

TEST_F(FormWidgetsTest, ADropDownListKeepsThePlatformsHeight) {
    auto combo = FHost.CreateComboBox();
    const int height = combo->Height();
    EXPECT_GT(height, 0);
    // The height given is ignored while the width is taken, so the drop-down keeps the platform's
    // height.
    combo->SetSize(100, 5);
    EXPECT_EQ(combo->Width(), 100);
    EXPECT_EQ(combo->Height(), height);
    platform::Font large;
    large.SetSize(30);
    combo->SetFont(large);
    // A larger font makes the drop-down taller again, and GetFont reports the size that was set.
    EXPECT_GT(combo->Height(), height);
    EXPECT_EQ(combo->GetFont().Size(), 30);
    combo->SetItems({"Mandag", "Onsdag"});
    EXPECT_EQ(combo->Count(), 2);
    // Setting items makes the first one current; an empty list leaves no current item.
    EXPECT_EQ(combo->ItemIndex(), 0);
    combo->SetItemIndex(1);
    EXPECT_EQ(Only<QComboBox>()->currentText(), "Onsdag");
    combo->SetItems({});
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(FormWidgetsTest, MemoLinesComeBackAsTheyWereGivenAndTheCaretGoesToTheStart) {
    auto memo = FHost.CreateMemo();
    const std::vector<std::vector<std::string>> cases = {
        {}, {""}, {"a"}, {"a", ""}, {"", "x"}, {"  spaces  ", "\xE6\xF8\xE5"}};
    for (const auto& lines : cases) {
        memo->SetLines(lines);
        EXPECT_EQ(memo->Lines(), lines);
    }
    QPlainTextEdit* edit = Only<QPlainTextEdit>();
    EXPECT_EQ(edit->lineWrapMode(), QPlainTextEdit::NoWrap);
    edit->setPlainText("a\nb\n");  // typed: the last line end makes no line
    // Text typed into the widget loses the empty line after its last line end, unlike {"a", ""}
    // given through SetLines, which keeps it.
    EXPECT_EQ(memo->Lines(), (std::vector<std::string>{"a", "b"}));
    edit->selectAll();
    memo->CaretToStart();
    // CaretToStart puts the cursor at position 0 and drops the selection made just before it.
    EXPECT_EQ(edit->textCursor().position(), 0);
    EXPECT_FALSE(edit->textCursor().hasSelection());
}

}  // namespace
