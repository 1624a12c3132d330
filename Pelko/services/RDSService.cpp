/*
 * Turns operations on RDS instances, snapshots, log files, tags and groups into query requests and
 * reads the XML answers into models. The operations take a client handle, fill a QueryParams
 * through a QueryWriter and send it with callQuery; the lists go through the PagedList helpers,
 * which follow the Marker token. The call options say how a repeat is to be treated: creations,
 * restores and reboots are marked as not idempotent, deletions as deletions, and the deletion of
 * an instance also reads its state back.
 */
#include "Pelko/services/RDSService.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/XmlRecord.h"
#include "Pelko/services/PagedList.h"
#include "Pelko/services/ReadBack.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace pelko {

namespace {

using aws::QueryParams;
using aws::QueryWriter;
using aws::XmlNode;

// RDS lists hand their page token back in Marker.
constexpr TokenMembers kMarker{"Marker", "Marker"};

// The query protocol carries booleans as these words; std::to_string would send 1 or 0.
const char* flag(bool value) { return value ? "true" : "false"; }

// The writer fills the params passed in, so they must outlive it, and callers send params, not the
// writer.
QueryWriter writer(QueryParams& params) { return QueryWriter(params, aws::Protocol::query); }

// For models that have a static from(XmlNode). Passing kMarker matters: without it the helper
// would fall back to the protocol's NextToken, find no such member in an RDS answer and end the
// list after its first page.
template <typename T>
std::vector<T> collect(aws::AwsClient& client, std::string_view action, const QueryParams& params,
                       std::string_view listName) {
    return collectQueryList<T>(client, action, params, listName, [](const XmlNode& record) { return T::from(record); },
                               kMarker);
}

// For operations that need nothing but the instance's identifier. The answer is dropped, so
// success means only that RDS accepted the request; an error throws out of callQuery.
void callWithInstance(aws::AwsClient& client, std::string_view action, const std::string& instanceIdentifier,
                      const aws::CallOptions& options = {}) {
    QueryParams params;
    writer(params).add("DBInstanceIdentifier", instanceIdentifier);
    client.callQuery(action, params, options);
}

// A delete is under way once the instance is "deleting", and done once it is gone; after answers
// that were all lost, the last attempt may still start it.
aws::ReadBack deletionUnderWay(const std::string& instanceIdentifier) {
    // The identifier is captured by value, because the returned function runs after this call has
    // ended and its reference parameter may be gone.
    return [instanceIdentifier](const aws::ReadBackContext& context) {
        QueryParams params;
        writer(params).add("DBInstanceIdentifier", instanceIdentifier);
        aws::XmlDocument answer;
        try {
            answer = context.client.callQuery("DescribeDBInstances", params);
        } catch (const aws::AwsServiceError& e) {
            // Here the error is the wanted outcome: no instance is left. Other service errors say
            // nothing about the deletion and go on to the caller.
            if (e.code() == "DBInstanceNotFound") return aws::ReadBackFinding::madeByThisCall();
            throw;
        }
        const auto instances = aws::members(context.client.queryOutput(answer, "DescribeDBInstances"), "DBInstances");
        // An answer without instances counts as gone too, and front() below needs at least one.
        if (instances.empty()) return aws::ReadBackFinding::madeByThisCall();
        // A missing status becomes an empty text, which is not "deleting" and gets its own wording
        // below.
        const std::string status = aws::textOr(instances.front(), "DBInstanceStatus", "");
        if (status == "deleting") return aws::ReadBackFinding::madeByThisCall();
        // For an instance 'db1' that is still "available" this reads "The database instance 'db1'
        // is available, not being deleted". The two endings on the return line make one text final
        // and let the other say that the deletion may still come.
        const std::string notDeleting = "The database instance '" + instanceIdentifier + "' is " +
                                        (status.empty() ? std::string("in a state RDS does not name") : status) +
                                        ", not being deleted";
        return notCarriedOut(context, notDeleting + ".", notDeleting + " yet.");
    };
}

}  // namespace

RDSService::RDSService() : RegionalService(aws::services::rds()) {}

std::vector<RDSInstance> RDSService::describeDBInstances() const {
    auto handle = client();
    return collect<RDSInstance>(*handle, "DescribeDBInstances", {}, "DBInstances");
}

// Returns once RDS has taken the request, while the instance is still starting; its progress shows
// in the status that describeDBInstances reads.
void RDSService::startDBInstance(const std::string& instanceIdentifier) const {
    auto handle = client();
    callWithInstance(*handle, "StartDBInstance", instanceIdentifier);
}

