#include "Pelko/services/S3Service.h"

#include "Pelko/aws/Url.h"
#include "Pelko/aws/XmlRecord.h"
#include "Pelko/services/Pagination.h"

#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>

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

// Listings ask for url-encoded keys, as AWS's SDKs do: XML cannot carry a key holding a control
// character or U+FFFE at all, and would read a carriage return back as a line feed. S3 then encodes
// the keys, prefixes, delimiter, start-after and key markers (not the continuation tokens) as a form
// does, "+" for a space; an endpoint that ignores the request says no EncodingType and sends them as
// they are.
class ListingText {
public:
    explicit ListingText(const aws::XmlNode& result) : encoded_(aws::optionalText(result, "EncodingType") == "url") {}
    std::string operator()(std::string text) const { return encoded_ ? aws::formDecode(text) : text; }
    std::optional<std::string> operator()(std::optional<std::string> text) const {
        if (text) *text = (*this)(std::move(*text));
        return text;
    }

private:
    bool encoded_;
};

aws::RestRequest listingRequest(const char* operation, const std::string& bucket, const char* subresource = nullptr) {
    aws::RestRequest request = bucketRequest(operation, "GET", bucket, subresource);
    request.query.add("encoding-type", "url");
    return request;
}

// S3 sends at most 1,000 entries a page, some 4 MB when every key is 1,024 bytes long and fully
// encoded. A page far beyond that (a broken or hostile endpoint) is an error of that answer rather
// than memory held for it.
constexpr std::size_t kMaxListingBytes = 8 * 1024 * 1024;
constexpr std::size_t kMaxListingEntries = 10'000;
const aws::CallOptions kListingCall{.deadline = std::nullopt, .maxResponseBytes = kMaxListingBytes, .readTimeout = std::nullopt};

aws::XmlDocument callListing(aws::AwsClient& client, const aws::RestRequest& request,
                             std::initializer_list<std::string_view> entryNames) {
    aws::XmlDocument answer = client.callRestXml(request, kListingCall);
    if (answer.empty()) return answer;
    std::size_t entries = 0;
    for (aws::XmlNode child = answer.root().firstChildElement(); child; child = child.nextSiblingElement()) {
        if (std::find(entryNames.begin(), entryNames.end(), child.name()) != entryNames.end()) ++entries;
    }
    if (entries > kMaxListingEntries) {
        throw aws::AwsClientError(aws::AwsClientError::Kind::parse,
                                  "S3 " + request.operation + " failed: the answer holds " + std::to_string(entries) +
                                      " entries, far more than the 1000 of a page.");
    }
    return answer;
}

// The line ends of a text as an XML reader hands them back (CR LF and a lone CR become LF): a key
// S3 names in a DeleteObjects answer compares with the key asked for in this form.
std::string xmlLineEnds(std::string text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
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
    const ListingText decoded(listBucketResult);
    ObjectPage page;
    for (const aws::XmlNode& common : aws::flattenedMembers(listBucketResult, "CommonPrefixes")) {
        if (auto folder = S3Object::fromCommonPrefix(common)) {
            folder->key = decoded(std::move(folder->key));
            page.objects.push_back(std::move(*folder));
        }
    }
    for (const aws::XmlNode& contents : aws::flattenedMembers(listBucketResult, "Contents")) {
        const auto key = decoded(aws::optionalText(contents, "Key"));
        if (!key || *key == prefix) continue;
        S3Object object = S3Object::fromContents(contents);
        object.key = *key;
        page.objects.push_back(std::move(object));
    }
    page.hasMore = aws::optionalBool(listBucketResult, "IsTruncated").value_or(false);
    page.nextContinuationToken = aws::optionalText(listBucketResult, "NextContinuationToken");
    return page;
}

S3Service::ObjectPage S3Service::listObjects(const std::string& bucket, const std::string& prefix,
                                             const std::optional<std::string>& continuationToken) const {
    auto handle = client();
    aws::RestRequest request = listingRequest("ListObjectsV2", bucket);
    request.query.add("list-type", "2");
    request.query.add("prefix", prefix);
    request.query.add("delimiter", "/");
    if (continuationToken) request.query.add("continuation-token", *continuationToken);
    const aws::XmlDocument answer = callListing(*handle, request, {"Contents", "CommonPrefixes"});
    if (answer.empty()) return {};
    return objectPageFrom(answer.root(), prefix);
}

