// Painting laid-out paragraphs, and what lies under a point, where a position is, and search.
#include "DocumentFixture.h"

namespace {

// Each character is 8 wide, so "ab", "cd" and "ef" start at 0, 16 and 32; the selection 2 to 4
// splits the one run into three.
TEST_F(LayoutTest, TheSelectionIsPaintedInInverseVideoSplittingItsRun) {
    Paragraph("abcdef");
    Arrange(600);
    FDocument.SelStart = 2;
    FDocument.SelEnd = 4;
    // Text 18 high with a descent of 4: the baseline is 14 below the line's top.
    EXPECT_EQ(Paint(), (std::vector<std::string>{"TextOut 0,14 \"ab\"", "TextOut 16,14 \"cd\"",
                                                 "TextOut 32,14 \"ef\""}));
    const std::vector<platform::RecordedCall> texts = TextCalls();
    const platform::RecordedCall& selected = texts[1];
    // The selected run is opaque, filled with the text colour and written in the page colour; the
    // others stay transparent.
    EXPECT_EQ(selected.BkMode, platform::BkMode::Opaque);
    EXPECT_EQ(platform::ColorToRGB(selected.Brush.Color), platform::kClBlack);  // the text colour
    EXPECT_EQ(selected.Font.Color(), platform::kClWhite);                       // the page colour
    EXPECT_EQ(texts[0].BkMode, platform::BkMode::Transparent);
    EXPECT_EQ(texts[2].BkMode, platform::BkMode::Transparent);
    EXPECT_EQ(texts[2].TextAlign, platform::TextAlign::Baseline);

    FDocument.PrintMode = true;  // print shows no selection, and black text
    // In print mode the selection is ignored, and the paragraph is one run again.
    EXPECT_EQ(Paint(), (std::vector<std::string>{"TextOut 0,14 \"abcdef\""}));
    EXPECT_EQ(TextCalls()[0].Font.Color(), platform::kClBlack);
}

TEST_F(LayoutTest, ParagraphsOutsideTheBandAreNotPaintedButKeepTheirPlace) {
    Paragraph("one");
    Paragraph("two");
    Paragraph("three");
    Arrange(600);
    // After scrolling by 18 with a band 10 high, "one" moves to -18 to 0 and "two" to 0 to 18,
    // while "three" starts at 18, below the band.
    FDocument.SetScrollY(18);
    FCanvas.Calls.clear();
    // Paint returns the bottom of all three paragraphs, 54, though it draws only two.
    EXPECT_EQ(FDocument.Paint(FCanvas, {0, 0, 600, 10}, 600, 0, 0), 54);
    // A paragraph that ends exactly at the band's top is still painted.
    EXPECT_EQ(FCanvas.Drawing(),
              (std::vector<std::string>{"TextOut 0,-4 \"one\"", "TextOut 0,14 \"two\""}));
}

TEST_F(LayoutTest, ScriptsAreRaisedAndLowered) {
    TSection& text = Paragraph("a");
    text.ChangeFont(FDocument, Font(), TTextStyle{0, TScriptPosition::Superscript});
    text.AppendText("b");
    text.ChangeFont(FDocument, Font(), TTextStyle{0, TScriptPosition::Subscript});
    text.AppendText("c");
    // "b" follows the 8-wide "a" at 8, its baseline raised from 14 to 10; "c" follows the 6-wide
    // "b" at 14, its baseline lowered to 16.
    Arrange(600);
    // Scripts are 9 points: 12 pixels high, 6 wide, line 13, descent 3.
    EXPECT_EQ(Paint(), (std::vector<std::string>{"TextOut 0,14 \"a\"", "TextOut 8,10 \"b\"",
                                                 "TextOut 14,16 \"c\""}));
}

TEST_F(LayoutTest, PreformattedTextIsClippedToThePaintedWidth) {
    auto pre = std::make_unique<TPreFormated>(0, FixedFont(12), nullptr, TAlignment::Left);
    // Preformatted text does not wrap, so the 100 characters stay on one line, wider than the
    // document.
    pre->AppendText(std::string(100, 'x'));
    FDocument.AddSection(std::move(pre));
    Arrange(200);
    FCanvas.Calls.clear();
    // Painted at 150 after being arranged at 200, the line is written with a TextRect clipped to
    // the painted width and one line's height of 18.
    FDocument.Paint(FCanvas, {0, 0, 200, 100}, 150, 0, 0);
    ASSERT_EQ(TextCalls().size(), 1u);
    EXPECT_EQ(TextCalls()[0].Type, platform::RecordedCall::Kind::TextRect);
    EXPECT_EQ(TextCalls()[0].Rect, (platform::Rect{0, 0, 150, 18}));
}

TEST_F(LayoutTest, PrintingMovesALineThatAPageEndWouldCutToTheNextPage) {
    TSection& text = Paragraph("aaa bbb ccc");  // three lines of 18 at width 32
    Arrange(32);
    FDocument.PrintMode = true;
    FCanvas.Calls.clear();
    // The third line would run from 36 to 54, past the page's end at 40, so it waits for the next
    // page and PageBreakY takes its top, 36.
    FDocument.Paint(FCanvas, {0, 0, 32, 40}, 32, 0, 0);  // the page ends at 40
    EXPECT_EQ(FCanvas.Drawing(),
              (std::vector<std::string>{"TextOut 0,14 \"aaa \"", "TextOut 0,32 \"bbb \""}));
    EXPECT_EQ(FDocument.PageBreakY, 36);
    // PaintY stays 0 for a line that was never painted.
    EXPECT_EQ(text.Lines[2].PaintY, 0);  // never painted

    FDocument.Clear();
    TSection& tall = Paragraph("x ");
    tall.AddImage(*Attributes({{SrcSy, "10x100"}}));  // a line taller than the page
    Arrange(600);
    FCanvas.Calls.clear();
    // A 100-high line fits on no 40-high page, so it is drawn here and cut, and the page end
    // becomes the break.
    FDocument.Paint(FCanvas, {0, 0, 600, 40}, 600, 0, 0);
    EXPECT_EQ(FCanvas.Drawing().size(), 2u);  // drawn and cut
    EXPECT_EQ(FDocument.PageBreakY, 40);
}

TEST_F(LayoutTest, CharactersAreFoundUnderAPointAndPositionsBecomePoints) {
    Paragraph("abcd");
    TSection& second = Paragraph("efgh", TAlignment::Left, 1);
    Arrange(600);
    Paint();
    // A hit snaps to the nearer character edge. x 11 is 3 from 8 and 5 from 16, so it gives 1; x
    // 12 lies halfway and still gives 1; x 13 gives 2. Past the end, x 100 gives 4 with the caret
    // at 32. On the second line "e" spans 35 to 43, so x 44 gives 5 with the caret at 43.
    const struct {
        std::int32_t X, Y, Position, CaretX;
    } cases[] = {
        {0, 5, 0, 0},    {11, 5, 1, 8},   {12, 5, 1, 8},   {13, 5, 2, 16},
        {100, 5, 4, 32}, {10, 20, 4, -1}, {35, 20, 4, 35}, {44, 20, 5, 43},
    };
    TCaretHit hit;
    for (const auto& c : cases) {
        hit = FDocument.CharAtPoint(FCanvas, c.X, c.Y);
        EXPECT_EQ(hit.Position, c.Position) << c.X << "," << c.Y;
        if (c.CaretX >= 0) {
            EXPECT_EQ(hit.CaretX, c.CaretX) << c.X << "," << c.Y;
        }
        // Each hit in plain paragraphs belongs to the document itself, and each caret is one line,
        // 18, high.
        EXPECT_EQ(hit.OwnerCell, &FDocument);
        EXPECT_EQ(hit.CaretHeight, 18);
    }
    EXPECT_EQ(hit.CaretY, 18);
    // Below all text there is no character.
    EXPECT_EQ(FDocument.CharAtPoint(FCanvas, 5, 40).Position, -1);

    auto point = FDocument.CharToPoint(FCanvas, 2);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->X, 16);
    EXPECT_EQ(point->Y, 0);
    // The position after the first paragraph's last character is the second's first.
    point = FDocument.CharToPoint(FCanvas, 4);
    ASSERT_TRUE(point);
    EXPECT_EQ(point->X, 35);
    EXPECT_EQ(point->Y, 18);
    // The second paragraph holds 4 to 7, so 8 lies past its end and gives no point.
    EXPECT_FALSE(second.CharToPoint(FCanvas, 8));
}

