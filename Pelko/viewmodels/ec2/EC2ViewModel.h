#pragma once
// The state of the EC2 instance screen and of everything opened from it: the instance table with
// its search and filter bar, the bottom tabs, the detail view with its action buttons and every
// sheet (launch, change type, create image, console output, associate Elastic IP). One object per
// screen; it owns the screen's EC2Service and CloudWatchService, and every AWS call of the screen
// goes through it. The views only present its state and call its operations.
//
// Outcomes: every operation that a sheet or a button waits for hands its own outcome to its caller
// through `done` (AsyncResult<R>, on the main thread). errorMessage is for the banner only; other
// operations write it concurrently, so no caller decides anything by reading it. The secondary
// fetches (termination protection, rules, metrics, launch data, image search, Elastic IPs, console
// output) are SideFetches: each keeps only its newest request (one superseded by a newer call of the
// same operation reports nothing), and a change of profile or region empties them.
//
// Profile and region: loads and the polling refresh build a new client for the profile and region
// they are given. Every other operation (actions, secondary fetches, the launch) first configures
// the service for the screen's current profile and region (those of the newest load, which the
// screen starts as soon as the toolbar changes), so it always reaches the account and region on
// screen; before the first load it fails with "not configured". Answers that arrive after the
// profile or region changed, or after a newer load started, are dropped.
//
// Polling: after an action that changes instance states (and after the first load when an instance
// is transitional) the list is refreshed silently every 5 seconds until nothing is pending,
// stopping or shutting down, at most 24 times. Instances that settle are announced in
// toastMessage. The delays go through an injectable scheduler so tests drive the loop themselves.

#include "Pelko/models/ec2/AMI.h"
#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/models/ec2/ElasticIP.h"
#include "Pelko/models/ec2/KeyPair.h"
#include "Pelko/models/ec2/SecurityGroup.h"
#include "Pelko/models/ec2/SecurityGroupRule.h"
#include "Pelko/models/vpc/VPC.h"
#include "Pelko/models/vpc/VPCSubnet.h"
#include "Pelko/services/CloudWatchService.h"
#include "Pelko/services/EC2Service.h"
#include "Pelko/services/RunInstancesParams.h"
#include "Pelko/services/Waiter.h"
#include "Pelko/viewmodels/ec2/EC2FilterChoices.h"
#include "Pelko/viewmodels/shared/ListViewModel.h"
#include "Pelko/viewmodels/shared/MetricsPanel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelko {

// What the launch form's image search asks for: the account's own images, or the available public
// images of these owners whose name matches the pattern (such as "al2023-ami-*").
struct AMIQuery {
    bool ownImages = false;
    std::vector<std::string> owners;
    std::string namePattern;

    bool operator==(const AMIQuery&) const = default;
};

class EC2ViewModel : public ListViewModel<EC2Instance> {
    Q_OBJECT
public:
    // Runs `fire` on the main thread after `delay`, unless `context` is gone by then. The default
    // uses a single-shot QTimer; tests install one that keeps the calls and fires them on demand.
    using Scheduler = std::function<void(std::chrono::milliseconds delay, QObject* context, std::function<void()> fire)>;
    // Blocks the calling worker thread (the type change's wait for the stop). None, the default:
    // the real wait, which ends early when the view model goes. Tests install their own.
    using Sleeper = Waiter::Sleeper;

    static constexpr std::chrono::milliseconds kPollInterval{5000};
    static constexpr int kMaxPollRefreshes = 24;
    static constexpr std::chrono::milliseconds kStopWaitInterval{3000};
    static constexpr int kMaxStopWaitAttempts = 60;

    explicit EC2ViewModel(QObject* parent = nullptr);
    ~EC2ViewModel() override;

    void setScheduler(Scheduler scheduler);
    void setSleeper(Sleeper sleeper);

