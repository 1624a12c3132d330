// With accessibility on, a list screen's table tells the bridge about its rows as it tells the
// views. A bridge works for every cell of every row an event names, so a load or a change of many
// rows must name none (one reset or layout change), while a poll that changes a few rows names
// just those and keeps the selection and scroll position.

#include "Pelko/views/frame/ListScreenFrame.h"
#include "support/ui/PlatformAccessibility.h"
#include "views/frame/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QScrollBar>
#include <QTableView>

#include <optional>
#include <string>
#include <vector>

namespace pelko {
namespace {

using test::Row;
using test::RowViewModel;

struct TableChange {
    QAccessibleTableModelChangeEvent::ModelChangeType type;
    int firstRow;
    int lastRow;
};

struct Recorded {
    int events = 0;                    // every update, about any object
    std::string eventTypes;            // for failure messages
    std::vector<TableChange> changes;  // the table's model changes

    // Rows the table's events name one by one (inserted, removed or changed).
    int rowsNamed() const {
        int rows = 0;
        for (const TableChange& c : changes) {
            if (c.type != QAccessibleTableModelChangeEvent::ModelReset) rows += c.lastRow - c.firstRow + 1;
        }
        return rows;
    }
};

Recorded& recorded() {
    static Recorded r;
    return r;
}
QObject*& watchedTable() {
    static QObject* table = nullptr;
    return table;
}

void record(QAccessibleEvent* event) {
    ++recorded().events;
    recorded().eventTypes += " 0x" + QString::number(event->type(), 16).toStdString();
    if (event->type() != QAccessible::TableModelChanged || event->object() != watchedTable()) return;
    const auto* change = static_cast<QAccessibleTableModelChangeEvent*>(event);
    recorded().changes.push_back({change->modelChangeType(), change->firstRow(), change->lastRow()});
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

std::vector<Row> manyRows(int count) {
    std::vector<Row> rows;
    for (int i = 0; i < count; ++i) rows.push_back({"id-" + std::to_string(i), "row-" + std::to_string(i), double(i), "m"});
    return rows;
}

// A shown list screen with accessibility active and every update recorded.
struct AccessibleScreen {
    RowViewModel vm;
    ListScreenFrame frame;
    ListTableModel<Row>* model = nullptr;
    std::optional<test::PlatformAccessibility> accessibility;

    AccessibleScreen() {
        model = new ListTableModel<Row>(vm.idOf(), &frame);
        model->setColumns({
            TableColumn<Row>::text("Name", [](const Row& r) { return qs(r.name); }).sortedByText(),
            TableColumn<Row>::text("Metric", [](const Row& r) { return qs(r.metric); }),
        });
        frame.bind(&vm, model);
        frame.resize(800, 500);
        frame.show();
        QCoreApplication::processEvents();
        watchedTable() = frame.tableView();
        QAccessible::installUpdateHandler(&record);
        EXPECT_TRUE(test::PlatformAccessibility::available());
        accessibility.emplace();
        EXPECT_TRUE(QAccessible::isActive());
        recorded() = {};
    }
    ~AccessibleScreen() {
        accessibility.reset();
        QAccessible::installUpdateHandler(nullptr);
        watchedTable() = nullptr;
    }
};

TEST(TableAccessibility, ALoadOrAChangeOfManyRowsIsOneEventThatNamesNoRow) {
    struct Case {
        const char* what;
        std::vector<Row> before;
        std::vector<Row> after;
        QAccessibleTableModelChangeEvent::ModelChangeType told;
    };
    const std::vector<Row> rows = manyRows(3000);
    auto with = [&](auto edit) {
        auto copy = rows;
        edit(copy);
        return copy;
    };
    const std::vector<Case> cases = {
        {"a first load", {}, rows, QAccessibleTableModelChangeEvent::ModelReset},
        {"every fifth row changed", rows, with([](auto& r) { for (size_t i = 0; i < r.size(); i += 5) r[i].metric = "x"; }),
         QAccessibleTableModelChangeEvent::ModelReset},
        {"a thousand rows added at the end", rows, with([](auto& r) {
             for (int i = 0; i < 1000; ++i) r.push_back({"new-" + std::to_string(i), "new", 1, "m"});
         }),
         QAccessibleTableModelChangeEvent::ModelReset},
        {"a hundred rows gone", rows, with([](auto& r) { for (int i = 99; i >= 0; --i) r.erase(r.begin() + i * 30); }),
         QAccessibleTableModelChangeEvent::ModelReset},
        {"other rows entirely", rows, manyRows(2500), QAccessibleTableModelChangeEvent::ModelReset},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AccessibleScreen screen;
        screen.vm.setItems(c.before);
        QCoreApplication::processEvents();
        recorded() = {};
        screen.vm.setItems(c.after);
        QCoreApplication::processEvents();
        EXPECT_EQ(screen.model->rowCount(), static_cast<int>(c.after.size()));
        EXPECT_EQ(recorded().rowsNamed(), 0) << "a bridge would build every cell of the rows named";
        ASSERT_EQ(recorded().changes.size(), 1u);
        EXPECT_EQ(recorded().changes.front().type, c.told);
        // Besides the table's change: the frame's pages showing and hiding, the headers' changes.
        EXPECT_LE(recorded().events, 40) << "the change reached accessibility as many events:" << recorded().eventTypes;
    }
}

TEST(TableAccessibility, APollOfAFewRowsNamesJustThoseAndKeepsTheSelection) {
    AccessibleScreen screen;
    std::vector<Row> rows = manyRows(3000);
    screen.vm.setItems(rows);
    QTableView* table = screen.frame.tableView();
    screen.vm.setSelectedId("id-1500");
    table->verticalScrollBar()->setValue(table->verticalScrollBar()->maximum() / 2);
    QCoreApplication::processEvents();
    const int scrolled = table->verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    recorded() = {};

    // The selected row and one far above it changed, one row gone, one new at the end.
    rows[1500].metric = "changed";
    rows[10].metric = "changed";
    rows.erase(rows.begin() + 2000);
    rows.push_back({"id-new", "row-new", 1, "m"});
    screen.vm.setItems(rows);
    QCoreApplication::processEvents();

    for (const TableChange& c : recorded().changes) {
        EXPECT_NE(c.type, QAccessibleTableModelChangeEvent::ModelReset) << "a poll of a few rows was told as a reset";
    }
    EXPECT_EQ(recorded().rowsNamed(), 4) << "the changed, gone and new rows, each once";
    EXPECT_EQ(table->verticalScrollBar()->value(), scrolled) << "the table scrolled on a refresh";
    EXPECT_EQ(screen.vm.selectedId(), "id-1500");
    const auto selected = table->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(screen.model->idAtRow(selected[0].row()), "id-1500");
}

}  // namespace
}  // namespace pelko
