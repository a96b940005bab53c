// How wide a table's columns are: the cells' width ranges measured column by column (spanning
// cells shared over their columns), pixel or percent WIDTHs, and the room at the table's place.
#include <algorithm>
#include <vector>

#include "Htmlsubs/Table.h"

using platform::Canvas;

namespace {

// A measured cell: its slot and its width range with the cell's spacing and padding.
struct TSpanCell {
    TCellObj* Cell;
    std::int32_t Column;
    std::int64_t Min;
    std::int64_t Max;
};

// Adds `count` entries starting at `first`. The caller keeps `first + count` within the array, and
// a count of zero or less gives 0.
template <class Values>
std::int64_t SumOver(const Values& values, std::int32_t first, std::int32_t count) {
    std::int64_t sum = 0;
    for (std::int32_t c = first; c < first + count; ++c) sum += values[c];
    return sum;
}

}  // namespace

// TotalMin and TotalMax are what FitColumns, Interpolate and Stretch compare the grid width
// against. FitPercentColumns changes Min and Max, so it calls this again to keep the totals in
// step.
void ThtmlTable::TColumnMeasure::Sum(std::int32_t count) {
    TotalMin = SumOver(Min, 0, count);
    TotalMax = SumOver(Max, 0, count);
}

// Cells are bucketed by ColSpan and visited from span 1 upward. Each spanning cell therefore sees
// the widths its single-column neighbours have already set. Placeholders from span expansion are
// skipped. ExpandColumnSpans keeps a row's spans at kMaxColumns or fewer, so every ColSpan indexes
// inside the array. Bucket 0 is filled but never visited.
template <class Visit>
void ThtmlTable::ForEachBySpan(Canvas& canvas, Visit visit) {
    std::array<std::vector<TSpanCell>, kMaxColumns + 1> bySpan;
    // The cell's spacing and padding go into both ends of the range, so column widths are outer
    // widths.
    const std::int64_t extra = CellExtra();
    for (std::size_t r = 0; r < Rows.Count(); ++r) {
        const TCellList& row = *Rows[r];
        for (std::size_t c = 0; c < row.Count(); ++c) {
            TCellObj& cell = *row[c];
            if (cell.IsPlaceholder()) continue;
            const TWidthRange range = cell.ContentRange(canvas);
            bySpan[static_cast<std::size_t>(cell.ColSpan)].push_back(
                {&cell, static_cast<std::int32_t>(c), range.Min + extra, range.Max + extra});
        }
    }
    for (std::int32_t n = 1; n <= kMaxColumns; ++n)
        for (const TSpanCell& cell : bySpan[static_cast<std::size_t>(n)]) visit(cell, n);
}

// Pixel-only mode, taken when some cell gives a pixel WIDTH and none gives a percentage. A
// single-column cell raises its column to the largest of its content range and its WIDTH, so a
// WIDTH lifts both Min and Max. A spanning cell widens the columns it covers in proportion to what
// they already hold. Example: Min 30 and 10 (sum 40) under a spanning cell of Min 80 each gain
// Min·40/40 and become 60 and 20.
ThtmlTable::TColumnMeasure ThtmlTable::MeasureColumnsPixel(Canvas& canvas) {
    TColumnMeasure m;
    ForEachBySpan(canvas, [&](const TSpanCell& at, std::int32_t n) {
        const std::int32_t first = at.Column;
        if (n == 1) {
            const std::int64_t spec = at.Cell->WidthSpec;
            m.Min[first] = std::max({m.Min[first], at.Min, spec});
            m.Max[first] = std::max({m.Max[first], at.Max, spec});
            return;
        }
        // The sums are taken once before the loop, so every column is scaled against the same
        // original total.
        const std::int64_t sumMin = SumOver(m.Min, first, n), sumMax = SumOver(m.Max, first, n);
        for (std::int32_t c = first; c < first + n; ++c) {
            // If either sum is zero, both Min and Max of each covered column are replaced by an
            // even share. Integer division loses the remainder: 100 over 3 columns gives 33 each.
            if (sumMin == 0 || sumMax == 0) {
                m.Min[c] = at.Min / n;
                m.Max[c] = at.Max / n;
                continue;
            }
            if (sumMin < at.Min) m.Min[c] += MulDiv64(m.Min[c], at.Min - sumMin, sumMin);
            if (sumMax < at.Max) m.Max[c] += MulDiv64(m.Max[c], at.Max - sumMax, sumMax);
        }
    });
    m.Sum(ColCount);
    return m;
}