    // The service objects (for tests and the end-to-end checks; views never call them).
    const std::shared_ptr<EC2Service>& ec2Service() const { return ec2Service_; }
    const std::shared_ptr<CloudWatchService>& cloudWatchService() const { return cloudWatchService_; }

    // ---- Instances, loading.

    const std::vector<EC2Instance>& instances() const { return items(); }
    // A list made ready on a worker thread, as the base prepares one, with its filter choices
    // (made from those of the rows current when the load started and the changed rows alone).
    struct PreparedItems : ListViewModel<EC2Instance>::PreparedItems {
        std::shared_ptr<const EC2FilterChoices> choices;
        std::shared_ptr<const EC2FilterChoices> baseChoices;
    };
    using Preparer = std::function<PreparedItems(Items)>;
    Preparer preparer() const;
    void setPreparedItems(PreparedItems prepared);
    // Lists every instance and merges their status checks; publishes the list with its statuses.
    // A failure empties the list and shows access denial or the error's text. `finished` runs once
    // at the end (also when a newer load or a change of profile or region dropped the answer).
    void load(const QString& profile, const QString& region, Finished finished = {}) override;
    QString notConfiguredText() const override;
    // The profile and region of the newest load (none before the first one).
    std::optional<QString> currentProfile() const;
    std::optional<QString> currentRegion() const;

    // ---- Selection. selectedIds() (the base) holds the table's multi-selection.

    // The instance when exactly one id is selected and it names a loaded instance.
    const EC2Instance* selectedInstance() const;
    // The loaded instances whose ids are selected, in list order.
    std::vector<EC2Instance> selectedInstances() const;

    // ---- Filters and search (searchText(), hasActiveFilters(), clearFilters() and filtersChanged
    // are the base's).

    const std::optional<EC2InstanceState>& filterState() const { return *filterState_; }
    void setFilterState(const std::optional<EC2InstanceState>& state) { filterState_.set(state); }
    const std::optional<QString>& filterVpcId() const { return *filterVpcId_; }
    void setFilterVpcId(const std::optional<QString>& vpcId) { filterVpcId_.set(vpcId); }
    // A security-group name (not an id).
    const std::optional<QString>& filterSecurityGroup() const { return *filterSecurityGroup_; }
    void setFilterSecurityGroup(const std::optional<QString>& groupName) { filterSecurityGroup_.set(groupName); }
    const QString& filterTagKey() const { return *filterTagKey_; }
    void setFilterTagKey(const QString& key) { filterTagKey_.set(key); }
    const QString& filterTagValue() const { return *filterTagValue_; }
    void setFilterTagValue(const QString& value) { filterTagValue_.set(value); }

    // Whether the instance passes the five filters.
    bool matchesFilters(const EC2Instance& instance) const override;
    // The instances that filters and search leave, in list order.
    std::vector<EC2Instance> filteredInstances() const { return filteredItems(); }
    // The choices of the filter bar, from all loaded instances, distinct and sorted
    // (EC2FilterChoices.h): made with each list on the worker that prepares it, a refresh counting
    // only its changed rows. The same object for as long as no choice comes or goes.
    using FilterOptions = EC2FilterOptions;
    std::shared_ptr<const FilterOptions> filterChoices() const;
    const FilterOptions& filterOptions() const { return *filterChoices(); }
    const std::vector<EC2InstanceState>& filterStateOptions() const { return filterOptions().states; }
    // The same as texts (for tests; the screen reads filterChoices()).
    QStringList filterVpcOptions() const;
    QStringList filterSecurityGroupOptions() const;

    // ---- Polling and notices.

