// The main window's screen switch builds the three CloudWatch screens, each with its own view model.

#include "Pelko/viewmodels/cloudwatch/CloudWatchLogStreamViewModel.h"
#include "Pelko/views/cloudwatch/CloudWatchAlarmListView.h"
#include "Pelko/views/cloudwatch/CloudWatchLogGroupListView.h"
#include "Pelko/views/cloudwatch/CloudWatchLogStreamListView.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "views/cloudwatch/CloudWatchScreenTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace pelko {
namespace {

// Three screens come out of makeScreen() as plain widgets, and a cast to the expected class proves
// which one was built. The alarm and log group answers are empty lists, set before the app exists
// so that a screen can load as soon as it is made. The two log stream screens are alive together
// on purpose: with one freed first, the second view model could reuse its address and the
// comparison would mean nothing.
TEST(CloudWatchScreens, TheScreenSwitchBuildsEachWithItsOwnViewModel) {
    test::FakeCloudWatch aws;
    aws.answer("DescribeAlarms", 200, test::alarmsXml({}));
    aws.answer("DescribeLogGroups", 200, test::groupsJson({}));
    test::CloudWatchApp app(aws);

    std::unique_ptr<QWidget> alarms(makeScreen(NavigationItem(NavigationItem::cloudWatchAlarms), *app.app));
    EXPECT_NE(qobject_cast<CloudWatchAlarmListView*>(alarms.get()), nullptr);
    std::unique_ptr<QWidget> groups(makeScreen(NavigationItem(NavigationItem::cloudWatchLogGroups), *app.app));
    EXPECT_NE(qobject_cast<CloudWatchLogGroupListView*>(groups.get()), nullptr);
    std::unique_ptr<QWidget> first(makeScreen(NavigationItem(NavigationItem::cloudWatchLogStreams), *app.app));
    std::unique_ptr<QWidget> second(makeScreen(NavigationItem(NavigationItem::cloudWatchLogStreams), *app.app));
    auto* a = qobject_cast<CloudWatchLogStreamListView*>(first.get());
    auto* b = qobject_cast<CloudWatchLogStreamListView*>(second.get());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a->viewModel(), b->viewModel()) << "each log stream screen gets a new view model";
    EXPECT_EQ(a->viewModel()->parent(), a) << "the screen owns its view model";
    // Pending async work runs out here, while the screens, the app and the fake still exist.
    test::drainAsync();
}

}  // namespace
}  // namespace pelko
