/*
 * Picks the page token members for a list whose caller names none, by the service's protocol; json
 * and both rest protocols share one pair.
 */
#include "Pelko/services/PagedList.h"

#include <nlohmann/json.hpp>

namespace pelko {

TokenMembers TokenMembers::of(const aws::ServiceInfo& service) {
    switch (service.protocol) {
    case aws::Protocol::query: return {"NextToken", "NextToken"};
    case aws::Protocol::ec2: return {"NextToken", "nextToken"};
    case aws::Protocol::json:
    case aws::Protocol::restJson:
    case aws::Protocol::restXml: break;
    }
    return {"nextToken", "nextToken"};
}

}  // namespace pelko
