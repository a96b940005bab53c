// "Skriv ny fil": the check of the grid, the save dialog and the file it writes, also when
// the disk refuses.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "Fixture.h"
#include "tests/FileSizeLimit.h"

namespace seating {

using platform::FromUtf8;
using platform::MsgIcon;

// Types the first round cell by cell, saves through the scripted dialog, and checks the dialog's
// options, the bytes written and the title.
TEST_F(KvbTest, TheWorkedExampleTypedIntoTheGridIsWrittenAfterTheDialog) {
    TypeGrid(kWorkedGrid);
    const std::string path = Path("runde.KVB");
    SaveAs(path);
    ASSERT_EQ(FScript->FileDialogs.size(), 1u);
    EXPECT_TRUE(FScript->FileDialogs[0].Save);
    EXPECT_EQ(FScript->FileDialogs[0].Options.Filter, "Rundeverket|*.KVB");
    EXPECT_EQ(FScript->FileDialogs[0].Options.DefaultExtension, "KVB");
    EXPECT_TRUE(FScript->FileDialogs[0].Options.OverwritePrompt);
    EXPECT_TRUE(FScript->Boxes.empty());
    const std::string bytes = ReadFile(path);
    // 2 tables × 8 rounds give 16 records of seven 2-byte words: 16 × 14 = 224 bytes.
    ASSERT_EQ(bytes.size(), 224u);
    // The first record as raw bytes: the little-endian words 1, 1, 1, 1, 2, 3, 4.
    EXPECT_EQ(bytes.substr(0, 14),
              std::string("\x01\x00\x01\x00\x01\x00\x01\x00\x02\x00\x03\x00\x04\x00", 14));
    EXPECT_EQ(Decode(bytes), kWorkedExample);
    EXPECT_EQ(FForm->windowTitle(), "KVB - runde.KVB (lagret)");
}

TEST_F(KvbTest, StationaryPlayersAndGroupsSetInTheWindowShapeTheFile) {
    FillGrid(kWorkedGrid);
    TypeOver(FForm->edSitter, "1");
    SaveAs(Path("sitter.KVB"));
    const std::vector<Words> sitter = Decode(ReadFile(Path("sitter.KVB")));
    // One stationary player leaves 7 movers: 7 rounds × 2 tables = 14 records. Player 8 keeps the
    // West seat.
    ASSERT_EQ(sitter.size(), 14u);
    EXPECT_EQ(sitter[8], (Words{2, 2, 2, 6, 7, 1, 8}));
    EXPECT_EQ(sitter[13], (Words{7, 2, 7, 4, 5, 6, 8}));

    TypeOver(FForm->edSitter, "0");
    TypeOver(FForm->edGrupper, "2");
    SaveAs(Path("grupper.KVB"));
    const std::vector<Words> groups = Decode(ReadFile(Path("grupper.KVB")));
    // Two groups double the file to 32 records. Group 2 plays tables 3 and 4 with players 9 to 16.
    ASSERT_EQ(groups.size(), 32u);
    EXPECT_EQ(std::vector<Words>(groups.begin(), groups.begin() + 16), kWorkedExample);
    EXPECT_EQ(groups[16], (Words{1, 3, 1, 9, 10, 11, 12}));
    EXPECT_EQ(groups[31], (Words{8, 4, 8, 12, 13, 14, 15}));
}

TEST_F(KvbTest, ThreeTablesWithThreeStationaryPlayers) {
    TypeOver(FForm->edBord, "3");
    TypeOver(FForm->edSitter, "3");
    FillGrid({{"1", "2", "3", "10"}, {"4", "5", "6", "11"}, {"7", "8", "9", "12"}});
    SaveAs(Path("tre.KVB"));
    const std::vector<Words> records = Decode(ReadFile(Path("tre.KVB")));
    // 9 movers × 3 tables = 27 records, nine per table. Each table's stationary player, typed in
    // West, stays at word 6.
    ASSERT_EQ(records.size(), 27u);
    for (std::size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i][6], 10 + static_cast<int>(i / 9)) << i;
    EXPECT_EQ(records[26], (Words{9, 3, 9, 6, 7, 8, 12}));
}

