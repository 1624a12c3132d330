// With no profile selected (a fresh machine without ~/.aws), a list screen asks AWS nothing and
// says so: its placeholder shows its service's own "not configured" text, not the empty list's,
// with "Manage Profiles...", which opens Settings on its Profiles tab. Selecting a profile loads.

#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/shell/ScreenFactory.h"

#include "support/ui/EventLoopWaits.h"
#include "support/ui/ScreenTestSupport.h"

#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace pelko {
namespace {

using test::RoutedFakeAws;
using test::TestApp;

TEST(NotConfiguredPlaceholder, EveryListScreenWithoutAProfileShowsItsServicesTextAndManageProfiles) {
    const QString ec2 = "EC2 service is not configured. Please select a profile and region.";
    struct Case {
        NavigationItem screen;
        QString text;
    };
    const Case cases[] = {
        {NavigationItem::ec2, ec2},
        {NavigationItem::amis, ec2},
        {NavigationItem::volumes, ec2},
        {NavigationItem::elasticIPs, ec2},
        {NavigationItem::vpcs, ec2},
        {NavigationItem::s3Buckets, "S3 service is not configured. Please select a profile and region."},
        {NavigationItem::cloudWatchAlarms, "CloudWatch service is not configured. Please select a profile and region."},
        {NavigationItem::cloudWatchLogGroups,
         "CloudWatch Logs service is not configured. Please select a profile and region."},
        // A screen whose list waits for a chosen parent says it too, not "Select a Log Group".
        {NavigationItem::cloudWatchLogStreams,
         "CloudWatch Logs service is not configured. Please select a profile and region."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.rawValue());
        RoutedFakeAws aws;
        TestApp app(aws, nullptr);
        std::unique_ptr<QWidget> screen(makeScreen(c.screen, *app.app));
        auto* frame = screen->findChild<ListScreenFrame*>();
        ASSERT_NE(frame, nullptr);
        test::drainAsync();

        EXPECT_EQ(frame->currentPage(), ListScreenFrame::Page::notConfigured);
        EXPECT_EQ(frame->placeholderView()->title(), c.text);
        EXPECT_TRUE(frame->placeholderView()->description().isEmpty());
        const QList<QPushButton*> buttons = frame->placeholderView()->buttons();
        ASSERT_EQ(buttons.size(), 1);
        EXPECT_EQ(buttons[0]->text(), "Manage Profiles...");
        EXPECT_TRUE(aws.transport().requests().empty()) << "nothing is asked without a profile";

        QSignalSpy settingsRequested(app.app.get(), &AppViewModel::settingsRequested);
        buttons[0]->click();
        EXPECT_EQ(settingsRequested.count(), 1);
        EXPECT_EQ(app.app->selectedSettingsTab(), AppViewModel::SettingsTab::profiles);

        // A profile: the screen loads for it and the placeholder goes.
        app.select("work");
        ASSERT_TRUE(test::waitUntil(
            [&] {
                return !aws.transport().requests().empty() &&
                       frame->currentPage() != ListScreenFrame::Page::loading;
            },
            20000));
        EXPECT_NE(frame->currentPage(), ListScreenFrame::Page::notConfigured);
        // The placeholder may keep its old text while another page (a failed load's) stands over it.
        EXPECT_TRUE(!frame->placeholderView()->isVisibleTo(frame) || frame->placeholderView()->title() != c.text);

        // And back to none.
        app.select(nullptr);
        test::drainAsync();
        EXPECT_EQ(frame->currentPage(), ListScreenFrame::Page::notConfigured);
        EXPECT_EQ(frame->placeholderView()->title(), c.text);
    }
}

}  // namespace
}  // namespace pelko
