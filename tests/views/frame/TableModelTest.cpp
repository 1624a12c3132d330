#include "Pelko/views/frame/TableModel.h"
#include "views/frame/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <limits>
#include <QItemSelectionModel>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTableView>
#include <QHeaderView>

namespace pelko {
namespace {

using test::Row;
using test::sampleRows;

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

std::unique_ptr<ListTableModel<Row>> makeModel() {
    auto model = std::make_unique<ListTableModel<Row>>([](const Row& r) { return qs(r.id); });
    model->setColumns({
        TableColumn<Row>::text("Name", [](const Row& r) { return qs(r.name); }).sortedByText(),
        TableColumn<Row>::text("Size", [](const Row& r) { return r.size ? QString::number(*r.size) : "-"; })
            .sortedByNumber([](const Row& r) { return r.size; }),
        TableColumn<Row>::text("Metric", [](const Row& r) { return qs(r.metric); }),
        TableColumn<Row>::badgeColumn("State", [](const Row& r) -> std::optional<CellBadge> {
            if (r.metric.empty()) return std::nullopt;
            return CellBadge::capsule("OK", Qt::green);
        }),
    });
    return model;
}

QStringList rowIds(const TableModelBase& model) {
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row) ids << model.idAtRow(row);
    return ids;
}

TEST(ListTableModel, ShowsItemsInTheOrderGivenUntilSorted) {
    auto model = makeModel();
    model->setSort(0, Qt::AscendingOrder);  // the header's initial indicator only
    model->setItems(sampleRows());
    EXPECT_EQ(rowIds(*model), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), "web-10");
    EXPECT_EQ(model->data(model->index(2, 1)).toString(), "-");
    EXPECT_EQ(model->headerData(1, Qt::Horizontal).toString(), "Size");
}

TEST(ListTableModel, TextSortIsLocalizedCaseInsensitiveAndNumberAware) {
    auto model = makeModel();
    model->setItems(sampleRows());
    model->sort(0, Qt::AscendingOrder);
    // Alpha, beta, web-2, web-10: case ignored, 2 before 10.
    EXPECT_EQ(rowIds(*model), QStringList({"c", "d", "b", "a"}));
    model->sort(0, Qt::DescendingOrder);
    EXPECT_EQ(rowIds(*model), QStringList({"a", "b", "d", "c"}));
}

TEST(ListTableModel, NumberSortUsesTheValueNotTheTextAndPutsMissingFirst) {
    auto model = makeModel();
    model->setItems(sampleRows());
    model->sort(1, Qt::AscendingOrder);
    // missing, 10, 900, 2048 (text order would put "2048" before "900").
    EXPECT_EQ(rowIds(*model), QStringList({"c", "d", "b", "a"}));
    model->sort(1, Qt::DescendingOrder);
    EXPECT_EQ(rowIds(*model), QStringList({"a", "b", "d", "c"}));
}

TEST(ListTableModel, SortIsStableAndColumnsWithoutKeyDoNotSort) {
    auto model = makeModel();
    model->setItems(std::vector<Row>{{"1", "same", 1.0, "z"}, {"2", "same", 1.0, "a"}, {"3", "same", 1.0, "m"}});
    model->sort(0, Qt::AscendingOrder);
    EXPECT_EQ(rowIds(*model), QStringList({"1", "2", "3"})) << "equal keys must keep their order";
    model->sort(0, Qt::DescendingOrder);
    EXPECT_EQ(rowIds(*model), QStringList({"1", "2", "3"})) << "equal keys must keep their order when descending";
    EXPECT_FALSE(model->isColumnSortable(2));
    model->sort(2, Qt::AscendingOrder);
    EXPECT_EQ(rowIds(*model), QStringList({"1", "2", "3"})) << "a column without sort key sorted the rows";
    EXPECT_EQ(model->sortColumn(), 0);
}

TEST(ListTableModel, SortCoversRowsHiddenByTheFilter) {
    auto model = makeModel();
    model->setItems(sampleRows());
    model->setFilter([](const Row& r) { return r.name.rfind("web", 0) == 0; });
    EXPECT_EQ(rowIds(*model), QStringList({"a", "b"}));
    model->sort(0, Qt::AscendingOrder);
    EXPECT_EQ(rowIds(*model), QStringList({"b", "a"}));
    model->setFilter({});
    EXPECT_EQ(rowIds(*model), QStringList({"c", "d", "b", "a"})) << "hidden rows were left unsorted";
}

