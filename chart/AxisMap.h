#pragma once
// Value to pixel and back along one axis: a plain value object, copied out
// of the chart for the size it was laid out at. A vertical axis passes its
// bottom pixel as PixelAtMin, which flips it.
#include "chart/AxisRange.h"
#include "chart/ValueTransform.h"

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
    // The value at a fraction (the inverse of ToFraction; positive on a log scale).
    double FractionToValue(double Fraction) const;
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