void RDSService::stopDBInstance(const std::string& instanceIdentifier) const {
    auto handle = client();
    callWithInstance(*handle, "StopDBInstance", instanceIdentifier);
}

void RDSService::rebootDBInstance(const std::string& instanceIdentifier) const {
    auto handle = client();
    // A repeat would reboot the instance a second time.
    callWithInstance(*handle, "RebootDBInstance", instanceIdentifier, aws::kNotIdempotentCall);
}

void RDSService::addTagsToResource(const std::string& resourceArn,
                                   const std::vector<std::pair<std::string, std::string>>& tags) const {
    auto handle = client();
    QueryParams params;
    // Each pair becomes one numbered Tag entry with a Key and a Value. The inner writer named tag
    // writes within that entry, so the names need no prefix here.
    writer(params).add("ResourceName", resourceArn).addNamedList("Tags", "Tag", tags, [](QueryWriter& tag, const auto& t) {
        tag.add("Key", t.first).add("Value", t.second);
    });
    handle->callQuery("AddTagsToResource", params);
}

void RDSService::removeTagsFromResource(const std::string& resourceArn, const std::vector<std::string>& tagKeys) const {
    auto handle = client();
    QueryParams params;
    // The model's KeyList names no member: "TagKeys.member.1".
    writer(params).add("ResourceName", resourceArn).addList("TagKeys", tagKeys);
    handle->callQuery("RemoveTagsFromResource", params);
}

std::vector<RDSSnapshot> RDSService::describeDBSnapshots() const {
    auto handle = client();
    return collect<RDSSnapshot>(*handle, "DescribeDBSnapshots", {}, "DBSnapshots");
}

// Returns the identifier RDS reports for the new snapshot rather than the one passed in, or an
// empty text when the answer has none. The snapshot is still being made at that point.
std::string RDSService::createDBSnapshot(const std::string& snapshotIdentifier,
                                         const std::string& instanceIdentifier) const {
    auto handle = client();
    QueryParams params;
    writer(params).add("DBSnapshotIdentifier", snapshotIdentifier).add("DBInstanceIdentifier", instanceIdentifier);
    // Marked as not idempotent, since a repeat after a lost answer would meet the snapshot that
    // the first attempt created.
    const aws::XmlDocument answer = handle->callQuery("CreateDBSnapshot", params, aws::kNotIdempotentCall);
    return aws::textOr(handle->queryOutput(answer, "CreateDBSnapshot").child("DBSnapshot"), "DBSnapshotIdentifier", "");
}

void RDSService::deleteDBSnapshot(const std::string& snapshotIdentifier) const {
    auto handle = client();
    QueryParams params;
    writer(params).add("DBSnapshotIdentifier", snapshotIdentifier);
    handle->callQuery("DeleteDBSnapshot", params, aws::kDeletionCall);
}

// Deletes the instance together with its automated backups, so what can be restored afterwards is
// the final snapshot, if one is taken, and the manual snapshots.
void RDSService::deleteDBInstance(const std::string& instanceIdentifier, bool skipFinalSnapshot,
                                  const std::optional<std::string>& finalSnapshotIdentifier) const {
    auto handle = client();
    QueryParams params;
    QueryWriter request = writer(params);
    request.add("DBInstanceIdentifier", instanceIdentifier).add("SkipFinalSnapshot", flag(skipFinalSnapshot));
    // skipFinalSnapshot wins over a given name: RDS refuses a request that both skips the final
    // snapshot and names one.
    if (!skipFinalSnapshot && finalSnapshotIdentifier) request.add("FinalDBSnapshotIdentifier", *finalSnapshotIdentifier);
    request.add("DeleteAutomatedBackups", "true");
    // A retry after a lost answer meets the instance "deleting": whose doing, the instance tells.
    handle->callQuery("DeleteDBInstance", params,
                      aws::readingBack(aws::kDeletionCall, deletionUnderWay(instanceIdentifier), {"InvalidDBInstanceState"}));
}

