/*
 * Checks how fonts follow the document and how a paragraph splits its text into font runs. A
 * TMyFont keeps its size as given at base 12 (SizeAt12) and derives its point size from the
 * document's BaseFontSize, so ApplyDefaults and new defaults can rescale it without losing the
 * HTML size. Each TFontObj run starts at a character index, carries a link and a script position,
 * and reads its line, cell and descent metrics again whenever its font changes. TSection builds
 * the runs through ChangeFont and ChangeLink, folding changes that come before any new text into
 * one run, and TFontList finds the run holding a given index.
 */
#include <array>

#include "DocumentFixture.h"
#include "Htmlsubs/Fonts.h"

using model::Link;
using platform::fsBold;
using platform::fsItalic;
using platform::fsUnderline;
using platform::kClBlue;
using platform::kClGreen;
using platform::kClPurple;
using platform::kClRed;
using platform::kPaletteRelative;

using FontsTest = model::DocumentTest;

// Point size is SizeAt12 times the base over 12, with a half rounded up: base 10 and size 9 give
// 90 / 12 = 7.5, so 8; base 7 and 30 give 17.5, so 18; base 20 and 7 give 11.67, so 12.
TEST_F(FontsTest, HtmlSizesFollowTheBaseSizeRoundedAsMulDivRounds) {
    struct Case {
        // Base is the document's base size, SizeAt12 the size as given for base 12, Points the
        // size the font should report.
        int Base, SizeAt12, Points;
    };
    const Case cases[] = {
        {12, 8, 8},  {12, 36, 36}, {10, 9, 8},  // 7.5: a half goes up
        {7, 30, 18},                            // 17.5
        {20, 7, 12},                            // 11.67
    };
    for (const Case& c : cases) {
        FDocument.BaseFontSize = c.Base;
        TMyFont font;
        font.SetHtmlSize(FDocument, c.SizeAt12);
        // SetHtmlSize stores the size at 12 unchanged; only Size() depends on the base, so a later
        // base change can rescale from it.
        EXPECT_EQ(font.SizeAt12, c.SizeAt12);
        EXPECT_EQ(font.Size(), c.Points) << c.Base << " " << c.SizeAt12;
    }
    // HTML sizes 1 to 7 of both faces at base 10.
    FDocument.BaseFontSize = 10;
    const std::array<int, 7> proportional = {7, 8, 10, 12, 15, 20, 30};
    const std::array<int, 7> fixed = {6, 7, 8, 10, 13, 17, 25};
    // Both tables are read from index 1 to 7, one entry per HTML size; the fixed face comes out
    // smaller at every step.
    for (std::size_t size = 1; size <= 7; ++size) {
        TMyFont font;
        font.SetHtmlSize(FDocument, kFontSizes[size]);
        EXPECT_EQ(font.Size(), proportional[size - 1]) << size;
        font.SetHtmlSize(FDocument, kFixedFontSizes[size]);
        EXPECT_EQ(font.Size(), fixed[size - 1]) << size;
    }
}

// ApplyDefaults takes face, charset and size from the document but keeps the font's style and its
// SizeAt12.
TEST_F(FontsTest, DefaultsGiveFaceCharsetSizeAndPaletteColourAndKeepTheStyle) {
    FDocument.SetDefaults("Times", "Mono", 10, kClGreen, kClPurple, platform::kClWhite);
    FDocument.Charset = 204;
    TMyFont font;
    font.SizeAt12 = 14;
    font.SetName("Wingdings");
    font.SetStyle(fsBold | fsItalic);
    // The colour passed in wins over the document's text colour and comes back marked
    // palette-relative; the name set just before is replaced by the document's face.
    font.ApplyDefaults(FDocument, kClRed);
    EXPECT_EQ(font.Name(), "Times");
    EXPECT_EQ(font.Charset(), 204);
    EXPECT_EQ(font.Size(), 12);  // 11.67
    EXPECT_EQ(font.Color(), kClRed | kPaletteRelative);
    EXPECT_EQ(font.Style(), fsBold | fsItalic);
    // SizeAt12 stays 14, so a later base change rescales from the HTML size and not from the
    // rounded 12.
    EXPECT_EQ(font.SizeAt12, 14);
    // A fixed-pitch font takes the second face given to SetDefaults instead.
    font.FixedPitch = true;
    font.ApplyDefaults(FDocument, kClRed);
    EXPECT_EQ(font.Name(), "Mono");
}

