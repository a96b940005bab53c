#pragma once
// Our drawing types at the boundary of Qt's painting: colours, fonts, pictures and regions as Qt
// takes them, for the canvas on Qt, the windows and the tests.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QRegion>

#include "platform/draw/Bitmap.h"
#include "platform/draw/Color.h"
#include "platform/draw/Font.h"
#include "platform/draw/Region.h"

namespace platform {

QColor ToQColor(TColor color);
TColor FromQColor(const QColor& color);

// A font given as our windows give it: a face and a negative height, the character height in
// pixels. The Windows faces our windows and documents name get metric-compatible stand-ins.
QFont MakeFont(const char* face, int height, bool bold = false);
// The face is Windows-1252; kerning is off, since our text is laid out character by character.
QFont ToQFont(const Font& font);

// The picture's pixels seen as a QImage, without a copy: valid while the picture lives and
// keeps its size. The writable one lets a painter draw into the picture.
QImage ToQImage(const Bitmap& picture);
QImage ToWritableQImage(Bitmap& picture);
// A colour bitmap of a picture of any format.
Bitmap FromQImage(const QImage& image);

const QRegion& ToQRegion(const Region& region);

}  // namespace platform
