#include "platform/ChartAxis.h"

#include "platform/NumberText.h"

#include <algorithm>
#include <cmath>

namespace ChartAxis {

namespace {

// Scale coordinates of a log scale stay within these (log10 of the domain).
constexpr double MinLogCoordinate = -300.0;
constexpr double MaxLogCoordinate = 300.0;
// Fractions along an axis are held within this, far beyond any screen.
constexpr double FractionLimit = 1e9;
// Relative tolerance when deciding whether a multiple lies on a range end.
constexpr double EndTolerance = 1e-9;

double ClampFinite(double V, double Lo, double Hi, double IfNaN) {
    if (std::isnan(V))
        return IfNaN;
    return std::clamp(V, Lo, Hi);
}

} // namespace

// ---- TValueTransform ----

double TValueTransform::Clamp(double Value) const {
    if (FLogarithmic)
        return ClampFinite(Value, MinPositive, MaxMagnitude, MinPositive);
    return ClampFinite(Value, -MaxMagnitude, MaxMagnitude, 0.0);
}

double TValueTransform::Forward(double Value) const {
    const double V = Clamp(Value);
    return FLogarithmic ? std::log10(V) : V;
}

double TValueTransform::Inverse(double Coordinate) const {
    if (FLogarithmic)
        return Clamp(std::pow(
            10.0, ClampFinite(Coordinate, MinLogCoordinate, MaxLogCoordinate, MinLogCoordinate)));
    return Clamp(Coordinate);
}

// ---- ranges ----

TAxisRange UsableRange(const TValueTransform& Transform, TAxisRange Range) {
    const bool Log = Transform.Logarithmic();
    if (std::isnan(Range.Min))
        Range.Min = Log ? 1.0 : 0.0;
    if (std::isnan(Range.Max))
        Range.Max = Log ? 10.0 : 1.0;
    Range.Min = Transform.Clamp(Range.Min);
    Range.Max = Transform.Clamp(Range.Max);
    if (Range.Min > Range.Max)
        std::swap(Range.Min, Range.Max);
    if (Range.Min == Range.Max) {
        if (Log) {
            Range.Min = Transform.Clamp(Range.Min / 10.0);
            Range.Max = Transform.Clamp(Range.Max * 10.0);
        } else {
            const double Delta = std::max(1.0, std::fabs(Range.Min) * 0.1);
            Range.Min = Transform.Clamp(Range.Min - Delta);
            Range.Max = Transform.Clamp(Range.Max + Delta);
        }
    }
    if (!(Range.Min < Range.Max)) // at the very ends of the domain
        Range = Log ? TAxisRange{1.0, 10.0} : TAxisRange{0.0, 1.0};
    return Range;
}

void TDataExtent::Include(const TValueTransform& Transform, double Value) {
    if (!std::isfinite(Value) || (Transform.Logarithmic() && !(Value > 0.0)))
        return;
    if (FEmpty) {
        FMin = FMax = Value;
        FEmpty = false;
        return;
    }
    FMin = std::min(FMin, Value);
    FMax = std::max(FMax, Value);
}

TAxisRange ResolveRange(const TValueTransform& Transform, const TRangeSettings& Settings,
                        const TDataExtent& Data) {
    const bool AutoMin = Settings.Automatic || Settings.AutomaticMinimum;
    const bool AutoMax = Settings.Automatic || Settings.AutomaticMaximum;
    TAxisRange Range{Settings.Minimum, Settings.Maximum};
    if (Data.Empty()) {
        if (AutoMin && AutoMax)
            Range = Transform.Logarithmic() ? TAxisRange{1.0, 10.0} : TAxisRange{0.0, 1.0};
    } else {
        if (AutoMin)
            Range.Min = Data.Min();
        if (AutoMax)
            Range.Max = Data.Max();
    }
    return UsableRange(Transform, Range);
}

// ---- TAxisMap ----

TAxisMap::TAxisMap(const TValueTransform& Transform, TAxisRange Range, double PixelAtMin,
                   double PixelAtMax)
    : FTransform(Transform), FRange(UsableRange(Transform, Range)),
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

double TAxisMap::ToPixel(double Value) const {
    return FractionToPixel(ToFraction(Value));
}

double TAxisMap::ToValue(double Pixel) const {
    const double Length = FPixelAtMax - FPixelAtMin;
    if (Length == 0.0 || std::isnan(Pixel))
        return FRange.Min;
    const double Fraction =
        ClampFinite((Pixel - FPixelAtMin) / Length, -FractionLimit, FractionLimit, 0.0);
    return FTransform.Inverse(FCoordMin + Fraction * FCoordSpan);
}

// ---- label values ----

namespace {

// The multiples of Step within [Min, Max], ascending, at most Limit of them
// (a multiple of Step is taken as the step when more would fit).
std::vector<double> Multiples(double Min, double Max, double Step, std::size_t Limit) {
    std::vector<double> Out;
    if (!(Step > 0.0) || !std::isfinite(Step) || Limit == 0)
        return Out;
    double First = std::ceil(Min / Step - EndTolerance);
    double Last = std::floor(Max / Step + EndTolerance);
    if (!std::isfinite(First) || !std::isfinite(Last) || First > Last)
        return Out;
    const double Count = Last - First + 1.0;
    if (Count > static_cast<double>(Limit)) {
        Step *= std::ceil(Count / static_cast<double>(Limit));
        First = std::ceil(Min / Step - EndTolerance);
        Last = std::floor(Max / Step + EndTolerance);
        if (!std::isfinite(First) || !std::isfinite(Last) || First > Last)
            return Out;
    }
    for (double K = First; K <= Last && Out.size() < Limit; K += 1.0) {
        double V = K * Step;
        if (std::fabs(V) < Step * EndTolerance)
            V = 0.0; // no "-0" or 1e-18 in place of zero
        Out.push_back(V);
    }
    return Out;
}

} // namespace

std::vector<double> LabelValues(const TValueTransform& Transform, TAxisRange Range,
                                double Increment, int MaxLabels) {
    Range = UsableRange(Transform, Range);
    MaxLabels = std::max(MaxLabels, 1);
    const double Tolerance = (Range.Max - Range.Min) * EndTolerance;

    if (std::isfinite(Increment) && Increment > 0.0) {
        std::vector<double> Out{Range.Min, Range.Max};
        for (double V : Multiples(Range.Min, Range.Max, Increment, MaxCandidates - 2)) {
            if (V <= Range.Min + Tolerance || V >= Range.Max - Tolerance)
                continue; // the ends are already there
            if (Transform.Logarithmic() && !(V > 0.0))
                continue;
            Out.push_back(V);
        }
        return Out;
    }

    if (Transform.Logarithmic()) {
        const double First = std::ceil(std::log10(Range.Min) - EndTolerance);
        const double Last = std::floor(std::log10(Range.Max) + EndTolerance);
        if (First > Last)
            return {Range.Min, Range.Max};
        const double Decades = Last - First + 1.0;
        const double Stride = std::max(1.0, std::ceil(Decades / MaxLabels));
        std::vector<double> Out;
        for (double P = std::ceil(First / Stride) * Stride; P <= Last && Out.size() < MaxCandidates;
             P += Stride)
            Out.push_back(std::pow(10.0, P));
        if (Out.empty())
            return {Range.Min, Range.Max};
        return Out;
    }

    const double Raw = (Range.Max - Range.Min) / MaxLabels;
    const double Magnitude = std::pow(10.0, std::floor(std::log10(Raw)));
    double Step = 10.0 * Magnitude;
    for (double M : {1.0, 2.0, 5.0})
        if (M * Magnitude >= Raw) {
            Step = M * Magnitude;
            break;
        }
    return Multiples(Range.Min, Range.Max, Step, MaxCandidates);
}

std::vector<std::size_t> PlaceLabels(const std::vector<TLabelBox>& Boxes, double MinSpacing) {
    std::vector<std::size_t> Kept;
    for (std::size_t I = 0; I < Boxes.size(); ++I) {
        const TLabelBox& B = Boxes[I];
        if (!std::isfinite(B.Center) || !std::isfinite(B.Size))
            continue;
        const double Lo = B.Center - B.Size / 2.0;
        const double Hi = B.Center + B.Size / 2.0;
        bool Fits = true;
        for (std::size_t K : Kept) {
            const TLabelBox& O = Boxes[K];
            const double Gap =
                std::max(O.Center - O.Size / 2.0 - Hi, Lo - (O.Center + O.Size / 2.0));
            if (Gap < MinSpacing) {
                Fits = false;
                break;
            }
        }
        if (Fits)
            Kept.push_back(I);
    }
    return Kept;
}

std::vector<double> MinorTickValues(const std::vector<double>& SortedMajors, int Count) {
    std::vector<double> Out;
    if (Count <= 0)
        return Out;
    for (std::size_t I = 1; I < SortedMajors.size(); ++I) {
        const double A = SortedMajors[I - 1];
        const double B = SortedMajors[I];
        if (!(B > A))
            continue;
        for (int J = 1; J <= Count; ++J)
            Out.push_back(A + (B - A) * J / (Count + 1));
    }
    return Out;
}

// ---- TLabelFormatter ----

std::string TLabelFormatter::Text(double Value) const {
    return NumberText::FormatFloat(FPattern, Value);
}

std::vector<std::string> TLabelFormatter::Lines(double Value) const {
    const std::string S = Text(Value);
    std::vector<std::string> Out;
    if (!FMultiLine) {
        const auto First = S.find_first_not_of(' ');
        if (First != std::string::npos)
            Out.push_back(S.substr(First, S.find_last_not_of(' ') - First + 1));
        return Out;
    }
    std::size_t I = 0;
    while (I < S.size()) {
        const std::size_t Blank = std::min(S.find(' ', I), S.size());
        if (Blank > I)
            Out.push_back(S.substr(I, Blank - I));
        I = Blank + 1;
    }
    return Out;
}

} // namespace ChartAxis