// General mode keeps each single-column cell's WidthSpec as its column's percentage. A spanning
// cell either splits itself by the percentages of the columns it covers, or, when neither it nor
// they have any, spreads by the columns' present widths.
ThtmlTable::TColumnMeasure ThtmlTable::MeasureColumnsGeneral(Canvas& canvas) {
    TColumnMeasure m;
    std::array<std::int64_t, kMaxColumns + 1> percents{};
    ForEachBySpan(canvas, [&](const TSpanCell& at, std::int32_t n) {
        const std::int32_t first = at.Column;
        const std::int64_t spec = at.Cell->WidthSpec;
        if (n == 1) {
            m.Min[first] = std::max(m.Min[first], at.Min);
            m.Max[first] = std::max(m.Max[first], at.Max);
            percents[first] = std::max(percents[first], spec);
            return;
        }
        // `pct` is the percentage already claimed by covered columns, and `free` counts covered
        // columns with none.
        std::int64_t pct = 0, free = 0;
        for (std::int32_t c = first; c < first + n; ++c) {
            if (percents[c] > 0) pct += percents[c];
            if (percents[c] <= 0) ++free;
        }
        // Example: a cell spans 2 columns with spec 60 and Max 300; column A holds 20 and B none.
        // Then pct is 20, free is 1, share is 40 and whole is 60. A stays at 20, B gets 40, and
        // their Max values are raised to at least 100 and 200.
        if (spec > 0 || pct > 0) {
            const std::int64_t share =
                free > 0 ? std::max<std::int64_t>(0, (spec - pct) / free) : 0;
            const std::int64_t whole = std::max(spec, pct);
            for (std::int32_t c = first; c < first + n; ++c) {
                // This branch runs only when every covered column has a percentage, so `pct` is
                // above 0. The percentages are scaled up to the cell's own: 10 and 20 under 60
                // become 20 and 40.
                if (free == 0 && pct < spec) percents[c] = MulDiv64(percents[c], spec, pct);
                // When spec does not exceed pct, share is 0. Columns left at 0 then get a zero
                // part and keep their measured widths.
                if (percents[c] == 0) percents[c] = share;
                m.Max[c] = std::max(m.Max[c], MulDiv64(at.Max, percents[c], whole));
                m.Min[c] = std::max(m.Min[c], MulDiv64(at.Min, percents[c], whole));
            }
            return;
        }
        // Each column becomes the larger of its own width and its proportional part of the cell's.
        // Columns of 30 and 10 under a cell of 80 become 60 and 20.
        const std::int64_t sumMin = SumOver(m.Min, first, n), sumMax = SumOver(m.Max, first, n);
        for (std::int32_t c = first; c < first + n; ++c) {
            if (sumMax == 0 || sumMin == 0) {
                m.Max[c] = at.Max / n;
                m.Min[c] = at.Min / n;
            } else {
                m.Max[c] = std::max(m.Max[c], MulDiv64(at.Max, m.Max[c], sumMax));
                m.Min[c] = std::max(m.Min[c], MulDiv64(at.Min, m.Min[c], sumMin));
            }
        }
    });
    // Every slot is copied, so a column no cell gave a percentage is reset to 0. FitColumns reads
    // the percentages from here.
    for (std::int32_t c = 0; c <= kMaxColumns; ++c) ColPercents[c] = Clamped(percents[c]);
    m.Sum(ColCount);
    return m;
}

