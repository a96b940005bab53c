// The builder's lists, tables, maps and scripts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Htmlsubs/ListItems.h"
#include "Htmlsubs/Table.h"
#include "Readhtml/Builder.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/draw/ScreenCanvas.h"

namespace {

// Fixture that parses HTML into a fresh document and reduces tables, cells and list items to
// strings or vectors that the tests compare against expected values.
class StructureTest : public ::testing::Test {
  protected:
    StructureTest() {
        // These arguments are the defaults every document read by this fixture starts from: the
        // two faces, a 12-point base size and three colours.
        FDocument.SetDefaults("Times New Roman", "Courier New", 12, platform::kClBlack,
                              platform::kClBlue, platform::kClWhite);
    }
    void Read(const std::string& html) {
        // Both are cleared before each parse, so a loop over cases starts each one from an empty
        // document and an empty name list.
        FDocument.Clear();
        FNames.Clear();
        ParseHtmlBuffer(FDocument, FNames, html.data(), html.size());
    }
    // The blocks of a cell that are no empty paragraph.
    static std::vector<const TSectionBase*> Blocks(const TCell& cell) {
        // Only paragraphs with empty text are dropped. Any other block, such as a nested table, is
        // kept whatever it holds, so the tests can ignore empty paragraphs wherever the builder
        // leaves them.
        std::vector<const TSectionBase*> blocks;
        for (std::size_t i = 0; i < cell.Count(); ++i) {
            const auto* paragraph = dynamic_cast<const TSection*>(cell[i]);
            if (!paragraph || !paragraph->Text.empty()) blocks.push_back(cell[i]);
        }
        return blocks;
    }
    // The texts of a cell's paragraphs, joined by "|".
    static std::string Texts(const TCell& cell) {
        // Blocks that are not paragraphs add nothing, so a cell holding paragraph "a", a table and
        // paragraph "b" gives "a|b".
        std::string texts;
        for (const TSectionBase* block : Blocks(cell))
            if (const auto* paragraph = dynamic_cast<const TSection*>(block))
                texts += (texts.empty() ? "" : "|") + paragraph->Text;
        return texts;
    }
    const ThtmlTable& Table(std::size_t index = 0) const {
        // Only the document's top-level blocks are searched, so a table inside a cell is not
        // counted; index 1 is the second top-level table. With too few tables the throw fails the
        // test.
        std::size_t seen = 0;
        for (std::size_t i = 0; i < FDocument.Count(); ++i)
            if (const auto* table = dynamic_cast<const ThtmlTable*>(FDocument[i]))
                if (seen++ == index) return *table;
        throw std::logic_error("no such table");
    }
    // Each row's cells' texts, "|" between cells, "/" between rows.
    static std::string Grid(const ThtmlTable& table) {
        // For example, a first row with cells "a" and "b" and a second row with "c" gives "a|b/c".
        // A row with no cells adds nothing between its slashes, so "a//b" marks an empty middle
        // row.
        std::string grid;
        for (std::size_t r = 0; r < table.Rows.Count(); ++r) {
            grid += r ? "/" : "";
            for (std::size_t c = 0; c < table.Rows[r]->Count(); ++c)
                grid += (c ? "|" : "") + Texts((*table.Rows[r])[c]->Cell);
        }
        return grid;
    }
    template <class Item>
    std::vector<const Item*> Items() const {
        // Keeps top-level blocks whose dynamic type is Item or derives from it, in document order;
        // items nested in table cells are not found.
        std::vector<const Item*> items;
        for (std::size_t i = 0; i < FDocument.Count(); ++i)
            if (const auto* item = dynamic_cast<const Item*>(FDocument[i])) items.push_back(item);
        return items;
    }

