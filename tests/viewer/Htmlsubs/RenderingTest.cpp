// A small document painted with real fonts: ink where the text is, the selection in the text
// colour exactly over the selected characters.
#include <gtest/gtest.h>

#include "Htmlsubs/Section.h"
#include "Htmlsubs/SectionList.h"
#include "platform/draw/QtCanvas.h"

namespace {

using platform::Bitmap;
using platform::kClBlack;
using platform::kClWhite;

TEST(Rendering, TextAndSelectionLandWhereTheLayoutSays) {
    TSectionList document;
    document.SetDefaults("Times New Roman", "Courier New", 12, kClBlack, platform::kClBlue,
                         kClWhite);
    TMyFont font;
    font.ApplyDefaults(document, kClBlack);
    auto paragraph = std::make_unique<TSection>(0, font, nullptr, TAlignment::Left);
    paragraph->AppendText("Plain AVAWAY selected To words");
    TSection& text = *paragraph;
    document.AddSection(std::move(paragraph));
    Bitmap page(400, 40);
    platform::QtCanvas canvas(page);
    canvas.Brush.Color = kClWhite;
    canvas.FillRect({0, 0, 400, 40});
    document.Arrange(canvas, {0, 0, 400}, 0);
    document.SelStart = 13;  // "selected"
    document.SelEnd = 21;
    document.Paint(canvas, {0, 0, 400, 40}, 400, 0, 0);

    const auto left = document.CharToPoint(canvas, 13), right = document.CharToPoint(canvas, 21);
    ASSERT_TRUE(left && right);
    const std::int32_t selLeft = left->X, selRight = right->X;
    const LineRec& line = text.Lines[0];
    ASSERT_LT(selLeft, selRight);
    // The top row of the font's cell (the line's leading lies above it): the selection's
    // background, white paper around it.
    const int row = line.PaintY + line.TextHeight - text.FontRuns[0]->CellHeight;
    for (int x = 0; x < 400; ++x) {
        const bool selected = x >= selLeft && x < selRight;
        EXPECT_EQ(page.Pixel(x, row), selected ? kClBlack : kClWhite) << x;
    }
    // Ink of the unselected text left of the selection, nothing right of the text's extent.
    int ink = 0;
    for (int yy = 0; yy < 40; ++yy)
        for (int x = 0; x < selLeft; ++x) ink += page.Pixel(x, yy) != kClWhite ? 1 : 0;
    EXPECT_GT(ink, 50);
    const int extent =
        text.TextWidth(canvas, 0, static_cast<std::int32_t>(text.Text.size()), false);
    for (int yy = 0; yy < 40; ++yy)
        for (int x = extent + 1; x < 400; ++x)
            ASSERT_EQ(page.Pixel(x, yy), kClWhite) << x << "," << yy;
}

}  // namespace
