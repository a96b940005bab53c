// Cells and the document: layout of the blocks, failures, positions, selection, copies.
#include "DocumentFixture.h"
#include "HTMLUn2/SelTextCount.h"
#include "platform/dialogs/ScriptedDialogs.h"

namespace {

// A block whose layout fails, as a table with too many columns does.
class FailingBlock : public TSectionBase {
  public:
    // Copies stay failing blocks, so a duplicated document fails at the same place.
    std::unique_ptr<TSectionBase> Duplicate(TSectionList&) const override {
        return std::make_unique<FailingBlock>();
    }
    TBlockSize Arrange(platform::Canvas&, const TLayoutBox&, IndentManager&,
                       std::int32_t) override {
        // Thrown on every layout; the document shows this message once in an Ok box and removes
        // the block, as the test below checks.
        throw EProcessError("Table has too many Columns");
    }
};

// A block whose layout fails with an error no cell handles.
class BrokenBlock : public TSectionBase {
  public:
    std::unique_ptr<TSectionBase> Duplicate(TSectionList&) const override {
        return std::make_unique<BrokenBlock>();
    }
    TBlockSize Arrange(platform::Canvas&, const TLayoutBox&, IndentManager&,
                       std::int32_t) override {
        // Escapes Arrange to the caller, which the test below expects with EXPECT_THROW.
        throw std::runtime_error("out of order");
    }
};

// What copying the selection would give, as text.
class TextRecorder : public SelTextCount {
  public:
    // The base keeps its count; only a non-null buffer is appended to Text.
    void AddText(const char* buffer, int length) override {
        SelTextCount::AddText(buffer, length);
        if (buffer) Text.append(buffer, static_cast<std::size_t>(length));
    }
    std::string Text;
};

// With no blocks, lookups report nothing: no block at any height, -1 from a search, 0 for the top
// of any index and 0 selected even with a range set.
TEST_F(LayoutTest, AnEmptyDocumentHasNothingToFind) {
    EXPECT_EQ(Arrange(600), 0);
    EXPECT_EQ(FDocument.SectionAtY(0).Block, nullptr);
    EXPECT_EQ(FDocument.SearchText(0, "a", true), -1);
    FDocument.SelStart = 0;
    FDocument.SelEnd = 5;
    EXPECT_EQ(FDocument.SelectedLength(), 0);
    EXPECT_EQ(FDocument.SectionTopY(3), 0);
}

TEST_F(LayoutTest, ABlockWhoseLayoutFailsIsReportedOnceAndDropped) {
    // The scripted dialogs record message boxes instead of showing them, so the test can read them
    // from script->Boxes.
    platform::ScopedScriptedDialogs script;
    platform::StringList names;
    FDocument.NameList = &names;
    Paragraph("before");
    names.AddObject("GONE", &Add<FailingBlock>());  // no name may outlive its block
    TSection& after = Paragraph("after");
    names.AddObject("AFTER", &after);
    // Two paragraphs of one 18-pixel line each make 36, with nothing left by the failed block.
    EXPECT_EQ(Arrange(600), 36);
    ASSERT_EQ(script->Boxes.size(), 1u);
    EXPECT_EQ(script->Boxes[0].Text, "Table has too many Columns");
    EXPECT_EQ(script->Boxes[0].Buttons, platform::MsgButtons::Ok);
    EXPECT_EQ(FDocument.Count(), 2u);
    EXPECT_EQ(after.Top, 18);
    // The failed block adds no height and no characters: after starts at 18 and after the six
    // characters of "before".
    EXPECT_EQ(after.FirstChar, 6);
    // The name that pointed at the dropped block is gone from NameList; only AFTER remains.
    ASSERT_EQ(names.Count(), 1);
    EXPECT_EQ(names.Strings(0), "AFTER");
}

TEST_F(LayoutTest, BlocksAreFoundByHeightAndTheirTopsByIndex) {
    Paragraph("one");
    Add<TParagraphSpace>();  // 14
    Paragraph("two");
    Arrange(600);
    // Heights: "one" covers 0 to 17, the spacing block 18 to 31 and "two" 32 to 49, so 50 lies
    // below the document.
    EXPECT_EQ(FDocument.SectionAtY(17).Block, FDocument[0]);
    EXPECT_EQ(FDocument.SectionAtY(18).Block, FDocument[1]);
    EXPECT_EQ(FDocument.SectionAtY(18).Top, 18);
    EXPECT_EQ(FDocument.SectionAtY(32).Block, FDocument[2]);
    EXPECT_EQ(FDocument.SectionAtY(32).Index, 2);
    EXPECT_EQ(FDocument.SectionAtY(50).Block, nullptr);
    // The top of the block at an index; an index past the end gives the last block's.
    const std::pair<std::int32_t, std::int32_t> tops[] = {
        {0, 0}, {1, 18}, {2, 32}, {3, 32}, {9, 32}};
    for (const auto& [blockIndex, y] : tops) EXPECT_EQ(FDocument.SectionTopY(blockIndex), y);
}

TEST_F(LayoutTest, LineTopsAreFoundWithinParagraphs) {
    Paragraph("aaa bbb ccc");  // three lines of 18 at width 32
    Arrange(32);
    // At width 32 four characters of 8 fit, so each word gets its own 18-pixel line; 40 falls in
    // the third line, 36 to 53, and 54 is past the paragraph.
    const TBlockAt at = FDocument.LineTopAtY(40);
    EXPECT_EQ(at.Block, FDocument[0]);
    EXPECT_EQ(at.Top, 36);
    EXPECT_EQ(FDocument.LineTopAtY(54).Block, nullptr);
}

TEST_F(LayoutTest, TheSelectionCountsItsTextAndALineEndPerLineAndSpacingBlock) {
    Paragraph("abc");
    Add<TParagraphSpace>();
    Paragraph("def");
    Arrange(600);
    FDocument.SelStart = 1;
    FDocument.SelEnd = 5;
    EXPECT_EQ(FDocument.SelectedLength(), 2 + 2 + 2 + 2);  // "bc", CR LF, CR LF, "de"
    TextRecorder recorder;
    FDocument.TextSink = &recorder;
    FDocument.CollectSelectedText();
    // Unhooks the local recorder so the document keeps no pointer to it.
    FDocument.TextSink = nullptr;
    EXPECT_EQ(recorder.Text, "bc\r\n\r\nde");
    FDocument.SelStart = FDocument.SelEnd = 5;
    EXPECT_EQ(FDocument.SelectedLength(), 0);
}

TEST_F(LayoutTest, CopiedTextEndsEveryWrappedLineAndIndentsListLines) {
    Paragraph("aaa bbb ccc", TAlignment::Left, 1);  // indented 35: three spaces a line
    // The width leaves 32 pixels after the indent, one word a line.
    Arrange(35 + 32);
    FDocument.SelStart = 0;
    FDocument.SelEnd = 11;
    TextRecorder recorder;
    FDocument.TextSink = &recorder;
    FDocument.CollectSelectedText();
    FDocument.TextSink = nullptr;
    EXPECT_EQ(recorder.Text, "   aaa \r\n   bbb \r\n   ccc\r\n");
    // Three lines of three indent spaces, eleven characters and three CR LF pairs: 9 + 11 + 6 =
    // 26.
    EXPECT_EQ(recorder.Terminate(), 3 * 3 + 11 + 3 * 2);
}

TEST_F(LayoutTest, NothingIsPaintedOrFoundBeforeALayout) {
    Paragraph("text");
    // Before the first Arrange nothing is painted, no link or character is found and a search
    // gives -1.
    EXPECT_TRUE(Paint().empty());
    std::unique_ptr<TUrlTarget> link;
    EXPECT_FALSE(FDocument.LinkAt(FCanvas, 1, 1, link));
    EXPECT_EQ(FDocument.CharAtPoint(FCanvas, 1, 1).Position, -1);
    EXPECT_EQ(FDocument.SearchText(0, "t", true), -1);
    Arrange(600);
    EXPECT_EQ(FDocument.SearchText(0, "t", true), 0);
    Paragraph("more");  // added after the layout: the layout is stale until the next one
    EXPECT_TRUE(Paint().empty());
    Arrange(600);
    Add<BrokenBlock>();  // a layout that fails part-way leaves nothing to paint either
    // The exception passes out of Arrange, and the layout before it no longer counts: nothing
    // paints and the earlier hit for "t" is gone.
    EXPECT_THROW(Arrange(600), std::runtime_error);
    EXPECT_TRUE(Paint().empty());
    EXPECT_EQ(FDocument.SearchText(0, "t", true), -1);
}

TEST_F(LayoutTest, APrintingCopyLaysOutAsItsSource) {
    TSection& text = Paragraph("aaa ");
    TUrlTarget link;
    link.Url = "x.htm";
    text.ChangeLink(HrefSy, FDocument, &link, Font(18));
    text.AppendText("bbb ccc ddd");
    text.AddImage(*Attributes({{SrcSy, "40x30"}, {AlignSy, "left"}}));
    text.AppendText(" eee");
    Add<THorzLine>(*Attributes({{SizeSy, "4"}}));
    Add<TParagraphSpace>();
    Paragraph("fff", TAlignment::Right);
    FDocument.SelStart = 2;
    FDocument.SelEnd = 9;
    Arrange(100);
    // The copy has no image cache; laid out at the same width it must match the source block for
    // block and line for line.
    const std::unique_ptr<TSectionList> copy = FDocument.Duplicate();
    EXPECT_EQ(copy->ImageCache, nullptr);
    EXPECT_EQ(copy->Arrange(FCanvas, {0, 0, 100}, 0).Height, Arrange(100));
    ASSERT_EQ(copy->Count(), FDocument.Count());
    for (std::size_t i = 0; i < FDocument.Count(); ++i) {
        EXPECT_EQ((*copy)[i]->Height, FDocument[i]->Height) << i;
        EXPECT_EQ((*copy)[i]->FirstChar, FDocument[i]->FirstChar) << i;
        const auto* original = dynamic_cast<const TSection*>(FDocument[i]);
        const auto* copied = dynamic_cast<const TSection*>((*copy)[i]);
        ASSERT_EQ(original == nullptr, copied == nullptr) << i;
        if (!original) continue;
        ASSERT_EQ(copied->Lines.size(), original->Lines.size()) << i;
        for (std::size_t l = 0; l < original->Lines.size(); ++l) {
            EXPECT_EQ(copied->Lines[l].StartX, original->Lines[l].StartX) << i << " " << l;
            EXPECT_EQ(copied->Lines[l].CharCount, original->Lines[l].CharCount) << i << " " << l;
            EXPECT_EQ(copied->Lines[l].FullHeight, original->Lines[l].FullHeight) << i << " " << l;
        }
    }
    // The copy's pictures are the source's, fetched once.
    const auto& image = *dynamic_cast<const TSection&>(*(*copy)[0]).InlineImages[0];
    // The picture pointers are compared, not the bitmaps' contents.
    EXPECT_EQ(image.Picture, text.InlineImages[0]->Picture);
    // The lambda clears the recorded calls before painting the copy, so the two lists compared
    // hold only the source's and only the copy's drawing.
    EXPECT_EQ(Paint(100), [&] {
        FCanvas.Calls.clear();
        copy->Paint(FCanvas, {0, 0, 100, 1000}, 100, 0, 0);
        return FCanvas.Drawing();
    }());
}

}  // namespace