// LineHeight is the cell height plus the leading: 16 + 2 at 12 points, 13 + 1 at 10 and 32 + 4 at
// 24.
TEST_F(FontsTest, RunsReadTheScreenMetricsAtEveryChangeOfTheirFont) {
    TFontObj run(Font(), 0);
    EXPECT_EQ(run.LineHeight, 18);
    EXPECT_EQ(run.CellHeight, 16);
    EXPECT_EQ(run.DescentPx, 4);
    EXPECT_EQ(run.OverhangPx, 0);
    // Setting the size on run.Font is enough: the run reads its metrics again with no call on the
    // run itself.
    run.Font.SetSize(10);
    EXPECT_EQ(run.LineHeight, 14);
    EXPECT_EQ(run.CellHeight, 13);
    EXPECT_EQ(run.DescentPx, 3);
    // Assigning a whole TMyFont counts as a change too and refreshes all three metrics.
    run.Font.Assign(Font(24));  // 32 high, descent 8, leading 4
    EXPECT_EQ(run.LineHeight, 36);
    EXPECT_EQ(run.CellHeight, 32);
    EXPECT_EQ(run.DescentPx, 8);
}

// Duplicate gives an independent run: its font, link and script position are copies, and its
// metrics then follow only its own font.
TEST_F(FontsTest, ACopiedRunHasItsOwnFontLinkAndMetrics) {
    TMyFont font = Font(9);
    font.FixedPitch = true;
    font.SetStyle(fsUnderline);
    TFontObj source(font, 7);
    source.ScriptPos = TScriptPosition::Superscript;
    source.Link.Url = "a.htm";
    source.Link.Target = "main";
    const std::unique_ptr<TFontObj> copy = source.Duplicate();
    EXPECT_EQ(copy->StartIndex, 7);
    EXPECT_EQ(copy->ScriptPos, TScriptPosition::Superscript);
    EXPECT_EQ(copy->Font.SizeAt12, 9);
    EXPECT_TRUE(copy->Font.FixedPitch);
    EXPECT_EQ(copy->Font.Style(), fsUnderline);
    // A 9-point font gives a line of 13, read for the copy rather than left unset.
    EXPECT_EQ(copy->LineHeight, 13);
    EXPECT_EQ(copy->Link.Url, "a.htm");
    EXPECT_EQ(copy->Link.Target, "main");
    // Growing the copy to 24 points changes its line to 36 and leaves the source's font and line
    // untouched.
    copy->Font.SetSize(24);
    EXPECT_EQ(copy->LineHeight, 36);
    EXPECT_EQ(source.LineHeight, 13);
    EXPECT_EQ(source.Font.Size(), 9);
    // A plain font brings only its own attributes.
    platform::Font plain;
    plain.SetSize(30);
    // SizeAt12 stays 9 and FixedPitch stays set although the size is now 30; the line of 45 shows
    // the metrics follow the assigned size.
    copy->Font.Assign(plain);
    EXPECT_EQ(copy->Font.SizeAt12, 9);
    EXPECT_TRUE(copy->Font.FixedPitch);
    EXPECT_EQ(copy->LineHeight, 45);
}

