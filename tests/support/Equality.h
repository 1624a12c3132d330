#pragma once
// Equality over a group of values, asserted with the type's own == and !=.

#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

namespace pelko::test {

// Each value equals a copy of itself and differs from every other value of the group.
template <typename T>
void expectPairwiseDistinct(const std::vector<T>& values) {
    for (std::size_t i = 0; i < values.size(); ++i) {
        const T copy = values[i];
        EXPECT_TRUE(values[i] == copy) << "value " << i << " differs from its copy";
        for (std::size_t j = 0; j < values.size(); ++j) {
            if (i == j) continue;
            EXPECT_FALSE(values[i] == values[j]) << "values " << i << " and " << j << " compare equal";
            EXPECT_TRUE(values[i] != values[j]) << "values " << i << " and " << j << " are not unequal";
        }
    }
}

}  // namespace pelko::test
