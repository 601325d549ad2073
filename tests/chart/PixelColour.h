#pragma once
// Pixel checks shared by the chart's picture tests.
#include "chart/Chart.h"

#include <QColor>
#include <QRgb>

#include <cmath>
#include <cstdlib>

// Whether a pixel shows Color blended over a light background with at least
// a third coverage (antialiased lines cover two pixels in part).
inline bool ShowsColour(QRgb Pixel, TColor Color) {
    const QColor C = Chart::ColorToQColor(Color);
    const int Target[3] = {C.red(), C.green(), C.blue()};
    const int Seen[3] = {qRed(Pixel), qGreen(Pixel), qBlue(Pixel)};
    int Far = 0; // the channel farthest from white tells the coverage
    for (int I = 1; I < 3; ++I)
        if (Target[I] < Target[Far])
            Far = I;
    const double Cover = (255.0 - Seen[Far]) / (255.0 - Target[Far]);
    if (Cover < 0.33 || Cover > 1.05)
        return false;
    for (int I = 0; I < 3; ++I)
        if (std::abs(Seen[I] - (255.0 - Cover * (255.0 - Target[I]))) > 25.0)
            return false;
    return true;
}

// Whether a pixel shows Color itself: every channel within Tolerance.
inline bool IsColour(QRgb Pixel, TColor Color, int Tolerance = 8) {
    const QColor C = Chart::ColorToQColor(Color);
    return std::abs(qRed(Pixel) - C.red()) <= Tolerance &&
           std::abs(qGreen(Pixel) - C.green()) <= Tolerance &&
           std::abs(qBlue(Pixel) - C.blue()) <= Tolerance;
}
