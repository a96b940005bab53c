#pragma once
// The small codes that the document model keeps in single bytes and that every part of the
// engine reads the same way. Their values are the ones the reader and the stored layouts use.
#include <cstdint>

// Horizontal alignment of a paragraph, a cell or a table. A table that floats registers on the
// side its alignment names (left or right; centre registers nothing).
enum class TAlignment : std::uint8_t { Left = 1, Centre = 2, Right = 3 };

// Where an image stands against its line; Left and Right float beside the text.
enum class TImageAlign : std::uint8_t { Top = 0, Middle = 1, Bottom = 2, Left = 3, Right = 4 };

// Where text stands against the baseline.
enum class TScriptPosition : std::uint8_t { Normal = 0, Subscript = 1, Superscript = 2 };

// What the first bytes of encoded picture data say it is.
enum class TImageKind : std::uint8_t {
    Unknown = 0,
    Bmp = 1,
    Gif87a = 2,
    Gif89a = 3,
    Png = 4,
    Jpeg = 5
};

// Where a picture's transparency mask came from. On a request, CornerColour asks for a mask made
// from the bottom-left pixel's colour; OwnTransparency is what a picture that declares its own
// transparency (a GIF's transparent colour, a PNG's alpha) gets.
enum class TMaskKind : std::uint8_t { None = 0, CornerColour = 1, OwnTransparency = 2 };
