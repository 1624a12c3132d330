#pragma once
// One invalidation of a distribution, as ListInvalidations describes it (an InvalidationSummary).

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Xml.h"

#include <optional>
#include <string>
#include <vector>

namespace pelko {

struct CloudFrontInvalidation {
    std::string invalidationId;  // "unknown" when missing
    std::string status;          // as AWS sent it; "unknown" when missing
    std::optional<aws::TimePoint> createTime;
    std::vector<std::string> paths;  // the summary carries none: always empty

    bool operator==(const CloudFrontInvalidation&) const = default;
    // "Completed" exactly shows green, every other status orange.
    bool isCompleted() const { return status == "Completed"; }

    static CloudFrontInvalidation fromSummary(const aws::XmlNode& summary);
};

}  // namespace pelko
