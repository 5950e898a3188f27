#pragma once
// The ranges that size-like numbers are held within, from markup and setters alike:
// sums of a few such numbers, scaled or not, stay far inside what layout adds up.

#include <algorithm>
#include <climits>
#include <cstdint>

#include "UIGeometry.h"

struct NumberRange {
    int lowest;
    int highest;
};

// No window is this many logical pixels wide, nor any control, padding or gap.
constexpr int kMaxExtent = 1000000;

// Widths, heights, their limits, item and thumb sizes, a window's sizes.
constexpr NumberRange kSizeRange{0, kMaxExtent};
// Paddings, insets, positions, gaps, separators and border sizes, which may be negative.
constexpr NumberRange kLengthRange{-kMaxExtent, kMaxExtent};
// Font sizes, in pixels.
constexpr NumberRange kFontSizeRange{1, 4096};
// Columns and rows of a tile layout.
constexpr NumberRange kCountRange{0, 10000};
// Values and steps: a progress bar's, a slider's and a scroll bar's, whose arithmetic is wide.
constexpr NumberRange kValueRange{INT_MIN, INT_MAX};

inline bool IsWithin(int64_t value, NumberRange range) { return value >= range.lowest && value <= range.highest; }

// value held within range.
inline int Bounded(int64_t value, NumberRange range)
{
    return static_cast<int>(std::clamp<int64_t>(value, range.lowest, range.highest));
}

// Each extent of size held within range.
inline CUISize BoundedSize(const tagSIZE& size, NumberRange range)
{
    return CUISize(Bounded(size.cx, range), Bounded(size.cy, range));
}

// Each edge of rc held within range.
inline CUIRect BoundedRect(const tagRECT& rc, NumberRange range)
{
    return CUIRect(Bounded(rc.left, range), Bounded(rc.top, range), Bounded(rc.right, range), Bounded(rc.bottom, range));
}
