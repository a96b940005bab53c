/*
 * Checks the drawing layer's colours and fonts. A TColor keeps red in its low byte and loses flag
 * bits such as kPaletteRelative when converted, while system colours are looked up in the
 * application palette at the time of conversion. The Font tests cover the point-to-pixel height,
 * change notices that copies do not inherit and that Assign raises, and the conversion to a QFont.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGuiApplication>
#include <QPalette>

#include "platform/draw/Color.h"
#include "platform/draw/Font.h"
#include "platform/draw/QtDraw.h"

using namespace platform;

TEST(Color, PlainColoursAreBlueGreenRedWithoutTheirFlags) {
    // Red is the low byte, so 0x12, 0x34, 0x56 pack as 0x563412.
    EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412u);
    EXPECT_EQ(ColorToRGB(kPaletteRelative | 0x563412), 0x563412u);
    EXPECT_EQ(ToQColor(kPaletteRelative | RGB(1, 2, 3)), QColor(1, 2, 3));
    EXPECT_EQ(FromQColor(QColor(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(kClRed, RGB(255, 0, 0));
    EXPECT_EQ(kClNavy, RGB(0, 0, 128));
}

TEST(Color, SystemColoursFollowTheApplicationPaletteWhenDrawn) {
    const QPalette saved = QGuiApplication::palette();
    const std::pair<TColor, QPalette::ColorRole> cases[] = {
        {kClBtnFace, QPalette::Button},      {kClBtnText, QPalette::ButtonText},
        {kClBtnShadow, QPalette::Dark},      {kClBtnHighlight, QPalette::Light},
        {kClWindow, QPalette::Base},         {kClWindowText, QPalette::Text},
        {kClHighlight, QPalette::Highlight}, {kClHighlightText, QPalette::HighlightedText},
    };
    QPalette palette = saved;
    int shade = 10;
    // Gives each role its own colour, with red 10, 11 and so on in table order, so two roles mixed
    // up would fail the check.
    for (const auto& [color, role] : cases) palette.setColor(role, QColor(shade++, 100, 200));
    QGuiApplication::setPalette(palette);
    shade = 10;
    for (const auto& [color, role] : cases)
        EXPECT_EQ(ColorToRGB(color), RGB(shade++, 100, 200)) << role;
    // Converts to black instead of failing.
    EXPECT_EQ(ColorToRGB(kSystemColor | 99), kClBlack);  // no such system colour
    // Puts the palette back so later tests see the original.
    QGuiApplication::setPalette(saved);
}

TEST(Font, PixelHeightIsThePointSizeAt96PixelsPerInch) {
    // Pixels are points × 96 / 72 rounded to the nearest: 7 gives 9.33 → 9, 8 gives 10.67 → 11, 10
    // gives 13.33 → 13.
    const std::pair<int, int> cases[] = {{7, 9}, {8, 11}, {9, 12}, {10, 13}, {12, 16}, {36, 48}};
    Font font;
    for (const auto& [points, pixels] : cases) {
        font.SetSize(points);
        EXPECT_EQ(font.Height(), pixels) << points;
    }
}

TEST(Font, NotifiesEveryRealChangeAndEveryAssignButNotItsCopies) {
    Font font;
    int changes = 0;
    font.OnChange = [&] { ++changes; };
    font.SetName("Times New Roman");
    font.SetSize(14);
    font.SetStyle(fsBold | fsItalic);
    font.SetColor(kClRed);
    font.SetCharset(0);
    // Five setters made five notices, and setting a value the font already has makes none.
    EXPECT_EQ(changes, 5);
    font.SetSize(14);  // unchanged
    EXPECT_EQ(changes, 5);

    Font copy = font;
    // A copy does not inherit OnChange, so its changes reach no one until Assign brings them back
    // to font as one notice.
    EXPECT_FALSE(copy.OnChange);
    copy.SetSize(20);
    EXPECT_EQ(changes, 5);
    font.Assign(copy);
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(font.Size(), 20);
    EXPECT_EQ(font.Name(), "Times New Roman");
    EXPECT_EQ(font.Style(), fsBold | fsItalic);
    EXPECT_EQ(font.Color(), kClRed);
}

TEST(Font, BecomesAQtFontOfItsStyleInTheStandInFace) {
    Font font;
    font.SetName("Arial");
    font.SetSize(12);
    font.SetStyle(fsBold | fsItalic | fsUnderline | fsStrikeOut);
    const QFont qfont = ToQFont(font);
    // 12 points become 16 pixels, as in the height table.
    EXPECT_EQ(qfont.pixelSize(), 16);
    EXPECT_TRUE(qfont.bold());
    EXPECT_TRUE(qfont.italic());
    EXPECT_TRUE(qfont.underline());
    EXPECT_TRUE(qfont.strikeOut());
    // QFontInfo reports the face actually matched, not the name that was asked for.
    EXPECT_EQ(QFontInfo(qfont).family(), "Liberation Sans");
}
