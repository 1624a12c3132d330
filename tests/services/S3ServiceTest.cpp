// S3Service against recorded rest-xml answers: the request each operation sends (method, host,
// path, query, headers, body) and what it makes of the answer.

#include "Pelko/services/S3Service.h"

#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/Url.h"
#include "Pelko/aws/ClientReadTimeout.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"
#include "support/StubHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <thread>

namespace pelko {
namespace {

using aws::AwsServiceError;
using test::fixture;
using test::RecordedRequest;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

class S3ServiceTest : public test::ProfileServiceTest<S3Service> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        writeProfile("work", "AKIDS3");
    }

    void respondWith(const std::string& name, int status = 200) {
        transport_->respond(status, fixture("s3/" + name), {{"Content-Type", "application/xml"}});
    }
    void respondEmpty(int status = 200) { transport_->respond(status); }

    const S3Service& configured(const std::string& region = "eu-west-1") {
        bound_ = service_.configure("work", region);
        return *bound_;
    }

    // Method, virtual host, path and decoded query of one request.
    static void expectRequest(const RecordedRequest& r, const std::string& method, const std::string& path,
                              const std::vector<std::pair<std::string, std::string>>& query,
                              const std::string& host = "media.s3.eu-west-1.amazonaws.com") {
        EXPECT_EQ(r.method, method);
        EXPECT_EQ(r.host(), host);
        EXPECT_EQ(r.path(), path);
        auto sorted = test::decodeForm(r.query());
        std::sort(sorted.begin(), sorted.end());
        auto expected = query;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << method << " " << path << "?" << r.query();
    }

    static std::string md5Of(const std::string& body) { return aws::base64Encode(aws::md5(body)); }

    // One Version or DeleteMarker of a ListObjectVersions answer.
    static std::string versionEntry(const char* element, const std::string& key, const char* id, bool latest,
                                    const char* time) {
        return std::string("<") + element + "><Key>" + key + "</Key><VersionId>" + id + "</VersionId><IsLatest>" +
               (latest ? "true" : "false") + "</IsLatest><LastModified>" + time + "</LastModified></" + element + ">";
    }
    // A ListObjectVersions page of `entries`; truncated, with its next markers, when `nextKey` is given.
    static std::string versionsAnswer(const std::string& entries, const char* nextKey = nullptr,
                                      const char* nextVersionId = nullptr, bool urlEncoded = false) {
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><ListVersionsResult "
                          "xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"><Name>media</Name>";
        if (urlEncoded) xml += "<EncodingType>url</EncodingType>";
        xml += std::string("<IsTruncated>") + (nextKey ? "true" : "false") + "</IsTruncated>";
        if (nextKey) xml += std::string("<NextKeyMarker>") + nextKey + "</NextKeyMarker>";
        if (nextVersionId) xml += std::string("<NextVersionIdMarker>") + nextVersionId + "</NextVersionIdMarker>";
        return xml + entries + "</ListVersionsResult>";
    }
};

TEST_F(S3ServiceTest, EveryOperationNeedsAClient) {
    const char* text = "S3 service is not configured. Please select a profile and region.";
    const std::function<void(const S3Service&)> calls[] = {
        [](const S3Service& s) { s.listBuckets(); },
        [](const S3Service& s) { s.listObjects("b", "", std::nullopt); },
        [](const S3Service& s) { s.listAllObjects("b"); },
        [](const S3Service& s) { s.listObjectVersions("b", "k"); },
        [](const S3Service& s) { s.headObject("b", "k"); },
        [](const S3Service& s) { s.getBucketProperties("b"); },
        [](const S3Service& s) { s.getBucketVersioning("b"); },
        [](const S3Service& s) { s.createBucket("b", "us-east-1"); },
        [](const S3Service& s) { s.deleteBucket("b"); },
        [](const S3Service& s) { s.getObject("b", "k"); },
        [](const S3Service& s) { s.getObjectToFile("b", "k", "/nowhere"); },
        [](const S3Service& s) { s.putObject("b", "k", "x"); },
        [](const S3Service& s) { s.putObjectFromFile("b", "k", "/nowhere"); },
        [](const S3Service& s) { s.presignGetObjectURL("b", "k", std::chrono::seconds(3600)); },
        [](const S3Service& s) { s.copyObject("b", "k", "k2"); },
        [](const S3Service& s) { s.deleteObject("b", "k"); },
        [](const S3Service& s) { s.deleteObjects("b", {"k"}); },
        [](const S3Service& s) { s.getBucketTagging("b"); },
        [](const S3Service& s) { s.putBucketTagging("b", {}); },
        [](const S3Service& s) { s.deleteBucketTagging("b"); },
        [](const S3Service& s) { s.getObjectTagging("b", "k"); },
        [](const S3Service& s) { s.putObjectTagging("b", "k", {}); },
        [](const S3Service& s) { s.deleteObjectTagging("b", "k"); },
        [](const S3Service& s) { s.getBucketPolicy("b"); },
        [](const S3Service& s) { s.getBucketCors("b"); },
        [](const S3Service& s) { s.getBucketLifecycleConfiguration("b"); },
    };
    for (const auto& call : calls) expectNotConfigured(call, S3ServiceError::notConfigured(), text);
    EXPECT_STREQ(S3ServiceError::emptyResponse().what(), "The object response was empty.");
}

TEST_F(S3ServiceTest, ConfigureBuildsOneClientPerProfileAndRegion) {
    const auto first = service_.configure("work", "eu-west-1");
    EXPECT_EQ(service_.configure("work", "eu-west-1"), first);
    const auto other = service_.configure("work", "us-east-2");
    EXPECT_NE(other, first);
    service_.resetConfiguration();
    EXPECT_NE(service_.configure("work", "us-east-2"), other);
}

TEST_F(S3ServiceTest, ListBucketsMapsEveryBucketInOrder) {
    respondWith("ListBuckets.xml");
    const auto buckets = configured().listBuckets();

    const RecordedRequest r = transport_->lastRequest();
    expectRequest(r, "GET", "/", {}, "s3.eu-west-1.amazonaws.com");
    ASSERT_EQ(buckets.size(), 3u);
    EXPECT_EQ(buckets[0].name, "app-logs-2024");
    EXPECT_EQ(buckets[0].creationDate, aws::parseAwsTimestamp("2024-05-06T07:08:09Z"));
    EXPECT_EQ(buckets[1].name, "backups.example.com");
    EXPECT_EQ(buckets[2].name, "unknown");

    respondWith("ListObjectsV2-all-page3.xml");  // any document without <Buckets>
    EXPECT_THAT(configured().listBuckets(), IsEmpty());
}

