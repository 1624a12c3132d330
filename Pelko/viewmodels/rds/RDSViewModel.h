#pragma once
// The state of the DB instance screen and of everything opened from it: the instances of one
// account and region with their search and selection, the instance actions (start, stop, reboot,
// snapshot, modify, delete, tags) and the creation of a new instance, the selected instance's
// metrics ("AWS/RDS") and log files, one log file's text, and the create form's choices (engine
// versions, DB subnet groups, EC2 security groups).
//
// Every load builds a new RDS client (resetConfiguration, then configure). Actions and the side
// loads run in the context of the newest load (inContext) and report their own outcome through
// `done`; before any load they fail with "RDS service is not configured. Please select a profile and
// region." and send nothing. A change of profile or region drops the rows, the selection, the
// metrics, the log files, the log text and the create options before the new load, and answers
// of the old context are dropped. Failures of the metrics, the log files and the log text show in
// the banner (errorMessage); the create form's lookups report nothing and leave their list empty.

#include "Pelko/models/ec2/SecurityGroup.h"
#include "Pelko/models/rds/RDSInstance.h"
#include "Pelko/services/CloudWatchService.h"
#include "Pelko/services/EC2Service.h"
#include "Pelko/services/RDSService.h"
#include "Pelko/viewmodels/rds/RDSResourceViewModel.h"
#include "Pelko/viewmodels/shared/MetricsPanel.h"
#include "Pelko/viewmodels/shared/SideFetch.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace pelko {

class RDSViewModel : public RDSResourceViewModel<RDSInstance> {
    Q_OBJECT
public:
    using EngineVersion = RDSService::EngineVersion;
    using CreateDBInstanceParams = RDSService::CreateDBInstanceParams;

    // A log file's text as far as it was downloaded.
    struct LogText {
        QString text;
        // The download stopped at kLogByteLimit while the file had more.
        bool truncated = false;
    };
    // Where a log download stops: a log that keeps growing while it is read would never end.
    static constexpr std::size_t kLogByteLimit = 50u * 1024u * 1024u;

    explicit RDSViewModel(QObject* parent = nullptr);
    ~RDSViewModel() override;

    const std::shared_ptr<CloudWatchService>& cloudWatchService() const { return cloudWatch_; }
    const std::shared_ptr<EC2Service>& ec2Service() const { return ec2_; }

    // ---- Instances.
    const std::vector<RDSInstance>& databases() const { return items(); }
    std::vector<RDSInstance> filteredDatabases() const { return filteredItems(); }
    const RDSInstance* selectedDatabase() const { return selectedItem(); }
    void load(const QString& profile, const QString& region, Finished finished = {}) override;

    // ---- Actions.
    void startInstance(const QString& id, ActionDone<void> done = {});
    void stopInstance(const QString& id, ActionDone<void> done = {});
    void rebootInstance(const QString& id, ActionDone<void> done = {});
    void createSnapshot(const QString& snapshotId, const QString& instanceId, ActionDone<void> done = {});
    // The instance leaves the list (and the selection) when AWS accepted the deletion.
    void deleteInstance(const QString& id, bool skipFinalSnapshot, const std::optional<QString>& finalSnapshotId,
                        ActionDone<void> done = {});
    void modifyInstance(const QString& id, const QString& instanceClass, std::optional<qint64> allocatedStorage,
                        bool multiAZ, bool applyImmediately, ActionDone<void> done = {});
    // The password is handed on once and wiped from the request's copy afterwards.
    void createInstance(CreateDBInstanceParams params, ActionDone<void> done = {});

    // ---- Metrics: "CPU Utilization" (percent), "Database Connections" (count), "Free Storage
    // Space" (gigabytes) of one instance, loaded at once.
    MetricsPanel& metrics() { return metrics_; }
    static MetricsPanel::Dimensions metricsSubject(const QString& instanceId);
    void loadMetrics(const QString& instanceId, long long durationSeconds, long long periodSeconds,
                     ActionDone<void> done = {});

    // ---- Log files of one instance, newest first; the text of one file.
    SideFetch<std::vector<DBLogFile>>& logFiles() { return logFiles_; }
    void loadLogFiles(const QString& instanceId);
    // Empties the list (the selection was cleared); a load in flight is dropped.
    void clearLogFiles();
    SideFetch<std::optional<LogText>>& logContent() { return logContent_; }
    const std::optional<QString>& selectedLogFileName() const { return selectedLogFileName_; }
    void loadLogContent(const QString& instanceId, const QString& logFileName, ActionDone<void> done = {});

    // ---- The create form's choices.
    SideFetch<std::vector<EngineVersion>>& engineVersions() { return engineVersions_; }
    SideFetch<std::vector<RDSSubnetGroup>>& subnetGroups() { return subnetGroups_; }
    SideFetch<std::vector<SecurityGroup>>& securityGroups() { return securityGroups_; }
    void loadEngineVersions(const QString& engine);
    // The subnet groups and the security groups of every VPC of the region, at once.
    void loadCreateOptions();

signals:
    void selectedLogFileNameChanged();

protected:
    void clearForContextChange() override;

private:
    template <typename Call>
    void instanceAction(const QString& id, Call call, ActionDone<void> done);

    std::shared_ptr<CloudWatchService> cloudWatch_;
    std::shared_ptr<EC2Service> ec2_;
    MetricsPanel metrics_;
    SideFetch<std::vector<DBLogFile>> logFiles_{this, {.clearOnFailure = true}};
    SideFetch<std::optional<LogText>> logContent_{this, {.clearOnStart = true, .clearOnFailure = true}};
    std::optional<QString> selectedLogFileName_;
    SideFetch<std::vector<EngineVersion>> engineVersions_{this, {.clearOnStart = true, .clearOnFailure = true}};
    SideFetch<std::vector<RDSSubnetGroup>> subnetGroups_{this, {.clearOnFailure = true}};
    SideFetch<std::vector<SecurityGroup>> securityGroups_{this, {.clearOnFailure = true}};
};

}  // namespace pelko
