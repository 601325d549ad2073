#pragma once
// The scale of an axis: linear, or base-10 logarithmic. Every value is first
// brought into the scale's domain, so that no coordinate is ever NaN or
// infinite and nothing unplottable reaches the painter.
//
// Clamp and Forward are inline: every point of every repaint goes through them.
#include <algorithm>
#include <cmath>

namespace ValueTransform {

// Value held within [Lo, Hi]; IfNaN in place of NaN.
inline double ClampFinite(double Value, double Lo, double Hi, double IfNaN) {
    if (std::isnan(Value))
        return IfNaN;
    return std::clamp(Value, Lo, Hi);
}

} // namespace ValueTransform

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
    double Clamp(double Value) const {
        if (FLogarithmic)
            return ValueTransform::ClampFinite(Value, MinPositive, MaxMagnitude, MinPositive);
        return ValueTransform::ClampFinite(Value, -MaxMagnitude, MaxMagnitude, 0.0);
    }
    // Scale coordinate of a value: log10 of the clamped value, or the clamped
    // value itself. Always finite.
    double Forward(double Value) const {
        const double V = Clamp(Value);
        return FLogarithmic ? std::log10(V) : V;
    }
    // The value of a scale coordinate. Always finite; positive on a log scale.
    double Inverse(double Coordinate) const;

private:
    bool FLogarithmic = false;
};
