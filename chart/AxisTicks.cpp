#include "chart/AxisTicks.h"

#include <algorithm>
#include <cmath>

namespace {

// Relative tolerance when deciding whether a multiple lies on a range end.
constexpr double EndTolerance = 1e-9;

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

namespace AxisTicks {

std::vector<double> LabelValues(const TValueTransform& Transform, TAxisRange Range,
                                double Increment, int MaxLabels) {
    Range = AxisRange::UsableRange(Transform, Range);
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

} // namespace AxisTicks
