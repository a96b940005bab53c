// KVB under a real X server: the keys of the count edits, and the grid's editor, whose keys
// must land in their cells however fast they come.
#include <sys/stat.h>

#include "XSession.h"
#include "tests/seating/Records.h"

namespace ui {
namespace {

// Places in the window, from its designed layout: the grid stands at 152, 32 with rows of 24
// and columns of 64 pixels, the fixed row and column included.
constexpr int kEdBord[] = {16, 47};
constexpr int kUdBordUp[] = {40, 39};
constexpr int kBnSave[] = {72, 176};

int CellX(int column) { return 152 + 64 * column + 32; }
int CellY(int row) { return 32 + 24 * row + 12; }

// The keys that type each number into a cell and Tab on to the next.
std::vector<std::string> Seats(const std::vector<std::string>& numbers) {
    std::vector<std::string> keys;
    for (const std::string& number : numbers) {
        for (char digit : number) keys.emplace_back(1, digit);
        keys.emplace_back("Tab");
    }
    return keys;
}

const std::vector<std::string> kOneToEight = {"1", "2", "3", "4", "5", "6", "7", "8"};

// The file that the grid 1 2 3 4 / 5 6 7 8 makes.
std::string WorkedExampleBytes() {
    std::string bytes;
    for (const seating::Words& record : seating::kWorkedExample)
        for (int word : record)
            bytes += {static_cast<char>(word & 0xFF), static_cast<char>(word >> 8)};
    return bytes;
}

class Kvb : public XSession {
  protected:
    void SetUp() override {
        XSession::SetUp();
        if (HasFatalFailure()) return;
        Start(KVB_PROGRAM);
    }