TEST_F(LayoutTest, SearchFindsTextWithOrWithoutCaseWithinOneParagraph) {
    Paragraph("xAb");
    Paragraph("\xC6q ab");
    Arrange(600);
    // Ignoring case, "ab" first matches "Ab" at 1; matching case, only the "ab" at 6 counts, and
    // from 2 the first match left is at 6. The escaped search is found at 3, the second
    // paragraph's first character. From 9, past the last position 7, nothing is found.
    const struct {
        std::int32_t From;
        const char* Text;
        bool MatchCase;
        std::int32_t Found;
    } cases[] = {
        {0, "ab", false, 1},    {0, "ab", true, 6},   {2, "ab", false, 6}, {0, "Abq", false, -1},
        {0, "\xE6Q", false, 3}, {0, "bx", false, -1}, {9, "b", false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FDocument.SearchText(c.From, c.Text, c.MatchCase), c.Found) << c.Text;
}

TEST_F(LayoutTest, LinksAreFoundInTextAndOnImagesWithTheirMaps) {
    TSection& text = Paragraph("go ");
    TUrlTarget link;
    link.Url = "next.htm";
    link.Target = "main";
    // "here " and the ISMAP image carry the link to next.htm in frame main; the ChangeLink with
    // null ends it before " plain ".
    text.ChangeLink(HrefSy, FDocument, &link, Font());
    text.AppendText("here ");
    text.AddImage(*Attributes({{SrcSy, "40x20"}, {IsmapSy, ""}}));
    text.ChangeLink(0, FDocument, nullptr, Font());
    text.AppendText(" plain ");
    text.AddImage(*Attributes({{SrcSy, "40x20"}, {UsemapSy, "#map1"}}));
    auto map = std::make_unique<TMapItem>();
    // The map is named "MAP1" while the image asks for "#map1", and the lookup still finds it.
    map->Name = "MAP1";
    map->AddArea(*Attributes({{HrefSy, "area.htm"}, {CoordsSy, "0,0,10,10"}}));
    FDocument.Maps.Add(std::move(map));
    Arrange(600);
    Paint();
    auto linkAt = [&](std::int32_t x, std::int32_t y) -> std::string {
        std::unique_ptr<TUrlTarget> target;
        return FDocument.LinkAt(FCanvas, x, y, target) ? target->Url + "|" + target->Target : "-";
    };
    // The framed linked image is 42 x 22, 8 above the text's baseline room.
    const TImageObj& ismap = *text.InlineImages[0];
    // On an ISMAP image the point within it is added to the URL: 10 right and 5 down gives
    // "?10,5".
    EXPECT_EQ(linkAt(ismap.PaintX + 10, ismap.PaintY + 5), "next.htm?10,5|main");
    // Point 30,20 falls in "here ", which runs from 24 to 64 after the 24-wide "go "; point 5,20
    // falls in the unlinked "go ".
    EXPECT_EQ(linkAt(30, 20), "next.htm|main");
    EXPECT_EQ(linkAt(5, 20), "-");
    const TImageObj& mapped = *text.InlineImages[1];
    // The area has no target, so the string ends in "|"; 20 to the right is outside the 10 × 10
    // area.
    EXPECT_EQ(linkAt(mapped.PaintX + 5, mapped.PaintY + 5), "area.htm|");
    EXPECT_EQ(linkAt(mapped.PaintX + 20, mapped.PaintY + 5), "-");
}

}  // namespace

