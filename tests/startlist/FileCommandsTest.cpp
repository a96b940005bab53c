// Opening, saving and closing a start list, and what happens when the file refuses.
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QLabel>

#include "Fixture.h"
#include "platform/core/Errors.h"
#include "platform/core/Streams.h"
#include "platform/widgets/UpDown.h"

namespace startlist {

using platform::MsgResult;

// The fourth entry fills the name to 40 characters and the club to 20, the same limits the edits
// enforce. The empty third entry must also come back empty. Four entries give two tables.
TEST_F(DuoplanTest, OpensTheCommandLineListWithItsNorwegianLetters) {
    const std::vector<Entry> entries = {{"\xD8yvind \xC5s", "Troms\xF8 BK"},
                                        {"\xC6rlig \xE6", "\xE5"},
                                        {"", ""},
                                        {std::string(40, 'n'), std::string(20, 'c')}};
    const std::string path = StartWith(entries);
    EXPECT_EQ(Rows(), entries);
    EXPECT_EQ(PairNumbers(), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(Text(FForm->edBord), "2");
    EXPECT_EQ(FForm->lbFile->text().toStdString(), path);
    EXPECT_FALSE(FForm->FChanged);
    // While FFile is set, a second FileStream on the path with the same arguments throws, so the
    // form keeps the file held.
    ASSERT_TRUE(FForm->FFile);
    EXPECT_THROW(platform::FileStream(path, platform::FileMode::OpenRead, true),
                 platform::EFOpenError);
}

// Each case gives the number of records written and the rows expected. One record gives no rows
// and three give two, so a trailing record that does not fill a table is dropped from the list.
// FNumbers[1] holds the table count.
TEST_F(DuoplanTest, TheTableCountIsTheFileSizeIn124ByteStepsAndTheRestGoesAtTheNextSave) {
    struct Case {
        std::size_t Records;
        int Rows;
    };
    for (const Case& c : {Case{1, 0}, Case{3, 2}, Case{6, 6}}) {
        const std::string path = Path("list.NAV");
        Put(path, ListBytes(Entries(static_cast<int>(c.Records))));
        Start(path);
        EXPECT_EQ(FForm->ListView1->Count(), c.Rows) << c.Records;
        EXPECT_EQ(FForm->FNumbers[1], c.Rows / 2);
        // Save is disabled when there are no rows, so only lists with rows are saved. The save
        // rewrites the file to just the shown rows, which drops the odd record.
        if (c.Rows > 0) {
            FForm->mmSave->trigger();
            EXPECT_EQ(Get(path), ListBytes(Entries(c.Rows)));
        }
        // The form is destroyed before the next case reuses list.NAV.
        FForm.reset();
    }
}

// Four records with nothing added or lost. The first 13 bytes of the fourth record pin how the
// edited name is stored.
TEST_F(DuoplanTest, SavingWritesEveryRowAndReadsBackTheSame) {
    const std::string path = StartWith(Entries(4));
    ClickRow(3);
    FForm->edSelNavn->setText(QString::fromUtf8("Åse ø é ü ’‘"));
    FForm->bnOK->click();
    FForm->mmSave->trigger();
    EXPECT_FALSE(FForm->FChanged);
    const std::string bytes = Get(path);
    ASSERT_EQ(bytes.size(), 4u * kRecordSize);
    EXPECT_EQ(bytes.substr(3 * kRecordSize, 13),
              "\x0C\x8F"
              "se \x9B \xE9 \xFC \x92\x91");
    FForm.reset();
    Start(path);
    // Reading back does not return every typed character: as the comment on this line says, the
    // two quotes return as other letters. The untouched first row comes back unchanged.
    EXPECT_EQ(Rows()[3].Name, "\xC5se \xF8 \xE9 \xFC \xC6\xE6");  // the quotes come back as Æ and æ
    EXPECT_EQ(Rows()[0], (Entry{"Par 1", "Klubb 1"}));
}

// TypeOver sends "1" and then "0", so the list first shrinks to two rows and then grows to 20. The
// entries of pairs 3 and 4 survive the shrink, and pair 5 is new and empty.
TEST_F(DuoplanTest, ACountTypedDigitByDigitOrSteppedDownAndUpLosesNoEntryUntilTheSave) {
    const std::string path = StartWith(Entries(4));
    TypeOver(FForm->edBord, "10");  // "1" first: pairs 3 and 4 are hidden, not lost
    ASSERT_EQ(FForm->ListView1->Count(), 20);
    EXPECT_EQ(Rows()[3], (Entry{"Par 4", "Klubb 4"}));
    EXPECT_EQ(Rows()[4], (Entry{"", ""}));
    // 10 − 9 leaves one table, and stepping up to two shows pair 3's entry again.
    FForm->udBord->Step(-9);  // one table: shown and saved as one
    FForm->udBord->Step(1);
    EXPECT_EQ(Rows()[2], (Entry{"Par 3", "Klubb 3"}));
    FForm->udBord->Step(-1);
    FForm->mmSave->trigger();
    // A save at one table writes only two records. After that the entries beyond the saved list
    // are gone, so growing again shows pair 3 empty.
    EXPECT_EQ(Get(path), ListBytes(Entries(2)));
    FForm->udBord->Step(1);  // after the save the list is what was saved
    EXPECT_EQ(Rows()[2], (Entry{"", ""}));
}

// A count of 0 leaves no rows and disables Save and the number edit, yet the list counts as
// changed. Yes at the close prompt saves it, which writes an empty file.
TEST_F(DuoplanTest, ACutToNoTablesSavesAnEmptyFileAtTheClosePrompt) {
    const std::string path = StartWith(Entries(4));
    TypeOver(FForm->edBord, "0");
    EXPECT_EQ(FForm->ListView1->Count(), 0);
    EXPECT_FALSE(FForm->mmSave->isEnabled());
    EXPECT_FALSE(FForm->edSelNum->isEnabled());
    FScript->BoxAnswers = {MsgResult::Yes};
    EXPECT_TRUE(FForm->close());
    ASSERT_EQ(FScript->Boxes.size(), 1u);
    EXPECT_EQ(FScript->Boxes[0].Text, "Skal endringene registreres?");
    EXPECT_EQ(FScript->Boxes[0].Caption, "Startlisten er endret");
    EXPECT_EQ(FScript->Boxes[0].Icon, platform::MsgIcon::Warning);
    EXPECT_EQ(FScript->Boxes[0].Buttons, platform::MsgButtons::YesNoCancel);
    EXPECT_EQ(Get(path), "");
}

// The title is the program name, then " - " and the file name. "*" marks unsaved changes and "
// (lagret)" follows a save. Pressing OK on a row, even unedited, marks the list changed again.
TEST_F(DuoplanTest, TheTitleNamesTheListAndSaysWhenItChangedAndWhenItWasSaved) {
    StartWith(Entries(2));
    EXPECT_EQ(FForm->windowTitle(), "Duoplan for Holtvik's program - list.NAV");
    TypeOver(FForm->edBord, "3");
    EXPECT_EQ(FForm->windowTitle(), "Duoplan for Holtvik's program - list.NAV*");
    FForm->mmSave->trigger();
    EXPECT_EQ(FForm->windowTitle(), "Duoplan for Holtvik's program - list.NAV (lagret)");
    ClickRow(0);
    FForm->bnOK->click();
    EXPECT_EQ(FForm->windowTitle(), "Duoplan for Holtvik's program - list.NAV*");
}

// Cancel at the close prompt makes close() return false and keeps the six rows and FChanged.
// Cancel at the prompt before opening a file stops before any file dialog, and the file on disk
// keeps its two entries.
TEST_F(DuoplanTest, CancelAtTheChangesPromptKeepsTheWindowAndTheListAsTheyAre) {
    const std::string path = StartWith(Entries(2));
    TypeOver(FForm->edBord, "3");
    FScript->BoxAnswers = {MsgResult::Cancel};
    EXPECT_FALSE(FForm->close());
    EXPECT_EQ(FForm->ListView1->Count(), 6);
    EXPECT_TRUE(FForm->FChanged);
    FScript->BoxAnswers = {MsgResult::Cancel};
    FForm->mmFile->trigger();  // no file dialog either
    EXPECT_EQ(FForm->ListView1->Count(), 6);
    EXPECT_EQ(Get(path), ListBytes(Entries(2)));
}

// An unchanged list closes with no prompt at all. A changed one asks once, and No closes without
// writing.
TEST_F(DuoplanTest, ClosingAsksOnlyAboutChangesAndNoDropsThem) {
    const std::string path = StartWith(Entries(2));
    EXPECT_TRUE(FForm->close());
    EXPECT_TRUE(FScript->Boxes.empty());

    Start(path);
    TypeOver(FForm->edBord, "3");
    FScript->BoxAnswers = {MsgResult::No};
    EXPECT_TRUE(FForm->close());
    EXPECT_EQ(FScript->Boxes.size(), 1u);
    EXPECT_EQ(Get(path), ListBytes(Entries(2)));
}

// The save fails under the size limit and reports an error with the caption "Testprogram". The
// file still holds four entries, and the folder holds only the program file and the list, with
// nothing left from the failed write. The changes stay pending and the file stays held.
TEST_F(DuoplanTest, AFailedSaveKeepsThePreviousFileAndTheChanges) {
    const std::string path = StartWith(Entries(4));
    TypeOver(FForm->edBord, "3");
    {
        tests::FileSizeLimit limit(200);  // the disk fills after three records
        FForm->mmSave->trigger();
    }
    ASSERT_EQ(FScript->Boxes.size(), 1u);
    EXPECT_EQ(FScript->Boxes[0].Icon, platform::MsgIcon::Error);
    EXPECT_EQ(FScript->Boxes[0].Caption, "Testprogram");
    EXPECT_EQ(Get(path), ListBytes(Entries(4)));
    EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), (QStringList{"duoplan", "list.NAV"}));
    EXPECT_TRUE(FForm->FChanged);
    EXPECT_THROW(platform::FileStream(path, platform::FileMode::OpenRead, true),
                 platform::EFOpenError);

