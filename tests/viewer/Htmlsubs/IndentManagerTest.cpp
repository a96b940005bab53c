/*
 * Tests how IndentManager narrows a 500-wide column with left and right records and answers where
 * a line may start and end and where it clears. Floats and blocks add records that cover Y from
 * their top up to just before their bottom, which is their Y plus their height. List levels add
 * records with no bottom until a later SetLevel closes them. The queries then return edges, float
 * bottoms and clearing Y values. Some tests keep references into LeftIndents across later SetLevel
 * calls and read the closed records through them.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "Htmlsubs/IndentManager.h"

namespace {

constexpr TImageAlign kLeft = TImageAlign::Left;
constexpr TImageAlign kRight = TImageAlign::Right;
constexpr TAlignment kSideLeft = TAlignment::Left;
constexpr TAlignment kSideRight = TAlignment::Right;
// The range ends, used to show that sums of huge sizes stop at the ends instead of wrapping.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Sets only alignment, box size and gap, which are the fields AddFloat reads in these tests.
TFloatingObj Image(TImageAlign align, std::int32_t width, std::int32_t gap, std::int32_t height) {
    TFloatingObj image;
    image.Align = align;
    image.BoxWidth = width;
    image.HorzGap = gap;
    image.BoxHeight = height;
    image.FloatX = -777;  // shows whether AddFloat placed it
    return image;
}

// A column 500 wide being laid out.
class IndentManagerTest : public ::testing::Test {
  protected:
    // Each test starts with a left edge of 0 and a right edge of 500 and no records.
    void SetUp() override { FIndents.Reset(0, 500); }

    // Adds a left float 100 wide with a gap of 5 at Y 0, 50 high: the 105-wide float.
    TFloatingObj AddFirstFloat() {
        TFloatingObj image = Image(kLeft, 100, 5, 50);
        FIndents.AddFloat(0, image);
        return image;
    }

    IndentManager FIndents;
};

}  // namespace

// The first float's edge is 105, its width of 100 plus its gap of 5. The second is placed at 105
// and reaches 105 + 50 + 5 = 160. Its bottom is 20 + 100 = 120, so 119 is the last Y it covers.
TEST_F(IndentManagerTest, LeftFloatsNarrowFromTheirTopToJustAboveTheirBottom) {
    EXPECT_EQ(AddFirstFloat().FloatX, 0);
    for (auto [y, edge] : {std::pair{-1, 0}, {0, 105}, {49, 105}, {50, 0}})
        EXPECT_EQ(FIndents.LeftEdgeAt(y), edge) << y;
    EXPECT_EQ(FIndents.RightEdgeAt(10), 500);
    // The second starts at the first's boundary and keeps its own edge after the first ends.
    TFloatingObj second = Image(kLeft, 50, 5, 100);
    FIndents.AddFloat(20, second);
    EXPECT_EQ(second.FloatX, 105);
    for (auto [y, edge] : {std::pair{10, 105}, {20, 160}, {60, 160}, {119, 160}, {120, 0}})
        EXPECT_EQ(FIndents.LeftEdgeAt(y), edge) << y;
}

// A right float at Y 10 with height 40 pulls the right edge in to 500 - 105 = 395 for Y 10 to 49.
TEST_F(IndentManagerTest, RightFloatsKeepTheirGapOnTheLeftInsideTheBoundary) {
    TFloatingObj first = Image(kRight, 100, 5, 40);
    FIndents.AddFloat(10, first);
    EXPECT_EQ(first.FloatX, 400);  // e = -105, + RightEdge 500 + HorzGap 5
    for (auto [y, edge] : {std::pair{9, 500}, {10, 395}, {49, 395}, {50, 500}})
        EXPECT_EQ(FIndents.RightEdgeAt(y), edge) << y;
    TFloatingObj second = Image(kRight, 60, 10, 40);
    FIndents.AddFloat(20, second);
    EXPECT_EQ(second.FloatX, 335);  // e = -105 - 70 = -175: its picture ends at 395
    // The second float's edge is 395 - 60 - 10 = 325.
    EXPECT_EQ(FIndents.RightEdgeAt(20), 325);
    EXPECT_EQ(FIndents.LeftEdgeAt(20), 0);
}

TEST_F(IndentManagerTest, OnlyLeftAndRightImagesFloat) {
    for (const int align : {0, 1, 2, 5}) {  // top, middle, bottom, and a byte that names none
        TFloatingObj image = Image(static_cast<TImageAlign>(align), 100, 5, 50);
        FIndents.AddFloat(0, image);
        EXPECT_EQ(image.FloatX, -777) << align;
    }
    // No record is made for any of these alignments.
    EXPECT_TRUE(FIndents.LeftIndents.Empty());
    EXPECT_TRUE(FIndents.RightIndents.Empty());
}

TEST_F(IndentManagerTest, BlocksRegisterOnTheLeftOrRightOnly) {
    AddFirstFloat();
    // The left block at Y 20 starts at the float's edge of 105 and reaches 305. The right block
    // reaches 500 - 150 = 350 from Y 10 to 39.
    FIndents.AddBlock(20, 200, 30, kSideLeft);
    FIndents.AddBlock(10, 150, 30, kSideRight);
    for (const int side : {0, 2, 4, 255})  // centred, and bytes that name no side
        FIndents.AddBlock(10, 150, 30, static_cast<TAlignment>(side));
    // The float plus the left block; each of the four other alignments adds nothing.
    EXPECT_EQ(FIndents.LeftIndents.Count(), 2u);
    EXPECT_EQ(FIndents.RightIndents.Count(), 1u);
    EXPECT_EQ(FIndents.LeftEdgeAt(20), 305);  // beside the float
    EXPECT_EQ(FIndents.LeftEdgeAt(49), 305);
    EXPECT_EQ(FIndents.LeftEdgeAt(50), 0);
    EXPECT_EQ(FIndents.RightEdgeAt(10), 350);
    EXPECT_EQ(FIndents.RightEdgeAt(40), 500);
}

TEST_F(IndentManagerTest, ListLevelsAddTheirIndentToTheFloatsAndCloseIntoFloats) {
    AddFirstFloat();
    // With the float's edge of 105 open, each level adds 35: level 1 reaches 140 and level 2
    // reaches 175. The count of 3 is the float plus two level records.
    FIndents.SetLevel(10, 2);
    ASSERT_EQ(FIndents.LeftIndents.Count(), 3u);
    const IndentRec& level1 = *FIndents.LeftIndents[1];
    const IndentRec& level2 = *FIndents.LeftIndents[2];
    EXPECT_EQ(level1.Edge, 140);
    EXPECT_EQ(level2.Edge, 175);
    EXPECT_EQ(level2.LevelId, 2);
    EXPECT_EQ(level2.YTop, 10);
    EXPECT_EQ(FIndents.Level, 2);
    EXPECT_EQ(FIndents.LeftEdgeAt(1000), 175);  // open levels reach down without end
    EXPECT_EQ(FIndents.FloatBottom(), 50);      // and are no floats
    // Closing level 2 at 200 sets its bottom to 199 and its LevelId to 0, so from then on it
    // counts as a float for FloatBottom.
    FIndents.SetLevel(200, 1);
    EXPECT_EQ(level2.YBottom, 199);
    EXPECT_EQ(level2.LevelId, 0);
    EXPECT_EQ(level1.LevelId, 1);
    EXPECT_EQ(FIndents.LeftEdgeAt(198), 175);
    EXPECT_EQ(FIndents.LeftEdgeAt(199), 140);
    EXPECT_EQ(FIndents.FloatBottom(), 199);
    FIndents.SetLevel(300, 1);  // the same level changes nothing
    EXPECT_EQ(FIndents.LeftIndents.Count(), 3u);
    FIndents.SetLevel(300, 0);
    EXPECT_EQ(level1.YBottom, 299);
    EXPECT_EQ(FIndents.Level, 0);
}

TEST_F(IndentManagerTest, FloatAndClearBottomsCountFloatsOfBothSides) {
    // An open level is not a float, so with only a level both queries report 0.
    FIndents.SetLevel(0, 1);
    EXPECT_EQ(FIndents.FloatBottom(), 0);
    EXPECT_EQ(FIndents.ClearBottoms().Left, 0);
    EXPECT_EQ(FIndents.ClearBottoms().Right, 0);
    FIndents.AddBlock(0, 100, 50, kSideLeft);
    // The block's bottom is 0 + 50, and each side reports one past its lowest bottom.
    EXPECT_EQ(FIndents.ClearBottoms().Left, 51);
    EXPECT_EQ(FIndents.ClearBottoms().Right, 0);
    FIndents.AddBlock(10, 100, 70, kSideRight);
    FIndents.AddBlock(0, 100, 20, kSideRight);
    // The lower right block ends at 10 + 70 = 80, which gives 81, and FloatBottom reports the 80
    // itself.
    EXPECT_EQ(FIndents.ClearBottoms().Right, 81);
    EXPECT_EQ(FIndents.FloatBottom(), 80);
}

TEST_F(IndentManagerTest, LevelClearYIsBelowTheLeftRecordsReachingPastTheCurrentLevel) {
    // With no float, level 1's edge is 35, so a left float added inside the level is placed at 35.
    FIndents.SetLevel(0, 1);
    EXPECT_EQ(FIndents.LevelClearY(), 1);  // nothing reaches past 35
    TFloatingObj inside = Image(kLeft, 100, 5, 40);
    FIndents.AddFloat(10, inside);
    EXPECT_EQ(inside.FloatX, 35);
    // The float ends at 50 and reaches past the level's edge of 35, so the answer is 51.
    EXPECT_EQ(FIndents.LevelClearY(), 51);
    // A float that the level's indent already clears does not count.
    IndentManager before;
    before.Reset(0, 500);
    TFloatingObj image = Image(kLeft, 100, 5, 50);
    before.AddFloat(0, image);
    before.SetLevel(10, 1);
    // The level opened over the float reaches 140, beyond the float's 105, so the float does not
    // count.
    EXPECT_EQ(before.LevelClearY(), 1);
    // A closed deeper level counts as a float reaching past the current one.
    before.SetLevel(20, 2);
    before.SetLevel(100, 1);
    // The closed level 2 reaches 175, beyond level 1's 140, and its bottom of 99 gives 100.
    EXPECT_EQ(before.LevelClearY(), 100);
}

TEST_F(IndentManagerTest, LevelClearYTakesTheLastRecordOfTheLevel) {
    AddFirstFloat();                           // Edge 105, bottom 50
    FIndents.AddBlock(60, 20, 20, kSideLeft);  // Edge 20, bottom 80: the last record of level 0
    // With 20 taken as level 0's edge, the float's 105 reaches past it, and its bottom of 50 gives
    // 51.
    EXPECT_EQ(FIndents.LevelClearY(), 51);     // the first would have been the 105
}

TEST_F(IndentManagerTest, ResetMovesTheEdgesAndKeepsTheRecordsClearFreesThem) {
    AddFirstFloat();
    FIndents.AddBlock(0, 100, 50, kSideRight);
    FIndents.SetLevel(0, 1);
    // The records stay and are read from the new left edge. Level 1 had opened over the float at
    // 140, which gives 30 + 140. The right block's 100 gives 530 - 100.
    FIndents.Reset(30, 530);
    EXPECT_EQ(FIndents.Level, 0);
    EXPECT_EQ(FIndents.LeftEdgeAt(0), 30 + 140);
    EXPECT_EQ(FIndents.RightEdgeAt(0), 430);
    FIndents.Clear();
    EXPECT_TRUE(FIndents.LeftIndents.Empty());
    EXPECT_TRUE(FIndents.RightIndents.Empty());
    EXPECT_EQ(FIndents.LeftEdgeAt(0), 30);
    EXPECT_EQ(FIndents.RightEdgeAt(0), 530);
}

// 100 + kMax and kMax + 20 both stop at kMax. kMin + kMin stops at kMin. Closing at kMin keeps
// kMin instead of kMin - 1, and one past a kMax bottom stays kMax.
TEST_F(IndentManagerTest, HugeSizesStopAtTheEndsOfTheRange) {
    TFloatingObj wide = Image(kLeft, kMax, 20, kMax);
    FIndents.AddFloat(100, wide);
    EXPECT_EQ(FIndents.LeftIndents[0]->Edge, kMax);
    EXPECT_EQ(FIndents.LeftIndents[0]->YBottom, kMax);
    TFloatingObj right = Image(kRight, kMax, 20, 10);
    FIndents.AddFloat(kMax, right);
    FIndents.AddBlock(kMin, kMax, kMin, kSideRight);
    FIndents.AddBlock(kMax, kMax, kMax, kSideLeft);
    EXPECT_EQ(FIndents.RightIndents[1]->YBottom, kMin);
    FIndents.SetLevel(kMax, 3);
    EXPECT_EQ(FIndents.LeftEdgeAt(kMax - 1), kMax);
    FIndents.SetLevel(kMin, 0);
    EXPECT_EQ(FIndents.LeftIndents.Last()->YBottom, kMin);
    EXPECT_EQ(FIndents.ClearBottoms().Left, kMax);
    EXPECT_EQ(FIndents.LevelClearY(), kMax);
}
