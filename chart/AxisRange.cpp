#include "chart/AxisRange.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

namespace AxisRange {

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

} // namespace AxisRange
