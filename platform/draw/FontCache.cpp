/*
 * Measures each distinct font once and keeps the result while the application lives. Measured
 * first tries four slots of recently found fonts, then Cache::Find looks up or builds a
 * MeasuredFont keyed by face, pixel height and style. Measure fills the metrics and, for each
 * printable Windows-1252 code, the glyph, the advance and how far its ink reaches. Extent and
 * Marks then work from those tables alone. The cache is a function-local static, emptied by a post
 * routine when the application object goes.
 */
#include "platform/draw/FontCache.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QtMath>
#include <algorithm>
#include <array>
#include <limits>
#include <map>
#include <memory>
#include <tuple>

#include "platform/core/Text.h"
#include "platform/draw/QtDraw.h"

namespace platform {
namespace {

using Key = std::tuple<std::string, int, FontStyles>;

// Runs of text go back and forth between a few fonts (plain, bold, a link): the last few found
// are compared first, before the map.
class Cache {
  public:
    // Compares points rather than pixel height, with the name last since strings cost most; an
    // empty slot has a null Measured and never matches.
    const MeasuredFont* Recent(const Font& font) const {
        for (const Entry& entry : FRecent)
            if (entry.Measured && entry.Size == font.Size() && entry.Style == font.Style() &&
                entry.Name == font.Name())
                return entry.Measured;
        return nullptr;
    }
    const MeasuredFont& Find(const Font& font);
    void Clear() {
        FRecent = {};
        FAll.clear();
    }

  private:
    struct Entry {
        std::string Name;
        int Size = 0;  // points: the same points are the same height
        FontStyles Style = 0;
        const MeasuredFont* Measured = nullptr;
    };
    // Most recently found first; each Find pushes the others one slot back and the fourth drops
    // out.
    std::array<Entry, 4> FRecent;
    std::map<Key, std::unique_ptr<MeasuredFont>> FAll;
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

// Qt's fonts must not outlive the application object.
void ReleaseCache() { TheCache().Clear(); }

// Control characters have no picture and take no room.
bool Printable(int code) { return code >= 32 && code != 127; }

// Widens the font's reach by the ink of one glyph.
void Reach(MeasuredFont& measured, const QRectF& ink, int advance) {
    // The ink rectangle is relative to the pen on the baseline, y downwards. Ink from x = -1.5 to
    // 9.2 with advance 8 gives InkLeft qCeil(1.5) = 2 and InkRight qCeil(1.2) = 2.
    measured.InkLeft = std::max(measured.InkLeft, qCeil(-ink.left()));
    measured.InkRight = std::max(measured.InkRight, qCeil(ink.right() - advance));
    measured.InkAbove = std::max(measured.InkAbove, qCeil(-ink.top()));
    measured.InkBelow = std::max(measured.InkBelow, qCeil(ink.bottom()));
}

std::unique_ptr<MeasuredFont> Measure(const Font& font) {
    auto measured = std::make_unique<MeasuredFont>();
    measured->Font = ToQFont(font);
    measured->Raw = QRawFont::fromFont(measured->Font);
    const QFontMetrics metrics(measured->Font);
    TextMetric& metric = measured->Metric;
    metric.TmAscent = metrics.ascent();
    metric.TmDescent = metrics.descent();
    metric.TmHeight = metric.TmAscent + metric.TmDescent;
    metric.TmExternalLeading = std::max(0, metrics.leading());
    metric.TmAveCharWidth = metrics.averageCharWidth();
    measured->UnderlinePos = metrics.underlinePos();
    measured->StrikeOutPos = metrics.strikeOutPos();
    measured->LineWidth = std::max(1, metrics.lineWidth());
    for (int code = 0; code < 256; ++code) {
        // With an invalid raw font every glyph, advance and Inked entry stays zero, so text in it
        // measures zero wide and draws no glyphs.
        if (!Printable(code) || !measured->Raw.isValid()) continue;
        const QList<quint32> glyphs = measured->Raw.glyphIndexesForString(
            QString(QChar(Cp1252ToUnicode(static_cast<unsigned char>(code)))));
        // A code point mapping to no single glyph keeps advance zero and is never drawn.
        if (glyphs.size() != 1) continue;
        const QRectF ink = measured->Raw.boundingRect(glyphs[0]);
        measured->Glyph[code] = glyphs[0];
        measured->Inked[code] = !ink.isEmpty();
        measured->Advance[code] = qRound(measured->Raw.advancesForGlyphIndexes(glyphs)[0].x());
        if (measured->Inked[code]) Reach(*measured, ink, measured->Advance[code]);
    }
    return measured;
}

}  // namespace

// Sums in 64 bits so a long run cannot overflow before the clamp to int.
int MeasuredFont::Extent(std::string_view text) const {
    std::int64_t width = 0;
    for (const char c : text) width += Advance[static_cast<unsigned char>(c)];
    return static_cast<int>(std::min<std::int64_t>(width, std::numeric_limits<int>::max()));
}

Rect MeasuredFont::Marks(std::int64_t x, std::int64_t baseline, int width) const {
    return {HeldNear(x - InkLeft), HeldNear(baseline - std::max(InkAbove, Metric.TmAscent)),
            HeldNear(x + width + InkRight),
            HeldNear(baseline + std::max({InkBelow, Metric.TmDescent, UnderlinePos + LineWidth}))};
}

const MeasuredFont& Cache::Find(const Font& font) {
    // Registers the release on the first insertion, so the Qt fonts are dropped when the
    // application object is destroyed.
    if (FAll.empty()) qAddPostRoutine(ReleaseCache);
    // The key holds the pixel height, so point sizes giving the same height share one entry; the
    // recent slots compare points instead.
    Key key{font.Name(), font.Height(), font.Style()};
    auto found = FAll.find(key);
    if (found == FAll.end()) found = FAll.emplace(std::move(key), Measure(font)).first;
    // Shifts the recent slots one place back, losing the last, so the font just found goes first.
    std::move_backward(FRecent.begin(), FRecent.end() - 1, FRecent.end());
    FRecent.front() = {font.Name(), font.Size(), font.Style(), found->second.get()};
    return *found->second;
}

const MeasuredFont& Measured(const Font& font) {
    Cache& cache = TheCache();
    if (const MeasuredFont* recent = cache.Recent(font)) return *recent;
    return cache.Find(font);
}

}  // namespace platform
