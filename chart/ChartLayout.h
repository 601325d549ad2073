#pragma once
// Where everything of the chart goes at one size, as a plain function of the
// two axes' settings, their ranges in use, the rectangle drawn into and a
// text-measuring callback: the plot rectangle, the two axis maps, the labels
// that fit (candidates from AxisTicks, text from TLabelFormatter, placed by
// AxisTicks::PlaceLabels), the minor ticks and the title positions.
//
// Nothing here draws; the chart widget (chart/Chart.h) paints from the result
// and measures text in its font. Tests measure with a fixed fake.
#include "chart/AxisMap.h"
#include "chart/AxisRange.h"
#include "chart/LabelFormatter.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ChartLayout {

// Sizes of the chart's decorations, in pixels.
inline constexpr double Padding = 6.0;     // panel edge to the outermost text
inline constexpr double TickLength = 4.0;  // major ticks
inline constexpr double MinorLength = 2.0; // minor ticks
inline constexpr double TextGap = 3.0;     // tick to label, label to title

// A rectangle in pixels by its top-left corner and size; the right and bottom
// edges are X + Width and Y + Height, as the painter's rectangles have them.
struct TRect {
    double X = 0.0;
    double Y = 0.0;
    double Width = 0.0;
    double Height = 0.0;

    double Left() const { return X; }
    double Top() const { return Y; }
    double Right() const { return X + Width; }
    double Bottom() const { return Y + Height; }
    bool operator==(const TRect&) const = default;
};

// One line of text in the chart's font.
struct TTextSize {
    double Width = 0.0;
    double Height = 0.0;
};
// Measures one line of UTF-8 text. The height is the font's line height, the
// same for every line; the layout takes it from the empty line.
using TMeasureText = std::function<TTextSize(std::string_view Line)>;

// Everything one axis is set to.
struct TAxisSettings {
    bool Logarithmic = false;
    TRangeSettings Range;
    std::string Title; // none when empty
    // The picture pattern of the value labels.
    std::string ValueFormat{TLabelFormatter::DefaultPattern};
    double Increment = 0.0; // label step; 0 chooses it automatically
    // The least gap in pixels between two labels; a label that would come
    // closer to one already placed is left out.
    int LabelsSeparation = 4;
    bool LabelsMultiLine = false; // labels break into lines at their blanks
    bool GridVisible = true;
    int MinorTickCount = 3;
    bool TicksInnerVisible = false;
};

// One axis as the layout takes it: its settings and the range in use
// (AxisRange::ResolveRange of the settings and the data).
struct TAxisInput {
    TAxisSettings Settings;
    TAxisRange Range;
};

struct TLabel {
    double Value = 0.0;
    double Pixel = 0.0; // the centre of the label's pixel along the axis
    std::vector<std::string> Lines;
    TRect Box; // the text's box beside the axis, one line height per line
};

struct TAxisLayout {
    TAxisMap Map;
    std::vector<TLabel> Labels;     // drawn, in the order placed
    std::vector<double> MinorTicks; // values
    // The tallest label (bottom axis) or the widest (left axis), in pixels.
    double LabelSpan = 0.0;
    // The title's line, centred on the plot's side: below the bottom axis'
    // labels, or, for the left axis, the column left of its labels that the
    // title fills turned upright (reading upwards). Empty without a title.
    TRect TitleBox;
};

struct TLayout {
    TRect Bounds; // the rectangle laid out
    TRect Plot;   // the back wall, on whole pixels
    double LineHeight = 0.0;
    TAxisLayout Bottom;
    TAxisLayout Left;
};

// The layout of a chart drawn into Bounds. The axes map onto the wall's pixel
// columns and rows: the bottom axis' minimum is the wall's first column and
// its maximum the last; the left axis runs from the wall's last row (minimum)
// up to its first. A point is drawn at the centre of its pixel, half a pixel on.
TLayout Compute(const TAxisInput& Bottom, const TAxisInput& Left, const TRect& Bounds,
                const TMeasureText& Measure);

} // namespace ChartLayout
