// Filters declared by a list view model: the combined filters-and-search predicate, clearing, and
// the frame's "nothing matches" placeholder.
#include "Pelko/views/frame/ListScreenFrame.h"
#include "Pelko/views/frame/PlaceholderView.h"
#include "views/frame/FrameTestSupport.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace pelko {
namespace {

using test::Row;
using test::sampleRows;
using test::waitUntil;

// The shared test rows with two filters: the metric (exact) and a minimum size.
class FilteredRowViewModel : public test::RowViewModel {
public:
    // The filter is given its view model, through which hasActiveFilters, clearFilters and
    // filtersChanged take account of it though this class overrides none of them. An empty string
    // is the filter switched off.
    ListFilter<QString> metric{this};
    // No value, rather than 0, is the filter switched off: a minimum of 0 would still drop the
    // rows that have no size.
    ListFilter<std::optional<double>> minimumSize{this};

    // Decides on the filters alone; the base class joins the result with the search. A filter that
    // is off lets the row pass, and a row without a size fails whatever minimum is set. With a
    // minimum of 100 the sample rows "a" and "b" stay, "c" and "d" go.
    bool matchesFilters(const Row& row) const override {
        if (!metric.value().isEmpty() && QString::fromStdString(row.metric) != metric.value()) return false;
        if (minimumSize.value() && (!row.size || *row.size < *minimumSize.value())) return false;
        return true;
    }
};

std::vector<std::string> ids(const std::vector<Row>& rows) {
    std::vector<std::string> out;
    for (const Row& row : rows) out.push_back(row.id);
    return out;
}

TEST(ListFilters, FiltersAndSearchNarrowTogetherAndClearingLeavesTheSearch) {
    FilteredRowViewModel vm;
    vm.setItems(sampleRows());
    QSignalSpy changed(&vm, &ListViewModelBase::filtersChanged);
    EXPECT_FALSE(vm.hasActiveFilters());

    struct Case {
        QString metric;
        std::optional<double> minimum;
        QString search;
        std::vector<std::string> shown;
    };
    // In the fourth case the minimum leaves "a" (web-10) and "b" (web-2), and the search for
    // "web-1" then leaves "a". In the fifth the two filters together leave nothing.
    const Case cases[] = {
        {"", std::nullopt, "", {"a", "b", "c", "d"}},
        {"NetworkIn", std::nullopt, "", {"b"}},
        {"", 100, "", {"a", "b"}},
        {"", 100, "web-1", {"a"}},
        {"CPUUtilization", 5000, "", {}},
        {"", std::nullopt, "alpha", {"c"}},
    };
    for (const Case& c : cases) {
        // All three values are set in each pass, so nothing carries over from the case before on
        // the shared view model.
        vm.metric.set(c.metric);
        vm.minimumSize.set(c.minimum);
        vm.setSearchText(c.search);
        EXPECT_EQ(ids(vm.filteredItems()), c.shown) << c.metric.toStdString() << " / " << c.search.toStdString();
        // The search is left out on purpose: the last case searches for "alpha" and still has no
        // active filter.
        EXPECT_EQ(vm.hasActiveFilters(), !c.metric.isEmpty() || c.minimum.has_value());
    }

    vm.metric.set("NetworkIn");
    vm.minimumSize.set(1.0);
    vm.setSearchText("web");
    // Drops the signals of the sets above, so the counts below start at zero.
    changed.clear();
    vm.metric.set("NetworkIn");
    EXPECT_EQ(changed.count(), 0) << "an equal value notifies nobody";
    // Two filters are set at this point, so one signal for each of them would make the count 2.
    vm.clearFilters();
    EXPECT_EQ(changed.count(), 1) << "clearing several filters notifies once";
    vm.clearFilters();
    EXPECT_EQ(changed.count(), 1) << "clearing clear filters notifies nobody";
    EXPECT_FALSE(vm.hasActiveFilters());
    EXPECT_EQ(vm.searchText(), "web") << "the search is no filter";
}

TEST(ListFilters, TheFrameSaysWhenFiltersHideEveryRowAndOffersToClearThem) {
    FilteredRowViewModel vm;
    ListScreenFrame frame;
    frame.setNoMatchState("No Matching Rows", "No rows match the current filters.");
    // The frame is the model's parent and deletes it. The view model is declared before the frame
    // and so outlives it.
    auto* model = new ListTableModel<Row>(vm.idOf(), &frame);
    model->setColumns({TableColumn<Row>::text("Name", [](const Row& r) { return QString::fromStdString(r.name); })});
    frame.bind(&vm, model);
    frame.resize(800, 500);
    frame.show();
    vm.load("dev", "us-east-1", [] { return sampleRows(); });
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_EQ(frame.currentPage(), ListScreenFrame::Page::table);

    vm.metric.set("NetworkIn");
    // No event is handled between the set and this check: the table model has to follow the filter
    // within the call.
    EXPECT_EQ(model->rowCount(), 1) << "the table shows what the filters leave";

    vm.metric.set("NoSuchMetric");
    ASSERT_EQ(frame.currentPage(), ListScreenFrame::Page::noResults);
    // The same placeholder view is kept and read again below, after the search has given it
    // another title and taken its button away.
    PlaceholderView* placeholder = frame.placeholderView();
    EXPECT_EQ(placeholder->title(), "No Matching Rows");
    EXPECT_EQ(placeholder->symbolName(), "line.3.horizontal.decrease.circle");
    ASSERT_EQ(placeholder->buttons().size(), 1);
    EXPECT_EQ(placeholder->buttons().first()->text(), "Clear Filters");

    placeholder->buttons().first()->click();
    EXPECT_FALSE(vm.hasActiveFilters());
    EXPECT_EQ(frame.currentPage(), ListScreenFrame::Page::table);
    EXPECT_EQ(model->rowCount(), 4);

    // Only the search hides every row: the search placeholder, without the filters' button.
    frame.searchField()->setText("zzz");
    ASSERT_EQ(frame.currentPage(), ListScreenFrame::Page::noResults);
    EXPECT_EQ(placeholder->title(), PlaceholderView::searchResultsTitle("zzz"));
    EXPECT_TRUE(placeholder->buttons().isEmpty());
}

}  // namespace
}  // namespace pelko
