/*
 * Checks what ListTableModel shows and what it tells its views as items are loaded, sorted,
 * filtered and refreshed. Tests build a model, usually with makeModel(), feed it rows through
 * setItems() and compare the visible ids from rowIds() with an expected order. Refresh tests also
 * count the model's signals or hold persistent indexes, since views depend on both to keep their
 * selection. The larger tests compare with a reference computed apart from the model under test,
 * either a second model sorted from scratch or a std::stable_sort over row numbers. The order of
 * calls matters throughout: sort() arranges the rows present, while a later setItems() arranges
 * them again only if resort on reload is set.
 */
#include "Pelko/views/frame/TableModel.h"
#include "views/frame/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QFont>
#include <QIcon>
#include <QPixmap>

#include <ctime>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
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

// The processor time `work` takes on this thread, in nanoseconds, the best of three runs after
// `prepare`: time the thread spends waiting for a processor on a busy machine does not count.
qint64 processorTimeOf(const std::function<void()>& prepare, const std::function<void()>& work) {
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
    };
    // Starts at the largest value so that the first run replaces it.
    qint64 best = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 3; ++run) {
        // Runs before the clock is read and again for every run, so each of the three measures the
        // same change from the same starting state.
        prepare();
        const qint64 start = now();
        work();
        best = std::min(best, now() - start);
    }
    return best;
}

// The tests address these columns by number: 0 sorts as text, 1 by the number behind its text,
// while 2 has no sort key and so must refuse to sort.
std::unique_ptr<ListTableModel<Row>> makeModel() {
    auto model = std::make_unique<ListTableModel<Row>>([](const Row& r) { return qs(r.id); });
    model->setColumns({
        TableColumn<Row>::text("Name", [](const Row& r) { return qs(r.name); }).sortedByText(),
        TableColumn<Row>::text("Size", [](const Row& r) { return r.size ? QString::number(*r.size) : "-"; })
            .sortedByNumber([](const Row& r) { return r.size; }),
        TableColumn<Row>::text("Metric", [](const Row& r) { return qs(r.metric); }),
        TableColumn<Row>::badgeColumn("State", [](const Row& r) -> std::optional<CellBadge> {
            // A row with an empty metric has no badge at all, rather than a badge without text.
            if (r.metric.empty()) return std::nullopt;
            return CellBadge::capsule("OK", Qt::green);
        }),
    });
    return model;
}

// Reads the rows as a view would see them, after filter and sort, so hidden rows are missing from
// the result.
QStringList rowIds(const TableModelBase& model) {
    QStringList ids;
    for (int row = 0; row < model.rowCount(); ++row) ids << model.idAtRow(row);
    return ids;
}

