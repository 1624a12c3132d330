#pragma once
// The one object through which the RDS screens talk to the RDS API: DB instances and their actions,
// DB snapshots, log files, the create form's choices (engine versions, subnet groups), parameter
// groups and their parameters. Every view model creates its own instance.
//
// Blocking and thread-safe (see ServiceBase). Lists follow `Marker` through every page, without a
// page size; a failing page fails the whole list. The service sends values as it gets them: trimming
// and leaving out empty optional members is the form's work. It keeps no password.

#include "Pelko/models/rds/RDSInstance.h"
#include "Pelko/models/rds/RDSLogFile.h"
#include "Pelko/models/rds/RDSParameter.h"
#include "Pelko/models/rds/RDSSnapshot.h"
#include "Pelko/services/ServiceBase.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelko {

class RDSService : public RegionalService<RDSService> {
public:
    static constexpr const char* kDisplayName = "RDS";
    // The lines of one DownloadDBLogFilePortion answer.
    static constexpr int kLogPortionLines = 500;



    // One engine version the create form offers: the version as AWS names it and its description.
    struct EngineVersion {
        std::string version;
        std::string description;
        bool operator==(const EngineVersion&) const = default;
    };

    // What CreateDBInstance is sent: the optional members only when present.
    struct CreateDBInstanceParams {
        std::string dbInstanceIdentifier;
        std::string engine;
        std::optional<std::string> engineVersion;
        std::string dbInstanceClass;
        std::int64_t allocatedStorage = 0;
        std::optional<std::string> storageType;
        std::string masterUsername;
        std::string masterUserPassword;
        std::optional<std::string> dbName;
        bool multiAZ = false;
        bool publiclyAccessible = false;
        std::optional<std::string> dbSubnetGroupName;
        std::optional<std::vector<std::string>> vpcSecurityGroupIds;
    };

    // One DownloadDBLogFilePortion answer.
    struct LogPortion {
        std::string data;                   // LogFileData, "" when missing
        bool additionalDataPending = false;  // only a "true" counts
        std::optional<std::string> marker;
    };

    // A whole log file as far as it was read.
    struct LogFileText {
        std::string text;
        // The download stopped at its size limit while AWS still had more.
        bool truncated = false;
    };

    RDSService();

    std::vector<RDSInstance> describeDBInstances() const;
    void startDBInstance(const std::string& instanceIdentifier) const;
    // No DBSnapshotIdentifier.
    void stopDBInstance(const std::string& instanceIdentifier) const;
    // No ForceFailover.
    void rebootDBInstance(const std::string& instanceIdentifier) const;
    void addTagsToResource(const std::string& resourceArn,
                           const std::vector<std::pair<std::string, std::string>>& tags) const;
    void removeTagsFromResource(const std::string& resourceArn, const std::vector<std::string>& tagKeys) const;

    std::vector<RDSSnapshot> describeDBSnapshots() const;
    // The new snapshot's identifier from the answer, "" when it has none.
    std::string createDBSnapshot(const std::string& snapshotIdentifier, const std::string& instanceIdentifier) const;
    void deleteDBSnapshot(const std::string& snapshotIdentifier) const;

    // Always SkipFinalSnapshot and DeleteAutomatedBackups=true; FinalDBSnapshotIdentifier only when
    // not skipping.
    void deleteDBInstance(const std::string& instanceIdentifier, bool skipFinalSnapshot,
                          const std::optional<std::string>& finalSnapshotIdentifier) const;

    // Every log file of the instance, newest first; files without a time last (0).
    std::vector<DBLogFile> describeDBLogFiles(const std::string& instanceIdentifier) const;
    // One portion of at most kLogPortionLines lines.
    LogPortion downloadDBLogFilePortion(const std::string& instanceIdentifier, const std::string& logFileName,
                                        const std::optional<std::string>& marker) const;
    // The file portion by portion, joined without separator, while AWS reports more data pending,
    // until the text reaches `byteLimit` (a log that keeps growing would otherwise never end).
    LogFileText downloadDBLogFile(const std::string& instanceIdentifier, const std::string& logFileName,
                                  std::size_t byteLimit) const;

    void createDBInstance(const CreateDBInstanceParams& params) const;
    void modifyDBInstance(const std::string& instanceIdentifier, const std::string& instanceClass,
                          std::optional<std::int64_t> allocatedStorage, bool multiAZ, bool applyImmediately) const;
    void restoreDBInstanceFromDBSnapshot(const std::string& snapshotIdentifier, const std::string& instanceIdentifier,
                                         const std::string& instanceClass, bool multiAZ, bool publiclyAccessible) const;

    std::vector<RDSParameterGroup> describeDBParameterGroups() const;
    std::vector<DBParameter> describeDBParameters(const std::string& groupName) const;
    std::vector<RDSSubnetGroup> describeDBSubnetGroups() const;
    // Sorted by version as text (10.4 before 9.6); a version without a description is its own
    // description; records without a version are left out.
    std::vector<EngineVersion> describeDBEngineVersions(const std::string& engine) const;
};

// The one error of RDSService itself: an operation asked for before any client was built ("RDS
// service is not configured. Please select a profile and region."). Errors of AWS and of the client
// layer reach callers unchanged.
using RDSServiceError = RDSService::Error;

}  // namespace pelko
