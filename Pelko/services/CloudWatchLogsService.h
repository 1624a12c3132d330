#pragma once
// The one object through which the log screens talk to the CloudWatch Logs API: all log groups of
// the region, one page of a group's streams, one page of a stream's events, deleting a group, and
// setting or removing a group's retention. Every user creates its own instance.
//
// Blocking and thread-safe (see ServiceBase).

#include "Pelko/models/cloudwatch/CloudWatchLogEvent.h"
#include "Pelko/models/cloudwatch/CloudWatchLogGroup.h"
#include "Pelko/models/cloudwatch/CloudWatchLogStream.h"
#include "Pelko/services/Pagination.h"
#include "Pelko/services/ServiceBase.h"

#include <optional>
#include <string>
#include <vector>

namespace pelko {

class CloudWatchLogsService : public RegionalService<CloudWatchLogsService> {
public:
    static constexpr const char* kDisplayName = "CloudWatch Logs";

    // One page of a stream's events and the tokens that lead on from it.
    struct LogEventsPage {
        std::vector<CloudWatchLogEvent> events;
        std::optional<std::string> nextForwardToken;
        std::optional<std::string> nextBackwardToken;
    };

    CloudWatchLogsService();

    // Every log group of the region, over all pages in the service's order. Any failing page fails
    // the whole list.
    std::vector<CloudWatchLogGroup> describeLogGroups() const;

    // One page of the group's streams, those with the most recent events first, and the token of the
    // page after it. No token asks for the first page.
    Page<CloudWatchLogStream> describeLogStreams(const std::string& logGroupName, int limit,
                                                 const PageToken& nextToken) const;

    // One page of the stream's events, oldest first when no token is given.
    LogEventsPage getLogEvents(const std::string& logGroupName, const std::string& logStreamName, int limit,
                               const std::optional<std::string>& nextToken) const;
    // The page a GetLogEvents answer holds. Throws AwsClientError(Kind::parse) when its events are no list.
    static LogEventsPage logEventsPageFrom(aws::JsonValue answer);

    void deleteLogGroup(const std::string& logGroupName) const;

    // With days: PutRetentionPolicy. Without: DeleteRetentionPolicy, so the events never expire.
    void setRetentionPolicy(const std::string& logGroupName, std::optional<int> retentionInDays) const;
};

// The one error of CloudWatchLogsService itself: an operation asked for before any client was built.
// Errors of AWS and of the client layer reach callers unchanged.
using CloudWatchLogsServiceError = CloudWatchLogsService::Error;

}  // namespace pelko
