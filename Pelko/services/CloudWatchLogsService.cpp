#include "Pelko/services/CloudWatchLogsService.h"

#include "Pelko/services/PagedList.h"

#include <nlohmann/json.hpp>

namespace pelko {

using nlohmann::json;

CloudWatchLogsService::CloudWatchLogsService() : RegionalService(aws::services::logs()) {}

std::vector<CloudWatchLogGroup> CloudWatchLogsService::describeLogGroups() const {
    auto handle = client();
    // No filters; the largest page the service allows, as the whole list is read.
    return collectJsonList<CloudWatchLogGroup>(*handle, "DescribeLogGroups", json{{"limit", 50}}, "logGroups",
                                               &CloudWatchLogGroup::fromLogGroup);
}

Page<CloudWatchLogStream> CloudWatchLogsService::describeLogStreams(const std::string& logGroupName, int limit,
                                                                    const PageToken& nextToken) const {
    auto handle = client();
    json input = {
        {"logGroupName", logGroupName},
        {"orderBy", "LastEventTime"},
        {"descending", true},
        {"limit", limit},
    };
    if (nextToken) input["nextToken"] = *nextToken;
    const aws::JsonDocument response = handle->callJson("DescribeLogStreams", input);
    Page<CloudWatchLogStream> page;
    for (aws::JsonValue record : aws::members(response.root(), "logStreams")) {
        page.items.push_back(CloudWatchLogStream::fromLogStream(record));
    }
    page.nextToken = aws::optionalText(response.root(), "nextToken");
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
    return logEventsPageFrom(handle->callJson("GetLogEvents", input).root());
}

CloudWatchLogsService::LogEventsPage CloudWatchLogsService::logEventsPageFrom(aws::JsonValue answer) {
    LogEventsPage page;
    const auto events = aws::members(answer, "events");
    page.events.reserve(events.size());
    std::uint64_t id = CloudWatchLogEvent::newIds(events.size());
    BlockTextWriter messages;
    for (aws::JsonValue record : events) {
        CloudWatchLogEvent::readOutputLogEvent(page.events.emplace_back(), record, id++, messages);
    }
    page.nextForwardToken = aws::optionalText(answer, "nextForwardToken");
    page.nextBackwardToken = aws::optionalText(answer, "nextBackwardToken");
    return page;
}

void CloudWatchLogsService::deleteLogGroup(const std::string& logGroupName) const {
    auto handle = client();
    handle->callJson("DeleteLogGroup", json{{"logGroupName", logGroupName}}, aws::kDeletionCall);
}

void CloudWatchLogsService::setRetentionPolicy(const std::string& logGroupName, std::optional<int> retentionInDays) const {
    auto handle = client();
    if (!retentionInDays) {
        handle->callJson("DeleteRetentionPolicy", json{{"logGroupName", logGroupName}}, aws::kDeletionCall);
        return;
    }
    handle->callJson("PutRetentionPolicy", json{{"logGroupName", logGroupName}, {"retentionInDays", *retentionInDays}});
}

}  // namespace pelko