namespace {

// What one ListObjectsV2 page of whole keys asks for: no delimiter, so folder markers are keys like
// the rest.
struct KeysQuery {
    std::string prefix = {};
    std::string startAfter = {};
    std::optional<std::size_t> maxKeys = std::nullopt;
    PageToken token = {};
};

struct KeysPage {
    std::vector<std::string> keys;
    bool truncated = false;
    PageToken next;
};

KeysPage keysPage(aws::AwsClient& client, const std::string& bucket, const KeysQuery& query) {
    aws::RestRequest request = listingRequest("ListObjectsV2", bucket);
    request.query.add("list-type", "2");
    if (!query.prefix.empty()) request.query.add("prefix", query.prefix);
    if (query.token) request.query.add("continuation-token", *query.token);
    else if (!query.startAfter.empty()) request.query.add("start-after", query.startAfter);
    if (query.maxKeys) request.query.add("max-keys", std::to_string(*query.maxKeys));
    const aws::XmlDocument answer = callListing(client, request, {"Contents", "CommonPrefixes"});
    KeysPage page;
    if (answer.empty()) return page;
    const aws::XmlNode result = answer.root();
    const ListingText decoded(result);
    for (const aws::XmlNode& contents : aws::flattenedMembers(result, "Contents")) {
        if (auto key = decoded(aws::optionalText(contents, "Key"))) page.keys.push_back(std::move(*key));
    }
    page.truncated = aws::optionalBool(result, "IsTruncated").value_or(false);
    if (page.truncated) page.next = aws::optionalText(result, "NextContinuationToken");
    return page;
}

// One ListObjectsV2 page of every key of the bucket, appended to `keys`; returns where the next page
// starts, none after the last.
PageToken allKeysPage(aws::AwsClient& client, const std::string& bucket, const PageToken& token,
                      std::vector<std::string>& keys) {
    KeysPage page = keysPage(client, bucket, {.token = token});
    keys.insert(keys.end(), std::make_move_iterator(page.keys.begin()), std::make_move_iterator(page.keys.end()));
    return std::move(page.next);
}

constexpr std::size_t kDeleteObjectsMaxKeys = 1000;
// What a DeleteObjects may take beyond a call's deadline for each key it names: S3 deletes the keys
// one by one before it answers, and a thousand of them over a slow link outlast the usual bound.
// The call is idempotent, so within that time a lost answer is asked for again.
constexpr std::chrono::milliseconds kDeleteObjectsTimePerKey{60};
// The most keys a page of a DeleteObjects read-back asks for.
constexpr std::size_t kReadBackPageKeys = 100;

// The longest text that every key of `keys` starts with, cut at a character boundary.
std::string sharedPrefix(const std::set<std::string>& keys) {
    const std::string& first = *keys.begin();
    const std::string& last = *keys.rbegin();
    std::size_t shared = 0;
    while (shared < first.size() && shared < last.size() && first[shared] == last[shared]) ++shared;
    while (shared > 0 && shared < first.size() && (static_cast<unsigned char>(first[shared]) & 0xC0) == 0x80) --shared;
    return first.substr(0, shared);
}

// The keys of a DeleteObjects batch that its bucket still holds, each read where it stands, so that
// other keys, however many lie among the batch's, never count. S3 lists keys in byte order, and the
// first key that starts with a key is that key when it exists: one listing of at most one key finds
// it. From a key so read, a page of the keys after it (under the prefix the batch shares) settles
// every key of the batch up to the page's last; a page that settled some is followed by the next
// from its last key, and after one that settled none, or reached no further, the next key of the
// batch is read where it stands again. Each request thus settles at least one key of the batch, so a
// batch of n keys takes at most 2n - 1 listings of at most kReadBackPageKeys keys each, however many
// keys the bucket holds: a batch of neighbouring keys takes two once S3 deleted it, and about
// n / kReadBackPageKeys while it is all there.
std::vector<std::string> keysLeft(aws::AwsClient& client, const std::string& bucket, const std::set<std::string>& keys) {
    const std::string prefix = sharedPrefix(keys);
    std::vector<std::string> left;
    auto next = keys.begin();
    // Where the next page starts: a key the listing holds, or one of the batch just read.
    std::optional<std::string> from;
    while (next != keys.end()) {
        if (!from) {
            const KeysPage own = keysPage(client, bucket, {.prefix = *next, .maxKeys = 1});
            if (!own.keys.empty() && own.keys.front() == *next) left.push_back(*next);
            from = *next++;
            continue;
        }
        const auto rest = static_cast<std::size_t>(std::distance(next, keys.end()));
        const KeysPage page =
            keysPage(client, bucket, {.prefix = prefix, .startAfter = *from, .maxKeys = std::min(rest, kReadBackPageKeys)});
        const std::set<std::string> listed(page.keys.begin(), page.keys.end());
        // A page that is not truncated holds every key from `from` on.
        const bool reachesTheEnd = !page.truncated;
        std::size_t settled = 0;
        while (next != keys.end() && (reachesTheEnd || (!page.keys.empty() && *next <= page.keys.back()))) {
            if (listed.contains(*next)) left.push_back(*next);
            ++next;
            ++settled;
        }
        if (settled > 0 && !page.keys.empty() && page.keys.back() > *from) from = page.keys.back();
        else from.reset();
    }
    return left;
}

// A DeleteObjects whose answer was lost may have deleted its keys all the same (S3 deletes them one
// by one before it answers, and may take longer than the wait for the answer): it is done when none
// of them is left; else the last attempt may still be deleting them. `done` is set when the read
// shows it done, as the call then has no answer to name the keys deleted.
aws::ReadBack batchDeleted(const std::string& bucket, const std::vector<std::string>& keys, std::shared_ptr<bool> done) {
    return [bucket, keys = std::set<std::string>(keys.begin(), keys.end()), done](const aws::ReadBackContext& context) {
        const std::vector<std::string> left = keysLeft(context.client, bucket, keys);
        if (left.empty()) {
            *done = true;
            return aws::ReadBackFinding::madeByThisCall();
        }
        const std::string first = "\"" + left.front() + "\"";
        return aws::ReadBackFinding::undecidedBy(
            left.size() == 1 ? "Reading it back finds " + first + " still there."
                             : "Reading it back finds " + std::to_string(left.size()) + " of the " +
                                   std::to_string(keys.size()) + " objects still there, " + first + " among them.");
    };
}

}  // namespace

