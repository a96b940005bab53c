// Duoplan under a real X server: where the keyboard starts and goes, Delete in the fields, and
// a pipe chosen as the file.
#include <sys/stat.h>

#include "XSession.h"
#include "startlist/StartListFile.h"

namespace ui {
namespace {

std::string ListBytes(const std::vector<startlist::PairEntry>& entries) {
    std::string bytes(entries.size() * startlist::kRecordSize, '\0');
    for (std::size_t i = 0; i < entries.size(); ++i)
        startlist::EncodeRecord(
            entries[i], reinterpret_cast<std::uint8_t*>(bytes.data() + i * startlist::kRecordSize));
    return bytes;
}

// The names of a list's pairs, for failure messages.
std::string Names(const std::string& bytes) {
    std::string names;
    for (std::size_t at = 0; at + startlist::kRecordSize <= bytes.size();
         at += startlist::kRecordSize)
        names +=
            "[" +
            startlist::DecodeRecord(reinterpret_cast<const std::uint8_t*>(bytes.data() + at)).Name +
            "]";
    return names;
}

const std::string kFullName(startlist::kNameCapacity, 'A');
const std::vector<startlist::PairEntry> kFourPairs = {
    {kFullName, "Klubb 1"}, {"Par 2", "Klubb 2"}, {"Par 3", "Klubb 3"}, {"Par 4", "Klubb 4"}};

class Duoplan : public XSession {
  protected:
    std::string FList;

    // The list the window opens.
    virtual std::vector<startlist::PairEntry> StartList() const { return kFourPairs; }

    void SetUp() override {
        XSession::SetUp();
        if (HasFatalFailure()) return;
        FList = Path("liste.NAV");
        WriteFile(FList, ListBytes(StartList()));
        Start(DUOPLAN_PROGRAM, {FList});
    }
    // Tab (or Shift+Tab) once; whether the control named has the keyboard then.
    ::testing::AssertionResult TabTo(const std::string& name, const char* key = "Tab") {
        Keys({key});
        if (WaitForFocus(name)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << key << " did not reach " << name;
    }
};

TEST_F(Duoplan, TheKeyboardStartsInTheListAndTabVisitsEveryControlInOrder) {
    EXPECT_TRUE(WaitForFocus("ListView1"));  // and nothing but the program moves the keyboard
    for (const char* next : {"edLo", "edHi", "udLo", "udHi", "bnProcess", "edSelNavn", "edSelClub",
                             "edSelNum", "bnOK", "udSelNum", "edBord", "udBord", "ListView1"})
        ASSERT_TRUE(TabTo(next));
    EXPECT_TRUE(TabTo("udBord", "shift+Tab"));
}

TEST_F(Duoplan, DownChoosesTheFirstPairAtOnceAndDeleteWorksInAFullNameFieldAndTheCount) {
    ASSERT_TRUE(WaitForFocus("ListView1"));
    Keys({"Down"});  // pair 1, whose name fills its field
    for (const char* next : {"edLo", "edHi", "udLo", "udHi", "bnProcess", "edSelNavn"})
        ASSERT_TRUE(TabTo(next));
    Keys({"Home", "Delete", "X"});
    for (const char* next : {"edSelClub", "edSelNum", "bnOK"}) ASSERT_TRUE(TabTo(next));
    Keys({"space"});  // "OK"
    for (const char* next : {"udSelNum", "edBord"}) ASSERT_TRUE(TabTo(next));
    // "2" becomes "23" tables, and Delete at its start makes it 3.
    Keys({"End", "3", "Home", "Delete", "alt+l"});  // then "Lagre"
    std::vector<startlist::PairEntry> expected = kFourPairs;
    expected[0].Name = "X" + kFullName.substr(1);
    expected.resize(6);
    const std::string bytes = ListBytes(expected);
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(FList) == bytes; }))
        << "the list holds " << ReadFile(FList).size() / startlist::kRecordSize << " pairs";
}