TEST(ListTableModel, ReloadShowsTheNewOrderUnlessAskedToResort) {
    auto model = makeModel();
    model->setItems(sampleRows());
    model->sort(0, Qt::AscendingOrder);
    model->setItems(sampleRows());
    EXPECT_EQ(rowIds(*model), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(model->sortColumn(), 0) << "the header keeps its sort after a reload";
    model->setResortOnReload(true);
    model->setItems(sampleRows());
    EXPECT_EQ(rowIds(*model), QStringList({"c", "d", "b", "a"}));
}

TEST(ListTableModel, AnEditKeepsTheCurrentOrderOfTheRemainingRows) {
    auto model = makeModel();
    model->setItems(sampleRows());
    model->sort(0, Qt::AscendingOrder);  // c d b a
    auto rows = sampleRows();
    rows.erase(rows.begin() + 3);                 // d deleted
    rows.push_back({"e", "zulu", 5.0, ""});       // and a new one
    model->setItems(std::make_shared<const std::vector<Row>>(rows), true);
    EXPECT_EQ(rowIds(*model), QStringList({"c", "b", "a", "e"}));
}

TEST(ListTableModel, RolesCarryIdBadgeAlignmentAndTone) {
    auto model = std::make_unique<ListTableModel<Row>>([](const Row& r) { return qs(r.id); });
    model->setColumns({
        TableColumn<Row>::text("Name", [](const Row& r) { return qs(r.name); }).medium(),
        TableColumn<Row>::text("Size", [](const Row&) { return QString("1"); })
            .aligned(Qt::AlignRight | Qt::AlignVCenter)
            .secondary(),
        TableColumn<Row>::badgeColumn("State", [](const Row&) { return CellBadge::dot("Running", Qt::green); }),
    });
    model->setItems(sampleRows());
    EXPECT_EQ(model->data(model->index(1, 0), IdRole).toString(), "b");
    EXPECT_EQ(model->data(model->index(0, 0), Qt::FontRole).value<QFont>().weight(), QFont::Medium);
    EXPECT_EQ(model->data(model->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>(),
              Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(model->data(model->index(0, 1), Qt::ForegroundRole).value<QColor>(), secondaryTextColor());
    const auto badge = model->data(model->index(0, 2), BadgeRole).value<CellBadge>();
    EXPECT_EQ(badge.text, "Running");
    EXPECT_EQ(badge.style, CellBadge::Style::dot);
    EXPECT_EQ(model->data(model->index(0, 2)).toString(), "Running") << "a badge cell's display text is its label";
}

TEST(ListTableModel, SortAndFilterKeepTheSelectedRowsSelected) {
    auto model = makeModel();
    model->setItems(sampleRows());
    QTableView view;
    view.setModel(model.get());
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.selectionModel()->select(model->index(1, 0),
                                  QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);  // "b"
    model->sort(0, Qt::AscendingOrder);  // c d b a
    auto selected = view.selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(model->idAtRow(selected[0].row()), "b") << "the selection moved to another row on sort";

    model->setFilter([](const Row& r) { return r.id != "c"; });  // d b a
    selected = view.selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(model->idAtRow(selected[0].row()), "b") << "the selection moved to another row on filter";
    EXPECT_EQ(view.verticalHeader()->count(), 3) << "the view did not follow the filtered row count";
    EXPECT_EQ(model->rowOfId("b"), 1);
    EXPECT_EQ(model->rowOfId("c"), -1);
    EXPECT_EQ(model->rowOfId("nope"), -1);
}

TEST(ListTableModel, FilterOverTenThousandRowsIsQuick) {
    std::vector<Row> rows;
    rows.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        rows.push_back({"id-" + std::to_string(i), "instance-" + std::to_string(i), double(i % 977),
                        i % 3 ? "CPUUtilization" : "NetworkIn"});
    }
    auto model = makeModel();
    model->setItems(std::move(rows));
    model->sort(0, Qt::AscendingOrder);  // builds the sort keys once
    SearchNeedle needle;
    model->setFilter([&needle](const Row& r) { return needle.matches(r.name) || needle.matches(r.metric); });
    QElapsedTimer timer;
    qint64 worst = 0;
    QString previous;
    for (const char* typed : {"i", "in", "ins", "inst", "instance-99", "network", ""}) {
        const QString text = QString::fromLatin1(typed);
        // The best of three runs, so that a busy machine does not decide the result.
        qint64 best = std::numeric_limits<qint64>::max();
        for (int run = 0; run < 3; ++run) {
            needle = SearchNeedle(previous);
            model->refilter();
            needle = SearchNeedle(text);
            timer.restart();
            model->refilter();
            best = std::min(best, timer.nsecsElapsed());
        }
        worst = std::max(worst, best);
        previous = text;
    }
    EXPECT_LT(worst, 20'000'000) << "a filter keystroke over 10,000 rows took " << worst / 1e6 << " ms";
    timer.restart();
    model->sort(0, Qt::DescendingOrder);
    EXPECT_LT(timer.elapsed(), 100) << "re-sorting 10,000 rows took " << timer.elapsed() << " ms";
}

}  // namespace
}  // namespace pelko
