#pragma once
// One CORS rule of a bucket, from a GetBucketCors answer's CORSRule record.

#include "Pelko/aws/Xml.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

struct CORSRuleDisplay {
    std::string id;  // the rule's ID, or a new UUID text
    std::vector<std::string> allowedOrigins;
    std::vector<std::string> allowedMethods;
    std::vector<std::string> allowedHeaders;
    std::vector<std::string> exposeHeaders;
    std::optional<std::int64_t> maxAgeSeconds;

    static CORSRuleDisplay from(const aws::XmlNode& rule);
};

}  // namespace pelko
