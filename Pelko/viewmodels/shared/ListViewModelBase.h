#pragma once
// The state every list screen's view model shares, and the one place where loads and actions turn
// failures into screen state. A screen's view model derives from ListViewModel<T>
// (ListViewModel.h), which adds the item list; this base holds the rest:
//
//   selectedIds / selectedId   the selected rows, by id (a hidden or vanished row stays selected)
//   searchText                 the search field's text
//   isLoading                  a load is running
//   errorMessage               the text of the banner, std::nullopt when none is shown
//   isAccessDenied             the last load was refused for lack of permission
//   isPerformingAction         an action is running (several may run at once)
//
// Every setter notifies only on a real change. Loads and actions:
//
//   void AlarmViewModel::load(const QString& profile, const QString& region, Finished finished) {
//       loadRows(profile, region, service_, &CloudWatchService::describeAlarms, std::move(finished));
//   }
//   void AlarmViewModel::enableActions(const QString& name, ActionDone<void> done) {
//       performAction([service = inContext(service_), name] { service()->enableAlarmActions(name); },
//                     std::move(done), [this](Finished finish) { reload(std::move(finish)); });
//   }
//
// A screen loads with loadContext(app.accountContext()); the view model keeps that context, and
// its actions run in it: inContext(service) configures the service for the newest load's profile
// and region on the worker thread, and before the first load (or while no profile is selected)
// hands the unbound service, whose operations fail with its "not configured" error.
//
// startLoad numbers each load and drops the answers of superseded ones; a change of profile or
// region first clears the rows and the selection (clearForContextChange) and invalidates every
// load in flight, so nothing of another account or region can appear or be acted upon. A load
// that is superseded, invalidated or outlived by its view model is also cancelled: it sends no
// further request (RequestSequence::cancellation) and its end shows nothing. A failed
// load sets isAccessDenied (isAccessDeniedError) or errorMessage (userFacingMessage) and clears
// the rows. performAction clears errorMessage, runs the work, puts a failure's text into
// errorMessage, and always reports the outcome to its own caller through `done`: a sheet learns
// whether its call worked from `done`, never from errorMessage.
//
// An action that adds rows (a create) reads the list again with rereadingQuietly() as its
// follow-up: the screen's own load, run quietly, so the rows, the selection and the table stay as
// they are while it runs (no loading state). The action's outcome stays its own: a create that was
// done is reported done, so its sheet closes, also when the re-read fails; that failure is the
// list's, shown in the banner over the rows, which stay (no access-denied state, never "none found"):
//
//   performAction([service = inContext(service_), name] { service()->createTopic(name); },
//                 std::move(done), rereadingQuietly());

#include "Pelko/viewmodels/shared/AccountContext.h"
#include "Pelko/viewmodels/shared/Async.h"
#include "Pelko/viewmodels/shared/ErrorHelpers.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/shared/RequestSequence.h"
#include "Pelko/viewmodels/shared/TextSearch.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pelko {

class ListViewModelBase;

// One filter of a list screen (a state picker, a VPC picker, a tag key field): its value, and
// whether that value narrows the list (any value other than `none`). A screen declares each as a
// member of its view model, which then knows them all:
//
//   ListFilter<std::optional<EC2InstanceState>> stateFilter_{this};
//   ListFilter<QString> tagKeyFilter_{this};
//
// and tests its rows against them in ListViewModel::matchesFilters. Every real change emits the
// owner's filtersChanged; hasActiveFilters and clearFilters come from the owner.
class ListFilterBase {
public:
    virtual ~ListFilterBase() = default;
    virtual bool isActive() const = 0;

protected:
    explicit ListFilterBase(ListViewModelBase* owner);
    ListFilterBase(const ListFilterBase&) = delete;
    ListFilterBase& operator=(const ListFilterBase&) = delete;
    void notifyOwner() const;

private:
    friend class ListViewModelBase;
    // Back to `none` without notifying; true when that changed the value.
    virtual bool reset() = 0;

    ListViewModelBase* owner_;
};

template <typename V>
class ListFilter final : public ListFilterBase {
public:
    explicit ListFilter(ListViewModelBase* owner, V none = V{}) : ListFilterBase(owner), none_(none), value_(none) {}

    const V& value() const { return value_; }
    const V& operator*() const { return value_; }
    void set(const V& value) {
        if (value == value_) return;
        value_ = value;
        notifyOwner();
    }
    bool isActive() const override { return !(value_ == none_); }

private:
    bool reset() override {
        if (value_ == none_) return false;
        value_ = none_;
        return true;
    }

