// The document builder: blocks, text, fonts, links and anchors, the head, PRE and plain text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Htmlsubs/Section.h"
#include "Htmlsubs/Spacing.h"
#include "Readhtml/Builder.h"
#include "Readhtml/Tokenizer.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/draw/ScreenCanvas.h"

namespace {

// Same setup as the structure fixture, but Read returns a compact description of the top-level
// blocks.
class BuilderTest : public ::testing::Test {
  protected:
    BuilderTest() {
        FDocument.SetDefaults("Times New Roman", "Courier New", 12, platform::kClBlack,
                              platform::kClBlue, platform::kClWhite);
    }

    // The blocks: "P:text" (a paragraph, "/" marks a font run start), "PRE:text", "PS" paragraph
    // space, "HS<level>", "HR", "PAGE".
    std::vector<std::string> Read(const std::string& html) {
        // Clearing both keeps one Read's blocks and anchor names out of the next.
        FDocument.Clear();
        FNames.Clear();
        ParseHtmlBuffer(FDocument, FNames, html.data(), html.size());
        return Describe();
    }

    std::vector<std::string> Describe() const {
        std::vector<std::string> blocks;
        for (std::size_t i = 0; i < FDocument.Count(); ++i) {
            const TSectionBase* block = FDocument[i];
            if (const auto* paragraph = dynamic_cast<const TSection*>(block)) {
                std::string text = paragraph->Text;
                // Slashes go in from the last run back to the second, so each insertion leaves the
                // start indexes still to be handled valid. Runs starting at 0, 1, 2 and 3 over
                // "xyz" give "x/y/z/"; the first run's start is never marked.
                for (std::size_t r = paragraph->FontRuns.Count(); r-- > 1;)
                    text.insert(static_cast<std::size_t>(paragraph->FontRuns[r]->StartIndex), 1,
                                '/');
                blocks.push_back((paragraph->IsPreFormated() ? "PRE:" : "P:") + text);
            } else if (dynamic_cast<const TParagraphSpace*>(block)) {
                blocks.push_back("PS");
            } else if (const auto* heading = dynamic_cast<const THeadingSpace*>(block)) {
                blocks.push_back("HS" + std::to_string(heading->HeadingLevel));
            } else if (dynamic_cast<const THorzLine*>(block)) {
                blocks.push_back("HR");
            } else if (dynamic_cast<const TPage*>(block)) {
                blocks.push_back("PAGE");
            }
        }
        return blocks;
    }

    const TSection& Paragraph(std::size_t index) const {
        // The index counts every top-level block, spaces and lines included. A block that is not a
        // paragraph throws bad_cast and fails the test.
        return dynamic_cast<const TSection&>(*FDocument[index]);
    }
    const TMyFont& FontOf(std::size_t index, std::size_t run = 0) const {
        return Paragraph(index).FontRuns[run]->Font;
    }

