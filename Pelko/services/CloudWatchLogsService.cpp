#include "Pelko/services/CloudWatchLogsService.h"

#include "Pelko/models/cloudwatch/CloudWatchLogsRecord.h"

namespace pelko {

namespace {

using nlohmann::json;

// The records of a list member; an absent (or malformed) list counts as an empty page.
const json& listMember(const json& response, const char* name) {
    static const json empty = json::array();
    if (!response.is_object()) return empty;
    auto it = response.find(name);
    if (it == response.end() || !it->is_array()) return empty;
    return *it;
}

}  // namespace

CloudWatchLogsService::CloudWatchLogsService() : RegionalService(aws::services::logs()) {}

std::vector<CloudWatchLogGroup> CloudWatchLogsService::describeLogGroups() const {
    auto handle = client();
    return collectPages<CloudWatchLogGroup>("DescribeLogGroups", [&](const std::optional<std::string>& token) {
        // Only the page token: no limit or filters, so every page has the service's own size.
        json input = json::object();
        if (token) input["nextToken"] = *token;
        const json response = handle->callJson("DescribeLogGroups", input);
        Page<CloudWatchLogGroup> page;
        for (const json& record : listMember(response, "logGroups")) {
            page.items.push_back(CloudWatchLogGroup::fromLogGroup(record));
        }
        page.nextToken = logsrecord::text(response, "nextToken");
        return page;
    });
}

Page<CloudWatchLogStream> CloudWatchLogsService::describeLogStreams(const std::string& logGroupName, int limit,
                                                                    const std::optional<std::string>& nextToken) const {
    auto handle = client();
    json input = {
        {"logGroupName", logGroupName},
        {"orderBy", "LastEventTime"},
        {"descending", true},
        {"limit", limit},
    };
    if (nextToken) input["nextToken"] = *nextToken;
    const json response = handle->callJson("DescribeLogStreams", input);
    Page<CloudWatchLogStream> page;
    for (const json& record : listMember(response, "logStreams")) {
        page.items.push_back(CloudWatchLogStream::fromLogStream(record));
    }
    page.nextToken = logsrecord::text(response, "nextToken");
    return page;
}

CloudWatchLogsService::LogEventsPage CloudWatchLogsService::getLogEvents(const std::string& logGroupName,
                                                                         const std::string& logStreamName, int limit,
                                                                         const std::optional<std::string>& nextToken) const {
    auto handle = client();
    json input = {
        {"logGroupName", logGroupName},
        {"logStreamName", logStreamName},
        {"limit", limit},
        {"startFromHead", true},
    };
    if (nextToken) input["nextToken"] = *nextToken;
    const json response = handle->callJson("GetLogEvents", input);
    LogEventsPage page;
    for (const json& record : listMember(response, "events")) {
        page.events.push_back(CloudWatchLogEvent::fromOutputLogEvent(record));
    }
    page.nextForwardToken = logsrecord::text(response, "nextForwardToken");
    page.nextBackwardToken = logsrecord::text(response, "nextBackwardToken");
    return page;
}

void CloudWatchLogsService::deleteLogGroup(const std::string& logGroupName) const {
    auto handle = client();
    handle->callJson("DeleteLogGroup", json{{"logGroupName", logGroupName}});
}

void CloudWatchLogsService::setRetentionPolicy(const std::string& logGroupName, std::optional<int> retentionInDays) const {
    auto handle = client();
    if (!retentionInDays) {
        handle->callJson("DeleteRetentionPolicy", json{{"logGroupName", logGroupName}});
        return;
    }
    handle->callJson("PutRetentionPolicy", json{{"logGroupName", logGroupName}, {"retentionInDays", *retentionInDays}});
}

}  // namespace pelko
