#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "platform/widgets/KeyPress.h"
#include "platform/widgets/UpDown.h"

using namespace platform;

namespace {

struct BoundUpDown : ::testing::Test {
    QWidget Window;
    QLineEdit* Edit = new QLineEdit("0", &Window);
    TUpDown* UpDown = new TUpDown(&Window);
    QStringList Changes;
    BoundUpDown() {
        UpDown->SetAssociate(Edit);
        UpDown->SetRange(0, 3);
        QObject::connect(Edit, &QLineEdit::textChanged,
                         [this](const QString& text) { Changes << text; });
    }
};

}  // namespace

TEST_F(BoundUpDown, SettingThePositionRewritesTheEditAndRaisesItsChange) {
    UpDown->SetPosition(2);
    EXPECT_EQ(Edit->text(), "2");
    EXPECT_EQ(Changes, QStringList{"2"});
    UpDown->SetPosition(2);  // the same text is no change
    EXPECT_EQ(Changes, QStringList{"2"});
    UpDown->SetPosition(9);
    EXPECT_EQ(UpDown->Position(), 3);
    EXPECT_EQ(Edit->text(), "3");
}

TEST_F(BoundUpDown, ArrowsStepFromTheNumberShownAndDoNotWrap) {
    Edit->setText("1");  // typed, the up-down has not seen it
    UpDown->Step(1);
    EXPECT_EQ(Edit->text(), "2");
    UpDown->Step(1);
    UpDown->Step(1);
    EXPECT_EQ(Edit->text(), "3");
    for (int i = 0; i < 5; ++i) UpDown->Step(-1);
    EXPECT_EQ(Edit->text(), "0");
    QTest::keyClick(Edit, Qt::Key_Up);
    EXPECT_EQ(Edit->text(), "1");
}

// A focused up-down steps its edit with the arrow keys and shows that it has the keyboard by
// a frame of the highlight colour around its arrows.
TEST_F(BoundUpDown, FocusedItStepsWithTheArrowKeysAndShowsAFrame) {
    UpDown->setGeometry(0, 0, 15, 28);
    Window.show();
    Window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Window));
    auto corner = [&] { return UpDown->grab().toImage().pixelColor(0, 0); };
    const QColor unfocused = corner();
    UpDown->setFocus();
    ASSERT_TRUE(UpDown->hasFocus());
    EXPECT_EQ(corner(), UpDown->palette().highlight().color());
    EXPECT_NE(corner(), unfocused);
    QTest::keyClick(UpDown, Qt::Key_Up);
    QTest::keyClick(UpDown, Qt::Key_Up);
    EXPECT_EQ(Edit->text(), "2");
    QTest::keyClick(UpDown, Qt::Key_Down);
    EXPECT_EQ(Edit->text(), "1");
    Edit->setFocus();
    EXPECT_EQ(corner(), unfocused);
}

TEST(KeyPress, TheHandlerSeesEachTypedCharacterAndDiscardsWithZero) {
    QLineEdit edit;
    std::string seen;
    OnKeyPress(&edit, [&](QObject* sender, char& key) {
        EXPECT_EQ(sender, &edit);
        seen += key;
        if (key == 'x') key = 0;
    });
    QTest::keyClicks(&edit, "axb");
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_Left);  // types nothing: not seen
    EXPECT_EQ(seen, "axb\b");
    EXPECT_EQ(edit.text(), "a");
}

// Under X11 Tab, Return, Escape and Delete carry a control character as their text, and so
// does Ctrl with a letter: none of them is typing, and all work on the edit as usual, also on
// an edit whose filter refuses every character (a full name field).
TEST(KeyPress, KeysThatTypeNoCharacterPassTheFiltersByAndWorkAsUsual) {
    QLineEdit edit("full");
    std::string seen;
    OnKeyPress(&edit, [&](QObject*, char& key) {
        seen += key;
        if (key != 8) key = 0;
    });
    auto press = [&](Qt::Key key, Qt::KeyboardModifiers modifiers, const char* text) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, QString::fromLatin1(text));
        QCoreApplication::sendEvent(&edit, &event);
    };
    press(Qt::Key_Tab, Qt::NoModifier, "\t");
    press(Qt::Key_Backtab, Qt::ShiftModifier, "\t");
    press(Qt::Key_Return, Qt::NoModifier, "\r");
    press(Qt::Key_Escape, Qt::NoModifier, "\x1b");
    press(Qt::Key_A, Qt::ControlModifier, "\x01");
    EXPECT_EQ(edit.selectedText(), "full");
    press(Qt::Key_Home, Qt::NoModifier, "");
    press(Qt::Key_Delete, Qt::NoModifier, "\x7f");
    EXPECT_EQ(edit.text(), "ull");
    press(Qt::Key_End, Qt::NoModifier, "");
    press(Qt::Key_Backspace, Qt::NoModifier, "\b");
    press(Qt::Key_X, Qt::NoModifier, "x");
    EXPECT_EQ(edit.text(), "ul");
    EXPECT_EQ(seen, "\bx");  // only backspace and the typed character were asked about
}

TEST(KeyPress, NonAsciiCharactersArriveInTheWindowsCodePage) {
    QLineEdit edit;
    char seen = 0;
    OnKeyPress(&edit, [&](QObject*, char& key) { seen = key; });
    QTest::keyClicks(&edit, QString::fromUtf8("ø"));
    EXPECT_EQ(seen, '\xF8');
}
