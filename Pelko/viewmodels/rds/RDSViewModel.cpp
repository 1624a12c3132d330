/*
 * Runs the DB instance screen: the instance rows, the actions on them, and side reads for metrics,
 * log files, log text and the lists of the create form. Rows and actions go through service_ from
 * the base class, metrics through a CloudWatch service and security groups through an EC2 service.
 * Actions report through performAction, while each side read keeps its own result and can be
 * renewed without touching the others. A context change empties the rows and resets these reads
 * together, since their contents belong to the old account and region.
 */
#include "Pelko/viewmodels/rds/RDSViewModel.h"

#include "Pelko/viewmodels/shared/QtText.h"

#include <algorithm>

namespace pelko {

// Each metric is given as its display title, its CloudWatch name and the format for its values.
RDSViewModel::RDSViewModel(QObject* parent)
    : RDSResourceViewModel([](const RDSInstance& db) { return qs(db.dbInstanceIdentifier); }, parent),
      cloudWatch_(std::make_shared<CloudWatchService>()),
      ec2_(std::make_shared<EC2Service>()),
      metrics_("AWS/RDS", {{QStringLiteral("CPU Utilization"), "CPUUtilization", MetricValueFormat::percent},
                           {QStringLiteral("Database Connections"), "DatabaseConnections", MetricValueFormat::count},
                           {QStringLiteral("Free Storage Space"), "FreeStorageSpace", MetricValueFormat::gigabytes}}) {
    // Identifier, engine, status text and endpoint text, lower-cased substring, not trimmed.
    searchRowsBy([](const RDSInstance& db, SearchFields& fields) {
        fields.add(db.dbInstanceIdentifier);
        fields.add(db.engine);
        fields.add(db.status.label());
        fields.add(db.endpointDisplay());
    });
    // Shared by metrics, log list and log text; the three create form fetches get no handler here.
    const auto toBanner = [this](const std::exception_ptr& error) { setErrorMessage(userFacingMessage(error)); };
    metrics_.setFailureHandler(toBanner);
    logFiles_.setFailureHandler(toBanner);
    logContent_.setFailureHandler(toBanner);
}

RDSViewModel::~RDSViewModel() = default;

void RDSViewModel::load(const QString& profile, const QString& region, Finished finished) {
    loadRows(profile, region, service_, &RDSService::describeDBInstances, std::move(finished));
}

void RDSViewModel::clearForContextChange() {
    clearItems();
    metrics_.reset();
    logFiles_.reset();
    logContent_.reset();
    // The signal goes out only if a file was selected, and after the name and the log text are
    // gone, so a slot sees the emptied state.
    if (selectedLogFileName_) {
        selectedLogFileName_.reset();
        emit selectedLogFileNameChanged();
    }
    engineVersions_.reset();
    subnetGroups_.reset();
    securityGroups_.reset();
}

// ---------------------------------------------------------------- actions

template <typename Call>
void RDSViewModel::instanceAction(const QString& id, Call call, ActionDone<void> done) {
    // call is a pointer to an RDSService method that takes the identifier alone; default arguments
    // do not apply through such a pointer, so a method with more parameters needs its own
    // performAction, as createSnapshot has.
    performAction([service = inContext(service_), id = utf8(id), call] { std::invoke(call, *service(), id); },
                  std::move(done));
}

void RDSViewModel::startInstance(const QString& id, ActionDone<void> done) {
    instanceAction(id, &RDSService::startDBInstance, std::move(done));
}

void RDSViewModel::stopInstance(const QString& id, ActionDone<void> done) {
    instanceAction(id, &RDSService::stopDBInstance, std::move(done));
}

void RDSViewModel::rebootInstance(const QString& id, ActionDone<void> done) {
    instanceAction(id, &RDSService::rebootDBInstance, std::move(done));
}

void RDSViewModel::createSnapshot(const QString& snapshotId, const QString& instanceId, ActionDone<void> done) {
    // The new snapshot's name comes first and the instance second, both as plain strings that the
    // compiler cannot tell apart.
    performAction([service = inContext(service_), snapshot = utf8(snapshotId),
                   instance = utf8(instanceId)] { service()->createDBSnapshot(snapshot, instance); },
                  std::move(done));
}

void RDSViewModel::deleteInstance(const QString& id, bool skipFinalSnapshot,
                                  const std::optional<QString>& finalSnapshotId, ActionDone<void> done) {
    std::optional<std::string> finalSnapshot;
    // No value stays no value, but an empty QString becomes a present, empty string; the two reach
    // the service as different things.
    if (finalSnapshotId) finalSnapshot = utf8(*finalSnapshotId);
    // Unlike the other actions here, this one passes a follow-up, removingRow, which takes the
    // instance out of the list.
    performAction([service = inContext(service_), i = utf8(id), skipFinalSnapshot,
                   finalSnapshot] { service()->deleteDBInstance(i, skipFinalSnapshot, finalSnapshot); },
                  std::move(done), removingRow(id));
}

void RDSViewModel::modifyInstance(const QString& id, const QString& instanceClass,
                                  std::optional<qint64> allocatedStorage, bool multiAZ, bool applyImmediately,
                                  ActionDone<void> done) {
    std::optional<std::int64_t> storage;
    // A storage size left out stays left out and does not turn into 0.
    if (allocatedStorage) storage = *allocatedStorage;
    performAction([service = inContext(service_), i = utf8(id), c = utf8(instanceClass), storage, multiAZ,
                   applyImmediately] { service()->modifyDBInstance(i, c, storage, multiAZ, applyImmediately); },
                  std::move(done));
}

void RDSViewModel::createInstance(CreateDBInstanceParams params, ActionDone<void> done) {
    // Held by pointer because a by-value capture would be const inside the task, and its password
    // could not be overwritten there.
    auto shared = std::make_shared<CreateDBInstanceParams>(std::move(params));
    performAction(
        [service = inContext(service_), shared] {
            // The password goes out with this one request and is wiped from memory afterwards.
            struct Wipe {
                std::string& text;
                // Runs on leaving the task's scope, also when the request throws. The length
                // stays: a password of 12 characters becomes 12 zero characters, so the task is
                // good for one run only.
                ~Wipe() { std::fill(text.begin(), text.end(), '\0'); }
            } wipe{shared->masterUserPassword};
            service()->createDBInstance(*shared);
        },
        std::move(done));
}

// ---------------------------------------------------------------- metrics

MetricsPanel::Dimensions RDSViewModel::metricsSubject(const QString& instanceId) {
    return {{"DBInstanceIdentifier", utf8(instanceId)}};
}

void RDSViewModel::loadMetrics(const QString& instanceId, long long durationSeconds, long long periodSeconds,
                               ActionDone<void> done) {
    metrics_.load(
        metricsSubject(instanceId), durationSeconds, periodSeconds,
        cloudWatchFetcher(inContext(cloudWatch_)),
        std::move(done));
}

// ---------------------------------------------------------------- logs

void RDSViewModel::loadLogFiles(const QString& instanceId) {
    logFiles_.fetch([service = inContext(service_), id = utf8(instanceId)] { return service()->describeDBLogFiles(id); });
}

void RDSViewModel::clearLogFiles() {
    // Empties the file list alone; the selected file name and its text stay as they are.
    logFiles_.setValue({});
}

void RDSViewModel::loadLogContent(const QString& instanceId, const QString& logFileName, ActionDone<void> done) {
    // An unset name differs from every file name, so the first choice also signals. Choosing the
    // same file again sends no signal but still reads it anew.
    if (selectedLogFileName_ != logFileName) {
        selectedLogFileName_ = logFileName;
        emit selectedLogFileNameChanged();
    }
    logContent_.fetch(
        [service = inContext(service_), id = utf8(instanceId), name = utf8(logFileName)] {
            RDSService::LogFileText file = service()->downloadDBLogFile(id, name, kLogByteLimit);
            // The truncated flag travels with the text, so a reader can tell a shortened log from
            // a whole one. Bytes that are not valid UTF-8 become replacement characters.
            return std::optional<LogText>(LogText{QString::fromUtf8(file.text), file.truncated});
        },
        [done = std::move(done)](AsyncResult<std::optional<LogText>> result) {
            // The caller hears only success or failure; the text itself is held by logContent_.
            if (done) done(withoutValue(result));
        });
}

// ---------------------------------------------------------------- create form

void RDSViewModel::loadEngineVersions(const QString& engine) {
    engineVersions_.fetch(
        [service = inContext(service_), e = utf8(engine)] { return service()->describeDBEngineVersions(e); });
}

void RDSViewModel::loadCreateOptions() {
    // Both at once: the form shows each list as it arrives.
    subnetGroups_.fetch([service = inContext(service_)] { return service()->describeDBSubnetGroups(); });
    // Security groups come from EC2, not RDS, so this read takes its context from ec2_.
    securityGroups_.fetch([ec2 = inContext(ec2_)] { return ec2()->describeSecurityGroups(); });
}

}  // namespace pelko

#include "moc_RDSViewModel.cpp"
