#pragma once
// The one object through which the Route 53 screens talk to the Route 53 API: the account's hosted
// zones (the first page AWS lists), one page of a zone's record sets from a start marker, a new
// hosted zone, and one batch of record-set changes (an upsert, a delete, or an edit as delete and
// create). Route 53 is global:
// configure(profile) builds a client for us-east-1.
//
// Zone ids are taken as the models hold them, "/hostedzone/" prefix included; the prefix is left out
// of the request paths, as AWS's own clients do.
//
// Blocking and thread-safe (see ServiceBase).

#include "Pelko/models/route53/DNSRecord.h"
#include "Pelko/models/route53/HostedZone.h"
#include "Pelko/services/ServiceBase.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace pelko {

// One page of a zone's record sets, and where the next one starts.
// The identifier is there when the next page starts inside a group of sets that share name and
// type (weighted, latency, failover...): without it the next page would start at the group's first.
struct RecordSetPage {
    std::vector<DNSRecord> records;
    std::optional<std::string> nextRecordName;
    std::optional<std::string> nextRecordType;
    std::optional<std::string> nextRecordIdentifier;
    bool isTruncated = false;
};

// One change of a ChangeResourceRecordSets batch; the set goes with every member it holds.
struct RecordSetChange {
    enum class Action { create, upsert, remove };
    Action action;
    DNSRecord set;
};

// A change asked for a record type outside those Route 53 knows; nothing was sent.
class Route53InvalidRecordType : public std::runtime_error {
public:
    explicit Route53InvalidRecordType(const std::string& type)
        : std::runtime_error("Invalid DNS record type: " + type), type_(type) {}
    const std::string& type() const { return type_; }

private:
    std::string type_;
};

class Route53Service : public GlobalService<Route53Service> {
public:
    static constexpr const char* kDisplayName = "Route 53";
    // The screens ask for "a profile and region" before any load, as the regional services do.
    static constexpr bool kGlobal = false;

    // The record types a change may name, case-sensitive.
    static const std::vector<std::string>& recordTypes();
    static bool isRecordType(const std::string& type);

    Route53Service();

    // One ListHostedZones request without members: the first page only, in AWS's order.
    std::vector<HostedZone> listHostedZones() const;
    // One ListResourceRecordSets page of at most `maxItems` sets, from the start name, type and
    // set identifier (all from an earlier page) or the zone's first set.
    RecordSetPage listResourceRecordSets(const std::string& hostedZoneId, int maxItems,
                                         const std::optional<std::string>& startRecordName = std::nullopt,
                                         const std::optional<std::string>& startRecordType = std::nullopt,
                                         const std::optional<std::string>& startRecordIdentifier = std::nullopt) const;
    // Creates a zone with a new CallerReference; HostedZoneConfig only for a private zone or a
    // non-empty comment. Returns the new zone's id ("" when the answer names none).
    std::string createHostedZone(const std::string& name, bool isPrivate,
                                 const std::optional<std::string>& comment) const;
    // One ChangeResourceRecordSets with the changes in order, applied by AWS all or none. Each set
    // goes with every member it holds: alias target (then no TTL and no resource records), set
    // identifier and routing members; a set without alias target always with its resource
    // records (an empty list too). Throws Route53InvalidRecordType, sending nothing, when a set's
    // type is outside recordTypes().
    void changeRecordSets(const std::string& hostedZoneId, const std::vector<RecordSetChange>& changes) const;
    void upsertRecordSet(const std::string& hostedZoneId, const DNSRecord& set) const;
    // The set must be given exactly as AWS has it (as read): AWS deletes only that one.
    void deleteRecordSet(const std::string& hostedZoneId, const DNSRecord& set) const;
    // An edit: the DELETE of `old` exactly as read and the CREATE of `updated`, in one batch, so
    // that a set changed meanwhile by someone else is refused whole instead of overwritten.
    void replaceRecordSet(const std::string& hostedZoneId, const DNSRecord& old, const DNSRecord& updated) const;
    // A plain (simple, non-alias) set of name, type, TTL and one resource record per value, as a
    // CREATE: AWS refuses it (InvalidChangeBatch) when a set of that name and type exists.
    void createRecordSet(const std::string& hostedZoneId, const std::string& name, const std::string& type,
                         std::int64_t ttl, const std::vector<std::string>& values) const;
    // A plain (simple, non-alias) set of name, type, TTL and one resource record per value.
    void upsertRecordSet(const std::string& hostedZoneId, const std::string& name, const std::string& type,
                         std::int64_t ttl, const std::vector<std::string>& values) const;
    void deleteRecordSet(const std::string& hostedZoneId, const std::string& name, const std::string& type,
                         std::int64_t ttl, const std::vector<std::string>& values) const;
};

using Route53ServiceError = Route53Service::Error;

}  // namespace pelko
