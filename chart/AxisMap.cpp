#include "chart/AxisMap.h"

#include <algorithm>
#include <cmath>

using ValueTransform::ClampFinite;

namespace {

// Fractions along an axis are held within this, far beyond any screen.
constexpr double FractionLimit = 1e9;

} // namespace

TAxisMap::TAxisMap(const TValueTransform& Transform, TAxisRange Range, double PixelAtMin,
                   double PixelAtMax)
    : FTransform(Transform), FRange(AxisRange::UsableRange(Transform, Range)),
      FPixelAtMin(ClampFinite(PixelAtMin, -PixelLimit, PixelLimit, 0.0)),
      FPixelAtMax(ClampFinite(PixelAtMax, -PixelLimit, PixelLimit, 0.0)) {
    FCoordMin = FTransform.Forward(FRange.Min);
    FCoordSpan = FTransform.Forward(FRange.Max) - FCoordMin;
    if (!(FCoordSpan > 0.0) || !std::isfinite(FCoordSpan))
        FCoordSpan = 1.0;
}

double TAxisMap::ToFraction(double Value) const {
    const double F = (FTransform.Forward(Value) - FCoordMin) / FCoordSpan;
    return ClampFinite(F, -FractionLimit, FractionLimit, 0.0);
}

double TAxisMap::FractionToPixel(double Fraction) const {
    const double P = FPixelAtMin + Fraction * (FPixelAtMax - FPixelAtMin);
    const double Lo = std::min(FPixelAtMin, FPixelAtMax) - PixelLimit;
    const double Hi = std::max(FPixelAtMin, FPixelAtMax) + PixelLimit;
    return ClampFinite(P, Lo, Hi, FPixelAtMin);
}

double TAxisMap::FractionToValue(double Fraction) const {
    const double F = ClampFinite(Fraction, -FractionLimit, FractionLimit, 0.0);
    return FTransform.Inverse(FCoordMin + F * FCoordSpan);
}

double TAxisMap::ToPixel(double Value) const {
    return FractionToPixel(ToFraction(Value));
}

double TAxisMap::ToValue(double Pixel) const {
    const double Length = FPixelAtMax - FPixelAtMin;
    if (Length == 0.0 || std::isnan(Pixel))
        return FRange.Min;
    return FractionToValue((Pixel - FPixelAtMin) / Length);
}