    bool hasTransitionalInstances() const;
    static bool isTransitional(EC2InstanceState state);
    bool isPolling() const { return isPolling_; }
    // Cancels a running poll; then, when a load has run, starts a new one for its profile and region.
    void startPollingIfNeeded();
    void stopPolling();
    // The notice about instances that settled; the screen clears it 3 seconds after showing it.
    const std::optional<QString>& toastMessage() const { return toastMessage_; }
    void setToastMessage(const std::optional<QString>& message);
    // The ids of the instances that are transitional now (before a refresh), each once.
    QStringList transitionalIds() const;
    // The notice for the instances whose ids are in `wereTransitional` (transitionalIds() before
    // the refresh) and are settled in the current list; leaves the notice as it is when none settled.
    void announceTransitions(const QStringList& wereTransitional);
    // The notice text for settled instances (label, new state); empty for none.
    static QString transitionNotice(const std::vector<std::pair<std::string, EC2InstanceState>>& settled);
    // The notice for several settled instances.
    static QString transitionNotice(size_t settledCount);
    // The name, or the id when the name is empty.
    static QString label(const EC2Instance& instance);

    // ---- Batch actions (the ids go into one request each).

    void startSelectedInstances(const QStringList& ids, ActionDone<void> done = {});
    void stopSelectedInstances(const QStringList& ids, ActionDone<void> done = {});
    void terminateSelectedInstances(const QStringList& ids, ActionDone<void> done = {});

    // ---- Single-instance actions. Each starts polling after success.

    void startInstance(const QString& instanceId, ActionDone<void> done = {});
    void stopInstance(const QString& instanceId, ActionDone<void> done = {});
    void rebootInstance(const QString& instanceId, ActionDone<void> done = {});
    void terminateInstance(const QString& instanceId, ActionDone<void> done = {});
    // With `stopFirst`: StopInstances, then wait (3 s sleeps, at most 60 looks) until the instance is
    // stopped; then ModifyInstanceAttribute; with `startAfterwards` StartInstances. The first
    // failure ends the sequence.
    void modifyInstanceType(const QString& instanceId, const QString& instanceType, bool stopFirst,
                            bool startAfterwards, ActionDone<void> done = {});
    // GetConsoleOutput into consoleOutput (empty text when AWS has none or it is not readable).
    void loadConsoleOutput(const QString& instanceId, ActionDone<QString> done = {});
    const std::optional<QString>& consoleOutput() const { return consoleOutput_.value(); }
    void setConsoleOutput(const std::optional<QString>& output);
    bool isLoadingConsoleOutput() const { return consoleOutput_.isLoading(); }
    const SideFetchBase& consoleOutputFetch() const { return consoleOutput_; }
    // CreateImage; the new image's id is not reported by the service, so the outcome is void.
    void createImage(const QString& instanceId, const QString& name, const std::optional<QString>& description,
                     bool noReboot, ActionDone<void> done = {});

    // ---- Termination protection and tags (detail view).

    // DescribeInstanceAttribute disableApiTermination of one instance, into terminationProtection
    // (none until read; an answer for an instance that is no longer the one asked last is dropped).
    void loadTerminationProtection(const QString& instanceId, ActionDone<bool> done = {});
    // Takes the requested value once AWS accepted it.
    void setTerminationProtection(const QString& instanceId, bool enabled, ActionDone<void> done = {});
    const std::optional<bool>& terminationProtection() const { return terminationProtection_.value(); }
    bool isLoadingTerminationProtection() const { return terminationProtection_.isLoading(); }
    const SideFetchBase& terminationProtectionFetch() const { return terminationProtection_; }
    // CreateTags / DeleteTags; the loaded instance's tags change in place on success.
    void addTag(const QString& instanceId, const QString& key, const QString& value, ActionDone<void> done = {});
    void deleteTag(const QString& instanceId, const QString& key, ActionDone<void> done = {});

    // ---- Security-group rules (bottom tab). Failures show nothing: the list is just empty.

    void loadSecurityGroupRules(const QStringList& groupIds);
    const std::vector<SecurityGroupRule>& securityGroupRules() const { return securityGroupRules_.value(); }
    bool isLoadingSecurityGroupRules() const { return securityGroupRules_.isLoading(); }
    const SideFetchBase& securityGroupRulesFetch() const { return securityGroupRules_; }
    std::vector<SecurityGroupRule> inboundRules() const;
    std::vector<SecurityGroupRule> outboundRules() const;