// Shift+Tab from the list reaches the count's up-down, whose arrow keys step the count; a count
// typed digit by digit, or stepped down and up again, loses no entry before the list is saved.
TEST_F(Duoplan, TheCountStepsWithItsUpDownAndTypedOrSteppedLosesNoEntry) {
    ASSERT_TRUE(WaitForFocus("ListView1"));
    ASSERT_TRUE(TabTo("udBord", "shift+Tab"));
    Keys({"Up", "Up", "alt+l"});  // four tables, saved
    std::vector<startlist::PairEntry> expected = kFourPairs;
    expected.resize(8);
    std::string bytes = ListBytes(expected);
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(FList) == bytes; }))
        << "the list holds " << ReadFile(FList).size() / startlist::kRecordSize << " pairs";
    Keys({"Down", "Down", "Down", "Up", "alt+l"});  // one table, then two again
    bytes = ListBytes(kFourPairs);
    ASSERT_TRUE(WaitUntil([&] { return ReadFile(FList) == bytes; })) << "stepping lost entries";
    ASSERT_TRUE(TabTo("edBord", "shift+Tab"));
    Keys({"ctrl+a", "1", "0", "alt+l"});  // "1" hides pairs 3 and 4, "10" brings them back
    expected = kFourPairs;
    expected.resize(20);
    bytes = ListBytes(expected);
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(FList) == bytes; })) << "typing lost entries";
}

// When the count takes away the selected pair, nothing is selected and the fields say so (an
// empty name, pair number 1): "OK" then writes pair 1 alone. Qt's own view had moved the
// selection to a neighbour, pair 6, which "OK" then swapped with pair 1 and so lost.
class DuoplanOfFourTables : public Duoplan {
  protected:
    std::vector<startlist::PairEntry> StartList() const override {
        std::vector<startlist::PairEntry> eight = kFourPairs;
        for (int pair = 5; pair <= 8; ++pair)
            eight.push_back({"Par " + std::to_string(pair), "Klubb " + std::to_string(pair)});
        return eight;
    }
};

TEST_F(DuoplanOfFourTables, ThePairAShrinkingCountTakesLeavesNothingSelected) {
    std::vector<startlist::PairEntry> eight = StartList();
    ASSERT_TRUE(WaitForFocus("ListView1"));
    Keys({"End"});  // pair 8
    ASSERT_TRUE(TabTo("udBord", "shift+Tab"));
    Keys({"Down"});  // three tables: pair 8 goes
    for (const char* next : {"ListView1", "edLo", "edHi", "udLo", "udHi", "bnProcess", "edSelNavn"})
        ASSERT_TRUE(TabTo(next));
    Type("Ny");
    for (const char* next : {"edSelClub", "edSelNum", "bnOK"}) ASSERT_TRUE(TabTo(next));
    Keys({"space", "alt+l"});  // "OK", then "Lagre"
    eight.resize(6);
    eight[0] = {"Ny", ""};
    const std::string bytes = ListBytes(eight);
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(FList) == bytes; }))
        << "an entry was overwritten: " << Names(ReadFile(FList));
}

TEST_F(Duoplan, APipeChosenInLagreSomIsRefusedWithoutBlocking) {
    const std::string pipe = Path("ny.NAV");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    Keys({"alt+s"});  // "Lagre Som"
    ASSERT_TRUE(WaitForDialog(kSaveDialog, 1, kFileName));
    Type("ny.NAV");
    Keys({"Return"});
    ASSERT_TRUE(WaitForDialog(kSaveDialog, 2, kMessageBox));  // replace what is there? Yes
    Keys({kYesKey});
    ASSERT_TRUE(WaitForDialog("Duoplan", 1, kMessageBox)) << "no message: the window hangs";
    Keys({"Return"});
    ASSERT_TRUE(WaitForNoDialog());
    struct stat info {};
    ASSERT_EQ(::stat(pipe.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    EXPECT_EQ(ReadFile(FList), ListBytes(kFourPairs));
    Keys({"alt+a"});  // "Avslutt": the window answers, and nothing was changed
    EXPECT_TRUE(WaitForExit());
}

}  // namespace
}  // namespace ui