// The constructor makes run 0 at index 0 from the given font, style and link, but leaves its
// script Normal; the marker font takes the same bold style at 12 points.
TEST_F(FontsTest, TheFirstRunTakesTheStyleAndLinkButNoScript) {
    const TUrlTarget link = Link("a.htm", "main");
    TSection paragraph(0, Font(), &link, TAlignment::Left,
                       TTextStyle{fsBold, TScriptPosition::Subscript});
    ASSERT_EQ(paragraph.FontRuns.Count(), 1u);
    const TFontObj& run = *paragraph.FontRuns[0];
    EXPECT_EQ(run.StartIndex, 0);
    EXPECT_EQ(run.Font.Style(), fsBold);
    EXPECT_EQ(run.ScriptPos, TScriptPosition::Normal);
    EXPECT_EQ(run.LineHeight, 18);
    EXPECT_EQ(run.Link.Url, "a.htm");
    EXPECT_EQ(run.Link.Target, "main");
    EXPECT_EQ(paragraph.MarkerFont.Style(), fsBold);
    EXPECT_EQ(paragraph.MarkerFont.Size(), 12);
}

// ChangeFont with no text since the last run replaces that run's font instead of adding a run, so
// two changes after "ab" leave a single run at index 2 with the later size of 24 and a line of 36.
TEST_F(FontsTest, FontChangesWithoutTextBetweenMakeOneRunAndALinkGoesOnUntilEnded) {
    const TUrlTarget first = Link("a.htm");
    TSection& paragraph = Paragraph("ab", TAlignment::Left, 0, &first);
    paragraph.ChangeFont(FDocument, Font(18));
    paragraph.ChangeFont(FDocument, Font(24));
    const TFontList& runs = paragraph.FontRuns;
    ASSERT_EQ(runs.Count(), 2u);
    EXPECT_EQ(runs[1]->StartIndex, 2);
    EXPECT_EQ(runs[1]->Font.Size(), 24);
    EXPECT_EQ(runs[1]->LineHeight, 36);
    // The open link is copied into each run made while it lasts.
    EXPECT_EQ(runs[1]->Link.Url, "a.htm");
    paragraph.AppendText("cd");
    paragraph.ChangeLink(AltSy, FDocument, nullptr, Font());  // any code but HREF ends it
    // Ending the link is a change of its own: the new run starts at 4 with an empty URL.
    ASSERT_EQ(runs.Count(), 3u);
    EXPECT_EQ(runs[2]->StartIndex, 4);
    EXPECT_EQ(runs[2]->Link.Url, "");
    paragraph.AppendText("ef");
    paragraph.ChangeFont(FDocument, Font(14));
    ASSERT_EQ(runs.Count(), 4u);
    // Runs made after the link ended stay outside it.
    EXPECT_EQ(runs[3]->Link.Url, "");
    // A link opened before any text takes the run just made.
    const TUrlTarget next = Link("b.htm", "frame");
    // With no text after the run at 6, the link and its font go into that same run: the count
    // stays 4 and the size becomes Font()'s 12.
    paragraph.ChangeLink(HrefSy, FDocument, &next, Font());
    ASSERT_EQ(runs.Count(), 4u);
    EXPECT_EQ(runs[3]->Font.Size(), 12);
    EXPECT_EQ(runs[3]->Link.Url, "b.htm");
    EXPECT_EQ(runs[3]->Link.Target, "frame");
    paragraph.AppendText("g");
    // A font change inside the link carries its URL and target into the new run.
    paragraph.ChangeFont(FDocument, Font());
    ASSERT_EQ(runs.Count(), 5u);
    EXPECT_EQ(runs[4]->Link.Url, "b.htm");
    EXPECT_EQ(runs[4]->Link.Target, "frame");
}

