#include "platform/MessageRegistry.h"

std::uint32_t TMessageTable::Register(std::string_view Name) {
    if (Name.empty())
        return 0;
    const std::lock_guard<std::mutex> Guard(FLock);
    const auto It = FIds.find(Name);
    if (It != FIds.end())
        return It->second;
    if (FIds.size() > LastMessage - FirstMessage)
        return 0;
    const auto Id = static_cast<std::uint32_t>(FirstMessage + FIds.size());
    FIds.emplace(std::string(Name), Id);
    return Id;
}

std::size_t TMessageTable::Count() const {
    const std::lock_guard<std::mutex> Guard(FLock);
    return FIds.size();
}

namespace MessageRegistry {

TMessageTable& ProcessTable() {
    static TMessageTable Table;
    return Table;
}

std::uint32_t RegisterMessage(std::string_view Name) {
    return ProcessTable().Register(Name);
}

} // namespace MessageRegistry