    platform::ScopedScreenCanvas FScreen{std::make_unique<platform::RecordingCanvas>()};
    TSectionList FDocument;
    platform::StringList FNames;
};

using Blocks = std::vector<std::string>;

TEST_F(BuilderTest, ParagraphsBreaksAndSpaces) {
    // P tags with nothing between them give a single space block. Two BRs between a and b leave a
    // paragraph holding one space. Runs of white space with CRLF collapse to one space, and the
    // comment between b and d disappears.
    EXPECT_EQ(Read("<P><P>  <P>text"), (Blocks{"P:", "PS", "P:text"}));
    EXPECT_EQ(Read("<P>a<P>b"), (Blocks{"P:", "PS", "P:a", "PS", "P:b"}));
    EXPECT_EQ(Read("a<BR><BR>b"), (Blocks{"P:a", "P: ", "P:b"}));
    EXPECT_EQ(Read("a<HR size=3>b<PAGE>c"), (Blocks{"P:a", "HR", "P:b", "PAGE", "P:c"}));
    EXPECT_EQ(Read("a  \r\n b <!-- c --> d"), (Blocks{"P:a b d"}));
    EXPECT_EQ(Read("a</BODY>b"), (Blocks{"P:a"}));  // nothing after the body is read
}

TEST_F(BuilderTest, AlignmentComesFromParagraphsAndAlignmentBlocks) {
    // The indexes count the leading empty paragraph and the space block. BR keeps the open P's
    // alignment, and a new P without ALIGN goes back to left.
    Read("<P ALIGN=center>a<BR>b<P>c");
    EXPECT_EQ(Paragraph(2).Alignment, TAlignment::Centre);  // a
    EXPECT_EQ(Paragraph(3).Alignment, TAlignment::Centre);  // b
    EXPECT_EQ(Paragraph(5).Alignment, TAlignment::Left);    // c
    // CENTER and DIV nest: z is right inside centred text, w returns to centre after </DIV>, and v
    // returns to left after </CENTER>.
    EXPECT_EQ(Read("x<CENTER>y<DIV ALIGN=right>z</DIV>w</CENTER>v"),
              (Blocks{"P:x", "P:y", "P:z", "P:w", "P:v"}));
    const TAlignment expected[] = {TAlignment::Left, TAlignment::Centre, TAlignment::Right,
                                   TAlignment::Centre, TAlignment::Left};
    for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(Paragraph(i).Alignment, expected[i]) << i;
}

TEST_F(BuilderTest, StylesAreFlagsAndEveryRunCarriesThem) {
    // Bold is a flag, not a count. The inner B starts a run without deepening anything, so the
    // first </B> clears it.
    EXPECT_EQ(Read("<B>x<B>y</B>z</B>"), (Blocks{"P:x/y/z/"}));  // every tag notes the font
    EXPECT_TRUE(FontOf(0, 1).Style() & platform::fsBold);
    EXPECT_FALSE(FontOf(0, 2).Style() & platform::fsBold);  // the first /B ended it
    Read("<I><U>a</U>b");
    EXPECT_EQ(FontOf(0, 0).Style(), platform::fsItalic | platform::fsUnderline);
    EXPECT_EQ(FontOf(0, 1).Style(), platform::fsItalic);
    // SUB at the 12-point base gives size 9; the superscript opened before <P> is gone in the new
    // paragraph.
    Read("a<SUB>b</SUB>c<SUP>d<P>e");
    EXPECT_EQ(Paragraph(0).FontRuns[1]->ScriptPos, TScriptPosition::Subscript);
    EXPECT_EQ(FontOf(0, 1).SizeAt12, 9);
    EXPECT_EQ(Paragraph(0).FontRuns[3]->ScriptPos, TScriptPosition::Superscript);
    EXPECT_EQ(Paragraph(2).FontRuns[0]->ScriptPos, TScriptPosition::Normal);  // ends at P
    Read("<SUP>d<P>e<B>f");  // and stays ended for the new paragraph's next font
    EXPECT_EQ(Paragraph(2).FontRuns.Last()->ScriptPos, TScriptPosition::Normal);
    EXPECT_EQ(Paragraph(2).FontRuns.Last()->Font.SizeAt12, 12);
}

// STRIKE and S strike through as U underlines: one flag that the first end tag clears, kept
// across paragraphs, and in PRE too.
TEST_F(BuilderTest, StrikeAndSStrikeThrough) {
    EXPECT_EQ(Read("a<STRIKE>b</STRIKE>c<s>d</s>e"), (Blocks{"P:a/b/c/d/e"}));
    for (std::size_t run : {1, 3}) EXPECT_EQ(FontOf(0, run).Style(), platform::fsStrikeOut) << run;
    for (std::size_t run : {0, 2, 4}) EXPECT_EQ(FontOf(0, run).Style(), 0) << run;
    // STRIKE inside S sets the flag already set. The first end tag clears strike only, leaving the
    // underline.
    Read("<U><S>a<STRIKE>b</S>c<P>d");
    EXPECT_EQ(FontOf(0, 1).Style(), platform::fsUnderline | platform::fsStrikeOut);
    EXPECT_EQ(FontOf(0, 2).Style(), platform::fsUnderline);  // the first end tag ended both
    // The strike flag survives the new paragraph.
    Read("<S>a<P>b");
    EXPECT_EQ(FontOf(2).Style(), platform::fsStrikeOut);
    // In PRE the flag works run by run the same way; the leading empty paragraph comes before the
    // PRE line.
    EXPECT_EQ(Read("<PRE>a<STRIKE>b</STRIKE>c</PRE>"), (Blocks{"P:", "PRE:a/b/c"}));
    EXPECT_EQ(FontOf(1, 1).Style(), platform::fsStrikeOut);
    EXPECT_EQ(FontOf(1, 2).Style(), 0);
}

TEST_F(BuilderTest, FontSizesFollowTheTablesAndTheBaseSize) {
    // Traces from a base of 3, where SIZE=3 would give 12. +1 reaches size 4, which gives 14, and
    // BASEFONT 5 then -1 also reaches 4. Both 9 and +9 stop at the top size, 36. Three SMALLs stop
    // at the bottom size, 8. H with no number behaves like H4 at 12.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"<FONT SIZE=+1>x", 14},
        {"<BASEFONT SIZE=5><FONT SIZE=-1>x", 14},
        {"<FONT SIZE=9>x", 36},
        {"<FONT SIZE=+9>x", 36},
        {"<FONT SIZE=1>x", 8},
        {"<BIG>x", 14},
        {"<FONT SIZE=7><BIG>x", 36},
        {"<SMALL><SMALL><SMALL>x", 8},
        {"<TT>x", 10},
        {"<H1>x", 24},
        {"<H>x", 12},
        {"<H4>x", 12},
    };
    for (const auto& [html, size] : cases) {
        Read(html);
        // The last block's last run is measured, so the blocks a heading adds do not change which
        // text is checked.
        const TSection& last = Paragraph(FDocument.Count() - 1);
        EXPECT_EQ(last.FontRuns.Last()->Font.SizeAt12, size) << html;
    }
    // H2 puts a heading space before and after its paragraph. Its text is bold at 18, and the text
    // after it is back to 12.
    Read("<H2>x</H2>y");
    EXPECT_EQ(Describe(), (Blocks{"P:", "HS2", "P:x", "HS2", "P:y"}));
    EXPECT_TRUE(FontOf(2).Style() & platform::fsBold);
    EXPECT_EQ(FontOf(2).SizeAt12, 18);
    EXPECT_EQ(FontOf(4).SizeAt12, 12);
    // TT switches to the fixed face given to SetDefaults, and </TT> ends it.
    Read("<TT>a</TT>b");
    EXPECT_TRUE(FontOf(0, 0).FixedPitch);
    EXPECT_EQ(FontOf(0, 0).Name(), "Courier New");
    EXPECT_FALSE(FontOf(0, 1).FixedPitch);
}

