/*
 * Keeps a font's attributes and calls OnChange after each change. Every setter goes through
 * Change, which notifies only when the value differs. A copy takes the attributes but not the
 * callback, while Assign copies and then notifies once.
 */
#include "platform/draw/Font.h"

#include "platform/core/Numbers.h"
#include "platform/draw/Screen.h"

namespace platform {

Font::Font(const Font& other) { CopyAttributes(other); }

// Goes through the virtual Assign, so a derived font's extra attributes come too; this font keeps
// its own OnChange and it fires once.
Font& Font::operator=(const Font& other) {
    if (this != &other) Assign(other);
    return *this;
}

void Font::CopyAttributes(const Font& other) {
    FName = other.FName;
    FSize = other.FSize;
    FStyle = other.FStyle;
    FColor = other.FColor;
    FCharset = other.FCharset;
}

void Font::Assign(const Font& source) {
    CopyAttributes(source);
    if (OnChange) OnChange();
}

// Points become pixels at 96 per inch over 72 points per inch: 12 points give 12 * 96 / 72 = 16
// pixels.
int Font::Height() const { return MulDiv(FSize, kPixelsPerInch, 72); }

template <class T>
void Font::Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    if (OnChange) OnChange();
}

void Font::SetName(const std::string& name) { Change(FName, name); }
void Font::SetSize(int points) { Change(FSize, points); }
void Font::SetStyle(FontStyles style) { Change(FStyle, style); }
void Font::SetColor(TColor color) { Change(FColor, color); }
void Font::SetCharset(std::uint8_t charset) { Change(FCharset, charset); }

}  // namespace platform