std::vector<DBLogFile> RDSService::describeDBLogFiles(const std::string& instanceIdentifier) const {
    auto handle = client();
    QueryParams params;
    writer(params).add("DBInstanceIdentifier", instanceIdentifier);
    // The list member in the answer bears the same name as the action, so the repeated text is
    // intended. The braces below fill DBLogFile by position, so their order must follow its
    // fields.
    auto files = collectQueryList<DBLogFile>(
        *handle, "DescribeDBLogFiles", params, "DescribeDBLogFiles",
        [](const XmlNode& record) {
            return DBLogFile{aws::textOr(record, "LogFileName", ""), aws::optionalInt(record, "Size").value_or(0),
                             aws::optionalInt(record, "LastWritten").value_or(0)};
        },
        kMarker);
    // Newest first. Files written at the same time keep the order RDS sent them in, and a file
    // without a LastWritten counts as 0 and goes to the end.
    std::stable_sort(files.begin(), files.end(),
                     [](const DBLogFile& a, const DBLogFile& b) { return a.lastWritten > b.lastWritten; });
    return files;
}

// Fetches one portion of the log. The caller passes the marker of the portion before to go on from
// there, and reads additionalDataPending to learn whether more follows.
RDSService::LogPortion RDSService::downloadDBLogFilePortion(const std::string& instanceIdentifier,
                                                            const std::string& logFileName,
                                                            const std::optional<std::string>& marker) const {
    auto handle = client();
    QueryParams params;
    QueryWriter request = writer(params);
    request.add("DBInstanceIdentifier", instanceIdentifier).add("LogFileName", logFileName);
    if (marker) request.add("Marker", *marker);
    request.add("NumberOfLines", std::to_string(kLogPortionLines));
    const aws::XmlDocument answer = handle->callQuery("DownloadDBLogFilePortion", params);
    const XmlNode output = handle->queryOutput(answer, "DownloadDBLogFilePortion");
    // Filled by position: text, pending flag, marker. A missing flag counts as false and so ends a
    // download that follows the portions.
    return {aws::textOr(output, "LogFileData", ""), aws::optionalBool(output, "AdditionalDataPending").value_or(false),
            aws::optionalText(output, "Marker")};
}

// Joins the portions into one text through followPages. The callable returns a PageToken, which
// selects the overload that reports no entries, so the listing's page and time bounds apply but
// its entry bound does not. An error in a later portion throws and drops the text read so far.
RDSService::LogFileText RDSService::downloadDBLogFile(const std::string& instanceIdentifier,
                                                      const std::string& logFileName, std::size_t byteLimit) const {
    LogFileText file;
    followPages("DownloadDBLogFilePortion", [&](const PageToken& token) -> PageToken {
        LogPortion portion =
            downloadDBLogFilePortion(instanceIdentifier, logFileName, token ? std::optional(*token) : std::nullopt);
        file.text += portion.data;
        // Comes before the limit check, so a log that ends with this portion is not marked as
        // truncated, even when it reaches the limit.
        if (!portion.additionalDataPending) return std::nullopt;
        // The limit is tested after a whole portion was added, so the text can exceed it: with a
        // limit of 1000 and portions of 600 bytes, the second brings it to 1200 and the download
        // stops there, truncated. At least one portion is read, even with a limit of 0.
        if (file.text.size() >= byteLimit) {
            file.truncated = true;
            return std::nullopt;
        }
        return PageToken(portion.marker);
    });
    return file;
}

// Optional settings that are absent are left out of the request, so RDS applies its own defaults;
// the others are sent as given, without a check here.
void RDSService::createDBInstance(const CreateDBInstanceParams& p) const {
    auto handle = client();
    QueryParams params;
    QueryWriter request = writer(params);
    request.add("DBInstanceIdentifier", p.dbInstanceIdentifier).add("Engine", p.engine);
    if (p.engineVersion) request.add("EngineVersion", *p.engineVersion);
    request.add("DBInstanceClass", p.dbInstanceClass).add("AllocatedStorage", std::to_string(p.allocatedStorage));
    if (p.storageType) request.add("StorageType", *p.storageType);
    request.add("MasterUsername", p.masterUsername).add("MasterUserPassword", p.masterUserPassword);
    if (p.dbName) request.add("DBName", *p.dbName);
    request.add("MultiAZ", flag(p.multiAZ)).add("PubliclyAccessible", flag(p.publiclyAccessible));
    if (p.dbSubnetGroupName) request.add("DBSubnetGroupName", *p.dbSubnetGroupName);
    if (p.vpcSecurityGroupIds) request.addNamedList("VpcSecurityGroupIds", "VpcSecurityGroupId", *p.vpcSecurityGroupIds);
    // Returns when RDS has accepted the request, long before the instance can be used. A repeat
    // would meet the identifier already taken, hence the option.
    handle->callQuery("CreateDBInstance", params, aws::kNotIdempotentCall);
}

