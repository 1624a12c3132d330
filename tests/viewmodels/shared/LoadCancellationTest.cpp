// A load nobody waits for any more stops at its next request: one superseded by a newer load, one
// of an account switched away from, and one whose view model is gone. The stand-in is a Parameter
// Store whose pages never end, so a load that is not stopped would go on asking.

#include "Pelko/viewmodels/ssm/SSMParameterViewModel.h"

#include "support/ui/EventLoopWaits.h"
#include "support/ui/RoutedFakeAws.h"

#include <gtest/gtest.h>

#include <QThreadPool>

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
            changed_.notify_all();
            if (page == 3) changed_.wait(lock, [this] { return released_; });
            return {200, kJson, R"({"Parameters":[],"NextToken":"1-)" + std::to_string(page) + R"("})"};
        });
    }
    // Until the first listing holds its third page.
    bool waitForThirdPage() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [this] { return firstListingPages_ >= 3; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    int firstListingPages() const {
        std::lock_guard lock(mutex_);
        return firstListingPages_;
    }

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int listings_ = 0;
    int firstListingPages_ = 0;
    bool released_ = false;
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
        vm->load("work", "eu-west-1");
        ASSERT_TRUE(parameters.waitForThirdPage()) << c.name;

        c.leave(vm);
        parameters.release();
        // Every task of the pool has ended: the old load, and the new one when there is one.
        ASSERT_TRUE(QThreadPool::globalInstance()->waitForDone(60'000)) << c.name;
        // Pages 1 and 2 were answered and page 3 was on its way when the load was left; then nothing.
        EXPECT_EQ(parameters.firstListingPages(), 3) << c.name << ": pages asked for after the load was left";
        if (!vm) continue;
        ASSERT_TRUE(waitUntil([&] { return !vm->isLoading(); })) << c.name;
        EXPECT_EQ(vm->errorMessage(), std::nullopt) << c.name << ": the left load shows nothing";
        ASSERT_EQ(vm->items().size(), 1u) << c.name << ": the newer load's list";
        EXPECT_EQ(vm->items()[0].name, "/later/one") << c.name;
    }
}

}  // namespace
}  // namespace pelko
