#include "units/TxConv.h"

namespace TxConv {

long double ToDisplayUnits(long double Value, long double Factor, long double Offset) {
    return Value * Factor + Offset;
}

long double FromDisplayUnits(long double Value, long double Factor, long double Offset) {
    return (Value - Offset) / Factor;
}

} // namespace TxConv
