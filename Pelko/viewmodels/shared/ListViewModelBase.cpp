/*
 * Keeps the state of a list screen and moves it from one profile and region to the next. A load
 * comes in through load or loadContext and reaches switchContext, where takeContext decides
 * whether the context really differs and, if so, wipes what the old one left. A generation counter
 * raised at that point lets callbacks created earlier find out that they are stale. Quiet re-reads
 * take the same route as ordinary loads and differ by a failure slot that is set only around the
 * call.
 */
#include "Pelko/viewmodels/shared/ListViewModelBase.h"

#include <algorithm>

namespace pelko {

// The owner keeps this bare pointer and has no way to remove it, so a filter must live as long as
// its owner, as a member does.
ListFilterBase::ListFilterBase(ListViewModelBase* owner) : owner_(owner) { owner_->filters_.push_back(this); }

void ListFilterBase::notifyOwner() const { emit owner_->filtersChanged(); }

ListViewModelBase::ListViewModelBase(QObject* parent) : QObject(parent) {}

ListViewModelBase::~ListViewModelBase() = default;

// The comparison minds order: going from {a, b} to {b, a} notifies, because selectedId() is the
// first entry.
void ListViewModelBase::setSelectedIds(const QStringList& ids) {
    if (ids == selectedIds_) return;
    selectedIds_ = ids;
    emit selectedIdsChanged();
}

void ListViewModelBase::setSelectedId(const QString& id) {
    setSelectedIds(id.isEmpty() ? QStringList() : QStringList{id});
}

void ListViewModelBase::setSearchText(const QString& text) {
    if (text == searchText_) return;
    searchText_ = text;
    // Rebuilt before the signal, so a slot that filters rows again already matches against the new
    // text.
    needle_ = SearchNeedle(text);
    emit searchTextChanged();
}

void ListViewModelBase::setIsLoading(bool value) {
    if (value == isLoading_) return;
    isLoading_ = value;
    emit isLoadingChanged();
}

void ListViewModelBase::setErrorMessage(const std::optional<QString>& message) {
    if (message == errorMessage_) return;
    errorMessage_ = message;
    emit errorMessageChanged();
}

void ListViewModelBase::setIsAccessDenied(bool value) {
    if (value == isAccessDenied_) return;
    isAccessDenied_ = value;
    emit isAccessDeniedChanged();
}

bool ListViewModelBase::hasActiveFilters() const {
    return std::any_of(filters_.begin(), filters_.end(), [](const ListFilterBase* f) { return f->isActive(); });
}

void ListViewModelBase::clearFilters() {
    bool changed = false;
    // reset() must stay left of ||. The other way round, the first filter that changed would
    // short-circuit the rest and leave them active.
    for (ListFilterBase* filter : filters_) changed = filter->reset() || changed;
    if (changed) emit filtersChanged();
}

void ListViewModelBase::dismissError() {
    setErrorMessage(std::nullopt);
    setIsAccessDenied(false);
}

bool ListViewModelBase::switchContext(const QString& profile, const QString& region) {
    // Compared apart from takeContext's result: a first load with an empty profile turns this from
    // false to true while takeContext returns false.
    const bool wasWithoutProfile = isWithoutProfile();
    const bool changed = takeContext(profile, region);
    if (isWithoutProfile() != wasWithoutProfile) emit isWithoutProfileChanged();
    return changed;
}

bool ListViewModelBase::takeContext(const QString& profile, const QString& region) {
    const bool changed = !hasContext_ || profile != contextProfile_ || region != contextRegion_;
    const bool hadContext = hasContext_;
    hasContext_ = true;
    if (!changed) return false;
    contextProfile_ = profile;
    contextRegion_ = region;
    if (!hadContext) return false;  // the first load has nothing of another context to drop
    // Raised before the setters below emit, so a slot they run already sees older callbacks as
    // stale.
    ++contextGeneration_;
    loads_.invalidate();
    // A dropped load no longer touches the flag when it ends, so it has to be lowered here.
    setIsLoading(false);
    clearForContextChange();
    clearSelection();
    setErrorMessage(std::nullopt);
    setIsAccessDenied(false);
    return true;
}

AccountContext ListViewModelBase::context() const {
    AccountContext context;
    // An empty profile becomes an absent one, which sends reload() down the branch of loadContext
    // that loads nothing.
    if (hasContext_ && !contextProfile_.isEmpty()) context.profile = contextProfile_;
    context.region = contextRegion_;
    return context;
}

void ListViewModelBase::load(const QString& profile, const QString& region, Finished finished) {
    switchContext(profile, region);
    if (finished) finished();
}

void ListViewModelBase::loadContext(const AccountContext& context, Finished finished) {
    if (!context.profile) {
        switchContext(QString(), context.region);
        if (finished) finished();
        return;
    }
    load(*context.profile, context.region, std::move(finished));
}

void ListViewModelBase::rereadQuietly(std::function<void(std::exception_ptr)> done) {
    auto failure = std::make_shared<std::exception_ptr>();
    // startLoad takes this pointer out during the reload call and writes a failure through it
    // later. Sharing the slot keeps it alive for the callback, which reads it after the load has
    // ended.
    quietFailure_ = failure;
    reload([failure, done = std::move(done)] {
        if (done) done(*failure);
    });
    // A load that did not reach startLoad (no profile, a load of another kind) has run as it does;
    // the next load is not quiet.
    quietFailure_.reset();
}

ListViewModelBase::FollowUp ListViewModelBase::rereadingQuietly() {
    return [this](Finished finish) {
        // The answer comes only while this view model exists (runAsync's rule), and a failure only
        // for the context it was asked in.
        rereadQuietly([this, finish = std::move(finish)](std::exception_ptr error) {
            if (error) setErrorMessage(userFacingMessage(error));
            finish();
        });
    };
}

// The generation is taken when the wrapper is made, not when it runs. Made at 3, it does nothing
// once a switch has raised the counter to 4, and returning to the first account gives 5, not 3.
std::function<void()> ListViewModelBase::whileContextUnchanged(std::function<void()> action) {
    return [self = QPointer<ListViewModelBase>(this), generation = contextGeneration_, action = std::move(action)] {
        if (self && self->contextGeneration_ == generation && action) action();
    };
}

void ListViewModelBase::cancelLoads() {
    loads_.invalidate();
    setIsLoading(false);
}

void ListViewModelBase::applyLoadFailure(const std::exception_ptr& error) {
    if (isAccessDeniedError(error)) {
        setIsAccessDenied(true);
    } else {
        setErrorMessage(userFacingMessage(error));
    }
}

// Overlapping actions are counted: two of them go 0, 1, 2, 1, 0 and signal only on reaching 1 from
// 0 and on falling back to 0.
void ListViewModelBase::beginAction() {
    ++actionsRunning_;
    if (actionsRunning_ == 1) emit isPerformingActionChanged();
}

void ListViewModelBase::endAction() {
    // Keeps a surplus end from taking the count below zero, after which the next begin would not
    // signal.
    if (actionsRunning_ == 0) return;
    --actionsRunning_;
    if (actionsRunning_ == 0) emit isPerformingActionChanged();
}

}  // namespace pelko

#include "moc_ListViewModelBase.cpp"