TEST(ListTableModel, RowsCanCarryAnIconAndAMediumWeightOfTheirOwn) {
    ListTableModel<Row> model([](const Row& r) { return qs(r.id); });
    model.setColumns({TableColumn<Row>::text("Name", [](const Row& r) { return qs(r.name); })
                          .withIcon([](const Row& r) { return r.size ? QIcon() : QIcon(QPixmap(8, 8)); })
                          .mediumIf([](const Row& r) { return !r.size; }),
                      TableColumn<Row>::text("Metric", [](const Row& r) { return qs(r.metric); })});
    // The missing size marks "a" as the row to get an icon and the medium weight; "b" has a size
    // and must get neither.
    model.setItems(std::vector<Row>{{"a", "folder", std::nullopt, ""}, {"b", "file", 3, ""}});
    EXPECT_FALSE(model.index(0, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_TRUE(model.index(1, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_FALSE(model.index(0, 1).data(Qt::DecorationRole).isValid()) << "a column without icons";
    EXPECT_EQ(model.index(0, 0).data(Qt::FontRole).value<QFont>().weight(), QFont::Medium);
    // A row that is not medium gives no font at all, which leaves the choice to the view.
    EXPECT_FALSE(model.index(1, 0).data(Qt::FontRole).isValid());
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
    // The exact reverse of the ascending order, as no two sizes are equal, so the missing size now
    // comes last.
    model->sort(1, Qt::DescendingOrder);
    EXPECT_EQ(rowIds(*model), QStringList({"a", "b", "d", "c"}));
}

TEST(ListTableModel, SortIsStableAndColumnsWithoutKeyDoNotSort) {
    auto model = makeModel();
    // Name and size are equal in all three rows, so nothing but the order given can decide their
    // places.
    model->setItems(std::vector<Row>{{"1", "same", 1.0, "z"}, {"2", "same", 1.0, "a"}, {"3", "same", 1.0, "m"}});
    model->sort(0, Qt::AscendingOrder);
    EXPECT_EQ(rowIds(*model), QStringList({"1", "2", "3"})) << "equal keys must keep their order";
    // Sorting ascending and then reversing the result would give 3, 2, 1 here; descending has to
    // reverse the comparison, not the rows.
    model->sort(0, Qt::DescendingOrder);
    EXPECT_EQ(rowIds(*model), QStringList({"1", "2", "3"})) << "equal keys must keep their order when descending";
    EXPECT_FALSE(model->isColumnSortable(2));
    // The request is ignored as a whole: the rows stay, and sortColumn() still names column 0, so
    // the header does not point at a column that orders nothing.
    model->sort(2, Qt::AscendingOrder);
    EXPECT_EQ(rowIds(*model), QStringList({"1", "2", "3"})) << "a column without sort key sorted the rows";
    EXPECT_EQ(model->sortColumn(), 0);
}

TEST(ListTableModel, SortCoversRowsHiddenByTheFilter) {
    auto model = makeModel();
    model->setItems(sampleRows());
    // rfind with position 0 can match only at the start, so this is a prefix test that keeps
    // web-10 and web-2.
    model->setFilter([](const Row& r) { return r.name.rfind("web", 0) == 0; });
    EXPECT_EQ(rowIds(*model), QStringList({"a", "b"}));
    model->sort(0, Qt::AscendingOrder);
    EXPECT_EQ(rowIds(*model), QStringList({"b", "a"}));
    // An empty function removes the filter. The two rows that were hidden during the sort must now
    // appear in sorted places, ahead of the web rows.
    model->setFilter({});
    EXPECT_EQ(rowIds(*model), QStringList({"c", "d", "b", "a"})) << "hidden rows were left unsorted";
}

TEST(ListTableModel, ReloadShowsTheNewOrderUnlessAskedToResort) {
    auto model = makeModel();
    model->setItems(sampleRows());
    model->sort(0, Qt::AscendingOrder);
    // The same rows come back in the order given, replacing the sorted c, d, b, a: resorting on
    // reload is off by default.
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
    // The true asks the model to keep its present order. The list given reads a, b, c, e, but the
    // survivors of c, d, b, a stay as c, b, a and the new e follows them.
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
    // The id is asked for on column 1, which shows "1" in every row: the role answers for the row,
    // not for the cell's text.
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

// The view is declared after the model so that it is destroyed first, while the model it points to
// still exists.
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

    // Hiding c moves b from row 2 to row 1, so a selection kept by row number would now point at
    // a.
    model->setFilter([](const Row& r) { return r.id != "c"; });  // d b a
    selected = view.selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(model->idAtRow(selected[0].row()), "b") << "the selection moved to another row on filter";
    EXPECT_EQ(view.verticalHeader()->count(), 3) << "the view did not follow the filtered row count";
    EXPECT_EQ(model->rowOfId("b"), 1);
    // An item the filter hides answers -1, just as an id that was never in the list does.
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
    // The filter holds a reference to needle, so a new needle followed by refilter() is enough to
    // change the visible rows; setFilter() is not needed per keystroke.
    model->setFilter([&needle](const Row& r) { return needle.matches(r.name) || needle.matches(r.metric); });
    qint64 worst = 0;
    QString previous;
    // The texts run from one letter to a longer one, then to an unrelated word and back to empty,
    // so narrowing, replacing and clearing the search are all timed.
    for (const char* typed : {"i", "in", "ins", "inst", "instance-99", "network", ""}) {
        const QString text = QString::fromLatin1(typed);
        const qint64 took = processorTimeOf(
            [&] {
                // Goes back to the text before this one, so each run times the real step, such as
                // "ins" to "inst", and not a repeat of the same filter.
                needle = SearchNeedle(previous);
                model->refilter();
            },
            [&] {
                needle = SearchNeedle(text);
                model->refilter();
            });
        worst = std::max(worst, took);
        previous = text;
    }
    // The limit is in nanoseconds, 20 ms; dividing by 1e6 turns the figure in the message into
    // milliseconds.
    EXPECT_LT(worst, 20'000'000) << "a filter keystroke over 10,000 rows took " << worst / 1e6 << " ms";
    // The untimed ascending sort makes every timed run turn the order round. Without it the second
    // and third runs would sort rows already in descending order, and the best of three would
    // measure that.
    const qint64 sorting = processorTimeOf([&] { model->sort(0, Qt::AscendingOrder); },
                                           [&] { model->sort(0, Qt::DescendingOrder); });
    EXPECT_LT(sorting, 100'000'000) << "re-sorting 10,000 rows took " << sorting / 1e6 << " ms";
}

// What a refresh tells the views: which rows went, came and changed, as such, never a reset.
struct RefreshCase {
    const char* what;
    std::vector<Row> before;
    std::vector<Row> after;
    bool sorted;  // sorted by name first, and re-sorted on reload
    // The visible ids expected after the refresh.
    QStringList rows;
    // Ranges are first and last row, both included. Removed rows are numbered as they stood before
    // the removal, inserted and changed ones as they stand in the new list.
    QList<QPair<int, int>> removed;
    QList<QPair<int, int>> inserted;
    QList<QPair<int, int>> changed;
    // Zero when removals, insertions and changes alone explain the new list; one when rows that
    // stayed have changed places among themselves.
    int layoutChanges;
};

// Turns the recorded signals of either shape into row ranges: dataChanged carries two cell
// indexes, while rowsInserted and rowsRemoved carry a parent and two numbers.
QList<QPair<int, int>> rangesOf(const QSignalSpy& spy) {
    QList<QPair<int, int>> ranges;
    for (const auto& args : spy) {
        // A parent is a QModelIndex too, so the type alone does not tell the signals apart. In a
        // flat table the parent is invalid: (invalid, 2, 2) is read as numbers and gives {2, 2},
        // while a valid first index means dataChanged.
        if (args.at(0).canConvert<QModelIndex>() && args.at(0).value<QModelIndex>().isValid()) {
            ranges.append({args.at(0).value<QModelIndex>().row(), args.at(1).value<QModelIndex>().row()});
        } else {
            ranges.append({args.at(1).toInt(), args.at(2).toInt()});
        }
    }
    return ranges;
}

TEST(ListTableModel, ARefreshSignalsRemovedInsertedAndChangedRows) {
    const std::vector<Row> rows = sampleRows();  // a web-10, b web-2, c Alpha, d beta
    // Edits a copy, so every case starts from the same four rows whatever the others did.
    auto with = [&](auto edit) {
        auto copy = rows;
        edit(copy);
        return copy;
    };
    const std::vector<RefreshCase> cases = {
        {"the same rows", rows, rows, false, {"a", "b", "c", "d"}, {}, {}, {}, 0},
        {"a row gone", rows, with([](auto& r) { r.erase(r.begin() + 1); }), false, {"a", "c", "d"}, {{1, 1}}, {}, {}, 0},
        {"a row added", rows, with([](auto& r) { r.insert(r.begin() + 2, Row{"e", "gamma", 1, "x"}); }), false,
         {"a", "b", "e", "c", "d"}, {}, {{2, 2}}, {}, 0},
        {"a row changed", rows, with([](auto& r) { r[2].metric = "NetworkOut"; }), false,
         {"a", "b", "c", "d"}, {}, {}, {{2, 2}}, 0},
        {"gone, added and changed at once", rows,
         with([](auto& r) {
             // The size is set before the erase, while d is still at 3. Once a has gone d is row
             // 2, which is where the change is expected, and e comes in behind it as row 3.
             r[3].size = 11;
             r.erase(r.begin());
             r.push_back(Row{"e", "gamma", 1, "x"});
         }),
         false, {"b", "c", "d", "e"}, {{0, 0}}, {{3, 3}}, {{2, 2}}, 0},
        {"a sorted row renamed moves to its place", rows, with([](auto& r) { r[0].name = "aardvark"; }), true,
         {"a", "c", "d", "b"}, {}, {}, {{0, 0}}, 1},
        {"a new row lands in the sort order", rows, with([](auto& r) { r.push_back(Row{"e", "Bravo", 1, "x"}); }),
         true, {"c", "d", "e", "b", "a"}, {}, {{2, 2}}, {}, 0},
        {"two rows swap places", rows, with([](auto& r) { std::swap(r[1], r[2]); }), false,
         {"a", "c", "b", "d"}, {}, {}, {}, 1},
        {"a repeated id is a row of its own", rows, with([](auto& r) { r.push_back(Row{"b", "again", 1, "x"}); }),
         false, {"a", "b", "c", "d", "b"}, {}, {{4, 4}}, {}, 0},
        {"repeated current ids", with([](auto& r) { r.push_back(r[0]); }),
         with([](auto& r) {
             // The second a is identical before and after, yet it is expected as removed and
             // inserted at row 4: a repeated id is not matched with its earlier row, while c,
             // whose id is unique, is reported as changed.
             r[2].metric = "NetworkOut";
             r.push_back(r[0]);
         }),
         false, {"a", "b", "c", "d", "a"}, {{4, 4}}, {{4, 4}}, {{2, 2}}, 0},
        {"from nothing", {}, rows, false, {"a", "b", "c", "d"}, {}, {{0, 3}}, {}, 0},
        {"to nothing", rows, {}, false, {}, {{0, 3}}, {}, {}, 0},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto model = makeModel();
        model->setResortOnReload(c.sorted);
        model->setItems(c.before);
        // Sorted after the load, as the rows must be present to be arranged. The spies are made
        // later still, so they hear only the refresh under test.
        if (c.sorted) model->sort(0, Qt::AscendingOrder);
        QSignalSpy resets(model.get(), &QAbstractItemModel::modelReset);
        QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
        QSignalSpy layouts(model.get(), &QAbstractItemModel::layoutChanged);
        model->setItems(c.after);
        EXPECT_EQ(rowIds(*model), c.rows);
        EXPECT_EQ(resets.count(), 0) << "a refresh reset the model";
        EXPECT_EQ(rangesOf(removed), c.removed);
        EXPECT_EQ(rangesOf(inserted), c.inserted);
        EXPECT_EQ(rangesOf(changed), c.changed);
        EXPECT_EQ(layouts.count(), c.layoutChanges);
    }
}

TEST(ListTableModel, ARefreshKeepsPersistentIndexesOnTheirItems) {
    auto model = makeModel();
    model->setResortOnReload(true);
    model->setItems(sampleRows());
    model->sort(0, Qt::AscendingOrder);  // c d b a
    // Taken by position in the sorted list c, d, b, a, so b is at row 2 and d at row 1.
    const QPersistentModelIndex b(model->index(2, 0));
    const QPersistentModelIndex d(model->index(1, 0));
    auto rows = sampleRows();
    rows.erase(rows.begin() + 3);  // d gone
    // Removing d at position 3 left b at 1. By name the new order is Able, Alfa, Alpha, web-10,
    // which is b, e, c, a.
    rows[1].name = "Able";        // b moves to the top
    rows.push_back(Row{"e", "Alfa", 1, "x"});
    model->setItems(rows);
    EXPECT_EQ(rowIds(*model), QStringList({"b", "e", "c", "a"}));
    ASSERT_TRUE(b.isValid());
    // The index must have followed its item from row 2 to row 0; being valid is not enough, as it
    // could be valid on another row.
    EXPECT_EQ(model->idAtRow(b.row()), "b");
    EXPECT_FALSE(d.isValid()) << "an index of a row that went away still points somewhere";
}

// The sort keys carried over from one item list to the next must order the rows exactly as keys
// computed afresh would, whatever was added, removed or changed in between.
TEST(ListTableModel, RefreshesSortAsAFreshSortWould) {
    // The seed is fixed, so a failing round comes up again on the next run.
    std::mt19937 random(11);
    // Few names and few digits make many equal keys, which puts the order of ties to the test, and
    // about one row in five has no size, for the missing values of the number sort.
    auto randomRow = [&](int id) {
        static const char* names[] = {"web", "Web", "api", "db", "cache", "web-2", "web-10", ""};
        return Row{"id-" + std::to_string(id), std::string(names[random() % 8]) + std::to_string(random() % 7),
                   random() % 5 ? std::optional<double>(double(random() % 9)) : std::nullopt, "m"};
    };
    auto model = makeModel();
    // Replaces the columns of makeModel() so that the text, number and custom comparison sorts
    // each have a column.
    model->setColumns({
        TableColumn<Row>::text("Name", [](const Row& r) { return qs(r.name); }).sortedByText(),
        TableColumn<Row>::text("Size", [](const Row&) { return QString(); })
            .sortedByNumber([](const Row& r) { return r.size; }),
        TableColumn<Row>::text("Raw", [](const Row& r) { return qs(r.name); })
            .sortedBy([](const Row& a, const Row& b) { return a.name < b.name; }),
    });
    model->setResortOnReload(true);
    std::vector<Row> rows;
    int nextId = 0;
    for (; nextId < 300; ++nextId) rows.push_back(randomRow(nextId));
    model->setItems(rows);
    // Keys can be carried over only where they exist, so each column is sorted once before the
    // first refresh.
    for (int column : {0, 1, 2}) model->sort(column, Qt::AscendingOrder);  // every column has keys
    for (int round = 0; round < 30; ++round) {
        for (int edit = 0; edit < 12; ++edit) {
            const size_t at = random() % rows.size();
            switch (random() % 4) {
            case 0: rows.erase(rows.begin() + static_cast<long>(at)); break;
            // A new row takes the next unused id, so an insertion is never mistaken for a change
            // to an earlier row.
            case 1: rows.insert(rows.begin() + static_cast<long>(at), randomRow(nextId++)); break;
            // No sort column reads the metric, so the row counts as changed although its place
            // must stay the same.
            case 2: rows[at].metric = "m" + std::to_string(random() % 3); break;  // changed, keys kept
            // The id stays while name and size are drawn anew: a key carried over by id alone
            // would be out of date here.
            default: rows[at] = Row{rows[at].id, randomRow(0).name, randomRow(0).size, "m"}; break;
            }
        }
        const int column = static_cast<int>(random() % 3);
        const auto order = random() % 2 ? Qt::AscendingOrder : Qt::DescendingOrder;
        // The sort still works on the previous round's rows; the edited ones arrive with the next
        // call, which has to place them by itself. The fresh model has seen no earlier list, so it
        // has no old keys to reuse.
        model->sort(column, order);
        model->setItems(rows);
        auto fresh = makeModel();
        fresh->setColumns(model->columns());
        fresh->setItems(rows);
        fresh->sort(column, order);
        ASSERT_EQ(rowIds(*model), rowIds(*fresh)) << "round " << round << ", column " << column;
        // The columns not on show carry keys across the refresh as well, and a stale one would
        // come to light only when its column is sorted.
        for (int other : {0, 1, 2}) {
            model->sort(other, Qt::AscendingOrder);
            fresh->sort(other, Qt::AscendingOrder);
            ASSERT_EQ(rowIds(*model), rowIds(*fresh)) << "round " << round << ", then column " << other;
        }
    }
}

// A refresh places its new and changed texts among the kept ones in the localized order (accents,
// case, digit runs): the rows end as a stable sort by QCollator would leave them, both ways.
TEST(ListTableModel, ARefreshPlacesChangedTextsInTheLocalizedOrder) {
    // Several names differ only in case, such as Web-9 and web-9, so they compare as equal and the
    // order given must decide between them.
    static const char* names[] = {"web-10", "Web-9", "web-9", "\u00e9mile", "Emile", "emile", "caf\u00e9", "cafe",
                                  "CAFE", "x01y2", "x1y2", "", "Zo\u00eb", "zoe", "\u00c1dmin", "admin", "Admin-2",
                                  "Admin-10", "\u043f\u0440\u0438\u0432\u0435\u0442", "\u65e5\u672c"};
    constexpr size_t kNames = std::size(names);
    QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
    // With numeric mode, runs of digits compare as numbers, so Admin-2 comes before Admin-10.
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::mt19937 random(5);
    for (auto order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        std::vector<Row> rows;
        // Two hundred rows share twenty names, so most places in the order are decided between
        // equal texts.
        for (int i = 0; i < 200; ++i) rows.push_back(Row{"id-" + std::to_string(i), names[random() % kNames], 1, "m"});
        auto model = makeModel();
        model->setResortOnReload(true);
        model->setItems(rows);
        model->sort(0, order);
        for (int round = 0; round < 5; ++round) {
            for (int edit = 0; edit < 6; ++edit) rows[random() % rows.size()].name = names[random() % kNames];
            rows.insert(rows.begin() + long(random() % rows.size()),
                        Row{"new-" + std::to_string(round), names[random() % kNames], 1, "m"});
            // There is no sort() inside the loop: the sort made before it must survive five
            // refreshes, each placing the rows changed by the last edits.
            model->setItems(rows);
            std::vector<int> expected(rows.size());
            // Starting from the row numbers in the order given lets the stable sort settle equal
            // names by that order.
            std::iota(expected.begin(), expected.end(), 0);
            std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                const QString x = QString::fromUtf8(rows[size_t(a)].name);
                const QString y = QString::fromUtf8(rows[size_t(b)].name);
                // Descending swaps the operands instead of negating the result or reversing the
                // list, so equal names stay in the order given both ways.
                return (order == Qt::AscendingOrder ? collator.compare(x, y) : collator.compare(y, x)) < 0;
            });
            QStringList ids;
            for (int i : expected) ids << qs(rows[size_t(i)].id);
            ASSERT_EQ(rowIds(*model), ids) << "order " << order << ", round " << round;
        }
    }
}

// A long table told about scattered removals row run by row would make the views pass over every
// row once per run: it hears one layout change instead, and the rows left keep their indexes.
TEST(ListTableModel, ScatteredRemovalsFromALongTableAreOneLayoutChange) {
    std::vector<Row> rows;
    for (int i = 0; i < 30000; ++i) rows.push_back(Row{"id-" + std::to_string(i), "n" + std::to_string(i % 97), 1, "m"});
    auto model = makeModel();
    model->setItems(rows);
    const QPersistentModelIndex kept(model->index(15001, 0));
    auto fewer = rows;
    // Goes from the highest position down, so that each erase leaves the lower positions where
    // they were and the rows removed are exactly id-0, id-3000 and so on up to id-27000: ten
    // separate runs.
    for (int i = 9; i >= 0; --i) fewer.erase(fewer.begin() + i * 3000);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy layouts(model.get(), &QAbstractItemModel::layoutChanged);
    model->setItems(fewer);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(layouts.count(), 1);
    EXPECT_EQ(model->rowCount(), 29990);
    ASSERT_TRUE(kept.isValid());
    // Six of the removed rows, id-0 to id-15000, stood above it, so the index has to move from row
    // 15001 to 14995.
    EXPECT_EQ(model->idAtRow(kept.row()), "id-15001");
    EXPECT_EQ(model->rowOfId("id-15001"), kept.row());
    EXPECT_EQ(model->rowOfId("id-3000"), -1);
}

// A long list's keys are made and sorted in slices on several threads: the order is still that of
// a stable sort, equal keys in the order given, for text, custom and plain text columns, both
// ways (plain texts sharing their first eight bytes, shorter and empty ones among them).
TEST(ListTableModel, ALongListSortsAsOneStableSortWould) {
    std::mt19937 random(17);
    std::vector<Row> rows;
    for (int i = 0; i < 45000; ++i) {
        // The name "" still gets a number behind it. The long cache-cluster- names agree in their
        // first eight bytes, so a comparison that stops there cannot order them.
        static const char* names[] = {"web", "Web", "api", "db-", "cache", "cache-cluster-", "cache-c", ""};
        rows.push_back(Row{"id-" + std::to_string(i), names[random() % 8] + std::to_string(random() % 40), 1, "m"});
        // About one row in fifty ends up with a truly empty name, which the names above cannot
        // produce.
        if (random() % 50 == 0) rows.back().name.clear();
    }
    auto model = makeModel();
    model->setColumns({
        TableColumn<Row>::text("Name", [](const Row& r) { return qs(r.name); }).sortedByText(),
        TableColumn<Row>::text("Raw", [](const Row& r) { return qs(r.name); })
            .sortedBy([](const Row& a, const Row& b) { return a.name < b.name; }),
        TableColumn<Row>::text("Plain", [](const Row& r) { return qs(r.name); })
            .sortedByPlainText([](const Row& r) -> const std::string& { return r.name; }),
    });
    model->setItems(rows);
    QCollator collator(QLocale(QLocale::English, QLocale::UnitedStates));
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    for (int column : {0, 1, 2}) {
        for (auto order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
            std::vector<int> expected(rows.size());
            std::iota(expected.begin(), expected.end(), 0);
            std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                // Swapping the two rows for descending, rather than the result, keeps equal rows
                // in the order given.
                const Row& x = rows[size_t(order == Qt::AscendingOrder ? a : b)];
                const Row& y = rows[size_t(order == Qt::AscendingOrder ? b : a)];
                // Column 0 follows the locale, where Web and web are equal; the other two compare
                // bytes, where every capital comes before the small letters.
                return column == 0 ? collator.compare(qs(x.name), qs(y.name)) < 0 : x.name < y.name;
            });
            // A new model for each column and order, so every sort makes its keys from nothing and
            // starts from the order given, not from the result of the sort before.
            auto fresh = makeModel();
            fresh->setColumns(model->columns());
            fresh->setItems(rows);
            fresh->sort(column, order);
            QStringList ids;
            for (int i : expected) ids << qs(rows[size_t(i)].id);
            ASSERT_EQ(rowIds(*fresh), ids) << "column " << column << ", order " << order;
        }
    }
}

}  // namespace
}  // namespace pelko