// Reports the table's narrowest and widest useful width. The grid is prepared first, because
// measuring needs the spans expanded. One Spacing is added so the result matches BodyWidth in
// Arrange, which is Spacing plus the column widths. A pixel WIDTH raises both ends; a percent
// WIDTH is ignored here. The caption's minimum raises both ends too, and this call also stores it.
TWidthRange ThtmlTable::WidthRange(Canvas& canvas) {
    PrepareGrid();
    const TColumnMeasure m =
        PixelWidthsOnly ? MeasureColumnsPixel(canvas) : MeasureColumnsGeneral(canvas);
    std::int64_t min = m.TotalMin + Spacing, max = m.TotalMax + Spacing;
    if (WidthSpec > 0 && !WidthIsPercent) {
        min = std::max<std::int64_t>(min, WidthSpec);
        max = std::max<std::int64_t>(max, WidthSpec);
    }
    CaptionMinWidth = Caption.ContentRange(canvas).Min;
    return {Clamped(std::max<std::int64_t>(CaptionMinWidth, min)),
            Clamped(std::max<std::int64_t>(CaptionMinWidth, max))};
}

// Sets ColWidths for a grid `width`. Clearing first keeps slots past ColCount at 0, so Arrange can
// sum the whole array. If the width is at or below the total minimum, every column gets its
// minimum and the grid may overflow.
void ThtmlTable::FitColumns(Canvas& canvas, std::int32_t width) {
    ColWidths.fill(0);
    TColumnMeasure m =
        PixelWidthsOnly ? MeasureColumnsPixel(canvas) : MeasureColumnsGeneral(canvas);
    if (width <= m.TotalMin) {
        for (std::int32_t c = 0; c < ColCount; ++c) ColWidths[c] = Clamped(m.Min[c]);
        return;
    }
    if (PixelWidthsOnly) {
        Interpolate(m, width, {});
        return;
    }
    // `hadPercent` is recorded before FitPercentColumns can zero some percentages, so Stretch
    // still knows which columns asked for one.
    std::int64_t pctSum = 0;
    TColumnFlags hadPercent{};
    for (std::int32_t c = 0; c < ColCount; ++c) {
        pctSum += ColPercents[c];
        hadPercent[c] = ColPercents[c] > 0;
    }
    // If the percentages pass 100 and the table has no WIDTH, they only shape the measured ranges,
    // and Interpolate alone decides.
    if ((pctSum > 0 && pctSum <= 100) || WidthSpec > 0) {
        // Percentages that fit are laid out as they are; the loop below makes them fit.
        std::int64_t maxPctWidth = 0, otherMax = 0;
        // `maxPctWidth` is the grid width at which each percent column's Max fits its share: Max
        // 150 at 30% needs 500. `otherNeed` does the same for the remaining columns: otherMax 140
        // in the 70% left needs 200. The fixed 30000 applies when no share is left but other
        // columns have content.
        for (std::int32_t c = 0; c < ColCount; ++c) {
            if (ColPercents[c] > 0)
                maxPctWidth = std::max(maxPctWidth, MulDiv64(m.Max[c], 100, ColPercents[c]));
            else
                otherMax += m.Max[c];
        }
        const std::int64_t otherNeed = pctSum < 100   ? MulDiv64(otherMax, 100, 100 - pctSum)
                                       : otherMax > 0 ? 30000
                                                      : 0;
        std::int64_t need = std::max(maxPctWidth, otherNeed);
        // With a table WIDTH, the layout fills the whole given width; otherwise it stops at
        // `need`. Example: need 500 and pctSum 30 give otherRoom 350. A 30% column gets 150, and
        // other columns of Max 100 and 40 get 250 and 100. The max with 0 keeps widths from going
        // negative when otherRoom is below zero.
        if (width >= need) {
            if (WidthSpec > 0) need = width;
            const std::int64_t otherRoom = MulDiv64(need, 100 - pctSum, 100);
            for (std::int32_t c = 0; c < ColCount; ++c) {
                const std::int64_t w = ColPercents[c] > 0 ? MulDiv64(need, ColPercents[c], 100)
                                       : otherMax == 0    ? 0
                                                          : MulDiv64(m.Max[c], otherRoom, otherMax);
                ColWidths[c] = Clamped(std::max<std::int64_t>(0, w));
            }
            return;
        }
        // If the percentages cannot all be met, they are adjusted to the room, and then the ranges
        // are interpolated like any others.
        FitPercentColumns(m, width);
    }
    Interpolate(m, width, hadPercent);
}