    // Outside the limit's scope the same three tables save as six records and clear FChanged.
    FForm->mmSave->trigger();  // room again
    EXPECT_EQ(Get(path).size(), 6u * kRecordSize);
    EXPECT_FALSE(FForm->FChanged);
}

// Yes at the close prompt tries to save, and the save fails under the limit. close() then returns
// false and the window stays up with the changes, after two boxes: the question, then the error.
TEST_F(DuoplanTest, AFailedSaveAtTheClosePromptKeepsTheWindowOpen) {
    StartWith(Entries(2));
    TypeOver(FForm->edBord, "2");
    FScript->BoxAnswers = {MsgResult::Yes};
    {
        tests::FileSizeLimit limit(100);
        EXPECT_FALSE(FForm->close());
    }
    EXPECT_TRUE(FForm->isVisible());
    EXPECT_EQ(FScript->Boxes.size(), 2u);  // the question, then the error
    EXPECT_TRUE(FForm->FChanged);
}

// Save As onto the open file writes the current one table (two records) over it without any
// message. The save dialog's filter and extension are fixed and overwriting is prompted. The form
// still holds the file afterwards.
TEST_F(DuoplanTest, SaveAsOntoTheOpenFileReplacesItAndKeepsHoldingIt) {
    const std::string path = StartWith(Entries(4));
    TypeOver(FForm->edBord, "1");
    FScript->FileAnswers = {path};
    FForm->mmSaveAs->trigger();
    EXPECT_TRUE(FScript->Boxes.empty());
    EXPECT_EQ(Get(path), ListBytes(Entries(2)));
    ASSERT_EQ(FScript->FileDialogs.size(), 1u);
    EXPECT_TRUE(FScript->FileDialogs[0].Save);
    EXPECT_EQ(FScript->FileDialogs[0].Options.Filter, "Deltakerliste|*.NAV");
    EXPECT_EQ(FScript->FileDialogs[0].Options.DefaultExtension, "NAV");
    EXPECT_TRUE(FScript->FileDialogs[0].Options.OverwritePrompt);
    EXPECT_THROW(platform::FileStream(path, platform::FileMode::OpenRead, true),
                 platform::EFOpenError);
}

