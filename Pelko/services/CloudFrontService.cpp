/*
 * Reads and changes distributions and their tags over CloudFront's XML API. Requests are built in
 * layers: request adds the API prefix, and distributionRequest and taggingRequest add what their
 * operations share. Deleting and updating both start with readConfig, whose ETag goes back as
 * If-Match, so a change made by someone else in between is refused instead of overwritten. A
 * delete also carries a read-back that looks the distribution up again to settle whether it is
 * gone.
 */
#include "Pelko/services/CloudFrontService.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Url.h"
#include "Pelko/aws/XmlRecord.h"
#include "Pelko/services/PagedList.h"
#include "Pelko/services/ReadBack.h"

#include <nlohmann/json.hpp>

namespace pelko {

namespace {

constexpr const char* kNamespace = "http://cloudfront.amazonaws.com/doc/2020-05-31/";
constexpr const char* kApi = "/2020-05-31";
const TokenMembers kMarker{"Marker", "NextMarker", "IsTruncated"};

aws::RestRequest request(const char* operation, const char* method, std::string path) {
    aws::RestRequest r;
    r.operation = operation;
    r.method = method;
    r.path = kApi + std::move(path);
    return r;
}

aws::RestRequest distributionRequest(const char* operation, const char* method, const std::string& id,
                                     const char* below = "") {
    // The id is encoded but the suffix is appended as it stands, since it carries its own slash:
    // id "E1" with "/config" gives "/distribution/E1/config" after the API prefix.
    return request(operation, method, "/distribution/" + aws::uriEncode(id) + below);
}

aws::RestRequest taggingRequest(const char* operation, const std::string& resourceArn) {
    aws::RestRequest r = request(operation, "POST", "/tagging");
    // Adding and removing tags share one path and method, and this parameter tells them apart. The
    // string_view makes the comparison one of text; two plain char pointers would be compared by
    // address. An operation other than "TagResource" is sent as "Untag".
    r.query.add("Operation", operation == std::string_view("TagResource") ? "Tag" : "Untag");
    r.query.add("Resource", resourceArn);
    r.headers.emplace_back("Content-Type", "application/xml");
    return r;
}

// The configuration and its ETag, as GetDistributionConfig returns them.
struct ConfigRead {
    aws::XmlDocument config;
    std::string etag;
};

// Does not throw for a missing ETag or an empty body but leaves that member empty, because the
// callers need different things: a delete only the ETag, an update the configuration too.
ConfigRead readConfig(aws::AwsClient& client, const std::string& id) {
    const aws::RestResponse answer = client.callRest(distributionRequest("GetDistributionConfig", "GET", id, "/config"));
    ConfigRead read;
    read.etag = answer.header("ETag");
    if (!answer.body.empty()) read.config = aws::XmlDocument::parse(answer.body);
    return read;
}

// A delete is done once the distribution is gone. A retry after a lost answer sends the ETag the
// first attempt sent, which no longer matches once that attempt deleted it; after answers that were
// all lost, the last attempt may still delete it.
aws::ReadBack distributionGone(const std::string& id) {
    // The id is captured by copy because the returned function outlives this call and must not
    // depend on the caller's string.
    return [id](const aws::ReadBackContext& context) {
        try {
            context.client.callRest(distributionRequest("GetDistribution", "GET", id));
        } catch (const aws::AwsServiceError& e) {
            // Only this code proves the distribution is gone. Other service errors, such as a
            // refused read, say nothing about the delete and are passed on.
            if (e.code() == "NoSuchDistribution") return aws::ReadBackFinding::madeByThisCall();
            throw;
        }
        return notCarriedOut(context, "The distribution " + id +
                                          " still exists, and was changed since it was read for the delete.",
                             "The distribution " + id + " is not deleted yet.");
    };
}

}  // namespace

CloudFrontService::CloudFrontService() : GlobalService(aws::services::cloudfront()) {}

std::vector<CloudFrontDistribution> CloudFrontService::listDistributions() const {
    auto handle = client();
    return collectRestXmlList<CloudFrontDistribution>(*handle, request("ListDistributions", "GET", "/distribution"),
                                                      "Items", "DistributionSummary",
                                                      &CloudFrontDistribution::fromSummary, kMarker);
}

std::vector<CloudFrontInvalidation> CloudFrontService::listInvalidations(const std::string& distributionId) const {
    auto handle = client();
    return collectRestXmlList<CloudFrontInvalidation>(
        *handle, distributionRequest("ListInvalidations", "GET", distributionId, "/invalidation"), "Items",
        "InvalidationSummary", &CloudFrontInvalidation::fromSummary, kMarker);
}

TagMap CloudFrontService::listTagsForResource(const std::string& resourceArn) const {
    auto handle = client();
    aws::RestRequest r = request("ListTagsForResource", "GET", "/tagging");
    r.query.add("Resource", resourceArn);
    const aws::XmlDocument answer = handle->callRestXml(r);
    TagMap tags;
    // An answer without a document means no tags, and has to be caught before root() is used.
    if (answer.empty()) return tags;
    for (const aws::XmlNode& tag : answer.root().list("Items", "Tag")) {
        auto key = aws::optionalText(tag, "Key");
        if (!key) continue;
        // Should a key occur twice, the later value replaces the earlier one.
        tags[std::move(*key)] = aws::textOr(tag, "Value", "");
    }
    return tags;
}

void CloudFrontService::tagResource(const std::string& resourceArn, const TagMap& tags) const {
    auto handle = client();
    aws::RestRequest r = taggingRequest("TagResource", resourceArn);
    aws::XmlWriter xml("Tags", kNamespace);
    xml.start("Items");
    // Each Tag is closed inside the loop, and the end() after it closes Items. For env=prod the
    // body nests Tags, Items, Tag, and in that a Key "env" and a Value "prod".
    for (const auto& [key, value] : tags) xml.start("Tag").element("Key", key).element("Value", value).end();
    xml.end();
    r.body = xml.finish();
    handle->callRest(r);
}

void CloudFrontService::untagResource(const std::string& resourceArn, const std::vector<std::string>& tagKeys) const {
    auto handle = client();
    aws::RestRequest r = taggingRequest("UntagResource", resourceArn);
    aws::XmlWriter xml("TagKeys", kNamespace);
    xml.start("Items");
    // Unlike tagResource, the keys sit directly under Items with no element around each, as a
    // removal needs no values.
    for (const std::string& key : tagKeys) xml.element("Key", key);
    xml.end();
    r.body = xml.finish();
    handle->callRest(r);
}

void CloudFrontService::deleteDistribution(const std::string& distributionId) const {
    auto handle = client();
    const ConfigRead read = readConfig(*handle, distributionId);
    // Without an ETag there is nothing to put in If-Match, so the delete stops before it is sent.
    if (read.etag.empty()) throw DistributionNotFoundError();
    aws::RestRequest r = distributionRequest("DeleteDistribution", "DELETE", distributionId);
    r.headers.emplace_back("If-Match", read.etag);
    // PreconditionFailed is named because it is ambiguous here: either someone changed the
    // distribution after the read, or an earlier attempt of this very delete succeeded and its
    // answer was lost. distributionGone tells the two apart by looking.
    handle->callRest(r, aws::readingBack(aws::kDeletionCall, distributionGone(distributionId), {"PreconditionFailed"}));
}

void CloudFrontService::updateDistribution(const std::string& distributionId, bool enabled) const {
    auto handle = client();
    ConfigRead read = readConfig(*handle, distributionId);
    // The order matters: root() is reached only once the document is known not to be empty. The
    // name check keeps a document of another kind from being edited and sent back as a
    // configuration.
    if (read.etag.empty() || read.config.empty() || read.config.root().name() != "DistributionConfig")
        throw DistributionNotFoundError();
    // Only the root's own child: Logging, TrustedSigners and OriginShield hold an Enabled of their own.
    const aws::XmlNode flag = read.config.root().child("Enabled");
    // A configuration without the flag is refused rather than given one, so nothing is sent.
    if (!flag) throw Error::unexpectedResponse();
    // Edits the tree that was read, so this must come before serialize(). The update is sent even
    // when the flag already had the wanted value.
    read.config.setText(flag, enabled ? "true" : "false");
    aws::RestRequest r = distributionRequest("UpdateDistribution", "PUT", distributionId, "/config");
    r.headers.emplace_back("If-Match", read.etag);
    r.headers.emplace_back("Content-Type", "application/xml");
    r.body = read.config.serialize();
    handle->callRest(r);
}

}  // namespace pelko