    // Members are built in declaration order, so this canvas exists before FDocument is built and
    // is destroyed after it.
    platform::ScopedScreenCanvas FScreen{std::make_unique<platform::RecordingCanvas>()};
    TSectionList FDocument;
    platform::StringList FNames;
};

TEST_F(StructureTest, OrderedListsNumberFromTheirStartAndPlainListsHideTheirBullets) {
    // Each case lists the expected ItemNumber of every ordered item in order. START=3 counts 3, 4,
    // and a negative start is expected to fall back to 1. At the largest 32-bit value the next
    // item is expected to stay at 2147483647 rather than wrap.
    const struct {
        const char* Html;
        std::vector<std::int32_t> Numbers;
    } cases[] = {
        {"<OL START=3><LI>a<LI>b</OL>", {3, 4}},
        {"<OL START=0><LI>a</OL>", {0}},
        {"<OL START=-2><LI>a</OL>", {1}},
        {"<OL START=2147483647><LI>a<LI>b</OL>", {2147483647, 2147483647}},
    };
    for (const auto& c : cases) {
        Read(c.Html);
        std::vector<std::int32_t> numbers;
        for (const TOListItem* item : Items<TOListItem>()) numbers.push_back(item->ItemNumber);
        EXPECT_EQ(numbers, c.Numbers) << c.Html;
    }
    // The three lists give three TUListItem blocks, so the ordered list's item is expected to
    // match that type too. PLAIN is expected to hide the marker on UL only.
    Read("<UL PLAIN><LI>a</UL><OL PLAIN><LI>b</OL><UL><LI>c</UL>");
    const std::vector<const TUListItem*> items = Items<TUListItem>();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_TRUE(items[0]->MarkerHidden);
    EXPECT_FALSE(items[1]->MarkerHidden);
    EXPECT_FALSE(items[2]->MarkerHidden);
}

TEST_F(StructureTest, ListItemsTakeTheStyleInEffect) {
    // The bold opened before the list reaches the item's first font run; after </B> the second
    // list's item is plain.
    Read("<B><UL><LI>bold</UL></B><UL><LI>plain</UL>");
    const std::vector<const TUListItem*> items = Items<TUListItem>();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->FontRuns[0]->Font.Style() & platform::fsBold);
    EXPECT_FALSE(items[1]->FontRuns[0]->Font.Style() & platform::fsBold);
}

TEST_F(StructureTest, CellsRowsAndTheTextBetweenThem) {
    // In the Before column, text read inside a table but outside any cell is expected in the
    // document rather than in the table. "x" after </TD> is one such case, and a UL opened in a
    // cell is expected to end at the next TD.
    const struct {
        const char* Html;
        const char* Grid;
        const char* Before;  // the document's text outside the table
    } cases[] = {
        {"<TABLE><TD>a<TD>b<TR><TD>c</TABLE>", "a|b/c", ""},
        {"<TABLE>hello<TR><TD>a</TABLE>", "a", "hello"},
        {"<TABLE><TR><TD>a<TR><TR><TD>b</TABLE>", "a//b", ""},
        {"<TABLE><TR><TD><UL><LI>a<TD>b</TABLE>", "a|b", ""},
        {"<TABLE><TR><TD>a</TD>x<TD>b</TABLE>", "a|b", "x"},
        {"<TABLE><TR><TD>unclosed", "unclosed", ""},
        {"<TABLE></TABLE>after", "", "after"},
    };
    for (const auto& c : cases) {
        Read(c.Html);
        EXPECT_EQ(Grid(Table()), c.Grid) << c.Html;
        // FDocument is passed where a TCell is taken, so the same helpers read the top level.
        EXPECT_EQ(Texts(FDocument), c.Before) << c.Html;
    }
}