    void ClickCell(int column, int row) const { Click(CellX(column), CellY(row)); }
    // A new table count typed over the old one; the count edit keeps the keyboard.
    void TypeTableCount(const std::string& count) {
        Click(kEdBord[0], kEdBord[1]);
        ASSERT_TRUE(WaitForFocus("edBord"));
        std::vector<std::string> keys = {"ctrl+a"};
        for (char digit : count) keys.emplace_back(1, digit);
        Keys(keys);
    }
    // Presses "Skriv ny fil" (with the mouse, or the keys given) and returns the name of the
    // window that comes: kSaveDialog, the save dialog, or "KVB", the box that refuses the grid.
    std::string PressSave(const std::vector<std::string>& keys = {}) {
        if (keys.empty())
            Click(kBnSave[0], kBnSave[1]);
        else
            Keys(keys);
        const std::optional<Window> window = WaitForAnyDialog();
        return window ? WindowName(*window) : "nothing";
    }
    // Saves under the name in the test's folder and returns what was written.
    std::string SaveAs(const std::string& name, const std::vector<std::string>& keys = {}) {
        const std::string shown = PressSave(keys);
        EXPECT_EQ(shown, kSaveDialog) << "the grid was refused: a cell lost what was typed";
        if (shown != kSaveDialog || !WaitForDialog(kSaveDialog, 1, kFileName)) return {};
        Type(name);
        Keys({"Return"});
        EXPECT_TRUE(WaitForNoDialog());
        std::string bytes;
        EXPECT_TRUE(WaitUntil([&] { return !(bytes = ReadFile(Path(name))).empty(); }));
        return bytes;
    }
};

TEST_F(Kvb, TabLeavesEachCountEditForTheNextControlAndComesBackToTheGrid) {
    EXPECT_TRUE(WaitForFocus("BordTab.editor"));  // the first cell is ready for typing
    Click(kEdBord[0], kEdBord[1]);
    ASSERT_TRUE(WaitForFocus("edBord"));
    for (const char* next : {"udBord", "edSitter", "udSitter", "bnSave", "bnClose", "edGrupper",
                             "udGrupper", "BordTab.editor"}) {
        Keys({"Tab"});
        ASSERT_TRUE(WaitForFocus(next)) << "Tab did not reach " << next;
    }
    Click(kEdBord[0], kEdBord[1]);
    ASSERT_TRUE(WaitForFocus("edBord"));
    Keys({"shift+Tab"});
    EXPECT_TRUE(WaitForFocus("BordTab.editor"));
}

// Ctrl+Tab and Ctrl+Shift+Tab lead out of the grid, a focused up-down steps its count with the
// arrow keys, and Ctrl+S writes the file from within the grid: no mouse needed.
TEST_F(Kvb, TheKeyboardAloneLeavesTheGridStepsTheCountAndWritesTheFile) {
    ASSERT_TRUE(WaitForFocus("BordTab.editor"));
    Keys({"ctrl+shift+Tab"});
    ASSERT_TRUE(WaitForFocus("udGrupper")) << "Ctrl+Shift+Tab stayed in the grid";
    Keys({"Tab"});
    ASSERT_TRUE(WaitForFocus("BordTab.editor"));
    Keys({"ctrl+Tab"});
    ASSERT_TRUE(WaitForFocus("edBord")) << "Ctrl+Tab stayed in the grid";
    Keys({"Tab"});
    ASSERT_TRUE(WaitForFocus("udBord"));
    Keys({"Up", "Up", "Down"});  // three tables
    Keys({"shift+Tab", "shift+Tab"});
    ASSERT_TRUE(WaitForFocus("BordTab.editor"));
    Keys(Seats({"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}));
    const std::vector<seating::Words> records = seating::Decode(SaveAs("tre.KVB", {"ctrl+s"}));
    ASSERT_EQ(records.size(), 36u) << "the up-down did not step the table count to 3";
    EXPECT_EQ(records[0], (seating::Words{1, 1, 1, 1, 2, 3, 4}));
}

// Keys typed at once after the click into the current cell, after Shift+Tab from a changed
// table count, and after Tab into the grid from the last control, twenty times each: every
// digit lands in its cell, in order.
TEST_F(Kvb, NoKeyIsLostHoweverSoonItComes) {
    const std::string expected = WorkedExampleBytes();
    // Each way ends with Tab from the last seat, so that the first seat is current again.
    std::vector<std::string> typed = Seats(kOneToEight);
    const struct Way {
        const char* Name;
        std::function<void()> Type;
    } ways[] = {
        {"a click on the current cell",
         [&] {
             TypeTableCount("3");
             TypeTableCount("2");  // a changed count empties the grid
             std::vector<std::string> command = {"mousemove",
                                                 "--window",
                                                 FMain,
                                                 std::to_string(CellX(1)),
                                                 std::to_string(CellY(1)),
                                                 "click",
                                                 "1",
                                                 "key",
                                                 "--delay",
                                                 "15"};
             command.insert(command.end(), typed.begin(), typed.end());
             Xdo(command);  // no pause between the click and the keys
         }},
        {"Shift+Tab after a changed table count",
         [&] {
             TypeTableCount("3");
             std::vector<std::string> keys = {"ctrl+a", "2", "shift+Tab"};
             keys.insert(keys.end(), typed.begin(), typed.end());
             Keys(keys);
         }},
        {"Tab from the last control",
         [&] {
             TypeTableCount("3");
             std::vector<std::string> keys = {"ctrl+a", "2"};
             for (int i = 0; i < 8; ++i)
                 keys.emplace_back("Tab");  // udBord ... udGrupper, the grid
             keys.insert(keys.end(), typed.begin(), typed.end());
             Keys(keys);
         }},
    };
    int file = 0;
    for (const Way& way : ways) {
        for (int run = 1; run <= 20; ++run) {
            way.Type();
            const std::string name = "r" + std::to_string(++file) + ".KVB";
            ASSERT_EQ(SaveAs(name), expected) << way.Name << ", run " << run;
        }
    }
}

TEST_F(Kvb, AChangedTableCountEmptiesTheCellBeingTyped) {
    Keys(Seats({"1", "2", "3", "4", "5", "6", "7"}));
    Keys({"8"});                        // the last seat's editor stays open with its 8
    Click(kUdBordUp[0], kUdBordUp[1]);  // three tables; the arrow takes no focus
    // The numbers 1 to 12 but the 8 in the cell that was being typed: that cell is empty now,
    // so the grid is refused, as an empty cell is.
    ClickCell(1, 1);
    Keys(Seats({"1", "2", "3", "4", "5", "6", "7", "", "9", "10", "11", "12"}));
    ASSERT_EQ(PressSave(), "KVB") << "the emptied cell kept its number";
    ASSERT_TRUE(WaitForDialog("KVB", 1, kMessageBox));
    Keys({"Return"});
    ASSERT_TRUE(WaitForNoDialog());
    ClickCell(4, 2);
    Keys({"8"});
    const std::vector<seating::Words> records = seating::Decode(SaveAs("tre.KVB"));
    ASSERT_EQ(records.size(), 36u);
    EXPECT_EQ(records[12], (seating::Words{1, 2, 1, 5, 6, 7, 8}));
}

TEST_F(Kvb, FewerTablesLeaveTheKeyboardInTheCountEditAndATableNumberClickLosesNoKey) {
    TypeTableCount("3");
    ClickCell(2, 3);  // a seat of the table that goes
    ASSERT_TRUE(WaitForFocus("BordTab.editor"));
    TypeTableCount("2");
    Keys({"Tab"});
    EXPECT_TRUE(WaitForFocus("udBord")) << "the keyboard went into the grid";
    // A click on a table number, and keys typed at once: they go to the current cell.
    ClickCell(1, 1);
    ASSERT_TRUE(WaitForFocus("BordTab.editor"));
    Click(kEdBord[0], kEdBord[1]);
    ASSERT_TRUE(WaitForFocus("edBord"));
    std::vector<std::string> command = {"mousemove",
                                        "--window",
                                        FMain,
                                        std::to_string(CellX(0)),
                                        std::to_string(CellY(2)),
                                        "click",
                                        "1",
                                        "key",
                                        "--delay",
                                        "15"};
    const std::vector<std::string> typed = Seats(kOneToEight);
    command.insert(command.end(), typed.begin(), typed.end());
    Xdo(command);
    EXPECT_EQ(SaveAs("nummer.KVB"), WorkedExampleBytes());
}

TEST_F(Kvb, APipeChosenAsTheFileIsRefusedWithoutBlocking) {
    const std::string pipe = Path("rundene.KVB");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    Keys(Seats(kOneToEight));
    ASSERT_EQ(PressSave(), kSaveDialog);
    ASSERT_TRUE(WaitForDialog(kSaveDialog, 1, kFileName));
    Type("rundene.KVB");
    Keys({"Return"});
    // Qt asks before replacing what is there; Yes.
    ASSERT_TRUE(WaitForDialog(kSaveDialog, 2, kMessageBox));
    Keys({kYesKey});
    // The refusal comes as a box, and the window answers again once it is closed.
    ASSERT_TRUE(WaitForDialog("KVB", 1, kMessageBox)) << "no message: the window hangs on the pipe";
    Keys({"Return"});
    ASSERT_TRUE(WaitForNoDialog());
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    Click(72, 224);  // "Avslutt"
    EXPECT_TRUE(WaitForExit());
}

}  // namespace
}  // namespace ui
