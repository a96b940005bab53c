// Tables laid out, painted, printed and hit-tested: the grid's limits, colours, the page rule of
// printing, what lies under a point, and the copy for printing.
#include <gtest/gtest.h>

#include <string>

#include "DocumentFixture.h"
#include "Htmlsubs/Table.h"
#include "Readhtml/Builder.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/draw/QtCanvas.h"

namespace {

// Fixture that parses HTML into the document and finds its parts; FScript collects the message
// boxes shown, which tests read from FScript->Boxes.
class TableTest : public LayoutTest {
  protected:
    // Both the document and the name list are cleared first, so a second Read in one test starts
    // from nothing.
    void Read(const std::string& html) {
        FDocument.Clear();
        FNames.Clear();
        ParseHtmlBuffer(FDocument, FNames, html.data(), html.size());
    }
    // Only the document's top-level blocks are searched; a null result is how the tests see that a
    // table was dropped.
    ThtmlTable* FirstTable() const {
        for (std::size_t i = 0; i < FDocument.Count(); ++i)
            if (auto* table = dynamic_cast<ThtmlTable*>(FDocument[i])) return table;
        return nullptr;
    }
    // The text of the top-level paragraphs is joined and tables are skipped, so the text on either
    // side of a dropped table reads as one run.
    std::string Text() const {
        std::string text;
        for (std::size_t i = 0; i < FDocument.Count(); ++i)
            if (const auto* paragraph = dynamic_cast<const TSection*>(FDocument[i]))
                text += paragraph->Text;
        return text;
    }
    // Cells(3) gives "<TD>c<TD>c<TD>c", cells without closing tags.
    static std::string Cells(int count) {
        std::string cells;
        for (int i = 0; i < count; ++i) cells += "<TD>c";
        return cells;
    }

