#pragma once
// A document laid out and painted on a recording canvas with fixed metrics, which is also the
// screen that fonts read their metrics from: a 12-point font is 16 high (descent 4, leading 2,
// so a line of it is 18) and 8 wide a character; a 10-point one 13 high (descent 3, leading 1)
// and 6 wide. Blocks are built in code; the tests of folder layout/ read theirs from HTML.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "HTMLUn2/Attributes.h"
#include "HtmlSymbols.h"
#include "Htmlsubs/Section.h"
#include "Htmlsubs/SectionList.h"
#include "Htmlsubs/Spacing.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/draw/ScreenCanvas.h"

namespace model {

// One attribute as the reader gives it: its text as written and its value as a number.
struct Attr {
    std::uint8_t Code;
    std::string Text;
    std::int32_t Number = 0;
};

inline std::unique_ptr<TAttributeList> Attrs(const std::vector<Attr>& attrs) {
    auto list = std::make_unique<TAttributeList>();
    for (const Attr& a : attrs) list->Add(std::make_unique<TAttribute>(a.Code, a.Text, a.Number));
    return list;
}

inline TUrlTarget Link(const std::string& url, const std::string& target = "") {
    TUrlTarget link;
    link.Url = url;
    link.Target = target;
    return link;
}

class DocumentTest : public ::testing::Test {
  protected:
    DocumentTest() {
        FDocument.SetDefaults("Arial", "Courier New", 12, platform::kClBlack, platform::kClBlue,
                              platform::kClWhite);
        // Pictures named "WxH" are made on request, of that size.
        FDocument.BitmapRequest = [](const std::string& src,
                                     std::unique_ptr<platform::Bitmap>& bitmap, platform::TColor&) {
            const std::size_t x = src.find('x');
            if (x == std::string::npos || x == 0) return;
            try {
                bitmap = std::make_unique<platform::Bitmap>(std::stoi(src.substr(0, x)),
                                                            std::stoi(src.substr(x + 1)));
            } catch (const std::exception&) {
            }
        };
    }

    // The font the builder would give text of that size at base 12.
    TMyFont Font(std::int32_t sizeAt12 = 12, platform::TColor color = platform::kClBlack) const {
        TMyFont font;
        font.SetName(FDocument.BaseFontName);
        font.SetColor(color);
        font.SetHtmlSize(FDocument, sizeAt12);
        return font;
    }
    // The fixed-pitch font of PRE and TT.
    TMyFont FixedFont(std::int32_t sizeAt12) const {
        TMyFont font;
        font.FixedPitch = true;
        font.SizeAt12 = sizeAt12;
        font.ApplyDefaults(FDocument, platform::kClBlack);
        return font;
    }

    // Adds the block to the document and answers it.
    template <class Block>
    Block& Add(std::unique_ptr<Block> block) {
        Block& added = *block;
        FDocument.AddSection(std::move(block));
        return added;
    }
    template <class Block, class... Args>
    Block& Add(Args&&... args) {
        return Add(std::make_unique<Block>(std::forward<Args>(args)...));
    }
    template <class Block = TSection>
    Block& Paragraph(std::string_view text = "", TAlignment alignment = TAlignment::Left,
                     std::int32_t level = 0, const TUrlTarget* link = nullptr) {
        Block& paragraph = Add(std::make_unique<Block>(level, Font(), link, alignment));
        paragraph.AppendText(text);
        return paragraph;
    }

    static std::unique_ptr<TAttributeList> Attributes(
        const std::vector<std::pair<THtmlSymbol, std::string>>& attributes) {
        auto list = std::make_unique<TAttributeList>();
        for (const auto& [code, text] : attributes) {
            std::int32_t number = 0;
            try {
                number = std::stoi(text);
            } catch (const std::exception&) {
            }
            list->Add(std::make_unique<TAttribute>(code, text, number));
        }
        return list;
    }

    // The document's height laid out for a column of that width.
    std::int32_t Arrange(std::int32_t width = 600) {
        return FDocument.Arrange(FCanvas, {0, 0, width}, 0).Height;
    }
    // What painting the band draws, described.
    std::vector<std::string> Paint(platform::Rect clip = {0, 0, 600, 1000}, std::int32_t x = 0) {
        FCanvas.Calls.clear();
        FDocument.Paint(FCanvas, clip, clip.Width(), x, 0);
        return FCanvas.Drawing();
    }
    // The whole document painted in a band of that width, 1000 pixels tall.
    std::vector<std::string> Paint(std::int32_t width) { return Paint({0, 0, width, 1000}); }

    // The recorded calls of one kind, in order.
    std::vector<platform::RecordedCall> Calls(platform::RecordedCall::Kind kind) const {
        std::vector<platform::RecordedCall> found;
        for (const platform::RecordedCall& call : FCanvas.Calls)
            if (call.Type == kind) found.push_back(call);
        return found;
    }
    // The recorded calls that drew text.
    std::vector<platform::RecordedCall> TextCalls() const {
        std::vector<platform::RecordedCall> texts;
        for (const platform::RecordedCall& call : FCanvas.Calls)
            if (call.Type == platform::RecordedCall::Kind::TextOut ||
                call.Type == platform::RecordedCall::Kind::TextRect)
                texts.push_back(call);
        return texts;
    }

    static std::vector<std::string> LineTexts(const TSection& paragraph) {
        std::vector<std::string> lines;
        for (const LineRec& line : paragraph.Lines)
            lines.push_back(paragraph.Text.substr(line.TextStart, line.CharCount));
        return lines;
    }

    platform::ScopedScreenCanvas FScreen{std::make_unique<platform::RecordingCanvas>()};
    platform::RecordingCanvas FCanvas;
    TSectionList FDocument;
};

}  // namespace model

using LayoutTest = model::DocumentTest;
