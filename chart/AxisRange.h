#pragma once
// The range of values an axis shows: the fixed and automatic settings, the
// extent of the data, and the range in use that follows from both.
#include "chart/ValueTransform.h"

struct TAxisRange {
    double Min = 0.0;
    double Max = 1.0;

    bool operator==(const TAxisRange&) const = default;
};

// The fixed and automatic range settings of one axis. When Automatic is on,
// both ends follow the data; otherwise AutomaticMinimum and AutomaticMaximum
// decide each end.
struct TRangeSettings {
    bool Automatic = true;
    bool AutomaticMinimum = true;
    bool AutomaticMaximum = true;
    double Minimum = 0.0;
    double Maximum = 0.0;
};

// The extent of the data that a scale can show: finite values, and on a log
// scale only positive ones.
class TDataExtent {
public:
    void Include(const TValueTransform& Transform, double Value);
    bool Empty() const { return FEmpty; }
    double Min() const { return FMin; }
    double Max() const { return FMax; }

private:
    bool FEmpty = true;
    double FMin = 0.0;
    double FMax = 0.0;
};

namespace AxisRange {

// A range the transform can draw: finite, Min < Max, positive on a log scale.
// Reversed ends are swapped; an empty range is widened around its value.
TAxisRange UsableRange(const TValueTransform& Transform, TAxisRange Range);

// The range in use: automatic ends take the data extent (a fixed value when
// there is no data; a whole default range when both ends are automatic and
// there is no data), the result made usable.
TAxisRange ResolveRange(const TValueTransform& Transform, const TRangeSettings& Settings,
                        const TDataExtent& Data);

} // namespace AxisRange