    platform::StringList FNames;
    platform::ScopedScriptedDialogs FScript;
};

TEST_F(TableTest, PastThirtyColumnsTheTableIsReportedAndDroppedAndTheRestLaidOut) {
    // Each of these needs 31 columns: 31 cells, a COLSPAN of 31 or of the largest int, or 29 cells
    // plus a span of 2. The last is a first row of 30 whose first cell spans down and pushes the
    // second row of 30 to 31.
    for (const std::string& wide :
         {Cells(31), std::string("<TD COLSPAN=31>c"), std::string("<TD COLSPAN=2147483647>c"),
          Cells(29) + "<TD COLSPAN=2>c", "<TD ROWSPAN=2>a" + Cells(29) + "<TR>" + Cells(30)}) {
        // Boxes is cleared each round, so the count of 1 is this table's message alone.
        FScript->Boxes.clear();
        Read("before<TABLE><TR>" + wide + "</TABLE>after");
        EXPECT_GT(Arrange(), 0) << wide;
        ASSERT_EQ(FScript->Boxes.size(), 1u) << wide;
        EXPECT_EQ(FScript->Boxes[0].Text, "Table has too many Columns");
        EXPECT_EQ(FirstTable(), nullptr) << wide;
        EXPECT_EQ(Text(), "beforeafter");
    }
    FScript->Boxes.clear();
    // Thirty columns, whether made of cells or of one COLSPAN, are accepted without a message.
    Read("<TABLE><TR>" + Cells(30) + "<TR><TD COLSPAN=30>c</TABLE>");
    Arrange();
    EXPECT_TRUE(FScript->Boxes.empty());
    ASSERT_NE(FirstTable(), nullptr);
    EXPECT_EQ(FirstTable()->ColCount, 30);
}

// Where a column's content is too wide for its percentage, the percentage gives way and the
// column keeps its content's width; the table still reaches its own WIDTH, the other columns
// taking the room, as a table with pixel widths in its cells does.
TEST_F(TableTest, ATableGivenAWidthReachesItWhereItsColumnsWouldTakeLess) {
    // 20% of 300 is 60, but "abcdefghij" needs 10 × 8 + 4 = 84, so the first column keeps 84 and
    // the second takes the rest of the 300.
    Read("<TABLE WIDTH=300><TR><TD WIDTH=20%>abcdefghij<TD>x y</TABLE>");
    Arrange(400);
    EXPECT_EQ(FirstTable()->BodyWidth, 300);
    EXPECT_EQ(FirstTable()->ColWidths[0], 10 * 8 + 4);
    // Cells of 50 and 150 are stretched to 300 in the same 1:3 ratio, within 2 pixels of rounding.
    Read("<TABLE WIDTH=300><TR><TD WIDTH=50>a<TD WIDTH=150>b</TABLE>");
    Arrange(400);
    EXPECT_EQ(FirstTable()->BodyWidth, 300);
    EXPECT_NEAR(FirstTable()->ColWidths[1], 3 * FirstTable()->ColWidths[0], 2);
    Read("<TABLE><TR><TD WIDTH=50>a<TD WIDTH=60>b</TABLE>");  // no WIDTH: no stretching
    Arrange(400);
    EXPECT_EQ(FirstTable()->BodyWidth, 3 + 50 + 60);
}

TEST_F(TableTest, RowSpansPastTheLastRowAreCutToTheRowsThatExist) {
    // The span of 2147483647 is cut to the 3 rows that exist, and its spanned height is the sum of
    // their heights.
    Read("<TABLE><TR><TD ROWSPAN=2147483647>a<TD>b<TR><TD>c<TR><TD>d</TABLE>");
    Arrange();
    const ThtmlTable& table = *FirstTable();
    const TCellObj& spanning = *(*table.Rows[0])[0];
    EXPECT_EQ(spanning.RowSpan, 3);
    EXPECT_EQ(spanning.SpannedHeight,
              table.Rows[0]->RowHeight + table.Rows[1]->RowHeight + table.Rows[2]->RowHeight);
    // In row 3 the span still holds the first column, so "d" is that row's second cell.
    EXPECT_EQ((*table.Rows[2])[1]->Cell.Count(), 1u);  // d stands in the second column
}

TEST_F(TableTest, ManyRowsLayOutRowByRow) {
    std::string html = "<TABLE>";
    for (int r = 0; r < 10000; ++r) html += "<TR><TD>" + std::to_string(r) + "<TD>name";
    Read(html + "</TABLE>");
    const std::int32_t height = Arrange();
    const ThtmlTable& table = *FirstTable();
    ASSERT_EQ(table.Rows.Count(), 10000u);
    // All rows have one height, so the total is the row height times 10000 plus a single Spacing.
    EXPECT_EQ(height, 10000 * table.Rows[0]->RowHeight + table.Spacing);
    // The digits of 0 to 9999 count 10 + 90 × 2 + 900 × 3 + 9000 × 4 = 38890, and each "name" adds
    // 4, 40000 in all.
    EXPECT_EQ(table.CharCount, 38890 + 40000);  // the numbers' digits and the names
}

// Around and between the cells and over empty cells the border colour shows; the cells keep
// their background.
TEST_F(TableTest, TheBorderColourFillsTheSpacingAndEmptyCells) {
    // A real canvas on a 300 × 100 bitmap is filled white first, so pixels can be read back and
    // any place the table leaves unpainted stays white.
    platform::Bitmap page(300, 100);
    platform::QtCanvas canvas(page);
    canvas.Brush.Color = platform::kClWhite;
    canvas.FillRect({0, 0, 300, 100});
    Read(
        "<TABLE BORDERCOLOR=#00FF00 BGCOLOR=yellow CELLSPACING=9 WIDTH=200><TR><TD>x<TD></TD>"
        "</TABLE>");
    // The document is arranged and painted on this canvas rather than the fixture's recording one.
    FDocument.Arrange(canvas, {0, 0, 300}, 0);
    FDocument.Paint(canvas, {0, 0, 300, 100}, 300, 0, 0);
    const ThtmlTable& table = *FirstTable();
    const TCellObj& full = *(*table.Rows[0])[0];
    const std::int32_t top = table.Top, s = table.Spacing, gx = table.BodyX;
    const platform::TColor green = 0x00FF00, yellow = 0x00FFFF;
    // Points 2 in from the body's left and top fall in the cell spacing.
    EXPECT_EQ(page.Pixel(gx + 2, top + 2), green);  // above the cells
    EXPECT_EQ(page.Pixel(gx + s + 2, top + 2), green);
    // The first cell's last pixel inside its spanned area keeps the table's yellow background.
    EXPECT_EQ(page.Pixel(gx + full.SpannedWidth - 1, top + full.SpannedHeight - 1), yellow);
    // The empty second cell, 5 past the spacing after the first cell, shows the border colour.
    EXPECT_EQ(page.Pixel(gx + full.SpannedWidth + s + 5, top + s + 5), green);  // the empty cell
    // To the right of the body the page is untouched.
    EXPECT_EQ(page.Pixel(gx + table.BodyWidth + 2, top + 2), platform::kClWhite);
}

// In print, a table that starts below the middle of a page and would cross its end goes to the
// next page whole; one that starts at the middle is printed across the page end.
TEST_F(TableTest, APrintedTableStartingBelowThePagesMiddleMovesToTheNextPage) {
    std::string rows;
    for (int r = 0; r < 6; ++r) rows += "<TR><TD>row";
    Read("<IMG SRC=\"10x83\"><TABLE>" + rows + "</TABLE>");
    Arrange();
    const ThtmlTable& table = *FirstTable();
    // With a height between 100 and 200, a 200-high page that starts 100 above the table puts the
    // table's top at the page's middle and its end past the page's end.
    ASSERT_GT(table.Height, 100);
    ASSERT_LT(table.Height, 200);
    FDocument.PrintMode = true;
    // With 100 above, the table starts at the middle and is printed across the page end. With 101
    // above, it starts below the middle, the page ends at the table's top, and no row text is
    // drawn.
    for (const std::int32_t above : {100, 101}) {
        Paint({0, table.Top - above, 600, table.Top - above + 200});
        const bool moved = above == 101;
        EXPECT_EQ(FDocument.PageBreakY == table.Top, moved) << above;
        bool rowDrawn = false;
        for (const platform::RecordedCall& call : TextCalls()) rowDrawn |= call.Text == "row";
        EXPECT_EQ(rowDrawn, !moved) << above;
    }
}

TEST_F(TableTest, PointsFindTheCellsContentsAndPositionsRunThroughCaptionAndCells) {
    // With no spacing or padding the cells start at the table's edge, and the caption sits below
    // the body.
    Read(
        "<TABLE CELLSPACING=0 CELLPADDING=0><CAPTION ALIGN=bottom>cap</CAPTION>"
        "<TR><TD><A HREF=\"one.htm\">first</A><TD>second</TABLE>");
    Arrange();
    Paint();
    ThtmlTable& table = *FirstTable();
    const TCellObj& first = *(*table.Rows[0])[0];
    const TCellObj& second = *(*table.Rows[0])[1];
    std::unique_ptr<TUrlTarget> target;
    // A point 3 into the first cell is on its link; the same point in the second cell finds none.
    EXPECT_TRUE(table.LinkAt(FCanvas, table.DrawnX + 3, 5, target));
    ASSERT_TRUE(target);
    EXPECT_EQ(target->Url, "one.htm");
    EXPECT_FALSE(table.LinkAt(FCanvas, table.DrawnX + first.SpannedWidth + 3, 5, target));
    // One pixel past the first cell's width lands in the second cell, which owns the hit.
    const TCaretHit hit = table.CharAtPoint(FCanvas, table.DrawnX + first.SpannedWidth + 1, 5);
    EXPECT_EQ(hit.Position, second.Cell.FirstChar);
    EXPECT_EQ(hit.OwnerCell, &second.Cell);
    // A point below the body lands in the caption, with the caret at or under the body's bottom.
    const TCaretHit below = table.CharAtPoint(FCanvas, table.DrawnX + 1, table.BodyHeight + 2);
    EXPECT_EQ(below.Position, table.Caption.Cell.FirstChar);
    EXPECT_GE(below.CaretY, table.BodyHeight);
    // The caption below comes last in document order.
    EXPECT_EQ(first.Cell.FirstChar, table.FirstChar);
    // The caption's first position follows the six characters of "second".
    EXPECT_EQ(table.Caption.Cell.FirstChar, second.Cell.FirstChar + 6);
    EXPECT_EQ(table.SearchText(0, "cap", false), table.Caption.Cell.FirstChar);
    EXPECT_EQ(table.SearchText(0, "sec", false), second.Cell.FirstChar);
    EXPECT_TRUE(table.CharToPoint(FCanvas, second.Cell.FirstChar + 1).has_value());
    // A position past the table's last character gives no point.
    EXPECT_FALSE(table.CharToPoint(FCanvas, table.FirstChar + table.CharCount + 1).has_value());
}

TEST_F(TableTest, AFloatingTableTakesNoHeightAndAnswersNothingBelowItsTop) {
    // A left-aligned table floats: it adds no Height to the flow, while PaintHeight keeps what it
    // draws.
    Read("<TABLE ALIGN=left><TR><TD>float</TABLE>text beside");
    Arrange();
    ThtmlTable& table = *FirstTable();
    EXPECT_EQ(table.Height, 0);
    EXPECT_GT(table.PaintHeight, 0);
    const TSection* text = dynamic_cast<const TSection*>(FDocument[FDocument.Count() - 1]);
    ASSERT_NE(text, nullptr);
    // The text beside it starts after the table's width, its HSpace and one pixel more.
    EXPECT_EQ(text->Lines.front().StartX, table.TableWidth + table.HSpace + 1);
    Paint();
    // A point inside the drawn float gives no character, -1.
    EXPECT_EQ(table.CharAtPoint(FCanvas, table.DrawnX + 2, 5).Position, -1);
}

// A map read anywhere in the document gives a picture that names it its areas' links, also in a
// table's cell.
TEST_F(TableTest, APictureInACellFindsItsLinksInTheMapItNames) {
    // The map is named "board" and the image asks for "#Board", and the lookup still finds it.
    Read(
        "<MAP NAME=board><AREA SHAPE=rect COORDS=0,0,10,10 HREF=\"north.htm\">"
        "<AREA SHAPE=rect COORDS=10,0,20,10 HREF=\"south.htm\"></MAP>"
        "<TABLE BORDER=1><TR><TD>x<TD><IMG SRC=\"20x10\" USEMAP=\"#Board\" BORDER=0></TABLE>");
    Arrange();
    Paint();
    const ThtmlTable& table = *FirstTable();
    // The second cell's first block is the paragraph that holds the image.
    const TSection& holder = dynamic_cast<const TSection&>(*(*table.Rows[0])[1]->Cell[0]);
    const TImageObj& image = *holder.InlineImages[0];
    // Offsets 5 and 15 fall in the first and the second area, which meet at 10.
    for (const auto& [dx, url] : {std::pair{5, "north.htm"}, std::pair{15, "south.htm"}}) {
        std::unique_ptr<TUrlTarget> target;
        // The question goes to the document, not the table, so the search reaches down into the
        // cell.
        ASSERT_TRUE(FDocument.LinkAt(FCanvas, image.PaintX + dx, image.PaintY + 5, target)) << url;
        ASSERT_TRUE(target);
        EXPECT_EQ(target->Url, url);
    }
}

TEST_F(TableTest, ThePrintingCopyHasNoColoursAndLaysOutAlike) {
    Read(
        "<TABLE BGCOLOR=red BORDERCOLOR=blue BORDER=1><CAPTION>c</CAPTION><TR BGCOLOR=green>"
        "<TD>a<TD COLSPAN=2>b</TABLE>");
    Arrange();
    const std::unique_ptr<TSectionList> copy = FDocument.Duplicate();
    // The copy is arranged at the same width as the original, 600.
    copy->Arrange(FCanvas, {0, 0, 600}, 0);
    const ThtmlTable* printed = nullptr;
    // The loop keeps the last table it finds, and the copy holds only one.
    for (std::size_t i = 0; i < copy->Count(); ++i)
        if (const auto* table = dynamic_cast<const ThtmlTable*>((*copy)[i])) printed = table;
    ASSERT_NE(printed, nullptr);
    const ThtmlTable& shown = *FirstTable();
    // The copy drops the table's and the cells' background and border colours, while the
    // original's cell keeps its own; widths and heights still match.
    EXPECT_FALSE(printed->HasBgColor || printed->HasBorderColor);
    EXPECT_FALSE((*printed->Rows[0])[0]->HasBgColor);
    EXPECT_TRUE((*shown.Rows[0])[0]->HasBgColor);
    EXPECT_EQ(printed->ColWidths, shown.ColWidths);
    EXPECT_EQ(printed->RowHeights(), shown.RowHeights());
    EXPECT_EQ(printed->Height, shown.Height);
}

}  // namespace
