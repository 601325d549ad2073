#pragma once
// The plain parts of the chart control's axes, free of any GUI:
//
//   TValueTransform  linear or base-10 logarithmic scale, clamped so that it
//                    never yields NaN or infinity;
//   TAxisMap         value to pixel and back over a pixel interval (a
//                    vertical axis passes its bottom pixel first, which flips it);
//   ResolveRange     the range in use from the fixed settings and the data;
//   LabelValues      where an axis offers labels, in the order they are placed;
//   PlaceLabels      which of those labels are drawn, keeping a minimum gap;
//   MinorTickValues  minor ticks between the drawn labels;
//   TLabelFormatter  the label text of a value through a picture pattern.
//
// The chart widget (platform/Chart.h) only combines these with text
// measurement and paints the result.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ChartAxis {

class TValueTransform {
public:
    // The domain of a logarithmic scale: values at or below zero (and NaN)
    // count as MinPositive, values beyond MaxMagnitude as MaxMagnitude.
    static constexpr double MinPositive = 1e-300;
    static constexpr double MaxMagnitude = 1e300;

    constexpr TValueTransform() = default;
    explicit constexpr TValueTransform(bool Logarithmic) : FLogarithmic(Logarithmic) {}

    constexpr bool Logarithmic() const { return FLogarithmic; }

    // The value brought into the scale's domain (finite; positive on a log scale).
    double Clamp(double Value) const;
    // Scale coordinate of a value: log10 of the clamped value, or the clamped
    // value itself. Always finite.
    double Forward(double Value) const;
    // The value of a scale coordinate. Always finite; positive on a log scale.
    double Inverse(double Coordinate) const;

private:
    bool FLogarithmic = false;
};

struct TAxisRange {
    double Min = 0.0;
    double Max = 1.0;
};

// A range the transform can draw: finite, Min < Max, positive on a log scale.
// Reversed ends are swapped; an empty range is widened around its value.
TAxisRange UsableRange(const TValueTransform& Transform, TAxisRange Range);

// The extent of the data that a scale can show: finite values, and on a log
// scale only positive ones.
class TDataExtent {
public:
    void Include(const TValueTransform& Transform, double Value);
    bool Empty() const { return FEmpty; }
    double Min() const { return FMin; }
    double Max() const { return FMax; }

private:
    bool FEmpty = true;
    double FMin = 0.0;
    double FMax = 0.0;
};

// The fixed and automatic range settings of one axis. When Automatic is on,
// both ends follow the data; otherwise AutomaticMinimum and AutomaticMaximum
// decide each end.
struct TRangeSettings {
    bool Automatic = true;
    bool AutomaticMinimum = true;
    bool AutomaticMaximum = true;
    double Minimum = 0.0;
    double Maximum = 0.0;
};

// The range in use: automatic ends take the data extent (a fixed value when
// there is no data; a whole default range when both ends are automatic and
// there is no data), the result made usable.
TAxisRange ResolveRange(const TValueTransform& Transform, const TRangeSettings& Settings,
                        const TDataExtent& Data);

class TAxisMap {
public:
    TAxisMap() = default;
    // Range.Min lands on PixelAtMin and Range.Max on PixelAtMax; the range is
    // first made usable.
    TAxisMap(const TValueTransform& Transform, TAxisRange Range, double PixelAtMin,
             double PixelAtMax);

    const TValueTransform& Transform() const { return FTransform; }
    TAxisRange Range() const { return FRange; }
    double PixelAtMin() const { return FPixelAtMin; }
    double PixelAtMax() const { return FPixelAtMax; }

    // Position along the axis in scale coordinates: 0 at Min, 1 at Max,
    // continuing linearly outside. Finite for every value.
    double ToFraction(double Value) const;
    double FractionToPixel(double Fraction) const;
    // Pixel of a value; far outside values are held PixelLimit pixels away.
    double ToPixel(double Value) const;
    // Value at a pixel, continuing the scale outside the axis (always a
    // positive number on a log scale).
    double ToValue(double Pixel) const;

    static constexpr double PixelLimit = 1e7;

private:
    TValueTransform FTransform;
    TAxisRange FRange;
    double FPixelAtMin = 0.0;
    double FPixelAtMax = 1.0;
    double FCoordMin = 0.0;
    double FCoordSpan = 1.0;
};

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

// The chart's default label pattern.
inline constexpr std::string_view DefaultValueFormat = "#,##0.###";

class TLabelFormatter {
public:
    explicit TLabelFormatter(std::string Pattern = std::string(DefaultValueFormat),
                             bool MultiLine = false)
        : FPattern(std::move(Pattern)), FMultiLine(MultiLine) {}

    // The value through the picture pattern ("#E-0 " gives "1E3 " for 1000).
    std::string Text(double Value) const;
    // The lines drawn: with MultiLine the text breaks at every blank (empty
    // pieces dropped); otherwise the text without leading and trailing blanks.
    std::vector<std::string> Lines(double Value) const;

private:
    std::string FPattern;
    bool FMultiLine;
};

} // namespace ChartAxis
