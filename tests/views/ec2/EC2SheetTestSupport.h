#pragma once
// Shared set-up of the tests of the instance screen's sheets and row buttons: the screen's
// EC2ViewModel loaded (without polling) with one running instance "i-1" named "web" from the fake
// EC2, and that instance as a sheet is given it. The load's requests are cleared, so a test sees
// only what its sheet or button sends.

#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "viewmodels/ec2/EC2FakeWorld.h"
#include "views/frame/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace pelko::test {

class EC2SheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        vm.setScheduler([](std::chrono::milliseconds, QObject*, std::function<void()>) {});
        env.ec2.setInstances({FakeInstance("i-1", "web")});
        bool finished = false;
        vm.load("test", "us-east-1", [&] { finished = true; });
        ASSERT_TRUE(waitUntil([&] { return finished; }));
        env.transport->clearRequests();
        target.instanceId = "i-1";
        target.name = "web";
    }
    // Lets a held answer through and waits for the work in flight, so nothing outlives the test.
    void TearDown() override {
        env.ec2.release();
        drainAsync();
    }

    FakeEC2Environment env;
    EC2ViewModel vm;
    EC2Instance target;  // the loaded instance, as the screen hands it to a sheet
};

}  // namespace pelko::test
