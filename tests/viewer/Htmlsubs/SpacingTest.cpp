/*
 * Tests for the blocks that only take vertical room or draw a rule: paragraph and heading spaces,
 * horizontal rules and page breaks. The fixture's Rule builds a THorzLine from an attribute list
 * and adds it to the document, and RuleSpan reads the canvas's recorded calls back as the rule's
 * drawn left and right ends. Groove builds the four LineTo strings that Paint is expected to
 * return for one rule. The tests cover heights at two base sizes and in a duplicated copy,
 * attribute reading, drawing and colours, floats, clipping, printed page breaks and the length of
 * a copied selection.
 */
#include "DocumentFixture.h"
#include "Htmlsubs/Spacing.h"

using model::Attr;
using model::Attrs;
using platform::kClBtnHighlight;
using platform::kClBtnShadow;
using platform::kClSilver;
using platform::RecordedCall;

namespace {

class SpacingTest : public model::DocumentTest {
  protected:
    // Add takes the new rule and gives back a reference to it, so tests can read its Top or Height
    // after layout.
    THorzLine& Rule(const std::vector<Attr>& attrs = {}) {
        return Add(std::make_unique<THorzLine>(*Attrs(attrs)));
    }

    // Left and right end of the rule drawn, as "L..R".
    std::string RuleSpan() {
        // The first LineTo with equal start and end Y is the groove's top edge, drawn left to
        // right, so its From.X and Point.X are the rule's ends; the vertical sides are skipped
        // because their Y values differ.
        for (const RecordedCall& call : FCanvas.Calls)
            if (call.Type == RecordedCall::Kind::LineTo && call.From.Y == call.Point.Y)
                return std::to_string(call.From.X) + ".." + std::to_string(call.Point.X);
        // A rule that was not painted records no such line, as on a printed page that ends before
        // the rule.
        return "none";
    }
};

// The four lines of a rule's groove: down the left, along the top, down the right, back along
// the bottom.
std::vector<std::string> Groove(int left, int right, int top, int size) {
    // Each string has the recorder's form "LineTo x1,y1-x2,y2"; for Groove(10, 590, 9, 2) the
    // bottom is 11 and the first line is "LineTo 10,11-10,9".
    const std::string l = std::to_string(left), r = std::to_string(right);
    const std::string t = std::to_string(top), b = std::to_string(top + size);
    return {
        "LineTo " + l + "," + b + "-" + l + "," + t, "LineTo " + l + "," + t + "-" + r + "," + t,
        "LineTo " + r + "," + t + "-" + r + "," + b, "LineTo " + r + "," + b + "-" + l + "," + b};
}

}  // namespace

// The blocks run a paragraph space, heading levels 1 to 6, the out-of-range levels 0 and 7, a
// default rule, a rule with SIZE 5 and a page break, in the order of the two height lists.
TEST_F(SpacingTest, HeightsFollowTheBaseSizeRoundedAsMulDivRounds) {
    std::vector<TSectionBase*> blocks;
    blocks.push_back(&Add(std::make_unique<TParagraphSpace>()));
    for (int level : {1, 2, 3, 4, 5, 6, 0, 7})
        blocks.push_back(&Add(std::make_unique<THeadingSpace>(level)));
    blocks.push_back(&Rule());
    blocks.push_back(&Rule({{SizeSy, "5", 5}}));
    blocks.push_back(&Add(std::make_unique<TPage>()));
    // At base size 12, levels 0 and 7 get 8, the height of level 5, and the page break 0. Going to
    // 10, each space is scaled by 10/12 and rounded: 14 gives 11.67, so 12, and 16 gives 13.33, so
    // 13. The rules fit a scaled 18 plus the rule's size: 18+2 and 18+5 give 20 and 23, and 15+2
    // and 15+5 give 17 and 20.
    const std::vector<std::int32_t> atTwelve = {14, 16, 12, 10, 8, 6, 4, 8, 8, 20, 23, 0};
    const std::vector<std::int32_t> atTen = {12, 13, 10, 8, 7, 5, 3, 7, 7, 17, 20, 0};
    auto heights = [&blocks] {
        std::vector<std::int32_t> found;
        for (const TSectionBase* block : blocks) found.push_back(block->Height);
        return found;
    };
    EXPECT_EQ(heights(), atTwelve);
    // Arrange returns the total height, the sum of all twelve heights, with the page break adding
    // 0.
    EXPECT_EQ(Arrange(), 14 + 16 + 12 + 10 + 8 + 6 + 4 + 8 + 8 + 20 + 23);
    // No Arrange follows: SetDefaults with base size 10 already leaves every block measured at the
    // new size.
    FDocument.SetDefaults("Arial", "Courier New", 10, platform::kClBlack, platform::kClBlue,
                          platform::kClWhite);
    EXPECT_EQ(heights(), atTen);
    // A printing copy measures its blocks again at the copy's base size.
    FDocument.BaseFontSize = 12;
    FDocument.RefreshFonts();
    FDocument.BaseFontSize = 10;
    const std::unique_ptr<TSectionList> copy = FDocument.Duplicate();
    // The copy keeps one block per original, in the same order, so index i can be compared with
    // atTen[i].
    ASSERT_EQ(copy->Count(), blocks.size());
    for (std::size_t i = 0; i < blocks.size(); ++i) EXPECT_EQ((*copy)[i]->Height, atTen[i]) << i;
}

