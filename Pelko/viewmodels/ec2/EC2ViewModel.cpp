#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include "Pelko/viewmodels/ec2/EC2InstanceExport.h"
#include "Pelko/viewmodels/shared/ErrorHelpers.h"

#include <QSet>
#include <QTimer>

#include <algorithm>
#include <future>
#include <set>
#include <thread>
#include <string_view>
#include <unordered_set>

namespace pelko {

namespace {

std::vector<std::string> toStd(const QStringList& ids) {
    std::vector<std::string> result;
    result.reserve(static_cast<size_t>(ids.size()));
    for (const QString& id : ids) result.push_back(utf8(id));
    return result;
}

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

// The value of a future, or the error it ended with.
template <typename T>
std::optional<T> take(std::future<T>& future, std::exception_ptr& firstError) {
    if (firstError) {
        // An earlier fetch failed: wait for this one to end and drop what it brings.
        try {
            future.get();
        } catch (...) {
        }
        return std::nullopt;
    }
    try {
        return future.get();
    } catch (...) {
        firstError = std::current_exception();
        return std::nullopt;
    }
}

}  // namespace

struct EC2ViewModel::LoadResult {
    std::vector<EC2Instance> instances;
    bool listed = false;
};

struct EC2ViewModel::PollTask {
    QString profile;
    QString region;
};

EC2ViewModel::EC2ViewModel(QObject* parent)
    : ListViewModel([](const EC2Instance& instance) { return qs(instance.instanceId); }, parent),
      ec2Service_(std::make_shared<EC2Service>()),
      cloudWatchService_(std::make_shared<CloudWatchService>()),
      scheduler_([](std::chrono::milliseconds delay, QObject* context, std::function<void()> fire) {
          QTimer::singleShot(delay, context, std::move(fire));
      }),
      sleeper_([](std::chrono::milliseconds delay) { std::this_thread::sleep_for(delay); }),
      metrics_("AWS/EC2", {{QStringLiteral("CPU Utilization"), "CPUUtilization", MetricValueFormat::percent},
                           {QStringLiteral("Network In"), "NetworkIn", MetricValueFormat::kilobytes},
                           {QStringLiteral("Network Out"), "NetworkOut", MetricValueFormat::kilobytes}}) {
    metrics_.setFailureHandler([this](const std::exception_ptr& error) { setErrorMessage(userFacingMessage(error)); });
    connect(this, &ListViewModelBase::filtersChanged, this, [this] {
        const auto utf8Of = [](const std::optional<QString>& text) {
            return text ? std::optional<std::string>(utf8(*text)) : std::nullopt;
        };
        filterVpcIdUtf8_ = utf8Of(filterVpcId());
        filterSecurityGroupUtf8_ = utf8Of(filterSecurityGroup());
        filterTagKeyUtf8_ = utf8(filterTagKey());
        filterTagValueUtf8_ = utf8(filterTagValue());
    });
    connect(this, &ListViewModelBase::itemsChanged, this, [this] {
        searchTextsValid_ = false;
        searchTexts_.clear();
    });
}

EC2ViewModel::~EC2ViewModel() {
    if (pollCancelled_) *pollCancelled_ = true;
}

void EC2ViewModel::setScheduler(Scheduler scheduler) { scheduler_ = std::move(scheduler); }
void EC2ViewModel::setSleeper(Sleeper sleeper) { sleeper_ = std::move(sleeper); }

void EC2ViewModel::setBool(bool& field, bool value, void (EC2ViewModel::*signal)()) {
    if (field == value) return;
    field = value;
    (this->*signal)();
}

bool EC2ViewModel::isCurrentContext(const QString& profile, const QString& region) const {
    // Before the first load there is no context to compare with: the answer belongs to the
    // profile and region its caller gave.
    if (!hasLoaded_) return true;
    return contextProfile() == profile && contextRegion() == region;
}

// ---------------------------------------------------------------- loading

void EC2ViewModel::load(const QString& profile, const QString& region, Finished finished) {
    ++loadGeneration_;
    hasLoaded_ = true;
    startLoad(
        profile, region,
        [service = ec2Service_, p = utf8(profile), r = utf8(region)] {
            // Every load builds a new client, so changed credentials take effect on Refresh.
            service->resetConfiguration();
            auto ec2 = service->configure(p, r);
            std::vector<EC2Instance> instances = ec2->describeInstances();
            mergeStatuses(instances, ec2->describeInstanceStatus());
            return instances;
        },
        [this](std::vector<EC2Instance> instances) { setItems(std::move(instances)); }, std::move(finished));
}

std::optional<QString> EC2ViewModel::currentProfile() const {
    if (!hasLoaded_) return std::nullopt;
    return contextProfile();
}

std::optional<QString> EC2ViewModel::currentRegion() const {
    if (!hasLoaded_) return std::nullopt;
    return contextRegion();
}

void EC2ViewModel::clearForContextChange() {
    stopPolling();
    clearItems();
    terminationProtectionFetches_.invalidate();
    ruleFetches_.invalidate();
    amiSearches_.invalidate();
    if (terminationProtection_) {
        terminationProtection_.reset();
        emit terminationProtectionChanged();
    }
    setBool(isLoadingTerminationProtection_, false, &EC2ViewModel::isLoadingTerminationProtectionChanged);
    if (!securityGroupRules_.empty()) {
        securityGroupRules_.clear();
        emit securityGroupRulesChanged();
    }
    setBool(isLoadingSecurityGroupRules_, false, &EC2ViewModel::isLoadingSecurityGroupRulesChanged);
    metrics_.reset();
    setBool(isSearchingAMIs_, false, &EC2ViewModel::isSearchingAMIsChanged);
    setConsoleOutput(std::nullopt);
}

// ---------------------------------------------------------------- selection

const EC2Instance* EC2ViewModel::selectedInstance() const {
    if (selectedIds().size() != 1) return nullptr;
    return itemWithId(selectedIds().first());
}

std::vector<EC2Instance> EC2ViewModel::selectedInstances() const {
    std::vector<EC2Instance> result;
    if (selectedIds().isEmpty()) return result;
    const QSet<QString> ids(selectedIds().begin(), selectedIds().end());
    for (const EC2Instance& instance : items()) {
        if (ids.contains(qs(instance.instanceId))) result.push_back(instance);
    }
    return result;
}

// ---------------------------------------------------------------- filters and search

bool EC2ViewModel::matchesFilters(const EC2Instance& instance) const {
    if (filterState_.value() && instance.state != *filterState_.value()) return false;
    if (filterVpcIdUtf8_ && instance.vpcId != filterVpcIdUtf8_) return false;
    if (filterSecurityGroupUtf8_) {
        const bool inGroup = std::any_of(instance.securityGroups.begin(), instance.securityGroups.end(),
                                         [&](const auto& group) { return group.groupName == *filterSecurityGroupUtf8_; });
        if (!inGroup) return false;
    }
    if (!filterTagKeyUtf8_.empty()) {
        const auto it = instance.tags.find(filterTagKeyUtf8_);
        if (it == instance.tags.end()) return false;
        if (!filterTagValueUtf8_.empty() && it->second != filterTagValueUtf8_) return false;
    }
    return true;
}

void EC2ViewModel::ensureSearchTexts() const {
    if (searchTextsValid_) return;
    searchTexts_.clear();
    searchTexts_.reserve(items().size());
    for (const EC2Instance& instance : items()) {
        std::string text = instance.name;
        const auto add = [&text](std::string_view field) {
            text += '\0';
            text += field;
        };
        add(instance.instanceId);
        add(instance.instanceType);
        if (instance.publicIP) add(*instance.publicIP);
        if (instance.privateIP) add(*instance.privateIP);
        add(displayName(instance.state));
        searchTexts_.push_back(std::move(text));
    }
    searchTextsValid_ = true;
}

bool EC2ViewModel::matchesSearch(const EC2Instance& instance, const SearchNeedle& needle) const {
    // The rows the table filters are the loaded ones themselves (it shares the list): test their
    // prepared text. A needle holding the separator could match across fields, so it takes the
    // field-by-field way, as does an instance from elsewhere.
    const auto& all = items();
    if (!all.empty() && &instance >= all.data() && &instance < all.data() + all.size() &&
        !needle.lowerText().contains(QChar(0))) {
        ensureSearchTexts();
        return needle.matches(searchTexts_[static_cast<size_t>(&instance - all.data())]);
    }
    return needle.matches(instance.name) || needle.matches(instance.instanceId) ||
           needle.matches(instance.instanceType) || (instance.publicIP && needle.matches(*instance.publicIP)) ||
           (instance.privateIP && needle.matches(*instance.privateIP)) || needle.matches(displayName(instance.state));
}

std::vector<EC2InstanceState> EC2ViewModel::filterStateOptions() const {
    std::set<EC2InstanceState> states;
    for (const EC2Instance& instance : items()) states.insert(instance.state);
    std::vector<EC2InstanceState> result(states.begin(), states.end());
    std::sort(result.begin(), result.end(),
              [](EC2InstanceState a, EC2InstanceState b) { return displayName(a) < displayName(b); });
    return result;
}

namespace {
// The distinct texts `each` reports over the instances, in byte order: the options of a filter
// picker. Hashing views of the instances' own strings keeps a refresh of a large list quick.
template <typename Each>
QStringList distinctTexts(const std::vector<EC2Instance>& instances, Each each) {
    std::unordered_set<std::string_view> seen;
    for (const EC2Instance& instance : instances) each(instance, [&seen](const std::string& text) { seen.insert(text); });
    std::vector<std::string_view> sorted(seen.begin(), seen.end());
    std::sort(sorted.begin(), sorted.end());
    QStringList result;
    result.reserve(static_cast<qsizetype>(sorted.size()));
    for (std::string_view text : sorted) result << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return result;
}
}  // namespace

QStringList EC2ViewModel::filterVpcOptions() const {
    return distinctTexts(items(), [](const EC2Instance& instance, auto add) {
        if (instance.vpcId) add(*instance.vpcId);
    });
}

QStringList EC2ViewModel::filterSecurityGroupOptions() const {
    return distinctTexts(items(), [](const EC2Instance& instance, auto add) {
        for (const auto& group : instance.securityGroups) add(group.groupName);
    });
}

// ---------------------------------------------------------------- polling

bool EC2ViewModel::isTransitional(EC2InstanceState state) {
    return state == EC2InstanceState::pending || state == EC2InstanceState::stopping ||
           state == EC2InstanceState::shuttingDown;
}

bool EC2ViewModel::hasTransitionalInstances() const {
    return std::any_of(items().begin(), items().end(),
                       [](const EC2Instance& instance) { return isTransitional(instance.state); });
}

void EC2ViewModel::setIsPolling(bool value) { setBool(isPolling_, value, &EC2ViewModel::isPollingChanged); }

void EC2ViewModel::startPollingIfNeeded() {
    if (pollCancelled_) *pollCancelled_ = true;
    pollCancelled_.reset();
    if (!hasLoaded_) {
        pollTask_ = 0;
        setIsPolling(false);
        return;
    }
    pollTask_ = ++pollCounter_;
    pollCancelled_ = std::make_shared<std::atomic<bool>>(false);
    pollContext_ = std::make_shared<PollTask>(PollTask{contextProfile(), contextRegion()});
    setIsPolling(true);
    const std::uint64_t task = pollTask_;
    scheduler_(kPollInterval, this, [this, task] { pollStep(task, 0); });
}

void EC2ViewModel::stopPolling() {
    if (pollCancelled_) *pollCancelled_ = true;
    pollCancelled_.reset();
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
    std::map<std::string, EC2Instance> snapshot;
    for (const EC2Instance& instance : items()) {
        if (isTransitional(instance.state)) snapshot.emplace(instance.instanceId, instance);
    }
    const std::shared_ptr<PollTask> context = pollContext_;
    const std::uint64_t generation = loadGeneration_;
    runAsync(
        this,
        [service = ec2Service_, cancelled = pollCancelled_, p = utf8(context->profile), r = utf8(context->region)] {
            LoadResult result;
            // A cancelled poll leaves the service as it is: it may serve the new profile already.
            if (cancelled && *cancelled) return result;
            service->resetConfiguration();
            auto ec2 = service->configure(p, r);
            result.instances = ec2->describeInstances();
            result.listed = true;
            try {
                mergeStatuses(result.instances, ec2->describeInstanceStatus());
            } catch (...) {
                // The list shows without statuses until the next load or refresh.
            }
            return result;
        },
        [this, task, refreshes, snapshot = std::move(snapshot), context, generation](AsyncResult<LoadResult> result) {
            if (task != pollTask_) return;  // cancelled meanwhile: publish nothing
            if (!isCurrentContext(context->profile, context->region)) {
                finishPoll(task);
                return;
            }
            // A load started after this refresh holds the newer list; the refresh only counts.
            if (result.ok() && result.value().listed && generation == loadGeneration_) {
                setItems(std::move(result.value().instances));
                announceTransitions(snapshot);
                emit pollRefreshed();
            }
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
    setIsPolling(false);
}

void EC2ViewModel::setToastMessage(const std::optional<QString>& message) {
    if (toastMessage_ == message) return;
    toastMessage_ = message;
    emit toastMessageChanged();
}

QString EC2ViewModel::label(const EC2Instance& instance) {
    return qs(instance.name.empty() ? instance.instanceId : instance.name);
}

QString EC2ViewModel::transitionNotice(const std::vector<std::pair<std::string, EC2InstanceState>>& settled) {
    if (settled.empty()) return {};
    if (settled.size() > 1) return QString::number(settled.size()) + QStringLiteral(" instances have finished transitioning");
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

void EC2ViewModel::announceTransitions(const std::map<std::string, EC2Instance>& previous) {
    if (previous.empty()) return;
    std::unordered_set<std::string_view> waiting;
    waiting.reserve(previous.size());
    for (const auto& entry : previous) waiting.insert(entry.first);
    std::vector<std::pair<std::string, EC2InstanceState>> settled;
    for (const EC2Instance& now : items()) {
        if (isTransitional(now.state) || !waiting.erase(now.instanceId)) continue;
        settled.emplace_back(utf8(label(now)), now.state);
    }
    const QString notice = transitionNotice(settled);
    if (!notice.isEmpty()) setToastMessage(notice);
}

// ---------------------------------------------------------------- actions

void EC2ViewModel::runInstanceAction(std::function<void(const EC2Service&)> send, ActionDone<void> done, bool pollAfterwards) {
    const QString profile = contextProfile();
    const QString region = contextRegion();
    performAction(
        // The action goes to the account and region on screen, never to a client that another
        // screen state left behind.
        [service = inContext(ec2Service_), send = std::move(send)] { send(*service()); },
        [this, done = std::move(done), pollAfterwards, profile, region](AsyncResult<void> result) {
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
    runInstanceAction([id = utf8(instanceId)](const EC2Service& service) { service.rebootInstances({id}); }, std::move(done),
                      true);
}

void EC2ViewModel::terminateInstance(const QString& instanceId, ActionDone<void> done) {
    terminateSelectedInstances({instanceId}, std::move(done));
}

void EC2ViewModel::modifyInstanceType(const QString& instanceId, const QString& instanceType, bool stopFirst,
                                      bool startAfterwards, ActionDone<void> done) {
    runInstanceAction(
        [id = utf8(instanceId), type = utf8(instanceType), stopFirst, startAfterwards, sleep = sleeper_](const EC2Service& service) {
            if (stopFirst) {
                service.stopInstances({id});
                for (int attempt = 0; attempt < kMaxStopWaitAttempts; ++attempt) {
                    sleep(kStopWaitInterval);
                    const std::vector<EC2Instance> instances = service.describeInstances();
                    const auto it = std::find_if(instances.begin(), instances.end(),
                                                 [&](const EC2Instance& i) { return i.instanceId == id; });
                    if (it != instances.end() && it->state == EC2InstanceState::stopped) break;
                }
            }
            service.modifyInstanceType(id, type);
            if (startAfterwards) service.startInstances({id});
        },
        std::move(done), true);
}

void EC2ViewModel::setConsoleOutput(const std::optional<QString>& output) {
    if (consoleOutput_ == output) return;
    consoleOutput_ = output;
    emit consoleOutputChanged();
}

void EC2ViewModel::loadConsoleOutput(const QString& instanceId, ActionDone<QString> done) {
    setBool(isLoadingConsoleOutput_, true, &EC2ViewModel::isLoadingConsoleOutputChanged);
    const QString profile = contextProfile();
    const QString region = contextRegion();
    runAsync(
        this,
        [service = inContext(ec2Service_), id = utf8(instanceId)] {
            return qs(service()->getConsoleOutput(id).value_or(std::string()));
        },
        [this, done = std::move(done), profile, region](AsyncResult<QString> result) {
            if (isCurrentContext(profile, region)) {
                if (result.ok()) setConsoleOutput(result.value());
                else setErrorMessage(userFacingMessage(result.error()));
            }
            setBool(isLoadingConsoleOutput_, false, &EC2ViewModel::isLoadingConsoleOutputChanged);
            if (done) done(std::move(result));
        });
}

void EC2ViewModel::createImage(const QString& instanceId, const QString& name, const std::optional<QString>& description,
                               bool noReboot, ActionDone<void> done) {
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
    setBool(isLoadingTerminationProtection_, true, &EC2ViewModel::isLoadingTerminationProtectionChanged);
    if (terminationProtection_) {
        terminationProtection_.reset();
        emit terminationProtectionChanged();
    }
    runLatest(
        this, terminationProtectionFetches_,
        [service = inContext(ec2Service_), id = utf8(instanceId)] { return service()->getTerminationProtection(id); },
        [this, done = std::move(done)](AsyncResult<bool> result) {
            if (result.ok()) {
                terminationProtection_ = result.value();
                emit terminationProtectionChanged();
            }
            setBool(isLoadingTerminationProtection_, false, &EC2ViewModel::isLoadingTerminationProtectionChanged);
            if (done) done(std::move(result));
        });
}

void EC2ViewModel::setTerminationProtection(const QString& instanceId, bool enabled, ActionDone<void> done) {
    runInstanceAction(
        [id = utf8(instanceId), enabled](const EC2Service& service) { service.setTerminationProtection(id, enabled); },
        [this, enabled, done = std::move(done), profile = contextProfile(), region = contextRegion()](
            AsyncResult<void> result) {
            if (result.ok() && isCurrentContext(profile, region)) {
                // A read that was under way would bring the old value: it no longer counts.
                terminationProtectionFetches_.invalidate();
                setBool(isLoadingTerminationProtection_, false, &EC2ViewModel::isLoadingTerminationProtectionChanged);
                if (terminationProtection_ != enabled) {
                    terminationProtection_ = enabled;
                    emit terminationProtectionChanged();
                }
            }
            if (done) done(std::move(result));
        },
        false);
}

void EC2ViewModel::addTag(const QString& instanceId, const QString& key, const QString& value, ActionDone<void> done) {
    runInstanceAction(
        [id = utf8(instanceId), k = utf8(key), v = utf8(value)](const EC2Service& service) {
            service.createTags({id}, {EC2Service::TagPair{k, v}});
        },
        [this, id = utf8(instanceId), k = utf8(key), v = utf8(value), done = std::move(done), profile = contextProfile(),
         region = contextRegion()](AsyncResult<void> result) {
            if (result.ok() && isCurrentContext(profile, region) && itemWithId(qs(id)) != nullptr) {
                editItems([&](std::vector<EC2Instance>& instances) {
                    for (EC2Instance& instance : instances) {
                        if (instance.instanceId == id) {
                            instance.tags[k] = v;
                            break;
                        }
                    }
                });
            }
            if (done) done(std::move(result));
        },
        false);
}

void EC2ViewModel::deleteTag(const QString& instanceId, const QString& key, ActionDone<void> done) {
    runInstanceAction(
        [id = utf8(instanceId), k = utf8(key)](const EC2Service& service) { service.deleteTags({id}, {k}); },
        [this, id = utf8(instanceId), k = utf8(key), done = std::move(done), profile = contextProfile(),
         region = contextRegion()](AsyncResult<void> result) {
            if (result.ok() && isCurrentContext(profile, region) && itemWithId(qs(id)) != nullptr) {
                editItems([&](std::vector<EC2Instance>& instances) {
                    for (EC2Instance& instance : instances) {
                        if (instance.instanceId == id) {
                            instance.tags.erase(k);
                            break;
                        }
                    }
                });
            }
            if (done) done(std::move(result));
        },
        false);
}

// ---------------------------------------------------------------- security-group rules

void EC2ViewModel::loadSecurityGroupRules(const QStringList& groupIds, const QString& profile, const QString& region) {
    setBool(isLoadingSecurityGroupRules_, true, &EC2ViewModel::isLoadingSecurityGroupRulesChanged);
    runLatest(
        this, ruleFetches_,
        [service = ec2Service_, ids = toStd(groupIds), p = utf8(profile), r = utf8(region)] {
            auto ec2 = service->configure(p, r);
            std::vector<SecurityGroupRule> rules;
            for (const std::string& id : ids) {
                std::vector<SecurityGroupRule> more = ec2->describeSecurityGroupRules(id);
                rules.insert(rules.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
            }
            return rules;
        },
        [this, profile, region](AsyncResult<std::vector<SecurityGroupRule>> result) {
            if (!isCurrentContext(profile, region)) return;
            securityGroupRules_ = result.ok() ? result.takeValue() : std::vector<SecurityGroupRule>();
            emit securityGroupRulesChanged();
            setBool(isLoadingSecurityGroupRules_, false, &EC2ViewModel::isLoadingSecurityGroupRulesChanged);
        });
}

std::vector<SecurityGroupRule> EC2ViewModel::inboundRules() const {
    std::vector<SecurityGroupRule> result;
    std::copy_if(securityGroupRules_.begin(), securityGroupRules_.end(), std::back_inserter(result),
                 [](const SecurityGroupRule& rule) { return !rule.isEgress; });
    return result;
}

std::vector<SecurityGroupRule> EC2ViewModel::outboundRules() const {
    std::vector<SecurityGroupRule> result;
    std::copy_if(securityGroupRules_.begin(), securityGroupRules_.end(), std::back_inserter(result),
                 [](const SecurityGroupRule& rule) { return rule.isEgress; });
    return result;
}

// ---------------------------------------------------------------- metrics

MetricsPanel::Dimensions EC2ViewModel::metricsSubject(const QString& instanceId) {
    return {{"InstanceId", utf8(instanceId)}};
}

void EC2ViewModel::loadMetrics(const QString& instanceId, const QString& profile, const QString& region,
                               long long durationSeconds, long long periodSeconds, ActionDone<void> done) {
    metrics_.load(
        metricsSubject(instanceId), durationSeconds, periodSeconds,
        [service = cloudWatchService_, p = utf8(profile), r = utf8(region)](const MetricsPanel::Query& query) {
            return service->configure(p, r)->getMetricStatistics(query.nameSpace, query.metricName, query.dimensions,
                                                                 query.startTime, query.endTime, query.periodSeconds);
        },
        std::move(done));
}

// ---------------------------------------------------------------- launch

namespace {

struct LaunchLists {
    std::optional<std::vector<KeyPair>> keyPairs;
    std::optional<std::vector<SecurityGroup>> securityGroups;
    std::optional<std::vector<VPCSubnet>> subnets;
    std::optional<std::vector<VPC>> vpcs;
    std::optional<std::vector<AMI>> images;
    std::exception_ptr error;
};

}  // namespace

void EC2ViewModel::loadLaunchData(const QString& profile, const QString& region, ActionDone<void> done) {
    setBool(isLoadingLaunchData_, true, &EC2ViewModel::isLoadingLaunchDataChanged);
    runAsync(
        this,
        [service = ec2Service_, p = utf8(profile), r = utf8(region)] {
            LaunchLists lists;
            std::shared_ptr<const EC2Service> ec2;
            try {
                service->resetConfiguration();
                ec2 = service->configure(p, r);
            } catch (...) {
                lists.error = std::current_exception();
                return lists;
            }
            auto keyPairs = std::async(std::launch::async, [ec2] { return ec2->describeKeyPairs(); });
            auto groups = std::async(std::launch::async, [ec2] { return ec2->describeSecurityGroups(); });
            auto subnets = std::async(std::launch::async, [ec2] { return ec2->describeSubnets(); });
            auto vpcs = std::async(std::launch::async, [ec2] { return ec2->describeVpcs(); });
            auto images = std::async(std::launch::async, [ec2] { return ec2->describeImages(); });
            lists.keyPairs = take(keyPairs, lists.error);
            lists.securityGroups = take(groups, lists.error);
            lists.subnets = take(subnets, lists.error);
            lists.vpcs = take(vpcs, lists.error);
            lists.images = take(images, lists.error);
            return lists;
        },
        [this, profile, region, done = std::move(done)](AsyncResult<LaunchLists> result) {
            std::exception_ptr error = result.ok() ? result.value().error : result.error();
            if (isCurrentContext(profile, region)) {
                if (result.ok()) {
                    LaunchLists& lists = result.value();
                    if (lists.keyPairs) availableKeyPairs_ = std::move(*lists.keyPairs);
                    if (lists.securityGroups) availableSecurityGroups_ = std::move(*lists.securityGroups);
                    if (lists.subnets) availableSubnets_ = std::move(*lists.subnets);
                    if (lists.vpcs) availableVPCs_ = std::move(*lists.vpcs);
                    if (lists.images) availableAMIs_ = std::move(*lists.images);
                    emit launchDataChanged();
                }
                if (error) setErrorMessage(userFacingMessage(error));
            }
            setBool(isLoadingLaunchData_, false, &EC2ViewModel::isLoadingLaunchDataChanged);
            if (done) done(error ? AsyncResult<void>::failure(error) : AsyncResult<void>::success());
        });
}

void EC2ViewModel::searchAMIs(const AMIQuery& query, const QString& profile, const QString& region,
                              ActionDone<std::vector<AMI>> done) {
    setBool(isSearchingAMIs_, true, &EC2ViewModel::isSearchingAMIsChanged);
    searchedAMIs_.clear();
    emit searchedAMIsChanged();
    runLatest(
        this, amiSearches_,
        [service = ec2Service_, query, p = utf8(profile), r = utf8(region)] {
            service->resetConfiguration();
            auto ec2 = service->configure(p, r);
            if (query.ownImages) return ec2->describeImages();
            return ec2->describeImagesFiltered(query.owners, query.namePattern);
        },
        [this, profile, region, done = std::move(done)](AsyncResult<std::vector<AMI>> result) {
            if (isCurrentContext(profile, region)) {
                if (result.ok()) {
                    searchedAMIs_ = result.value();
                    emit searchedAMIsChanged();
                } else {
                    setErrorMessage(userFacingMessage(result.error()));
                }
            }
            setBool(isSearchingAMIs_, false, &EC2ViewModel::isSearchingAMIsChanged);
            if (done) done(std::move(result));
        });
}

void EC2ViewModel::launchInstances(const RunInstancesParams& params, const QString& profile, const QString& region,
                                   ActionDone<std::vector<std::string>> done) {
    performAction(
        [service = ec2Service_, params, p = utf8(profile), r = utf8(region)] {
            service->resetConfiguration();
            return service->configure(p, r)->runInstances(params);
        },
        [this, profile, region, done = std::move(done)](AsyncResult<std::vector<std::string>> result) {
            if (result.ok() && hasLoaded_ && isCurrentContext(profile, region)) startPollingIfNeeded();
            if (done) done(std::move(result));
        });
}

// ---------------------------------------------------------------- Elastic IPs

void EC2ViewModel::loadElasticIPs(const QString& profile, const QString& region, ActionDone<void> done) {
    setBool(isLoadingElasticIPs_, true, &EC2ViewModel::isLoadingElasticIPsChanged);
    runAsync(
        this,
        [service = ec2Service_, p = utf8(profile), r = utf8(region)] {
            service->resetConfiguration();
            return service->configure(p, r)->describeAddresses();
        },
        [this, profile, region, done = std::move(done)](AsyncResult<std::vector<ElasticIP>> result) {
            if (isCurrentContext(profile, region)) {
                if (result.ok()) {
                    availableElasticIPs_ = result.value();
                    emit availableElasticIPsChanged();
                } else {
                    setErrorMessage(userFacingMessage(result.error()));
                }
            }
            setBool(isLoadingElasticIPs_, false, &EC2ViewModel::isLoadingElasticIPsChanged);
            if (done) done(result.ok() ? AsyncResult<void>::success() : AsyncResult<void>::failure(result.error()));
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
            if (result.ok() && isCurrentContext(profile, region)) startPollingIfNeeded();
            if (done) done(std::move(result));
        });
}

// ---------------------------------------------------------------- export

QString EC2ViewModel::exportCSV() const { return qs(ec2InstancesCSV(filteredInstances())); }

std::optional<QByteArray> EC2ViewModel::exportJSON() const {
    const auto json = ec2InstancesJSON(filteredInstances());
    if (!json) return std::nullopt;
    return QByteArray::fromStdString(*json);
}

}  // namespace pelko
