// A sub-table's cell widgets are drawn alone (the cell's own text is not painted beneath them),
// fit their column, and are named by their cell's text.

#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/TableModel.h"

#include "support/ui/EventLoopWaits.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QToolButton>

#include <gtest/gtest.h>

namespace pelko {
namespace {

struct Entry {
    QString key;
    QString value;
};

ListTableModel<Entry>* entriesModel() {
    auto* model = new ListTableModel<Entry>([](const Entry& e) { return e.key; });
    using Column = TableColumn<Entry>;
    model->setColumns({
        Column::text("Key", [](const Entry& e) { return e.key; }).widths(70, 70),
        Column::text("Value", [](const Entry& e) { return e.value; }).widths(100, 180),
    });
    return model;
}

// The pixels of `area` in `image` darker than mid-grey (text).
int darkPixels(const QImage& image, const QRect& area) {
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) ++dark;
        }
    }
    return dark;
}

TEST(SubTableCellWidgets, TheCellsTextIsNotPaintedUnderItsWidget) {
    auto* model = entriesModel();
    SubTable table(model);
    model->setParent(&table);
    QPalette palette = table.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    table.setPalette(palette);
    // A widget that draws nothing: whatever shows in its cell is the table's own painting.
    table.setCellWidgets(0, [](int) { return new QWidget; });
    model->setItems({{"WWWWWWWW", "a"}, {"MMMMMMMM", "b"}});
    table.resize(400, 200);
    table.show();
    test::drainAsync();
    const QImage image = table.viewport()->grab().toImage();
    for (int row = 0; row < 2; ++row) {
        const QRect cell = table.visualRect(model->index(row, 0));
        EXPECT_EQ(darkPixels(image, cell.intersected(image.rect())), 0) << "row " << row;
    }
    // A cell without a widget still shows its text.
    EXPECT_GT(darkPixels(image, table.visualRect(model->index(0, 1)).intersected(image.rect())), 0);
}

TEST(SubTableCellWidgets, AColumnIsAsWideAsItsWidestWidget) {
    auto* model = entriesModel();
    SubTable table(model);
    model->setParent(&table);
    // A priority with its "Default" badge, as the listener rules show it.
    table.setCellWidgets(0, [](int row) {
        auto* cell = new QWidget;
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(4, 0, 4, 0);
        layout->addWidget(new QLabel(QStringLiteral("default")));
        if (row == 0) layout->addWidget(new CapsuleBadge(QStringLiteral("Default"), Qt::blue));
        return cell;
    });
    model->setItems({{"default", "a"}, {"10", "b"}});
    table.resize(500, 200);
    table.show();
    test::drainAsync();
    QWidget* widest = table.cellWidget(0, 0);
    ASSERT_NE(widest, nullptr);
    EXPECT_GE(table.horizontalHeader()->sectionSize(0), widest->sizeHint().width());
    EXPECT_GE(widest->width(), widest->sizeHint().width()) << "the badge is not squeezed";
}

TEST(SubTableCellWidgets, AWidgetWithoutANameIsNamedByItsCell) {
    auto* model = entriesModel();
    SubTable table(model);
    model->setParent(&table);
    table.setCellWidgets(1, [](int row) {
        auto* button = new QToolButton;
        if (row == 1) button->setAccessibleName("Remove");
        return button;
    });
    model->setItems({{"API_URL", "https://example.com"}, {"MODE", "blue"}});
    table.show();
    test::drainAsync();
    EXPECT_EQ(table.cellWidget(0, 1)->accessibleName().toStdString(), "https://example.com");
    EXPECT_EQ(table.cellWidget(1, 1)->accessibleName().toStdString(), "Remove") << "its own name stays";
}

}  // namespace
}  // namespace pelko