TEST_F(S3ServiceTest, ListObjectsGivesFoldersThenObjectsWithoutTheFolderMarker) {
    respondWith("ListObjectsV2-photos.xml");
    const auto page = configured().listObjects("media", "photos/", std::nullopt);

    expectRequest(transport_->lastRequest(), "GET", "/",
                  {{"list-type", "2"}, {"prefix", "photos/"}, {"delimiter", "/"}, {"encoding-type", "url"}});
    std::vector<std::string> keys;
    for (const auto& o : page.objects) keys.push_back(o.key);
    EXPECT_THAT(keys, ElementsAre("photos/2023/", "photos/2024/", "photos/a.jpg", "photos/b c+d.png"));
    EXPECT_TRUE(page.objects[0].isFolder);
    EXPECT_FALSE(page.objects[2].isFolder);
    EXPECT_EQ(page.objects[2].size, 1048576);
    EXPECT_EQ(page.objects[2].storageClass, "STANDARD_IA");
    EXPECT_EQ(page.objects[2].eTag, "\"9b2cf535f27731c974343645a3985328\"");
    EXPECT_EQ(page.objects[3].storageClass, "");
    EXPECT_TRUE(page.hasMore);
    EXPECT_EQ(page.nextContinuationToken, "1ueGcxLPRx1Tr/XYExHnhbYLgveDs2J/wm36Hy4vbOwM=");

    // The top level sends an empty prefix; a token goes along; no IsTruncated means no more.
    respondWith("ListObjectsV2-all-page3.xml");
    const auto root = configured().listObjects("media", "", std::string("tok/en="));
    expectRequest(transport_->lastRequest(), "GET", "/",
                  {{"list-type", "2"}, {"prefix", ""}, {"delimiter", "/"}, {"continuation-token", "tok/en="},
                   {"encoding-type", "url"}});
    EXPECT_THAT(transport_->lastRequest().query(), HasSubstr("prefix=&"));
    EXPECT_EQ(root.objects.size(), 2u);
    EXPECT_FALSE(root.hasMore);
    EXPECT_FALSE(root.nextContinuationToken);
}

TEST_F(S3ServiceTest, ListAllObjectsFollowsEveryPageAndAFailingPageFailsTheList) {
    for (int i = 1; i <= 3; ++i) respondWith("ListObjectsV2-all-page" + std::to_string(i) + ".xml");
    const auto keys = configured().listAllObjects("media");

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 3u);
    expectRequest(requests[0], "GET", "/", {{"list-type", "2"}, {"encoding-type", "url"}});
    expectRequest(requests[1], "GET", "/",
                  {{"list-type", "2"}, {"continuation-token", "token-after-1"}, {"encoding-type", "url"}});
    expectRequest(requests[2], "GET", "/",
                  {{"list-type", "2"}, {"continuation-token", "token-after-2"}, {"encoding-type", "url"}});
    EXPECT_THAT(keys, ElementsAre("page1/a.txt", "page1/", "page2/a.txt", "page2/", "page3/a.txt", "page3/"));

    transport_->clearRequests();
    respondWith("ListObjectsV2-all-page1.xml");
    respondWith("error-NoSuchBucket.xml", 404);
    EXPECT_THROW(configured().listAllObjects("media"), AwsServiceError);
    EXPECT_EQ(transport_->requestCount(), 2u);
}

// A bucket is emptied a page at a time: list, delete that page's keys, list the next. The listing
// bound holds each page, so a bucket of more keys than the bound is emptied all the same.
TEST_F(S3ServiceTest, DeleteAllObjectsDeletesEachPageBeforeListingTheNext) {
    const auto deletedAnswer = [](std::initializer_list<std::string> keys) {
        std::string xml = "<DeleteResult>";
        for (const std::string& key : keys) xml += "<Deleted><Key>" + key + "</Key></Deleted>";
        return xml + "</DeleteResult>";
    };
    const ListingBounds bound{.maxEntries = 3};  // six keys in all, two a page
    respondWith("ListObjectsV2-all-page1.xml");
    transport_->respond(200, deletedAnswer({"page1/a.txt", "page1/"}));
    respondWith("ListObjectsV2-all-page2.xml");
    transport_->respond(200, deletedAnswer({"page2/a.txt", "page2/"}));
    respondWith("ListObjectsV2-all-page3.xml");
    transport_->respond(200, deletedAnswer({"page3/a.txt", "page3/"}));
    configured().deleteAllObjects("media", bound);

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 6u);
    const char* tokens[] = {nullptr, "token-after-1", "token-after-2"};
    for (int page = 0; page < 3; ++page) {
        std::vector<std::pair<std::string, std::string>> query = {{"list-type", "2"}, {"encoding-type", "url"}};
        if (tokens[page]) query.emplace_back("continuation-token", tokens[page]);
        expectRequest(requests[2 * page], "GET", "/", query);
        const RecordedRequest& del = requests[2 * page + 1];
        expectRequest(del, "POST", "/", {{"delete", ""}});
        const std::string n = std::to_string(page + 1);
        EXPECT_THAT(del.body, HasSubstr("<Object><Key>page" + n + "/a.txt</Key></Object><Object><Key>page" + n +
                                        "/</Key></Object></Delete>"))
            << "page " << n << "'s keys, and only those";
        EXPECT_EQ(del.header("Content-MD5"), md5Of(del.body));
    }

    // A key S3 refuses ends the emptying with that key named; no further page is listed.
    transport_->clearRequests();
    respondWith("ListObjectsV2-all-page1.xml");
    transport_->respond(200, deletedAnswer({"page1/a.txt", "page1/"}));
    respondWith("ListObjectsV2-all-page2.xml");
    transport_->respond(200, "<DeleteResult><Deleted><Key>page2/a.txt</Key></Deleted><Error><Key>page2/</Key>"
                             "<Code>AccessDenied</Code><Message>Access Denied</Message></Error></DeleteResult>");
    try {
        configured().deleteAllObjects("media", bound);
        FAIL() << "a refused key was taken for success";
    } catch (const S3DeleteObjectsError& e) {
        EXPECT_EQ(e.key(), "page2/");
        EXPECT_EQ(e.code(), "AccessDenied");
        EXPECT_EQ(e.message(), "\"page2/\" could not be deleted: Access Denied (AccessDenied)");
    }
    EXPECT_EQ(transport_->requestCount(), 4u);

    // A single page beyond the bound is still refused, before anything of it is deleted.
    transport_->clearRequests();
    transport_->respond(200, "<ListBucketResult><IsTruncated>false</IsTruncated><Contents><Key>a</Key></Contents>"
                             "<Contents><Key>b</Key></Contents><Contents><Key>c</Key></Contents>"
                             "<Contents><Key>d</Key></Contents></ListBucketResult>");
    try {
        configured().deleteAllObjects("media", bound);
        FAIL() << "a page over the bound was deleted";
    } catch (const PaginationError& e) {
        EXPECT_EQ(e.reason(), PaginationError::Reason::tooManyEntries);
    }
    EXPECT_EQ(transport_->requestCount(), 1u);

    // A failed listing deletes nothing.
    transport_->clearRequests();
    respondWith("error-NoSuchBucket.xml", 404);
    EXPECT_THROW(configured().deleteAllObjects("media"), AwsServiceError);
    EXPECT_EQ(transport_->requestCount(), 1u);
}

TEST_F(S3ServiceTest, ListObjectVersionsKeepsOnlyTheKeyNewestFirst) {
    respondWith("ListObjectVersions.xml");
    const auto versions = configured().listObjectVersions("media", "a.txt");

    expectRequest(transport_->lastRequest(), "GET", "/", {{"versions", ""}, {"prefix", "a.txt"}, {"encoding-type", "url"}});
    std::vector<std::string> ids;
    for (const auto& v : versions) ids.push_back(v.versionId);
    // v-bak belongs to a.txt.bak; the version without a date goes last; the latest, a delete marker
    // put in the same second as the version it hides, comes first although listed last.
    EXPECT_THAT(ids, ElementsAre("dm-1", "v-mid", "v-old", "null"));
    EXPECT_TRUE(versions[0].isDeleteMarker);
    EXPECT_TRUE(versions[0].isLatest);
    EXPECT_EQ(versions[1].size, 12);
    EXPECT_EQ(versions[1].eTag, "\"ccc\"");
}

