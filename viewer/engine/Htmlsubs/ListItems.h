/*
 * Declares the list-item paragraphs. The ordered and definition classes reuse TUListItem's marker
 * painting and differ only in the ItemKind and ItemNumber their constructors set. Copies are made
 * only through Duplicate, because no copy constructor is public.
 */
#pragma once
// The items of UL, OL, DIR, MENU and DL lists: paragraphs that draw a marker before their first
// line, a bullet (TUListItem), a number (TOListItem) or none (TDListItem).
#include <cstdint>
#include <memory>

#include "Htmlsubs/Section.h"

class TUListItem : public TSection {
  public:
    TUListItem(std::int32_t level, const TMyFont& font, const TUrlTarget* link,
               const TTextStyle& style = {});
    std::unique_ptr<TSectionBase> Duplicate(TSectionList& document) const override;
    const char* ClassName() const override { return "TUListItem"; }

    bool MarkerHidden = false;  // PLAIN lists draw no bullet

  protected:
    // Protected so the subclasses' private copy constructors can chain to it; it copies
    // MarkerHidden on top of the paragraph.
    TUListItem(const TUListItem& source, TSectionList& document);
    // Overrides the paragraph's hook and chooses between PaintNumber and PaintBullet by ItemKind.
    void PaintMarker(platform::Canvas& canvas, std::int32_t x, const LineRec& line,
                     std::int32_t tb) override;

  private:
    void PaintNumber(platform::Canvas& canvas, std::int32_t mx, const LineRec& line,
                     std::int32_t tb);
    void PaintBullet(platform::Canvas& canvas, std::int32_t mx, const LineRec& line,
                     std::int32_t tb);
};

class TOListItem : public TUListItem {
  public:
    TOListItem(std::int32_t level, std::int32_t number, const TMyFont& font, const TUrlTarget* link,
               const TTextStyle& style = {});
    std::unique_ptr<TSectionBase> Duplicate(TSectionList& document) const override;
    const char* ClassName() const override { return "TOListItem"; }

  private:
    // Nothing more to copy: ItemNumber and ItemKind travel in the paragraph part.
    TOListItem(const TOListItem& source, TSectionList& document) : TUListItem(source, document) {}
};

class TDListItem : public TUListItem {
  public:
    TDListItem(std::int32_t level, const TMyFont& font, const TUrlTarget* link,
               const TTextStyle& style = {});
    std::unique_ptr<TSectionBase> Duplicate(TSectionList& document) const override;
    const char* ClassName() const override { return "TDListItem"; }

  private:
    TDListItem(const TDListItem& source, TSectionList& document) : TUListItem(source, document) {}
};
