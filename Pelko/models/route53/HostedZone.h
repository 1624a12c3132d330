#pragma once
// One hosted zone of the account, built from a HostedZone record of ListHostedZones.

#include "Pelko/aws/Xml.h"

#include <cstdint>
#include <string>

namespace pelko {

struct HostedZone {
    // Exactly as AWS returns it, "/hostedzone/" prefix included: every request and every
    // comparison uses it whole.
    std::string id;
    std::string name;  // fully qualified, final dot kept
    std::int64_t recordCount = 0;
    std::string comment;  // empty when the zone has none (or no Config)
    bool isPrivate = false;

    bool operator==(const HostedZone&) const = default;

    // Never fails: a missing id or name reads "unknown".
    static HostedZone from(const aws::XmlNode& zone);
};

}  // namespace pelko