TEST_F(KvbTest, TwoTablesInThreeGroups) {
    TypeOver(FForm->edGrupper, "3");
    FillGrid(kWorkedGrid);
    SaveAs(Path("tre.KVB"));
    const std::vector<Words> records = Decode(ReadFile(Path("tre.KVB")));
    // Three groups make 48 records. The third group uses tables 5 and 6 and players 17 to 24.
    ASSERT_EQ(records.size(), 48u);
    EXPECT_EQ(records[32], (Words{1, 5, 1, 17, 18, 19, 20}));
    EXPECT_EQ(records[47], (Words{8, 6, 8, 20, 21, 22, 23}));
}

TEST_F(KvbTest, ARefusedNumberStopsTheSaveBeforeTheDialog) {
    struct Case {
        int Column, Row;
        const char* Number;
        std::string Message;
    };
    // 9 is above the 8 players and 0 is below 1. "3" at column 4 of row 2 repeats row 1's South.
    // 40000 is too high as well.
    const std::vector<Case> cases = {{1, 2, "9", FromUtf8("Spillernummer 9 er for høyt!")},
                                     {3, 1, "0", "Spillernummer 0 er for lavt!"},
                                     {4, 2, "3", "Spiller 3 sitter flere steder!"},
                                     {1, 1, "40000", FromUtf8("Spillernummer 40000 er for høyt!")}};
    const std::string path = Path("gammel.KVB");
    Put(path, "old content");
    for (const Case& c : cases) {
        FillGrid(kWorkedGrid);
        FForm->BordTab->SetCell(c.Column, c.Row, c.Number);
        // Cleared on each pass so only this case's box is counted. The unused file answer is
        // dropped because the dialog never took it.
        FScript->Boxes.clear();
        SaveAs(path);
        FScript->FileAnswers.clear();
        ASSERT_EQ(FScript->Boxes.size(), 1u) << c.Message;
        EXPECT_EQ(FScript->Boxes[0].Text, c.Message);
        EXPECT_EQ(FScript->Boxes[0].Caption, "Feil oppsett");
        EXPECT_EQ(FScript->Boxes[0].Icon, MsgIcon::None);
        EXPECT_EQ(FScript->Boxes[0].Buttons, platform::MsgButtons::Ok);
        EXPECT_TRUE(FScript->FileDialogs.empty());
        // The check stops the save before the dialog, so an existing file is left untouched.
        EXPECT_EQ(ReadFile(path), "old content");
    }
    // No new or temporary file is left in the folder.
    EXPECT_EQ(FolderEntries(), QStringList{"gammel.KVB"});
}

TEST_F(KvbTest, OnlyTheFirstFaultIsReportedAndTheNextComesAfterItIsMended) {
    // Two faults: 9 in row 1, and player 1 again in row 2's West. Each click reports only the
    // first fault left, and the third save succeeds.
    FillGrid({{"1", "9", "3", "4"}, {"5", "6", "7", "1"}});
    FForm->bnSave->click();
    FForm->BordTab->SetCell(2, 1, "2");
    FForm->bnSave->click();
    FForm->BordTab->SetCell(4, 2, "8");
    SaveAs(Path("ok.KVB"));
    ASSERT_EQ(FScript->Boxes.size(), 2u);
    EXPECT_EQ(FScript->Boxes[0].Text, FromUtf8("Spillernummer 9 er for høyt!"));
    EXPECT_EQ(FScript->Boxes[1].Text, "Spiller 1 sitter flere steder!");
    EXPECT_EQ(Decode(ReadFile(Path("ok.KVB"))), kWorkedExample);
}

