#pragma once
// A point of the user's own drawn over the chart: a ring at (X, Y) with a thin
// vertical line at X across the plot. Where the point lies outside the axes'
// ranges, the ring sits on the plot's edge and an arrow points the way to
// the point; the line is drawn only while X is inside the bottom axis' range.
//
// Placement is a plain function of the two axis maps and the plot, tested
// without a widget; the chart paints from its result.
#include "chart/AxisMap.h"
#include "chart/ChartLayout.h"

namespace ChartMarker {

// The ring's radius in pixels (to the middle of its stroke).
inline constexpr double RingRadius = 4.5;

struct TPlacement {
    // The ring's centre in pixels, inside the plot (its pixel's centre).
    double X = 0.0;
    double Y = 0.0;
    // Where the point lies beyond the plot: -1 left or below (towards smaller
    // values), +1 right or above, 0 inside. Screen y grows downwards: DirY =
    // +1 means the point is above the plot.
    int DirX = 0;
    int DirY = 0;
    // The vertical line at X across the plot, when X is inside the range.
    bool LineVisible = false;

    bool Outside() const { return DirX != 0 || DirY != 0; }
    bool operator==(const TPlacement&) const = default;
};

// Where the marker of the point (ValueX, ValueY) goes on a chart laid out
// with these maps and this plot. Every value gives a finite placement (a
// value that the scale cannot show counts as beyond its low end).
TPlacement Place(const TAxisMap& Bottom, const TAxisMap& Left, const ChartLayout::TRect& Plot,
                 double ValueX, double ValueY);

} // namespace ChartMarker
