#pragma once
// A network screen built offscreen as the screen switch builds it, against the routed fake EC2,
// and readers of its table.

#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <QTableView>

#include <memory>

namespace pelko::test {

template <typename View>
struct NetworkScreen {
    NetworkScreen(RoutedFakeAws& aws, NavigationItem item, const char* profile = "work")
        : app(aws, profile), item(item) {}

    // Builds the screen and waits for its appearance load.
    void show() {
        view.reset(dynamic_cast<View*>(makeScreen(item, *app.app)));
        ASSERT_NE(view, nullptr) << "the screen switch must make this screen";
        view->resize(1400, 800);
        view->show();
        ASSERT_TRUE(waitUntil([&] { return !view->viewModel()->isLoading(); }));
    }
    ListScreenFrame* frame() const { return view->frame(); }
    QTableView* table() const { return view->frame()->tableView(); }
    auto* vm() const { return view->viewModel(); }
    void search(const QString& text) { frame()->searchField()->setText(text); }

    TestApp app;
    NavigationItem item;
    std::unique_ptr<View> view;
};

inline QStringList headerTexts(const QAbstractItemModel* model) {
    QStringList headers;
    for (int c = 0; c < model->columnCount(); ++c) headers << model->headerData(c, Qt::Horizontal).toString();
    return headers;
}

// The foreground of a cell: secondary text has one, primary none.
inline bool isSecondary(const QAbstractItemModel* model, int row, int column) {
    return model->index(row, column).data(Qt::ForegroundRole).isValid();
}

// The colour of a badge cell.
inline QColor badgeColor(const QAbstractItemModel* model, int row, int column) {
    return model->index(row, column).data(BadgeRole).value<CellBadge>().color;
}

}  // namespace pelko::test
