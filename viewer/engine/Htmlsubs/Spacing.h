#pragma once
// Blocks without text: the space of a paragraph break, the space around a heading, the rule of
// HR, and the page break of PAGE. Their heights follow the document's base font size.
#include <cstdint>
#include <memory>

#include "HTMLUn2/Attributes.h"
#include "Htmlsubs/SectionBase.h"

class TParagraphSpace : public TSectionBase {
  public:
    std::unique_ptr<TSectionBase> Duplicate(TSectionList& document) const override;
    const char* ClassName() const override { return "TParagraphSpace"; }
    void MeasureSpacing() override;
    void CollectSelectedText() override;
};

class THeadingSpace : public TSectionBase {
  public:
    explicit THeadingSpace(std::int32_t headingLevel) : HeadingLevel(headingLevel) {}
    std::unique_ptr<TSectionBase> Duplicate(TSectionList& document) const override;
    const char* ClassName() const override { return "THeadingSpace"; }
    void MeasureSpacing() override;
    void CollectSelectedText() override;

    std::int32_t HeadingLevel;  // the digit of H1 to H6
};

class THorzLine : public TSectionBase {
  public:
    explicit THorzLine(const TAttributeList& attrs);
    std::unique_ptr<TSectionBase> Duplicate(TSectionList& document) const override;
    const char* ClassName() const override { return "THorzLine"; }
    void MeasureSpacing() override;
    void CollectSelectedText() override;
    // Always centred, always a sunken groove.
    std::int32_t Paint(platform::Canvas& canvas, const platform::Rect& clipRect,
                       const TPaintBox& box, std::int32_t y) override;

    std::int32_t RuleSize = 2;    // thickness
    std::int32_t RuleWidth = -1;  // pixels or percent; -1 the full width
    bool WidthInPercent = false;

  private:
    THorzLine() = default;
};

class TPage : public TSectionBase {
  public:
    std::unique_ptr<TSectionBase> Duplicate(TSectionList& document) const override;
    const char* ClassName() const override { return "TPage"; }
    // While printing, ends the page at the break; on the screen a break is invisible.
    std::int32_t Paint(platform::Canvas& canvas, const platform::Rect& clipRect,
                       const TPaintBox& box, std::int32_t y) override;
};