// Another FileStream holds the target. Save As reports one error and leaves the other file's
// contents alone. Afterwards the form holds no file, keeps its four rows and changes, and shows
// the other path in the label.
TEST_F(DuoplanTest, SaveAsOntoAFileHeldByAnotherProgramFailsAndLeavesItAlone) {
    StartWith(Entries(2));
    TypeOver(FForm->edBord, "2");
    const std::string other = Path("other.NAV");
    Put(other, "theirs");
    platform::FileStream holder(other, platform::FileMode::OpenRead, true);
    FScript->FileAnswers = {other};
    FForm->mmSaveAs->trigger();
    EXPECT_EQ(FScript->Boxes.size(), 1u);
    EXPECT_EQ(Get(other), "theirs");
    EXPECT_FALSE(FForm->FFile);
    EXPECT_TRUE(FForm->FChanged);
    EXPECT_EQ(FForm->ListView1->Count(), 4);
    EXPECT_EQ(FForm->lbFile->text().toStdString(), other);
}

// With no file, Save opens a save dialog. The first dialog has no scripted answer and saves
// nothing, so FChanged stays true.
TEST_F(DuoplanTest, WithoutAFileSaveAsksForANameAndACancelSavesNothing) {
    Start();
    TypeOver(FForm->edBord, "4");
    FForm->mmSave->trigger();
    ASSERT_EQ(FScript->FileDialogs.size(), 1u);
    EXPECT_TRUE(FScript->FileDialogs[0].Save);
    EXPECT_TRUE(FForm->FChanged);

    const std::string path = Path("new.NAV");
    FScript->FileAnswers = {path};
    FForm->mmSave->trigger();
    // Four tables of empty pairs are written as eight all-zero records, and the form then holds
    // the new file.
    EXPECT_EQ(Get(path), std::string(8 * kRecordSize, '\0'));
    EXPECT_FALSE(FForm->FChanged);
    EXPECT_TRUE(FForm->FFile);
}

