#pragma once
// Where the marks of a chart go so that none covers another: a plain
// function of the boxes the marks want (each at its point) and the rectangle
// they must stay in. A mark moves only up or down, and only as far as its
// neighbours need: marks that would collide are stacked in the order they
// want to be in, the stack as near to where its marks want to be as it can
// be (least squares), then held inside the bounds.
//
// The chart (chart/Chart.h) measures the texts and paints the result; tests
// pass plain rectangles.
#include "chart/ChartLayout.h"

#include <vector>

namespace MarkPlacement {

// The boxes placed, in the order of Wanted. Every box is first moved inside
// Bounds (a box wider or taller than Bounds starts at its left or top edge);
// boxes whose columns overlap (or come closer than Gap) are then kept Gap
// pixels apart vertically, keeping their top-to-bottom order. A box that
// collides with none stays where it wants to be; the top of a stack of boxes
// that collided is rounded to a whole pixel, so that whole-pixel boxes and
// gap stay on whole pixels.
std::vector<ChartLayout::TRect> Place(const std::vector<ChartLayout::TRect>& Wanted,
                                      const ChartLayout::TRect& Bounds, double Gap);

} // namespace MarkPlacement
