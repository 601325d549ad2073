#pragma once
// The name of a table test's row: its Label field where the row has one
// (rows whose Name is data, such as a unit's name), its Name otherwise, so that every row of a
// TEST_P table reads as a test of its own in the output and in ctest.
#include <gtest/gtest.h>

#include <string>

namespace TestSupport {

struct RowName {
    template <typename T> std::string operator()(const ::testing::TestParamInfo<T>& Info) const {
        if constexpr (requires { Info.param.Label; })
            return std::string(Info.param.Label);
        else
            return std::string(Info.param.Name);
    }
};

} // namespace TestSupport
