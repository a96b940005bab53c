// Pagerend under a real X server: the title, where the keyboard stays, and the keys that change
// what the window shows, seen in pictures of the window.
#include "XSession.h"

namespace ui {
namespace {

// Where the buttons lie over the viewer's upper left corner; pictures compare below them.
constexpr int kPrint[] = {45, 20};
constexpr int kBelowButtons = 70;

// count paragraphs, the number first: "0 line", "1 line", ...; more after each when given.
std::string Paragraphs(int count, const std::string& more = "") {
    std::string html;
    for (int i = 0; i < count; ++i) html += "<P>" + std::to_string(i) + " line" + more;
    return html;
}

// The picture's strip at the left of the text, where the paragraphs' numbers are.
QImage Numbers(const QImage& picture) {
    return picture.copy(0, kBelowButtons, 40, picture.height() - kBelowButtons - 30);
}

class Pagerend : public XSession {
  protected:
    std::string FFile;

    void StartWith(const std::string& html) {
        FFile = Path("side.htm");
        WriteFile(FFile, html);
        Start(PAGEREND_PROGRAM, {FFile});
    }
    // Waits until the window's picture is no longer before (or is again, when same).
    ::testing::AssertionResult WaitForPicture(const QImage& before, bool same, QImage* now) {
        if (WaitUntil(
                [&] { return (*now = Picture()).isNull() ? false : (*now == before) == same; },
                std::chrono::seconds(30)))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "the window's picture " << (same ? "did not come back" : "did not change");
    }
};

TEST_F(Pagerend, TheTitleNamesTheDocumentAndEscapeEnds) {
    StartWith("<TITLE>Klubbkveld</TITLE>" + Paragraphs(3));
    EXPECT_EQ(Title(), "Klubbkveld – Vis HTML");
    EXPECT_TRUE(WaitForFocus("Pagerender1"));
    Keys({"Escape"});
    EXPECT_TRUE(WaitForExit());
}

// Tab reaches the buttons in their order, but a click on one never takes the keyboard from the
// viewer, and a button pressed from the keyboard gives it back. Each step is read from the
// whole trace, so that a focus that passes on is not taken for one that stays.
TEST_F(Pagerend, TheButtonsNeverKeepTheKeyboard) {
    Start(PAGEREND_PROGRAM);  // an empty viewer: "Print" prints nothing
    EXPECT_EQ(Title(), "Vis HTML");
    ASSERT_TRUE(WaitForFocus("Pagerender1"));
    const auto then = [&](const std::function<void()>& act, const std::string& trace) {
        const std::string before = FocusTrace();
        act();
        return WaitUntil([&] { return FocusTrace() == before + trace; }, std::chrono::seconds(30));
    };
    const auto keys = [&](const std::vector<std::string>& names) {
        return [this, names] { Keys(names); };
    };
    // From the viewer Tab reaches "Print" and Shift+Tab goes back.
    EXPECT_TRUE(then(
        [&] {
            Click(kPrint[0], kPrint[1]);
            Keys({"Tab", "shift+Tab"});
        },
        "focus Button1\nfocus Pagerender1\n"))
        << "the click moved the keyboard:\n"
        << FocusTrace();
    EXPECT_TRUE(
        then(keys({"Tab", "Tab", "Tab"}), "focus Button1\nfocus Button2\nfocus Pagerender1\n"))
        << FocusTrace();
    EXPECT_TRUE(then(keys({"Tab", "space"}), "focus Button1\nfocus Pagerender1\n")) << FocusTrace();
    EXPECT_TRUE(Running());
}

// Every key that enlarges the text gives the same picture, Ctrl+minus another, and Ctrl+0 the
// first again.
TEST_F(Pagerend, ZoomKeysChangeTheTextSizeAndCtrl0ComesBack) {
    StartWith(Paragraphs(40));
    ASSERT_TRUE(WaitForFocus("Pagerender1"));
    const QImage start = Picture();
    ASSERT_FALSE(start.isNull());
    QImage larger, now;
    for (const char* key : {"ctrl+plus", "ctrl+equal", "ctrl+KP_Add"}) {
        Keys({key});
        ASSERT_TRUE(WaitForPicture(start, false, &now)) << key;
        if (larger.isNull()) larger = now;
        EXPECT_TRUE(now == larger) << key << " gave another size";
        Keys({"ctrl+0"});
        ASSERT_TRUE(WaitForPicture(start, true, &now)) << key;
    }
    Keys({"ctrl+minus"});
    ASSERT_TRUE(WaitForPicture(start, false, &now));
    EXPECT_FALSE(now == larger);
    Keys({"ctrl+0"});
    EXPECT_TRUE(WaitForPicture(start, true, &now));
}

TEST_F(Pagerend, SpaceScrollsAPageAndShiftSpaceBack) {
    StartWith(Paragraphs(80));
    ASSERT_TRUE(WaitForFocus("Pagerender1"));
    const QImage start = Picture();
    QImage now;
    Keys({"space"});
    ASSERT_TRUE(WaitForPicture(start, false, &now));
    Keys({"shift+space"});
    EXPECT_TRUE(WaitForPicture(start, true, &now));
}

// The file changes behind the window: F5 shows the new words after each number, and the
// numbers stay where they were.
TEST_F(Pagerend, F5ShowsTheChangedFileAtTheSamePlace) {
    StartWith(Paragraphs(80));
    ASSERT_TRUE(WaitForFocus("Pagerender1"));
    const QImage top = Picture();
    QImage scrolled, reloaded;
    Keys({"space"});
    ASSERT_TRUE(WaitForPicture(top, false, &scrolled));
    ASSERT_FALSE(Numbers(scrolled) == Numbers(top));
    WriteFile(FFile, "<TITLE>Endret</TITLE>" + Paragraphs(80, " and more"));
    Keys({"F5"});
    ASSERT_TRUE(WaitForPicture(scrolled, false, &reloaded));
    EXPECT_TRUE(Numbers(reloaded) == Numbers(scrolled)) << "the view moved";
    EXPECT_EQ(Title(), "Endret – Vis HTML");
}

}  // namespace
}  // namespace ui