// A script position shrinks SizeAt12 to three quarters, rounded as above (14 gives 10.5, so 11);
// ScriptOffset moves a subscript down by half the descent plus one and a superscript up by a third
// of the line, and leaves Normal at 0.
TEST_F(FontsTest, ScriptsAreThreeQuartersOfTheSizeAndShiftedFromTheBaseline) {
    using enum TScriptPosition;
    struct Case {
        int Base, SizeAt12;
        TScriptPosition Position;
        // ScriptSizeAt12 is the run's shrunk size at 12, Points its size at the case's base,
        // Offset the pixels from the baseline, negative meaning up.
        int ScriptSizeAt12, Points, Offset;
    };
    const Case cases[] = {
        {12, 12, Subscript, 9, 9, 2},        // 12 high, descent 3: 3 div 2 + 1
        {12, 12, Superscript, 9, 9, -4},     // a line of 13: 13 div 3 up
        {10, 12, Subscript, 9, 8, 2},        // 7.5 points; 11 high, descent 2
        {10, 12, Superscript, 9, 8, -4},     // a line of 12
        {12, 36, Superscript, 27, 27, -13},  // a line of 40
        {12, 14, Subscript, 11, 11, 2},      // 10.5 sizes at 12; 15 high, descent 3
        {12, 12, Normal, 12, 12, 0},
    };
    for (const Case& c : cases) {
        FDocument.BaseFontSize = c.Base;
        TSection& paragraph = Paragraph("x");
        TMyFont bold = Font(c.SizeAt12);
        bold.SetStyle(fsBold);
        // The style in TTextStyle is added to the font's own bold, giving bold and italic.
        paragraph.ChangeFont(FDocument, bold, TTextStyle{fsItalic, c.Position});
        const TFontObj& run = *paragraph.FontRuns.Last();
        EXPECT_EQ(run.ScriptPos, c.Position);
        EXPECT_EQ(run.Font.SizeAt12, c.ScriptSizeAt12) << c.Base << " " << c.SizeAt12;
        EXPECT_EQ(run.Font.Size(), c.Points) << c.Base << " " << c.SizeAt12;
        EXPECT_EQ(run.Font.Style(), fsBold | fsItalic);
        EXPECT_EQ(run.ScriptOffset(), c.Offset) << c.Base << " " << c.SizeAt12;
        // The script ends with the next change; the size is whole again.
        paragraph.AppendText("y");
        paragraph.ChangeFont(FDocument, Font(c.SizeAt12));
        EXPECT_EQ(paragraph.FontRuns.Last()->Font.SizeAt12, c.SizeAt12);
        EXPECT_EQ(paragraph.FontRuns.Last()->ScriptPos, Normal);
    }
}

