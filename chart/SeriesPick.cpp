#include "chart/SeriesPick.h"

#include <cmath>
#include <cstddef>
#include <functional>

namespace SeriesPick {

namespace {

// Calls Visit(Y) for every passage of the line at XValue, in order; stops
// when Visit returns false.
void Passages(const TLine& Line, const TAxisMap& XMap, const TAxisMap& YMap, double XValue,
              const std::function<bool(double Y)>& Visit) {
    const double FX = XMap.ToFraction(XValue);
    bool HavePrevious = false;
    TPoint Previous;
    double PreviousFX = 0.0, PreviousFY = 0.0;
    for (const TPoint& P : Line) {
        if (!std::isfinite(P.X) || !std::isfinite(P.Y)) {
            HavePrevious = false;
            continue;
        }
        const double PX = XMap.ToFraction(P.X), PY = YMap.ToFraction(P.Y);
        if (HavePrevious) {
            const double Lo = std::min(PreviousFX, PX), Hi = std::max(PreviousFX, PX);
            if (FX >= Lo && FX <= Hi) {
                double Y;
                if (FX == PreviousFX)
                    Y = Previous.Y;
                else if (FX == PX || P.Y == Previous.Y)
                    Y = P.Y;
                else {
                    const double T = (FX - PreviousFX) / (PX - PreviousFX);
                    Y = YMap.FractionToValue(PreviousFY + T * (PY - PreviousFY));
                }
                if (!Visit(Y))
                    return;
            }
        }
        Previous = P;
        PreviousFX = PX;
        PreviousFY = PY;
        HavePrevious = true;
    }
}

} // namespace

std::optional<double> ValueAt(const TLine& Line, const TAxisMap& XMap, const TAxisMap& YMap,
                              double XValue) {
    std::optional<double> Out;
    Passages(Line, XMap, YMap, XValue, [&](double Y) {
        Out = Y;
        return false;
    });
    return Out;
}

std::optional<TPick> Nearest(const std::vector<TLine>& Lines, const TAxisMap& XMap,
                             const TAxisMap& YMap, double PixelX, double PixelY) {
    const double XValue = XMap.ToValue(PixelX);
    std::optional<TPick> Best;
    for (std::size_t I = 0; I < Lines.size(); ++I)
        Passages(Lines[I], XMap, YMap, XValue, [&](double Y) {
            const double Distance = std::fabs(YMap.ToPixel(Y) - PixelY);
            // "<=": the later line wins a tie, as it is drawn on top.
            if (!Best || Distance <= Best->Distance)
                Best = TPick{static_cast<int>(I), Y, Distance};
            return true;
        });
    return Best;
}

} // namespace SeriesPick
