#include "platform/draw/QtDraw.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/core/QtText.h"

namespace platform {
namespace {

// In a monochrome view pixel value 0 shows black and 1 white.
const QList<QRgb> kMonochromeColors = {qRgb(0, 0, 0), qRgb(255, 255, 255)};

QImage::Format FormatOf(const Bitmap& picture) {
    return picture.IsMonochrome() ? QImage::Format_Mono : QImage::Format_RGB32;
}

// The Windows faces our windows and documents name, and the metric-compatible faces (or, for
// Comic Sans MS, which has none, the plain sans serif) that stand in for them here.
constexpr std::pair<const char*, const char*> kStandIns[] = {
    {"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"},
    {"Comic Sans MS", "Liberation Sans"}, {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

void InstallSubstitutes() {
    // The initialiser runs the substitutions only on the first call; C++ runs it once even with
    // concurrent callers.
    static const bool kInstalled = [] {
        for (const auto& [face, standIn] : kStandIns) QFont::insertSubstitution(face, standIn);
        return true;
    }();
    (void)kInstalled;
}

// Qt reads through a const pointer and writes through a plain one.
template <class Pixels>
QImage ViewOf(const Bitmap& picture, Pixels bits) {
    // An empty picture gives a null QImage, not a view of zero size.
    if (picture.Empty()) return {};
    QImage image(bits, picture.Width(), picture.Height(), picture.BytesPerLine(),
                 FormatOf(picture));
    if (picture.IsMonochrome()) image.setColorTable(kMonochromeColors);
    return image;
}

}  // namespace

QColor ToQColor(TColor color) {
    const TColor rgb = ColorToRGB(color);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

TColor FromQColor(const QColor& color) { return RGB(color.red(), color.green(), color.blue()); }

QFont MakeFont(const char* face, int height, bool bold) {
    InstallSubstitutes();
    QFont font(face);
    // abs takes the negative heights windows pass as well as positive ones: -13 and 13 both give
    // 13 pixels.
    font.setPixelSize(std::abs(height));
    font.setBold(bold);
    return font;
}

QFont ToQFont(const Font& font) {
    // The empty face only lets MakeFont install the substitutes and set size and weight; setFamily
    // then names the real face.
    QFont qfont = MakeFont("", font.Height(), (font.Style() & fsBold) != 0);
    qfont.setFamily(ToQString(font.Name()));
    qfont.setItalic((font.Style() & fsItalic) != 0);
    qfont.setUnderline((font.Style() & fsUnderline) != 0);
    qfont.setStrikeOut((font.Style() & fsStrikeOut) != 0);
    qfont.setKerning(false);
    return qfont;
}

QImage ToQImage(const Bitmap& picture) { return ViewOf(picture, picture.Bits()); }

QImage ToWritableQImage(Bitmap& picture) { return ViewOf(picture, picture.Bits()); }

Bitmap FromQImage(const QImage& image) {
    if (image.isNull()) return Bitmap();
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Bitmap bitmap(rgb.width(), rgb.height());
    // Copies per row through ScanLine, leaving each side's row padding alone; one RGB32 row is
    // width * 4 bytes.
    for (int y = 0; y < rgb.height(); ++y)
        std::memcpy(bitmap.ScanLine(y), rgb.constScanLine(y),
                    static_cast<std::size_t>(rgb.width()) * 4);
    return bitmap;
}

}  // namespace platform