// FontObjAt and RunIndexAt pick the last run whose start is at or before the index; RunLength
// counts from the index to the next run's start or, in the last run, to the end it is given.
TEST_F(FontsTest, TheRunAtAnIndexIsTheLastStartingAtOrBeforeIt) {
    TSection& paragraph = Paragraph("abcde");
    paragraph.ChangeFont(FDocument, Font(14));
    paragraph.AppendText("fghij");
    paragraph.ChangeFont(FDocument, Font(18));
    paragraph.AppendText("klmno");
    const TFontList& runs = paragraph.FontRuns;
    struct Case {
        int Index, Run, RunLength;
    };
    // Runs start at 0, 5 and 10: index 3 is in run 0 with 2 characters left before 5, index 14 in
    // run 2 with 1 left before the end of 15, and index 15 has 0.
    const Case cases[] = {{0, 0, 5}, {3, 0, 2},  {4, 0, 1},  {5, 1, 5},
                          {9, 1, 1}, {10, 2, 5}, {14, 2, 1}, {15, 2, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(runs.FontObjAt(c.Index), runs[c.Run]) << c.Index;
        EXPECT_EQ(runs.RunIndexAt(c.Index), static_cast<std::size_t>(c.Run)) << c.Index;
        EXPECT_EQ(runs.RunLength(c.Index, 15), c.RunLength) << c.Index;
    }
    EXPECT_EQ(runs.FontObjAt(1000), runs[2]);  // beyond the last start
    TSection& single = Paragraph("1234567");
    // With one run the length goes to the given end: from 3 to 7 is 4.
    EXPECT_EQ(single.FontRuns.RunLength(0, 7), 7);
    EXPECT_EQ(single.FontRuns.RunLength(3, 7), 4);
    EXPECT_EQ(single.FontRuns.FontObjAt(7), single.FontRuns[0]);
}

// SetDefaults rescales every run from its SizeAt12 to the new base and resets face and colour,
// taking the fixed face for fixed-pitch runs and the link colour for runs in a link, while styles
// and script positions stay.
TEST_F(FontsTest, NewDefaultsRescaleEveryRunKeepItsStyleAndResetFaceAndColour) {
    TSection& paragraph =
        Add(std::make_unique<TSection>(0, Font(), nullptr, TAlignment::Left, TTextStyle{fsBold}));
    paragraph.AppendText("ab");
    TMyFont chosen = Font(18, kClRed);  // FONT FACE and COLOR
    chosen.SetName("Wingdings");
    paragraph.ChangeFont(FDocument, chosen);
    paragraph.AppendText("cd");
    TMyFont fixed = Font(10);
    fixed.FixedPitch = true;
    fixed.SetName("Courier New");
    paragraph.ChangeFont(FDocument, fixed);
    paragraph.AppendText("ef");
    const TUrlTarget link = Link("x.htm");
    paragraph.ChangeLink(HrefSy, FDocument, &link, Font(12, kClBlue));
    paragraph.AppendText("gh");
    paragraph.ChangeFont(FDocument, Font(), TTextStyle{0, TScriptPosition::Subscript});
    paragraph.AppendText("ij");
    // The 18-point run is the tallest and decides the height.
    EXPECT_EQ(Arrange(), 27);  // 18 points: 24 high, leading 3

    FDocument.SetDefaults("Times", "Mono", 10, kClGreen, kClPurple, platform::kClYellow);
    const TFontList& runs = paragraph.FontRuns;
    ASSERT_EQ(runs.Count(), 5u);
    struct Expected {
        int Size;
        const char* Face;
        platform::TColor Colour;
        platform::FontStyles Style;
    };
    // At base 10 the sizes 12, 18, the fixed 10 and the link's 12 become 10, 15, 8.33 so 8, and
    // 10; the face and red chosen for run 1 are gone, and run 3's blue becomes the link colour.
    const Expected expected[] = {
        {10, "Times", kClGreen, fsBold}, {15, "Times", kClGreen, 0}, {8, "Mono", kClGreen, 0},
        {10, "Times", kClPurple, 0},     {8, "Times", kClPurple, 0},  // the subscript, still in the
                                                                      // link: 7.5 points
    };
    for (std::size_t i = 0; i < runs.Count(); ++i) {
        EXPECT_EQ(runs[i]->Font.Size(), expected[i].Size) << i;
        EXPECT_EQ(runs[i]->Font.Name(), expected[i].Face) << i;
        EXPECT_EQ(runs[i]->Font.Color(), expected[i].Colour | kPaletteRelative) << i;
        EXPECT_EQ(runs[i]->Font.Style(), expected[i].Style) << i;
    }
    EXPECT_EQ(runs[4]->ScriptPos, TScriptPosition::Subscript);
    // Run 0 at 10 points has the line of 14 a 10-point font gives, so its metrics were read again.
    EXPECT_EQ(runs[0]->LineHeight, 14);
    // The marker font is rescaled and recoloured like the runs and keeps its bold.
    EXPECT_EQ(paragraph.MarkerFont.Size(), 10);
    EXPECT_EQ(paragraph.MarkerFont.Name(), "Times");
    EXPECT_EQ(paragraph.MarkerFont.Color(), kClGreen | kPaletteRelative);
    EXPECT_EQ(paragraph.MarkerFont.Style(), fsBold);
    EXPECT_EQ(Arrange(), 22);  // 15 points: 20 high, leading 2
}
