// S3Service over real HTTP against moto (path style on the custom endpoint), through a profile
// whose endpoint_url points at the emulator. Configurations the service only reads (versioning,
// policy, CORS, lifecycle) are put with the raw client, as another tool would have put them.

#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/services/S3Service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <thread>

namespace pelko::test {
namespace {

using aws::AwsServiceError;
using aws::RestRequest;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

// Exercises the S3 service from buckets and their settings through listings, versions and tags to
// copies, presigned links and batch deletions. Set-up binds one service object to the test profile
// and us-east-1 once the base fixture is ready. A test makes a bucket with a fresh name, so a
// listing of it holds just what that test stored. Settings go in through the raw client and are
// then read through the service, which keeps the reading code from being checked against a writer
// of its own. Refusals are expected as exceptions, and their codes tell one cause from another.
class S3ServiceIntegration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        // ASSERT failures in the base set-up do not stop this function by themselves, so the
        // service is only configured after a clean start.
        if (HasFatalFailure()) return;
        s3 = S3Service().configure(kProfile, "us-east-1");
    }

    std::string newBucket(const std::string& region = "us-east-1") {
        const std::string name = uniqueName("pelko-s3");
        // The service is bound to the same region that is given as the bucket's location, because
        // S3 refuses a location constraint that does not match the region the request is sent to.
        S3Service().configure(kProfile, region)->createBucket(name, region);
        return name;
    }

    // A bucket configuration written with the raw client: PUT /?<subresource> with an XML body.
    void putConfiguration(const std::string& bucket, const char* subresource, const std::string& body,
                          bool contentMd5 = false) {
        RestRequest put;
        put.method = "PUT";
        put.bucket = bucket;
        // A subresource is a query parameter with a name and an empty value, and it is signed in
        // that form.
        put.query.add(subresource, "");
        put.body = body;
        // S3 wants a checksum of the body for some configuration writes, CORS and lifecycle among
        // them; callers that need the header pass true.
        put.contentMd5 = contentMd5;
        client(aws::services::s3()).callRest(put);
    }

    std::shared_ptr<const S3Service> s3;
};

// Keeps the order of the listing, so a comparison with ElementsAre checks the sorting as well as
// the keys.
std::vector<std::string> keysOf(const std::vector<S3Object>& objects) {
    std::vector<std::string> keys;
    for (const S3Object& o : objects) keys.push_back(o.key);
    return keys;
}

TEST_F(S3ServiceIntegration, BucketsInTwoRegionsAndTheirProperties) {
    const std::string east = newBucket("us-east-1");
    const std::string west = newBucket("eu-west-1");

    std::vector<std::string> names;
    for (const S3Bucket& b : s3->listBuckets()) {
        names.push_back(b.name);
        // The listing may also hold buckets of other tests, so only the test's own bucket is
        // looked at.
        if (b.name == east) {
            EXPECT_TRUE(b.creationDate);
        }
    }
    EXPECT_THAT(names, Contains(east));
    EXPECT_THAT(names, Contains(west));

    const S3BucketProperties eastProperties = s3->getBucketProperties(east);
    // S3 reports no location for us-east-1, and the service leaves region empty. The streamed
    // message is evaluated only when the check fails, which is when region holds a value to
    // dereference.
    EXPECT_FALSE(eastProperties.region) << *eastProperties.region;
    // S3 sends no status for a bucket whose versioning was never set, and the service reads that
    // as "Disabled".
    EXPECT_EQ(eastProperties.versioningStatus, "Disabled");
    EXPECT_FALSE(eastProperties.publicAccessBlocked) << "no public-access block configured";
    const S3BucketProperties westProperties = s3->getBucketProperties(west);
    EXPECT_EQ(westProperties.region, "eu-west-1");

    // Without a default encryption rule S3 answers an error, which reads "None"; with one, its
    // algorithm.
    putConfiguration(west, "encryption",
                     "<ServerSideEncryptionConfiguration xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"><Rule>"
                     "<ApplyServerSideEncryptionByDefault><SSEAlgorithm>aws:kms</SSEAlgorithm>"
                     "</ApplyServerSideEncryptionByDefault></Rule></ServerSideEncryptionConfiguration>", true);
    putConfiguration(west, "publicAccessBlock",
                     "<PublicAccessBlockConfiguration xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\">"
                     "<BlockPublicAcls>true</BlockPublicAcls><IgnorePublicAcls>true</IgnorePublicAcls>"
                     "<BlockPublicPolicy>true</BlockPublicPolicy><RestrictPublicBuckets>true</RestrictPublicBuckets>"
                     "</PublicAccessBlockConfiguration>", true);
    const S3BucketProperties configured = s3->getBucketProperties(west);
    EXPECT_EQ(configured.encryptionType, "aws:kms");
    EXPECT_EQ(configured.publicAccessBlocked, true);

    s3->deleteBucket(east);
    // Without clearing, the names of the first listing would still be there and the deleted bucket
    // would be found.
    names.clear();
    for (const S3Bucket& b : s3->listBuckets()) names.push_back(b.name);
    EXPECT_THAT(names, Not(Contains(east)));
}

