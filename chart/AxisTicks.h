#pragma once
// Where an axis puts its labels and ticks, as plain values:
//
//   LabelValues      where an axis offers labels, in the order they are placed;
//   PlaceLabels      which of those labels are drawn, keeping a minimum gap;
//   MinorTickValues  minor ticks between the drawn labels.
#include "chart/AxisRange.h"
#include "chart/ValueTransform.h"

#include <cstddef>
#include <vector>

namespace AxisTicks {

// Where an axis offers labels, in the order they are placed (earlier ones win
// when labels would crowd):
// - with an increment: the two ends of the range, then the multiples of the
//   increment inside it, ascending;
// - automatic on a log scale: the powers of ten inside the range, ascending,
//   every k-th decade when more than MaxLabels would be offered (the ends
//   when no power of ten lies inside);
// - automatic on a linear scale: the multiples of a step of 1, 2 or 5 times
//   a power of ten chosen so that at most MaxLabels fall inside.
// At most MaxCandidates values are returned whatever the increment.
std::vector<double> LabelValues(const TValueTransform& Transform, TAxisRange Range,
                                double Increment, int MaxLabels);
inline constexpr std::size_t MaxCandidates = 1000;

// A label's extent along its axis, in pixels.
struct TLabelBox {
    double Center = 0.0;
    double Size = 0.0;
};

// Indices of the labels drawn, in the order offered: a label is drawn when
// the gap between it and every label already drawn is at least MinSpacing.
std::vector<std::size_t> PlaceLabels(const std::vector<TLabelBox>& Boxes, double MinSpacing);

// Count evenly spaced values between each two neighbours of the sorted major values.
std::vector<double> MinorTickValues(const std::vector<double>& SortedMajors, int Count);

} // namespace AxisTicks
