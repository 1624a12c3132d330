// The navigation helper screens share: a pending request for the screen selects its row (also one
// the search hides) or, with an empty id, nothing; either way it is consumed. A request for another
// screen stays.

#include "Pelko/views/frame/SelectedContext.h"

#include "support/ui/RowViewModel.h"
#include "support/ui/ScreenTestSupport.h"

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

}  // namespace
}  // namespace pelko
