#pragma once
// Which line of a chart lies under a pixel, and the line's value there: plain
// functions of the lines' points and the two axis maps. A line runs straight
// between its points in the axes' scale coordinates (on two log axes it is
// straight in log-log), as the chart draws it; a point with a coordinate
// that is not finite breaks it.
#include "chart/AxisMap.h"

#include <optional>
#include <vector>

namespace SeriesPick {

struct TPoint {
    double X = 0.0;
    double Y = 0.0;
};
using TLine = std::vector<TPoint>;

// The Y of the line at XValue, interpolated between the two points around it
// in scale coordinates; a point's own Y when XValue is a point's X. Where the
// line passes XValue more than once, the first passage counts. None when the
// line does not reach XValue (a lone point is no line: nothing is drawn).
std::optional<double> ValueAt(const TLine& Line, const TAxisMap& XMap, const TAxisMap& YMap,
                              double XValue);

struct TPick {
    int Line = -1;         // index into the lines given
    double Y = 0.0;        // the line's value at the pixel's X
    double Distance = 0.0; // pixels between the line and the pixel, vertically
};

// The line nearest to the pixel (PixelX, PixelY), measured vertically at the
// pixel's X (XMap.ToValue(PixelX)); of lines equally near, the last one (it
// is drawn over the others). Lines that do not reach that X do not count;
// none when no line does.
std::optional<TPick> Nearest(const std::vector<TLine>& Lines, const TAxisMap& XMap,
                             const TAxisMap& YMap, double PixelX, double PixelY);

} // namespace SeriesPick
