// A load nobody waits for any more stops at its next request: one superseded by a newer load, one
// of an account switched away from, and one whose view model is gone. The stand-in is a Parameter
// Store whose pages never end, so a load that is not stopped would go on asking: from its worker
// or from its answer on the UI thread, which is why the test waits for that answer, not for the pool.

#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"

#include "support/ui/EventLoopWaits.h"
#include "support/ui/RoutedFakeAws.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>

namespace pelko {
namespace {

using test::RecordedRequest;
using test::waitUntil;

const aws::HttpHeaders kJson = {{"Content-Type", "application/x-amz-json-1.1"}};

// DescribeParameters: the first listing answers one empty page after another, each with a new
// token, and holds its third until the test lets it go; every later listing (a newer load, another
// account) has one parameter and ends.
class EndlessParameters {
public:
    explicit EndlessParameters(test::RoutedFakeAws& aws) {
        aws.route("DescribeParameters", [this](const RecordedRequest& request) -> aws::HttpResponse {
            const nlohmann::json input = request.json();
            std::unique_lock lock(mutex_);
            // Tokens are "<listing>-<page>"; a request without one starts a listing.
            const int listing = input.contains("NextToken") ? std::stoi(input["NextToken"].get<std::string>()) : ++listings_;
            if (listing != 1) return {200, kJson, R"({"Parameters":[{"Name":"/later/one","Type":"String"}]})"};
            const int page = ++firstListingPages_;
            if (page == 3) released_.wait(lock, [this] { return isReleased_; });
            return {200, kJson, R"({"Parameters":[],"NextToken":"1-)" + std::to_string(page) + R"("})"};
        });
    }
    void release() {
        std::lock_guard lock(mutex_);
        isReleased_ = true;
        released_.notify_all();
    }
    int firstListingPages() const {
        std::lock_guard lock(mutex_);
        return firstListingPages_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    int listings_ = 0;
    int firstListingPages_ = 0;
    bool isReleased_ = false;
};

TEST(LoadCancellation, AnAbandonedLoadSendsNoFurtherRequest) {
    struct Case {
        const char* name;
        // What leaves the running load behind.
        std::function<void(std::unique_ptr<SSMParameterViewModel>&)> leave;
    };
    const Case cases[] = {
        {"switch of profile", [](auto& vm) { vm->load("other", "eu-west-1"); }},
        {"switch of region", [](auto& vm) { vm->load("work", "us-east-2"); }},
        {"newer load", [](auto& vm) { vm->reload(); }},
        {"view model destroyed", [](auto& vm) { vm.reset(); }},
    };
    for (const Case& c : cases) {
        test::RoutedFakeAws aws;
        EndlessParameters parameters(aws);
        auto vm = std::make_unique<SSMParameterViewModel>();
        // Told on the UI thread once the load has ended, applied or dropped: a load that asks for
        // its next page from its answer there has asked for it by then.
        bool leftLoadEnded = false;
        vm->load("work", "eu-west-1", [&] { leftLoadEnded = true; });
        // The UI thread goes on meanwhile, wherever the load asks for its pages from.
        ASSERT_TRUE(waitUntil([&] { return parameters.firstListingPages() >= 3; })) << c.name;

        c.leave(vm);
        parameters.release();
        if (vm) {
            ASSERT_TRUE(waitUntil([&] { return leftLoadEnded; })) << c.name << ": the left load never ended";
            ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); })) << c.name;
        } else {
            // No view model hears the answer: every task, and every answer it posted, has run.
            ASSERT_TRUE(test::drainAsync(60'000)) << c.name;
        }
        // Pages 1 and 2 were answered and page 3 was on its way when the load was left; then nothing.
        EXPECT_EQ(parameters.firstListingPages(), 3) << c.name << ": pages asked for after the load was left";
        if (!vm) continue;
        EXPECT_EQ(vm->errorMessage(), std::nullopt) << c.name << ": the left load shows nothing";
        ASSERT_EQ(vm->items().size(), 1u) << c.name << ": the newer load's list";
        EXPECT_EQ(vm->items()[0].name, "/later/one") << c.name;
    }
}

}  // namespace
}  // namespace pelko
