#pragma once
// One resource record set of a hosted zone, built from a ResourceRecordSet of
// ListResourceRecordSets, with every member AWS returns for it: an alias set arrives with its alias
// target and without values and TTL; a set of a routing policy other than simple (weighted,
// latency, failover, geolocation, multivalue answer, IP-based, geoproximity) with its set
// identifier and routing members. A change names a set by all of them (AWS refuses a delete that
// differs from the set in any member), so they are carried as read into every change and delete.

#include "Pelko/aws/Xml.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

struct DNSAliasTarget {
    std::string hostedZoneId;
    std::string dnsName;
    bool evaluateTargetHealth = false;
    bool operator==(const DNSAliasTarget&) const = default;
};

struct DNSGeoLocation {
    std::optional<std::string> continentCode = std::nullopt;
    std::optional<std::string> countryCode = std::nullopt;
    std::optional<std::string> subdivisionCode = std::nullopt;
    bool operator==(const DNSGeoLocation&) const = default;
};

struct DNSCidrRouting {
    std::string collectionId;
    std::string locationName;
    bool operator==(const DNSCidrRouting&) const = default;
};

struct DNSGeoProximity {
    std::optional<std::string> awsRegion = std::nullopt;
    std::optional<std::string> localZoneGroup = std::nullopt;
    // Coordinates, as texts ("49.22"), both or neither.
    std::optional<std::string> latitude = std::nullopt;
    std::optional<std::string> longitude = std::nullopt;
    std::optional<std::int64_t> bias = std::nullopt;
    bool operator==(const DNSGeoProximity&) const = default;
};

// The members of a set besides its name, type, TTL, values and alias target, as AWS gave them.
struct DNSRouting {
    std::optional<std::string> setIdentifier = std::nullopt;
    std::optional<std::int64_t> weight = std::nullopt;
    std::optional<std::string> region = std::nullopt;
    std::optional<DNSGeoLocation> geoLocation = std::nullopt;
    std::optional<std::string> failover = std::nullopt;
    std::optional<bool> multiValueAnswer = std::nullopt;
    std::optional<std::string> healthCheckId = std::nullopt;
    std::optional<std::string> trafficPolicyInstanceId = std::nullopt;
    std::optional<DNSCidrRouting> cidrRouting = std::nullopt;
    std::optional<DNSGeoProximity> geoProximity = std::nullopt;

    // None of the members: a set of the simple routing policy.
    bool isSimple() const { return *this == DNSRouting{}; }
    // "Weighted", "Latency", "Failover", "Geolocation", "Multivalue answer", "IP-based",
    // "Geoproximity", or "Simple" (a health check alone is no policy).
    std::string policyName() const;
    bool operator==(const DNSRouting&) const = default;
};

struct DNSRecord {
    std::string name;  // fully qualified, final dot kept
    std::string type;  // the API's name ("A", "MX", ...), "unknown" when missing
    std::optional<std::int64_t> ttl;
    std::vector<std::string> values;  // one per resource record that has a value, in order
    std::optional<DNSAliasTarget> aliasTarget = std::nullopt;
    DNSRouting routing = {};

    // name + "-" + type, then "-" + the set identifier when the set has one (the sets of one
    // routing policy share name and type); nothing trimmed or lower-cased.
    std::string id() const {
        std::string out = name + "-" + type;
        if (routing.setIdentifier) out += "-" + *routing.setIdentifier;
        return out;
    }
    bool isAlias() const { return aliasTarget.has_value(); }
    bool operator==(const DNSRecord&) const = default;

    static DNSRecord from(const aws::XmlNode& recordSet);
};

}  // namespace pelko
