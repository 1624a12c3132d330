/*
 * Counts how many instances hold each state, VPC and security-group name, and keeps the counts
 * beside sorted lists of the choices. of() tallies all rows into hash tables and sorts them;
 * update() tallies only signed differences and merges them into the earlier sorted lists. Both
 * return a new counts object, yet hand on the earlier options object when the choices are equal,
 * because its pointer is what signals a change. Each count list runs parallel to its choice list,
 * so the two have to be built in the same order.
 */
#include "Pelko/viewmodels/ec2/EC2FilterChoices.h"

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

namespace pelko {

namespace {

// States index arrays of this length, so `unknown` has to stay the enumerator with the highest
// value; one placed after it would index past the end.
constexpr size_t kStateCount = static_cast<size_t>(EC2InstanceState::unknown) + 1;

// Equal texts share one InternedText entry, so the table's equality is a pointer comparison.
struct TextHash {
    size_t operator()(const InternedText& text) const noexcept { return text ? std::hash<std::string>{}(*text) : 0; }
};
using TextCounts = std::unordered_map<InternedText, int, TextHash>;
using StateCounts = std::array<int, kStateCount>;

// Orders by the text, not the pointer, and dereferences both sides: neither may be null. count()
// keeps null texts out of the tables.
bool textLess(const InternedText& a, const InternedText& b) { return *a < *b; }

// Adds `delta` for each choice the instance holds.
void count(const EC2Instance& instance, int delta, StateCounts& states, TextCounts& vpcs, TextCounts& groups) {
    states[static_cast<size_t>(instance.state)] += delta;
    if (instance.vpcId) vpcs[instance.vpcId] += delta;
    for (const auto& group : instance.securityGroups) {
        if (group.groupName) groups[group.groupName] += delta;
    }
}

std::vector<EC2InstanceState> statesOf(const StateCounts& counts) {
    std::vector<EC2InstanceState> states;
    for (size_t s = 0; s < kStateCount; ++s) {
        if (counts[s] > 0) states.push_back(static_cast<EC2InstanceState>(s));
    }
    // The loop above yields enumerator order; the pickers show display names, so the list is
    // sorted by those.
    std::sort(states.begin(), states.end(),
              [](EC2InstanceState a, EC2InstanceState b) { return displayName(a) < displayName(b); });
    return states;
}

// The texts counted above zero, in code-point order, and their counts in the same order.
void sortedOf(const TextCounts& counts, std::vector<InternedText>& texts, std::vector<int>& numbers) {
    // Text and number are sorted as pairs, so that the two output lists still match index by
    // index.
    std::vector<std::pair<InternedText, int>> held;
    held.reserve(counts.size());
    for (const auto& [text, number] : counts) {
        if (number > 0) held.emplace_back(text, number);
    }
    std::sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return textLess(a.first, b.first); });
    texts.clear();
    numbers.clear();
    texts.reserve(held.size());
    numbers.reserve(held.size());
    for (auto& [text, number] : held) {
        texts.push_back(std::move(text));
        numbers.push_back(number);
    }
}

// Applies `deltas` to the counts of the sorted `texts`: into `numbers` (a copy of theirs), and
// when a choice comes or goes also into `newTexts` (then true).
bool applyDeltas(const std::vector<InternedText>& texts, std::vector<int>& numbers, const TextCounts& deltas,
                 std::vector<InternedText>& newTexts) {
    // Choices that `texts` does not hold yet; they wait here because the deltas come in hash order
    // and the merge below needs them sorted.
    std::vector<std::pair<InternedText, int>> added;
    bool gone = false;
    for (const auto& [text, delta] : deltas) {
        // A changed row that kept its VPC was counted once with -1 and once with +1, which cancels
        // to 0 here.
        if (delta == 0) continue;
        // The binary search relies on `texts` being sorted by textLess, as sortedOf() and the
        // merge below leave it.
        const auto at = std::lower_bound(texts.begin(), texts.end(), text, textLess);
        if (at != texts.end() && *at == text) {
            int& number = numbers[static_cast<size_t>(at - texts.begin())];
            number += delta;
            // A count that fell to 0 stays in `numbers` for now, so that the indexes still match
            // `texts`; the merge drops it.
            gone = gone || number <= 0;
        } else if (delta > 0) {
            added.emplace_back(text, delta);
        }
    }
    // Here `numbers` already holds the new counts and `newTexts` is untouched, so the caller must
    // go on with the earlier texts.
    if (!gone && added.empty()) return false;
    std::sort(added.begin(), added.end(), [](const auto& a, const auto& b) { return textLess(a.first, b.first); });
    std::vector<int> merged;
    newTexts.clear();
    newTexts.reserve(texts.size() + added.size());
    merged.reserve(texts.size() + added.size());
    auto next = added.begin();
    // Merges two sorted lists. Texts a, c with counts 2, 1 and deltas b +1, c -1 give numbers 2,
    // 0; a is kept, b goes in before c, and c is dropped: a, b with 2, 1.
    for (size_t i = 0; i < texts.size(); ++i) {
        for (; next != added.end() && textLess(next->first, texts[i]); ++next) {
            newTexts.push_back(next->first);
            merged.push_back(next->second);
        }
        if (numbers[i] <= 0) continue;
        newTexts.push_back(texts[i]);
        merged.push_back(numbers[i]);
    }
    // Additions that sort after the last earlier text, or all of them when there was none.
    for (; next != added.end(); ++next) {
        newTexts.push_back(next->first);
        merged.push_back(next->second);
    }
    numbers = std::move(merged);
    return true;
}

}  // namespace