TEST_F(StructureTest, CellAlignmentStyleAndVerticalAlignmentComeFromCellRowAndKind) {
    // Row 0 sets ALIGN=right and VALIGN=top; its second cell overrides both, and its TH keeps the
    // row's right. Row 1 has no row attributes, so its TH is expected centred, bold and middle,
    // and its TD left and plain.
    Read(
        "<TABLE><TR ALIGN=right VALIGN=top><TD>r<TD ALIGN=center VALIGN=bottom>c<TH>h"
        "<TR><TH>t<TD>d</TABLE><P>after");
    const ThtmlTable& table = Table();
    auto cell = [&](std::size_t r, std::size_t c) -> const TCellObj& {
        return *(*table.Rows[r])[c];
    };
    auto paragraph = [&](std::size_t r, std::size_t c) -> const TSection& {
        // The cell's first non-empty block must be a paragraph; otherwise the reference cast
        // throws bad_cast and fails the test.
        return dynamic_cast<const TSection&>(*Blocks(cell(r, c).Cell).front());
    };
    EXPECT_EQ(paragraph(0, 0).Alignment, TAlignment::Right);
    EXPECT_EQ(cell(0, 0).VAlign, TVAlign::Top);
    EXPECT_EQ(paragraph(0, 1).Alignment, TAlignment::Centre);
    EXPECT_EQ(cell(0, 1).VAlign, TVAlign::Bottom);
    EXPECT_EQ(paragraph(0, 2).Alignment, TAlignment::Right);  // the row's ALIGN wins over TH's
    EXPECT_EQ(paragraph(1, 0).Alignment, TAlignment::Centre);
    EXPECT_TRUE(paragraph(1, 0).FontRuns[0]->Font.Style() & platform::fsBold);
    EXPECT_EQ(cell(1, 0).VAlign, TVAlign::Middle);
    EXPECT_FALSE(paragraph(1, 1).FontRuns[0]->Font.Style() & platform::fsBold);
    EXPECT_EQ(paragraph(1, 1).Alignment, TAlignment::Left);
    // The last non-empty block is taken, so an empty paragraph after the table does not hide
    // "after".
    const std::vector<const TSectionBase*> after = Blocks(FDocument);
    const auto& last = dynamic_cast<const TSection&>(*after.back());
    EXPECT_EQ(last.Text, "after");
    EXPECT_FALSE(last.FontRuns[0]->Font.Style() & platform::fsBold);  // the bold ends with TH
}

TEST_F(StructureTest, CaptionsGoAboveUnlessAskedBelow) {
    // Only "bottom", in either letter case, moves the caption below. No ALIGN, "top" or any other
    // value keeps it on top, and the caption's paragraph is centred in every case.
    for (const auto& [align, onTop] :
         std::vector<std::pair<std::string, bool>>{{"", true},
                                                   {" ALIGN=bottom", false},
                                                   {" ALIGN=BOTTOM", false},
                                                   {" ALIGN=top", true},
                                                   {" ALIGN=left", true}}) {
        Read("<TABLE><CAPTION" + align + ">cap</CAPTION><TR><TD>a</TABLE>");
        EXPECT_EQ(Table().CaptionOnTop, onTop) << align;
        EXPECT_EQ(Texts(Table().Caption.Cell), "cap");
        EXPECT_EQ(dynamic_cast<const TSection&>(*Blocks(Table().Caption.Cell).front()).Alignment,
                  TAlignment::Centre);
    }
}

TEST_F(StructureTest, TableAttributesAreReadAndHostileNumbersKeptInBounds) {
    // The test expects the very large padding, spacing and the large negative HSPACE to come out
    // as 50, 40 and 20. WIDTH=150% keeps the percent flag but gives no width, and ALIGN=right
    // makes the table float, justified right. Red is expected as 0x0000FF and #00FF00 as 0x00FF00,
    // so the low byte holds red.
    Read(
        "<TABLE BORDER=1 CELLPADDING=2147483647 CELLSPACING=2147483647 HSPACE=-2147483647 "
        "WIDTH=150% ALIGN=right BGCOLOR=red BORDERCOLOR=#00FF00><TR><TD>a</TABLE>");
    const ThtmlTable& table = Table();
    EXPECT_TRUE(table.Border);
    EXPECT_EQ(table.Padding, 50);
    EXPECT_EQ(table.Spacing, 40);
    EXPECT_EQ(table.HSpace, 20);
    EXPECT_TRUE(table.WidthIsPercent);
    EXPECT_EQ(table.WidthSpec, 0);  // a percentage past 100 is no width
    EXPECT_TRUE(table.Floating);
    EXPECT_EQ(table.Justify, TAlignment::Right);
    EXPECT_TRUE(table.HasBgColor);
    EXPECT_EQ(table.BgColor, 0x0000FFu);
    EXPECT_EQ(table.BorderColor, 0x00FF00u);
    Read("<TABLE CELLPADDING=0 CELLSPACING=0><TR><TD>a</TABLE>");
    EXPECT_EQ(Table().Padding, 0);  // one less without a border
    EXPECT_EQ(Table().Spacing, 1);
}

