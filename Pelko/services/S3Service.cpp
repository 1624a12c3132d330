#include "Pelko/services/S3Service.h"

#include "Pelko/aws/Url.h"
#include "Pelko/aws/XmlRecord.h"
#include "Pelko/services/Pagination.h"

namespace pelko {

namespace {

constexpr const char* kS3Namespace = "http://s3.amazonaws.com/doc/2006-03-01/";

// A request on the bucket itself, such as GET /?versioning; `subresource` is sent with an empty
// value.
aws::RestRequest bucketRequest(const char* operation, const std::string& method, const std::string& bucket,
                               const char* subresource = nullptr) {
    aws::RestRequest request;
    request.operation = operation;
    request.method = method;
    request.bucket = bucket;
    if (subresource) request.query.add(subresource, "");
    return request;
}

// A request on one object: the key is a greedy label, so its "/" stay.
aws::RestRequest objectRequest(const char* operation, const std::string& method, const std::string& bucket,
                               const std::string& key, const char* subresource = nullptr) {
    aws::RestRequest request = bucketRequest(operation, method, bucket, subresource);
    request.path = "/" + aws::uriEncode(key, false);
    return request;
}

S3TagMap tagMapFrom(const aws::XmlDocument& answer) {
    S3TagMap tags;
    if (answer.empty()) return tags;
    for (const aws::XmlNode& tag : aws::members(answer.root(), "TagSet")) {
        auto key = aws::optionalText(tag, "Key");
        auto value = aws::optionalText(tag, "Value");
        if (key && value) tags[std::move(*key)] = std::move(*value);
    }
    return tags;
}

std::string taggingBody(const S3TagMap& tags) {
    aws::XmlWriter xml("Tagging", kS3Namespace);
    xml.start("TagSet");
    for (const auto& [key, value] : tags) xml.start("Tag").element("Key", key).element("Value", value).end();
    xml.end();
    return xml.finish();
}

// The root of an answer, or an invalid node for a failed request: what the bucket properties are
// composed from.
template <typename Call>
aws::XmlNode rootOrNothing(aws::XmlDocument& keep, Call&& call) {
    try {
        keep = call();
    } catch (const std::exception&) {
        return {};
    }
    return keep.empty() ? aws::XmlNode() : keep.root();
}

std::string deleteObjectsText(const std::string& key, const std::string& code, const std::string& message,
                              std::size_t refused, std::size_t requested) {
    std::string text = "\"" + key + "\"";
    if (refused > 1) text += " and " + std::to_string(refused - 1) + " more of " + std::to_string(requested) + " objects";
    text += " could not be deleted: " + (message.empty() ? code : message);
    if (!message.empty() && !code.empty()) text += " (" + code + ")";
    return text;
}

}  // namespace

S3DeleteObjectsError::S3DeleteObjectsError(std::string key, std::string code, std::string keyMessage,
                                           std::size_t refusedCount, std::size_t requestedCount)
    : AwsServiceError(code, deleteObjectsText(key, code, keyMessage, refusedCount, requestedCount), 200),
      key_(std::move(key)),
      keyMessage_(std::move(keyMessage)),
      refusedCount_(refusedCount) {}

S3Service::S3Service() : RegionalService(aws::services::s3()) {}

std::vector<S3Bucket> S3Service::listBuckets() const {
    auto handle = client();
    const aws::XmlDocument answer = handle->callRestXml(bucketRequest("ListBuckets", "GET", ""));
    std::vector<S3Bucket> buckets;
    if (answer.empty()) return buckets;
    for (const aws::XmlNode& bucket : aws::members(answer.root(), "Buckets")) buckets.push_back(S3Bucket::from(bucket));
    return buckets;
}

S3Service::ObjectPage S3Service::objectPageFrom(const aws::XmlNode& listBucketResult, const std::string& prefix) {
    ObjectPage page;
    for (const aws::XmlNode& common : aws::flattenedMembers(listBucketResult, "CommonPrefixes")) {
        if (auto folder = S3Object::fromCommonPrefix(common)) page.objects.push_back(std::move(*folder));
    }
    for (const aws::XmlNode& contents : aws::flattenedMembers(listBucketResult, "Contents")) {
        const auto key = aws::optionalText(contents, "Key");
        if (!key || *key == prefix) continue;
        page.objects.push_back(S3Object::fromContents(contents));
    }
    page.hasMore = aws::optionalBool(listBucketResult, "IsTruncated").value_or(false);
    page.nextContinuationToken = aws::optionalText(listBucketResult, "NextContinuationToken");
    return page;
}

S3Service::ObjectPage S3Service::listObjects(const std::string& bucket, const std::string& prefix,
                                             const std::optional<std::string>& continuationToken) const {
    auto handle = client();
    aws::RestRequest request = bucketRequest("ListObjectsV2", "GET", bucket);
    request.query = aws::QueryParams{{"list-type", "2"}, {"prefix", prefix}, {"delimiter", "/"}};
    if (continuationToken) request.query.add("continuation-token", *continuationToken);
    const aws::XmlDocument answer = handle->callRestXml(request);
    if (answer.empty()) return {};
    return objectPageFrom(answer.root(), prefix);
}

std::vector<std::string> S3Service::listAllObjects(const std::string& bucket) const {
    auto handle = client();
    std::vector<std::string> keys;
    followPages("ListObjectsV2", [&](const PageToken& token) -> PageToken {
        aws::RestRequest request = bucketRequest("ListObjectsV2", "GET", bucket);
        request.query.add("list-type", "2");
        if (token) request.query.add("continuation-token", *token);
        const aws::XmlDocument answer = handle->callRestXml(request);
        if (answer.empty()) return std::nullopt;
        const aws::XmlNode result = answer.root();
        for (const aws::XmlNode& contents : aws::flattenedMembers(result, "Contents")) {
            if (auto key = aws::optionalText(contents, "Key")) keys.push_back(std::move(*key));
        }
        if (!aws::optionalBool(result, "IsTruncated").value_or(false)) return std::nullopt;
        return aws::optionalText(result, "NextContinuationToken");
    });
    return keys;
}

std::vector<S3ObjectVersion> S3Service::listObjectVersions(const std::string& bucket, const std::string& key) const {
    auto handle = client();
    aws::RestRequest request = bucketRequest("ListObjectVersions", "GET", bucket, "versions");
    request.query.add("prefix", key);
    const aws::XmlDocument answer = handle->callRestXml(request);
    std::vector<S3ObjectVersion> versions;
    if (answer.empty()) return versions;
    const aws::XmlNode result = answer.root();
    for (const aws::XmlNode& version : aws::flattenedMembers(result, "Version")) {
        if (aws::optionalText(version, "Key") == key) versions.push_back(S3ObjectVersion::fromVersion(version));
    }
    for (const aws::XmlNode& marker : aws::flattenedMembers(result, "DeleteMarker")) {
        if (aws::optionalText(marker, "Key") == key) versions.push_back(S3ObjectVersion::fromDeleteMarker(marker));
    }
    sortNewestFirst(versions);
    return versions;
}

S3Service::ObjectHead S3Service::headObject(const std::string& bucket, const std::string& key) const {
    auto handle = client();
    const aws::RestResponse answer = handle->callRest(objectRequest("HeadObject", "HEAD", bucket, key));
    auto header = [&](std::string_view name) -> std::optional<std::string> {
        if (!aws::hasHeader(answer.headers, name)) return std::nullopt;
        return answer.header(name);
    };
    return ObjectHead{header("Content-Type"), header("ETag")};
}

S3BucketProperties S3Service::getBucketProperties(const std::string& bucket) const {
    auto handle = client();
    auto get = [&](const char* operation, const char* subresource) {
        return [&handle, &bucket, operation, subresource] {
            return handle->callRestXml(bucketRequest(operation, "GET", bucket, subresource));
        };
    };
    aws::XmlDocument location, versioning, encryption, publicAccessBlock;
    const aws::XmlNode locationRoot = rootOrNothing(location, get("GetBucketLocation", "location"));
    const aws::XmlNode versioningRoot = rootOrNothing(versioning, get("GetBucketVersioning", "versioning"));
    const aws::XmlNode encryptionRoot = rootOrNothing(encryption, get("GetBucketEncryption", "encryption"));
    const aws::XmlNode blockRoot = rootOrNothing(publicAccessBlock, get("GetPublicAccessBlock", "publicAccessBlock"));
    return S3BucketProperties::from(locationRoot, versioningRoot, encryptionRoot, blockRoot);
}

void S3Service::createBucket(const std::string& name, const std::string& region) const {
    auto handle = client();
    aws::RestRequest request = bucketRequest("CreateBucket", "PUT", name);
    if (region != "us-east-1") {
        request.body = aws::XmlWriter("CreateBucketConfiguration", kS3Namespace).element("LocationConstraint", region).finish();
        request.headers.emplace_back("Content-Type", "application/xml");
    }
    handle->callRest(request);
}

void S3Service::deleteBucket(const std::string& bucket) const {
    auto handle = client();
    handle->callRest(bucketRequest("DeleteBucket", "DELETE", bucket));
}

std::string S3Service::getObject(const std::string& bucket, const std::string& key) const {
    auto handle = client();
    aws::RestResponse answer = handle->callRest(objectRequest("GetObject", "GET", bucket, key));
    // 204 carries no body by definition; a 200 with no bytes is an empty object.
    if (answer.status == 204) throw Error::emptyResponse();
    return std::move(answer.body);
}

void S3Service::getObjectToFile(const std::string& bucket, const std::string& key, const std::string& path) const {
    auto handle = client();
    aws::RestRequest request = objectRequest("GetObject", "GET", bucket, key);
    request.responseFile = path;
    const aws::RestResponse answer = handle->callRest(request);
    if (answer.status == 204) throw Error::emptyResponse();
}

void S3Service::putObject(const std::string& bucket, const std::string& key, const std::string& data) const {
    auto handle = client();
    aws::RestRequest request = objectRequest("PutObject", "PUT", bucket, key);
    request.body = data;
    handle->callRest(request);
}

void S3Service::putObjectFromFile(const std::string& bucket, const std::string& key, const std::string& path) const {
    auto handle = client();
    aws::RestRequest request = objectRequest("PutObject", "PUT", bucket, key);
    request.bodyFile = path;
    handle->callRest(request);
}

std::string S3Service::presignGetObjectURL(const std::string& bucket, const std::string& key,
                                           std::chrono::seconds expiry) const {
    auto handle = client();
    return handle->presignUrl(objectRequest("GetObject", "GET", bucket, key), expiry);
}

std::string S3Service::copySource(const std::string& bucket, const std::string& key) {
    return bucket + "/" + aws::uriEncode(key, false);
}

void S3Service::copyObject(const std::string& bucket, const std::string& sourceKey,
                           const std::string& destinationKey) const {
    auto handle = client();
    aws::RestRequest request = objectRequest("CopyObject", "PUT", bucket, destinationKey);
    request.headers.emplace_back("x-amz-copy-source", copySource(bucket, sourceKey));
    // As XML, so a 200 answer holding an <Error> document fails the copy.
    handle->callRestXml(request);
}

void S3Service::deleteObject(const std::string& bucket, const std::string& key) const {
    auto handle = client();
    handle->callRest(objectRequest("DeleteObject", "DELETE", bucket, key));
}

void S3Service::deleteObjects(const std::string& bucket, const std::vector<std::string>& keys) const {
    auto handle = client();
    aws::RestRequest request = bucketRequest("DeleteObjects", "POST", bucket, "delete");
    aws::XmlWriter xml("Delete", kS3Namespace);
    for (const std::string& key : keys) xml.start("Object").element("Key", key).end();
    xml.element("Quiet", "true");
    request.body = xml.finish();
    request.headers.emplace_back("Content-Type", "application/xml");
    request.contentMd5 = true;
    const aws::XmlDocument answer = handle->callRestXml(request);
    if (answer.empty()) return;
    const std::vector<aws::XmlNode> errors = aws::flattenedMembers(answer.root(), "Error");
    if (errors.empty()) return;
    const aws::XmlNode& first = errors.front();
    throw S3DeleteObjectsError(aws::textOr(first, "Key", ""), aws::textOr(first, "Code", ""),
                               aws::textOr(first, "Message", ""), errors.size(), keys.size());
}

S3TagMap S3Service::getBucketTagging(const std::string& bucket) const {
    auto handle = client();
    return tagMapFrom(handle->callRestXml(bucketRequest("GetBucketTagging", "GET", bucket, "tagging")));
}

void S3Service::putBucketTagging(const std::string& bucket, const S3TagMap& tags) const {
    auto handle = client();
    aws::RestRequest request = bucketRequest("PutBucketTagging", "PUT", bucket, "tagging");
    request.body = taggingBody(tags);
    request.headers.emplace_back("Content-Type", "application/xml");
    request.contentMd5 = true;
    handle->callRest(request);
}

void S3Service::deleteBucketTagging(const std::string& bucket) const {
    auto handle = client();
    handle->callRest(bucketRequest("DeleteBucketTagging", "DELETE", bucket, "tagging"));
}

S3TagMap S3Service::getObjectTagging(const std::string& bucket, const std::string& key) const {
    auto handle = client();
    return tagMapFrom(handle->callRestXml(objectRequest("GetObjectTagging", "GET", bucket, key, "tagging")));
}

void S3Service::putObjectTagging(const std::string& bucket, const std::string& key, const S3TagMap& tags) const {
    auto handle = client();
    aws::RestRequest request = objectRequest("PutObjectTagging", "PUT", bucket, key, "tagging");
    request.body = taggingBody(tags);
    request.headers.emplace_back("Content-Type", "application/xml");
    request.contentMd5 = true;
    handle->callRest(request);
}

void S3Service::deleteObjectTagging(const std::string& bucket, const std::string& key) const {
    auto handle = client();
    handle->callRest(objectRequest("DeleteObjectTagging", "DELETE", bucket, key, "tagging"));
}

std::optional<std::string> S3Service::getBucketPolicy(const std::string& bucket) const {
    auto handle = client();
    aws::RestResponse answer = handle->callRest(bucketRequest("GetBucketPolicy", "GET", bucket, "policy"));
    if (answer.body.empty()) return std::nullopt;
    return std::move(answer.body);
}

std::vector<CORSRuleDisplay> S3Service::getBucketCors(const std::string& bucket) const {
    auto handle = client();
    const aws::XmlDocument answer = handle->callRestXml(bucketRequest("GetBucketCors", "GET", bucket, "cors"));
    std::vector<CORSRuleDisplay> rules;
    if (answer.empty()) return rules;
    for (const aws::XmlNode& rule : aws::flattenedMembers(answer.root(), "CORSRule")) rules.push_back(CORSRuleDisplay::from(rule));
    return rules;
}

std::vector<LifecycleRuleDisplay> S3Service::getBucketLifecycleConfiguration(const std::string& bucket) const {
    auto handle = client();
    const aws::XmlDocument answer =
        handle->callRestXml(bucketRequest("GetBucketLifecycleConfiguration", "GET", bucket, "lifecycle"));
    std::vector<LifecycleRuleDisplay> rules;
    if (answer.empty()) return rules;
    for (const aws::XmlNode& rule : aws::flattenedMembers(answer.root(), "Rule")) rules.push_back(makeLifecycleRuleDisplay(rule));
    return rules;
}

}  // namespace pelko
