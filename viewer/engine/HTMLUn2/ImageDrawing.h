#pragma once
// Drawing a picture through its transparency mask.
#include "platform/draw/Bitmap.h"
#include "platform/draw/Canvas.h"

// Image stretched to width x height at x, y; where mask is 1 what was there stays. Nothing on a
// monochrome canvas. Image is unchanged.
void DrawTransparent(platform::Canvas& dc, const platform::Bitmap& image,
                     const platform::Bitmap& mask, int x, int y, int width, int height);