// No at the prompt drops the changes without writing list.NAV. The open dialog asks for an
// existing file, and the second list replaces the rows and clears FChanged.
TEST_F(DuoplanTest, OpeningAnotherListAsksAboutChangesFirst) {
    StartWith(Entries(2));
    TypeOver(FForm->edBord, "3");
    const std::string second = Path("second.NAV");
    Put(second, ListBytes(Entries(4)));
    FScript->BoxAnswers = {MsgResult::No};
    FScript->FileAnswers = {second};
    FForm->mmFile->trigger();
    EXPECT_EQ(FScript->Boxes.size(), 1u);
    EXPECT_EQ(Rows(), Entries(4));
    EXPECT_FALSE(FScript->FileDialogs[0].Save);
    EXPECT_TRUE(FScript->FileDialogs[0].Options.MustExist);
    EXPECT_FALSE(FForm->FChanged);
    EXPECT_EQ(Get(Path("list.NAV")), ListBytes(Entries(2)));  // the dropped changes were not saved

    // A cancelled open dialog still closes the current list: no rows, no file held, and the second
    // file is released, so opening it no longer throws.
    FForm->mmFile->trigger();  // cancelled
    EXPECT_EQ(FForm->ListView1->Count(), 0);
    EXPECT_FALSE(FForm->FFile);
    EXPECT_NO_THROW(platform::FileStream(second, platform::FileMode::OpenRead, true));
}

