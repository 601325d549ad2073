// The registered-message table: lasting identifiers from 0xC000, names in any
// letter case, a full table, and the table shared by the whole process.
#include "platform/MessageRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(MessageTable, NamesGetLastingIdentifiersFrom0xC000) {
    TMessageTable Table;
    EXPECT_EQ(Table.Register("TX_MESSAGE_POOL"), 0xC000u);
    EXPECT_EQ(Table.Register("OTHER_MESSAGE"), 0xC001u);
    EXPECT_EQ(Table.Register("TX_MESSAGE_POOL"), 0xC000u);
    EXPECT_EQ(Table.Register("tx_message_pool"), 0xC000u) << "names match in any letter case";
    EXPECT_EQ(Table.Register(""), 0u);
    EXPECT_EQ(Table.Count(), 2u);
}

TEST(MessageTable, FullTableRefusesNewNames) {
    TMessageTable Table;
    const std::uint32_t Capacity = TMessageTable::LastMessage - TMessageTable::FirstMessage + 1;
    for (std::uint32_t I = 0; I < Capacity; ++I)
        ASSERT_EQ(Table.Register("M" + std::to_string(I)), TMessageTable::FirstMessage + I);
    EXPECT_EQ(Table.Register("one too many"), 0u);
    EXPECT_EQ(Table.Register("M7"), TMessageTable::FirstMessage + 7) << "known names still answer";
}

TEST(MessageTable, TheProcessTableIsSharedByAllCallers) {
    const std::uint32_t Id = MessageRegistry::RegisterMessage("ZORVEL_TEST_MESSAGE");
    EXPECT_GE(Id, 0xC000u);
    EXPECT_EQ(MessageRegistry::ProcessTable().Register("zorvel_test_message"), Id);
}

} // namespace