TEST_F(KvbTest, AnEmptyCellIsAConversionErrorAndNoFile) {
    FillGrid(kWorkedGrid);
    FForm->BordTab->SetCell(3, 2, "");
    SaveAs(Path("tom.KVB"));
    ASSERT_EQ(FScript->Boxes.size(), 1u);
    EXPECT_EQ(FScript->Boxes[0].Icon, MsgIcon::Error);
    // A conversion failure uses the error box titled "Testprogram", unlike the "Feil oppsett"
    // layout messages.
    EXPECT_EQ(FScript->Boxes[0].Caption, "Testprogram");
    EXPECT_TRUE(FScript->FileDialogs.empty());
    EXPECT_TRUE(FolderEntries().isEmpty());
}

TEST_F(KvbTest, ACancelledDialogWritesNothing) {
    FillGrid(kWorkedGrid);
    // nullopt answers the dialog as a cancel.
    FScript->FileAnswers.push_back(std::nullopt);
    FForm->bnSave->click();
    EXPECT_EQ(FScript->FileDialogs.size(), 1u);
    EXPECT_TRUE(FScript->Boxes.empty());
    EXPECT_TRUE(FolderEntries().isEmpty());
}

TEST_F(KvbTest, SavingTwiceWritesTheSameFileAndReplacesAnOldOne) {
    FillGrid(kWorkedGrid);
    TypeOver(FForm->edGrupper, "2");
    Put(Path("b.KVB"), std::string(1000, 'x'));
    SaveAs(Path("a.KVB"));
    SaveAs(Path("b.KVB"));
    // 32 records × 14 = 448 bytes. b.KVB's 1000 bytes are replaced entirely, so both files are
    // equal.
    EXPECT_EQ(ReadFile(Path("a.KVB")).size(), 448u);
    EXPECT_EQ(ReadFile(Path("a.KVB")), ReadFile(Path("b.KVB")));
    EXPECT_EQ(FolderEntries(), (QStringList{"a.KVB", "b.KVB"}));
}

TEST_F(KvbTest, AWriteThatFailsPartWayLeavesNoHalfFile) {
    FillGrid(kWorkedGrid);
    const std::string fresh = Path("ny.KVB");
    const std::string old = Path("gammel.KVB");
    Put(old, "old content");
    {
        // Limits the size of files this process may write to 100 bytes. Both a new file and an
        // overwrite fail part-way.
        tests::FileSizeLimit limit(100);  // the 224 bytes stop part-way, as on a full disk
        SaveAs(fresh);
        SaveAs(old);
    }
    ASSERT_EQ(FScript->Boxes.size(), 2u);
    for (const auto& box : FScript->Boxes) {
        EXPECT_EQ(box.Icon, MsgIcon::Error);
        EXPECT_EQ(box.Caption, "Testprogram");
        EXPECT_NE(box.Text.find("Cannot write"), std::string::npos) << box.Text;
    }
    EXPECT_EQ(ReadFile(old), "old content");
    // Neither a partial ny.KVB nor a temporary file remains, and the old file keeps its content.
    EXPECT_EQ(FolderEntries(), QStringList{"gammel.KVB"});
}

TEST_F(KvbTest, AFileHeldByAnotherProgramIsLeftAsItWas) {
    FillGrid(kWorkedGrid);
    const std::string path = Path("holdt.KVB");
    Put(path, "held");
    const int other = ::open(path.c_str(), O_RDONLY);
    // Another descriptor holds an exclusive flock on the file while the save runs.
    ASSERT_EQ(::flock(other, LOCK_EX), 0);
    SaveAs(path);
    ::close(other);
    ASSERT_EQ(FScript->Boxes.size(), 1u);
    EXPECT_EQ(FScript->Boxes[0].Icon, MsgIcon::Error);
    EXPECT_NE(FScript->Boxes[0].Text.find("in use by another program"), std::string::npos);
    EXPECT_EQ(ReadFile(path), "held");
    EXPECT_EQ(FolderEntries(), QStringList{"holdt.KVB"});
}

}  // namespace seating