    // ---- Metrics (bottom tab): average CPU, network in and network out of one instance over the
    // last `durationSeconds`, one point per `periodSeconds`, in the shared metrics panel. A failure
    // goes to errorMessage (and `done`); lists fetched before the failing one keep their new points.

    void loadMetrics(const QString& instanceId, long long durationSeconds, long long periodSeconds,
                     ActionDone<void> done = {});
    MetricsPanel& metrics() { return metrics_; }
    const MetricsPanel& metrics() const { return metrics_; }
    // The panel's dimensions for one instance.
    static MetricsPanel::Dimensions metricsSubject(const QString& instanceId);
    const std::vector<MetricDataPoint>& cpuDataPoints() const { return metrics_.points(0); }
    const std::vector<MetricDataPoint>& networkInDataPoints() const { return metrics_.points(1); }
    const std::vector<MetricDataPoint>& networkOutDataPoints() const { return metrics_.points(2); }
    bool isLoadingMetrics() const { return metrics_.isLoading(); }

    // ---- Launch (launch form).

    // The launch form's choices.
    struct LaunchData {
        std::vector<KeyPair> keyPairs;
        std::vector<SecurityGroup> securityGroups;
        std::vector<VPCSubnet> subnets;
        std::vector<VPC> vpcs;
        std::vector<AMI> images;
    };
    // Key pairs, security groups, subnets, VPCs and own images, stored in that order; at the first
    // failure the later lists keep what they held.
    void loadLaunchData(ActionDone<void> done = {});
    const std::vector<KeyPair>& availableKeyPairs() const { return launchData_.value().keyPairs; }
    const std::vector<SecurityGroup>& availableSecurityGroups() const { return launchData_.value().securityGroups; }
    const std::vector<VPCSubnet>& availableSubnets() const { return launchData_.value().subnets; }
    const std::vector<VPC>& availableVPCs() const { return launchData_.value().vpcs; }
    const std::vector<AMI>& availableAMIs() const { return launchData_.value().images; }
    bool isLoadingLaunchData() const { return launchData_.isLoading(); }
    const SideFetchBase& launchDataFetch() const { return launchData_; }
    // Empties searchedAMIs, then fills it with the images of the query (only the newest search's
    // answer is kept).
    void searchAMIs(const AMIQuery& query, ActionDone<std::vector<AMI>> done = {});
    const std::vector<AMI>& searchedAMIs() const { return searchedAMIs_.value(); }
    bool isSearchingAMIs() const { return searchedAMIs_.isLoading(); }
    const SideFetchBase& amiSearchFetch() const { return searchedAMIs_; }
    // RunInstances; the outcome carries the new instance ids. Starts polling after success.
    void launchInstances(const RunInstancesParams& params, ActionDone<std::vector<std::string>> done = {});

    // ---- Elastic IPs (association sheet).

    void loadElasticIPs(ActionDone<void> done = {});
    const std::vector<ElasticIP>& availableElasticIPs() const { return elasticIPs_.value(); }
    bool isLoadingElasticIPs() const { return elasticIPs_.isLoading(); }
    const SideFetchBase& elasticIPsFetch() const { return elasticIPs_; }
    // AssociateAddress; the outcome carries the association id. Starts polling after success.
    void associateElasticIP(const QString& allocationId, const QString& instanceId,
                            ActionDone<std::string> done = {});

    // ---- Export (the rows that filters and search leave, in list order; the screen passes the
    // table's order to EC2InstanceExport itself).

    QString exportCSV() const;
    // None when serialisation fails.
    std::optional<QByteArray> exportJSON() const;

signals:
    void toastMessageChanged();
    void isPollingChanged();
    // A polling refresh has been applied (for tests and the screen's bookkeeping).
    void pollRefreshed();

protected:
    void clearForContextChange() override;

private:
    struct LoadResult;
    struct PollTask;

