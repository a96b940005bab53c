/*
 * Ages cached pictures by documents: ImageOf resets an entry's age on use, AgeAll adds one per
 * document and frees entries past FMaxAge, and SetMaxAge prunes to a new limit before storing it.
 */
#include "HTMLUn2/ImageCache.h"

TBitmapItem::TBitmapItem(std::unique_ptr<platform::Bitmap> image, TMaskKind maskKind,
                         std::unique_ptr<platform::Bitmap> mask)
    : MaskKind(maskKind), Image(std::move(image)), Mask(std::move(mask)) {}

int TStringBitmapList::AddObject(const std::string& key, std::unique_ptr<TBitmapItem> item) {
    return FList.AddObject(key, std::unique_ptr<platform::Object>(std::move(item)));
}

void TStringBitmapList::DeleteOlderThan(std::int32_t maxAge) {
    // Walks from the end so that deleting an entry never shifts one not yet visited.
    for (int i = Count() - 1; i >= 0; --i)
        if (Item(i)->Age > maxAge) Delete(i);
}

void TStringBitmapList::SetMaxAge(std::int32_t maxAge) {
    DeleteOlderThan(maxAge);
    FMaxAge = maxAge;
}

platform::Bitmap* TStringBitmapList::ImageOf(int index) {
    TBitmapItem* item = Item(index);
    item->Age = 0;
    return item->Image.get();
}

void TStringBitmapList::AgeAll() {
    for (int i = Count() - 1; i >= 0; --i)
        if (++Item(i)->Age > FMaxAge) Delete(i);
}