std::vector<std::string> S3Service::listAllObjects(const std::string& bucket) const {
    auto handle = client();
    std::vector<std::string> keys;
    followPages("ListObjectsV2", [&](const PageToken& token) -> PageStep {
        const std::size_t before = keys.size();
        PageToken next = allKeysPage(*handle, bucket, token, keys);
        return {std::move(next), keys.size() - before};
    });
    return keys;
}

void S3Service::deleteAllObjects(const std::string& bucket, const ListingBounds& pageBounds) const {
    auto handle = client();
    // Every token this emptying has sent: a service handing one back again would lead round the same
    // pages for ever.
    std::set<std::vector<PageToken::Part>> sent;
    PageToken token;
    for (;;) {
        std::vector<std::string> keys;
        PageToken next;
        // Each page on its own through the shared loop, which checks for cancellation before the
        // request and holds the page to the bounds; the bucket as a whole has no bound.
        followPages(
            "ListObjectsV2",
            [&](const PageToken&) -> PageStep {
                next = allKeysPage(*handle, bucket, token, keys);
                return {PageToken(), keys.size()};
            },
            pageBounds);
        // The page is deleted before the next is asked for; S3's continuation token resumes after
        // the page's last key whether or not that key still exists.
        for (std::size_t start = 0; start < keys.size(); start += kDeleteObjectsMaxKeys) {
            const std::size_t end = std::min(keys.size(), start + kDeleteObjectsMaxKeys);
            deleteObjects(bucket, std::vector<std::string>(std::make_move_iterator(keys.begin() + start),
                                                           std::make_move_iterator(keys.begin() + end)));
        }
        if (!next) return;
        if (!sent.insert(next.parts()).second) throw PaginationError("ListObjectsV2");
        token = std::move(next);
    }
}

