#pragma once
// A network screen built offscreen as the screen switch builds it, against the routed fake EC2,
// and readers of its table and of an inspector's sections and links.

#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/TableModel.h"
#include "Pelko/views/shell/ScreenFactory.h"
#include "support/ui/ScreenTestSupport.h"

#include <gtest/gtest.h>

#include <QLabel>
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
    auto* detail() const { return view->detailView(); }
    const std::optional<NavigationRequest>& request() const { return app.app->pendingNavigation(); }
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

// The colours of a badge column, and whether a column's cells are secondary, in table order.
inline QList<QColor> badgeColors(const QAbstractItemModel* model, int column) {
    QList<QColor> colors;
    for (int row = 0; row < model->rowCount(); ++row) colors << badgeColor(model, row, column);
    return colors;
}
inline QList<bool> secondaryCells(const QAbstractItemModel* model, int column) {
    QList<bool> secondary;
    for (int row = 0; row < model->rowCount(); ++row) secondary << isSecondary(model, row, column);
    return secondary;
}

// The texts of the links in a widget, in order.
inline QStringList linkTexts(const QWidget* widget) {
    QStringList texts;
    for (auto* link : widget->findChildren<ResourceLinkButton*>()) texts << link->text();
    return texts;
}

// The section headings in a widget ("Properties", "Tags", ...), in order.
inline QStringList headingTexts(const QWidget* widget) {
    QStringList texts;
    for (QLabel* label : widget->findChildren<QLabel*>())
        if (label->objectName() == "sectionHeading") texts << label->text();
    return texts;
}

}  // namespace pelko::test