    V none_;
    V value_;
};

class ListViewModelBase : public QObject {
    Q_OBJECT
public:
    // Called once when a load or action has completely finished (applied, failed or dropped).
    using Finished = std::function<void()>;
    // What an action does after its work succeeded, before its outcome is reported (a reload, an
    // edit in place): it calls its argument once when it has ended. It cannot make the action
    // fail: what it meets (a list that cannot be read) is shown on the screen, and the action's
    // outcome is the work's.
    using FollowUp = std::function<void(Finished)>;
    // The outcome of an action, handed to the caller that started it.
    template <typename R>
    using ActionDone = std::function<void(AsyncResult<R>)>;

    explicit ListViewModelBase(QObject* parent = nullptr);
    ~ListViewModelBase() override;

    // --- Selection (by id). selectedId() is the first selected id, or empty.
    const QStringList& selectedIds() const { return selectedIds_; }
    QString selectedId() const { return selectedIds_.isEmpty() ? QString() : selectedIds_.first(); }
    void setSelectedIds(const QStringList& ids);
    // An empty id clears the selection.
    void setSelectedId(const QString& id);
    void clearSelection() { setSelectedIds({}); }
    // Whether the list (hidden rows included) holds a row with that id.
    virtual bool hasItemWithId(const QString& id) const = 0;

    // --- Search.
    const QString& searchText() const { return searchText_; }
    void setSearchText(const QString& text);
    // The prepared needle of searchText(), for matchesSearch implementations.
    const SearchNeedle& searchNeedle() const { return needle_; }

    // --- Status.
    bool isLoading() const { return isLoading_; }
    void setIsLoading(bool value);
    const std::optional<QString>& errorMessage() const { return errorMessage_; }
    void setErrorMessage(const std::optional<QString>& message);
    bool isAccessDenied() const { return isAccessDenied_; }
    void setIsAccessDenied(bool value);
    bool isPerformingAction() const { return actionsRunning_ > 0; }

    // --- Filters (declared as ListFilter members). The search text is no filter.
    bool hasActiveFilters() const;
    // Resets every filter (not the search text), with one filtersChanged when any was active.
    void clearFilters();

    // The banner's dismiss: clears errorMessage and isAccessDenied.
    void dismissError();

    // The profile and region of the newest load (empty before the first one).
    const QString& contextProfile() const { return contextProfile_; }
    const QString& contextRegion() const { return contextRegion_; }
    // The same as one value: no profile before the first load and while no profile is selected.
    AccountContext context() const;

    // Whether the newest load was asked for with no profile selected: nothing was asked of AWS, so
    // an empty list says nothing about the account. The screen shows notConfiguredText() instead.
    bool isWithoutProfile() const { return hasContext_ && contextProfile_.isEmpty(); }
    // The "not configured" text of the service the rows come from ("EC2 service is not configured.
    // Please select a profile and region."): every view model names its service, through
    // notConfiguredTextOf(service_).
    virtual QString notConfiguredText() const = 0;

    // Loads the screen's rows for (profile, region): every screen overrides it with its own load.
    // This one only takes the context, for lists whose rows are set from outside.
    virtual void load(const QString& profile, const QString& region, Finished finished = {});
    // Loads for `context`. Without a profile nothing loads: the view model switches to no profile,
    // so nothing of the profile selected before stays on screen, and `finished` runs at once.
    void loadContext(const AccountContext& context, Finished finished = {});
    // Loads again in the current context (after an action, on Refresh).
    void reload(Finished finished = {}) { loadContext(context(), std::move(finished)); }
    // Reads the rows again in the current context through the screen's own load, quietly: no
    // loading state, errorMessage and isAccessDenied are left alone, and the rows and the selection
    // stay until the new rows replace them. A failure changes nothing on screen; `done` receives it
    // (nullptr when the rows came, or when a newer load or a change of context made the answer
    // moot). A load started meanwhile wins over it, and it wins over a load started before it. Loads
    // that go through startLoad (loadRows) are quiet; any other load of a screen runs as it does.
    void rereadQuietly(std::function<void(std::exception_ptr)> done);

    // Makes (profile, region) the current context. When it differs from the current one, drops
    // everything that belonged to the old one (clearForContextChange, selection, loads in flight)
    // and returns true. startLoad calls it; a screen may call it early, as soon as the toolbar
    // changes, so that nothing of the old account stays visible while the new load runs.
    bool switchContext(const QString& profile, const QString& region);