// S3 lists a key's versions and delete markers together, the latest first, then newest first:
// where a marker and the version it hides share their time, S3's order stands.
TEST_F(S3ServiceTest, ListObjectVersionsKeepsS3sOrderWhereTimesAreEqual) {
    auto entry = [](const char* element, const char* id, bool latest, const char* time) {
        return versionEntry(element, "a.txt", id, latest, time);
    };
    struct Case {
        const char* what;
        std::string entries;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a marker below a newer version, hiding one of its own second",
         entry("Version", "v-new", true, "2024-07-01T00:00:00.000Z") +
             entry("DeleteMarker", "dm-2", false, "2024-06-01T00:00:00.000Z") +
             entry("Version", "v-hidden", false, "2024-06-01T00:00:00.000Z") +
             entry("Version", "v-first", false, "2024-01-01T00:00:00.000Z"),
         {"v-new", "dm-2", "v-hidden", "v-first"}},
        {"a version put back in the second it was deleted",
         entry("Version", "v-back", true, "2024-06-01T00:00:00.000Z") +
             entry("DeleteMarker", "dm-1", false, "2024-06-01T00:00:00.000Z") +
             entry("Version", "v-gone", false, "2024-06-01T00:00:00.000Z"),
         {"v-back", "dm-1", "v-gone"}},
        {"the latest marker and its version in one millisecond",
         entry("DeleteMarker", "dm-3", true, "2024-06-01T00:00:00.000Z") +
             entry("Version", "v-3", false, "2024-06-01T00:00:00.000Z"),
         {"dm-3", "v-3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transport_->respond(200, versionsAnswer(c.entries));
        std::vector<std::string> ids;
        for (const auto& v : configured().listObjectVersions("media", "a.txt")) ids.push_back(v.versionId);
        EXPECT_EQ(ids, c.expected);
    }
}


// The prefix of a key also lists the longer keys after it, and a key may have more versions than
// a page holds: the pages are followed from S3's markers for as long as they can hold the key, and
// no further.
TEST_F(S3ServiceTest, ListObjectVersionsFollowsThePagesOfTheKeyOnly) {
    using Query = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        const char* what;
        std::string key;
        std::vector<std::string> pages;  // every page the listing may ask for
        std::vector<Query> markers;      // the markers each request after the first carries
        std::vector<std::string> expected;
    };
    const char* t1 = "2024-01-01T00:00:00.000Z";
    const char* t2 = "2024-02-01T00:00:00.000Z";
    const char* t3 = "2024-03-01T00:00:00.000Z";
    const Case cases[] = {
        {"versions and markers of one key over two pages",
         "a.txt",
         {versionsAnswer(versionEntry("Version", "a.txt", "v-3", true, t3) +
                             versionEntry("DeleteMarker", "a.txt", "dm-2", false, t2),
                         "a.txt", "dm-2"),
          versionsAnswer(versionEntry("Version", "a.txt", "v-1", false, t1))},
         {{{"key-marker", "a.txt"}, {"version-id-marker", "dm-2"}}},
         {"v-3", "dm-2", "v-1"}},
        {"an encoded key marker goes back as the key it stands for",
         "a b+c",
         {versionsAnswer(versionEntry("Version", "a+b%2Bc", "v-2", true, t2), "a+b%2Bc", "v-2", true),
          versionsAnswer(versionEntry("Version", "a+b%2Bc", "v-1", false, t1), nullptr, nullptr, true)},
         {{{"key-marker", "a b+c"}, {"version-id-marker", "v-2"}}},
         {"v-2", "v-1"}},
        {"the page past the key's last version, of longer keys only, is not asked for",
         "a.txt",
         {versionsAnswer(versionEntry("Version", "a.txt", "v-3", true, t3) +
                             versionEntry("Version", "a.txt", "v-2", false, t2),
                         "a.txt", "v-2"),
          versionsAnswer(versionEntry("Version", "a.txt", "v-1", false, t1) +
                             versionEntry("Version", "a.txt.bak", "v-bak", true, t3),
                         "a.txt.bak", "v-bak")},
         {{{"key-marker", "a.txt"}, {"version-id-marker", "v-2"}}},
         {"v-3", "v-2", "v-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        transport_->clearRequests();
        for (const std::string& page : c.pages) transport_->respond(200, page);
        std::vector<std::string> ids;
        for (const auto& v : configured().listObjectVersions("media", c.key)) ids.push_back(v.versionId);
        EXPECT_EQ(ids, c.expected);

        const auto requests = transport_->requests();
        ASSERT_EQ(requests.size(), c.markers.size() + 1);
        for (std::size_t i = 0; i < requests.size(); ++i) {
            Query query = {{"versions", ""}, {"prefix", c.key}, {"encoding-type", "url"}};
            if (i > 0) query.insert(query.end(), c.markers[i - 1].begin(), c.markers[i - 1].end());
            expectRequest(requests[i], "GET", "/", query);
        }
    }
}

// Keys XML cannot carry, or would change, come url-encoded ("+" for a space) and read back exactly;
// continuation tokens are not encoded. Without EncodingType in the answer nothing is decoded (see
// the tests above, whose answers hold "b c+d.png" as it is).
TEST_F(S3ServiceTest, ListingsDecodeUrlEncodedKeysAndPrefixes) {
    respondWith("ListObjectsV2-encoded.xml");
    const auto page = configured().listObjects("media", "photos/", std::nullopt);
    std::vector<std::string> keys;
    for (const auto& o : page.objects) keys.push_back(o.key);
    EXPECT_THAT(keys, ElementsAre("photos/new folder\n/", "photos/line\rend.txt", "photos/bell\x07.txt",
                                  "photos/\xEF\xBF\xBE.bin", "photos/b c+d.png", "photos/%literal.txt"))
        << "the folder's own marker, photos%2F, is left out once decoded";
    EXPECT_TRUE(page.objects[0].isFolder);
    EXPECT_EQ(page.objects[1].size, 1);
    EXPECT_EQ(page.nextContinuationToken, "tok%2Bx/y=");

    respondWith("ListObjectsV2-encoded.xml");
    respondWith("ListObjectsV2-all-page3.xml");
    EXPECT_THAT(configured().listAllObjects("media"),
                ElementsAre("photos/", "photos/line\rend.txt", "photos/bell\x07.txt", "photos/\xEF\xBF\xBE.bin",
                            "photos/b c+d.png", "photos/%literal.txt", "page3/a.txt", "page3/"));
    EXPECT_EQ(transport_->lastRequest().queryParam("continuation-token"), "tok%2Bx/y=") << "tokens are not encoded";

    respondWith("ListObjectVersions-encoded.xml");
    const auto versions = configured().listObjectVersions("media", "a\rb");
    EXPECT_EQ(transport_->lastRequest().queryParam("prefix"), "a\rb");
    std::vector<std::string> ids;
    for (const auto& v : versions) ids.push_back(v.versionId);
    EXPECT_THAT(ids, ElementsAre("v-cr", "dm-cr")) << "a%0Ab is another key";
}

// A page far beyond S3's 1,000 entries is refused whole, by its size before it is parsed and by its
// count after.
TEST_F(S3ServiceTest, AListingPageFarBeyondAThousandEntriesIsAnError) {
    auto pageOf = [](std::size_t entries, std::size_t keyLength, const std::string& root = "ListBucketResult",
                     const std::string& entry = "Contents") {
        std::string xml = "<" + root + " xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"><EncodingType>url</EncodingType>"
                          "<IsTruncated>false</IsTruncated>";
        const std::string pad(keyLength, 'k');
        for (std::size_t i = 0; i < entries; ++i) xml += "<" + entry + "><Key>" + pad + std::to_string(i) + "</Key></" + entry + ">";
        return xml + "</" + root + ">";
    };
    transport_->respond(200, pageOf(20'000, 1));
    try {
        configured().listObjects("media", "", std::nullopt);
        FAIL() << "20,000 entries were taken as one page";
    } catch (const aws::AwsClientError& e) {
        EXPECT_EQ(std::string(e.what()), "S3 ListObjectsV2 failed: the answer holds 20000 entries, far more than the 1000 of a page.");
    }
    transport_->respond(200, pageOf(20'000, 1));
    EXPECT_THROW(configured().listAllObjects("media"), aws::AwsClientError);
    transport_->respond(200, pageOf(20'000, 1, "ListVersionsResult", "DeleteMarker"));
    EXPECT_THROW(configured().listObjectVersions("media", "k"), aws::AwsClientError);

    // The size bound travels with the request; the largest page S3 can send stays within it.
    transport_->respond(200, pageOf(1000, 3 * 1024));
    EXPECT_EQ(configured().listObjects("media", "", std::nullopt).objects.size(), 1000u);
    EXPECT_EQ(transport_->lastRequest().options.maxResponseBytes, 8u * 1024 * 1024);
}

TEST_F(S3ServiceTest, HeadObjectReadsContentTypeAndETag) {
    transport_->respond(200, "", {{"Content-Type", "image/png"}, {"ETag", "\"abc\""}, {"Content-Length", "17"}});
    const auto head = configured().headObject("media", "photos/b c+d.png");
    expectRequest(transport_->lastRequest(), "HEAD", "/photos/b%20c%2Bd.png", {});
    EXPECT_EQ(head.contentType, "image/png");
    EXPECT_EQ(head.eTag, "\"abc\"");

    respondEmpty();
    const auto bare = configured().headObject("media", "k");
    EXPECT_FALSE(bare.contentType);
    EXPECT_FALSE(bare.eTag);

    transport_->respond(404);
    try {
        configured().headObject("media", "gone");
        FAIL() << "a HEAD 404 should fail";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "NotFound");
    }
}

TEST_F(S3ServiceTest, BucketPropertiesAskFourTimesAndSwallowTheirFailures) {
    respondWith("GetBucketLocation-eu-west-1.xml");
    respondWith("GetBucketVersioning-suspended.xml");
    respondWith("GetBucketEncryption.xml");
    respondWith("error-NoSuchPublicAccessBlockConfiguration.xml", 404);
    const auto properties = configured().getBucketProperties("media");

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 4u);
    expectRequest(requests[0], "GET", "/", {{"location", ""}});
    expectRequest(requests[1], "GET", "/", {{"versioning", ""}});
    expectRequest(requests[2], "GET", "/", {{"encryption", ""}});
    expectRequest(requests[3], "GET", "/", {{"publicAccessBlock", ""}});
    EXPECT_EQ(properties.region, "eu-west-1");
    EXPECT_EQ(properties.versioningStatus, "Suspended");
    EXPECT_EQ(properties.encryptionType, "AES256");
    EXPECT_FALSE(properties.publicAccessBlocked);

    // A bucket with nothing configured, and requests that fail below HTTP.
    transport_->respond(200, "<?xml version=\"1.0\"?><LocationConstraint xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"/>");
    transport_->respond(200, "<?xml version=\"1.0\"?><VersioningConfiguration xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"/>");
    respondWith("error-ServerSideEncryptionConfigurationNotFoundError.xml", 404);
    for (int i = 0; i < 3; ++i) transport_->fail();  // every attempt of the last request
    const auto bare = configured().getBucketProperties("media");
    EXPECT_FALSE(bare.region);
    EXPECT_EQ(bare.versioningStatus, "Disabled");
    EXPECT_EQ(bare.encryptionType, "None");
    EXPECT_FALSE(bare.publicAccessBlocked);
}

// A bucket never versioned answers a configuration without Status; its failure is the call's.
TEST_F(S3ServiceTest, BucketVersioningTellsNeverEnabledAndSuspendedApart) {
    struct Case {
        std::string answer;
        S3Versioning versioning;
    };
    const std::string xmlns = "xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"";
    const Case cases[] = {
        {"<?xml version=\"1.0\"?><VersioningConfiguration " + xmlns + "/>", S3Versioning::unversioned},
        {"<VersioningConfiguration " + xmlns + "><Status>Enabled</Status></VersioningConfiguration>", S3Versioning::enabled},
        {fixture("s3/GetBucketVersioning-suspended.xml"), S3Versioning::suspended},
    };
    for (const Case& c : cases) {
        transport_->respond(200, c.answer, {{"Content-Type", "application/xml"}});
        EXPECT_EQ(configured().getBucketVersioning("media"), c.versioning) << c.answer;
        expectRequest(transport_->lastRequest(), "GET", "/", {{"versioning", ""}});
    }
    respondWith("error-NoSuchBucket.xml", 404);
    EXPECT_THROW(configured().getBucketVersioning("media"), AwsServiceError);
}

TEST_F(S3ServiceTest, CreateBucketSendsALocationConstraintOutsideUsEast1) {
    respondEmpty();
    configured("us-east-1").createBucket("new-bucket", "us-east-1");
    RecordedRequest r = transport_->lastRequest();
    expectRequest(r, "PUT", "/", {}, "new-bucket.s3.us-east-1.amazonaws.com");
    EXPECT_EQ(r.body, "");

    respondEmpty();
    configured("eu-west-1").createBucket("new.bucket", "eu-west-1");
    r = transport_->lastRequest();
    // A name with a dot cannot be a host label: path style, at the region's endpoint.
    expectRequest(r, "PUT", "/new.bucket", {}, "s3.eu-west-1.amazonaws.com");
    EXPECT_THAT(r.body, HasSubstr("<CreateBucketConfiguration xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\">"
                                  "<LocationConstraint>eu-west-1</LocationConstraint></CreateBucketConfiguration>"));
}

TEST_F(S3ServiceTest, ObjectContentInMemoryAndThroughFiles) {
    transport_->respond(200, std::string("bytes\0here", 10));
    EXPECT_EQ(configured().getObject("media", "dir/a b.bin"), std::string("bytes\0here", 10));
    expectRequest(transport_->lastRequest(), "GET", "/dir/a%20b.bin", {});

    respondEmpty();
    EXPECT_EQ(configured().getObject("media", "empty.txt"), "") << "a 0-byte object is empty content";

    transport_->respond(204);
    try {
        configured().getObject("media", "k");
        FAIL() << "an answer without a body should fail";
    } catch (const S3ServiceError& e) {
        EXPECT_EQ(e, S3ServiceError::emptyResponse());
    }

    const auto folder = std::filesystem::path(home_.path()) / "transfers";
    std::filesystem::create_directories(folder);
    const std::string target = (folder / "down.bin").string();
    transport_->respond(200, "downloaded");
    configured().getObjectToFile("media", "a.bin", target);
    EXPECT_EQ(transport_->lastRequest().responseFile, target);
    std::ifstream in(target);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "downloaded");

    respondEmpty();
    configured().putObject("media", "up/x y.txt", "hello");
    RecordedRequest put = transport_->lastRequest();
    expectRequest(put, "PUT", "/up/x%20y.txt", {});
    EXPECT_EQ(put.body, "hello");
    EXPECT_FALSE(put.hasHeader("Content-Type"));

    const std::string source = (folder / "up.bin").string();
    std::ofstream(source) << "from disk";
    respondEmpty();
    configured().putObjectFromFile("media", "up.bin", source);
    put = transport_->lastRequest();
    EXPECT_EQ(put.bodyFile, source);
}

TEST_F(S3ServiceTest, CopyObjectEncodesItsSourceAndFailsOnAnErrorIn200) {
    EXPECT_EQ(S3Service::copySource("bkt", "my file+1.txt"), "bkt/my%20file%2B1.txt");
    EXPECT_EQ(S3Service::copySource("bkt", "a/ü/b&c.txt"), "bkt/a/%C3%BC/b%26c.txt");

    respondWith("CopyObjectResult.xml");
    configured().copyObject("media", "my file+1.txt", "copy of/my file.txt");
    const RecordedRequest r = transport_->lastRequest();
    expectRequest(r, "PUT", "/copy%20of/my%20file.txt", {});
    EXPECT_EQ(r.header("x-amz-copy-source"), "media/my%20file%2B1.txt");
    EXPECT_FALSE(r.hasHeader("x-amz-metadata-directive"));

    // S3 answered 200 and then failed: every attempt gets the error document.
    for (int i = 0; i < 3; ++i) respondWith("error-InternalError-in-200.xml");
    try {
        configured().copyObject("media", "a", "b");
        FAIL() << "a 200 answer holding an <Error> should fail";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "InternalError");
    }
}

TEST_F(S3ServiceTest, DeleteObjectsSucceedsOnlyForTheKeysTheAnswerNamesDeleted) {
    respondWith("DeleteObjects-deleted.xml");
    configured().deleteObjects("media", {"a.txt", "dir/b & c.txt"});
    const RecordedRequest r = transport_->lastRequest();
    expectRequest(r, "POST", "/", {{"delete", ""}});
    EXPECT_THAT(r.body, HasSubstr("<Delete xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"><Object><Key>a.txt</Key>"
                                  "</Object><Object><Key>dir/b &amp; c.txt</Key></Object></Delete>"))
        << "not Quiet, so the answer names every key deleted";
    EXPECT_EQ(r.header("Content-MD5"), md5Of(r.body));

    respondWith("DeleteObjects-refused.xml");
    try {
        configured().deleteObjects("media", {"open.txt", "locked/a.txt", "locked/b.txt"});
        FAIL() << "refused keys should fail the call";
    } catch (const S3DeleteObjectsError& e) {
        EXPECT_EQ(e.key(), "locked/a.txt");
        EXPECT_EQ(e.code(), "AccessDenied");
        EXPECT_EQ(e.keyMessage(), "Access Denied");
        EXPECT_EQ(e.refusedCount(), 2u);
        EXPECT_EQ(e.message(), "\"locked/a.txt\" and 1 more of 3 objects could not be deleted: Access Denied (AccessDenied)");
    }

    // A key named nowhere in the answer (here: an empty, Quiet-style answer) was not deleted.
    transport_->respond(200, "<DeleteResult/>");
    try {
        configured().deleteObjects("media", {"gone.txt"});
        FAIL() << "an answer confirming nothing was taken for success";
    } catch (const S3DeleteObjectsError& e) {
        EXPECT_EQ(e.key(), "gone.txt");
        EXPECT_EQ(e.message(), "\"gone.txt\" could not be deleted: S3's answer does not confirm it was deleted");
    }

    // S3 names a key holding a carriage return with the CR written as it is, which reads back as a
    // line feed: it still confirms that key, and only as often as it is named.
    transport_->respond(200, "<DeleteResult><Deleted><Key>line\rend</Key></Deleted><Deleted><Key>x</Key></Deleted></DeleteResult>");
    configured().deleteObjects("media", {"line\rend", "x"});
    EXPECT_THAT(transport_->lastRequest().body, HasSubstr("<Key>line&#xD;end</Key>"));
    transport_->respond(200, "<DeleteResult><Deleted><Key>line\rend</Key></Deleted></DeleteResult>");
    EXPECT_THROW(configured().deleteObjects("media", {"line\rend", "line\nend"}), S3DeleteObjectsError);
}

// S3 deletes the keys of a DeleteObjects one by one before it answers: a thousand of them may take
// it, over a slow link, longer than a call's usual deadline, so the call's bound grows with the
// keys it names; what the answer names deleted is what counts.
TEST_F(S3ServiceTest, DeleteObjectsHasTimeForTheKeysItNames) {
    using namespace std::chrono_literals;
    struct Case {
        std::size_t keys;
        std::chrono::milliseconds least, most;  // of the whole-call bound the request was sent with
        std::chrono::milliseconds firstByte;    // the least wait for the answer's first byte
    };
    const Case cases[] = {{1, 20s, 31s, 15s}, {1000, 60s, 91s, 75s}};
    for (const Case& c : cases) {
        std::vector<std::string> keys;
        std::string deleted = "<DeleteResult>";
        for (std::size_t i = 0; i < c.keys; ++i) {
            keys.push_back("photos/" + std::to_string(i) + ".jpg");
            deleted += "<Deleted><Key>" + keys.back() + "</Key></Deleted>";
        }
        transport_->clearRequests();
        // The first answer is lost once the request went out; the call is idempotent and asks again.
        transport_->failAfterSending(aws::TransportError::Kind::timeout, "timed out");
        transport_->respond(200, deleted + "</DeleteResult>");
        configured().deleteObjects("media", keys);
        const auto requests = transport_->requests();
        ASSERT_EQ(requests.size(), 2u) << c.keys;
        EXPECT_GE(requests[0].options.totalTimeout, c.least) << c.keys;
        EXPECT_LE(requests[0].options.totalTimeout, c.most) << c.keys;
        EXPECT_GE(requests[0].options.readTimeout, c.firstByte) << c.keys << ": S3 answers once every key is deleted";
        EXPECT_EQ(requests[0].body, requests[1].body) << c.keys;
    }
}

// A DeleteObjects whose answers are all held past the wait for them may have deleted its keys all
// the same: each key is read back where it stands, a listing of the one key that starts with it,
// and from there a page of the keys after it settles those of the batch it reaches. None left is
// done; else the failure says what is left and that it may have been carried out. Emptying a bucket
// goes on to the next page once a batch is done so.
TEST_F(S3ServiceTest, ADeleteObjectsWhoseAnswersWereHeldReadsBackWhatIsLeft) {
    std::vector<std::string> keys;
    for (int i = 0; i < 200; ++i) keys.push_back("photos/" + std::to_string(i) + ".jpg");
    const auto heldThrice = [this] {
        for (int i = 0; i < 3; ++i) transport_->failAfterSending(aws::TransportError::Kind::timeout, "timed out");
    };
    const auto listing = [](const std::vector<std::string>& listed, bool truncated = false) {
        std::string xml = "<ListBucketResult><EncodingType>url</EncodingType><IsTruncated>" +
                          std::string(truncated ? "true" : "false") + "</IsTruncated>";
        if (truncated) xml += "<NextContinuationToken>more</NextContinuationToken>";
        for (const std::string& key : listed) xml += "<Contents><Key>" + aws::uriEncode(key) + "</Key></Contents>";
        return xml + "</ListBucketResult>";
    };
    const auto query = [](std::vector<std::pair<std::string, std::string>> more) {
        std::vector<std::pair<std::string, std::string>> all = {{"list-type", "2"}, {"encoding-type", "url"}};
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // In byte order the batch runs from photos/0.jpg to photos/99.jpg.
    const auto lookUp = [&](const std::string& key) { return query({{"prefix", key}, {"max-keys", "1"}}); };
    const auto pageAfter = [&](const std::string& key, const char* maxKeys) {
        return query({{"prefix", "photos/"}, {"start-after", key}, {"max-keys", maxKeys}});
    };

    // Every key gone: the first key is not there, and the page after it reaches past the last.
    heldThrice();
    transport_->respond(200, listing({"photos/0.jpg.bak"}));
    transport_->respond(200, listing({"photos/zebra.jpg"}, true));
    EXPECT_NO_THROW(configured().deleteObjects("media", keys));
    auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 5u);
    for (int i = 0; i < 3; ++i) expectRequest(requests[i], "POST", "/", {{"delete", ""}});
    expectRequest(requests[3], "GET", "/", lookUp("photos/0.jpg"));
    expectRequest(requests[4], "GET", "/", pageAfter("photos/0.jpg", "100"));

    // Two left, the second beyond a page of other keys: it is read where it stands, and the page after
    // it follows from there. The failure names what is left.
    transport_->clearRequests();
    heldThrice();
    transport_->respond(200, listing({"photos/0.jpg"}));
    transport_->respond(200, listing({"photos/00 other.jpg", "photos/01 other.jpg"}, true));
    transport_->respond(200, listing({}));
    transport_->respond(200, listing({"photos/57 other.jpg", "photos/60.jpg"}, true));
    transport_->respond(200, listing({"photos/zebra.jpg"}, true));
    try {
        configured().deleteObjects("media", keys);
        FAIL() << "keys still there were taken for deleted";
    } catch (const aws::AwsClientError& e) {
        EXPECT_STREQ(e.what(), "S3 DeleteObjects failed: media.s3.eu-west-1.amazonaws.com stopped answering. It may "
                               "have been carried out. Reading it back finds 2 of the 200 objects still there, "
                               "\"photos/0.jpg\" among them.");
    }
    requests = transport_->requests();
    ASSERT_EQ(requests.size(), 8u);
    expectRequest(requests[3], "GET", "/", lookUp("photos/0.jpg"));
    expectRequest(requests[4], "GET", "/", pageAfter("photos/0.jpg", "100"));
    expectRequest(requests[5], "GET", "/", lookUp("photos/1.jpg"));
    expectRequest(requests[6], "GET", "/", pageAfter("photos/1.jpg", "100"));
    // The 42 keys of the batch after photos/60.jpg: photos/61.jpg to photos/99.jpg.
    expectRequest(requests[7], "GET", "/", pageAfter("photos/60.jpg", "42"));

    // Emptying a bucket: the batch of the first page done by its read-back, the next page follows.
    transport_->clearRequests();
    transport_->respond(200, "<ListBucketResult><IsTruncated>true</IsTruncated><NextContinuationToken>token-after-1"
                             "</NextContinuationToken><Contents><Key>a.txt</Key></Contents><Contents><Key>b.txt</Key>"
                             "</Contents></ListBucketResult>");
    heldThrice();
    transport_->respond(200, listing({}));
    transport_->respond(200, listing({"c.txt"}, true));
    transport_->respond(200, listing({"c.txt"}));
    transport_->respond(200, "<DeleteResult><Deleted><Key>c.txt</Key></Deleted></DeleteResult>");
    EXPECT_NO_THROW(configured().deleteAllObjects("media"));
    requests = transport_->requests();
    ASSERT_EQ(requests.size(), 8u);
    expectRequest(requests[4], "GET", "/", query({{"prefix", "a.txt"}, {"max-keys", "1"}}));
    expectRequest(requests[5], "GET", "/", query({{"start-after", "a.txt"}, {"max-keys", "1"}}));
    expectRequest(requests[6], "GET", "/", query({{"continuation-token", "token-after-1"}}));
}

// A bucket's keys as S3 lists them to a ListObjectsV2 without a delimiter: in byte order, under the
// prefix, after the start-after key or the continuation token, at most max-keys (1,000 at most) a
// page, url-encoded as asked.
aws::HttpResponse listedFrom(const std::set<std::string>& bucket, const RecordedRequest& r) {
    const std::string prefix = r.queryParam("prefix").value_or("");
    const std::string after = r.queryParam("continuation-token").value_or(r.queryParam("start-after").value_or(""));
    const std::size_t most = std::min<std::size_t>(1000, std::stoul(r.queryParam("max-keys").value_or("1000")));
    std::string contents;
    std::size_t listed = 0;
    std::string last;
    bool truncated = false;
    for (auto it = std::max(bucket.upper_bound(after), bucket.lower_bound(prefix),
                            [&](auto a, auto b) { return a != bucket.end() && (b == bucket.end() || *a < *b); });
         it != bucket.end() && it->starts_with(prefix); ++it) {
        if (listed == most) {
            truncated = true;
            break;
        }
        contents += "<Contents><Key>" + aws::uriEncode(*it) + "</Key></Contents>";
        last = *it;
        ++listed;
    }
    std::string xml = "<ListBucketResult><EncodingType>url</EncodingType><KeyCount>" + std::to_string(listed) +
                      "</KeyCount><IsTruncated>" + (truncated ? "true" : "false") + "</IsTruncated>";
    if (truncated) xml += "<NextContinuationToken>" + last + "</NextContinuationToken>";
    return {200, {{"Content-Type", "application/xml"}}, xml + contents + "</ListBucketResult>"};
}

// However many other keys lie among a batch's, the read-back settles each key of the batch in at most
// two listings of at most 100 keys, and a batch of neighbouring keys in two once S3 deleted it.
TEST_F(S3ServiceTest, ADeleteObjectsReadBackReadsEachKeyWhereItStands) {
    const auto numbered = [](const std::string& stem, int count, const std::string& suffix) {
        std::vector<std::string> keys;
        char digits[8];
        for (int i = 0; i < count; ++i) {
            std::snprintf(digits, sizeof digits, "%05d", i);
            keys.push_back(stem + digits + suffix);
        }
        return keys;
    };
    struct Case {
        std::string name;
        std::vector<std::string> batch;
        // What the bucket holds when the read-back reads it.
        std::vector<std::string> bucket;
        // "" when done, else the end of the failure's text.
        std::string failure;
        std::size_t mostReads;
    };
    const std::vector<std::string> between = numbered("m/", 10'500, "");
    std::vector<std::string> betweenAndZ = between;
    betweenAndZ.push_back("z.txt");
    const std::vector<std::string> photos = numbered("photos/", 1000, ".jpg");
    std::vector<std::string> later = numbered("photos/9", 2000, ".jpg");  // after every photos/0....
    std::vector<std::string> photosAndLater = photos;
    photosAndLater.insert(photosAndLater.end(), later.begin(), later.end());
    // Each key of the batch before a folder of three others ("k/00000.txt" < "k/00000/a" <
    // "k/00001.txt"); every other key of the batch still there.
    const std::vector<std::string> spread = numbered("k/", 1000, ".txt");
    std::vector<std::string> spreadBucket;
    for (std::size_t i = 0; i < spread.size(); ++i) {
        if (i % 2 == 0) spreadBucket.push_back(spread[i]);
        for (const char* child : {"/a", "/b", "/c"}) spreadBucket.push_back(spread[i].substr(0, 7) + child);
    }
    const std::vector<Case> cases = {
        {"two keys with 10,500 others between them, both deleted", {"a.txt", "z.txt"}, between, "", 3},
        {"two keys with 10,500 others between them, the second left", {"a.txt", "z.txt"}, betweenAndZ,
         "Reading it back finds \"z.txt\" still there.", 3},
        {"1,000 neighbouring keys deleted", photos, later, "", 2},
        {"1,000 neighbouring keys all left", photos, photosAndLater,
         "Reading it back finds 1000 of the 1000 objects still there, \"photos/00000.jpg\" among them.", 21},
        {"1,000 keys each before a folder of others, every other one left", spread, spreadBucket,
         "Reading it back finds 500 of the 1000 objects still there, \"k/00000.txt\" among them.", 1999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        transport_->clearRequests();
        for (int i = 0; i < 3; ++i) transport_->failAfterSending(aws::TransportError::Kind::timeout, "timed out");
        const std::set<std::string> bucket(c.bucket.begin(), c.bucket.end());
        transport_->setHandler([&bucket](const RecordedRequest& r) { return listedFrom(bucket, r); });
        try {
            configured().deleteObjects("media", c.batch);
            EXPECT_EQ(c.failure, "") << "reported done";
        } catch (const aws::AwsClientError& e) {
            EXPECT_NE(c.failure, "") << e.what();
            EXPECT_THAT(e.what(), ::testing::EndsWith(c.failure));
        }
        const auto requests = transport_->requests();
        ASSERT_GE(requests.size(), 4u);
        const std::size_t reads = requests.size() - 3;
        EXPECT_LE(reads, c.mostReads);
        for (std::size_t i = 3; i < requests.size(); ++i) {
            EXPECT_EQ(requests[i].method, "GET");
            const auto maxKeys = requests[i].queryParam("max-keys");
            ASSERT_TRUE(maxKeys) << requests[i].query();
            EXPECT_LE(std::stoul(*maxKeys), 100u) << requests[i].query();
        }
    }
}

// The same over real HTTP, against a server that holds its answer past the client's usual wait for
// a first byte (cut here to half a second) while it deletes a thousand keys: the call waits for it.
TEST_F(S3ServiceTest, ADeleteObjectsWaitsForAnAnswerHeldWhileItsKeysAreDeleted) {
    using namespace std::chrono_literals;
    std::vector<std::string> keys;
    std::string deleted = "<DeleteResult>";
    for (int i = 0; i < 1000; ++i) {
        keys.push_back("photos/" + std::to_string(i) + ".jpg");
        deleted += "<Deleted><Key>" + keys.back() + "</Key></Deleted>";
    }
    deleted += "</DeleteResult>";
    test::StubHttpServer server([&](const test::StubRequest&) {
        std::this_thread::sleep_for(3s);
        test::StubResponse answer = test::StubResponse::text(200, deleted);
        answer.headers = {{"Content-Type", "application/xml"}};
        return answer;
    });
    home_.writeAwsFile("config", "[profile work]\nregion = eu-west-1\nendpoint_url = " + server.baseUrl() + "\n");
    aws::ScopedProfileClientSettings realHttp{aws::ProfileClientSettings{
        nullptr, [](const std::string&) -> std::optional<std::string> { return std::nullopt; },
        [](std::chrono::milliseconds) {}}};
    aws::ScopedProfileClientReadTimeout shortStalls{500ms};
    service_.resetConfiguration();
    EXPECT_NO_THROW(configured().deleteObjects("media", keys));
    EXPECT_EQ(server.requestCount(), 1u);
}

// XML cannot carry a control character even as a reference, so such a key goes in a DeleteObject of
// its own; what it refuses counts with the rest.
TEST_F(S3ServiceTest, DeleteObjectsDeletesKeysXmlCannotCarryOneByOne) {
    transport_->respond(204);
    transport_->respond(200, "<DeleteResult><Deleted><Key>plain</Key></Deleted></DeleteResult>");
    configured().deleteObjects("media", {"bell\x07", "plain"});
    auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    expectRequest(requests[0], "DELETE", "/bell%07", {});
    EXPECT_THAT(requests[1].body, HasSubstr("<Key>plain</Key>"));
    EXPECT_THAT(requests[1].body, Not(HasSubstr("bell")));

    transport_->clearRequests();
    transport_->respond(403, "<Error><Code>AccessDenied</Code><Message>Access Denied</Message></Error>");
    transport_->respond(204);
    transport_->respond(200, "<DeleteResult><Deleted><Key>ok</Key></Deleted></DeleteResult>");
    try {
        configured().deleteObjects("media", {"ok", "\xEF\xBF\xBE", "\x01"});
        FAIL() << "a refused DeleteObject was taken for success";
    } catch (const S3DeleteObjectsError& e) {
        EXPECT_EQ(e.key(), "\xEF\xBF\xBE");
        EXPECT_EQ(e.code(), "AccessDenied");
        EXPECT_EQ(e.refusedCount(), 1u);
    }
    EXPECT_EQ(transport_->requestCount(), 3u);
}

TEST_F(S3ServiceTest, TaggingReadsWritesAndDeletes) {
    respondWith("GetBucketTagging.xml");
    EXPECT_EQ(configured().getBucketTagging("media"), (S3TagMap{{"env", "prod"}, {"team", "data & ml"}}));
    expectRequest(transport_->lastRequest(), "GET", "/", {{"tagging", ""}});

    respondWith("error-NoSuchTagSet.xml", 404);
    EXPECT_THROW(configured().getBucketTagging("media"), AwsServiceError);

    respondEmpty(204);
    configured().putBucketTagging("media", {{"env", "prod"}, {"a<b", "x&y"}});
    RecordedRequest r = transport_->lastRequest();
    expectRequest(r, "PUT", "/", {{"tagging", ""}});
    EXPECT_THAT(r.body, HasSubstr("<Tagging xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"><TagSet>"
                                  "<Tag><Key>a&lt;b</Key><Value>x&amp;y</Value></Tag>"
                                  "<Tag><Key>env</Key><Value>prod</Value></Tag></TagSet></Tagging>"));
    EXPECT_EQ(r.header("Content-MD5"), md5Of(r.body));

    respondEmpty();
    configured().putObjectTagging("media", "dir/k 1.txt", {});
    r = transport_->lastRequest();
    expectRequest(r, "PUT", "/dir/k%201.txt", {{"tagging", ""}});
    EXPECT_THAT(r.body, HasSubstr("<TagSet/></Tagging>"));
    EXPECT_EQ(r.header("Content-MD5"), md5Of(r.body));

    respondWith("GetBucketTagging.xml");
    EXPECT_EQ(configured().getObjectTagging("media", "dir/k 1.txt").size(), 2u);
    expectRequest(transport_->lastRequest(), "GET", "/dir/k%201.txt", {{"tagging", ""}});

    respondEmpty(204);
    configured().deleteObjectTagging("media", "dir/k 1.txt");
    expectRequest(transport_->lastRequest(), "DELETE", "/dir/k%201.txt", {{"tagging", ""}});
    respondEmpty(204);
    configured().deleteBucketTagging("media");
    expectRequest(transport_->lastRequest(), "DELETE", "/", {{"tagging", ""}});
}

TEST_F(S3ServiceTest, DeletesOfBucketAndObject) {
    respondEmpty(204);
    configured().deleteBucket("media");
    expectRequest(transport_->lastRequest(), "DELETE", "/", {});
    respondEmpty(204);
    configured().deleteObject("media", "a/b c.txt");
    expectRequest(transport_->lastRequest(), "DELETE", "/a/b%20c.txt", {});
}

TEST_F(S3ServiceTest, PolicyCorsAndLifecycle) {
    const std::string policy = R"({"Version":"2012-10-17","Statement":[]})";
    transport_->respond(200, policy, {{"Content-Type", "application/json"}});
    EXPECT_EQ(configured().getBucketPolicy("media"), policy);
    expectRequest(transport_->lastRequest(), "GET", "/", {{"policy", ""}});
    respondEmpty();
    EXPECT_FALSE(configured().getBucketPolicy("media"));

    respondWith("GetBucketCors.xml");
    const auto cors = configured().getBucketCors("media");
    expectRequest(transport_->lastRequest(), "GET", "/", {{"cors", ""}});
    ASSERT_EQ(cors.size(), 2u);
    EXPECT_EQ(cors[0].id, "web");
    EXPECT_THAT(cors[0].allowedMethods, ElementsAre("GET", "HEAD"));
    EXPECT_THAT(cors[1].allowedOrigins, ElementsAre("*"));

    respondWith("GetBucketLifecycleConfiguration.xml");
    const auto rules = configured().getBucketLifecycleConfiguration("media");
    expectRequest(transport_->lastRequest(), "GET", "/", {{"lifecycle", ""}});
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_EQ(rules[0].filterDescription, "Prefix: logs/");
    EXPECT_EQ(rules[0].expirationDescription, "After 90 days");
    EXPECT_EQ(rules[1].filterDescription, "Prefix: data/, Tag: tier=cold");
    EXPECT_EQ(rules[1].status, "Disabled");
    ASSERT_EQ(rules[1].transitions.size(), 1u);
    EXPECT_EQ(rules[1].transitions[0].timing, "After 30 days");
}

// AWS's published procedure for a presigned GET (query-string authentication), worked through
// with its example credentials, bucket and key: the URL's signature must be the one the procedure
// gives for the URL's own date, with UNSIGNED-PAYLOAD as the payload hash.
TEST_F(S3ServiceTest, PresignedGetFollowsAwsPublishedProcedure) {
    const std::string secret = "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY";
    home_.writeAwsFile("credentials", "[example]\naws_access_key_id = AKIAIOSFODNN7EXAMPLE\naws_secret_access_key = " +
                                          secret + "\n[temporary]\naws_access_key_id = ASIAEXAMPLE\n"
                                          "aws_secret_access_key = " + secret + "\naws_session_token = TOKEN/with+chars=\n");
    const std::string url = service_.configure("example", "us-east-1")
                                ->presignGetObjectURL("examplebucket", "test.txt", std::chrono::seconds(3600));
    EXPECT_EQ(transport_->requestCount(), 0u) << "presigning sends nothing";

    // The signature the procedure gives for the URL's own parameters, with `path` as the canonical
    // URI; S3 signs the path as it stands.
    auto expectSignedFor = [&](const std::string& link, const std::string& path) {
        const std::string prefix = "https://examplebucket.s3.us-east-1.amazonaws.com" + path + "?";
        ASSERT_EQ(link.rfind(prefix, 0), 0u) << link;
        auto params = test::decodeForm(link.substr(prefix.size()));
        std::map<std::string, std::string> byName(params.begin(), params.end());
        EXPECT_EQ(byName["X-Amz-Algorithm"], "AWS4-HMAC-SHA256");
        EXPECT_EQ(byName["X-Amz-Expires"], "3600");
        EXPECT_EQ(byName["X-Amz-SignedHeaders"], "host");
        const std::string amzDate = byName["X-Amz-Date"];
        ASSERT_EQ(amzDate.size(), 16u);
        const std::string day = amzDate.substr(0, 8);
        EXPECT_EQ(byName["X-Amz-Credential"], "AKIAIOSFODNN7EXAMPLE/" + day + "/us-east-1/s3/aws4_request");
        EXPECT_EQ(byName.count("X-Amz-Security-Token"), 0u);

        std::map<std::string, std::string> canonical;
        for (const auto& [name, value] : params) {
            if (name != "X-Amz-Signature") canonical[aws::uriEncode(name)] = aws::uriEncode(value);
        }
        std::string canonicalQuery;
        for (const auto& [name, value] : canonical) canonicalQuery += (canonicalQuery.empty() ? "" : "&") + name + "=" + value;
        const std::string canonicalRequest = "GET\n" + path + "\n" + canonicalQuery +
                                             "\nhost:examplebucket.s3.us-east-1.amazonaws.com\n\nhost\nUNSIGNED-PAYLOAD";
        const std::string stringToSign = "AWS4-HMAC-SHA256\n" + amzDate + "\n" + day + "/us-east-1/s3/aws4_request\n" +
                                         aws::sha256Hex(canonicalRequest);
        std::string key = aws::hmacSha256("AWS4" + secret, day);
        for (const char* part : {"us-east-1", "s3", "aws4_request"}) key = aws::hmacSha256(key, part);
        EXPECT_EQ(byName["X-Amz-Signature"], aws::toHex(aws::hmacSha256(key, stringToSign))) << canonicalRequest;
    };
    expectSignedFor(url, "/test.txt");
    // Dot segments are part of an S3 key: the link carries exactly the path that was signed.
    expectSignedFor(service_.configure("example", "us-east-1")
                        ->presignGetObjectURL("examplebucket", "a/../b/./c", std::chrono::seconds(3600)),
                    "/a/../b/./c");

    const std::string withToken = service_.configure("temporary", "us-east-1")
                                      ->presignGetObjectURL("examplebucket", "a b.txt", std::chrono::seconds(3600));
    EXPECT_THAT(withToken, HasSubstr("X-Amz-Security-Token=TOKEN%2Fwith%2Bchars%3D"));
    EXPECT_THAT(withToken, HasSubstr("/a%20b.txt?"));
}

}  // namespace
}  // namespace pelko