// The class and the MultiAZ setting go out with every call, so a caller who wants to change only
// one thing must pass the current values of the others. Only the storage can be left out, which
// keeps its size.
void RDSService::modifyDBInstance(const std::string& instanceIdentifier, const std::string& instanceClass,
                                  std::optional<std::int64_t> allocatedStorage, bool multiAZ,
                                  bool applyImmediately) const {
    auto handle = client();
    QueryParams params;
    QueryWriter request = writer(params);
    request.add("DBInstanceIdentifier", instanceIdentifier).add("DBInstanceClass", instanceClass);
    if (allocatedStorage) request.add("AllocatedStorage", std::to_string(*allocatedStorage));
    // With applyImmediately false, RDS holds such changes back until the next maintenance window.
    request.add("MultiAZ", flag(multiAZ)).add("ApplyImmediately", flag(applyImmediately));
    handle->callQuery("ModifyDBInstance", params);
}

// Creates a new instance from the snapshot under instanceIdentifier; no existing instance is
// overwritten, so that name must be free.
void RDSService::restoreDBInstanceFromDBSnapshot(const std::string& snapshotIdentifier,
                                                 const std::string& instanceIdentifier,
                                                 const std::string& instanceClass, bool multiAZ,
                                                 bool publiclyAccessible) const {
    auto handle = client();
    QueryParams params;
    writer(params)
        .add("DBSnapshotIdentifier", snapshotIdentifier)
        .add("DBInstanceIdentifier", instanceIdentifier)
        .add("DBInstanceClass", instanceClass)
        .add("MultiAZ", flag(multiAZ))
        .add("PubliclyAccessible", flag(publiclyAccessible));
    handle->callQuery("RestoreDBInstanceFromDBSnapshot", params, aws::kNotIdempotentCall);
}

std::vector<RDSParameterGroup> RDSService::describeDBParameterGroups() const {
    auto handle = client();
    return collect<RDSParameterGroup>(*handle, "DescribeDBParameterGroups", {}, "DBParameterGroups");
}

std::vector<DBParameter> RDSService::describeDBParameters(const std::string& groupName) const {
    auto handle = client();
    QueryParams params;
    writer(params).add("DBParameterGroupName", groupName);
    // Parameters have no value until one is set or a default exists, so missing texts become empty
    // and a missing IsModifiable means not modifiable. The braces fill DBParameter by position;
    // keep them in the order of its fields.
    return collectQueryList<DBParameter>(
        *handle, "DescribeDBParameters", params, "Parameters",
        [](const XmlNode& record) {
            using aws::textOr;
            return DBParameter{textOr(record, "ParameterName", ""),     textOr(record, "ParameterValue", ""),
                               textOr(record, "Description", ""),       textOr(record, "ApplyType", ""),
                               textOr(record, "DataType", ""),          aws::optionalBool(record, "IsModifiable").value_or(false),
                               textOr(record, "Source", "")};
        },
        kMarker);
}

std::vector<RDSSubnetGroup> RDSService::describeDBSubnetGroups() const {
    auto handle = client();
    return collect<RDSSubnetGroup>(*handle, "DescribeDBSubnetGroups", {}, "DBSubnetGroups");
}

// Uses forEachQueryRecord rather than a collecting helper, because those add one model for every
// record and this list leaves some out.
std::vector<RDSService::EngineVersion> RDSService::describeDBEngineVersions(const std::string& engine) const {
    auto handle = client();
    QueryParams params;
    writer(params).add("Engine", engine);
    std::vector<EngineVersion> versions;
    forEachQueryRecord(
        *handle, "DescribeDBEngineVersions", params, "DBEngineVersions",
        [&](const XmlNode& record) {
            std::string version = aws::textOr(record, "EngineVersion", "");
            // Skips only this record; the listing goes on with the next one.
            if (version.empty()) return;
            // The version stands in for a missing description, so it must be read here, before the
            // next line moves it away.
            std::string description = aws::textOr(record, "DBEngineVersionDescription", version);
            versions.push_back({std::move(version), std::move(description)});
        },
        kMarker);
    std::stable_sort(versions.begin(), versions.end(),
                     [](const EngineVersion& a, const EngineVersion& b) { return a.version < b.version; });
    return versions;
}

}  // namespace pelko