    // Wraps what the user chose now on the rows on screen (a menu item, a confirmed dialog) so that
    // it runs only while the context is still the one it was chosen in: a choice made on the rows
    // of one account or region never reaches a same-named resource of another.
    std::function<void()> whileContextUnchanged(std::function<void()> action);

    // Drops every load in flight without starting a new one (their answers are ignored).
    void cancelLoads();

signals:
    void itemsChanged();
    void selectedIdsChanged();
    void searchTextChanged();
    void isLoadingChanged();
    void errorMessageChanged();
    void isAccessDeniedChanged();
    void isPerformingActionChanged();
    // A filter's value changed.
    void filtersChanged();
    void isWithoutProfileChanged();

protected:
    // Starts a load of `work` (run off the main thread) for (profile, region). On success `apply`
    // receives the value on the main thread; on failure the error is shown as described above and
    // clearItems() runs. `finished` runs last in every case, also when the answer was dropped.
    template <typename Work, typename Apply>
    void startLoad(const QString& profile, const QString& region, Work&& work, Apply&& apply,
                   Finished finished = {});

    // The load of the list a screen picks its parent from (log groups, hosted zones, load balancers,
    // apps...), beside the loads of the rows themselves: numbered by its own `loads`, so only the
    // newest lands, with its own flag (`setLoading`). It takes the context as startLoad does; on
    // success `apply` receives the list, on failure the error is shown as a load's and `apply`
    // receives an empty one. `finished` runs last in every case.
    //
    //   loadChoices(zoneLoads_, profile, region, onNewClient(service_, profile, region, &Route53Service::listHostedZones),
    //               [this](std::vector<HostedZone> zones) { setZones(std::move(zones)); },
    //               [this](bool loading) { setIsLoadingZones(loading); }, std::move(finished));
    template <typename Work, typename Apply>
    void loadChoices(RequestSequence& loads, const QString& profile, const QString& region, Work&& work, Apply&& apply,
                     std::function<void(bool)> setLoading, Finished finished = {});

    // Runs `work` as an action. On failure errorMessage gets the error's text (unless the context
    // changed meanwhile). On success `afterSuccess`, when given, runs first (typically a reload)
    // and must call its argument when done. Then isPerformingAction drops and `done` receives the
    // work's outcome.
    template <typename Work, typename Done>
    void performAction(Work&& work, Done&& done, FollowUp afterSuccess = {});

    // The follow-up of an action that adds rows: rereadQuietly. Its failure goes to the banner and
    // leaves the action's outcome alone: the action was done whether or not the list could be read.
    FollowUp rereadingQuietly();

    // The action rule. A function, to be called on the worker thread, that gives the service
    // configured for the newest load's profile and region; before the first load, and while no
    // profile is selected, the unbound service itself, whose operations fail with its "not
    // configured" error and send nothing. A global service is configured for the profile alone.
    template <typename Service>
    auto inContext(std::shared_ptr<Service> service) const {
        std::optional<std::string> profile;
        if (const auto selected = context().profile) profile = utf8(*selected);
        return [service = std::move(service), profile = std::move(profile),
                region = utf8(contextRegion_)]() -> std::shared_ptr<const Service> {
            if (!profile) return service;
            if constexpr (requires { service->configure(*profile, region); }) return service->configure(*profile, region);
            else return service->configure(*profile);
        };
    }

    // Records a load failure: access denied or the error's text.
    void applyLoadFailure(const std::exception_ptr& error);

    // Empties the rows after a failed load.
    virtual void clearItems() = 0;
    // Drops what belonged to the old profile and region: rows, and anything else a screen keeps
    // for them (a chosen parent such as a cluster or bucket). The selection is cleared by the base.
    virtual void clearForContextChange() { clearItems(); }

private:
    friend class ListFilterBase;

    void beginAction();
    void endAction();
    bool takeContext(const QString& profile, const QString& region);

    QStringList selectedIds_;
    QString searchText_;
    SearchNeedle needle_;
    bool isLoading_ = false;
    std::optional<QString> errorMessage_;
    bool isAccessDenied_ = false;
    int actionsRunning_ = 0;

    std::vector<ListFilterBase*> filters_;
    RequestSequence loads_;
    // Set by rereadQuietly while it calls the screen's load: the next startLoad is quiet and puts
    // its failure here.
    std::shared_ptr<std::exception_ptr> quietFailure_;
    // Bumped on every context change; actions compare it to decide whether their failure text
    // still belongs on this screen.
    std::uint64_t contextGeneration_ = 0;
    bool hasContext_ = false;
    QString contextProfile_;
    QString contextRegion_;
};

