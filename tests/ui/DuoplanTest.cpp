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

const std::string kFullName(startlist::kNameCapacity, 'A');
const std::vector<startlist::PairEntry> kFourPairs = {
    {kFullName, "Klubb 1"}, {"Par 2", "Klubb 2"}, {"Par 3", "Klubb 3"}, {"Par 4", "Klubb 4"}};

class Duoplan : public XSession {
  protected:
    std::string FList;

    void SetUp() override {
        XSession::SetUp();
        if (HasFatalFailure()) return;
        FList = Path("liste.NAV");
        WriteFile(FList, ListBytes(kFourPairs));
        Start(DUOPLAN_PROGRAM, {FList});
    }
    // Tab (or Shift+Tab) once; whether the control named has the keyboard then.
    ::testing::AssertionResult TabTo(const std::string& name, const char* key = "Tab") {
        Keys({key});
        if (WaitForFocus(name)) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << key << " did not reach " << name;
    }
};

TEST_F(Duoplan, TheKeyboardStartsInTheTableCountAndTabVisitsEveryControlInOrder) {
    EXPECT_TRUE(WaitForFocus("edBord"));  // and nothing but the program moves the keyboard
    for (const char* next : {"udBord", "ListView1", "edLo", "edHi", "udLo", "udHi", "bnProcess",
                             "edSelNavn", "edSelClub", "edSelNum", "bnOK", "udSelNum", "edBord"})
        ASSERT_TRUE(TabTo(next));
    EXPECT_TRUE(TabTo("udSelNum", "shift+Tab"));
}

TEST_F(Duoplan, DeleteWorksInTheTableCountAndInAFullNameField) {
    // "2" becomes "23" tables, and Delete at its start makes it 3.
    Keys({"End", "3", "Home", "Delete"});
    ASSERT_TRUE(TabTo("udBord"));
    ASSERT_TRUE(TabTo("ListView1"));
    Keys({"Down", "Up"});  // pair 1, whose name fills its field
    for (const char* next : {"edLo", "edHi", "udLo", "udHi", "bnProcess", "edSelNavn"})
        ASSERT_TRUE(TabTo(next));
    Keys({"Home", "Delete", "X"});
    for (const char* next : {"edSelClub", "edSelNum", "bnOK"}) ASSERT_TRUE(TabTo(next));
    Keys({"space", "alt+l"});  // "OK", then "Lagre"
    std::vector<startlist::PairEntry> expected = kFourPairs;
    expected[0].Name = "X" + kFullName.substr(1);
    expected.resize(6);
    const std::string bytes = ListBytes(expected);
    EXPECT_TRUE(WaitUntil([&] { return ReadFile(FList) == bytes; }))
        << "the list holds " << ReadFile(FList).size() / startlist::kRecordSize << " pairs";
}

TEST_F(Duoplan, APipeChosenInLagreSomIsRefusedWithoutBlocking) {
    const std::string pipe = Path("ny.NAV");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    Keys({"alt+s"});  // "Lagre Som"
    ASSERT_TRUE(WaitForDialog("Save As", 1, kFileName));
    Type("ny.NAV");
    Keys({"Return"});
    ASSERT_TRUE(WaitForDialog("Save As", 2, kMessageBox));  // replace what is there? Yes
    Keys({"y"});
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