std::vector<S3ObjectVersion> S3Service::listObjectVersions(const std::string& bucket, const std::string& key) const {
    auto handle = client();
    std::vector<S3ObjectVersion> versions;
    followPages("ListObjectVersions", [&](const PageToken& token) -> PageStep {
        aws::RestRequest request = listingRequest("ListObjectVersions", bucket, "versions");
        request.query.add("prefix", key);
        for (const auto& [name, value] : token.parts()) request.query.add(name, value);
        const aws::XmlDocument answer = callListing(*handle, request, {"Version", "DeleteMarker", "CommonPrefixes"});
        if (answer.empty()) return {};
        const aws::XmlNode result = answer.root();
        const ListingText decoded(result);
        const std::size_t before = versions.size();
        // The prefix also matches every longer key. S3 lists keys in byte order, so once a page holds
        // a key past `key`, none of `key`'s versions follow and the rest of the prefix is not asked for.
        bool pastKey = false;
        // In the answer's order, versions and delete markers as they come: S3's order of a key's
        // versions is what the sort keeps where the times cannot tell.
        for (aws::XmlNode entry = result.firstChildElement(); entry; entry = entry.nextSiblingElement()) {
            const bool marker = entry.name() == "DeleteMarker";
            if (!marker && entry.name() != "Version") continue;
            const auto entryKey = decoded(aws::optionalText(entry, "Key"));
            if (entryKey != key) {
                pastKey = pastKey || (entryKey && *entryKey > key);
                continue;
            }
            versions.push_back(marker ? S3ObjectVersion::fromDeleteMarker(entry) : S3ObjectVersion::fromVersion(entry));
        }
        const std::size_t kept = versions.size() - before;
        if (pastKey || !aws::optionalBool(result, "IsTruncated").value_or(false)) return {PageToken(), kept};
        // The key marker is encoded as the keys are; the version-id marker is not.
        return {PageToken::of({{"key-marker", decoded(aws::optionalText(result, "NextKeyMarker"))},
                               {"version-id-marker", aws::optionalText(result, "NextVersionIdMarker")}}),
                kept};
    });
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

S3Versioning S3Service::getBucketVersioning(const std::string& bucket) const {
    auto handle = client();
    const aws::XmlDocument answer = handle->callRestXml(bucketRequest("GetBucketVersioning", "GET", bucket, "versioning"));
    const std::optional<std::string> status = answer.empty() ? std::nullopt : aws::optionalText(answer.root(), "Status");
    if (!status || status->empty()) return S3Versioning::unversioned;
    // A status of another name is versioning in some form, as the bucket's properties read it.
    return *status == "Enabled" ? S3Versioning::enabled : S3Versioning::suspended;
}

void S3Service::createBucket(const std::string& name, const std::string& region) const {
    auto handle = client();
    aws::RestRequest request = bucketRequest("CreateBucket", "PUT", name);
    if (region != "us-east-1") {
        request.body = aws::XmlWriter("CreateBucketConfiguration", kS3Namespace).element("LocationConstraint", region).finish();
        request.headers.emplace_back("Content-Type", "application/xml");
    }
    handle->callRest(request, aws::kNotIdempotentCall);
}

void S3Service::deleteBucket(const std::string& bucket) const {
    auto handle = client();
    handle->callRest(bucketRequest("DeleteBucket", "DELETE", bucket), aws::kDeletionCall);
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
    struct Refusal {
        std::string code;
        std::string message;
    };
    std::map<std::string, Refusal> refusals;  // by key
    auto refuse = [&](const std::string& key, std::string code, std::string message) {
        refusals.try_emplace(key, Refusal{std::move(code), std::move(message)});
    };

    // A key XML cannot carry goes in a DeleteObject request of its own.
    std::vector<std::string> inBody;
    for (const std::string& key : keys) {
        if (aws::xmlCanCarry(key)) {
            inBody.push_back(key);
            continue;
        }
        try {
            handle->callRest(objectRequest("DeleteObject", "DELETE", bucket, key));
        } catch (const aws::AwsServiceError& e) {
            refuse(key, e.code(), e.message());
        }
    }

    if (!inBody.empty()) {
        // Not Quiet: the answer names every key deleted, and only those count as deleted.
        aws::RestRequest request = bucketRequest("DeleteObjects", "POST", bucket, "delete");
        aws::XmlWriter xml("Delete", kS3Namespace);
        for (const std::string& key : inBody) xml.start("Object").element("Key", key).end();
        request.body = xml.finish();
        request.headers.emplace_back("Content-Type", "application/xml");
        request.contentMd5 = true;
        aws::CallOptions options;
        options.extraTime = kDeleteObjectsTimePerKey * static_cast<long>(inBody.size());
        const auto readBackDone = std::make_shared<bool>(false);
        const aws::XmlDocument answer =
            handle->callRestXml(request, aws::readingBack(options, batchDeleted(bucket, inBody, readBackDone)));
        std::map<std::string, std::size_t> deleted;  // key as read back -> times named
        std::map<std::string, Refusal> errors;
        if (*readBackDone) {
            // None of them is left.
            for (const std::string& key : inBody) ++deleted[xmlLineEnds(key)];
        } else if (!answer.empty()) {
            for (const aws::XmlNode& entry : aws::flattenedMembers(answer.root(), "Deleted")) {
                if (auto key = aws::optionalText(entry, "Key")) ++deleted[xmlLineEnds(std::move(*key))];
            }
            for (const aws::XmlNode& entry : aws::flattenedMembers(answer.root(), "Error")) {
                errors.try_emplace(xmlLineEnds(aws::textOr(entry, "Key", "")),
                                   Refusal{aws::textOr(entry, "Code", ""), aws::textOr(entry, "Message", "")});
            }
        }
        for (const std::string& key : inBody) {
            const std::string asRead = xmlLineEnds(key);
            if (auto error = errors.find(asRead); error != errors.end()) {
                refuse(key, error->second.code, error->second.message);
            } else if (auto done = deleted.find(asRead); done != deleted.end() && done->second > 0) {
                --done->second;
            } else {
                refuse(key, "", "S3's answer does not confirm it was deleted");
            }
        }
    }

    if (refusals.empty()) return;
    for (const std::string& key : keys) {
        const auto refused = refusals.find(key);
        if (refused == refusals.end()) continue;
        throw S3DeleteObjectsError(key, refused->second.code, refused->second.message, refusals.size(), keys.size());
    }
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
