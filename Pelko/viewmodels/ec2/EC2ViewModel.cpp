/*
 * Drives the EC2 instance screen: it loads the instance list with its status checks, filters and
 * exports it, sends actions such as stop or retag, and polls while instances change state.
 * Requests are packed into lambdas holding their own copies of the arguments, and their answers
 * come back to callbacks that update the view model. Since an answer can come late, the callbacks
 * that touch rows or polling first compare profile and region, the poll's number or the load
 * generation. Load and poll both deliver rows through setPreparedItems, after which itemsChanged
 * renews the filter columns and choices. Side data such as console output or launch lists is held
 * apart from the rows and reset with them in clearForContextChange.
 */
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include "Pelko/viewmodels/ec2/EC2InstanceExport.h"
#include "Pelko/viewmodels/shared/ErrorHelpers.h"

#include <QSet>
#include <QTimer>

#include <algorithm>
#include <future>
#include <string_view>
#include <utility>

namespace pelko {

namespace {

// Called while a job's captures are built, so that the job owns plain UTF-8 copies and does not
// depend on the caller's list.
std::vector<std::string> toStd(const QStringList& ids) {
    std::vector<std::string> result;
    result.reserve(static_cast<size_t>(ids.size()));
    for (const QString& id : ids) result.push_back(utf8(id));
    return result;
}

// Fills the three check results in place, matching by instance id. An instance without an entry in
// the map keeps the status fields it came with, and an entry without an instance is ignored.
void mergeStatuses(std::vector<EC2Instance>& instances,
                   const std::map<std::string, EC2Service::InstanceStatusChecks>& statuses) {
    for (EC2Instance& instance : instances) {
        const auto it = statuses.find(instance.instanceId);
        if (it == statuses.end()) continue;
        instance.systemStatus = it->second.system;
        instance.instanceStatus = it->second.instance;
        instance.attachedEbsStatus = it->second.ebs;
    }
}

// Stores the value of a future in `into`, or records the error it ended with; after an earlier
// failure it only waits for the future to end and drops what it brings.
template <typename T>
void take(std::future<T>& future, T& into, std::exception_ptr& firstError) {
    try {
        // get() is called even after an earlier failure, because it is what waits for the request
        // to end. The value goes through a local first, so a request that throws leaves `into`
        // with its previous content.
        T value = future.get();
        if (!firstError) into = std::move(value);
    } catch (...) {
        if (!firstError) firstError = std::current_exception();
    }
}

}  // namespace

// What one poll refresh brings back. `listed` tells a listing that ran from one skipped by
// cancellation: an account without instances gives no rows with listed true, and that empty list
// must be shown, while a skipped one must not clear the screen.
struct EC2ViewModel::LoadResult {
    PreparedItems instances;
    bool listed = false;
};

// The profile and region a poll was started for. They are fixed at the start, so that later steps
// ask for the same context and can notice that the screen has moved on.
struct EC2ViewModel::PollTask {
    QString profile;
    QString region;
};

EC2ViewModel::EC2ViewModel(QObject* parent)
    : ListViewModel([](const EC2Instance& instance) { return qs(instance.instanceId); }, parent),
      ec2Service_(std::make_shared<EC2Service>()),
      cloudWatchService_(std::make_shared<CloudWatchService>()),
      scheduler_([](std::chrono::milliseconds delay, QObject* context, std::function<void()> fire) {
          // The context object ties the timer to its receiver: Qt drops the shot when that object
          // is destroyed first, so the callback cannot reach a view model that is gone.
          QTimer::singleShot(delay, context, std::move(fire));
      }),
      metrics_("AWS/EC2", {{QStringLiteral("CPU Utilization"), "CPUUtilization", MetricValueFormat::percent},
                           {QStringLiteral("Network In"), "NetworkIn", MetricValueFormat::kilobytes},
                           {QStringLiteral("Network Out"), "NetworkOut", MetricValueFormat::kilobytes}}) {
    // These fetches show their failures in the screen's banner; the termination protection and the
    // rules only show nothing.
    const auto toBanner = [this](const std::exception_ptr& error) { setErrorMessage(userFacingMessage(error)); };
    metrics_.setFailureHandler(toBanner);
    for (SideFetchBase* fetch : std::initializer_list<SideFetchBase*>{&consoleOutput_, &launchData_, &searchedAMIs_,
                                                                      &elasticIPs_})
        fetch->setFailureHandler(toBanner);
    // The row filter reads these converted copies and not the filter properties for VPC, group and
    // tag, so they must be renewed on each filter change. The state filter needs no copy and is
    // read directly.
    connect(this, &ListViewModelBase::filtersChanged, this, [this] {
        // As the rows' own shared texts: a row's VPC or group is then compared by one pointer,
        // without reading its text (every VPC's text of its own, when instances hold their own).
        const auto sharedOf = [](const std::optional<QString>& text) {
            return text ? std::optional<InternedText>(InternedText(utf8(*text))) : std::nullopt;
        };
        filterVpcIdText_ = sharedOf(filterVpcId());
        filterSecurityGroupText_ = sharedOf(filterSecurityGroup());
        filterTagKeyUtf8_ = utf8(filterTagKey());
        filterTagValueUtf8_ = utf8(filterTagValue());
    });
    // The search: name, id, type, public and private IP and the state's display name.
    searchRowsBy([](const EC2Instance& instance, SearchFields& fields) {
        fields.add(instance.name);
        fields.add(instance.instanceId);
        fields.add(instance.instanceType);
        fields.add(instance.publicIP);
        fields.add(instance.privateIP);
        fields.add(displayName(instance.state));
    });
    // The filter columns belong to the rows they were made of: they are made again only for a list
    // of another length, so a refresh or an edit of as many rows would be filtered by the old ones.
    connect(this, &ListViewModelBase::itemsChanged, this, [this] { columns_ = FilterColumns(); });
    // The filter choices follow the rows: those a prepared list brought, or (an edit, rows set
    // here) those before updated from the changed rows; with none before, made when first asked.
    connect(this, &ListViewModelBase::itemsChanged, this, [this] {
        // Reads from the inside out: arrivingChoices_ becomes null, its old value becomes
        // choices_, and the old choices_ becomes `was`. Taking the arriving choices out here keeps
        // a later row change from using them a second time.
        std::shared_ptr<const EC2FilterChoices> was = std::exchange(choices_, std::exchange(arrivingChoices_, nullptr));
        // Nothing is left to do when the list brought its own choices, or when none had been made
        // before. In the second case choices_ stays null and filterChoices builds it on demand.
        if (choices_ || !was) return;
        // Without a record of the changes or the rows before them there is nothing to update from,
        // so choices_ stays null and the next filterChoices call makes it from all rows.
        if (const RowChanges* changes = itemChanges(); changes && previousItems())
            choices_ = EC2FilterChoices::update(*was, *previousItems(), items(), *changes);
    });
}

EC2ViewModel::~EC2ViewModel() {
    // Lets a refresh that is still listing in the background stop early, since nobody is left to
    // take its answer.
    if (pollCancelled_) pollCancelled_->cancel();
    // A type change waiting for its instance to stop ends instead of holding a worker thread.
    waits_.cancel();
}

void EC2ViewModel::setScheduler(Scheduler scheduler) { scheduler_ = std::move(scheduler); }
void EC2ViewModel::setSleeper(Sleeper sleeper) { sleeper_ = std::move(sleeper); }

// Writes the field before emitting, so that a slot reading the property sees the new value, and
// emits nothing when the value stays the same.
void EC2ViewModel::setBool(bool& field, bool value, void (EC2ViewModel::*signal)()) {
    if (field == value) return;
    field = value;
    (this->*signal)();
}

// Asked by completion callbacks before they edit rows or start polling. An answer for the profile
// or region that was on screen earlier must not change what is shown for the present one.
bool EC2ViewModel::isCurrentContext(const QString& profile, const QString& region) const {
    // Before the first load there is no context to compare with: the answer belongs to the
    // profile and region its caller gave.
    if (!hasLoaded_) return true;
    return contextProfile() == profile && contextRegion() == region;
}

// ---------------------------------------------------------------- loading

QString EC2ViewModel::notConfiguredText() const {
    return notConfiguredTextOf(ec2Service_);
}

void EC2ViewModel::load(const QString& profile, const QString& region, Finished finished) {
    // Counted when the load starts, not when it ends: a poll refresh already under way then finds
    // another generation on its return and does not put its older list over the newer one.
    ++loadGeneration_;
    // From here on currentProfile and currentRegion give an answer and polling can start, even if
    // this load should fail.
    hasLoaded_ = true;
    startLoad(
        profile, region,
        [service = ec2Service_, p = utf8(profile), r = utf8(region), prepare = preparer()] {
            // Every load builds a new client, so changed credentials take effect on Refresh.
            service->resetConfiguration();
            auto ec2 = service->configure(p, r);
            // Status checks are part of a full load: when their request throws, no list is
            // prepared either. A poll refresh is more lenient and keeps the instances without
            // them.
            std::vector<EC2Instance> instances = ec2->describeInstances();
            mergeStatuses(instances, ec2->describeInstanceStatus());
            return prepare(std::move(instances));
        },
        [this](PreparedItems instances) { setPreparedItems(std::move(instances)); }, std::move(finished));
}

// No value means that nothing was loaded yet, which a caller can tell apart from a profile whose
// name is empty.
std::optional<QString> EC2ViewModel::currentProfile() const {
    if (!hasLoaded_) return std::nullopt;
    return contextProfile();
}

std::optional<QString> EC2ViewModel::currentRegion() const {
    if (!hasLoaded_) return std::nullopt;
    return contextRegion();
}

void EC2ViewModel::clearForContextChange() {
    // Stopping sets the poll's number to 0, so a refresh still on its way is dropped on arrival
    // and cannot bring rows of the old context back into the cleared list.
    stopPolling();
    clearItems();
    for (SideFetchBase* fetch : std::initializer_list<SideFetchBase*>{
             &terminationProtection_, &securityGroupRules_, &consoleOutput_, &launchData_, &searchedAMIs_, &elasticIPs_})
        fetch->reset();
    metrics_.reset();
}

// ---------------------------------------------------------------- selection

const EC2Instance* EC2ViewModel::selectedInstance() const {
    // Details that make sense for a single instance get null when nothing or more than one row is
    // selected.
    if (selectedIds().size() != 1) return nullptr;
    return itemWithId(selectedIds().first());
}

std::vector<EC2Instance> EC2ViewModel::selectedInstances() const {
    std::vector<EC2Instance> result;
    if (selectedIds().isEmpty()) return result;
    // Returns copies in the order of the list, not in the order of selection. With rows a, b, c
    // and the selection c, a, the lookups give rows 2 and 0, sorting makes them 0 and 2, and the
    // result is a, c.
    const RowIdIndex& index = idIndex();
    std::vector<size_t> rows;
    if (index.isUnique()) {
        for (const QString& id : selectedIds()) {
            if (const int row = index.find(id); row >= 0) rows.push_back(static_cast<size_t>(row));
        }
        std::sort(rows.begin(), rows.end());
        // An id that stands twice in the selection finds the same row twice; sorting has put the
        // two side by side, so unique leaves one copy of the instance.
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    } else {
        // When ids repeat among the rows, a lookup giving one row per id would miss the others.
        // The whole list is walked instead, and every row with a selected id is returned, already
        // in row order.
        const QSet<QString> ids(selectedIds().begin(), selectedIds().end());
        for (size_t row = 0; row < index.size(); ++row) {
            if (ids.contains(index.idAt(row))) rows.push_back(row);
        }
    }
    result.reserve(rows.size());
    for (size_t row : rows) result.push_back(items()[row]);
    return result;
}

// ---------------------------------------------------------------- filters and search

bool EC2ViewModel::matchesFilters(const EC2Instance& instance) const {
    // All set filters must match. The address of `instance` tells whether it is an element of
    // items(), and its distance from the first element is then its row number in the columns; a
    // copy held elsewhere is tested field by field instead.
    const std::vector<EC2Instance>& rows = items();
    // std::less orders pointers of unrelated objects consistently, which the built-in comparison
    // does not promise. That matters here because `instance` may lie outside the vector.
    const std::less<const EC2Instance*> before;
    if (rows.empty() || before(&instance, rows.data()) || !before(&instance, rows.data() + rows.size()))
        return recordMatchesFilters(instance);
    // A row of the loaded list: its fields are read from the columns.
    const auto row = static_cast<size_t>(&instance - rows.data());
    if (filterState_.value()) {
        // Columns are built at the first row tested with the filter set. itemsChanged leaves them
        // empty, and rows is not empty at this point, so an emptied column differs in length and
        // is filled before it is read.
        if (columns_.states.size() != rows.size()) {
            columns_.states.clear();
            columns_.states.reserve(rows.size());
            for (const EC2Instance& each : rows) columns_.states.push_back(each.state);
        }
        if (columns_.states[row] != *filterState_.value()) return false;
    }
    if (filterVpcIdText_) {
        if (columns_.vpcIds.size() != rows.size()) {
            columns_.vpcIds.clear();
            columns_.vpcIds.reserve(rows.size());
            for (const EC2Instance& each : rows) columns_.vpcIds.push_back(each.vpcId);
        }
        if (!(columns_.vpcIds[row] == *filterVpcIdText_)) return false;
    }
    if (filterSecurityGroupText_) {
        // Groups have no column: a row can be in several of them, so its own list is searched, and
        // one group of the chosen name is enough.
        const bool inGroup = std::any_of(instance.securityGroups.begin(), instance.securityGroups.end(),
                                         [&](const auto& group) { return group.groupName == *filterSecurityGroupText_; });
        if (!inGroup) return false;
    }
    if (!filterTagKeyUtf8_.empty()) {
        // The tag column holds the values of one key only, so another key in the filter rebuilds
        // it. A length check as for the other columns would not notice that change.
        if (!columns_.hasTagValues || columns_.tagKey != filterTagKeyUtf8_) {
            columns_.tagKey = filterTagKeyUtf8_;
            columns_.tagValues.clear();
            columns_.tagValueEnds.clear();
            columns_.hasTag.clear();
            columns_.tagValueEnds.reserve(rows.size());
            columns_.hasTag.reserve(rows.size());
            for (const EC2Instance& each : rows) {
                const auto it = each.tags.find(filterTagKeyUtf8_);
                columns_.hasTag.push_back(it != each.tags.end());
                if (it != each.tags.end()) columns_.tagValues.insert(columns_.tagValues.end(), it->second.begin(), it->second.end());
                // The values lie one after another in a single buffer, and each row stores where
                // its value ends. For "prod", no tag and "dev" the buffer is "proddev" and the
                // ends are 4, 4, 7; row 2 then begins at 4 and has 7 - 4 = 3 characters, "dev".
                columns_.tagValueEnds.push_back(static_cast<std::uint32_t>(columns_.tagValues.size()));
            }
            columns_.hasTagValues = true;
        }
        // A missing tag and a tag with an empty value both have length zero in the buffer, so the
        // presence is kept separately.
        if (!columns_.hasTag[row]) return false;
        // With a key but no value in the filter, having the tag is enough, whatever its value.
        if (!filterTagValueUtf8_.empty()) {
            const size_t begin = row == 0 ? 0 : columns_.tagValueEnds[row - 1];
            const std::string_view value(columns_.tagValues.data() + begin, columns_.tagValueEnds[row] - begin);
            if (value != filterTagValueUtf8_) return false;
        }
    }
    return true;
}

// The same test as matchesFilters, made on the record's own fields. A change to the rule of one
// filter has to be made in both, or an instance would be judged differently depending on where it
// is stored.
bool EC2ViewModel::recordMatchesFilters(const EC2Instance& instance) const {
    if (filterState_.value() && instance.state != *filterState_.value()) return false;
    if (filterVpcIdText_ && !(instance.vpcId == *filterVpcIdText_)) return false;
    if (filterSecurityGroupText_) {
        const bool inGroup = std::any_of(instance.securityGroups.begin(), instance.securityGroups.end(),
                                         [&](const auto& group) { return group.groupName == *filterSecurityGroupText_; });
        if (!inGroup) return false;
    }
    if (!filterTagKeyUtf8_.empty()) {
        const auto it = instance.tags.find(filterTagKeyUtf8_);
        if (it == instance.tags.end()) return false;
        if (!filterTagValueUtf8_.empty() && it->second != filterTagValueUtf8_) return false;
    }
    return true;
}

EC2ViewModel::Preparer EC2ViewModel::preparer() const {
    // The present choices are captured when the function is made, not when it runs. The job holds
    // its own reference to that constant object, so choices_ can be replaced meanwhile without
    // disturbing the comparison.
    return [prepare = ListViewModel<EC2Instance>::preparer(), was = choices_](Items items) {
        PreparedItems prepared;
        static_cast<ListViewModel<EC2Instance>::PreparedItems&>(prepared) = prepare(std::move(items));
        // The choices depend on the rows alone: they hold even when the list lands on other rows
        // than those it was compared with.
        prepared.choices = was ? EC2FilterChoices::update(*was, *prepared.base, *prepared.items, *prepared.changes)
                               : EC2FilterChoices::of(*prepared.items);
        prepared.baseChoices = was;
        return prepared;
    };
}

void EC2ViewModel::setPreparedItems(PreparedItems prepared) {
    // Must be set before the base class takes the rows: the itemsChanged slot picks the choices up
    // from here, and would otherwise work them out again from the changed rows.
    arrivingChoices_ = std::move(prepared.choices);
    // Released here, so that the old choices do not outlive the answer.
    prepared.baseChoices.reset();
    ListViewModel<EC2Instance>::setPreparedItems(std::move(prepared));
    // Drops choices that no itemsChanged slot took. Left in place, they would be taken at the next
    // change of rows, to which they do not belong.
    arrivingChoices_.reset();
}

std::shared_ptr<const EC2ViewModel::FilterOptions> EC2ViewModel::filterChoices() const {
    // Made at the first request after the choices were lost or before there were any, then kept
    // until the rows change.
    if (!choices_) choices_ = EC2FilterChoices::of(items());
    return choices_->options();
}

namespace {

QStringList textsOf(const std::vector<InternedText>& texts) {
    QStringList result;
    result.reserve(static_cast<qsizetype>(texts.size()));
    for (const InternedText& text : texts) result << qs(*text);
    return result;
}

}  // namespace

QStringList EC2ViewModel::filterVpcOptions() const { return textsOf(filterOptions().vpcIds); }
QStringList EC2ViewModel::filterSecurityGroupOptions() const { return textsOf(filterOptions().securityGroups); }

// ---------------------------------------------------------------- polling

bool EC2ViewModel::isTransitional(EC2InstanceState state) {
    // The states an instance leaves without a further request. Running, stopped and terminated
    // count as settled: they end a poll and are announced.
    return state == EC2InstanceState::pending || state == EC2InstanceState::stopping ||
           state == EC2InstanceState::shuttingDown;
}

bool EC2ViewModel::hasTransitionalInstances() const {
    return std::any_of(items().begin(), items().end(),
                       [](const EC2Instance& instance) { return isTransitional(instance.state); });
}

void EC2ViewModel::setIsPolling(bool value) { setBool(isPolling_, value, &EC2ViewModel::isPollingChanged); }

// Starts a new poll whether or not a row is transitional now, because after an action the rows
// still show the states from before it. The first refresh then decides whether to go on. A poll
// already running is replaced, and its count of refreshes starts again at 0.
void EC2ViewModel::startPollingIfNeeded() {
    // The old listing is told to stop before the token is let go; afterwards there would be no
    // handle left here to cancel it with.
    if (pollCancelled_) pollCancelled_->cancel();
    pollCancelled_.reset();
    if (!hasLoaded_) {
        pollTask_ = 0;
        setIsPolling(false);
        return;
    }
    // Each poll gets a new number, and 0 stands for none. Timers and answers carry the number they
    // were started with, so those of a replaced poll recognise that they are out of date.
    pollTask_ = ++pollCounter_;
    pollCancelled_ = CancellationToken();
    pollContext_ = std::make_shared<PollTask>(PollTask{contextProfile(), contextRegion()});
    setIsPolling(true);
    const std::uint64_t task = pollTask_;
    scheduler_(kPollInterval, this, [this, task] { pollStep(task, 0); });
}

void EC2ViewModel::stopPolling() {
    if (pollCancelled_) pollCancelled_->cancel();
    pollCancelled_.reset();
    // A timer already set is not removed. It still fires, but pollStep finds that its number no
    // longer matches and returns.
    pollTask_ = 0;
    setIsPolling(false);
}

void EC2ViewModel::pollStep(std::uint64_t task, int refreshes) {
    // A stopped or replaced task ends here without touching isPolling: stopPolling has already
    // cleared it, and a successor owns it.
    if (task != pollTask_) return;
    refreshSilently(task, refreshes);
}

void EC2ViewModel::refreshSilently(std::uint64_t task, int refreshes) {
    // Taken before the request, since the rows are replaced when the answer comes: comparing these
    // ids with the new states shows which instances have settled in between.
    QStringList snapshot = transitionalIds();
    const std::shared_ptr<PollTask> context = pollContext_;
    const std::uint64_t generation = loadGeneration_;
    runAsync(
        this,
        [service = ec2Service_, cancelled = pollCancelled_, p = utf8(context->profile), r = utf8(context->region),
         prepare = preparer()] {
            LoadResult result;
            // A cancelled poll leaves the service as it is: it may serve the new profile already.
            if (cancelled && cancelled->isCancelled()) return result;
            // Cancelled while it runs, the listing sends no further page.
            std::optional<CancellationScope> scope;
            if (cancelled) scope.emplace(*cancelled);
            // The service is shared with load, so this replaces the client for everyone who uses
            // it. That is why the cancellation is checked first.
            service->resetConfiguration();
            auto ec2 = service->configure(p, r);
            std::vector<EC2Instance> instances = ec2->describeInstances();
            // Set as soon as the instances are there; a failure of the status request below does
            // not take it back.
            result.listed = true;
            try {
                mergeStatuses(instances, ec2->describeInstanceStatus());
            } catch (...) {
                // The list shows without statuses until the next load or refresh.
            }
            result.instances = prepare(std::move(instances));
            return result;
        },
        [this, task, refreshes, snapshot = std::move(snapshot), context, generation](AsyncResult<LoadResult> result) {
            if (task != pollTask_) return;  // cancelled meanwhile: publish nothing
            // The screen shows another profile or region now: the poll ends without publishing
            // rows or setting another timer.
            if (!isCurrentContext(context->profile, context->region)) {
                finishPoll(task);
                return;
            }
            // A load started after this refresh holds the newer list; the refresh only counts.
            if (result.ok() && result.value().listed && generation == loadGeneration_) {
                setPreparedItems(std::move(result.value().instances));
                // Has to come after the new rows are in place, because it looks up the old ids in
                // the current list.
                announceTransitions(snapshot);
                emit pollRefreshed();
            }
            // A failed or outdated refresh counts too, so the poll ends after kMaxPollRefreshes
            // answers even if none brought a list. The first step starts with 0, which makes done
            // 1 here.
            const int done = refreshes + 1;
            if (!hasTransitionalInstances() || done >= kMaxPollRefreshes) {
                finishPoll(task);
                return;
            }
            scheduler_(kPollInterval, this, [this, task, done] { pollStep(task, done); });
        });
}

void EC2ViewModel::finishPoll(std::uint64_t task) {
    if (task != pollTask_) return;
    // Only the flag is cleared; the number and the token stay until the next start or stop. No
    // further step follows, as the callers return without setting a timer.
    setIsPolling(false);
}

void EC2ViewModel::setToastMessage(const std::optional<QString>& message) {
    // Setting the text that is already shown emits no signal, so a view that reacts to the signal
    // is not told of a repeat. Clearing the message first makes the same text count as new.
    if (toastMessage_ == message) return;
    toastMessage_ = message;
    emit toastMessageChanged();
}

QString EC2ViewModel::label(const EC2Instance& instance) {
    return qs(instance.name.empty() ? instance.instanceId : instance.name);
}

QString EC2ViewModel::transitionNotice(size_t settledCount) {
    return QString::number(settledCount) + QStringLiteral(" instances have finished transitioning");
}

// No settled instance gives an empty text, which announceTransitions takes as nothing to say. One
// entry of "web" and stopped gives "'web' is now stopped", and two entries give "2 instances have
// finished transitioning".
QString EC2ViewModel::transitionNotice(const std::vector<std::pair<std::string, EC2InstanceState>>& settled) {
    if (settled.empty()) return {};
    if (settled.size() > 1) return transitionNotice(settled.size());
    const QString name = QStringLiteral("'") + qs(settled.front().first) + QStringLiteral("'");
    switch (settled.front().second) {
    case EC2InstanceState::stopped:
        return name + QStringLiteral(" is now stopped");
    case EC2InstanceState::terminated:
        return name + QStringLiteral(" has been terminated");
    case EC2InstanceState::running:
        return name + QStringLiteral(" is now running");
    default:
        return name + QStringLiteral(" is now ") + qs(displayName(settled.front().second)).toLower();
    }
}

QStringList EC2ViewModel::transitionalIds() const {
    QStringList ids;
    const RowIdIndex& index = idIndex();
    for (size_t row = 0; row < items().size(); ++row) {
        // An id that occurs in several rows is taken once, so that one instance is not announced
        // as two.
        if (isTransitional(items()[row].state) && !index.isRepeat(row)) ids.append(index.idAt(row));
    }
    return ids;
}

void EC2ViewModel::announceTransitions(const QStringList& wereTransitional) {
    // Only the number of settled instances counts, and for a single one its label and state.
    std::vector<std::pair<std::string, EC2InstanceState>> settled;
    size_t count = 0;
    for (const int row : idIndex().findAll(wereTransitional)) {
        // An instance that has left the list has no state to report and is not counted as settled.
        if (row < 0) continue;
        const EC2Instance& now = items()[static_cast<size_t>(row)];
        if (isTransitional(now.state)) continue;
        // The label is made for the first settled instance alone. With three settled, `settled`
        // has one entry while count is 3, so the text for one instance is made below and then
        // replaced by the text with the number.
        if (++count == 1) settled.emplace_back(utf8(label(now)), now.state);
    }
    QString notice = transitionNotice(settled);
    if (count > 1) notice = transitionNotice(count);
    if (!notice.isEmpty()) setToastMessage(notice);
}

// ---------------------------------------------------------------- actions

void EC2ViewModel::runInstanceAction(std::function<void(const EC2Service&)> send, ActionDone<void> done, bool pollAfterwards) {
    // Remembered at the call, because the screen may show another context by the time the action
    // ends; an action that succeeded there must not start a poll here.
    const QString profile = contextProfile();
    const QString region = contextRegion();
    performAction(
        // The action goes to the account and region on screen, never to a client that another
        // screen state left behind.
        [service = inContext(ec2Service_), send = std::move(send)] { send(*service()); },
        [this, done = std::move(done), pollAfterwards, profile, region](AsyncResult<void> result) {
            // Polling starts before `done` runs, so a caller that reads the polling flag there
            // already sees the new poll. Before the first load the context check passes, but
            // startPollingIfNeeded then leaves polling off.
            if (result.ok() && pollAfterwards && isCurrentContext(profile, region)) startPollingIfNeeded();
            if (done) done(std::move(result));
        });
}

void EC2ViewModel::startSelectedInstances(const QStringList& ids, ActionDone<void> done) {
    runInstanceAction([ids = toStd(ids)](const EC2Service& service) { service.startInstances(ids); }, std::move(done), true);
}

void EC2ViewModel::stopSelectedInstances(const QStringList& ids, ActionDone<void> done) {
    runInstanceAction([ids = toStd(ids)](const EC2Service& service) { service.stopInstances(ids); }, std::move(done), true);
}

void EC2ViewModel::terminateSelectedInstances(const QStringList& ids, ActionDone<void> done) {
    runInstanceAction([ids = toStd(ids)](const EC2Service& service) { service.terminateInstances(ids); }, std::move(done),
                      true);
}

void EC2ViewModel::startInstance(const QString& instanceId, ActionDone<void> done) {
    startSelectedInstances({instanceId}, std::move(done));
}

void EC2ViewModel::stopInstance(const QString& instanceId, ActionDone<void> done) {
    stopSelectedInstances({instanceId}, std::move(done));
}

void EC2ViewModel::rebootInstance(const QString& instanceId, ActionDone<void> done) {
    // A poll follows here as well, but it ends after the first refresh when that shows no instance
    // in transition.
    runInstanceAction([id = utf8(instanceId)](const EC2Service& service) { service.rebootInstances({id}); }, std::move(done),
                      true);
}

void EC2ViewModel::terminateInstance(const QString& instanceId, ActionDone<void> done) {
    terminateSelectedInstances({instanceId}, std::move(done));
}

void EC2ViewModel::modifyInstanceType(const QString& instanceId, const QString& instanceType, bool stopFirst,
                                      bool startAfterwards, ActionDone<void> done) {
    runInstanceAction(
        [id = utf8(instanceId), type = utf8(instanceType), stopFirst, startAfterwards,
         waiter = Waiter({kStopWaitInterval, kMaxStopWaitAttempts}, waits_, sleeper_)](const EC2Service& service) {
            // EC2 changes the type of a stopped instance only, hence the order stop, wait, change,
            // start. The steps share one job, and an error in one skips the rest: if the change is
            // refused after the stop, no start is sent and `done` gets the error.
            if (stopFirst) {
                service.stopInstances({id});
                // After the last look the change is tried anyway: AWS says whether it can be made.
                service.waitForInstanceState(id, EC2InstanceState::stopped, waiter);
            }
            service.modifyInstanceType(id, type);
            if (startAfterwards) service.startInstances({id});
        },
        std::move(done), true);
}

void EC2ViewModel::setConsoleOutput(const std::optional<QString>& output) { consoleOutput_.setValue(output); }

void EC2ViewModel::loadConsoleOutput(const QString& instanceId, ActionDone<QString> done) {
    consoleOutput_.fetch(
        [service = inContext(ec2Service_), id = utf8(instanceId)] {
            // An instance without output gives an empty text instead of no value, so the stored
            // optional is set once the fetch has succeeded.
            return std::optional<QString>(qs(service()->getConsoleOutput(id).value_or(std::string())));
        },
        [done = std::move(done)](AsyncResult<std::optional<QString>> result) {
            if (!done) return;
            done(result.ok() ? AsyncResult<QString>::success(result.value().value_or(QString()))
                             : AsyncResult<QString>::failure(result.error()));
        });
}

void EC2ViewModel::createImage(const QString& instanceId, const QString& name, const std::optional<QString>& description,
                               bool noReboot, ActionDone<void> done) {
    // No description stays distinct from an empty one all the way to the service call.
    std::optional<std::string> text;
    if (description) text = utf8(*description);
    runInstanceAction(
        [id = utf8(instanceId), n = utf8(name), text, noReboot](const EC2Service& service) {
            service.createImage(id, n, text, noReboot);
        },
        std::move(done), false);
}

// ---------------------------------------------------------------- termination protection, tags

void EC2ViewModel::loadTerminationProtection(const QString& instanceId, ActionDone<bool> done) {
    terminationProtection_.fetch(
        [service = inContext(ec2Service_), id = utf8(instanceId)] {
            return std::optional<bool>(service()->getTerminationProtection(id));
        },
        [done = std::move(done)](AsyncResult<std::optional<bool>> result) {
            if (!done) return;
            // The fetch keeps an optional, where no value means not known yet; the caller gets a
            // plain bool or the error.
            done(result.ok() ? AsyncResult<bool>::success(result.value().value_or(false))
                             : AsyncResult<bool>::failure(result.error()));
        });
}

void EC2ViewModel::setTerminationProtection(const QString& instanceId, bool enabled, ActionDone<void> done) {
    runInstanceAction(
        [id = utf8(instanceId), enabled](const EC2Service& service) { service.setTerminationProtection(id, enabled); },
        [this, enabled, done = std::move(done), profile = contextProfile(), region = contextRegion()](
            AsyncResult<void> result) {
            // A read that was under way would bring the old value: setValue drops it.
            if (result.ok() && isCurrentContext(profile, region)) terminationProtection_.setValue(enabled);
            if (done) done(std::move(result));
        },
        false);
}

void EC2ViewModel::addTag(const QString& instanceId, const QString& key, const QString& value, ActionDone<void> done) {
    // Two lambdas carry the change: one sends it to EC2, the other repeats it on the tags of the
    // loaded row. Adding an existing key overwrites its value in the row.
    editTags(instanceId, [k = utf8(key), v = utf8(value)](const EC2Service& service, const std::string& id) {
        service.createTags({id}, {EC2Service::TagPair{k, v}});
    }, [k = utf8(key), v = utf8(value)](TagMap& tags) { tags[k] = v; }, std::move(done));
}

void EC2ViewModel::deleteTag(const QString& instanceId, const QString& key, ActionDone<void> done) {
    editTags(instanceId, [k = utf8(key)](const EC2Service& service, const std::string& id) {
        service.deleteTags({id}, {k});
    }, [k = utf8(key)](TagMap& tags) { tags.erase(k); }, std::move(done));
}

void EC2ViewModel::editTags(const QString& instanceId, std::function<void(const EC2Service&, const std::string&)> send,
                            std::function<void(TagMap&)> edit, ActionDone<void> done) {
    // The row is edited after the request has succeeded, so a refused change leaves the shown tags
    // as they were. This saves a reload, and as no instance state changes, no poll is started.
    runInstanceAction(
        [id = utf8(instanceId), send = std::move(send)](const EC2Service& service) { send(service, id); },
        [this, instanceId, edit = std::move(edit), done = std::move(done), profile = contextProfile(),
         region = contextRegion()](AsyncResult<void> result) {
            if (result.ok() && isCurrentContext(profile, region))
                editItem(instanceId, [&](EC2Instance& instance) { edit(instance.tags); });
            if (done) done(std::move(result));
        },
        false);
}

// ---------------------------------------------------------------- security-group rules

void EC2ViewModel::loadSecurityGroupRules(const QStringList& groupIds) {
    // The groups are asked one after another and their rules joined in that order. An error for
    // one group fails the whole fetch, so a partial set of rules is never taken for the complete
    // one.
    securityGroupRules_.fetch([service = inContext(ec2Service_), ids = toStd(groupIds)] {
        auto ec2 = service();
        std::vector<SecurityGroupRule> rules;
        for (const std::string& id : ids) {
            std::vector<SecurityGroupRule> more = ec2->describeSecurityGroupRules(id);
            rules.insert(rules.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
        }
        return rules;
    });
}

std::vector<SecurityGroupRule> EC2ViewModel::inboundRules() const {
    // Both directions are picked from the one fetched list, so switching between inbound and
    // outbound sends no new request.
    return rulesOfDirection(securityGroupRules(), false);
}

std::vector<SecurityGroupRule> EC2ViewModel::outboundRules() const {
    return rulesOfDirection(securityGroupRules(), true);
}

// ---------------------------------------------------------------- metrics

MetricsPanel::Dimensions EC2ViewModel::metricsSubject(const QString& instanceId) {
    return {{"InstanceId", utf8(instanceId)}};
}

void EC2ViewModel::loadMetrics(const QString& instanceId, long long durationSeconds, long long periodSeconds,
                               ActionDone<void> done) {
    metrics_.load(
        metricsSubject(instanceId), durationSeconds, periodSeconds,
        cloudWatchFetcher(inContext(cloudWatchService_)),
        std::move(done));
}

// ---------------------------------------------------------------- launch

void EC2ViewModel::loadLaunchData(ActionDone<void> done) {
    launchData_.fetch(
        [service = inContext(ec2Service_), previous = launchData_.value()] {
            // Starts from the lists already held, so a part that fails keeps its previous content.
            // If key pairs arrive and security groups fail, the key pairs are new, the other four
            // lists stay as before, and the error is that of the groups.
            PartialValue<LaunchData> result{previous, nullptr};
            try {
                auto ec2 = service();
                // The async policy starts each request on its own thread at once, so the five
                // overlap instead of adding up their times. Each lambda copies ec2 and thereby
                // holds the client itself.
                auto keyPairs = std::async(std::launch::async, [ec2] { return ec2->describeKeyPairs(); });
                auto groups = std::async(std::launch::async, [ec2] { return ec2->describeSecurityGroups(); });
                auto subnets = std::async(std::launch::async, [ec2] { return ec2->describeSubnets(); });
                auto vpcs = std::async(std::launch::async, [ec2] { return ec2->describeVpcs(); });
                auto images = std::async(std::launch::async, [ec2] { return ec2->describeImages(); });
                // Stored in this order; after the first failure the others only end.
                take(keyPairs, result.value.keyPairs, result.error);
                take(groups, result.value.securityGroups, result.error);
                take(subnets, result.value.subnets, result.error);
                take(vpcs, result.value.vpcs, result.error);
                take(images, result.value.images, result.error);
            } catch (...) {
                // Reached when the client cannot be made or a thread cannot be started; errors of
                // the requests themselves are collected by take. Futures already created wait in
                // their destructors, so no request outlives the job.
                result.error = std::current_exception();
            }
            return result;
        },
        [done = std::move(done)](AsyncResult<LaunchData> result) {
            if (done) done(withoutValue(result));
        });
}

void EC2ViewModel::searchAMIs(const AMIQuery& query, ActionDone<std::vector<AMI>> done) {
    searchedAMIs_.fetch(
        [service = inContext(ec2Service_), query] {
            auto ec2 = service();
            // For own images the owners and the name pattern of the query are not used.
            if (query.ownImages) return ec2->describeImages();
            return ec2->describeImagesFiltered(query.owners, query.namePattern);
        },
        std::move(done));
}

void EC2ViewModel::launchInstances(const RunInstancesParams& params, ActionDone<std::vector<std::string>> done) {
    performAction([service = inContext(ec2Service_), params] { return service()->runInstances(params); },
                  [this, profile = contextProfile(), region = contextRegion(),
                   done = std::move(done)](AsyncResult<std::vector<std::string>> result) {
                      // The new instances are not among the rows yet; the first refresh of the
                      // poll brings them in. Without a loaded list there is nothing to follow, and
                      // `done` is still called with the new ids.
                      if (result.ok() && hasLoaded_ && isCurrentContext(profile, region)) startPollingIfNeeded();
                      if (done) done(std::move(result));
                  });
}

// ---------------------------------------------------------------- Elastic IPs

void EC2ViewModel::loadElasticIPs(ActionDone<void> done) {
    elasticIPs_.fetch([service = inContext(ec2Service_)] { return service()->describeAddresses(); },
        [done = std::move(done)](AsyncResult<std::vector<ElasticIP>> result) {
            if (done) done(withoutValue(result));
        });
}

void EC2ViewModel::associateElasticIP(const QString& allocationId, const QString& instanceId,
                                      ActionDone<std::string> done) {
    const QString profile = contextProfile();
    const QString region = contextRegion();
    performAction(
        [service = inContext(ec2Service_), allocation = utf8(allocationId), id = utf8(instanceId)] {
            return service()->associateAddress(allocation, id);
        },
        [this, profile, region, done = std::move(done)](AsyncResult<std::string> result) {
            // The address shown in the row comes from EC2, so the row is not edited here; the
            // poll's first refresh fetches it.
            if (result.ok() && isCurrentContext(profile, region)) startPollingIfNeeded();
            if (done) done(std::move(result));
        });
}

// ---------------------------------------------------------------- export

QString EC2ViewModel::exportCSV() const { return qs(ec2InstancesCSV(filteredInstances())); }

std::optional<QByteArray> EC2ViewModel::exportJSON() const {
    // Exports the rows that pass the current filters and search, as the CSV export does. No value
    // means that the JSON could not be made, which differs from an export of zero rows.
    const auto json = ec2InstancesJSON(filteredInstances());
    if (!json) return std::nullopt;
    return QByteArray::fromStdString(*json);
}

}  // namespace pelko

#include "moc_EC2ViewModel.cpp"
