#include "chart/ValueTransform.h"

#include <cmath>

namespace {

// Scale coordinates of a log scale stay within these (log10 of the domain).
constexpr double MinLogCoordinate = -300.0;
constexpr double MaxLogCoordinate = 300.0;

} // namespace

double TValueTransform::Inverse(double Coordinate) const {
    if (FLogarithmic)
        return Clamp(
            std::pow(10.0, ValueTransform::ClampFinite(Coordinate, MinLogCoordinate,
                                                       MaxLogCoordinate, MinLogCoordinate)));
    return Clamp(Coordinate);
}
