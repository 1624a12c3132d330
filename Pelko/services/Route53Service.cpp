#include "Pelko/services/Route53Service.h"

#include "Pelko/aws/Url.h"
#include "Pelko/aws/XmlRecord.h"
#include "Pelko/models/UUID.h"
#include "Pelko/services/ReadBack.h"

#include <algorithm>

namespace pelko {

namespace {

constexpr const char* kNamespace = "https://route53.amazonaws.com/doc/2013-04-01/";
constexpr std::string_view kZonePrefix = "/hostedzone/";

// The path of a zone: the id without its "/hostedzone/" prefix, as one encoded label.
std::string zonePath(const std::string& hostedZoneId, std::string_view below) {
    std::string_view id = hostedZoneId;
    if (id.starts_with(kZonePrefix)) id.remove_prefix(kZonePrefix.size());
    return "/2013-04-01/hostedzone/" + aws::uriEncode(id) + std::string(below);
}

const char* actionName(RecordSetChange::Action action) {
    switch (action) {
    case RecordSetChange::Action::create: return "CREATE";
    case RecordSetChange::Action::upsert: return "UPSERT";
    case RecordSetChange::Action::remove: return "DELETE";
    }
    return "UPSERT";
}

void optionalElement(aws::XmlWriter& xml, std::string_view name, const std::optional<std::string>& text) {
    if (text) xml.element(name, *text);
}

void optionalNumber(aws::XmlWriter& xml, std::string_view name, const std::optional<std::int64_t>& number) {
    if (number) xml.element(name, std::to_string(*number));
}

// A ResourceRecordSet with its members in the order of the API's shape.
void writeRecordSet(aws::XmlWriter& xml, const DNSRecord& set) {
    const DNSRouting& routing = set.routing;
    xml.start("ResourceRecordSet");
    xml.element("Name", set.name).element("Type", set.type);
    optionalElement(xml, "SetIdentifier", routing.setIdentifier);
    optionalNumber(xml, "Weight", routing.weight);
    optionalElement(xml, "Region", routing.region);
    if (const auto& geo = routing.geoLocation) {
        xml.start("GeoLocation");
        optionalElement(xml, "ContinentCode", geo->continentCode);
        optionalElement(xml, "CountryCode", geo->countryCode);
        optionalElement(xml, "SubdivisionCode", geo->subdivisionCode);
        xml.end();
    }
    optionalElement(xml, "Failover", routing.failover);
    if (routing.multiValueAnswer) xml.element("MultiValueAnswer", *routing.multiValueAnswer ? "true" : "false");
    if (!set.aliasTarget) {
        optionalNumber(xml, "TTL", set.ttl);
        xml.start("ResourceRecords");
        for (const std::string& value : set.values) xml.start("ResourceRecord").element("Value", value).end();
        xml.end();
    } else {
        xml.start("AliasTarget");
        xml.element("HostedZoneId", set.aliasTarget->hostedZoneId).element("DNSName", set.aliasTarget->dnsName);
        xml.element("EvaluateTargetHealth", set.aliasTarget->evaluateTargetHealth ? "true" : "false");
        xml.end();
    }
    optionalElement(xml, "HealthCheckId", routing.healthCheckId);
    optionalElement(xml, "TrafficPolicyInstanceId", routing.trafficPolicyInstanceId);
    if (const auto& cidr = routing.cidrRouting) {
        xml.start("CidrRoutingConfig");
        xml.element("CollectionId", cidr->collectionId).element("LocationName", cidr->locationName);
        xml.end();
    }
    if (const auto& proximity = routing.geoProximity) {
        xml.start("GeoProximityLocation");
        optionalElement(xml, "AWSRegion", proximity->awsRegion);
        optionalElement(xml, "LocalZoneGroup", proximity->localZoneGroup);
        if (proximity->latitude || proximity->longitude) {
            xml.start("Coordinates");
            xml.element("Latitude", proximity->latitude.value_or(""));
            xml.element("Longitude", proximity->longitude.value_or(""));
            xml.end();
        }
        optionalNumber(xml, "Bias", proximity->bias);
        xml.end();
    }
    xml.end();  // ResourceRecordSet
}

DNSRecord plainSet(const std::string& name, const std::string& type, std::int64_t ttl,
                   const std::vector<std::string>& values) {
    return DNSRecord{name, type, ttl, values};
}

// A record name as Route 53 compares it: without case, with its final dot, and with the \ooo
// escapes it writes for characters outside letters, digits, hyphens and underscores read back.
std::string comparableName(std::string_view name) {
    std::string out;
    for (size_t i = 0; i < name.size(); ++i) {
        const auto octal = [&](size_t at) { return at < name.size() && name[at] >= '0' && name[at] <= '7'; };
        if (name[i] == '\\' && octal(i + 1) && octal(i + 2) && octal(i + 3)) {
            out.push_back(static_cast<char>((name[i + 1] - '0') * 64 + (name[i + 2] - '0') * 8 + (name[i + 3] - '0')));
            i += 3;
            continue;
        }
        const char c = name[i];
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    if (out.empty() || out.back() != '.') out.push_back('.');
    return out;
}

// The zone's set of the name, type and set identifier of `set`, if there is one.
std::optional<DNSRecord> currentSet(aws::AwsClient& client, const std::string& hostedZoneId, const DNSRecord& set) {
    aws::RestRequest request;
    request.operation = "ListResourceRecordSets";
    request.path = zonePath(hostedZoneId, "/rrset");
    request.query.add("name", set.name);
    request.query.add("type", set.type);
    if (set.routing.setIdentifier) request.query.add("identifier", *set.routing.setIdentifier);
    request.query.add("maxitems", "1");
    const aws::XmlDocument answer = client.callRestXml(request);
    const auto sets = aws::members(answer.root(), "ResourceRecordSets");
    if (sets.empty()) return std::nullopt;
    DNSRecord found = DNSRecord::from(sets.front());
    if (comparableName(found.name) != comparableName(set.name) || found.type != set.type ||
        found.routing.setIdentifier != set.routing.setIdentifier) {
        return std::nullopt;
    }
    return found;
}

// What the set holds, in an order of its own: Route 53 keeps the values of a set, not their order.
bool holdsAsSent(const DNSRecord& found, const DNSRecord& sent) {
    std::vector<std::string> a = found.values;
    std::vector<std::string> b = sent.values;
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    if (a != b || found.isAlias() != sent.isAlias()) return false;
    if (sent.isAlias()) return comparableName(found.aliasTarget->dnsName) == comparableName(sent.aliasTarget->dnsName);
    return !sent.ttl || found.ttl == sent.ttl;
}

// Whether the batch deletes sets only to write their new versions (its TTL, values, name or type
// changed): an edit.
bool isEdit(const std::vector<RecordSetChange>& changes) {
    return std::any_of(changes.begin(), changes.end(),
                       [](const RecordSetChange& change) { return change.action != RecordSetChange::Action::remove; });
}

// A batch is carried out whole or not at all: it is done when no set holds what it deletes and every
// set it creates or upserts is there as sent. An edit deletes a set and creates its new version
// (under the same name, type and identifier unless those changed), so a set found there shows the
// delete undone only while it still holds the deleted values, and then it is the edit that does not
// show. A batch not carried out after answers that were all lost may still be, by the last attempt.
aws::ReadBack batchCarriedOut(const std::string& hostedZoneId, const std::vector<RecordSetChange>& changes) {
    return [hostedZoneId, changes](const aws::ReadBackContext& context) {
        for (const RecordSetChange& change : changes) {
            const std::optional<DNSRecord> found = currentSet(context.client, hostedZoneId, change.set);
            const std::string label = "The record set " + change.set.name + " " + change.set.type;
            if (change.action == RecordSetChange::Action::remove) {
                if (found && holdsAsSent(*found, change.set)) {
                    if (isEdit(changes)) {
                        return notCarriedOut(context, label + " is still as it was before this edit.",
                                             label + " does not show this edit yet.");
                    }
                    return notCarriedOut(context, label + " is still there.", label + " is not deleted yet.");
                }
            } else if (!found) {
                return notCarriedOut(context, label + " is not there.", label + " is not there yet.");
            } else if (!holdsAsSent(*found, change.set)) {
                return notCarriedOut(context, label + " holds other values than this change.",
                                     label + " does not hold this change yet.");
            }
        }
        return aws::ReadBackFinding::madeByThisCall();
    };
}

}  // namespace

Route53Service::Route53Service() : GlobalService(aws::services::route53()) {}

const std::vector<std::string>& Route53Service::recordTypes() {
    static const std::vector<std::string> types{"A",   "AAAA", "CAA", "CNAME", "DS",    "HTTPS", "MX",   "NAPTR", "NS",
                                                "PTR", "SOA",  "SPF", "SRV",   "SSHFP", "SVCB",  "TLSA", "TXT"};
    return types;
}

bool Route53Service::isRecordType(const std::string& type) {
    const auto& types = recordTypes();
    return std::find(types.begin(), types.end(), type) != types.end();
}

std::vector<HostedZone> Route53Service::listHostedZones() const {
    auto handle = client();
    aws::RestRequest request;
    request.operation = "ListHostedZones";
    request.path = "/2013-04-01/hostedzone";
    const aws::XmlDocument answer = handle->callRestXml(request);
    std::vector<HostedZone> zones;
    for (const aws::XmlNode& zone : aws::members(answer.root(), "HostedZones")) zones.push_back(HostedZone::from(zone));
    return zones;
}

RecordSetPage Route53Service::listResourceRecordSets(const std::string& hostedZoneId, int maxItems,
                                                     const std::optional<std::string>& startRecordName,
                                                     const std::optional<std::string>& startRecordType,
                                                     const std::optional<std::string>& startRecordIdentifier) const {
    auto handle = client();
    aws::RestRequest request;
    request.operation = "ListResourceRecordSets";
    request.path = zonePath(hostedZoneId, "/rrset");
    if (startRecordName) request.query.add("name", *startRecordName);
    if (startRecordType) request.query.add("type", *startRecordType);
    if (startRecordIdentifier) request.query.add("identifier", *startRecordIdentifier);
    request.query.add("maxitems", std::to_string(maxItems));
    const aws::XmlDocument answer = handle->callRestXml(request);
    const aws::XmlNode root = answer.root();
    RecordSetPage page;
    for (const aws::XmlNode& set : aws::members(root, "ResourceRecordSets")) page.records.push_back(DNSRecord::from(set));
    page.nextRecordName = aws::optionalText(root, "NextRecordName");
    page.nextRecordType = aws::optionalText(root, "NextRecordType");
    page.nextRecordIdentifier = aws::optionalText(root, "NextRecordIdentifier");
    page.isTruncated = aws::optionalBool(root, "IsTruncated").value_or(false);
    return page;
}

std::string Route53Service::createHostedZone(const std::string& name, bool isPrivate,
                                             const std::optional<std::string>& comment) const {
    auto handle = client();
    aws::XmlWriter xml("CreateHostedZoneRequest", kNamespace);
    xml.element("Name", name).element("CallerReference", UUID::random().uuidString());
    const bool hasComment = comment && !comment->empty();
    if (isPrivate || hasComment) {
        xml.start("HostedZoneConfig");
        if (comment) xml.element("Comment", *comment);
        xml.element("PrivateZone", isPrivate ? "true" : "false");
        xml.end();
    }
    aws::RestRequest request;
    request.operation = "CreateHostedZone";
    request.method = "POST";
    request.path = "/2013-04-01/hostedzone";
    request.body = xml.finish();
    // The caller reference is the zone's idempotency token: the same in every attempt, so AWS makes
    // one zone for it.
    const aws::XmlDocument answer = handle->callRestXml(request, aws::kTokenedCall);
    return aws::textOr(answer.root().child("HostedZone"), "Id", "");
}

void Route53Service::changeRecordSets(const std::string& hostedZoneId,
                                      const std::vector<RecordSetChange>& changes) const {
    auto handle = client();
    for (const RecordSetChange& change : changes)
        if (!isRecordType(change.set.type)) throw Route53InvalidRecordType(change.set.type);
    aws::XmlWriter xml("ChangeResourceRecordSetsRequest", kNamespace);
    xml.start("ChangeBatch").start("Changes");
    for (const RecordSetChange& change : changes) {
        xml.start("Change");
        xml.element("Action", actionName(change.action));
        writeRecordSet(xml, change.set);
        xml.end();  // Change
    }
    aws::RestRequest request;
    request.operation = "ChangeResourceRecordSets";
    request.method = "POST";
    request.path = zonePath(hostedZoneId, "/rrset/");
    request.body = xml.finish();
    // A retry after a lost answer meets its own work as a refusal (the set it deletes is gone, the
    // set it creates is there): the zone tells whether it was this batch's.
    handle->callRestXml(request, aws::readingBack({}, batchCarriedOut(hostedZoneId, changes), {"InvalidChangeBatch"}));
}

void Route53Service::upsertRecordSet(const std::string& hostedZoneId, const DNSRecord& set) const {
    changeRecordSets(hostedZoneId, {{RecordSetChange::Action::upsert, set}});
}

void Route53Service::deleteRecordSet(const std::string& hostedZoneId, const DNSRecord& set) const {
    changeRecordSets(hostedZoneId, {{RecordSetChange::Action::remove, set}});
}

void Route53Service::replaceRecordSet(const std::string& hostedZoneId, const DNSRecord& old,
                                      const DNSRecord& updated) const {
    changeRecordSets(hostedZoneId,
                     {{RecordSetChange::Action::remove, old}, {RecordSetChange::Action::create, updated}});
}

void Route53Service::createRecordSet(const std::string& hostedZoneId, const std::string& name, const std::string& type,
                                     std::int64_t ttl, const std::vector<std::string>& values) const {
    changeRecordSets(hostedZoneId, {{RecordSetChange::Action::create, plainSet(name, type, ttl, values)}});
}

void Route53Service::upsertRecordSet(const std::string& hostedZoneId, const std::string& name, const std::string& type,
                                     std::int64_t ttl, const std::vector<std::string>& values) const {
    upsertRecordSet(hostedZoneId, plainSet(name, type, ttl, values));
}

void Route53Service::deleteRecordSet(const std::string& hostedZoneId, const std::string& name, const std::string& type,
                                     std::int64_t ttl, const std::vector<std::string>& values) const {
    deleteRecordSet(hostedZoneId, plainSet(name, type, ttl, values));
}

}  // namespace pelko
