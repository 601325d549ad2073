#pragma once
// TxMessagePool: the program's registered message "TX_MESSAGE_POOL". It is
// registered at start-up and its identifier kept (TAppEnvironment's
// MessagePoolMsg); the program itself neither sends nor handles it.
#include "platform/MessageRegistry.h"

#include <cstdint>
#include <string_view>

namespace TxMessagePool {

inline constexpr std::string_view MessagePoolName = "TX_MESSAGE_POOL";

// Registers the message in Table and gives its identifier (0xC000 or above).
std::uint32_t RegisterMessagePool(TMessageTable& Table);

} // namespace TxMessagePool
