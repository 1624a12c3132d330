#include "Pelko/services/Route53Service.h"

#include "Pelko/aws/Url.h"
#include "Pelko/aws/XmlRecord.h"
#include "Pelko/models/UUID.h"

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
                                                     const std::optional<std::string>& startRecordType) const {
    auto handle = client();
    aws::RestRequest request;
    request.operation = "ListResourceRecordSets";
    request.path = zonePath(hostedZoneId, "/rrset");
    if (startRecordName) request.query.add("name", *startRecordName);
    if (startRecordType) request.query.add("type", *startRecordType);
    request.query.add("maxitems", std::to_string(maxItems));
    const aws::XmlDocument answer = handle->callRestXml(request);
    const aws::XmlNode root = answer.root();
    RecordSetPage page;
    for (const aws::XmlNode& set : aws::members(root, "ResourceRecordSets")) page.records.push_back(DNSRecord::from(set));
    page.nextRecordName = aws::optionalText(root, "NextRecordName");
    page.nextRecordType = aws::optionalText(root, "NextRecordType");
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

void Route53Service::upsertRecordSet(const std::string& hostedZoneId, const std::string& name, const std::string& type,
                                     std::int64_t ttl, const std::vector<std::string>& values) const {
    changeRecordSet("UPSERT", hostedZoneId, name, type, ttl, values);
}

void Route53Service::deleteRecordSet(const std::string& hostedZoneId, const std::string& name, const std::string& type,
                                     std::int64_t ttl, const std::vector<std::string>& values) const {
    changeRecordSet("DELETE", hostedZoneId, name, type, ttl, values);
}

void Route53Service::changeRecordSet(const char* action, const std::string& hostedZoneId, const std::string& name,
                                     const std::string& type, std::int64_t ttl,
                                     const std::vector<std::string>& values) const {
    auto handle = client();
    if (!isRecordType(type)) throw Route53InvalidRecordType(type);
    aws::XmlWriter xml("ChangeResourceRecordSetsRequest", kNamespace);
    xml.start("ChangeBatch").start("Changes").start("Change");
    xml.element("Action", action);
    xml.start("ResourceRecordSet");
    xml.element("Name", name).element("Type", type).element("TTL", std::to_string(ttl));
    xml.start("ResourceRecords");
    for (const std::string& value : values) xml.start("ResourceRecord").element("Value", value).end();
    xml.end();  // ResourceRecords
    xml.end();  // ResourceRecordSet
    aws::RestRequest request;
    request.operation = "ChangeResourceRecordSets";
    request.method = "POST";
    request.path = zonePath(hostedZoneId, "/rrset/");
    request.body = xml.finish();
    handle->callRestXml(request);
}

}  // namespace pelko
