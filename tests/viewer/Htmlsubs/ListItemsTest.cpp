/*
 * Bulleted, numbered and definition list items are built as paragraphs of the fixture's document,
 * arranged on a recording canvas and painted, and the recorded calls are checked. The tests cover
 * each item's kind, alignment and indent, where and in what font a number is drawn, bullet colours
 * and shapes against the page background, markers on first lines only, and whether a printing copy
 * keeps the list data.
 */
#include "DocumentFixture.h"
#include "Htmlsubs/ListItems.h"

using model::Link;
using platform::RecordedCall;
using platform::TColor;

namespace {

using Kind = RecordedCall::Kind;

class ListItemsTest : public model::DocumentTest {
  protected:
    // Adds a numbered item to the fixture's document and returns a reference into it; at the
    // default level 1 the tests below find the item's text starting at 35.
    TOListItem& Numbered(std::int32_t number, const std::string& text, std::int32_t level = 1) {
        TOListItem& item = Add(std::make_unique<TOListItem>(level, number, Font(), nullptr));
        item.AppendText(text);
        return item;
    }
    TUListItem& Bulleted(const std::string& text, std::int32_t level = 1) {
        TUListItem& item = Add(std::make_unique<TUListItem>(level, Font(), nullptr));
        item.AppendText(text);
        return item;
    }
};

}  // namespace

// These items are built on their own, outside the document, so no layout is involved; level 2
// gives an indent of 70, that is 35 per level, and the link lands on the first font run.
TEST_F(ListItemsTest, ItemsAreLeftAlignedParagraphsOfTheirKind) {
    const TUrlTarget link = Link("a.htm");
    const TUListItem bullet(2, Font(), &link);
    const TOListItem number(1, 12, Font(), nullptr);
    const TDListItem term(3, Font(), nullptr);
    EXPECT_EQ(bullet.ItemKind, TItemKind::Bulleted);
    EXPECT_EQ(number.ItemKind, TItemKind::Numbered);
    EXPECT_EQ(term.ItemKind, TItemKind::Definition);
    EXPECT_EQ(number.ItemNumber, 12);
    for (const TSection* item : std::vector<const TSection*>{&bullet, &number, &term})
        EXPECT_EQ(item->Alignment, TAlignment::Left);
    EXPECT_EQ(bullet.ListLevel, 2);
    EXPECT_EQ(bullet.IndentPx, 70);
    EXPECT_EQ(bullet.FontRuns[0]->Link.Url, "a.htm");
    EXPECT_FALSE(bullet.MarkerHidden);
}

TEST_F(ListItemsTest, ANumberEndsFivePixelsLeftOfTheTextOnItsBaseline) {
    Numbered(12, "item");
    Arrange();
    // The item's text starts at 35; "12." is 24 wide.
    EXPECT_EQ(Paint(),
              (std::vector<std::string>{"TextOut 6,14 \"12.\"", "TextOut 35,14 \"item\""}));
    // The marker is the first call recorded, so its text alignment and background mode are read
    // there.
    const RecordedCall& marker = FCanvas.Calls.front();
    EXPECT_EQ(marker.TextAlign, platform::TextAlign::Baseline);
    EXPECT_EQ(marker.BkMode, platform::BkMode::Transparent);
    // Scrolled 5 down and painted with 20 as the last argument, the marker moves from 6,14 to
    // 26,9.
    FDocument.SetScrollY(5);
    EXPECT_EQ(Paint({0, 0, 600, 1000}, 20).front(), "TextOut 26,9 \"12.\"");
}

TEST_F(ListItemsTest, ANumberIsCutToSevenCharactersAndDrawnInTheItemsFirstFont) {
    Numbered(123456789, "a");
    // Its text in a larger font chosen before any text: the number keeps the first font.
    TOListItem& large = Numbered(7, "", 2);
    large.ChangeFont(FDocument, Font(24));
    large.AppendText("b");
    Arrange();
    Paint();
    // Four calls in order: first number, first text, second number, second text.
    const std::vector<RecordedCall> drawn = Calls(Kind::TextOut);
    ASSERT_EQ(drawn.size(), 4u);
    EXPECT_EQ(drawn[0].Text, "1234567");
    // Seven characters of 8 pixels give 56, so the cut number starts at 35 - 5 - 56 = -26, left of
    // the page.
    EXPECT_EQ(drawn[0].Point.X, 35 - 5 - 56);
    EXPECT_EQ(drawn[2].Text, "7.");
    EXPECT_EQ(drawn[2].Font.Size(), 12);
    // At level 2 the text starts at 70 and "7." is 16 wide: 70 - 5 - 16 = 49.
    EXPECT_EQ(drawn[2].Point.X, 70 - 5 - 16);
    // On the baseline of the line of 24 points: 36 high, descent 8, below the first item's 18.
    EXPECT_EQ(drawn[2].Point.Y, 18 + 36 - 8);
    EXPECT_EQ(drawn[3].Font.Size(), 24);
}

