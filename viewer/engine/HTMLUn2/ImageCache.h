#pragma once
// The image cache: decoded pictures by key (the image source, upper-cased and trimmed), kept
// from one document to the next until MaxAge documents in a row have not used them.
#include <cstdint>
#include <memory>
#include <string>

#include "Codes.h"
#include "platform/core/StringList.h"
#include "platform/draw/Bitmap.h"

class TBitmapItem : public platform::Object {
  public:
    TBitmapItem(std::unique_ptr<platform::Bitmap> image, TMaskKind maskKind,
                std::unique_ptr<platform::Bitmap> mask);

    // Documents loaded since the picture was last used.
    std::int32_t Age = 0;
    TMaskKind MaskKind;
    std::unique_ptr<platform::Bitmap> Image;
    std::unique_ptr<platform::Bitmap> Mask;  // 1 where the picture is transparent
};

// A string list whose every entry owns a TBitmapItem: entries come in only with their item.
class TStringBitmapList {
  public:
    int Count() const { return FList.Count(); }
    const std::string& Strings(int index) const { return FList.Strings(index); }
    bool Find(const std::string& key, int& index) const { return FList.Find(key, index); }
    void SetSorted(bool sorted) { FList.SetSorted(sorted); }
    // Answers the entry's index; a key already there keeps its entry and the item is freed.
    int AddObject(const std::string& key, std::unique_ptr<TBitmapItem> item);
    void Delete(int index) { FList.Delete(index); }
    void Clear() { FList.Clear(); }
    TBitmapItem* Item(int index) const { return static_cast<TBitmapItem*>(FList.Objects(index)); }

    std::int32_t MaxAge() const { return FMaxAge; }
    // Frees the entries older than maxAge, from the last to the first, and keeps the limit.
    void SetMaxAge(std::int32_t maxAge);
    // The entry's picture, still owned here; the entry counts as used.
    platform::Bitmap* ImageOf(int index);
    // One more document: every entry ages by one and those older than MaxAge are freed.
    void AgeAll();

  private:
    void DeleteOlderThan(std::int32_t maxAge);
    platform::StringList FList;
    std::int32_t FMaxAge = 4;
};