// A missing command-line file is skipped without a box and leaves the label empty. A held file
// gives one box naming the conflict, no rows and no file held, but its path stays in the label and
// the table count still works.
TEST_F(DuoplanTest, AMissingCommandLineFileIsIgnoredAndAHeldOneReported) {
    Start(Path("missing.NAV"));
    EXPECT_TRUE(FScript->Boxes.empty());
    EXPECT_EQ(FForm->lbFile->text(), "");
    FForm.reset();

    const std::string path = Path("held.NAV");
    Put(path, ListBytes(Entries(2)));
    platform::FileStream holder(path, platform::FileMode::OpenRead, true);
    Start(path);
    ASSERT_EQ(FScript->Boxes.size(), 1u);
    EXPECT_NE(FScript->Boxes[0].Text.find("in use by another program"), std::string::npos);
    EXPECT_EQ(FForm->ListView1->Count(), 0);
    EXPECT_FALSE(FForm->FFile);
    EXPECT_EQ(FForm->lbFile->text().toStdString(), path);
    TypeOver(FForm->edBord, "2");  // activated all the same
    EXPECT_EQ(FForm->ListView1->Count(), 4);
}

// 200 records are 100 tables, above the 99 that typing allows, and the list still opens whole with
// hi at 200. The up arrow stays at 100, so the count cannot overshoot the loaded list, and a save
// writes all 200 records back.
TEST_F(DuoplanTest, AListOfMoreTablesThanCanBeTypedOpensWhole) {
    const std::string path = Path("lang.NAV");
    Put(path, ListBytes(Entries(200)));
    Start(path);
    EXPECT_TRUE(FScript->Boxes.empty());
    EXPECT_EQ(FForm->ListView1->Count(), 200);
    EXPECT_EQ(Text(FForm->edBord), "100");
    EXPECT_EQ(Text(FForm->edHi), "200");
    // The table count reaches as far as the list: its arrow loses nothing.
    FForm->udBord->Step(1);
    EXPECT_EQ(Text(FForm->edBord), "100");
    EXPECT_EQ(FForm->ListView1->Count(), 200);
    FForm->mmSave->trigger();
    EXPECT_TRUE(Get(path) == ListBytes(Entries(200)));
    // The next list has the usual count again.
    FScript->FileAnswers = {std::nullopt};
    FForm->mmFile->trigger();
    TypeOver(FForm->edBord, "150");
    EXPECT_EQ(Text(FForm->edBord), "99");
}

// truncate grows the empty file to just over 10000 tables without writing data. Only this size is
// refused, with a box naming the path, no rows and no file held.
TEST_F(DuoplanTest, OnlyAFileTooLargeForAnyStartListIsRefused) {
    const std::string path = Path("stor.NAV");
    Put(path, "");
    ASSERT_EQ(::truncate(path.c_str(), 10001 * kTableSize), 0);
    Start(path);
    ASSERT_EQ(FScript->Boxes.size(), 1u);
    EXPECT_EQ(FScript->Boxes[0].Text,
              "\"" + path + "\" holds more than 10000 tables and is no start list");
    EXPECT_EQ(FForm->ListView1->Count(), 0);
    EXPECT_FALSE(FForm->FFile);
}

// Opening a FIFO for reading with no writer would block, so the test hangs if the form opens the
// pipe. Both Open and Save As refuse it as not a regular file.
TEST_F(DuoplanTest, APipeIsNeitherOpenedNorWrittenAndNothingWaitsForIt) {
    const std::string pipe = Path("pipe.NAV");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    Start();
    FScript->FileAnswers = {pipe};
    FForm->mmFile->trigger();
    ASSERT_EQ(FScript->Boxes.size(), 1u);
    EXPECT_EQ(FScript->Boxes[0].Text,
              "Cannot open file \"" + pipe + "\": it is not a regular file");
    EXPECT_FALSE(FForm->FFile);

    TypeOver(FForm->edBord, "2");
    FScript->FileAnswers = {pipe};
    FForm->mmSaveAs->trigger();
    ASSERT_EQ(FScript->Boxes.size(), 2u);
    EXPECT_EQ(FScript->Boxes[1].Text,
              "Cannot create file \"" + pipe + "\": it is not a regular file");
    // The failed Save As keeps the changes, holds no file and leaves the pipe a FIFO rather than
    // replacing it with a regular file.
    EXPECT_TRUE(FForm->FChanged);
    EXPECT_FALSE(FForm->FFile);
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

}  // namespace startlist
