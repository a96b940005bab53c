// The draw of pair numbers, the entry editor and the list's selection.
#include <algorithm>
#include <map>

#include "Fixture.h"
#include "platform/widgets/UpDown.h"

namespace startlist {

// ClickRow(1) selects the second row, so the number edit shows pair 2 and the name and club edits
// show the entry with its leading and trailing blanks removed. Deselecting with Select(-1) puts
// "0" in the number edit and empties the others, and filling the edits does not set FChanged.
TEST_F(DuoplanTest, SelectingAPairFillsTheEditsTrimmedAndDeselectingEmptiesThem) {
    StartWith({{"A", "a"}, {"  Ola Nordmann  ", " BK "}, {"C", "c"}});
    ClickRow(1);
    EXPECT_EQ(Text(FForm->edSelNum), "2");
    EXPECT_EQ(Text(FForm->edSelNavn), "Ola Nordmann");
    EXPECT_EQ(Text(FForm->edSelClub), "BK");
    EXPECT_EQ(FForm->FNumbers[4], 1);  // shown silently, not stored
    FForm->ListView1->Select(-1);
    EXPECT_EQ(Text(FForm->edSelNum), "0");
    EXPECT_EQ(Text(FForm->edSelNavn), "");
    EXPECT_FALSE(FForm->FChanged);
}

// Eight entries make four tables, and ClickRow(7) selects pair 8. One table fewer leaves six rows,
// so the selected pair is gone and the selection with it.
TEST_F(DuoplanTest, WhenTheSelectedPairGoesWithAFewerTablesNothingIsSelectedAndNoEntryMoves) {
    StartWith({{"1", ""},
               {"2", ""},
               {"3", ""},
               {"4", ""},
               {"5", ""},
               {"6", "K6"},
               {"7", ""},
               {"8", "K8"}});
    ClickRow(7);
    FForm->udBord->Step(-1);  // 3 tables: pairs 7 and 8 go
    ASSERT_EQ(FForm->ListView1->Count(), 6);
    EXPECT_EQ(FForm->ListView1->Selected(), -1);
    EXPECT_EQ(Text(FForm->edSelNavn), "");
    // With nothing selected, a name typed and confirmed here must not land on any remaining row.
    QTest::keyClicks(FForm->edSelNavn, "Ny");
    FForm->bnOK->click();
    // Pair 6 is now the last row and still holds only its club, so OK wrote nowhere.
    EXPECT_EQ(Rows()[5], (Entry{"6", "K6"}));  // pair 6 keeps its entry
}

// Row 2 is pair 3. Typing 5 as its number and pressing OK swaps the two entries: the edited entry
// goes to row 4 and the entry that was there moves up to row 2. The selection and the edits then
// follow the moved entry to pair 5.
TEST_F(DuoplanTest, OkWithAnotherNumberMovesTheEntryAndTheOtherTakesItsPlace) {
    StartWith({{"1", ""}, {"2", ""}, {"A", "KA"}, {"4", ""}, {"B", "KB"}, {"6", ""}});
    ClickRow(2);
    QTest::keyClicks(FForm->edSelNavn, "x");
    TypeOver(FForm->edSelNum, "5");
    FForm->bnOK->click();
    EXPECT_EQ(Rows()[4], (Entry{"Ax", "KA"}));
    EXPECT_EQ(Rows()[2], (Entry{"B", "KB"}));
    EXPECT_EQ(FForm->ListView1->Selected(), 4);
    EXPECT_EQ(Text(FForm->edSelNum), "5");
    EXPECT_EQ(Text(FForm->edSelNavn), "Ax");
    EXPECT_TRUE(FForm->FChanged);
}

// The name "B  " appears trimmed in the edit. OK therefore stores "B" with the club "bk", while
// every other row stays byte for byte as it was.
TEST_F(DuoplanTest, OkOnTheSelectedPairRewritesItAloneWithoutTheTrimmedBlanks) {
    StartWith({{"A", "a"}, {"B  ", "b"}, {"C", "c"}, {"D", "d"}});
    ClickRow(1);
    QTest::keyClicks(FForm->edSelClub, "k");
    FForm->bnOK->click();
    EXPECT_EQ(Rows(), (std::vector<Entry>{{"A", "a"}, {"B", "bk"}, {"C", "c"}, {"D", "d"}}));
}

// After deselection the number edit reads 0, and no pair has that number. OK then changes no row,
// leaves FChanged false and shows no message box.
TEST_F(DuoplanTest, OkWithoutAPairNumberInTheListTouchesNoRow) {
    const std::vector<Entry> entries = Entries(4);
    StartWith(entries);
    ClickRow(0);
    FForm->ListView1->Select(-1);  // the number edit now shows "0"
    FForm->edSelNavn->setText("lost?");
    FForm->bnOK->click();
    EXPECT_EQ(Rows(), entries);
    EXPECT_FALSE(FForm->FChanged);
    EXPECT_TRUE(FScript->Boxes.empty());
}

// Pairs 3 to 6 are rows 2 to 5. Each draw starts from the order the previous one left, so the map
// counts the orders that the chain of draws visits.
TEST_F(DuoplanTest, TheDrawPermutesOnlyTheRangeAndReachesEveryOrder) {
    const std::vector<Entry> entries = Entries(8);
    StartWith(entries);
    FForm->SeedDraw(20261212);
    TypeOver(FForm->edLo, "3");
    TypeOver(FForm->edHi, "6");
    std::map<std::vector<Entry>, int> orders;
    for (int draw = 0; draw < 480; ++draw) {
        FForm->bnProcess->click();
        const std::vector<Entry> rows = Rows();
        // Rows outside the range never move, and sorting the range proves that it still holds the
        // same four entries.
        for (int row : {0, 1, 6, 7}) ASSERT_EQ(rows[row], entries[row]);
        std::vector<Entry> range(rows.begin() + 2, rows.begin() + 6);
        std::vector<Entry> sorted = range;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, std::vector<Entry>(entries.begin() + 2, entries.begin() + 6));
        ++orders[range];
    }
    // All 24 orders, each about 20 times: a draw that favours some orders sees them far more.
    EXPECT_EQ(orders.size(), 24u);
    for (const auto& [order, seen] : orders) {
        EXPECT_GT(seen, 5);
        EXPECT_LT(seen, 40);
    }
    // The draw moves entries between rows but leaves the number column 1 to 8.
    EXPECT_EQ(PairNumbers(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8"}));
}

// edHi set to 2 makes the range pairs 1 to 2. Resetting both cells after each draw means every
// draw starts from A, B. With a fair draw, about half of the 200 draws put B first, hence the
// bounds of 70 and 130.
TEST_F(DuoplanTest, ADrawOfTwoPairsGivesBothOrdersAndTheSeedRepeatsIt) {
    StartWith({{"A", ""}, {"B", ""}, {"C", ""}, {"D", ""}});
    TypeOver(FForm->edHi, "2");
    auto draws = [&](std::mt19937::result_type seed) {
        FForm->SeedDraw(seed);
        std::string seen;
        for (int draw = 0; draw < 200; ++draw) {
            FForm->bnProcess->click();
            seen += Rows()[0].Name;
            FForm->ListView1->SetCell(0, 1, "A");
            FForm->ListView1->SetCell(1, 1, "B");
        }
        return seen;
    };
    const std::string first = draws(7);
    const auto swapped = std::count(first.begin(), first.end(), 'B');
    EXPECT_GT(swapped, 70);
    EXPECT_LT(swapped, 130);
    // The same seed gives the same 200 draws, and another seed a different sequence.
    EXPECT_EQ(draws(7), first);
    EXPECT_NE(draws(8), first);
}

// With lo 3 above hi 2 the range is empty, so no row moves. The draw still clears the selection,
// resets the number edit to 0 and sets FChanged.
TEST_F(DuoplanTest, ADrawOfNoRangeChangesNothingButStillCountsAsAChange) {
    const std::vector<Entry> entries = Entries(4);
    StartWith(entries);
    ClickRow(1);
    TypeOver(FForm->edLo, "3");
    TypeOver(FForm->edHi, "2");
    FForm->bnProcess->click();
    EXPECT_EQ(Rows(), entries);
    EXPECT_EQ(FForm->ListView1->Selected(), -1);
    EXPECT_EQ(Text(FForm->edSelNum), "0");
    EXPECT_TRUE(FForm->FChanged);
}

}  // namespace startlist
