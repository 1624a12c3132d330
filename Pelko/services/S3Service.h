#pragma once
// The one object through which the S3 screens talk to Amazon S3: buckets, one page of a folder's
// objects, every key of a bucket, an object's versions, head, content, tags and links, and a
// bucket's configuration, tags, policy, CORS and lifecycle rules. Every user creates its own
// instance; the view model configures it with a bucket's own region to create that bucket.
//
// Blocking and thread-safe (see ServiceBase).

#include "Pelko/models/s3/CORSRuleDisplay.h"
#include "Pelko/models/s3/LifecycleRuleDisplay.h"
#include "Pelko/models/s3/S3Bucket.h"
#include "Pelko/models/s3/S3BucketProperties.h"
#include "Pelko/models/s3/S3Object.h"
#include "Pelko/models/s3/S3ObjectVersion.h"
#include "Pelko/models/TagMap.h"
#include "Pelko/aws/AwsError.h"
#include "Pelko/services/Pagination.h"
#include "Pelko/services/ServiceBase.h"

#include <chrono>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

// Tags of a bucket or object, key to value.
using S3TagMap = TagMap;

// A DeleteObjects answer that lists keys S3 did not delete. The code and message are those of the
// first key refused; the text names that key and how many were refused in all.
class S3DeleteObjectsError : public aws::AwsServiceError {
public:
    S3DeleteObjectsError(std::string key, std::string code, std::string keyMessage, std::size_t refusedCount,
                         std::size_t requestedCount);
    const std::string& key() const { return key_; }
    // S3's message for the first key refused.
    const std::string& keyMessage() const { return keyMessage_; }
    std::size_t refusedCount() const { return refusedCount_; }

private:
    std::string key_;
    std::string keyMessage_;
    std::size_t refusedCount_;
};

class S3Service : public RegionalService<S3Service> {
public:
    static constexpr const char* kDisplayName = "S3";

    // One page of a folder: its sub-folders first, then its objects (the folder's own marker object
    // left out), and where the next page starts.
    struct ObjectPage {
        std::vector<S3Object> objects;
        bool hasMore = false;
        std::optional<std::string> nextContinuationToken;
    };

    // What HeadObject tells of an object.
    struct ObjectHead {
        std::optional<std::string> contentType;
        std::optional<std::string> eTag;
    };

    S3Service();

    // ListBuckets, one request, in S3's order.
    std::vector<S3Bucket> listBuckets() const;
    // One ListObjectsV2 page of the folder `prefix` (empty for the top level) with the delimiter "/".
    ObjectPage listObjects(const std::string& bucket, const std::string& prefix,
                           const std::optional<std::string>& continuationToken) const;
    // Every key of the bucket over all pages, folder markers included, in listing order. A failing
    // page fails the whole list.
    std::vector<std::string> listAllObjects(const std::string& bucket) const;
    // Deletes every object of the bucket one ListObjectsV2 page at a time: a page's keys go to
    // DeleteObjects (1000 a request at most) before the next page is listed, so only one page of keys
    // is held and a bucket of any size can be emptied. `pageBounds` holds each page, not the bucket.
    // Stops at the first request S3 refused, wholly or for any key (S3DeleteObjectsError).
    void deleteAllObjects(const std::string& bucket, const ListingBounds& pageBounds = {}) const;
    // The versions and delete markers of exactly `key`, over as many pages as they fill, newest first.
    std::vector<S3ObjectVersion> listObjectVersions(const std::string& bucket, const std::string& key) const;
    ObjectHead headObject(const std::string& bucket, const std::string& key) const;

    // Location, versioning, encryption and public-access block, asked one after the other; a
    // request that fails (a bucket without that configuration, a missing permission) only leaves
    // its field at its "no data" value.
    S3BucketProperties getBucketProperties(const std::string& bucket) const;
    // GetBucketVersioning alone; its failure is the call's.
    S3Versioning getBucketVersioning(const std::string& bucket) const;

    // CreateBucket in `region`, with a LocationConstraint outside us-east-1. The service must be
    // configured for that region, so the request goes to the region's endpoint.
    void createBucket(const std::string& name, const std::string& region) const;
    void deleteBucket(const std::string& bucket) const;

    // The object's whole content; an empty object is empty content.
    std::string getObject(const std::string& bucket, const std::string& key) const;
    // The object's content streamed into `path`, which appears only when the download succeeded.
    void getObjectToFile(const std::string& bucket, const std::string& key, const std::string& path) const;
    void putObject(const std::string& bucket, const std::string& key, const std::string& data) const;
    // The content of the file at `path`, streamed from disk.
    void putObjectFromFile(const std::string& bucket, const std::string& key, const std::string& path) const;
    // A GetObject link valid for `expiry`, signed with the client's credentials; nothing is sent.
    std::string presignGetObjectURL(const std::string& bucket, const std::string& key,
                                    std::chrono::seconds expiry) const;
    // Within one bucket; S3 copies the metadata and tags with the content. A copy that fails after
    // S3 answered 200 throws like any other failure.
    void copyObject(const std::string& bucket, const std::string& sourceKey, const std::string& destinationKey) const;
    void deleteObject(const std::string& bucket, const std::string& key) const;
    // One DeleteObjects request for all keys, in order; S3 takes at most 1000. A key XML cannot carry
    // (a control character) is deleted with a DeleteObject request of its own. Throws
    // S3DeleteObjectsError when S3 refused any key or its answer does not name a key as deleted.
    // When the answers are lost (S3 may take longer to delete the keys than the wait for its answer),
    // each key is read back where it stands, however many other keys lie among them: none left is
    // done; else the failure names what is left and says the delete may have been carried out.
    void deleteObjects(const std::string& bucket, const std::vector<std::string>& keys) const;

    // Fails with S3's error (NoSuchTagSet) for a bucket without tags.
    S3TagMap getBucketTagging(const std::string& bucket) const;
    void putBucketTagging(const std::string& bucket, const S3TagMap& tags) const;
    void deleteBucketTagging(const std::string& bucket) const;
    S3TagMap getObjectTagging(const std::string& bucket, const std::string& key) const;
    void putObjectTagging(const std::string& bucket, const std::string& key, const S3TagMap& tags) const;
    void deleteObjectTagging(const std::string& bucket, const std::string& key) const;

    // The policy document as S3 sends it; none for an empty answer. Fails with S3's error for a
    // bucket without a policy, as the two rule lists do for a bucket without such a configuration.
    std::optional<std::string> getBucketPolicy(const std::string& bucket) const;
    std::vector<CORSRuleDisplay> getBucketCors(const std::string& bucket) const;
    std::vector<LifecycleRuleDisplay> getBucketLifecycleConfiguration(const std::string& bucket) const;

    // The page a ListObjectsV2 answer (its ListBucketResult root) holds for the folder `prefix`.
    static ObjectPage objectPageFrom(const aws::XmlNode& listBucketResult, const std::string& prefix);
    // "bucket/key" with the key percent-encoded (its "/" kept), as CopyObject's x-amz-copy-source.
    static std::string copySource(const std::string& bucket, const std::string& key);
};

// notConfigured: "S3 service is not configured. Please select a profile and region.";
// emptyResponse: "The object response was empty."
using S3ServiceError = S3Service::Error;

}  // namespace pelko