    void runInstanceAction(std::function<void(const EC2Service&)> send, ActionDone<void> done, bool pollAfterwards);
    // Sends a tag change for one instance; on success applies `edit` to the loaded instance's tags.
    void editTags(const QString& instanceId, std::function<void(const EC2Service&, const std::string&)> send,
                  std::function<void(TagMap&)> edit, ActionDone<void> done);
    void pollStep(std::uint64_t task, int refreshes);
    void refreshSilently(std::uint64_t task, int refreshes);
    void finishPoll(std::uint64_t task);
    void setIsPolling(bool value);
    bool isCurrentContext(const QString& profile, const QString& region) const;
    void setBool(bool& field, bool value, void (EC2ViewModel::*signal)());

    std::shared_ptr<EC2Service> ec2Service_;
    std::shared_ptr<CloudWatchService> cloudWatchService_;
    Scheduler scheduler_;
    Sleeper sleeper_;

    ListFilter<std::optional<EC2InstanceState>> filterState_{this};
    ListFilter<std::optional<QString>> filterVpcId_{this};
    ListFilter<std::optional<QString>> filterSecurityGroup_{this};
    ListFilter<QString> filterTagKey_{this};
    ListFilter<QString> filterTagValue_{this};
    // The filters as the models hold their texts, compared without converting them per row;
    // refreshed on every filtersChanged.
    std::optional<InternedText> filterVpcIdText_;
    std::optional<InternedText> filterSecurityGroupText_;
    std::string filterTagKeyUtf8_;
    std::string filterTagValueUtf8_;
    // The filtered fields of the loaded rows, a compact column each, made when a filter first reads
    // them and dropped with the rows (the tag values with their key): a filter change then reads a
    // few bytes per row instead of each whole record, which at 100,000 rows no processor cache
    // holds, so it costs as much per row at 100,000 as at 10,000.
    struct FilterColumns {
        std::vector<EC2InstanceState> states;
        std::vector<InternedText> vpcIds;
        bool hasTagValues = false;
        std::string tagKey;                     // whose values these are
        std::vector<char> tagValues;            // each row's value of that tag, one after another
        std::vector<std::uint32_t> tagValueEnds;
        std::vector<char> hasTag;               // per row: whether it has that tag
    };
    mutable FilterColumns columns_;
    // The filter choices of items() (none until first asked when the rows came without them), and
    // those a prepared list brought, taken when its itemsChanged is told.
    mutable std::shared_ptr<const EC2FilterChoices> choices_;
    std::shared_ptr<const EC2FilterChoices> arrivingChoices_;
    // The same test as matchesFilters on the record's own fields.
    bool recordMatchesFilters(const EC2Instance& instance) const;

    std::optional<QString> toastMessage_;
    bool isPolling_ = false;
    // The current polling task's number (0: none); a task whose number is no longer current ends.
    std::uint64_t pollTask_ = 0;
    std::uint64_t pollCounter_ = 0;
    std::optional<CancellationToken> pollCancelled_;
    std::shared_ptr<PollTask> pollContext_;
    // Bumped by every load: a refresh that started before the newest load drops its answer.
    std::uint64_t loadGeneration_ = 0;
    bool hasLoaded_ = false;

    // Ends the type change's wait when the screen goes.
    CancellationToken waits_;

    // The secondary fetches: each keeps only its newest request, and a change of profile or region
    // empties them all.
    SideFetch<std::optional<QString>> consoleOutput_{this};
    SideFetch<std::optional<bool>> terminationProtection_{this, {.clearOnStart = true}};
    SideFetch<std::vector<SecurityGroupRule>> securityGroupRules_{this, {.clearOnFailure = true}};
    MetricsPanel metrics_;
    SideFetch<LaunchData> launchData_{this};
    SideFetch<std::vector<AMI>> searchedAMIs_{this, {.clearOnStart = true}};
    SideFetch<std::vector<ElasticIP>> elasticIPs_{this};
};

}  // namespace pelko