// A SIZE outside 1 to 20 falls back to 2. A WIDTH of zero or less becomes -1, the full width, with
// no percent flag, and a percentage over 100 also becomes -1 but keeps the flag. Each Attr gives
// the attribute, its text and its number.
TEST_F(SpacingTest, ARuleReadsItsSizeAndWidth) {
    const struct {
        std::vector<Attr> Attrs;
        std::int32_t Size, Width;
        bool Percent;
    } cases[] = {
        {{}, 2, -1, false},
        {{{SizeSy, "0", 0}}, 2, -1, false},
        {{{SizeSy, "25", 25}}, 2, -1, false},
        {{{SizeSy, "-3", -3}}, 2, -1, false},
        {{{SizeSy, "1", 1}}, 1, -1, false},
        {{{SizeSy, "20", 20}}, 20, -1, false},
        {{{WidthSy, "300", 300}}, 2, 300, false},
        {{{WidthSy, "50%", 50}}, 2, 50, true},
        {{{WidthSy, "100%", 100}}, 2, 100, true},
        {{{WidthSy, "200%", 200}}, 2, -1, true},  // the full width
        {{{WidthSy, "0", 0}}, 2, -1, false},
        {{{WidthSy, "0%", 0}}, 2, -1, false},
        {{{WidthSy, "-5", -5}}, 2, -1, false},
    };
    for (const auto& c : cases) {
        // The rule is built alone from the attributes and not added to the document; construction
        // alone reads them.
        const THorzLine rule(*Attrs(c.Attrs));
        const std::string what = c.Attrs.empty() ? "" : c.Attrs[0].Text;
        EXPECT_EQ(rule.RuleSize, c.Size) << what;
        EXPECT_EQ(rule.RuleWidth, c.Width) << what;
        EXPECT_EQ(rule.WidthInPercent, c.Percent) << what;
    }
}

TEST_F(SpacingTest, ARuleIsASunkenGrooveCentredInItsColumn) {
    Rule();
    // The default rule is 20 high, so its 2-thick groove starts (20 - 2) / 2 = 9 down.
    Arrange(600);
    // 20 high, 2 thick: its top 9 down; 10 pixels in from each end.
    const std::vector<std::string> drawing = Paint();
    EXPECT_EQ(drawing, Groove(10, 590, 9, 2));
    ASSERT_EQ(FCanvas.Calls.size(), 4u);
    // The left side and the top take the shadow colour, and the right side and the bottom take the
    // light one.
    EXPECT_EQ(FCanvas.Calls[0].Pen.Color, kClBtnShadow);
    EXPECT_EQ(FCanvas.Calls[1].Pen.Color, kClBtnShadow);
    EXPECT_EQ(FCanvas.Calls[2].Pen.Color, kClSilver);  // white paper
    EXPECT_EQ(FCanvas.Calls[3].Pen.Color, kClSilver);
    // Paint's second argument, 30, moves the drawing right, so the ends go from 10 and 590 to 40
    // and 620.
    EXPECT_EQ(Paint({0, 0, 600, 1000}, 30), Groove(40, 620, 9, 2));

    // Percentages are taken of the whole 600, not of the 580 between the insets, and the rule is
    // centred by halving the room left over: 33% gives 198, and (600 - 198) / 2 = 201. A width
    // over 600 gives a negative left end, (600 - 800) / 2 = -100. Integer division truncates, so
    // for 2147483647 the left end is -1073741523, and adding the width back gives the right end
    // without overflow.
    const struct {
        Attr Width;
        const char* Span;
    } widths[] = {
        {{WidthSy, "50%", 50}, "150..450"},
        {{WidthSy, "200%", 200}, "10..590"},
        {{WidthSy, "300", 300}, "150..450"},
        {{WidthSy, "33%", 33}, "201..399"},
        {{WidthSy, "800", 800}, "-100..700"},
        {{WidthSy, "601", 601}, "0..601"},  // half of -1 is 0
        {{WidthSy, "2147483647", 2147483647}, "-1073741523..1073742124"},
    };
    for (const auto& c : widths) {
        // Clear empties the document, so each round paints a single rule.
        FDocument.Clear();
        Rule({c.Width});
        Arrange(600);
        Paint();
        EXPECT_EQ(RuleSpan(), c.Span) << c.Width.Text;
    }
    // Sizes out of range draw the rule 2 thick, 20 high.
    for (const std::int32_t size : {0, 25}) {
        FDocument.Clear();
        Rule({{SizeSy, std::to_string(size), size}});
        Arrange(600);
        EXPECT_EQ(Paint(), Groove(10, 590, 9, 2)) << size;
    }
    FDocument.Clear();
    // The rule's height grows with its size, 18 + 7 = 25, so the groove's top stays at (25 - 7) /
    // 2 = 9.
    Rule({{SizeSy, "7", 7}});
    Arrange(600);
    EXPECT_EQ(Paint(), Groove(10, 590, 9, 7));  // 25 high
}

