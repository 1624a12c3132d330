#pragma once
// A fake S3 for the S3 view-model and screen tests: RoutedFakeAws with requests named by their S3
// operation (from method, path, query and headers), and builders of the answers.
//
//   test::S3FakeAws aws;
//   aws.answer("ListBuckets", 200, test::bucketsXml({"logs", "media"}));
//   aws.requestsOf("CreateBucket")[0].body;
//   test::bucketOf(aws.requestsOf("GetBucketTagging")[0]);   // "media"

#include "support/ui/RoutedFakeAws.h"

#include <string>
#include <vector>

namespace pelko::test {

// The bucket a request addresses (its virtual host's first label); empty for ListBuckets.
inline std::string bucketOf(const RecordedRequest& request) {
    const std::string host = request.host();
    if (host.rfind("s3.", 0) == 0) return {};
    return host.substr(0, host.find('.'));
}

// The S3 operation of a request, as botocore's model names it.
inline std::string s3OperationOf(const RecordedRequest& request) {
    const std::string path = request.path();
    const bool onBucket = path == "/";
    auto has = [&](const char* name) { return request.queryParam(name).has_value(); };
    const std::string& m = request.method;
    if (bucketOf(request).empty()) return "ListBuckets";
    if (has("tagging")) return (m == "GET" ? "Get" : m == "PUT" ? "Put" : "Delete") + std::string(onBucket ? "BucketTagging" : "ObjectTagging");
    if (!onBucket) {
        if (m == "HEAD") return "HeadObject";
        if (m == "GET") return "GetObject";
        if (m == "DELETE") return "DeleteObject";
        return request.hasHeader("x-amz-copy-source") ? "CopyObject" : "PutObject";
    }
    if (m == "POST" && has("delete")) return "DeleteObjects";
    if (m == "PUT") return "CreateBucket";
    if (m == "DELETE") return "DeleteBucket";
    if (has("list-type")) return "ListObjectsV2";
    if (has("versions")) return "ListObjectVersions";
    if (has("location")) return "GetBucketLocation";
    if (has("versioning")) return "GetBucketVersioning";
    if (has("encryption")) return "GetBucketEncryption";
    if (has("publicAccessBlock")) return "GetPublicAccessBlock";
    if (has("policy")) return "GetBucketPolicy";
    if (has("cors")) return "GetBucketCors";
    if (has("lifecycle")) return "GetBucketLifecycleConfiguration";
    return m + " " + path;
}

class S3FakeAws : public RoutedFakeAws {
public:
    S3FakeAws() { setClassifier(&s3OperationOf); }
};

inline const char* kS3Xmlns = "http://s3.amazonaws.com/doc/2006-03-01/";

inline std::string bucketsXml(const std::vector<std::string>& names) {
    std::string xml = std::string("<ListAllMyBucketsResult xmlns=\"") + kS3Xmlns + "\"><Buckets>";
    for (const std::string& name : names) {
        xml += "<Bucket><Name>" + name + "</Name><CreationDate>2024-05-06T07:08:09.000Z</CreationDate></Bucket>";
    }
    return xml + "</Buckets></ListAllMyBucketsResult>";
}

// One ListObjectsV2 page: folders (common prefixes) and objects of `size` bytes each.
inline std::string objectsXml(const std::vector<std::string>& folders, const std::vector<std::string>& keys,
                              long long size = 10) {
    std::string xml = std::string("<ListBucketResult xmlns=\"") + kS3Xmlns + "\"><IsTruncated>false</IsTruncated>";
    for (const std::string& key : keys) {
        xml += "<Contents><Key>" + key + "</Key><Size>" + std::to_string(size) +
               "</Size><ETag>\"abc\"</ETag><StorageClass>STANDARD</StorageClass></Contents>";
    }
    for (const std::string& folder : folders) xml += "<CommonPrefixes><Prefix>" + folder + "</Prefix></CommonPrefixes>";
    return xml + "</ListBucketResult>";
}

// A DeleteObjects answer that names every key of the request deleted, as S3 answers when all went
// (an answer naming no key would delete nothing).
inline aws::HttpResponse allDeleted(const RecordedRequest& request) {
    std::string xml = std::string("<DeleteResult xmlns=\"") + kS3Xmlns + "\">";
    for (std::size_t at = request.body.find("<Key>"); at != std::string::npos; at = request.body.find("<Key>", at + 5)) {
        const std::size_t end = request.body.find("</Key>", at);
        xml += "<Deleted>" + request.body.substr(at, end + 6 - at) + "</Deleted>";
    }
    return aws::HttpResponse{200, {}, xml + "</DeleteResult>"};
}

inline std::string s3ErrorXml(const std::string& code, const std::string& message) {
    return "<Error><Code>" + code + "</Code><Message>" + message + "</Message><RequestId>REQ</RequestId></Error>";
}

}  // namespace pelko::test
