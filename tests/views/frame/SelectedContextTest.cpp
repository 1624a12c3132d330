// The navigation helper screens share: a pending request for the screen selects its row (also one
// the search hides) or, with an empty id, nothing; either way it is consumed. A request for another
// screen stays. followSelectedContext: a screen loads on appearance (applying a request for it
// only when it is linked to), on Refresh and on every change of profile or region.

#include "Pelko/views/frame/SelectedContext.h"

#include "Pelko/views/frame/ListScreenFrame.h"

#include "support/ui/EventLoopWaits.h"
#include "support/ui/RowViewModel.h"
#include "support/ui/ScreenTestSupport.h"

#include <QAction>

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::RoutedFakeAws;
using test::RowViewModel;
using test::TestApp;

TEST(SelectedContext, APendingRequestSelectsItsRowOrNothingAndIsConsumed) {
    struct Case {
        NavigationRequest request;
        QString selected;
        bool consumed;
    };
    const Case cases[] = {
        {{NavigationItem::volumes, "b"}, "b", true},
        {{NavigationItem::volumes, "c"}, "c", true},          // hidden by the search, selected all the same
        {{NavigationItem::volumes, ""}, "", true},            // the screen alone: the selection goes
        {{NavigationItem::volumes, "vol-gone"}, "a", true},   // no such row: the selection stays
        {{NavigationItem::snapshots, "b"}, "a", false},       // another screen's request waits for it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request.resourceIdentifier);
        RoutedFakeAws aws;
        TestApp app(aws);
        RowViewModel vm;
        // The rows of the selected context, as a load brought them, with "a" selected.
        vm.switchContext("work", "eu-west-1");
        vm.setItems(test::sampleRows());
        vm.setSearchText("web");
        vm.setSelectedId("a");
        app.app->setPendingNavigation(c.request);

        bool finished = false;
        loadSelectedContextThenNavigate(*app.app, vm, NavigationItem::volumes, [&] { finished = true; });
        EXPECT_TRUE(finished);
        EXPECT_EQ(vm.selectedId(), c.selected);
        EXPECT_EQ(app.app->pendingNavigation().has_value(), !c.consumed);
    }
}

// A screen's view model: each load (on the worker thread, as a real one) brings the sample rows.
class SampleRowsViewModel : public RowViewModel {
public:
    using RowViewModel::load;
    void load(const QString& profile, const QString& region, Finished finished = {}) override {
        load(profile, region, [] { return test::sampleRows(); }, std::move(finished));
    }
};

TEST(SelectedContext, AFollowingScreenLoadsOnAppearanceRefreshAndContextChange) {
    struct Case {
        const char* name;
        std::optional<NavigationItem> linkedAs;
        QString selected;  // after the appearance load, with a pending request for "b" on volumes
        bool consumed;
    };
    const Case cases[] = {
        {"linked", NavigationItem::volumes, "b", true},
        {"linked as another screen", NavigationItem::snapshots, "", false},
        {"not linked", std::nullopt, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RoutedFakeAws aws;
        TestApp app(aws);
        app.app->setPendingNavigation(NavigationRequest{NavigationItem::volumes, "b"});
        QWidget screen;
        auto* frame = new ListScreenFrame(&screen);
        auto* vm = new SampleRowsViewModel;
        vm->setParent(&screen);
        std::optional<ScreenLink> link;
        if (c.linkedAs) link = ScreenLink{*c.linkedAs};
        followSelectedContext(*app.app, *frame, *vm, link);

        EXPECT_EQ(vm->loadsStarted, 1);
        ASSERT_TRUE(test::waitUntil([&] { return !vm->isLoading(); }));
        EXPECT_EQ(vm->items().size(), 4u);
        EXPECT_EQ(vm->selectedId(), c.selected);
        EXPECT_EQ(app.app->pendingNavigation().has_value(), !c.consumed);
        EXPECT_EQ(vm->contextRegion(), "eu-west-1");

        // Refresh loads again in the same context, and no pending request is looked at again.
        app.app->setPendingNavigation(NavigationRequest{NavigationItem::volumes, "c"});
        frame->refreshAction()->trigger();
        EXPECT_EQ(vm->loadsStarted, 2);
        ASSERT_TRUE(test::waitUntil([&] { return !vm->isLoading(); }));
        EXPECT_EQ(vm->selectedId(), c.selected);
        EXPECT_TRUE(app.app->pendingNavigation().has_value());

        // A change of region loads for the new one.
        app.app->setSelectedRegion(*AWSRegion::fromRawValue("us-east-1"));
        EXPECT_EQ(vm->loadsStarted, 3);
        ASSERT_TRUE(test::waitUntil([&] { return !vm->isLoading(); }));
        EXPECT_EQ(vm->contextRegion(), "us-east-1");
        EXPECT_EQ(vm->items().size(), 4u);
    }
}

}  // namespace
}  // namespace pelko
