// Every list screen, made as the sidebar makes it, against an AWS that cannot be read: a failed
// load shows the banner and no "No ..." placeholder under it (the app could not look, so it must not
// say there are none), and a screen whose rows hang off a chosen parent shows a refused parent list
// as "Access Denied" with its Retry, not as "Select a ..." above an empty picker.

#include "Pelko/aws/Http.h"
#include "Pelko/views/frame/AccessDeniedView.h"
#include "Pelko/views/frame/ErrorBannerView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "Pelko/views/shell/ScreenFactory.h"

#include "support/ui/EventLoopWaits.h"
#include "support/ui/ScreenTestSupport.h"

#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace pelko {
namespace {

using test::RecordedRequest;
using test::RoutedFakeAws;
using test::TestApp;

constexpr int kWait = 20000;

std::string name(NavigationItem item) { return std::string(item.rawValue()); }

// The frames of a screen whose banner shows (a screen may hold more than one frame).
QList<ListScreenFrame*> framesWithBanner(QWidget* screen) {
    QList<ListScreenFrame*> shown;
    for (ListScreenFrame* frame : screen->findChildren<ListScreenFrame*>()) {
        if (!frame->errorBanner()->isHidden() && frame->currentPage() != ListScreenFrame::Page::loading)
            shown << frame;
    }
    return shown;
}

TEST(FailedLoadScreens, NoScreenShowsAFailedLoadAsAnEmptyList) {
    struct Failure {
        const char* name;
        RoutedFakeAws::Route answer;
    };
    const Failure failures[] = {
        {"no connection",
         [](const RecordedRequest&) -> aws::HttpResponse {
             throw aws::TransportError(aws::TransportError::Kind::connect, "Connection refused");
         }},
        {"a server error", [](const RecordedRequest&) { return aws::HttpResponse{500, {}, "Internal error"}; }},
    };
    for (const Failure& failure : failures) {
        for (NavigationItem item : NavigationItem::allCases()) {
            if (item == NavigationItem::costExplorerDashboard) continue;  // a dashboard, no list
            SCOPED_TRACE(std::string(failure.name) + ": " + name(item));
            RoutedFakeAws aws;
            aws.setClassifier([](const RecordedRequest&) { return std::string("any"); });
            aws.route("any", failure.answer);
            TestApp app(aws);
            std::unique_ptr<QWidget> screen(makeScreen(item, *app.app));
            ASSERT_NE(screen->findChild<ListScreenFrame*>(), nullptr);
            ASSERT_TRUE(test::waitUntil([&] { return !framesWithBanner(screen.get()).isEmpty(); }, kWait))
                << "the failure shows no banner";
            for (ListScreenFrame* frame : framesWithBanner(screen.get())) {
                EXPECT_NE(frame->currentPage(), ListScreenFrame::Page::empty)
                    << "under the banner stands \"" << frame->placeholderView()->title().toStdString() << "\"";
                EXPECT_TRUE(frame->errorBanner()->retryButton()->isVisibleTo(frame->errorBanner()));
            }
        }
    }
}

// Access denied for every request, in the form of each protocol.
aws::HttpResponse denied(const RecordedRequest& request) {
    const std::string host = request.host();
    const bool json = request.hasHeader("X-Amz-Target") || host.starts_with("apigateway.") || host.starts_with("amplify.");
    if (json) {
        return {403,
                {{"Content-Type", "application/x-amz-json-1.1"}, {"x-amzn-ErrorType", "AccessDeniedException"}},
                R"({"__type":"AccessDeniedException","message":"User is not authorized to list"})"};
    }
    return {403,
            {{"Content-Type", "text/xml"}},
            "<ErrorResponse><Error><Type>Sender</Type><Code>AccessDenied</Code><Message>User is not authorized to "
            "list</Message></Error><RequestId>r</RequestId></ErrorResponse>"};
}

TEST(FailedLoadScreens, ARefusedParentListShowsAccessDeniedWithRetryOnEveryParentChoosingScreen) {
    const NavigationItem parentScreens[] = {
        NavigationItem::ecsServices,      NavigationItem::ecsTasks,         NavigationItem::ecrImages,
        NavigationItem::apiGatewayRoutes, NavigationItem::apiGatewayStages, NavigationItem::elbListeners,
        NavigationItem::amplifyBranches,  NavigationItem::amplifyJobs,      NavigationItem::recordSets,
        NavigationItem::dynamoDBItems,    NavigationItem::cloudWatchLogStreams,
    };
    for (NavigationItem item : parentScreens) {
        SCOPED_TRACE(name(item));
        RoutedFakeAws aws;
        aws.setClassifier([](const RecordedRequest&) { return std::string("any"); });
        aws.route("any", denied);
        TestApp app(aws);
        std::unique_ptr<QWidget> screen(makeScreen(item, *app.app));
        auto* frame = screen->findChild<ListScreenFrame*>();
        ASSERT_NE(frame, nullptr);
        ASSERT_TRUE(test::waitUntil([&] { return frame->currentPage() == ListScreenFrame::Page::accessDenied; }, kWait))
            << "the content shows \"" << frame->placeholderView()->title().toStdString() << "\"";
        EXPECT_TRUE(frame->errorBanner()->isHidden()) << "a refusal is the access-denied view's, not the banner's";

        QPushButton* retry = frame->accessDeniedView()->retryButton();
        ASSERT_NE(retry, nullptr);
        test::drainAsync();
        const size_t asked = aws.transport().requestCount();
        retry->click();
        ASSERT_TRUE(test::waitUntil([&] { return aws.transport().requestCount() > asked; }, kWait))
            << "Retry asks for the parents again";
        EXPECT_TRUE(test::waitUntil([&] { return frame->currentPage() == ListScreenFrame::Page::accessDenied; }, kWait));
    }
}

}  // namespace
}  // namespace pelko