TEST_F(BuilderTest, EndTagsPopWhatIsOnTopAndTheBaseFontStays) {
    // </TT> does not match the open FONT yet pops it, so b is back at 12. The second </TT> finds
    // only the base font, which is never popped, so c stays at 12.
    Read("<FONT SIZE=5>a</TT>b</TT>c");
    EXPECT_EQ(FontOf(0, 0).SizeAt12, 18);
    EXPECT_EQ(FontOf(0, 1).SizeAt12, 12);
    EXPECT_EQ(FontOf(0, 2).SizeAt12, 12);
    // SIZE=2 then BIG gives 12. The first </BIG> pops BIG back to 10, and the second pops the FONT
    // back to 12.
    Read("<FONT SIZE=2><BIG>a</BIG>b</BIG>c");  // BIG at 36 pushes nothing
    EXPECT_EQ(FontOf(0, 0).SizeAt12, 12);
    EXPECT_EQ(FontOf(0, 1).SizeAt12, 10);
    EXPECT_EQ(FontOf(0, 2).SizeAt12, 12);
    Read("<FONT COLOR=red FACE=Arial>a");
    EXPECT_EQ(FontOf(0).Color(), platform::kClRed);
    EXPECT_EQ(FontOf(0).Name(), "Arial");
}

TEST_F(BuilderTest, LinksUnderlineAndColourTheirTextAndAnchorsNameParagraphs) {
    // The anchor name is upper-cased and stored against the paragraph holding it. The link run is
    // underlined in the default link colour and carries URL and target, while the run after </A>
    // carries neither.
    Read("<A NAME=top>x <A HREF=\"b.htm\" TARGET=main>link</A> y");
    ASSERT_EQ(FNames.Count(), 1);
    EXPECT_EQ(FNames.Strings(0), "TOP");
    EXPECT_EQ(FNames.Objects(0), FDocument[0]);
    const TSection& text = Paragraph(0);
    ASSERT_EQ(text.FontRuns.Count(), 3u);
    EXPECT_EQ(text.FontRuns[1]->Link.Url, "b.htm");
    EXPECT_EQ(text.FontRuns[1]->Link.Target, "main");
    EXPECT_TRUE(text.FontRuns[1]->Font.Style() & platform::fsUnderline);
    EXPECT_EQ(text.FontRuns[1]->Font.Color(), platform::kClBlue);
    EXPECT_TRUE(text.FontRuns[2]->Link.Url.empty());
    EXPECT_FALSE(text.FontRuns[2]->Font.Style() & platform::fsUnderline);
    Read("<A HREF=x>a<P>b</A>c");
    EXPECT_EQ(Paragraph(2).FontRuns[0]->Link.Url, "x");  // a link goes on into the next paragraph
}

