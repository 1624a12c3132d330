// A sub-table's cell controls are drawn alone (the cell's own text is not painted beneath them),
// ask for room for their whole badge, and are read by their cell's text.

#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/SubTable.h"
#include "Pelko/views/frame/TableModel.h"

#include "support/ui/EventLoopWaits.h"

#include <QAccessible>
#include <QHeaderView>
#include <QImage>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace pelko {
namespace {

struct Entry {
    QString key;
    QString value;
};

// The model comes back without a parent, so the caller must take ownership. The tests make it a
// child of the table built on it, and it is deleted with that table.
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
    // QRect's bottom() and right() are the last row and column inside it, hence the <= in both
    // loops. The area must lie within the image, so callers intersect it with the image's
    // rectangle first. An empty area counts 0.
    int dark = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) ++dark;
        }
    }
    return dark;
}

TEST(SubTableCellWidgets, TheCellsTextIsNotPaintedUnderItsControl) {
    auto* model = entriesModel();
    SubTable table(model);
    model->setParent(&table);
    // White for both row colours and black for text leave the glyphs as the dark pixels to look
    // for, whatever palette the platform starts with.
    QPalette palette = table.palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::AlternateBase, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    table.setPalette(palette);
    // A button without an icon draws nothing: whatever shows in its cell is the cell's own text.
    table.setCellControls(0, [](int) { return buttonCell(QIcon(), QStringLiteral("Remove"), true, [] {}); });
    // Wide, heavy letters would leave many dark pixels if the text were painted.
    model->setItems({{"WWWWWWWW", "a"}, {"MMMMMMMM", "b"}});
    table.resize(400, 200);
    table.show();
    test::drainAsync();
    // visualRect() answers in viewport coordinates, so the viewport is grabbed and not the whole
    // table, whose header would shift the rows.
    const QImage image = table.viewport()->grab().toImage();
    for (int row = 0; row < 2; ++row) {
        const QRect cell = table.visualRect(model->index(row, 0));
        EXPECT_EQ(darkPixels(image, cell.intersected(image.rect())), 0) << "row " << row;
    }
    // A cell without a control still shows its text.
    EXPECT_GT(darkPixels(image, table.visualRect(model->index(0, 1)).intersected(image.rect())), 0);
}

TEST(SubTableCellWidgets, ABadgeCellAsksForItsTextAndItsWholeBadge) {
    auto* model = entriesModel();
    SubTable table(model);
    // The control is built from the model's row when asked for, so it can be set before the model
    // has items.
    model->setParent(&table);
    // A priority with its "Default" badge, as the listener rules show it.
    table.setCellControls(0, [model](int row) {
        CellControl control;
        control.kind = CellControl::Kind::badge;
        control.text = model->itemAt(row).key;
        // Row 0 alone gets a badge, and it is the row measured below.
        if (row == 0) control.badge = QStringLiteral("Default");
        return control;
    });
    model->setItems({{"default", "a"}, {"10", "b"}});
    table.resize(500, 200);
    table.show();
    test::drainAsync();
    // The text is measured in medium weight, which can be wider than the table's regular font.
    QFont medium = table.font();
    medium.setWeight(QFont::Medium);
    // A lower bound: text and badge side by side with no gap or padding, so the checks use "at
    // least" and not an exact width.
    const int needed = QFontMetrics(medium).horizontalAdvance(QStringLiteral("default")) +
                       capsuleBadgeSize(QStringLiteral("Default")).width();
    EXPECT_GE(table.sizeHintForIndex(model->index(0, 0)).width(), needed) << "the badge is not squeezed";
    // The hint must also reach the real column, which was declared only 70 wide.
    table.resizeColumnToContents(0);
    EXPECT_GE(table.columnWidth(0), needed);
}

TEST(SubTableCellWidgets, EveryControlCellIsReadAsItsCellsText) {
    struct Row {
        QString url;
    };
    // Declared before the table, the model is destroyed after it, so the table and the control
    // functions that refer to it never outlive it.
    ListTableModel<Row> model([](const Row& r) { return r.url; });
    using Column = TableColumn<Row>;
    // The second column has an empty title and empty cell texts, so its spoken name has to come
    // from elsewhere than the displayed text.
    model.setColumns({
        Column::text("URL", [](const Row& r) { return r.url; }).widths(100, 180),
        Column::text(QString(), [](const Row&) { return QString(); }).widths(30, 30).named(QStringLiteral("Remove")),
    });
    SubTable table(&model);
    table.setCellControls(0, [&model](int row) { return copyCell(model.itemAt(row).url); });
    table.setCellControls(1, [](int) { return buttonCell(QIcon(), QStringLiteral("Remove"), true, [] {}); });
    model.setItems({{"https://example.com"}, {"https://example.org"}});
    table.show();
    test::drainAsync();
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(&table);
    // Both pointers are asserted because the checks below dereference them.
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->tableInterface(), nullptr);
    // Rows count from the first item, without the header: (0, 0) is the first URL and (1, 1) the
    // second row's button.
    EXPECT_EQ(node->tableInterface()->cellAt(0, 0)->text(QAccessible::Name).toStdString(), "https://example.com");
    EXPECT_EQ(node->tableInterface()->cellAt(1, 1)->text(QAccessible::Name).toStdString(), "Remove")
        << "a button column is named by its column";
}

}  // namespace
}  // namespace pelko
