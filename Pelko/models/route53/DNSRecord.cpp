/*
 * Reads a ResourceRecordSet into a DNSRecord and names its routing policy. Most members stay empty
 * when the element lacks them, because presence carries meaning: policyName goes by which member
 * exists, and isSimple by whether none does.
 */
#include "Pelko/models/route53/DNSRecord.h"

#include "Pelko/aws/XmlRecord.h"

namespace pelko {

// Each test asks whether the member is present, not what it holds: a weight of 0 is still
// "Weighted", and multiValueAnswer set to false still "Multivalue answer". The first match wins. A
// set with only a health check reads "Simple" here although isSimple() is false for it.
std::string DNSRouting::policyName() const {
    if (weight) return "Weighted";
    if (region) return "Latency";
    if (failover) return "Failover";
    if (geoLocation) return "Geolocation";
    if (multiValueAnswer) return "Multivalue answer";
    if (cidrRouting) return "IP-based";
    if (geoProximity) return "Geoproximity";
    return "Simple";
}

DNSRecord DNSRecord::from(const aws::XmlNode& recordSet) {
    DNSRecord out;
    out.name = aws::textOr(recordSet, "Name", "unknown");
    out.type = aws::textOr(recordSet, "Type", "unknown");
    // Left empty, not 0, when absent, since 0 is a valid TTL.
    out.ttl = aws::optionalInt(recordSet, "TTL");
    for (const aws::XmlNode& record : aws::members(recordSet, "ResourceRecords")) {
        if (auto value = aws::optionalText(record, "Value")) out.values.push_back(std::move(*value));
    }
    // The element's presence alone makes the set an alias, so isAlias() holds even if its texts
    // are missing and read as empty.
    if (const aws::XmlNode alias = recordSet.child("AliasTarget")) {
        out.aliasTarget = DNSAliasTarget{aws::textOr(alias, "HostedZoneId", ""), aws::textOr(alias, "DNSName", ""),
                                         aws::optionalBool(alias, "EvaluateTargetHealth").value_or(false)};
    }
    DNSRouting& routing = out.routing;
    routing.setIdentifier = aws::optionalText(recordSet, "SetIdentifier");
    routing.weight = aws::optionalInt(recordSet, "Weight");
    routing.region = aws::optionalText(recordSet, "Region");
    // Created only when the element exists; an empty DNSGeoLocation would already make policyName
    // answer "Geolocation".
    if (const aws::XmlNode geo = recordSet.child("GeoLocation")) {
        routing.geoLocation = DNSGeoLocation{aws::optionalText(geo, "ContinentCode"), aws::optionalText(geo, "CountryCode"),
                                             aws::optionalText(geo, "SubdivisionCode")};
    }
    routing.failover = aws::optionalText(recordSet, "Failover");
    routing.multiValueAnswer = aws::optionalBool(recordSet, "MultiValueAnswer");
    routing.healthCheckId = aws::optionalText(recordSet, "HealthCheckId");
    routing.trafficPolicyInstanceId = aws::optionalText(recordSet, "TrafficPolicyInstanceId");
    if (const aws::XmlNode cidr = recordSet.child("CidrRoutingConfig")) {
        routing.cidrRouting =
            DNSCidrRouting{aws::textOr(cidr, "CollectionId", ""), aws::textOr(cidr, "LocationName", "")};
    }
    if (const aws::XmlNode proximity = recordSet.child("GeoProximityLocation")) {
        DNSGeoProximity p;
        p.awsRegion = aws::optionalText(proximity, "AWSRegion");
        p.localZoneGroup = aws::optionalText(proximity, "LocalZoneGroup");
        if (const aws::XmlNode at = proximity.child("Coordinates")) {
            // Kept as text, so a coordinate such as "49.22" goes back into a change unaltered by
            // number formatting.
            p.latitude = aws::optionalText(at, "Latitude");
            p.longitude = aws::optionalText(at, "Longitude");
        }
        p.bias = aws::optionalInt(proximity, "Bias");
        // Stored even if all its parts are empty, as the element itself marks the policy.
        routing.geoProximity = std::move(p);
    }
    return out;
}

}  // namespace pelko
