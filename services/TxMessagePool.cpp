#include "services/TxMessagePool.h"

namespace TxMessagePool {

std::uint32_t RegisterMessagePool(TMessageTable& Table) {
    return Table.Register(MessagePoolName);
}

} // namespace TxMessagePool
