#pragma once
// How a formatted numeric edit shows its number.
#include <cstdint>

namespace TxFields {

enum TFormatType : std::uint8_t {
    ft_Auto,         // a fixed-point pattern chosen for SigDigs significant digits
    ft_Fixed,        // the edit's own pattern
    ft_AutoOverride, // ft_Auto below a threshold set by the pattern's decimals, else the pattern
    ft_Manual,       // as ft_Fixed, and a change of units keeps the pattern
};

static_assert(sizeof(TFormatType) == 1);
static_assert(ft_Auto == 0 && ft_Fixed == 1 && ft_AutoOverride == 2 && ft_Manual == 3);

} // namespace TxFields
