// Rules, borders, bullets and image frames on a real picture: GDI leaves out a shape's right and
// bottom edges and a line's end point, and these land on exactly the pixels the layout gives.
#include <gtest/gtest.h>

#include "HtmlSymbols.h"
#include "Htmlsubs/ListItems.h"
#include "Htmlsubs/SectionList.h"
#include "Htmlsubs/Spacing.h"
#include "platform/draw/QtCanvas.h"

namespace {

using platform::Bitmap;
using platform::TColor;

class PixelTest : public ::testing::Test {
  protected:
    PixelTest() {
        FDocument.SetDefaults("Times New Roman", "Courier New", 12, platform::kClBlack,
                              platform::kClBlue, platform::kClWhite);
        FCanvas.Brush.Color = platform::kClWhite;
        FCanvas.FillRect({0, 0, 200, 100});
    }
    void ArrangeAndPaint() {
        FDocument.Arrange(FCanvas, {0, 0, 200}, 0);
        FDocument.Paint(FCanvas, {0, 0, 200, 100}, 200, 0, 0);
    }
    // The pixels of a row from x to x + n - 1: '#' dark, 'o' light, '.' white, '?' else.
    std::string Row(int x, int y, int n) const {
        std::string row;
        for (int i = 0; i < n; ++i) {
            const TColor c = FPage.Pixel(x + i, y);
            row += c == FDark ? '#' : c == FLight ? 'o' : c == platform::kClWhite ? '.' : '?';
        }
        return row;
    }
    std::string Column(int x, int y, int n) const {
        std::string column;
        for (int i = 0; i < n; ++i) column += Row(x, y + i, 1);
        return column;
    }

    Bitmap FPage{200, 100};
    platform::QtCanvas FCanvas{FPage};
    TSectionList FDocument;
    const TColor FDark = platform::ColorToRGB(platform::kClBtnShadow);
    const TColor FLight = platform::kClSilver;  // white paper
};

TEST_F(PixelTest, ARuleIsAGrooveDarkAtLeftAndTopLightAtRightAndBottom) {
    TAttributeList attrs;
    attrs.Add(std::make_unique<TAttribute>(SizeSy, "4", 4));
    attrs.Add(std::make_unique<TAttribute>(WidthSy, "50", 50));
    auto rule = std::make_unique<THorzLine>(attrs);
    FDocument.AddSection(std::move(rule));
    ArrangeAndPaint();
    // 22 high, the groove 4 thick at (22 - 4) / 2 = 9; 50 wide, centred from 75 to 125.
    EXPECT_EQ(Row(74, 9, 53), "." + std::string(50, '#') + "o.");
    EXPECT_EQ(Row(74, 13, 53), ".#" + std::string(50, 'o') + ".");
    EXPECT_EQ(Column(75, 8, 7), ".#####.");  // the top row, then down to yy + 4
    EXPECT_EQ(Column(125, 8, 7), ".ooooo.");
    EXPECT_EQ(Row(0, 8, 200), std::string(200, '.'));
}

TEST_F(PixelTest, ABorderIsDrawnRaisedOrSunkenOnItsCorners) {
    FDocument.DrawBorder(FCanvas, 10, 10, 20, 15, true);  // light first
    EXPECT_EQ(Row(9, 10, 13), ".oooooooooo#.");
    EXPECT_EQ(Row(9, 15, 13), ".o##########.");
    EXPECT_EQ(Column(10, 9, 8), ".oooooo.");
    EXPECT_EQ(Column(20, 9, 8), ".######.");
    FDocument.DrawBorder(FCanvas, 30, 10, 40, 15, false);  // dark first
    EXPECT_EQ(Row(29, 10, 13), ".##########o.");
    EXPECT_EQ(Row(29, 15, 13), ".#oooooooooo.");
}

TEST_F(PixelTest, BulletsAreFiveByFiveDiscsLeftOfTheText) {
    TMyFont font;
    font.ApplyDefaults(FDocument, platform::kClBlack);
    auto item = std::make_unique<TUListItem>(1, font, nullptr);
    item->AppendText("x");
    TUListItem& added = *item;
    FDocument.AddSection(std::move(item));
    ArrangeAndPaint();
    const LineRec& line = added.Lines[0];
    const int cx = 35 - 8;
    const int cy = line.PaintY + line.TextHeight - line.TextHeight / 2;
    int navy = 0, minX = 999, maxX = -1, minY = 999, maxY = -1;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 35; ++x)
            if (FPage.Pixel(x, y) == platform::kClNavy) {
                ++navy;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    EXPECT_GT(navy, 8);
    EXPECT_EQ(minX, cx - 2);
    EXPECT_EQ(maxX, cx + 2);
    EXPECT_EQ(minY, cy - 2);
    EXPECT_EQ(maxY, cy + 2);
}

}  // namespace
