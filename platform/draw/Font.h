#pragma once
// A font as our documents describe it: a face, a size in points, a style set, a colour and a
// character set. Layouts are designed at 96 pixels per inch, so the character height in pixels
// is MulDiv(points, 96, 72) whatever the device.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/draw/Color.h"

namespace platform {

enum FontStyle : std::uint8_t {
    fsBold = 1,
    fsItalic = 2,
    fsUnderline = 4,
    fsStrikeOut = 8,
};
using FontStyles = std::uint8_t;

constexpr std::uint8_t kDefaultCharset = 1;

class Font {
  public:
    Font() = default;
    // A copy takes the attributes, not the change notification: that belongs to the owner.
    Font(const Font& other);
    Font& operator=(const Font& other);
    virtual ~Font() = default;

    // Takes every attribute of source and notifies once; a font class with more attributes
    // extends it.
    virtual void Assign(const Font& source);

    const std::string& Name() const { return FName; }
    int Size() const { return FSize; }
    // The character height in pixels.
    int Height() const;
    FontStyles Style() const { return FStyle; }
    TColor Color() const { return FColor; }
    std::uint8_t Charset() const { return FCharset; }

    void SetName(const std::string& name);
    void SetSize(int points);
    void SetStyle(FontStyles style);
    void SetColor(TColor color);
    void SetCharset(std::uint8_t charset);

    // Called after every change of an attribute (not when a setter keeps the value).
    std::function<void()> OnChange;

  private:
    template <class T>
    void Change(T& field, const T& value);
    void CopyAttributes(const Font& other);

    std::string FName = "MS Sans Serif";
    int FSize = 8;
    FontStyles FStyle = 0;
    TColor FColor = kClWindowText;
    std::uint8_t FCharset = kDefaultCharset;
};

}  // namespace platform
