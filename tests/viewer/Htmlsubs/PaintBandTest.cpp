// Painting one screen of a laid-out document: the blocks that reach the band on the screen are
// painted, the others are passed over, and the Y below the document stays the sum of the
// heights. Fixed metrics: a paragraph of one line is 18 high and a paragraph space 14, so
// paragraph k (text "pk") stands at 32 k.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "HtmlSymbols.h"
#include "Htmlsubs/Section.h"
#include "Htmlsubs/SectionList.h"
#include "Htmlsubs/Spacing.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/draw/ScreenCanvas.h"

namespace {

using platform::RecordedCall;

constexpr int kParagraphs = 50;
constexpr int kWidth = 400;
constexpr platform::Rect kScreen{0, 0, kWidth, 60};

class PaintBand : public ::testing::Test {
  protected:
    void SetUp() override {
        FDocument.SetDefaults("Times New Roman", "Courier New", 12, platform::kClBlack,
                              platform::kClBlue, platform::kClWhite);
        FFont.ApplyDefaults(FDocument, FDocument.BaseFontColor);
    }

    // Paragraphs "p0" ... with a paragraph space after each; the first may start with an
    // image (a 10 x 300 picture) floating left.
    void Build(bool floatFirst = false) {
        FDocument.BitmapRequest = [](const std::string&, std::unique_ptr<platform::Bitmap>& bitmap,
                                     platform::TColor&) {
            bitmap = std::make_unique<platform::Bitmap>(10, 300);
        };
        for (int k = 0; k < kParagraphs; ++k) {
            auto section = std::make_unique<TSection>(0, FFont, nullptr, TAlignment::Left);
            if (k == 0 && floatFirst) {
                TAttributeList attrs;
                attrs.Add(std::make_unique<TAttribute>(SrcSy, "tall", 0));
                attrs.Add(std::make_unique<TAttribute>(AlignSy, "left", 0));
                section->AddImage(attrs);
            }
            section->AppendText(std::string("p").append(std::to_string(k)));
            section->Finish();
            FDocument.AddSection(std::move(section));
            FDocument.AddSection(std::make_unique<TParagraphSpace>());
        }
        FDocument.Arrange(FCanvas, {0, 0, kWidth}, 0);
        ASSERT_EQ(FDocument.Count(), 2u * kParagraphs);
    }

    // The texts drawn for the screen at scrollY; bottom is what Paint returned.
    std::set<std::string> Painted(std::int32_t scrollY, std::int32_t& bottom) {
        FCanvas.Calls.clear();
        FDocument.SetScrollY(scrollY);
        bottom = FDocument.Paint(FCanvas, kScreen, kWidth, 0, 0);
        std::set<std::string> texts;
        for (const RecordedCall& call : FCanvas.Calls)
            if (call.Type == RecordedCall::Kind::TextOut) texts.insert(call.Text);
        return texts;
    }

    platform::ScopedScreenCanvas FScreen{std::make_unique<platform::RecordingCanvas>()};
    platform::RecordingCanvas FCanvas;
    TSectionList FDocument;
    TMyFont FFont;
};

TEST_F(PaintBand, PaintsTheParagraphsThatReachTheScreen) {
    Build();
    struct Case {
        std::int32_t ScrollY;
        std::set<std::string> Texts;
    };
    const Case cases[] = {
        {0, {"p0", "p1"}},
        {100, {"p3", "p4"}},
        // p3 ends where the screen starts: it is still visited, as a walk over every block did.
        {114, {"p3", "p4", "p5"}},
        {-40, {"p0"}},
        {1560, {"p49"}},
        {1590, {}},  // below the last paragraph
        {5000, {}},
    };
    for (const Case& c : cases) {
        std::int32_t bottom = 0;
        EXPECT_EQ(Painted(c.ScrollY, bottom), c.Texts) << "scrolled to " << c.ScrollY;
        EXPECT_EQ(bottom, kParagraphs * 32) << "scrolled to " << c.ScrollY;
    }
}

TEST_F(PaintBand, PaintsAFloatThatHangsIntoTheScreenFromAParagraphAboveIt) {
    Build(true);
    ASSERT_EQ(FDocument[0]->Height, 18);
    // Every paragraph beside the float paints down to its bottom at 300, and p8 (256) is on
    // the screen.
    std::set<std::string> texts;
    for (int k = 0; k <= 8; ++k) texts.insert(std::string("p").append(std::to_string(k)));
    std::int32_t bottom = 0;
    EXPECT_EQ(Painted(200, bottom), texts);
    int pictures = 0;
    for (const RecordedCall& call : FCanvas.Calls)
        if (call.Type == RecordedCall::Kind::StretchDraw) {
            ++pictures;
            EXPECT_EQ(call.Rect.Top, -200);
            EXPECT_EQ(call.Rect.Bottom, 100);
        }
    EXPECT_EQ(pictures, 1);
    EXPECT_EQ(bottom, kParagraphs * 32);
}

// New defaults change the paragraph spaces at once, before the next layout: 28 at base size
// 24, so paragraph k stands at 46 k.
TEST_F(PaintBand, FollowsSpacesChangedSinceTheLayout) {
    Build();
    FDocument.SetDefaults("Times New Roman", "Courier New", 24, platform::kClBlack,
                          platform::kClBlue, platform::kClWhite);
    std::int32_t bottom = 0;
    EXPECT_EQ(Painted(100, bottom), (std::set<std::string>{"p2", "p3"}));
    EXPECT_EQ(bottom, kParagraphs * 46);
}

}  // namespace
