#pragma once
// The pictures shown in place of others, drawn by the program itself: a 32 x 32 globe while
// images are switched off, and a 27 x 30 yellow box with a black exclamation mark for a picture
// that could not be had; and the 32 x 32 pointing hand over links, with its hot spot.
#include "platform/draw/Bitmap.h"

const platform::Bitmap& DefaultPicture();
const platform::Bitmap& ErrorPicture();

struct TCursorPicture {
    platform::Bitmap Image;  // black outline, white inside
    platform::Bitmap Mask;   // 1 where the cursor is transparent
    int HotX = 13;
    int HotY = 9;
};
const TCursorPicture& HandCursor();
