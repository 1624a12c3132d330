#pragma once
// The EBS screens as the screen switch builds them, over the routed fake EC2 and the test
// application state ("work" selected, eu-west-1): shown, with their appearance load done.

#include "Pelko/viewmodels/ec2/SnapshotViewModel.h"
#include "Pelko/viewmodels/ec2/VolumeViewModel.h"
#include "Pelko/views/ec2/SnapshotDetailView.h"
#include "Pelko/views/ec2/SnapshotListView.h"
#include "Pelko/views/ec2/VolumeDetailView.h"
#include "Pelko/views/ec2/VolumeListView.h"
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace pelko::test {

struct VolumeScreen {
    explicit VolumeScreen(RoutedFakeAws& aws) : app(aws) {}
    // Builds the screen as the screen switch does and waits for its appearance load.
    void show() {
        view.reset(dynamic_cast<VolumeListView*>(makeScreen(NavigationItem::volumes, *app.app)));
        ASSERT_NE(view, nullptr) << "the volumes screen must be the volume list";
        view->resize(1200, 700);
        view->show();
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    QTableView* table() const { return view->frame()->tableView(); }
    VolumeViewModel* vm() const { return view->viewModel(); }
    VolumeDetailView* detail() const { return view->detailView(); }

    TestApp app;
    std::unique_ptr<VolumeListView> view;
};

struct SnapshotScreen {
    explicit SnapshotScreen(RoutedFakeAws& aws) : app(aws) {}
    void show() {
        view.reset(dynamic_cast<SnapshotListView*>(makeScreen(NavigationItem::snapshots, *app.app)));
        ASSERT_NE(view, nullptr) << "the snapshots screen must be the snapshot list";
        view->resize(1200, 700);
        view->show();
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    QTableView* table() const { return view->frame()->tableView(); }
    SnapshotViewModel* vm() const { return view->viewModel(); }
    SnapshotDetailView* detail() const { return view->detailView(); }

    TestApp app;
    std::unique_ptr<SnapshotListView> view;
};

}  // namespace pelko::test