TEST_F(StructureTest, MapsJoinTheDocumentOnlyWhenClosed) {
    // The map name is expected upper-cased, "m" to "M". Both areas are kept although the second
    // has no SHAPE, and the text inside the map is not shown while the text after it is.
    Read(
        "<MAP NAME=m><AREA SHAPE=rect COORDS=0,0,5,5 HREF=a.htm>text<AREA COORDS=1,1,2,2 "
        "HREF=b.htm></MAP>shown");
    ASSERT_EQ(FDocument.Maps.Count(), 1u);
    EXPECT_EQ(FDocument.Maps[0]->Name, "M");
    EXPECT_EQ(FDocument.Maps[0]->Areas.size(), 2u);
    EXPECT_EQ(Texts(FDocument), "shown");
    // Input that ends with no </MAP> leaves no map in the document.
    Read("<MAP NAME=m><AREA COORDS=0,0,5,5 HREF=a.htm>");
    EXPECT_EQ(FDocument.Maps.Count(), 0u);
}

TEST_F(StructureTest, ScriptsGoToTheHandlerWhole) {
    std::vector<std::pair<std::string, std::string>> scripts;
    // The handler takes the script by value so it can move it into the list, and it checks that
    // the document being read is the sender.
    FDocument.ScriptHandler = [&](TSectionList& sender, const std::string& language,
                                  std::string script) {
        EXPECT_EQ(&sender, &FDocument);
        scripts.emplace_back(language, std::move(script));
    };
    // In the first script, "</script >" with a space does not end the script, each \n reaches the
    // handler as \r\n, and the LANGUAGE value is passed as written.
    Read("<SCRIPT LANGUAGE=x>a\nb</script >c</SCRIPT>after<SCRIPT>\n<!-- hidden -->\n</SCRIPT>");
    ASSERT_EQ(scripts.size(), 2u);
    EXPECT_EQ(scripts[0], std::make_pair(std::string("x"), std::string("a\r\nb</script >c")));
    EXPECT_EQ(scripts[1].second, "\r\n<!-- hidden -->\r\n");  // no comment to the handler
    EXPECT_EQ(Texts(FDocument), "after");
    // A script cut off by the end of the input still reaches the handler with the text read so
    // far.
    Read("<SCRIPT>cut off");
    EXPECT_EQ(scripts.back().second, "cut off");

    FDocument.ScriptHandler = nullptr;
    // With no handler the script is skipped. The </SCRIPT> inside its comment does not end it, so
    // " b -->" never shows.
    Read("<SCRIPT><!-- a </SCRIPT> b --></SCRIPT>shown");
    EXPECT_EQ(Texts(FDocument), "shown");
}

TEST_F(StructureTest, DeepTablesAndListsAreCutAndKeepTheDocument) {
    // Each opening is repeated 30000 times with "deep" at the end. The builder is expected to cut
    // the nesting yet still hold "deep" somewhere.
    for (const std::string& open : {std::string("<TABLE><TR><TD>"), std::string("<UL><LI>"),
                                    std::string("<BLOCKQUOTE>"), std::string("<DL><DD>")}) {
        std::string html;
        for (int i = 0; i < 30000; ++i) html += open;
        Read(html + "deep");
        // It is a std::function so the lambda can call itself. It looks in paragraphs and recurses
        // only into table cells.
        std::function<bool(const TCell&)> holds = [&](const TCell& cell) {
            for (std::size_t i = 0; i < cell.Count(); ++i) {
                if (const auto* paragraph = dynamic_cast<const TSection*>(cell[i]))
                    if (paragraph->Text == "deep") return true;
                if (const auto* table = dynamic_cast<const ThtmlTable*>(cell[i]))
                    for (std::size_t r = 0; r < table->Rows.Count(); ++r)
                        for (std::size_t c = 0; c < table->Rows[r]->Count(); ++c)
                            if (holds((*table->Rows[r])[c]->Cell)) return true;
            }
            return false;
        };
        EXPECT_TRUE(holds(FDocument)) << open;
    }
}

}  // namespace