TEST_F(S3ServiceIntegration, FolderListingLeavesOutItsMarkerAndContentRoundTrips) {
    const std::string bucket = newBucket();
    // An empty object whose key ends in "/" is the usual marker for a folder.
    s3->putObject(bucket, "photos/", "");
    s3->putObject(bucket, "photos/a.jpg", "jpeg bytes");
    s3->putObject(bucket, "photos/2024/b.jpg", "more");
    s3->putObject(bucket, "top.txt", "top");

    const auto root = s3->listObjects(bucket, "", std::nullopt);
    // The three keys under "photos/" fold into one folder entry, and folders come before objects.
    EXPECT_THAT(keysOf(root.objects), ElementsAre("photos/", "top.txt"));
    EXPECT_TRUE(root.objects[0].isFolder);
    EXPECT_FALSE(root.hasMore);

    const auto photos = s3->listObjects(bucket, "photos/", std::nullopt);
    // The marker "photos/" equals the prefix and is left out, and "photos/2024/b.jpg" shows up
    // only as the folder "photos/2024/". That puts a.jpg at index 1, with the 10 bytes of "jpeg
    // bytes".
    EXPECT_THAT(keysOf(photos.objects), ElementsAre("photos/2024/", "photos/a.jpg"));
    EXPECT_EQ(photos.objects[1].size, 10);
    EXPECT_EQ(photos.objects[1].storageClass, "STANDARD");
    ASSERT_TRUE(photos.objects[1].eTag);
    // The quotes S3 puts around an ETag are kept as part of the value.
    EXPECT_EQ(photos.objects[1].eTag->front(), '"');

    EXPECT_EQ(s3->getObject(bucket, "photos/a.jpg"), "jpeg bytes");
    EXPECT_EQ(s3->getObject(bucket, "photos/"), "") << "an empty object reads as empty content";
    s3->putObject(bucket, "typed.json", "{}");
    EXPECT_TRUE(s3->headObject(bucket, "typed.json").eTag);

    const std::string source = home().path() + "/upload.bin";
    writeFile(source, std::string(300'000, 'x'));
    s3->putObjectFromFile(bucket, "big/upload.bin", source);
    const std::string target = home().path() + "/download.bin";
    s3->getObjectToFile(bucket, "big/upload.bin", target);
    std::ifstream in(target, std::ios::binary);
    // The stream-buffer iterator reads raw characters without skipping white space, and {} is its
    // end. Together with binary mode this compares the file byte for byte.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), std::string(300'000, 'x'));

    try {
        s3->headObject(bucket, "missing.txt");
        FAIL() << "HEAD of a missing key should fail";
    } catch (const AwsServiceError& e) {
        // An answer to HEAD has no body and so no error document to take NoSuchKey from; the code
        // is NotFound instead.
        EXPECT_EQ(e.code(), "NotFound");
    }
}

TEST_F(S3ServiceIntegration, TwentyFiveHundredKeysComeInThreePagesAndEmptyInBatches) {
    const std::string bucket = newBucket();
    std::vector<std::string> expected;
    for (int i = 0; i < 2500; ++i) {
        char key[32];
        // Padding to five digits makes the byte order of the keys the same as the order of
        // creation: unpadded, "k/10" would sort before "k/2" and the listing would not equal
        // expected.
        std::snprintf(key, sizeof key, "k/%05d.txt", i);
        expected.push_back(key);
    }
    // Four writers, so the set-up does not take all of the test's time.
    std::vector<std::future<void>> writers;
    for (int w = 0; w < 4; ++w) {
        // w is captured by value because the loop goes on changing it while the writers run. Each
        // writer takes every fourth key from its own start (writer 1 takes 1, 5, 9 and so on), so
        // no key is written twice, and expected is only read.
        writers.push_back(std::async(std::launch::async, [&, w] {
            for (std::size_t i = w; i < expected.size(); i += 4) s3->putObject(bucket, expected[i], "");
        }));
    }
    // get waits for the writer and rethrows an exception from it, so the listings below start only
    // when all keys are stored.
    for (auto& writer : writers) writer.get();

    const auto firstPage = s3->listObjects(bucket, "k/", std::nullopt);
    EXPECT_EQ(firstPage.objects.size(), 1000u);
    EXPECT_TRUE(firstPage.hasMore);
    ASSERT_TRUE(firstPage.nextContinuationToken);
    // The token goes with the prefix it was issued for. The first page covers keys 0 to 999, so
    // this one starts at 01000.
    const auto secondPage = s3->listObjects(bucket, "k/", firstPage.nextContinuationToken);
    EXPECT_EQ(secondPage.objects.front().key, "k/01000.txt");

    // Follows the pages to the end by itself: 1000, 1000 and 500 keys, in order.
    const std::vector<std::string> keys = s3->listAllObjects(bucket);
    EXPECT_EQ(keys, expected);

    // S3 takes at most 1000 keys in one batch deletion. The batches start at 0, 1000 and 2000, and
    // min ends the last one at 2500 and not at 3000.
    for (std::size_t start = 0; start < keys.size(); start += 1000) {
        const auto end = std::min(keys.size(), start + 1000);
        s3->deleteObjects(bucket, std::vector<std::string>(keys.begin() + start, keys.begin() + end));
    }
    EXPECT_THAT(s3->listAllObjects(bucket), IsEmpty());
    // S3 deletes only empty buckets, so this also confirms that nothing is left.
    s3->deleteBucket(bucket);
}

TEST_F(S3ServiceIntegration, VersionsAndDeleteMarkersNewestFirst) {
    const std::string bucket = newBucket();
    // Versioning must be on before the first put, because objects stored earlier carry the version
    // ID "null", which the last check rules out.
    putConfiguration(bucket, "versioning",
                     "<VersioningConfiguration xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\">"
                     "<Status>Enabled</Status></VersioningConfiguration>");
    EXPECT_EQ(s3->getBucketProperties(bucket).versioningStatus, "Enabled");
    // moto dates versions to the whole second: one second apart, so their order is the newest first.
    s3->putObject(bucket, "a.txt", "one");
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    s3->putObject(bucket, "a.txt", "two!");
    // This key starts with "a.txt" too, so a listing filtered only by prefix would return it; the
    // count of three below shows that it is left out.
    s3->putObject(bucket, "a.txt.bak", "other key");
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    // In a versioned bucket a deletion without a version ID removes nothing; it adds a delete
    // marker as the latest version.
    s3->deleteObject(bucket, "a.txt");

    const auto versions = s3->listObjectVersions(bucket, "a.txt");
    // Newest first: the delete marker, then "two!" with 4 bytes, then "one" with 3.
    ASSERT_EQ(versions.size(), 3u);
    EXPECT_TRUE(versions[0].isDeleteMarker);
    EXPECT_TRUE(versions[0].isLatest);
    EXPECT_EQ(versions[1].size, 4);
    EXPECT_EQ(versions[2].size, 3);
    EXPECT_NE(versions[1].versionId, "null");
}

TEST_F(S3ServiceIntegration, TagsPolicyCorsAndLifecycle) {
    const std::string bucket = newBucket();
    try {
        s3->getBucketTagging(bucket);
        FAIL() << "a bucket without tags should fail";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "NoSuchTagSet");
    }
    s3->putBucketTagging(bucket, {{"env", "prod"}, {"team", "data & ml"}});
    EXPECT_EQ(s3->getBucketTagging(bucket), (S3TagMap{{"env", "prod"}, {"team", "data & ml"}}));
    s3->deleteBucketTagging(bucket);
    // A bucket without tags is an error again after the deletion, whereas an object without tags,
    // further down, reads as an empty map.
    EXPECT_THROW(s3->getBucketTagging(bucket), AwsServiceError);

    s3->putObject(bucket, "dir/k 1.txt", "x");
    s3->putObjectTagging(bucket, "dir/k 1.txt", {{"owner", "me"}});
    EXPECT_EQ(s3->getObjectTagging(bucket, "dir/k 1.txt"), (S3TagMap{{"owner", "me"}}));
    s3->deleteObjectTagging(bucket, "dir/k 1.txt");
    EXPECT_THAT(s3->getObjectTagging(bucket, "dir/k 1.txt"), IsEmpty());

    EXPECT_THROW(s3->getBucketPolicy(bucket), AwsServiceError) << "no policy yet";
    const std::string policy = R"({"Version":"2012-10-17","Statement":[{"Effect":"Allow","Principal":"*",)"
                               R"("Action":"s3:GetObject","Resource":"arn:aws:s3:::)" + bucket + R"(/*"}]})";
    putConfiguration(bucket, "policy", policy);
    const auto readPolicy = s3->getBucketPolicy(bucket);
    ASSERT_TRUE(readPolicy);
    // Looks for one action and not for the whole text, so the test does not depend on how the
    // server formats the JSON it returns.
    EXPECT_NE(readPolicy->find("s3:GetObject"), std::string::npos) << *readPolicy;

    EXPECT_THROW(s3->getBucketCors(bucket), AwsServiceError) << "no CORS yet";
    putConfiguration(bucket, "cors",
                     "<CORSConfiguration><CORSRule><ID>web</ID><AllowedOrigin>https://www.example.com</AllowedOrigin>"
                     "<AllowedMethod>GET</AllowedMethod><AllowedMethod>PUT</AllowedMethod><MaxAgeSeconds>300</MaxAgeSeconds>"
                     "</CORSRule></CORSConfiguration>", true);
    const auto cors = s3->getBucketCors(bucket);
    ASSERT_EQ(cors.size(), 1u);
    EXPECT_EQ(cors[0].id, "web");
    // The repeated AllowedMethod elements must be gathered into one list within a single rule.
    EXPECT_THAT(cors[0].allowedMethods, ElementsAre("GET", "PUT"));
    EXPECT_EQ(cors[0].maxAgeSeconds, 300);

    EXPECT_THROW(s3->getBucketLifecycleConfiguration(bucket), AwsServiceError) << "no lifecycle yet";
    putConfiguration(bucket, "lifecycle",
                     "<LifecycleConfiguration><Rule><ID>logs</ID><Filter><Prefix>logs/</Prefix></Filter>"
                     "<Status>Enabled</Status><Expiration><Days>30</Days></Expiration>"
                     "<Transition><Days>7</Days><StorageClass>GLACIER</StorageClass></Transition></Rule>"
                     "</LifecycleConfiguration>", true);
    const auto rules = s3->getBucketLifecycleConfiguration(bucket);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(rules[0].id, "logs");
    // The service turns the XML into text for display: the prefix filter, 30 days to expiry and 7
    // days to the transition each become a short phrase.
    EXPECT_EQ(rules[0].filterDescription, "Prefix: logs/");
    EXPECT_EQ(rules[0].expirationDescription, "After 30 days");
    ASSERT_EQ(rules[0].transitions.size(), 1u);
    EXPECT_EQ(rules[0].transitions[0].timing, "After 7 days");
}

TEST_F(S3ServiceIntegration, CopyingAKeyWithSpecialCharactersThenAPresignedGet) {
    const std::string bucket = newBucket();
    s3->putObject(bucket, "my file+1.txt", "copied content");
    // Both names need encoding: a "+" left plain in the source could be read as a space, and the
    // copy would look for "my file 1.txt".
    s3->copyObject(bucket, "my file+1.txt", "copies/my file+1 (2).txt");
    EXPECT_EQ(s3->getObject(bucket, "copies/my file+1 (2).txt"), "copied content");

    const std::string url = s3->presignGetObjectURL(bucket, "my file+1.txt", std::chrono::seconds(3600));
    // rfind with position 0 only matches at the start, so this is a starts-with test. this-> is
    // needed because the local url hides the fixture's method of the same name.
    EXPECT_EQ(url.rfind(this->url() + "/" + bucket + "/my%20file%2B1.txt?", 0), 0u) << url;
    aws::HttpRequest get;
    get.url = url;
    // The request goes out through the plain transport with no signing headers, so the signature
    // in the query string has to be enough.
    const aws::HttpResponse answer = aws::defaultHttpTransport()->send(get, {});
    EXPECT_EQ(answer.status, 200);
    EXPECT_EQ(answer.body, "copied content");
}

TEST_F(S3ServiceIntegration, DeleteObjectsReportsKeysAPolicyRefuses) {
    const std::string bucket = newBucket();
    s3->putObject(bucket, "locked/a.txt", "a");
    s3->putObject(bucket, "locked/b.txt", "b");
    // The Deny covers only DeleteObject under "locked/", so the keys can be stored but not
    // removed.
    putConfiguration(bucket, "policy",
                     R"({"Version":"2012-10-17","Statement":[{"Effect":"Deny","Principal":"*",)"
                     R"("Action":"s3:DeleteObject","Resource":"arn:aws:s3:::)" + bucket + R"(/locked/*"}]})");
    try {
        // S3 can accept a batch deletion as a whole and still refuse single keys inside the
        // answer, so the service has to read that list and raise its own error.
        s3->deleteObjects(bucket, {"locked/a.txt", "locked/b.txt"});
        FAIL() << "keys refused by the policy should fail the call";
    } catch (const S3DeleteObjectsError& e) {
        EXPECT_EQ(e.code(), "AccessDenied");
        // The error names the first refused key and counts both.
        EXPECT_EQ(e.key(), "locked/a.txt");
        EXPECT_EQ(e.refusedCount(), 2u);
    }
}

// Dot segments are part of a key: every request goes to the path it was signed for, so the key
// "a/../b" is put, listed, downloaded, renamed and deleted as itself, and "b" stays untouched.
TEST_F(S3ServiceIntegration, KeysWithDotSegmentsAreThemselves) {
    const std::string bucket = newBucket();
    s3->putObject(bucket, "b", "plain b");
    // The contents differ, so if the dotted key were folded to "b" the wrong text would show up in
    // the reads below.
    s3->putObject(bucket, "a/../b", "dotted");
    s3->putObject(bucket, "x/./y", "x dot y");
    s3->putObject(bucket, "dir/..", "dir up");
    EXPECT_THAT(s3->listAllObjects(bucket), ElementsAre("a/../b", "b", "dir/..", "x/./y"));
    // Under the prefix "a/" the rest of the key is "../b", which folds at its next "/" into the
    // folder "a/../"; listing that folder then gives the object itself.
    EXPECT_THAT(keysOf(s3->listObjects(bucket, "a/", std::nullopt).objects), ElementsAre("a/../"));
    EXPECT_THAT(keysOf(s3->listObjects(bucket, "a/../", std::nullopt).objects), ElementsAre("a/../b"));

    const std::string target = home().path() + "/downloaded";
    s3->getObjectToFile(bucket, "a/../b", target);
    std::ifstream in(target, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "dotted");
    EXPECT_EQ(s3->getObject(bucket, "x/./y"), "x dot y");
    EXPECT_EQ(s3->getObject(bucket, "dir/.."), "dir up");

    // A rename is a copy and a delete.
    s3->copyObject(bucket, "a/../b", "renamed");
    // If the path were normalised, this would delete "b", and the last check of the test would
    // fail.
    s3->deleteObject(bucket, "a/../b");
    s3->deleteObject(bucket, "x/./y");
    EXPECT_EQ(s3->getObject(bucket, "renamed"), "dotted");
    EXPECT_THAT(s3->listAllObjects(bucket), ElementsAre("b", "dir/..", "renamed"));
    EXPECT_EQ(s3->getObject(bucket, "b"), "plain b");
}

// XML cannot carry a control character, and reads a carriage return back as a line feed: listed
// url-encoded, such keys come back exactly, and deleting them deletes them.
TEST_F(S3ServiceIntegration, KeysWithACarriageReturnOrAControlCharacterAreListedAndDeleted) {
    const std::string bucket = newBucket();
    // (moto cannot route a key holding a line feed, so the carriage return's look-alike is left to
    // the recorded answers.)
    const std::vector<std::string> keys = {"dir/bell\x07.txt", "dir/line\rend.txt", "dir/plain.txt"};
    // The keys are already in byte order ("bell", "line", "plain"), so the listings can be
    // compared with this vector directly.
    for (const std::string& key : keys) s3->putObject(bucket, key, "x");

    EXPECT_EQ(s3->listAllObjects(bucket), keys);
    EXPECT_EQ(keysOf(s3->listObjects(bucket, "dir/", std::nullopt).objects), keys);
    // (moto encodes no ListObjectVersions answer; its decoding is shown with recorded answers.)

    // Delete Selected: the carriage return and the control character.
    s3->deleteObjects(bucket, {"dir/line\rend.txt", "dir/bell\x07.txt"});
    // Deleting a key that does not exist is no error in S3, so a carriage return that arrived as a
    // line feed would go unnoticed in the call itself; only this listing shows that the right keys
    // are gone.
    EXPECT_THAT(s3->listAllObjects(bucket), ElementsAre("dir/plain.txt"));
    // Stored again so that emptying the bucket also has to carry a listed carriage return back
    // into a deletion.
    s3->putObject(bucket, "dir/line\rend.txt", "again");

    // Empty Bucket: every key the listing gave, and the bucket can go.
    s3->deleteObjects(bucket, s3->listAllObjects(bucket));
    EXPECT_THAT(s3->listAllObjects(bucket), IsEmpty());
    // Succeeds only if the bucket is really empty, so it backs up the listing above.
    s3->deleteBucket(bucket);
}

}  // namespace
}  // namespace pelko::test