// The light edge is the bottom line, the fourth call. It is silver on white paper, even with the
// palette-relative flag set, and silver in print mode. It is the button highlight over a coloured
// page or a background picture.
TEST_F(SpacingTest, TheLightEdgeIsSilverOnWhitePaperAndInPrint) {
    Rule();
    Arrange(600);
    platform::Bitmap background(4, 4);
    const struct {
        platform::TColor Colour;
        bool Print;
        platform::Bitmap* Picture;
        platform::TColor Light;
    } cases[] = {
        {platform::kClWhite, false, nullptr, kClSilver},
        {platform::kClWhite | platform::kPaletteRelative, false, nullptr, kClSilver},
        {platform::kClYellow, false, nullptr, kClBtnHighlight},
        {platform::kClYellow, true, nullptr, kClSilver},
        {platform::kClWhite, false, &background, kClBtnHighlight},
    };
    for (const auto& c : cases) {
        FDocument.SetBackgroundColor(c.Colour);
        FDocument.PrintMode = c.Print;
        FDocument.BackgroundImage = c.Picture;
        Paint();
        ASSERT_EQ(FCanvas.Calls.size(), 4u);
        EXPECT_EQ(FCanvas.Calls[3].Pen.Color, c.Light) << c.Colour << " " << c.Print;
    }
    // background is local to this test, so the document's pointer to it is cleared before it goes
    // away.
    FDocument.BackgroundImage = nullptr;
}

TEST_F(SpacingTest, ARuleBesideAFloatStartsTenPixelsRightOfIt) {
    // Every image request is answered with a 100 x 50 bitmap, whatever its name.
    FDocument.BitmapRequest = [](const std::string&, std::unique_ptr<platform::Bitmap>& bitmap,
                                 platform::TColor&) {
        bitmap = std::make_unique<platform::Bitmap>(100, 50);
    };
    TSection& paragraph = Paragraph();
    paragraph.AddImage(*Attrs({{SrcSy, "float.gif"}, {AlignSy, "LEFT"}}));  // 105 with its gap
    paragraph.AppendText("text");
    Rule();                                   // 18 to 38: beside the float
    Add(std::make_unique<THeadingSpace>(1));  // 38 to 54
    THorzLine& below = Rule();                // 54: below it
    // The paragraph adds only its 18-high text line, not the taller float, and then come the rule,
    // the heading space and the second rule: 18 + 20 + 16 + 20 = 74.
    EXPECT_EQ(Arrange(600), 18 + 20 + 16 + 20);
    Paint();
    std::vector<std::string> spans;
    // Only left-to-right horizontal lines are kept, and these are the grooves' top edges, each 9
    // below its rule's top.
    for (const RecordedCall& call : FCanvas.Calls)
        if (call.Type == RecordedCall::Kind::LineTo && call.From.Y == call.Point.Y &&
            call.From.X < call.Point.X)
            spans.push_back(std::to_string(call.From.X) + ".." + std::to_string(call.Point.X) +
                            " at " + std::to_string(call.From.Y));
    // The first rule starts 10 right of the float's 105, at 115; the second, below the float, gets
    // the usual inset of 10.
    EXPECT_EQ(spans, (std::vector<std::string>{"115..590 at 27", "10..590 at 63"}));
    EXPECT_EQ(below.Top, 54);
}

