/*
 * A fixture for building a TSectionList in code, laying it out on a recording canvas and reading
 * the result. A test adds blocks with Paragraph or Add, calls Arrange, and then inspects
 * LineTexts, or calls Paint and then TextCalls. Paragraph and Add return references to blocks that
 * the document owns, so the references stay usable while the document keeps those blocks.
 */
#pragma once
// A document laid out on the fixed-metrics canvas: a 12-point character is 8 pixels wide, its
// line 18 high (cell 16, descent 4, leading 2); paragraphs are built in code.
#include <gtest/gtest.h>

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

class LayoutTest : public ::testing::Test {
  protected:
    LayoutTest() {
        document.SetDefaults("Times New Roman", "Courier New", 12, platform::clBlack,
                             platform::clBlue, platform::clWhite);
        // Pictures named "WxH" are made on request, of that size.
        document.BitmapRequest = [](const std::string& src,
                                    std::unique_ptr<platform::Bitmap>& bitmap, platform::TColor&) {
            const std::size_t x = src.find('x');
            // A name without an 'x' leaves the bitmap empty. For example, "40x20" makes a picture
            // 40 wide and 20 high, and a part that is not a number makes std::stoi throw.
            if (x == std::string::npos) return;
            bitmap = std::make_unique<platform::Bitmap>(std::stoi(src.substr(0, x)),
                                                        std::stoi(src.substr(x + 1)));
        };
    }

    // Sets only pitch and size, and takes everything else from the document defaults, with black
    // as the colour.
    TMyFont Font(std::int32_t sizeAt12 = 12, bool fixedPitch = false) const {
        TMyFont font;
        font.FixedPitch = fixedPitch;
        font.SizeAt12 = sizeAt12;
        font.ApplyDefaults(document, platform::clBlack);
        return font;
    }

    template <class Block = TSection>
    Block& Paragraph(std::string_view text, TAlignment alignment = TAlignment::Left,
                     std::int32_t level = 0) {
        // Each paragraph gets the default Font() and a null third argument.
        auto paragraph = std::make_unique<Block>(level, Font(), nullptr, alignment);
        paragraph->AppendText(text);
        // The reference is taken before the move, because after it ownership passes to the
        // document.
        Block& added = *paragraph;
        document.AddSection(std::move(paragraph));
        return added;
    }

    template <class Block, class... Args>
    Block& Add(Args&&... args) {
        auto block = std::make_unique<Block>(std::forward<Args>(args)...);
        Block& added = *block;
        document.AddSection(std::move(block));
        return added;
    }

    static std::unique_ptr<TAttributeList> Attributes(
        const std::vector<std::pair<THtmlSymbol, std::string>>& attributes) {
        auto list = std::make_unique<TAttributeList>();
        for (const auto& [code, text] : attributes) {
            std::int32_t number = 0;
            // A text that is not a number keeps 0, as does one out of range. std::stoi reads
            // leading digits, so "40%" gives 40.
            try {
                number = std::stoi(text);
            } catch (const std::exception&) {
            }
            list->Add(std::make_unique<TAttribute>(code, text, number));
        }
        return list;
    }

    std::int32_t Arrange(std::int32_t width) {
        // Lays out from X 0 at the given width and returns only the height.
        return document.Arrange(canvas, {0, 0, width}, 0).Height;
    }

    // Paints the whole document onto a clean recording, 1000 pixels tall.
    std::vector<std::string> Paint(std::int32_t width = 600) {
        // Clearing first means that Drawing and TextCalls see only the calls from this paint.
        canvas.calls.clear();
        document.Paint(canvas, {0, 0, width, 1000}, width, 0, 0);
        return canvas.Drawing();
    }

    // The recorded calls that drew text.
    std::vector<platform::RecordedCall> TextCalls() const {
        std::vector<platform::RecordedCall> texts;
        // Text drawn by both TextOut and TextRect counts.
        for (const platform::RecordedCall& call : canvas.calls)
            if (call.kind == platform::RecordedCall::Kind::TextOut ||
                call.kind == platform::RecordedCall::Kind::TextRect)
                texts.push_back(call);
        return texts;
    }

    static std::vector<std::string> LineTexts(const TSection& paragraph) {
        std::vector<std::string> lines;
        for (const LineRec& line : paragraph.Lines)
            lines.push_back(paragraph.Text.substr(line.TextStart, line.CharCount));
        return lines;
    }

    // Declared before document, so it is constructed before the document and destroyed after it.
    platform::ScopedScreenCanvas screen{std::make_unique<platform::RecordingCanvas>()};
    platform::RecordingCanvas canvas;
    TSectionList document;
};