// Each pass drops to ordinary columns the percent columns whose minimum exceeds their share less a
// pixel. If the rest fits, their Min and Max are pinned to their share so Interpolate gives them
// exactly that. Otherwise all remaining percentages shrink by (width − others)/pctPx and the pass
// repeats. Example: width 400, one 50% column of Min 100, others Min 250. pctPx is 199 and 449 >
// 400, so 50 becomes 37. Next pass: 147 + 250 ≤ 400, so the column is pinned at 148.
void ThtmlTable::FitPercentColumns(TColumnMeasure& m, std::int32_t width) {
    for (;;) {
        std::int64_t others = 0, pctPx = 0;
        bool anyLeft = false;
        for (std::int32_t c = 0; c < ColCount; ++c) {
            if (ColPercents[c] > 0 && m.Min[c] > MulDiv64(width, ColPercents[c], 100) - 1)
                ColPercents[c] = 0;  // too narrow for its content: it counts with the others
            if (ColPercents[c] > 0) {
                pctPx += MulDiv64(width, ColPercents[c], 100) - 1;
                anyLeft = true;
            } else {
                others += m.Min[c];
            }
        }
        if (!anyLeft) return;
        if (width >= pctPx + others) {
            for (std::int32_t c = 0; c < ColCount; ++c)
                if (ColPercents[c] > 0) m.Min[c] = m.Max[c] = MulDiv64(width, ColPercents[c], 100);
            m.Sum(ColCount);
            return;
        }
        for (std::int32_t c = 0; c < ColCount; ++c)
            if (ColPercents[c] > 0)
                ColPercents[c] = Clamped(std::int64_t{ColPercents[c]} * (width - others) / pctPx);
    }
}

// Each column lands as far between its Min and Max as the width lies between the totals. Example:
// Min 50 and Max 150 with totals 100 and 300 at width 200 gives 50 + 100·100/200 = 100. At or
// above TotalMax, or with equal totals, each column takes its Max.
void ThtmlTable::Interpolate(const TColumnMeasure& m, std::int32_t width,
                             const TColumnFlags& hadPercent) {
    for (std::int32_t c = 0; c < ColCount; ++c) {
        std::int64_t w = m.Max[c];
        if (width < m.TotalMax && m.TotalMax > m.TotalMin)
            w = m.Min[c] +
                MulDiv64(m.Max[c] - m.Min[c], width - m.TotalMin, m.TotalMax - m.TotalMin);
        ColWidths[c] = Clamped(w);
    }
    if (WidthSpec > 0 && width > m.TotalMax) Stretch(m, width, hadPercent);
}

void ThtmlTable::Stretch(const TColumnMeasure& m, std::int32_t width,
                         const TColumnFlags& hadPercent) {
    // A table given a WIDTH reaches it even where its columns would take less: the room left
    // goes to the columns that asked for no percentage, by their widest content (to all
    // columns when those have none).
    std::int64_t freeMax = 0;
    // `freeMax` sums the Max of columns that had no percentage. The caller only stretches when
    // width exceeds TotalMax, so `room` is positive.
    for (std::int32_t c = 0; c < ColCount; ++c)
        if (!hadPercent[c]) freeMax += m.Max[c];
    const bool all = freeMax == 0;
    const std::int64_t shared = all ? m.TotalMax : freeMax;
    // If every column measures zero there is nothing to divide by, and the columns keep their Max.
    if (shared <= 0) return;
    const std::int64_t room = width - m.TotalMax;
    std::int64_t given = 0;
    std::int32_t last = -1;
    for (std::int32_t c = 0; c < ColCount; ++c)
        if (all || !hadPercent[c]) {
            // Example: room 100 shared by columns of Max 100 and 200 gives +33 and +66. That is 99
            // given, and the line below adds the last 1 to the second column.
            const std::int64_t more = MulDiv64(m.Max[c], room, shared);
            ColWidths[c] = Clamped(m.Max[c] + more);
            given += more;
            last = c;
        }
    // What rounding left over goes to the last of them, so that the grid is exactly as wide.
    if (last >= 0) ColWidths[last] = Clamped(std::int64_t{ColWidths[last]} + room - given);
}