TEST_F(ListItemsTest, BulletsAreDiscsColouredByLevelOnLightPagesAndRingsOnOthers) {
    const TColor lime = platform::kClLime;
    const struct {
        TColor Background;
        std::int32_t Level;
        TColor Colour;  // of the disc, or of the ring's pen
        bool Disc;
    } cases[] = {
        {platform::kClWhite, 0, platform::kClRed, true},
        {platform::kClWhite, 1, platform::kClNavy, true},
        {platform::kClWhite, 2, platform::kClMaroon, true},
        {platform::kClWhite, 3, platform::kClRed, true},
        {platform::kClWhite, 4, platform::kClNavy, true},
        {platform::kClWhite, 5, platform::kClMaroon, true},
        {platform::kClWhite, 6, lime, true},  // deeper: the colours the canvas had
        {platform::kClSilver, 1, platform::kClNavy, true},
        {platform::kClBtnFace, 2, platform::kClMaroon, true},
        {platform::kClWhite | platform::kPaletteRelative, 1, platform::kClNavy, true},
        {platform::kClYellow, 1, platform::kClPurple, false},  // the text colour
        {platform::kClYellow, 6, platform::kClPurple, false},
    };
    // Brush and pen are set to lime before each paint, so a level with no colour of its own shows
    // lime. On light backgrounds, palette-relative white included, levels 0 to 5 cycle red, navy,
    // maroon; on yellow the bullet is a ring in the text colour with a clear brush.
    for (const auto& c : cases) {
        FDocument.Clear();
        FDocument.SetBackgroundColor(c.Background);
        FDocument.BaseFontColor = platform::kClPurple;
        Bulleted("item", c.Level);
        Arrange();
        FCanvas.Brush = {lime, platform::BrushStyle::Solid};
        FCanvas.Pen.Color = lime;
        Paint();
        const std::vector<RecordedCall> bullets = Calls(Kind::Ellipse);
        ASSERT_EQ(bullets.size(), 1u);
        const RecordedCall& bullet = bullets[0];
        const std::string what = std::to_string(c.Background) + " " + std::to_string(c.Level);
        EXPECT_EQ(bullet.Pen.Color, c.Colour) << what;
        if (c.Disc) {
            EXPECT_EQ(bullet.Brush.Style, platform::BrushStyle::Solid) << what;
            EXPECT_EQ(bullet.Brush.Color, c.Colour) << what;
        } else {
            EXPECT_EQ(bullet.Brush.Style, platform::BrushStyle::Clear) << what;
        }
        // 8 left of the text, on the middle of the line of 18.
        const int cx = 35 * c.Level - 8;
        EXPECT_EQ(bullet.Rect, (platform::Rect{cx - 2, 7, cx + 3, 12})) << what;
        // The page's colours are back for what follows.
        EXPECT_EQ(FCanvas.Brush.Color, c.Background) << what;
        EXPECT_EQ(FCanvas.Brush.Style, platform::BrushStyle::Solid) << what;
        EXPECT_EQ(FCanvas.Pen.Color, platform::kClPurple) << what;
    }
}

TEST_F(ListItemsTest, OnlyTheFirstLineOfAShownBulletOrNumberHasAMarker) {
    Bulleted("one two three four five six seven eight nine ten");  // wraps in 200
    TUListItem& plain = Bulleted("plain");
    plain.MarkerHidden = true;
    Add(std::make_unique<TDListItem>(1, Font(), nullptr)).AppendText("term");
    Paragraph("text");
    Numbered(3, "one two three four five six seven eight nine ten");
    // At width 200 both long items wrap. The hidden bullet, the definition item and the plain
    // paragraph draw no marker.
    Arrange(200);
    Paint({0, 0, 200, 1000});
    const std::vector<RecordedCall> bullets = Calls(Kind::Ellipse);
    ASSERT_EQ(bullets.size(), 1u);
    // A top of 7 puts the only ellipse on the first line of the first item.
    EXPECT_EQ(bullets[0].Rect.Top, 7);
    int numbers = 0;
    // The number "3." is drawn once, although its item has several lines.
    for (const RecordedCall& call : Calls(Kind::TextOut)) numbers += call.Text == "3.";
    EXPECT_EQ(numbers, 1);
}

TEST_F(ListItemsTest, APrintingCopyKeepsTheKindNumberAndHiddenMarker) {
    TOListItem& number = Numbered(12, "item");
    TUListItem& hidden = Bulleted("plain");
    hidden.MarkerHidden = true;
    Add(std::make_unique<TDListItem>(1, Font(), nullptr)).AppendText("term");
    Arrange();
    // The copy holds the three items in order, and their kinds are checked by dynamic_cast.
    const std::unique_ptr<TSectionList> copy = FDocument.Duplicate();
    ASSERT_EQ(copy->Count(), 3u);
    const auto* copiedNumber = dynamic_cast<const TOListItem*>((*copy)[0]);
    ASSERT_NE(copiedNumber, nullptr);
    EXPECT_EQ(copiedNumber->ItemNumber, number.ItemNumber);
    EXPECT_EQ(copiedNumber->ItemKind, TItemKind::Numbered);
    const auto* copiedHidden = dynamic_cast<const TUListItem*>((*copy)[1]);
    ASSERT_NE(copiedHidden, nullptr);
    EXPECT_TRUE(copiedHidden->MarkerHidden);
    EXPECT_EQ(copiedHidden->ItemKind, TItemKind::Bulleted);
    ASSERT_NE(dynamic_cast<const TDListItem*>((*copy)[2]), nullptr);
    copy->Arrange(FCanvas, {0, 0, 600}, 0);
    // Clearing the recorded calls first means the drawing checked below comes only from the copy's
    // paint.
    FCanvas.Calls.clear();
    copy->Paint(FCanvas, {0, 0, 600, 1000}, 600, 0, 0);
    const std::vector<std::string> drawing = FCanvas.Drawing();
    ASSERT_FALSE(drawing.empty());
    EXPECT_EQ(drawing.front(), "TextOut 6,14 \"12.\"");
    EXPECT_TRUE(Calls(Kind::Ellipse).empty());
}
