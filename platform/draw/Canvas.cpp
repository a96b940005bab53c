#include "platform/draw/Canvas.h"

namespace platform {

void Canvas::SetFont(const Font& font) {
    FFont.Assign(font);
    ++FFontSerial;
}

// The colour is no part of what a canvas makes of a font.
void Canvas::SetFontColor(TColor color) { FFont.SetColor(color); }

void Canvas::SetMapping(Size windowExt, Size viewportExt) {
    // GDI refuses a zero extent and keeps the mapping it has.
    if (windowExt.Cx == 0 || windowExt.Cy == 0 || viewportExt.Cx == 0 || viewportExt.Cy == 0)
        return;
    FWindowExt = windowExt;
    FViewportExt = viewportExt;
}

}  // namespace platform
