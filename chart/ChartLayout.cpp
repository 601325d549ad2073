#include "chart/ChartLayout.h"

#include "chart/AxisTicks.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ChartLayout {

namespace {

// A label that an axis offers, with the size of its text.
struct TCandidate {
    double Value;
    std::vector<std::string> Lines;
    double Width, Height;
};

// Label candidates of an axis with their sizes; AvailableLength bounds how
// many an automatic step offers.
std::vector<TCandidate> Candidates(const TAxisInput& Axis, bool Horizontal, double AvailableLength,
                                   double LineHeight, const TMeasureText& Measure) {
    const TAxisSettings& S = Axis.Settings;
    const TValueTransform Transform(S.Logarithmic);
    const TLabelFormatter Formatter(S.ValueFormat, S.LabelsMultiLine);
    auto Measured = [&](double Value) {
        TCandidate C{Value, Formatter.Lines(Value), 0.0, 0.0};
        for (const std::string& Line : C.Lines)
            C.Width = std::max(C.Width, Measure(Line).Width);
        C.Height = static_cast<double>(C.Lines.size()) * LineHeight;
        return C;
    };
    // A typical label's size sets how many an automatic step may offer.
    const TCandidate A = Measured(Axis.Range.Min), B = Measured(Axis.Range.Max);
    const double Typical =
        (Horizontal ? std::max(A.Width, B.Width) : std::max(A.Height, B.Height)) +
        S.LabelsSeparation;
    const int MaxLabels =
        static_cast<int>(std::clamp(AvailableLength / std::max(Typical, 1.0), 1.0, 1000.0));
    std::vector<TCandidate> Out;
    for (double V : AxisTicks::LabelValues(Transform, Axis.Range, S.Increment, MaxLabels))
        Out.push_back(Measured(V));
    return Out;
}

// The labels of an axis that fit, beside the plot, and the minor ticks between them.
void Place(const TAxisSettings& S, bool Horizontal, std::vector<TCandidate>& Cand,
           const TRect& Plot, TAxisLayout& A) {
    std::vector<AxisTicks::TLabelBox> Boxes;
    Boxes.reserve(Cand.size());
    for (const TCandidate& C : Cand)
        Boxes.push_back({A.Map.ToPixel(C.Value) + 0.5, Horizontal ? C.Width : C.Height});
    std::vector<double> Majors;
    for (std::size_t I : AxisTicks::PlaceLabels(Boxes, S.LabelsSeparation)) {
        TCandidate& C = Cand[I];
        const double At = Boxes[I].Center;
        const TRect Box =
            Horizontal
                ? TRect{At - C.Width / 2.0, Plot.Bottom() + TickLength + TextGap, C.Width, C.Height}
                : TRect{Plot.Left() - TickLength - TextGap - C.Width, At - C.Height / 2.0, C.Width,
                        C.Height};
        A.Labels.push_back({C.Value, At, std::move(C.Lines), Box});
        Majors.push_back(C.Value);
    }
    std::sort(Majors.begin(), Majors.end());
    A.MinorTicks = AxisTicks::MinorTickValues(Majors, S.MinorTickCount);
}

} // namespace

TLayout Compute(const TAxisInput& Bottom, const TAxisInput& Left, const TRect& Bounds,
                const TMeasureText& Measure) {
    TLayout L;
    L.Bounds = Bounds;
    L.LineHeight = Measure({}).Height;

    std::vector<TCandidate> XCand = Candidates(Bottom, true, Bounds.Width, L.LineHeight, Measure);
    std::vector<TCandidate> YCand = Candidates(Left, false, Bounds.Height, L.LineHeight, Measure);

    double MaxXWidth = 0.0, MaxXHeight = 0.0, MaxYWidth = 0.0, MaxYHeight = 0.0;
    for (const TCandidate& C : XCand) {
        MaxXWidth = std::max(MaxXWidth, C.Width);
        MaxXHeight = std::max(MaxXHeight, C.Height);
    }
    for (const TCandidate& C : YCand) {
        MaxYWidth = std::max(MaxYWidth, C.Width);
        MaxYHeight = std::max(MaxYHeight, C.Height);
    }
    L.Bottom.LabelSpan = MaxXHeight;
    L.Left.LabelSpan = MaxYWidth;

    const double TitleRoom = L.LineHeight + TextGap;
    const bool BottomTitled = !Bottom.Settings.Title.empty();
    const bool LeftTitled = !Left.Settings.Title.empty();
    const double LeftRoom =
        Padding + (LeftTitled ? TitleRoom : 0.0) + MaxYWidth + TextGap + TickLength;
    const double BottomRoom =
        Padding + (BottomTitled ? TitleRoom : 0.0) + MaxXHeight + TextGap + TickLength;
    const double TopRoom = Padding + std::max(MaxYHeight / 2.0, 4.0);
    const double RightRoom = Padding + std::max(MaxXWidth / 2.0, 10.0);
    // Whole pixels, so that the wall and the axis lines fall on pixel rows.
    const double PlotLeft = std::round(Bounds.Left() + LeftRoom);
    const double PlotTop = std::round(Bounds.Top() + TopRoom);
    const double PlotRight = std::max(PlotLeft + 1.0, std::round(Bounds.Right() - RightRoom));
    const double PlotBottom = std::max(PlotTop + 1.0, std::round(Bounds.Bottom() - BottomRoom));
    L.Plot = {PlotLeft, PlotTop, PlotRight - PlotLeft, PlotBottom - PlotTop};

    L.Bottom.Map = TAxisMap(TValueTransform(Bottom.Settings.Logarithmic), Bottom.Range, PlotLeft,
                            PlotRight - 1.0);
    L.Left.Map =
        TAxisMap(TValueTransform(Left.Settings.Logarithmic), Left.Range, PlotBottom - 1.0, PlotTop);

    Place(Bottom.Settings, true, XCand, L.Plot, L.Bottom);
    Place(Left.Settings, false, YCand, L.Plot, L.Left);

    const TRect& P = L.Plot;
    if (BottomTitled)
        L.Bottom.TitleBox = {P.Left(),
                             P.Bottom() + TickLength + TextGap + L.Bottom.LabelSpan + TextGap,
                             P.Width, L.LineHeight};
    if (LeftTitled)
        L.Left.TitleBox = {P.Left() - TickLength - TextGap - L.Left.LabelSpan - TextGap -
                               L.LineHeight,
                           P.Top(), L.LineHeight, P.Height};
    return L;
}

} // namespace ChartLayout
