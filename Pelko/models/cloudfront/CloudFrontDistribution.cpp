/*
 * Turns one DistributionSummary element into a plain value whose texts can be shown as they are.
 * `fromSummary` drives the mapping: helpers in the unnamed namespace read the wrapped lists, the
 * cache behaviours and the certificate, while `Status::fromApi` turns the status text into a case.
 * One table, `kStatusRows`, serves that lookup as well as `displayText` and `color`, so a new
 * known status needs its enumerator and one row. The display methods work on the finished value
 * alone and need no XML.
 */
#include "Pelko/models/cloudfront/CloudFrontDistribution.h"

#include "Pelko/aws/Text.h"
#include "Pelko/aws/XmlRecord.h"
#include "Pelko/models/StateTable.h"

#include <array>

namespace pelko {

namespace {

using Status = CloudFrontDistribution::DistributionStatus;

// Keyed by the lower-cased text AWS sends.
constexpr std::array<StateRow<Status::Case>, 2> kStatusRows{{
    {Status::Case::deployed, "deployed", "Deployed", NamedColor::green},
    {Status::Case::inProgress, "inprogress", "InProgress", NamedColor::orange},
}};

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& part : parts) {
        // The separator depends on the text so far, not on the position: {"GET", "HEAD"} gives
        // "GET, HEAD", and an empty list gives the empty text.
        if (!out.empty()) out += ", ";
        out += part;
    }
    return out;
}

// Items of a wrapped list whose members the model names (<Aliases><Items><CNAME>...).
std::vector<aws::XmlNode> items(const aws::XmlNode& record, std::string_view container, std::string_view member) {
    return record.child(container).list("Items", member);
}

std::vector<std::string> itemTexts(const aws::XmlNode& record, std::string_view container, std::string_view member) {
    std::vector<std::string> out;
    for (const aws::XmlNode& item : items(record, container, member)) out.push_back(item.text());
    return out;
}

// The pattern comes from the caller because the default behaviour is shown as "*" whatever its
// record holds; the other members are read alike for both kinds.
CloudFrontDistribution::CacheBehavior behaviorFrom(const aws::XmlNode& record, std::string pathPattern) {
    CloudFrontDistribution::CacheBehavior behavior;
    behavior.pathPattern = std::move(pathPattern);
    behavior.targetOriginId = aws::textOr(record, "TargetOriginId", "-");
    behavior.viewerProtocolPolicy = aws::textOr(record, "ViewerProtocolPolicy", "-");
    behavior.allowedMethods = joined(itemTexts(record, "AllowedMethods", "Method"));
    behavior.compress = aws::optionalBool(record, "Compress").value_or(false);
    behavior.cachePolicyId = aws::optionalText(record, "CachePolicyId");
    return behavior;
}

std::string certificateOf(const aws::XmlNode& summary) {
    const aws::XmlNode certificate = summary.child("ViewerCertificate");
    // The order decides: an IAM certificate id wins over an ACM ARN when both are present, and the
    // fixed text is left for a summary with neither.
    if (auto iam = aws::optionalText(certificate, "IAMCertificateId")) return *iam;
    if (auto acm = aws::optionalText(certificate, "ACMCertificateArn")) return *acm;
    return "Default CloudFront Certificate";
}

}  // namespace

Status Status::fromApi(std::string_view text) {
    // A known status drops the received text, which `operator==` ignores for it; an unmatched one
    // keeps the spelling received, not the lower-cased copy.
    if (const auto known = stateCase(kStatusRows, aws::asciiLower(text))) return {*known, {}};
    return {Case::other, std::string(text)};
}

std::string Status::displayText() const {
    // `Case::other` has no row in the table, so it falls through to the carried text here and to
    // gray in `color`.
    const auto* row = stateRow(kStatusRows, value);
    return row ? std::string(row->label) : otherText;
}

NamedColor Status::color() const {
    const auto* row = stateRow(kStatusRows, value);
    return row ? row->color : NamedColor::gray;
}

std::string CloudFrontDistribution::originsDescription() const {
    if (origins.empty()) return "-";
    std::vector<std::string> names;
    for (const Origin& origin : origins) names.push_back(origin.domainName);
    return joined(names);
}

std::string CloudFrontDistribution::displayTitle() const { return aliases.empty() ? domainName : aliases.front(); }

CloudFrontDistribution CloudFrontDistribution::fromSummary(const aws::XmlNode& summary) {
    CloudFrontDistribution d;
    d.distributionId = aws::textOr(summary, "Id", "unknown");
    d.arn = aws::textOr(summary, "ARN", "unknown");
    d.domainName = aws::textOr(summary, "DomainName", "unknown");
    d.status = DistributionStatus::fromApi(aws::textOr(summary, "Status", kUnknownStateText));
    // Without the element a deployed distribution counts as disabled, so `canEnable` is true and
    // `canDisable` false.
    d.enabled = aws::optionalBool(summary, "Enabled").value_or(false);
    d.aliases = itemTexts(summary, "Aliases", "CNAME");
    for (const aws::XmlNode& record : items(summary, "Origins", "Origin")) {
        auto domain = aws::optionalText(record, "DomainName");
        // An origin without a domain name is left out whole, so `originsDescription` has a name
        // for each origin in the list.
        if (!domain) continue;
        Origin origin;
        origin.domainName = *domain;
        origin.id = aws::textOr(record, "Id", *domain);
        origin.originPath = aws::textOr(record, "OriginPath", "");
        // An S3 origin reached through an origin access control has an empty S3OriginConfig.
        origin.originType = record.child("S3OriginConfig") ? Origin::OriginType::s3 : Origin::OriginType::custom;
        d.origins.push_back(std::move(origin));
    }
    d.priceClass = aws::textOr(summary, "PriceClass", "-");
    d.httpVersion = aws::textOr(summary, "HttpVersion", "-");
    d.comment = aws::textOr(summary, "Comment", "");
    d.lastModified = aws::optionalTime(summary, "LastModifiedTime");
    d.sslCertificate = certificateOf(summary);
    // Must run before the loop over the other behaviours: `front()` is the default behaviour only
    // because it is pushed into a still empty list, and the header promises it first.
    if (const aws::XmlNode fallback = summary.child("DefaultCacheBehavior")) {
        d.cacheBehaviors.push_back(behaviorFrom(fallback, "*"));
        d.viewerProtocolPolicy = d.cacheBehaviors.front().viewerProtocolPolicy;
    } else {
        d.viewerProtocolPolicy = std::string(1, '-');  // not = "-": GCC 12 warns falsely (-Wrestrict) on that assignment
    }
    for (const aws::XmlNode& record : items(summary, "CacheBehaviors", "CacheBehavior"))
        d.cacheBehaviors.push_back(behaviorFrom(record, aws::textOr(record, "PathPattern", "-")));
    return d;
}

}  // namespace pelko
