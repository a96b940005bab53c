// Paragraphs: how text is appended and how it breaks into lines around objects and floats.
#include "DocumentFixture.h"

namespace {

using Lines = std::vector<std::string>;

TEST_F(LayoutTest, AppendedTextKeepsOneSpaceBetweenAndNoneAfterFloats) {
    TSection& text = Paragraph("one ");
    text.AppendText(" two");
    text.AppendText(" ");
    text.AppendText(" three");
    EXPECT_EQ(text.Text, "one two three");

    TSection& floats = Paragraph("");
    floats.AddImage(*Attributes({{SrcSy, "10x10"}, {AlignSy, "left"}}));
    floats.AppendText(" beside");
    EXPECT_EQ(floats.Text,
              "\x04"
              "beside");

    TSection& inlineImage = Paragraph("");
    inlineImage.AddImage(*Attributes({{SrcSy, "10x10"}}));
    inlineImage.AppendText(" after");
    EXPECT_EQ(inlineImage.Text, "\x04 after");

    auto pre = std::make_unique<TPreFormated>(0, FixedFont(10), nullptr, TAlignment::Left);
    pre->AppendText("  a ");
    pre->AppendText(" b");
    EXPECT_EQ(pre->Text, "  a  b");

    TSection& empty = Paragraph("");
    EXPECT_EQ(empty.Finish(), TAlignment::Left);
    EXPECT_EQ(empty.Text, " ");
}

TEST_F(LayoutTest, TextBeyondTheLimitIsDroppedAfterTheAppendThatPassesIt) {
    TSection& text = Paragraph(std::string(19999, 'a'));
    text.AppendText("bb");  // taken whole: the length was at most the limit
    text.AppendText("c");
    text.AddImage(*Attributes({{SrcSy, "1x1"}}));
    EXPECT_EQ(text.Text.size(), 20001u);
    EXPECT_EQ(text.InlineImages.Count(), 0u);  // no image without its placeholder
}

// Each case: the text, the width, the lines.
TEST_F(LayoutTest, LinesBreakAfterSpacesAndLongWordsOverflow) {
    const struct {
        const char* Text;
        std::int32_t Width;
        Lines Expected;
    } cases[] = {
        {"aaa bbb ccc", 64, {"aaa bbb ", "ccc"}},        // eight characters fill 64 pixels
        {"aaa bbb   ccc", 64, {"aaa bbb   ", "ccc"}},    // spaces after the break go along
        {"abcdefghij klm", 40, {"abcdefghij ", "klm"}},  // a word wider than the line
        {"ab cdefgh", 40, {"ab ", "cdefgh"}},            // back to the last space
        {"abc", 1, {"abc"}},                             // at least one word a line
        {"aaa bbb ccc", 1000, {"aaa bbb ccc"}},
    };
    for (const auto& c : cases) {
        FDocument.Clear();
        TSection& paragraph = Paragraph(c.Text);
        Arrange(c.Width);
        EXPECT_EQ(LineTexts(paragraph), c.Expected) << c.Text;
        EXPECT_EQ(paragraph.Height, 18 * static_cast<std::int32_t>(c.Expected.size())) << c.Text;
    }
}

TEST_F(LayoutTest, AlignmentIgnoresTrailingSpaces) {
    const struct {
        TAlignment Alignment;
        std::int32_t FirstStart, SecondStart;
    } cases[] = {{TAlignment::Left, 0, 0}, {TAlignment::Centre, 8, 8}, {TAlignment::Right, 16, 16}};
    for (const auto& c : cases) {
        FDocument.Clear();
        TSection& paragraph = Paragraph("ab cd", c.Alignment);
        Arrange(32);
        ASSERT_EQ(LineTexts(paragraph), (Lines{"ab ", "cd"}));
        EXPECT_EQ(paragraph.Lines[0].StartX, c.FirstStart);
        EXPECT_EQ(paragraph.Lines[1].StartX, c.SecondStart);
    }
    FDocument.Clear();
    TSection& wide = Paragraph("abcdefgh", TAlignment::Right);
    Arrange(32);
    EXPECT_EQ(wide.Lines[0].StartX, -32);  // right alignment is not held to the left edge
}

TEST_F(LayoutTest, ImagesMakeRoomAboveOrBelowTheText) {
    // Text 18 high with a descent of 4.
    const struct {
        const char* Align;
        const char* Size;
        std::int32_t Above, Below;
    } cases[] = {
        {"middle", "10x30", 6, 6},  {"middle", "10x31", 7, 6}, {"top", "10x30", 0, 12},
        {"bottom", "10x30", 16, 0}, {"bottom", "10x10", 0, 0},
    };
    for (const auto& c : cases) {
        FDocument.Clear();
        TSection& paragraph = Paragraph("ab ");
        paragraph.AddImage(*Attributes({{SrcSy, c.Size}, {AlignSy, c.Align}}));
        paragraph.AppendText(" cd");
        Arrange(600);
        ASSERT_EQ(paragraph.Lines.size(), 1u);
        EXPECT_EQ(paragraph.Lines[0].SpaceAbove, c.Above) << c.Align << " " << c.Size;
        EXPECT_EQ(paragraph.Lines[0].SpaceBelow, c.Below) << c.Align << " " << c.Size;
        EXPECT_EQ(paragraph.Height, 18 + c.Above + c.Below);
    }
}

TEST_F(LayoutTest, ALineBreaksBeforeAnObjectThatDoesNotFit) {
    TSection& paragraph = Paragraph("abc");
    paragraph.AddImage(*Attributes({{SrcSy, "40x10"}}));
    paragraph.AppendText("def");
    Arrange(50);  // "abc" and the 40-pixel image do not fit together
    EXPECT_EQ(LineTexts(paragraph), (Lines{"abc",
                                           "\x04"
                                           "def"}));
}

TEST_F(LayoutTest, AFloatAtTheStartNarrowsItsLineAndOneMetLaterStartsBelowIt) {
    TSection& first = Paragraph("");
    first.AddImage(*Attributes({{SrcSy, "100x40"}, {AlignSy, "left"}}));
    first.AppendText("aaa bbb");
    TSection& second = Paragraph("ccc ");
    second.AddImage(*Attributes({{SrcSy, "50x40"}, {AlignSy, "right"}}));
    second.AppendText("ddd");
    Arrange(600);
    EXPECT_EQ(LineTexts(first), (Lines{"\x04"
                                       "aaa bbb"}));
    EXPECT_EQ(first.Lines[0].StartX, 105);  // beside the float and its gap of 5
    EXPECT_EQ(first.Lines[0].FullHeight, 40);
    EXPECT_EQ(first.PaintHeight, 40);
    // The second paragraph starts at 18, beside the left float; its right float is met after
    // "ccc " and is placed below that line, at 36.
    ASSERT_EQ(second.Lines.size(), 1u);
    EXPECT_EQ(second.Lines[0].StartX, 105);
    EXPECT_EQ(second.Lines[0].FullHeight, 18 + 40);
    const TImageObj& right = *second.InlineImages[0];
    EXPECT_EQ(right.FloatX, 600 - 50);
    EXPECT_EQ(FDocument.Indents.RightEdgeAt(35), 600);
    EXPECT_EQ(FDocument.Indents.RightEdgeAt(36), 600 - 55);
    EXPECT_EQ(Arrange(600), 36 + 40);  // the float hanging below the text lengthens the cell
}

TEST_F(LayoutTest, ClearStartsBelowTheFloatsOfItsSide) {
    TSection& floats = Paragraph("");
    floats.AddImage(*Attributes({{SrcSy, "100x120"}, {AlignSy, "left"}}));
    Add<THeadingSpace>(1);  // 16
    Add<THeadingSpace>(6);  // 4: the next paragraph starts 20 below the float's top
    const struct {
        const char* Clear;
        std::int32_t FirstLine;
    } cases[] = {{"left", 100}, {"all", 100}, {"right", 0}};
    for (const auto& c : cases) {
        TSection& cleared = Paragraph("text");
        cleared.ReadClear(*Attributes({{ClearSy, c.Clear}}));
        Arrange(600);
        if (c.FirstLine == 0) {
            EXPECT_EQ(LineTexts(cleared), (Lines{"text"})) << c.Clear;
        } else {
            ASSERT_EQ(LineTexts(cleared), (Lines{"", "text"})) << c.Clear;
            EXPECT_EQ(cleared.Lines[0].TextHeight, c.FirstLine) << c.Clear;
            EXPECT_EQ(cleared.Lines[1].StartX, 0) << c.Clear;
        }
        FDocument.Delete(FDocument.Count() - 1);
    }
    TSection& empty = Paragraph("");
    empty.ReadClear(*Attributes({{ClearSy, "LEFT"}}));
    Arrange(600);
    EXPECT_EQ(empty.Height, 100);  // an empty paragraph is all clearance
}

TEST_F(LayoutTest, PreformattedTextNeverWrapsAndAsksForAtMost500) {
    auto pre = std::make_unique<TPreFormated>(0, FixedFont(10), nullptr, TAlignment::Left);
    pre->AppendText(std::string(100, 'x') + " " + std::string(100, 'y'));
    TPreFormated& added = *pre;
    FDocument.AddSection(std::move(pre));
    Arrange(200);
    EXPECT_EQ(added.Lines.size(), 1u);
    const TWidthRange range = added.WidthRange(FCanvas);
    EXPECT_EQ(range.Max, 201 * 6);  // 10 points: 13 pixels high, 6 wide
    EXPECT_EQ(range.Min, 500);
    auto empty = std::make_unique<TPreFormated>(0, FixedFont(10), nullptr, TAlignment::Left);
    TPreFormated& blank = *empty;
    FDocument.AddSection(std::move(empty));
    EXPECT_EQ(blank.Text, " ");  // an empty block still has a line of its font
    Arrange(200);
    EXPECT_EQ(blank.Height, 13 + 1);
}

TEST_F(LayoutTest, TheWidthRangeCountsWordsFloatsAndIndentation) {
    TSection& paragraph = Paragraph("", TAlignment::Left, 2);
    paragraph.AddImage(*Attributes({{SrcSy, "30x10"}, {AlignSy, "left"}}));
    paragraph.AppendText("ab abcd");
    paragraph.AddImage(*Attributes({{SrcSy, "50x10"}}));
    Arrange(600);
    const TWidthRange range = paragraph.WidthRange(FCanvas);
    EXPECT_EQ(range.Min, 50 + 35 + 70);  // the inline image, the float with its gap, two levels
    EXPECT_EQ(range.Max, 35 + 7 * 8 + 50 + 70);
}

TEST_F(LayoutTest, AListItemIsAsTallAsTheFloatsCuttingIntoItsLevel) {
    TSection& item = Paragraph("", TAlignment::Left, 1);
    item.AddImage(*Attributes({{SrcSy, "100x60"}, {AlignSy, "left"}}));
    item.AppendText("item");
    TSection& next = Paragraph("next", TAlignment::Left, 1);
    Arrange(600);
    EXPECT_EQ(item.LeftAtTop, 35);
    EXPECT_EQ(item.Lines[0].StartX, 35 + 105);
    EXPECT_EQ(item.Height, 61);  // the next item starts below the float
    EXPECT_EQ(next.Top, 61);
    EXPECT_EQ(next.Lines[0].StartX, 35);
}

TEST_F(LayoutTest, HostileSizesStayInRange) {
    TSection& paragraph = Paragraph("a ");
    paragraph.AddImage(*Attributes({{SrcSy, "10x10"},
                                    {WidthSy, "2147483647"},
                                    {HeightSy, "2147483647"},
                                    {HspaceSy, "-2147483648"}}));
    paragraph.AddImage(*Attributes({{SrcSy, "10x10"}, {WidthSy, "2147483647"}, {AlignSy, "left"}}));
    paragraph.AppendText(" b");
    Arrange(600);
    EXPECT_GT(paragraph.Height, 0);
    EXPECT_EQ(paragraph.InlineImages[1]->HorzGap, 5);
    EXPECT_EQ(paragraph.InlineImages[0]->HorzGap, 20);
    Paint();
}

}  // namespace
