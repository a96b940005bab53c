#pragma once
// A document laid out and painted on a recording canvas with fixed metrics, which is also the
// screen that fonts read their metrics from: a 12-point font is 16 high (descent 4, leading 2,
// so a line of it is 18) and 8 wide a character; a 10-point one 13 high (descent 3, leading 1)
// and 6 wide.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HTMLUn2/Attributes.h"
#include "HtmlSymbols.h"
#include "Htmlsubs/Section.h"
#include "Htmlsubs/SectionList.h"
#include "platform/draw/RecordingCanvas.h"
#include "platform/draw/ScreenCanvas.h"

namespace model {

// One attribute as the reader gives it: its text as written and its value as a number.
struct Attr {
    std::uint8_t code;
    std::string text;
    std::int32_t number = 0;
};

inline std::unique_ptr<TAttributeList> Attrs(const std::vector<Attr>& attrs) {
    auto list = std::make_unique<TAttributeList>();
    for (const Attr& a : attrs) list->Add(std::make_unique<TAttribute>(a.code, a.text, a.number));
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
    void SetUp() override {
        document.SetDefaults("Arial", "Courier New", 12, platform::clBlack, platform::clBlue,
                             platform::clWhite);
    }

    // The font the builder would give text of that size at base 12.
    TMyFont Font(std::int32_t sizeAt12 = 12, platform::TColor color = platform::clBlack) {
        TMyFont font;
        font.SetName("Arial");
        font.SetColor(color);
        font.SetHtmlSize(document, sizeAt12);
        return font;
    }

    // Adds the block to the document and answers it.
    template <class Block>
    Block& Add(std::unique_ptr<Block> block) {
        Block& added = *block;
        document.AddSection(std::move(block));
        return added;
    }
    TSection& Paragraph(const std::string& text = "", const TUrlTarget* link = nullptr) {
        TSection& paragraph = Add(std::make_unique<TSection>(0, Font(), link, TAlignment::Left));
        paragraph.AppendText(text);
        return paragraph;
    }

    // The document's height laid out for a column of that width.
    std::int32_t Arrange(std::int32_t width = 600) {
        return document.Arrange(canvas, {0, 0, width}, 0).Height;
    }
    // What painting the band draws, described.
    std::vector<std::string> Paint(platform::Rect clip = {0, 0, 600, 1000}, std::int32_t X = 0) {
        canvas.calls.clear();
        document.Paint(canvas, clip, clip.Width(), X, 0);
        return canvas.Drawing();
    }
    // The recorded calls of one kind, in order.
    std::vector<platform::RecordedCall> Calls(platform::RecordedCall::Kind kind) const {
        std::vector<platform::RecordedCall> found;
        for (const platform::RecordedCall& call : canvas.calls)
            if (call.kind == kind) found.push_back(call);
        return found;
    }

    platform::ScopedScreenCanvas screen{std::make_unique<platform::RecordingCanvas>()};
    platform::RecordingCanvas canvas;
    TSectionList document;
};

}  // namespace model
