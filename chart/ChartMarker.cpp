#include "chart/ChartMarker.h"

#include <algorithm>
#include <cmath>

namespace ChartMarker {

namespace {

// The pixel centre along one axis and the side the value lies on: the
// fraction along the axis decides inside (0..1) or beyond.
struct TAxisPlace {
    double Pixel;
    int Dir;
};

TAxisPlace PlaceOnAxis(const TAxisMap& Map, double Value, double FirstPixel, double LastPixel) {
    const double Fraction = Map.ToFraction(Value);
    int Dir = 0;
    double Pixel = 0.0;
    if (!(Fraction >= 0.0)) { // below the range, or NaN
        Dir = -1;
        Pixel = Map.FractionToPixel(0.0);
    } else if (Fraction > 1.0) {
        Dir = 1;
        Pixel = Map.FractionToPixel(1.0);
    } else {
        Pixel = Map.FractionToPixel(Fraction);
    }
    // The centre of the pixel, kept on the plot's pixels.
    const double Lo = std::min(FirstPixel, LastPixel), Hi = std::max(FirstPixel, LastPixel);
    return {std::clamp(Pixel, Lo, Hi) + 0.5, Dir};
}

} // namespace

TPlacement Place(const TAxisMap& Bottom, const TAxisMap& Left, const ChartLayout::TRect& Plot,
                 double ValueX, double ValueY) {
    TPlacement P;
    const TAxisPlace X = PlaceOnAxis(Bottom, ValueX, Plot.Left(), Plot.Right() - 1.0);
    const TAxisPlace Y = PlaceOnAxis(Left, ValueY, Plot.Top(), Plot.Bottom() - 1.0);
    P.X = X.Pixel;
    P.Y = Y.Pixel;
    P.DirX = X.Dir;
    P.DirY = Y.Dir;
    P.LineVisible = X.Dir == 0;
    return P;
}

} // namespace ChartMarker