TEST_F(BuilderTest, TheHeadGivesTitleBaseAndColours) {
    // The title's entity is decoded and its two spaces collapse to one. Each BODY colour carries
    // kPaletteRelative, and ColorToRGB gives plain white back for the text font.
    Read(
        "<HTML><HEAD><TITLE>A &amp;  b</TITLE><BASE HREF=\"http://x/\" TARGET=t></HEAD>\r\n"
        "<BODY BGCOLOR=navy TEXT=white LINK=yellow BACKGROUND=\"bg.gif\">text</BODY>");
    EXPECT_EQ(DocumentTitle(), "A & b");
    EXPECT_EQ(DocumentBase(), "http://x/");
    EXPECT_EQ(DocumentBaseTarget(), "t");
    EXPECT_EQ(FDocument.BackgroundColor, platform::kClNavy | platform::kPaletteRelative);
    EXPECT_EQ(FDocument.BaseFontColor, platform::kClWhite | platform::kPaletteRelative);
    EXPECT_EQ(FDocument.BaseLinkColor, platform::kClYellow | platform::kPaletteRelative);
    EXPECT_EQ(FDocument.BackgroundImageName, "bg.gif");
    EXPECT_EQ(Describe(), (Blocks{"P:text"}));  // the white space before BODY is dropped
    EXPECT_EQ(platform::ColorToRGB(FontOf(0).Color()), platform::kClWhite);
}

TEST_F(BuilderTest, AnAnchorBeforeTheBodyMovesToTheBodysParagraph) {
    // The name is stored against the body's first paragraph, the only block, rather than against
    // anything before BODY.
    Read("<A NAME=early><BODY>text");
    ASSERT_EQ(FNames.Count(), 1);
    EXPECT_EQ(FNames.Objects(0), FDocument[0]);
}

TEST_F(BuilderTest, PreformattedTextIsALineABlock) {
    // Each PRE line is its own paragraph, and the newline right after <PRE> gives a line holding
    // one space. "<" and "b" take columns 0 and 1, so the tab adds six spaces to reach column 8.
    EXPECT_EQ(Read("<PRE>\nx  y\n&lt;<B>b</B>\tz</PRE>after"),
              (Blocks{"P:", "PRE: ", "PRE:x  y", "PRE:</b/      z", "P:after"}));  // tab to 8
    EXPECT_TRUE(FontOf(3, 1).Style() & platform::fsBold);
    EXPECT_TRUE(FontOf(1).FixedPitch);
    // A BR followed by a newline ends one line, not two.
    EXPECT_EQ(Read("<PRE>a<BR>\nb</PRE>"), (Blocks{"P:", "PRE:a", "PRE:b"}));
}