TEST_F(SpacingTest, ARuleOutsideTheBandDrawsNothingButTakesItsHeight) {
    Paragraph("a");
    THorzLine& rule = Rule();  // 18 to 38
    Arrange(600);
    // A rule is drawn when its bottom is at or below the clip's top and its top is above the
    // clip's bottom. A clip top of 38 still draws and 39 does not; a clip bottom of 19 draws and
    // 18 does not. Scrolling by 50 puts the rule at -32 to -12, above the band, and scrolling by
    // 30 puts it at -12 to 8, inside the band.
    const struct {
        platform::Rect Clip;
        std::int32_t ScrollY;
        bool Drawn;
    } cases[] = {
        {{0, 39, 600, 100}, 0, false}, {{0, 38, 600, 100}, 0, true},  {{0, 0, 600, 18}, 0, false},
        {{0, 0, 600, 19}, 0, true},    {{0, 0, 600, 100}, 50, false}, {{0, 0, 600, 100}, 30, true},
    };
    for (const auto& c : cases) {
        FDocument.SetScrollY(c.ScrollY);
        FCanvas.Calls.clear();
        // The rule is painted directly at its top, 18, and returns its bottom, 38, whether it
        // draws or not.
        EXPECT_EQ(rule.Paint(FCanvas, c.Clip, TPaintBox{0, 600, FDocument.Indents}, 18), 38);
        EXPECT_EQ(!FCanvas.Calls.empty(), c.Drawn) << c.Clip.Top << " " << c.Clip.Bottom;
        EXPECT_EQ(rule.Top, 18);
    }
    FDocument.SetScrollY(30);
    Paint();
    EXPECT_EQ(RuleSpan(), "10..590");
    // The bottom line is drawn last, at the rule's top less the scroll, plus 9, plus the size: 18
    // - 30 + 9 + 2 = -1.
    EXPECT_EQ(FCanvas.Calls.back().Point.Y, 18 - 30 + 9 + 2);
}

TEST_F(SpacingTest, APageBreakEndsAPrintedPageOnceAndNotWithinItsFirstFivePixels) {
    Paragraph("a");
    // Both breaks stand at 18, where paragraph "a" ends, and the rule follows from 18 to 38.
    Add(std::make_unique<TPage>());
    Add(std::make_unique<TPage>());
    Rule();
    Arrange(600);
    // On the screen a break is nothing.
    EXPECT_EQ(Paint(), (std::vector<std::string>{"TextOut 0,14 \"a\"", "LineTo 10,29-10,27",
                                                 "LineTo 10,27-590,27", "LineTo 590,27-590,29",
                                                 "LineTo 590,29-10,29"}));
    EXPECT_EQ(FDocument.PageBreakY, 1000);
    FDocument.PrintMode = true;
    // The first page ends at the breaks; the rule after them waits for the next page.
    Paint({0, 0, 600, 1000});
    // The two breaks end the page once, at 18, and the rule below them is not drawn.
    EXPECT_EQ(FDocument.PageBreakY, 18);
    EXPECT_EQ(RuleSpan(), "none");
    // The next page starts at the breaks: they do not end it again.
    Paint({0, 18, 600, 1018});
    // A page with no break in it reports its own bottom, 1018.
    EXPECT_EQ(FDocument.PageBreakY, 1018);
    EXPECT_EQ(RuleSpan(), "10..590");
    // A break is taken only when it lies more than 5 below the page's top. The break at 18 is 5
    // below a page starting at 13, so it is passed over and the page ends at its bottom. It is 6
    // below a page starting at 12, so it ends that page.
    const struct {
        int Top, Bottom, BreakY;
    } pages[] = {
        {13, 1013, 1013},  // 5 below the page top
        {12, 1012, 18},    // 6 below
        {10, 19, 18},      // just above the page bottom
    };
    for (const auto& page : pages) {
        Paint({0, page.Top, 600, page.Bottom});
        EXPECT_EQ(FDocument.PageBreakY, page.BreakY) << page.Top;
    }
}

// The spacing blocks take no character position, so "abc" holds 0 to 2, "def" 3 to 5 and "ghi" 6
// to 8.
TEST_F(SpacingTest, ASelectionAcrossASpacingBlockCopiesItAsOneLineEnd) {
    Paragraph("abc");
    Add(std::make_unique<TParagraphSpace>());
    Paragraph("def");
    Add(std::make_unique<THeadingSpace>(2));
    Rule();
    Paragraph("ghi");
    Arrange(600);
    // Each spacing block adds 2 to the copied length, but only when the selection runs on into the
    // text after it. A selection that starts or ends at a paragraph's edge copies no block.
    const struct {
        std::int32_t Start, End, Length;
    } cases[] = {
        {1, 5, 2 + 2 + 2 + 2},                  // "bc", its line end, the space's, "de"
        {1, 8, 2 + 2 + 2 + 3 + 2 + 2 + 2 + 2},  // two more blocks before "gh"
        {3, 5, 2},                              // from the end of "abc": only "de"
        {1, 3, 2 + 2},                          // up to the end of "abc": no space
    };
    for (const auto& c : cases) {
        FDocument.SelStart = c.Start;
        FDocument.SelEnd = c.End;
        EXPECT_EQ(FDocument.SelectedLength(), c.Length) << c.Start << ".." << c.End;
    }
}