// The work of a load: `fetch` (a const member function of the service, or a callable taking the
// service) on a client built anew for (profile, region), so changed credentials take effect on
// Refresh; a global service is configured for the profile alone.
template <typename Service, typename Fetch>
auto onNewClient(std::shared_ptr<Service> service, const QString& profile, const QString& region, Fetch fetch) {
    return [service = std::move(service), fetch = std::move(fetch), p = utf8(profile), r = utf8(region)] {
        service->resetConfiguration();
        if constexpr (requires { service->configure(p, r); })
            return std::invoke(fetch, *service->configure(p, r));
        else
            return std::invoke(fetch, *service->configure(p));
    };
}

// The text a service's operations fail with before it is configured, for notConfiguredText().
template <typename Service>
QString notConfiguredTextOf(const std::shared_ptr<Service>&) {
    return QString::fromStdString(Service::Error::notConfigured().what());
}

template <typename Work, typename Apply>
void ListViewModelBase::startLoad(const QString& profile, const QString& region, Work&& work,
                                  Apply&& apply, Finished finished) {
    using R = detail::WorkResult<Work>;
    switchContext(profile, region);
    // A quiet re-read (rereadQuietly) shows nothing of itself and keeps the rows when it fails.
    std::shared_ptr<std::exception_ptr> quiet = std::exchange(quietFailure_, nullptr);
    const RequestSequence::Ticket ticket = loads_.begin();
    if (!quiet) {
        setIsLoading(true);
        setErrorMessage(std::nullopt);
        setIsAccessDenied(false);
    }
    runAsync(this, cancellable(loads_.cancellation(), std::forward<Work>(work)),
             [this, ticket, quiet = std::move(quiet), apply = std::forward<Apply>(apply),
              finished = std::move(finished)](AsyncResult<R> result) mutable {
                 if (loads_.isCurrent(ticket)) {
                     if (result.ok()) {
                         if constexpr (std::is_void_v<R>) apply();
                         else apply(result.takeValue());
                     } else if (quiet) {
                         *quiet = result.error();
                     } else {
                         applyLoadFailure(result.error());
                         clearItems();
                     }
                     // Also ends the loading state of a load that a quiet re-read superseded.
                     setIsLoading(false);
                 }
                 if (finished) finished();
             });
}

template <typename Work, typename Apply>
void ListViewModelBase::loadChoices(RequestSequence& loads, const QString& profile, const QString& region, Work&& work,
                                    Apply&& apply, std::function<void(bool)> setLoading, Finished finished) {
    using R = detail::WorkResult<Work>;
    switchContext(profile, region);
    const RequestSequence::Ticket ticket = loads.begin();
    setLoading(true);
    setErrorMessage(std::nullopt);
    setIsAccessDenied(false);
    // `loads` is a member of this view model, which outlives every answer runAsync delivers.
    runAsync(this, cancellable(loads.cancellation(), std::forward<Work>(work)),
             [this, &loads, ticket, apply = std::forward<Apply>(apply), setLoading = std::move(setLoading),
              finished = std::move(finished)](AsyncResult<R> result) mutable {
                 if (loads.isCurrent(ticket)) {
                     if (result.ok()) {
                         apply(result.takeValue());
                     } else {
                         applyLoadFailure(result.error());
                         apply(R{});
                     }
                     setLoading(false);
                 }
                 if (finished) finished();
             });
}

template <typename Work, typename Done>
void ListViewModelBase::performAction(Work&& work, Done&& done, FollowUp afterSuccess) {
    using R = detail::WorkResult<Work>;
    // Accepts a lambda, a std::function or nullptr alike.
    std::function<void(AsyncResult<R>)> report = std::forward<Done>(done);
    beginAction();
    setErrorMessage(std::nullopt);
    const std::uint64_t generation = contextGeneration_;
    runAsync(this, std::forward<Work>(work),
             [this, generation, report = std::move(report),
              afterSuccess = std::move(afterSuccess)](AsyncResult<R> result) mutable {
                 if (!result.ok()) {
                     if (generation == contextGeneration_)
                         setErrorMessage(userFacingMessage(result.error()));
                     endAction();
                     if (report) report(std::move(result));
                     return;
                 }
                 if (afterSuccess && generation == contextGeneration_) {
                     auto shared = std::make_shared<AsyncResult<R>>(std::move(result));
                     QPointer<ListViewModelBase> self(this);
                     afterSuccess([self, shared, report = std::move(report)] {
                         if (!self) return;
                         self->endAction();
                         if (report) report(std::move(*shared));
                     });
                     return;
                 }
                 endAction();
                 if (report) report(std::move(result));
             });
}

}  // namespace pelko
