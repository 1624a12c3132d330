#pragma once
// One resource record set of a hosted zone, built from a ResourceRecordSet of
// ListResourceRecordSets. An alias set arrives without values and TTL; the routing members (set
// identifier, weight, region, failover...) are not carried, so the sets of one routing policy
// share their id.

#include "Pelko/aws/Xml.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

struct DNSRecord {
    std::string name;  // fully qualified, final dot kept
    std::string type;  // the API's name ("A", "MX", ...), "unknown" when missing
    std::optional<std::int64_t> ttl;
    std::vector<std::string> values;  // one per resource record that has a value, in order

    // name + "-" + type, nothing trimmed or lower-cased.
    std::string id() const { return name + "-" + type; }
    bool operator==(const DNSRecord&) const = default;

    static DNSRecord from(const aws::XmlNode& recordSet);
};

}  // namespace pelko