namespace {

// A control on the viewer's panel, as far as the paragraphs see it.
class PanelControl : public TFormControlObj {
  public:
    // Records what the paragraphs ask of it instead of making a real control: Sized counts SetSize
    // calls, Placed keeps the last position, and Visible follows Place and Hide.
    PanelControl(TSectionList& document, ThtmlForm& form, std::int32_t width, std::int32_t height,
                 bool baseline)
        : TFormControlObj(document, form, TAttributeList(), 0),
          FWidth(width),
          FHeight(height),
          FBaseline(baseline) {}
    const char* ControlKind() const override { return "panel"; }
    bool BaselineAligned() const override { return FBaseline; }
    std::int32_t Width() const override { return FWidth; }
    std::int32_t Height() const override { return FHeight; }
    void SetSize(platform::Canvas&) override { ++Sized; }
    void Place(std::int32_t left, std::int32_t top) override {
        Placed = {left, top};
        Visible = true;
    }
    void Hide() override { Visible = false; }

    int Sized = 0;
    // Stays at -1,-1 until the first Place.
    platform::Point Placed{-1, -1};
    bool Visible = false;

  private:
    std::int32_t FWidth, FHeight;
    bool FBaseline;
};

TEST_F(LayoutTest, ControlsArePlacedWhereTheirLineIsPaintedAndHiddenWhenScrolledAway) {
    ThtmlForm& form = ThtmlForm::Create(FDocument, nullptr);
    auto* edit = static_cast<PanelControl*>(
        &form.AddControl(std::make_unique<PanelControl>(FDocument, form, 50, 24, false)));
    auto* check = static_cast<PanelControl*>(
        &form.AddControl(std::make_unique<PanelControl>(FDocument, form, 13, 13, true)));
    TSection& first = Paragraph("ab ");
    first.AddControl(*edit);
    first.AppendText(" cd");
    for (int i = 0; i < 20; ++i) Paragraph("filler");
    TSection& last = Paragraph("x");
    last.AddControl(*check);
    Arrange(600);
    EXPECT_EQ(edit->Sized, 1);
    // The edit stands in the text as the placeholder \x02 between "ab " and " cd".
    EXPECT_EQ(first.Text, "ab \x02 cd");
    // The edit stands on the text's bottom: 6 above the 18 of the text.
    EXPECT_EQ(first.Lines[0].SpaceAbove, 6);
    Paint();
    // The edit is placed right after "ab ", at 3 × 8 = 24.
    EXPECT_EQ(edit->Placed.X, 24);
    EXPECT_EQ(edit->Placed.Y, 0);
    EXPECT_TRUE(edit->Shown);
    // The check box stands on the baseline, 4 above the text's bottom.
    const std::int32_t lastBottom = last.Top + last.Lines[0].LineHeight();
    EXPECT_EQ(check->Placed.Y, lastBottom - 4 - 13);

    FDocument.SetScrollY(100);  // the first paragraph leaves the band
    // SetScrollY alone already marks the edit as not shown, before any paint.
    EXPECT_FALSE(edit->Shown);
    FCanvas.Calls.clear();
    FDocument.Paint(FCanvas, {0, 0, 600, 300}, 600, 0, 0);
    // Painting hides the control whose line left the band and moves the other up by the scroll.
    EXPECT_FALSE(edit->Visible);
    EXPECT_TRUE(check->Visible);
    EXPECT_EQ(check->Placed.Y, lastBottom - 4 - 13 - 100);
    EXPECT_FALSE(FDocument.ScrollYChanged);
}

}  // namespace
