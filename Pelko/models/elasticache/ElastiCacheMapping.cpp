/*
 * Joins an endpoint's host and port: a record with only Port 6379 gives "-:6379".
 */
#include "Pelko/models/elasticache/ElastiCacheMapping.h"

namespace pelko::elasticache {

std::string endpointText(const aws::XmlNode& endpoint) {
    if (!endpoint) return std::string(kDash);
    return textOrDash(endpoint, "Address") + ":" + std::to_string(intOrZero(endpoint, "Port"));
}

}  // namespace pelko::elasticache
