#pragma once
// What the tests of the EC2 resource view models (machine images, volumes, snapshots) do alike:
// load and wait, run an action and wait for its own outcome, and list the ids of rows.

#include "support/ui/EventLoopWaits.h"

#include "Pelko/viewmodels/shared/Async.h"

#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <string>
#include <vector>

namespace pelko::test {

template <typename ViewModel>
void loadAndWait(ViewModel& vm, const QString& profile = "work", const QString& region = "eu-west-1") {
    vm.load(profile, region);
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); })) << "load did not finish";
}

// Runs an action and waits for its own outcome; true when it worked.
template <typename Start>
bool act(Start start) {
    std::optional<bool> outcome;
    start([&](AsyncResult<void> r) { outcome = r.ok(); });
    EXPECT_TRUE(waitUntil([&] { return outcome.has_value(); })) << "the action never reported";
    return outcome.value_or(false);
}

template <typename T>
std::vector<std::string> ids(const std::vector<T>& items) {
    std::vector<std::string> result;
    for (const T& item : items) result.push_back(item.id());
    return result;
}

}  // namespace pelko::test
