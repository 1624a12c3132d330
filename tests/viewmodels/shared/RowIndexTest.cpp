/*
 * Checks the index from row ids to rows, the search texts kept beside it, the matching of an old
 * list to a new one, and the release of shared values on another thread. The small cases spell out
 * their expected rows by hand. The large ones build lists of tens of thousands of rows and compare
 * the result with a plain loop written in the test. matchRows takes both lists together with their
 * indexes, so each index has to be built from the very list it is passed with.
 */
#include "Pelko/viewmodels/shared/RowIndex.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <random>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pelko {
namespace {

// Equality covers the id and the value, so a row that keeps its id but gets another value counts
// as changed.
struct Item {
    std::string id;
    int value = 0;
    bool operator==(const Item&) const = default;
};

std::shared_ptr<const RowIdIndex> indexOf(const std::vector<Item>& items) {
    return RowIdIndex::of(items, [](const Item& item) { return QString::fromStdString(item.id); });
}

TEST(RowIdIndex, FindsTheFirstRowOfEachIdAndMarksRepeats) {
    // Rows 2 and 4 repeat "a" and "b", so find gives the earlier rows 0 and 1, and the later ones
    // are marked as repeats.
    const std::vector<Item> items = {{"a"}, {"b"}, {"a"}, {"c"}, {"b"}};
    const auto index = indexOf(items);
    EXPECT_EQ(index->size(), 5u);
    EXPECT_EQ(index->find("a"), 0);
    EXPECT_EQ(index->find("b"), 1);
    EXPECT_EQ(index->find("c"), 3);
    EXPECT_EQ(index->find("d"), -1);
    EXPECT_EQ(index->find(""), -1);
    EXPECT_FALSE(index->isUnique());
    const std::vector<bool> repeats = {false, false, true, false, true};
    for (size_t row = 0; row < items.size(); ++row) EXPECT_EQ(index->isRepeat(row), repeats[row]) << row;
    EXPECT_EQ(index->idAt(3), "c");

    const RowIdIndex empty;
    EXPECT_EQ(empty.find("a"), -1);
    EXPECT_TRUE(empty.isUnique());
    EXPECT_TRUE(indexOf({{"x"}, {"y"}})->isUnique());
}

// Ids and search texts are kept in one buffer per list, made in slices on several threads for a
// large one: each row still reads back its own, whatever the list's size.
TEST(RowIdIndex, IdsAndSearchTextsReadBackEachRowsOwn) {
    for (const size_t count : {size_t(0), size_t(1), size_t(7), size_t(50001)}) {
        std::vector<Item> items;
        // Rows 3, 8, 13 and so on have an empty id, which gives neighbouring rows the same start
        // in a shared buffer. The accented letter takes two bytes in UTF-8 but one QString unit,
        // so an offset counted in the wrong unit would show.
        for (size_t i = 0; i < count; ++i) items.push_back({i % 5 == 3 ? "" : "i-" + std::to_string(i) + "\u00e9", int(i)});
        const auto index = indexOf(items);
        const auto texts = RowSearchTexts::of(items, [](const Item& item, std::string& out) {
            out += item.id;
            // The zero byte is part of the text, so a row's length cannot be found by looking for
            // a terminator.
            out += '\0';
            out += std::to_string(item.value);
        });
        ASSERT_EQ(index->size(), count);
        ASSERT_EQ(texts->size(), count);
        for (size_t row = 0; row < count; ++row) {
            ASSERT_EQ(index->idAt(row), QString::fromStdString(items[row].id)) << count << " rows, row " << row;
            ASSERT_EQ(texts->at(row), items[row].id + '\0' + std::to_string(items[row].value)) << count << " rows, row " << row;
        }
        // Guards count - 1 against an empty list. The last rows, 6 and 50000, have ids of their
        // own, since neither leaves 3 when divided by 5.
        if (count > 1) {
            EXPECT_EQ(index->find(QString::fromStdString(items[count - 1].id)), int(count - 1));
        }
    }
}

// The match of two large lists (worked out in parallel slices) against the plain definition: each
// new row's old row is the first old row with its id, a repeated new id is a new row, and a kept row
// changed when it differs.
TEST(RowIdIndex, MatchOfLargeListsFollowsTheDefinition) {
    // The fixed seed gives the same lists, and so the same failure, on each run.
    std::mt19937 random(5);
    std::vector<Item> before;
    // Drawing 60000 ids out of 70000 leaves many repeats in the old list, which the first-row rule
    // needs as input.
    for (int i = 0; i < 60000; ++i) before.push_back({"id-" + std::to_string(random() % 70000), int(random() % 3)});
    std::vector<Item> after = before;
    for (int edit = 0; edit < 400; ++edit) {
        const size_t at = random() % after.size();
        switch (random() % 4) {
        case 0: after.erase(after.begin() + long(at)); break;
        // No old row has an id of this form, so an inserted row has no old row to match.
        case 1: after.insert(after.begin() + long(at), Item{"new-" + std::to_string(edit), 0}); break;
        case 2: after[at].value += 1; break;
        default: std::swap(after[at], after[random() % after.size()]); break;
        }
    }
    const auto fromIds = indexOf(before);
    const auto toIds = indexOf(after);
    const RowChanges changes = matchRows(before, *fromIds, after, *toIds);

    std::unordered_map<std::string, int> firstOld;
    // try_emplace leaves an existing entry alone, so the first row of an id stays.
    for (size_t i = 0; i < before.size(); ++i) firstOld.try_emplace(before[i].id, int(i));
    std::unordered_map<std::string, int> seenNew;
    std::vector<int> newOfOld(before.size(), -1);
    size_t changedCount = 0;
    for (size_t i = 0; i < after.size(); ++i) {
        int old = -1;
        // True for the first new row of an id; a later one keeps old at -1 even when the old list
        // has that id.
        if (seenNew.try_emplace(after[i].id, int(i)).second) {
            const auto it = firstOld.find(after[i].id);
            if (it != firstOld.end()) old = it->second;
        }
        ASSERT_EQ(changes.oldOfNew[i], old) << "row " << i;
        // The test for old < 0 comes first, so before is not read at -1. Take old rows a=1 and a=2
        // with the first erased: the new row a=2 matches old row 0 and counts as changed, while
        // old row 1 counts as gone.
        const bool changed = old < 0 || !(after[i] == before[size_t(old)]);
        ASSERT_EQ(bool(changes.changed[i]), changed) << "row " << i;
        changedCount += changed ? 1 : 0;
        // An old row is taken at most once, because an id leads to one old row and repeated new
        // ids are skipped above.
        if (old >= 0) newOfOld[size_t(old)] = int(i);
    }
    EXPECT_EQ(changes.newOfOld, newOfOld);
    EXPECT_EQ(changes.changedCount, changedCount);
    EXPECT_EQ(changes.goneCount, size_t(std::count(newOfOld.begin(), newOfOld.end(), -1)));
    EXPECT_FALSE(changes.isNone());
    const auto unique = indexOf({{"a", 1}, {"b", 2}});
    EXPECT_TRUE(matchRows(std::vector<Item>{{"a", 1}, {"b", 2}}, *unique, std::vector<Item>{{"a", 1}, {"b", 2}}, *unique)
                    .isNone());
}

// A shared value is destroyed once its last owner lets go, and then on another thread than
// that owner's, however many copies went before.
TEST(SharedFreedOffThread, TheValueIsDestroyedOnAWorkerWhenItsLastOwnerLetsGo) {
    struct Marker {
        std::promise<std::thread::id>* destroyedOn = nullptr;
        explicit Marker(std::promise<std::thread::id>* promise) : destroyedOn(promise) {}
        // The moved-from marker gives up its pointer. Otherwise the temporary's destructor would
        // fulfil the promise early, and the second set_value would throw out of a destructor.
        Marker(Marker&& other) noexcept : destroyedOn(std::exchange(other.destroyedOn, nullptr)) {}
        ~Marker() {
            if (destroyedOn) destroyedOn->set_value(std::this_thread::get_id());
        }
    };
    std::promise<std::thread::id> destroyed;
    std::future<std::thread::id> destroyedOn = destroyed.get_future();
    std::shared_ptr<const Marker> shared = sharedFreedOffThread(Marker(&destroyed));
    std::shared_ptr<const Marker> copy = shared;
    shared.reset();
    EXPECT_EQ(destroyedOn.wait_for(std::chrono::milliseconds(0)), std::future_status::timeout) << "a copy still holds it";
    copy.reset();
    ASSERT_EQ(destroyedOn.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    // The test's own thread is still running, so its id cannot have been reused by a worker.
    EXPECT_NE(destroyedOn.get(), std::this_thread::get_id());
}

}  // namespace
}  // namespace pelko
