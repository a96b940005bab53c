#include "platform/draw/FontCache.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QtMath>
#include <algorithm>
#include <array>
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
    measured.inkLeft = std::max(measured.inkLeft, qCeil(-ink.left()));
    measured.inkRight = std::max(measured.inkRight, qCeil(ink.right() - advance));
    measured.inkAbove = std::max(measured.inkAbove, qCeil(-ink.top()));
    measured.inkBelow = std::max(measured.inkBelow, qCeil(ink.bottom()));
}

std::unique_ptr<MeasuredFont> Measure(const Font& font) {
    auto measured = std::make_unique<MeasuredFont>();
    measured->font = ToQFont(font);
    measured->raw = QRawFont::fromFont(measured->font);
    const QFontMetrics metrics(measured->font);
    TextMetric& metric = measured->metric;
    metric.tmAscent = metrics.ascent();
    metric.tmDescent = metrics.descent();
    metric.tmHeight = metric.tmAscent + metric.tmDescent;
    metric.tmExternalLeading = std::max(0, metrics.leading());
    metric.tmAveCharWidth = metrics.averageCharWidth();
    measured->underlinePos = metrics.underlinePos();
    measured->strikeOutPos = metrics.strikeOutPos();
    measured->lineWidth = std::max(1, metrics.lineWidth());
    for (int code = 0; code < 256; ++code) {
        if (!Printable(code) || !measured->raw.isValid()) continue;
        const QList<quint32> glyphs = measured->raw.glyphIndexesForString(
            QString(QChar(Cp1252ToUnicode(static_cast<unsigned char>(code)))));
        if (glyphs.size() != 1) continue;
        const QRectF ink = measured->raw.boundingRect(glyphs[0]);
        measured->glyph[code] = glyphs[0];
        measured->inked[code] = !ink.isEmpty();
        measured->advance[code] = qRound(measured->raw.advancesForGlyphIndexes(glyphs)[0].x());
        if (measured->inked[code]) Reach(*measured, ink, measured->advance[code]);
    }
    return measured;
}

}  // namespace

int MeasuredFont::Extent(std::string_view text) const {
    int width = 0;
    for (const char c : text) width += advance[static_cast<unsigned char>(c)];
    return width;
}

Rect MeasuredFont::Marks(int x, int baseline, int width) const {
    return {x - inkLeft, baseline - std::max(inkAbove, metric.tmAscent), x + width + inkRight,
            baseline + std::max({inkBelow, metric.tmDescent, underlinePos + lineWidth})};
}

const MeasuredFont& Cache::Find(const Font& font) {
    if (FAll.empty()) qAddPostRoutine(ReleaseCache);
    Key key{font.Name(), font.Height(), font.Style()};
    auto found = FAll.find(key);
    if (found == FAll.end()) found = FAll.emplace(std::move(key), Measure(font)).first;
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