// A tab in PRE goes on to the next multiple of eight columns of its line, whatever came before
// it on the line (text handed over at a tag or at 200 characters, an entity); outside PRE, and
// written as a reference, it is one space.
TEST_F(BuilderTest, TabsInPreAdvanceToTheNextMultipleOfEightColumns) {
    const std::string longLine(205, 'x');
    // Traces: "abc" ends at column 3, so the first tab adds 5 spaces; x then ends at 9, so the
    // second adds 7. Eight letters are followed by 8 and then 8 more. 205 x's need 3 spaces to
    // reach 208. The entity and the bold run count one column each.
    const std::pair<std::string, Blocks> cases[] = {
        {"<PRE>\tx</PRE>", {"P:", "PRE:        x"}},
        {"<PRE>abc\tx\ty</PRE>", {"P:", "PRE:abc     x       y"}},
        {"<PRE>abcdefgh\t\tx</PRE>", {"P:", "PRE:abcdefgh                x"}},
        {"<PRE>&lt;\tx</PRE>", {"P:", "PRE:<       x"}},
        {"<PRE>ab<B>c</B>\tx</PRE>", {"P:", "PRE:ab/c/     x"}},
        {"<PRE>abc\n\tx<BR>a\tx</PRE>", {"P:", "PRE:abc", "PRE:        x", "PRE:a       x"}},
        {"<PRE>" + longLine + "\tx</PRE>", {"P:", "PRE:" + longLine + "   x"}},
        {"<PRE>a&#9;x</PRE>", {"P:", "PRE:a x"}},
        {"a\tb", {"P:a b"}},
    };
    for (const auto& [html, blocks] : cases) EXPECT_EQ(Read(html), blocks) << html;
    // The text is "a" then a tab, one column in, so seven spaces reach column 8.
    Read("<PRE><A HREF=u\tNAME=n>a</A>\tx</PRE>");  // in a tag a tab still parts attributes
    ASSERT_EQ(FNames.Count(), 1);
    EXPECT_EQ(FNames.Strings(0), "N");
    EXPECT_EQ(Paragraph(1).Text, "a       x");
    // Two columns in, the tab adds six. Plain text gives a leading empty paragraph and a trailing
    // line holding one space.
    platform::StringList lines;
    lines.Add("ab\tx");
    FDocument.Clear();
    ParseTextStrings(FDocument, FNames, lines);
    EXPECT_EQ(Describe(), (Blocks{"P:", "PRE:ab      x", "PRE: "}));
}

TEST_F(BuilderTest, PlainTextKeepsMarkupButLosesComments) {
    platform::StringList lines;
    lines.Add("<B>&amp; x<!-- gone -->y");
    lines.Add("");
    ParseTextStrings(FDocument, FNames, lines);
    // Markup and the entity stay as written and only the comment is removed, so x and y meet. The
    // empty second line and the end each give a paragraph holding one space.
    EXPECT_EQ(Describe(), (Blocks{"P:", "PRE:<B>&amp; xy", "PRE: ", "PRE: "}));
}

TEST_F(BuilderTest, TheEntryPointsHandAnOpenCommentOnOrKeepItToThemselves) {
    const std::string html = "a<P>b<!-- open";
    // ParseHtmlBuffer is called without Read, on the fixture's fresh document.
    EXPECT_THROW(ParseHtmlBuffer(FDocument, FNames, html.data(), html.size()), EParseError);
    // All built so far is kept; "b", read when the comment opened, is not.
    EXPECT_EQ(Describe(), (Blocks{"P:a", "PS"}));
}

TEST_F(BuilderTest, DeepNestingIsCutAndKeepsTheDocument) {
    // 100000 nested CENTERs; the builder is expected to cut the nesting, keep "deep" in some
    // paragraph and end on an empty one.
    std::string html;
    for (int i = 0; i < 100000; ++i) html += "<CENTER>";
    html += "deep";
    std::string fonts;
    // Each of the 100000 steps opens a FONT +1 and a B; all of it is expected to leave "x" as the
    // only block.
    for (int i = 0; i < 100000; ++i) fonts += "<FONT SIZE=+1><B>";
    fonts += "x";
    Read(html);
    ASSERT_GT(FDocument.Count(), 0u);
    EXPECT_EQ(Paragraph(FDocument.Count() - 1).Text, "");
    bool found = false;
    for (std::size_t i = 0; i < FDocument.Count(); ++i)
        found = found || Paragraph(i).Text == "deep";
    EXPECT_TRUE(found);
    EXPECT_EQ(Read(fonts), (Blocks{"P:x"}));
    EXPECT_EQ(FontOf(0).SizeAt12, 14);  // +1 is relative to the base size, not the font
}

}  // namespace
