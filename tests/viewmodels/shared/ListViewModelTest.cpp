#include "Pelko/aws/AwsError.h"
#include "support/ui/EventLoopWaits.h"
#include "support/ui/RowViewModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

namespace pelko {
namespace {

using test::drainAsync;
using test::Row;
using test::RowViewModel;
using test::sampleRows;
using test::waitUntil;

std::vector<Row> deny() {
    throw aws::AwsServiceError("AccessDeniedException", "User is not authorized to perform: cloudwatch:DescribeAlarms",
                               400);
}

TEST(ListViewModel, SuccessfulLoadReplacesRowsAndKeepsSelectionAndSearch) {
    RowViewModel vm;
    vm.setSelectedId("b");
    vm.setSearchText("web");
    QSignalSpy loading(&vm, &ListViewModelBase::isLoadingChanged);
    vm.load("dev", "us-east-1", [] { return sampleRows(); });
    EXPECT_TRUE(vm.isLoading()) << "isLoading must be set when the load starts";
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_EQ(vm.items().size(), 4u);
    EXPECT_EQ(loading.count(), 2) << "isLoading should change exactly twice (on, off)";
    EXPECT_EQ(vm.selectedId(), "b");
    EXPECT_EQ(vm.searchText(), "web");
    EXPECT_EQ(vm.filteredItems().size(), 2u);
}

TEST(ListViewModel, AccessDeniedLoadSetsTheFlagClearsRowsAndLeavesNoMessage) {
    RowViewModel vm;
    vm.load("dev", "us-east-1", [] { return sampleRows(); });
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    vm.load("dev", "us-east-1", &deny);
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_FALSE(vm.errorMessage().has_value()) << "a denial is shown by the placeholder, not by a banner";
    EXPECT_TRUE(vm.items().empty());

    // The next load starts by clearing the denial.
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    vm.load("dev", "us-east-1", [opened] {
        opened.wait();
        return sampleRows();
    });
    EXPECT_FALSE(vm.isAccessDenied()) << "a new load must clear isAccessDenied when it starts";
    gate.set_value();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_EQ(vm.items().size(), 4u);
}

TEST(ListViewModel, OtherLoadFailuresShowTheirTextAndClearRows) {
    RowViewModel vm;
    vm.load("dev", "us-east-1", [] { return sampleRows(); });
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    vm.load("dev", "us-east-1", []() -> std::vector<Row> {
        throw aws::AwsServiceError("ThrottlingException", "Rate exceeded", 400);
    });
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    ASSERT_TRUE(vm.errorMessage().has_value());
    EXPECT_EQ(*vm.errorMessage(), "Rate exceeded");
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_TRUE(vm.items().empty());
}

TEST(ListViewModel, ASupersededLoadIsDroppedAndLoadingEndsWithTheNewest) {
    RowViewModel vm;
    std::promise<void> slowGate;
    auto slowOpened = slowGate.get_future().share();
    bool slowFinished = false;
    vm.load(
        "dev", "us-east-1",
        [slowOpened] {
            slowOpened.wait();
            return std::vector<Row>{{"old", "old", 1.0, ""}};
        },
        [&] { slowFinished = true; });
    vm.load("dev", "us-east-1", [] { return sampleRows(); });
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    ASSERT_EQ(vm.items().size(), 4u);
    slowGate.set_value();
    drainAsync();
    EXPECT_TRUE(slowFinished) << "a dropped load must still report that it finished";
    ASSERT_EQ(vm.items().size(), 4u) << "the older answer replaced the newer rows";
    EXPECT_EQ(vm.items().front().id, "a");
    EXPECT_FALSE(vm.isLoading());
}

TEST(ListViewModel, ChangingProfileOrRegionDropsRowsSelectionAndLoadsInFlight) {
    RowViewModel vm;
    vm.load("dev", "us-east-1", [] { return sampleRows(); });
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    vm.setSelectedId("a");

    std::promise<void> gate;
    auto opened = gate.get_future().share();
    vm.load("dev", "us-east-1", [opened] {
        opened.wait();
        return sampleRows();
    });
    // The user switches the region while the reload of the old one is running.
    QSignalSpy items(&vm, &ListViewModelBase::itemsChanged);
    vm.load("dev", "eu-west-1", [] { return std::vector<Row>{{"x", "eu-row", 1.0, ""}}; });
    EXPECT_TRUE(vm.items().empty()) << "rows of the old region must go before the new load runs";
    EXPECT_TRUE(vm.selectedIds().isEmpty()) << "the selection of the old region must go";
    EXPECT_EQ(vm.contextClears, 1);
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    gate.set_value();
    drainAsync();
    ASSERT_EQ(vm.items().size(), 1u) << "an answer for the old region landed on the new one";
    EXPECT_EQ(vm.items().front().id, "x");

    // Same profile and region again: a plain reload keeps the selection.
    vm.setSelectedId("x");
    vm.load("dev", "eu-west-1", [] { return std::vector<Row>{{"x", "eu-row", 1.0, ""}}; });
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_EQ(vm.selectedId(), "x");
    EXPECT_EQ(vm.contextClears, 1);
}

TEST(ListViewModel, FailedActionShowsItsTextKeepsRowsAndTellsTheCaller) {
    RowViewModel vm;
    vm.load("dev", "us-east-1", [] { return sampleRows(); });
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    vm.setErrorMessage(QString("old banner"));
    std::optional<bool> outcome;
    vm.act([] { throw aws::AwsServiceError("AccessDenied", "Not allowed to delete", 403); },
           [&](AsyncResult<void> r) { outcome = r.ok(); }, [] { return std::vector<Row>{}; });
    EXPECT_TRUE(vm.isPerformingAction());
    EXPECT_FALSE(vm.errorMessage().has_value()) << "starting an action clears the banner";
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_FALSE(*outcome);
    EXPECT_FALSE(vm.isPerformingAction());
    ASSERT_TRUE(vm.errorMessage().has_value());
    EXPECT_EQ(*vm.errorMessage(), "Not allowed to delete");
    EXPECT_FALSE(vm.isAccessDenied()) << "an action failure never turns into the access-denied view";
    EXPECT_EQ(vm.items().size(), 4u) << "a failed action must not reload or clear the rows";
    EXPECT_EQ(vm.loadsStarted, 1);
}

TEST(ListViewModel, SuccessfulActionReloadsBeforeItEnds) {
    RowViewModel vm;
    vm.load("dev", "us-east-1", [] { return sampleRows(); });
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    size_t rowsWhenDone = 0;
    bool busyWhenDone = true;
    std::optional<bool> outcome;
    vm.act([] {},
           [&](AsyncResult<void> r) {
               outcome = r.ok();
               rowsWhenDone = vm.items().size();
               busyWhenDone = vm.isPerformingAction();
           },
           [] { return std::vector<Row>{{"only", "only", 1.0, ""}}; });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(rowsWhenDone, 1u) << "the reload must finish before the action reports";
    EXPECT_FALSE(busyWhenDone);
    EXPECT_EQ(vm.loadsStarted, 2);
}

// A view model whose action hands a plain lambda (not a std::function) as its outcome callback.
class LambdaActionViewModel : public RowViewModel {
public:
    void run(int* outcomes) {
        performAction([] { return 5; }, [outcomes](AsyncResult<int> r) { *outcomes += r.value(); });
        performAction([] {}, nullptr);
    }
};

TEST(ListViewModel, ActionsTakeLambdasOrNoCallback) {
    LambdaActionViewModel vm;
    int outcomes = 0;
    vm.run(&outcomes);
    ASSERT_TRUE(waitUntil([&] { return !vm.isPerformingAction(); }));
    EXPECT_EQ(outcomes, 5);
}

TEST(ListViewModel, BusyFlagStaysOnWhileAnyActionRuns) {
    RowViewModel vm;
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    int finished = 0;
    vm.act([opened] { opened.wait(); }, [&](AsyncResult<void>) { ++finished; });
    vm.act([] {}, [&](AsyncResult<void>) { ++finished; });
    ASSERT_TRUE(waitUntil([&] { return finished == 1; }));
    EXPECT_TRUE(vm.isPerformingAction()) << "the first action is still running";
    gate.set_value();
    ASSERT_TRUE(waitUntil([&] { return finished == 2; }));
    EXPECT_FALSE(vm.isPerformingAction());
}

TEST(ListViewModel, SettersNotifyOnlyOnChangeButRowsAlways) {
    RowViewModel vm;
    QSignalSpy selection(&vm, &ListViewModelBase::selectedIdsChanged);
    QSignalSpy search(&vm, &ListViewModelBase::searchTextChanged);
    QSignalSpy error(&vm, &ListViewModelBase::errorMessageChanged);
    QSignalSpy items(&vm, &ListViewModelBase::itemsChanged);
    vm.setSelectedId("a");
    vm.setSelectedId("a");
    vm.setSearchText("x");
    vm.setSearchText("x");
    vm.setErrorMessage(QString("e"));
    vm.setErrorMessage(QString("e"));
    vm.setItems({});
    vm.setItems({});
    EXPECT_EQ(selection.count(), 1);
    EXPECT_EQ(search.count(), 1);
    EXPECT_EQ(error.count(), 1);
    EXPECT_EQ(items.count(), 2) << "assigning rows must notify every time";
    vm.setErrorMessage(QString(""));
    EXPECT_EQ(error.count(), 2) << "an empty message is a message, distinct from none";
    vm.setIsAccessDenied(true);
    vm.dismissError();
    EXPECT_FALSE(vm.errorMessage().has_value());
    EXPECT_FALSE(vm.isAccessDenied());
}

// A list whose rows compare equal and which asked for quiet reloads.
class QuietRowViewModel : public RowViewModel {
public:
    QuietRowViewModel() { ignoreEqualReloads(); }
};

TEST(ListViewModel, QuietListsStoreEqualRowsSilentlyAndNotifyOnEveryDifference) {
    QuietRowViewModel vm;
    QSignalSpy items(&vm, &ListViewModelBase::itemsChanged);
    vm.setItems({});
    EXPECT_EQ(items.count(), 0) << "no rows over no rows is no change";
    vm.setItems(sampleRows());
    vm.setItems(sampleRows());
    EXPECT_EQ(items.count(), 1);

    auto reordered = sampleRows();
    std::swap(reordered[0], reordered[1]);
    auto renamed = sampleRows();
    renamed[2].name = "Alpha2";
    auto shorter = sampleRows();
    shorter.pop_back();
    for (const auto& rows : {reordered, renamed, shorter, sampleRows()}) vm.setItems(rows);
    EXPECT_EQ(items.count(), 5) << "an order, a field or a length that differs is a change";

    // An equal reload runs its loading cycle but leaves the rows (and their readers) alone.
    const auto before = vm.sharedItems();
    QSignalSpy loading(&vm, &ListViewModelBase::isLoadingChanged);
    vm.load("dev", "us-east-1", [] { return sampleRows(); });
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_EQ(loading.count(), 2);
    EXPECT_EQ(items.count(), 5);
    EXPECT_EQ(vm.sharedItems(), before) << "the equal rows must not be stored anew";

    // A failure still empties the list, once.
    vm.load("dev", "us-east-1", []() -> std::vector<Row> { throw std::runtime_error("boom"); });
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    EXPECT_TRUE(vm.items().empty());
    EXPECT_EQ(items.count(), 6);

    // A list prepared on its worker is as quiet, whether prepared over the current rows or not.
    vm.setItems(sampleRows());
    vm.setPreparedItems(vm.preparer()(sampleRows()));
    auto overOldRows = vm.preparer()(renamed);
    vm.setItems(renamed);
    vm.setPreparedItems(std::move(overOldRows));
    vm.setPreparedItems(vm.preparer()(shorter));
    EXPECT_EQ(items.count(), 9);
}

TEST(ListViewModel, SelectedItemIsFoundEvenWhenTheSearchHidesIt) {
    RowViewModel vm;
    vm.setItems(sampleRows());
    vm.setSelectedId("c");
    vm.setSearchText("cpu");
    const auto filtered = vm.filteredItems();
    ASSERT_EQ(filtered.size(), 2u);
    EXPECT_EQ(filtered[0].id, "a");
    EXPECT_EQ(filtered[1].id, "d");
    ASSERT_NE(vm.selectedItem(), nullptr);
    EXPECT_EQ(vm.selectedItem()->name, "Alpha");
    vm.setSelectedId("gone");
    EXPECT_EQ(vm.selectedItem(), nullptr);
}

// The id index belongs to each new list: after every kind of change, a lookup finds the first row
// with the id, as a pass over the rows would.
TEST(ListViewModel, LookupsByIdFollowEveryChangeOfTheRows) {
    RowViewModel vm;
    auto expectIndexMatchesRows = [&](const char* after) {
        SCOPED_TRACE(after);
        for (const char* id : {"a", "b", "c", "d", "e", "gone"}) {
            const Row* first = nullptr;
            for (const Row& row : vm.items()) {
                if (row.id == id) {
                    first = &row;
                    break;
                }
            }
            EXPECT_EQ(vm.itemWithId(id), first) << id;
        }
    };
    auto rows = sampleRows();
    rows.push_back({"b", "web-2 again", 1, "NetworkIn"});  // a repeated id
    vm.setItems(rows);
    expectIndexMatchesRows("a load with a repeated id");
    EXPECT_FALSE(vm.idIndex().isUnique());

    vm.editItem("b", [](Row& row) { row.name = "first b"; });
    EXPECT_EQ(vm.items()[1].name, "first b");
    EXPECT_EQ(vm.items()[4].name, "web-2 again") << "editItem changes the first row with the id only";
    expectIndexMatchesRows("editItem");

    vm.replaceItem({"b", "both", 5, "m"});
    EXPECT_EQ(vm.items()[1].name, "both");
    EXPECT_EQ(vm.items()[4].name, "both") << "replaceItem replaces every row with the id";
    vm.replaceItem({"d", "delta", 5, "m"});
    EXPECT_EQ(vm.itemWithId("d")->name, "delta");
    expectIndexMatchesRows("replaceItem");

    vm.removeItem("b");
    EXPECT_EQ(vm.items().size(), 3u) << "removeItem removes every row with the id";
    EXPECT_TRUE(vm.idIndex().isUnique());
    expectIndexMatchesRows("removeItem");

    vm.editItems([](std::vector<Row>& items) { items.insert(items.begin(), Row{"e", "echo", 1, "m"}); });
    expectIndexMatchesRows("editItems");
    EXPECT_EQ(vm.idIndex().find("e"), 0);

    QSignalSpy items(&vm, &ListViewModelBase::itemsChanged);
    vm.editItem("gone", [](Row& row) { row.name = "x"; });
    EXPECT_EQ(items.count(), 0) << "editing an id no row has changes nothing";
    vm.removeItem("gone");
    EXPECT_EQ(items.count(), 1) << "a removal notifies always";
}

// While itemsChanged is told, every listener can see what the change did; afterwards nothing of the
// old rows is kept.
TEST(ListViewModel, ListenersSeeWhatTheChangeDidToTheRows) {
    RowViewModel vm;
    vm.setItems(sampleRows());
    std::vector<int> oldOfNew;
    std::vector<char> changed;
    size_t gone = 0;
    QObject::connect(&vm, &ListViewModelBase::itemsChanged, &vm, [&] {
        const RowChanges* changes = vm.itemChanges();
        ASSERT_NE(changes, nullptr);
        EXPECT_EQ(changes, vm.itemChanges()) << "worked out once for every listener";
        oldOfNew = changes->oldOfNew;
        changed = changes->changed;
        gone = changes->goneCount;
        ASSERT_NE(vm.previousItems(), nullptr);
        EXPECT_EQ(vm.previousItems()->size(), 4u);
    });
    auto rows = sampleRows();
    rows.erase(rows.begin());                  // a gone
    rows[0].size = 1;                          // b changed
    rows.push_back({"e", "new", 1, "m"});      // e new
    vm.setItems(rows);
    EXPECT_EQ(oldOfNew, (std::vector<int>{1, 2, 3, -1}));
    EXPECT_EQ(changed, (std::vector<char>{1, 0, 0, 1}));
    EXPECT_EQ(gone, 1u);
    EXPECT_EQ(vm.itemChanges(), nullptr);
    EXPECT_EQ(vm.previousItems(), nullptr);
}

// An edit of one row tells that row changed, also when the row compares equal afterwards (its
// cells may read state the caller changed beside it), and keeps the index when the ids stay.
TEST(ListViewModel, AnEditInPlaceTellsItsRowChangedEvenWhenItStaysEqual) {
    RowViewModel vm;
    vm.setItems(sampleRows());
    std::vector<char> changed;
    bool edit = false;
    QObject::connect(&vm, &ListViewModelBase::itemsChanged, &vm, [&] {
        changed = vm.itemChanges()->changed;
        edit = vm.lastChangeWasEdit();
    });
    const RowIdIndex* index = &vm.idIndex();
    vm.editItem("c", [](Row&) {});
    EXPECT_EQ(changed, (std::vector<char>{0, 0, 1, 0}));
    EXPECT_TRUE(edit);
    EXPECT_EQ(&vm.idIndex(), index) << "same ids, same index";

    vm.editItem("b", [](Row& row) { row.id = "b2"; });  // an edit that changes the id
    EXPECT_EQ(changed, (std::vector<char>{0, 1, 0, 0}));
    EXPECT_EQ(vm.idIndex().find("b2"), 1);
    EXPECT_EQ(vm.idIndex().find("b"), -1);
}

// A list prepared on a worker brings its index and its changes; over rows that changed meanwhile,
// its changes are worked out again against the rows it really replaces.
TEST(ListViewModel, APreparedListCountsOnlyOverTheRowsItWasPreparedFor) {
    RowViewModel vm;
    vm.setItems(sampleRows());
    auto rows = sampleRows();
    rows[1].size = 1;  // b changed
    std::vector<char> changed;
    QObject::connect(&vm, &ListViewModelBase::itemsChanged, &vm, [&] { changed = vm.itemChanges()->changed; });

    auto prepared = std::async(std::launch::async, [prepare = vm.preparer(), rows] { return prepare(rows); }).get();
    const RowIdIndex* index = prepared.index.get();
    vm.setPreparedItems(std::move(prepared));
    EXPECT_EQ(changed, (std::vector<char>{0, 1, 0, 0}));
    EXPECT_EQ(&vm.idIndex(), index) << "the index built on the worker is the list's";

    auto stale = vm.preparer()(sampleRows());  // prepared over the rows with b changed...
    vm.removeItem("a");                       // ...which an edit replaced meanwhile
    vm.setPreparedItems(std::move(stale));
    EXPECT_EQ(changed, (std::vector<char>{1, 1, 0, 0})) << "a is new and b changed, against the rows without a";
    EXPECT_EQ(vm.items().size(), 4u);
    EXPECT_EQ(vm.itemWithId("d")->name, "beta");
}

// A view model whose search names its texts once (searchRowsBy), counting the threads it makes
// them on.
class SearchedRowViewModel : public RowViewModel {
public:
    SearchedRowViewModel() {
        searchRowsBy([this](const Row& row, SearchFields& fields) {
            if (std::this_thread::get_id() == uiThread) ++madeOnUiThread;
            fields.add(row.name);
            fields.add(row.metric);
        });
    }
    std::thread::id uiThread = std::this_thread::get_id();
    std::atomic<int> madeOnUiThread = 0;
};

// A load's answer brings its rows' search texts, made on the worker with its index: the first
// keystroke after it makes none on the UI thread, and matches as matchesSearch does (a field at a
// time: no match across two fields, a needle holding the separator taking the fields one by one).
// An edit makes the text of its own row alone.
TEST(ListViewModel, SearchTextsComeWithAPreparedListAndMatchFieldByField) {
    SearchedRowViewModel vm;
    auto prepared = std::async(std::launch::async, [prepare = vm.preparer()] { return prepare(sampleRows()); }).get();
    ASSERT_NE(prepared.searchTexts, nullptr);
    EXPECT_EQ(prepared.searchTexts->size(), 4u);
    vm.setPreparedItems(std::move(prepared));

    const auto idsShown = [&vm] {
        QStringList ids;
        for (const Row& row : vm.filteredItems()) ids << QString::fromStdString(row.id);
        return ids;
    };
    const struct {
        QString search;
        QStringList ids;
    } cases[] = {
        {"WEB", {"a", "b"}},
        {"cpu", {"a", "d"}},
        {"web-10cpu", {}},  // the end of one field and the start of the next
        {QString("alpha") + QChar(0), {}},
        {"", {"a", "b", "c", "d"}},
    };
    for (const auto& c : cases) {
        vm.setSearchText(c.search);
        EXPECT_EQ(idsShown(), c.ids) << c.search.toStdString();
    }
    EXPECT_EQ(vm.madeOnUiThread, 0) << "no search text is made on the UI thread after a prepared load";

    vm.editItem("c", [](Row& row) { row.name = "web-3"; });
    vm.setSearchText("web");
    EXPECT_EQ(idsShown(), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(vm.madeOnUiThread, 1) << "an edit makes its row's text, not the list's";
}

// A row edited in place, put in place of another (replaceItem) or removed is searched by what the
// list holds now: found by its new text and no longer by its old one, while the other rows keep
// theirs, and no other row's text is made again (on 100,000 rows each edit would otherwise make
// the next keystroke prepare them all).
TEST(ListViewModel, EditedReplacedAndRemovedRowsAreSearchedByWhatTheListHoldsNow) {
    const auto idsFor = [](SearchedRowViewModel& vm, const QString& search) {
        vm.setSearchText(search);
        QStringList ids;
        for (const Row& row : vm.filteredItems()) ids << QString::fromStdString(row.id);
        return ids;
    };
    const struct {
        const char* change;
        std::function<void(SearchedRowViewModel&)> apply;
        QString oldText;
        QStringList idsForOld;
        QString newText;
        QStringList idsForNew;
        int textsMade;
    } cases[] = {
        {"an edit of a row's name", [](SearchedRowViewModel& vm) { vm.editItem("c", [](Row& r) { r.name = "Gamma-7"; }); },
         "alpha", {}, "GAMMA", {"c"}, 1},
        {"an edit of its metric", [](SearchedRowViewModel& vm) { vm.editItem("a", [](Row& r) { r.metric = "Latency"; }); },
         "utilization", {}, "latency", {"a"}, 1},
        {"a row put in place of another",
         [](SearchedRowViewModel& vm) { vm.replaceItem({"b", "Delta", 1.0, "ThroughputIn"}); }, "network", {},
         "throughput", {"b"}, 1},
        {"a row removed", [](SearchedRowViewModel& vm) { vm.removeItem("a"); }, "web-10", {}, "web", {"b"}, 0},
        {"the last row removed", [](SearchedRowViewModel& vm) { vm.removeItem("d"); }, "beta", {}, "cpu", {"a"}, 0},
        {"a row removed that was gone already", [](SearchedRowViewModel& vm) { vm.removeItem("z"); }, "alpha", {"c"},
         "web", {"a", "b"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        SearchedRowViewModel vm;
        vm.setPreparedItems(vm.preparer()(sampleRows()));
        vm.setSearchText("e");  // the texts in use before the change
        vm.madeOnUiThread = 0;
        c.apply(vm);
        EXPECT_EQ(idsFor(vm, c.oldText), c.idsForOld) << "by the old text " << c.oldText.toStdString();
        EXPECT_EQ(idsFor(vm, c.newText), c.idsForNew) << "by the new text " << c.newText.toStdString();
        EXPECT_EQ(idsFor(vm, "dis"), QStringList{"c"}) << "the other rows keep their texts";
        EXPECT_EQ(vm.madeOnUiThread, c.textsMade);
    }
}

// A list whose own load (what Refresh, reload and rereadQuietly run) reads `rows`, as a screen's
// does, with a create that reads the list again quietly.
class SelfLoadingViewModel : public RowViewModel {
public:
    std::function<std::vector<Row>()> rows = [] { return sampleRows(); };
    void load(const QString& profile, const QString& region, Finished finished) override {
        RowViewModel::load(profile, region, rows, std::move(finished));
    }
    void create(std::function<void()> work, ActionDone<void> done) {
        performAction(std::move(work), std::move(done), rereadingQuietly());
    }
};

std::vector<Row> withNewRow() {
    std::vector<Row> rows = sampleRows();
    rows.push_back({"e", "new", 1.0, ""});
    return rows;
}

TEST(ListViewModel, ACreateRereadsTheListQuietlyAndAFailedRereadIsTheListsNotTheCreates) {
    SelfLoadingViewModel vm;
    vm.loadContext({QStringLiteral("dev"), QStringLiteral("us-east-1")});
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    vm.setSelectedId("b");
    QSignalSpy loading(&vm, &ListViewModelBase::isLoadingChanged);
    QSignalSpy denied(&vm, &ListViewModelBase::isAccessDeniedChanged);

    vm.rows = withNewRow;
    std::optional<bool> outcome;
    size_t rowsWhenDone = 0;
    vm.create([] {}, [&](AsyncResult<void> r) {
        outcome = r.ok();
        rowsWhenDone = vm.items().size();
    });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(rowsWhenDone, 5u) << "the re-read ends before the create reports";
    EXPECT_EQ(vm.selectedId(), "b");
    EXPECT_EQ(loading.count(), 0) << "a re-read shows no loading state";

    // Refused, or failed otherwise: the create was done all the same, and its caller hears so (its
    // sheet closes). The failure is the list's: the banner shows it over the rows and the
    // selection, which stay, and nothing turns into "Access Denied".
    const std::pair<std::function<std::vector<Row>()>, QString> failures[] = {
        {&deny, "User is not authorized to perform: cloudwatch:DescribeAlarms"},
        {[]() -> std::vector<Row> { throw aws::AwsServiceError("ThrottlingException", "Rate exceeded", 400); },
         "Rate exceeded"},
    };
    for (const auto& [failing, text] : failures) {
        SCOPED_TRACE(text.toStdString());
        vm.rows = failing;
        outcome.reset();
        vm.create([] {}, [&](AsyncResult<void> r) { outcome = r.ok(); });
        ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
        EXPECT_TRUE(*outcome);
        EXPECT_EQ(vm.errorMessage().value_or(QString()), text);
        EXPECT_FALSE(vm.isAccessDenied());
        EXPECT_EQ(vm.items().size(), 5u);
        EXPECT_EQ(vm.selectedId(), "b");
        EXPECT_FALSE(vm.isPerformingAction());
    }
    EXPECT_EQ(loading.count(), 0);
    EXPECT_EQ(denied.count(), 0);
    EXPECT_EQ(vm.loadsStarted, 4);

    // A failed create reads nothing.
    outcome.reset();
    vm.create([] { throw aws::AwsServiceError("EntityAlreadyExists", "exists", 409); },
              [&](AsyncResult<void> r) { outcome = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(vm.loadsStarted, 4);
}

TEST(ListViewModel, AQuietRereadWinsOverAnOlderLoadAndANewerLoadWinsOverIt) {
    SelfLoadingViewModel vm;
    vm.loadContext({QStringLiteral("dev"), QStringLiteral("us-east-1")});
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));

    // A Refresh still on its way when the create's re-read lands: the re-read's rows stay and the
    // loading state ends with it.
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    vm.rows = [opened] {
        opened.wait();
        return std::vector<Row>{{"old", "old", 1.0, ""}};
    };
    vm.reload();
    ASSERT_TRUE(vm.isLoading());
    vm.rows = withNewRow;
    std::optional<bool> outcome;
    vm.create([] {}, [&](AsyncResult<void> r) { outcome = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome);
    EXPECT_EQ(vm.items().size(), 5u);
    EXPECT_FALSE(vm.isLoading()) << "the superseded Refresh must not leave the spinner on";
    gate.set_value();
    drainAsync();
    EXPECT_EQ(vm.items().size(), 5u) << "the older answer is dropped";

    // A Refresh after the re-read started wins; the create still reports that it worked.
    std::promise<void> slow;
    auto slowOpened = slow.get_future().share();
    vm.rows = [slowOpened] {
        slowOpened.wait();
        throw aws::AwsServiceError("ThrottlingException", "Rate exceeded", 400);
        return std::vector<Row>{};
    };
    outcome.reset();
    vm.create([] {}, [&](AsyncResult<void> r) { outcome = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return vm.loadsStarted == 4; }));
    vm.rows = [] { return sampleRows(); };
    vm.reload();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    slow.set_value();
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_TRUE(*outcome) << "a superseded re-read says nothing about the create";
    EXPECT_FALSE(vm.errorMessage().has_value());
    EXPECT_EQ(vm.items().size(), 4u);
}

TEST(ListViewModel, ViewModelDestroyedMidLoadHearsNothing) {
    auto vm = std::make_unique<RowViewModel>();
    std::promise<void> gate;
    auto opened = gate.get_future().share();
    bool finished = false;
    vm->load("dev", "us-east-1", [opened] {
        opened.wait();
        return sampleRows();
    }, [&] { finished = true; });
    vm.reset();
    gate.set_value();
    drainAsync();
    EXPECT_FALSE(finished);
}

}  // namespace
}  // namespace pelko