std::shared_ptr<const EC2FilterChoices> EC2FilterChoices::of(const std::vector<EC2Instance>& rows) {
    StateCounts states{};
    TextCounts vpcs;
    TextCounts groups;
    for (const EC2Instance& instance : rows) count(instance, 1, states, vpcs, groups);
    EC2FilterOptions options;
    auto choices = std::make_shared<EC2FilterChoices>();
    options.states = statesOf(states);
    // Reads options.states, so it has to come before the options are moved away below.
    for (EC2InstanceState state : options.states) choices->stateCounts_.push_back(states[static_cast<size_t>(state)]);
    sortedOf(vpcs, options.vpcIds, choices->vpcCounts_);
    sortedOf(groups, options.securityGroups, choices->groupCounts_);
    choices->options_ = sharedFreedOffThread(std::move(options));
    return choices;
}

std::shared_ptr<const EC2FilterChoices> EC2FilterChoices::update(const EC2FilterChoices& was,
                                                                 const std::vector<EC2Instance>& before,
                                                                 const std::vector<EC2Instance>& rows,
                                                                 const RowChanges& changes) {
    // Row maps that do not fit the two lists cannot be followed, and beyond a quarter of the rows
    // a full count is used: of 100 rows, 25 changed or gone are still applied as deltas, 26 are
    // not.
    if (changes.newOfOld.size() != before.size() || changes.oldOfNew.size() != rows.size() ||
        (changes.changedCount + changes.goneCount) * 4 > rows.size()) {
        // Counted afresh; the same choices still keep their object.
        auto fresh = std::const_pointer_cast<EC2FilterChoices>(of(rows));
        // Equal options list the same choices in the same order, so the fresh counts fit the
        // earlier object too.
        if (*fresh->options_ == *was.options_) fresh->options_ = was.options_;
        return fresh;
    }
    StateCounts stateDeltas{};
    TextCounts vpcDeltas;
    TextCounts groupDeltas;
    for (size_t old = 0; old < before.size(); ++old) {
        const int now = changes.newOfOld[old];
        // Takes out what the row held before, both for a row that is gone (negative index) and for
        // one whose content changed.
        if (now < 0 || changes.changed[static_cast<size_t>(now)]) count(before[old], -1, stateDeltas, vpcDeltas, groupDeltas);
    }
    for (size_t row = 0; row < rows.size(); ++row) {
        // Adds what the row holds now. A new row has to be flagged as changed as well, since
        // nothing else counts it. An instance going from running to stopped thus gives running -1
        // and stopped +1.
        if (changes.changed[row]) count(rows[row], 1, stateDeltas, vpcDeltas, groupDeltas);
    }

    auto choices = std::make_shared<EC2FilterChoices>();
    const EC2FilterOptions& options = *was.options_;
    StateCounts states{};
    // Spreads the compact counts back over all states, so that deltas can also reach a state no
    // row held before.
    for (size_t i = 0; i < options.states.size(); ++i) states[static_cast<size_t>(options.states[i])] = was.stateCounts_[i];
    bool statesChanged = false;
    for (size_t s = 0; s < kStateCount; ++s) {
        const bool held = states[s] > 0;
        states[s] += stateDeltas[s];
        // Only crossing zero changes the choices: 3 to 2 does not, 1 to 0 or 0 to 1 does.
        statesChanged = statesChanged || held != (states[s] > 0);
    }
    choices->vpcCounts_ = was.vpcCounts_;
    choices->groupCounts_ = was.groupCounts_;
    std::vector<InternedText> vpcIds;
    std::vector<InternedText> groups;
    // Two separate statements, because both calls must run: each also brings its counts up to
    // date, which a short-circuited condition would skip.
    const bool vpcsChanged = applyDeltas(options.vpcIds, choices->vpcCounts_, vpcDeltas, vpcIds);
    const bool groupsChanged = applyDeltas(options.securityGroups, choices->groupCounts_, groupDeltas, groups);
    if (!statesChanged && !vpcsChanged && !groupsChanged) {
        // The same choices: the same object, which tells the screen that its pickers are right.
        choices->options_ = was.options_;
    } else {
        EC2FilterOptions changed;
        changed.states = statesChanged ? statesOf(states) : options.states;
        // The merged list is filled only when applyDeltas() returned true; otherwise the earlier
        // list is copied.
        changed.vpcIds = vpcsChanged ? std::move(vpcIds) : options.vpcIds;
        changed.securityGroups = groupsChanged ? std::move(groups) : options.securityGroups;
        choices->options_ = sharedFreedOffThread(std::move(changed));
    }
    // Needed in both branches: with the same choices the numbers may still have moved.
    for (EC2InstanceState state : choices->options_->states) choices->stateCounts_.push_back(states[static_cast<size_t>(state)]);
    return choices;
}

}  // namespace pelko
