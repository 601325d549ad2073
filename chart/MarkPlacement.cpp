#include "chart/MarkPlacement.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <numeric>

namespace MarkPlacement {

using ChartLayout::TRect;

namespace {

// Boxes kept together, one under the other, Gap apart.
struct TStack {
    std::vector<std::size_t> Members; // top to bottom
    double Height = 0.0;              // from the first box's top to the last one's bottom
    double WantedSum = 0.0;           // of each member's wanted top less its offset in the stack
    double Top = 0.0;
};

// A top that keeps a box of this height inside the bounds; a box taller than
// them starts at their top.
double HeldInside(double Top, double Height, const TRect& Bounds) {
    return std::max(Bounds.Top(), std::min(Top, Bounds.Bottom() - Height));
}

// Stacks the boxes of one column (Column: indices into Boxes), moving them
// only vertically.
void StackColumn(std::vector<std::size_t> Column, std::vector<TRect>& Boxes, const TRect& Bounds,
                 double Gap) {
    std::stable_sort(Column.begin(), Column.end(),
                     [&](std::size_t A, std::size_t B) { return Boxes[A].Y < Boxes[B].Y; });
    std::vector<TStack> Stacks;
    for (std::size_t I : Column) {
        Stacks.push_back({{I}, Boxes[I].Height, Boxes[I].Y, Boxes[I].Y});
        // Pool the last stack with the one above while they collide: the
        // pooled stack sits where its members want to be on average.
        while (Stacks.size() >= 2) {
            TStack& Upper = Stacks[Stacks.size() - 2];
            TStack& Lower = Stacks.back();
            if (Upper.Top + Upper.Height + Gap <= Lower.Top)
                break;
            const double Offset = Upper.Height + Gap;
            Upper.WantedSum += Lower.WantedSum - Offset * static_cast<double>(Lower.Members.size());
            Upper.Members.insert(Upper.Members.end(), Lower.Members.begin(), Lower.Members.end());
            Upper.Height = Offset + Lower.Height;
            const double Mean = Upper.WantedSum / static_cast<double>(Upper.Members.size());
            Upper.Top = HeldInside(std::round(Mean), Upper.Height, Bounds);
            Stacks.pop_back();
        }
    }
    for (const TStack& S : Stacks) {
        double Y = S.Top;
        for (std::size_t M : S.Members) {
            Boxes[M].Y = Y;
            Y += Boxes[M].Height + Gap;
        }
    }
}

} // namespace

std::vector<TRect> Place(const std::vector<TRect>& Wanted, const TRect& Bounds, double Gap) {
    std::vector<TRect> Boxes = Wanted;
    for (TRect& R : Boxes) {
        R.X = std::max(Bounds.Left(), std::min(R.X, Bounds.Right() - R.Width));
        R.Y = HeldInside(R.Y, R.Height, Bounds);
    }
    // Columns: boxes whose horizontal extents overlap or come closer than
    // Gap, directly or through others.
    std::vector<std::size_t> ByLeft(Boxes.size());
    std::iota(ByLeft.begin(), ByLeft.end(), std::size_t{0});
    std::stable_sort(ByLeft.begin(), ByLeft.end(),
                     [&](std::size_t A, std::size_t B) { return Boxes[A].X < Boxes[B].X; });
    std::vector<std::size_t> Column;
    double ColumnRight = -std::numeric_limits<double>::infinity();
    for (std::size_t I : ByLeft) {
        if (!Column.empty() && Boxes[I].X >= ColumnRight + Gap) {
            StackColumn(Column, Boxes, Bounds, Gap);
            Column.clear();
        }
        if (Column.empty())
            ColumnRight = Boxes[I].Right();
        Column.push_back(I);
        ColumnRight = std::max(ColumnRight, Boxes[I].Right());
    }
    if (!Column.empty())
        StackColumn(Column, Boxes, Bounds, Gap);
    return Boxes;
}

} // namespace MarkPlacement
