// S3ViewModel's object browser against a fake S3: the folder history and paging, uploads with
// their progress, the write actions and their follow-up, emptying a bucket in batches, the tag
// changes that never drop a tag, and answers that arrive after the bucket or object changed.

#include "Pelko/viewmodels/s3/S3ViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "support/TempHome.h"
#include "viewmodels/s3/S3TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

namespace pelko {
namespace {

using test::act;
using test::bucketOf;
using test::bucketsXml;
using test::Gate;
using test::loadAndWait;
using test::RecordedRequest;
using test::S3FakeAws;
using test::s3ErrorXml;
using test::waitUntil;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One ListObjectsV2 page of `keys` under `prefix`, truncated when `next` is given.
std::string pageXml(const std::vector<std::string>& keys, const std::optional<std::string>& next = std::nullopt,
                    const std::vector<std::string>& folders = {}) {
    // The truncated flag and the token both follow from `next`, so a page can't claim more entries
    // without saying how to get them. Keys are inserted unescaped and must therefore be free of
    // XML markup.
    std::string xml = std::string("<ListBucketResult xmlns=\"") + test::kS3Xmlns + "\"><IsTruncated>" +
                      (next ? "true" : "false") + "</IsTruncated>";
    if (next) xml += "<NextContinuationToken>" + *next + "</NextContinuationToken>";
    // The size of 3 agrees with the body "abc" that Browser serves for objects.
    for (const std::string& key : keys) xml += "<Contents><Key>" + key + "</Key><Size>3</Size></Contents>";
    for (const std::string& folder : folders) xml += "<CommonPrefixes><Prefix>" + folder + "</Prefix></CommonPrefixes>";
    return xml + "</ListBucketResult>";
}

// Keeps the order of the listing, so tests can compare whole pages by key.
std::vector<std::string> keysOf(const std::vector<S3Object>& objects) {
    std::vector<std::string> keys;
    for (const S3Object& o : objects) keys.push_back(o.key);
    return keys;
}

// The <Key> elements of a DeleteObjects body.
std::vector<std::string> deletedKeys(const RecordedRequest& request) {
    std::vector<std::string> keys;
    // The group stops at the next "<", so "<Key>k1</Key>" yields "k1". Keys come out as written in
    // the body, with no entities decoded.
    static const std::regex key("<Key>([^<]*)</Key>");
    for (auto it = std::sregex_iterator(request.body.begin(), request.body.end(), key); it != std::sregex_iterator(); ++it)
        keys.push_back((*it)[1]);
    return keys;
}

// A view model with the buckets "bkt" and "other" loaded for "work"; every listing answers with
// one object named after its prefix, unless a test routes ListObjectsV2 itself, and every object
// reads "abc".
struct Browser {
    Browser() {
        aws.answer("ListBuckets", 200, bucketsXml({"bkt", "other"}));
        // The prefix in the key shows which folder a listing belongs to: "a/b/" answers
        // "a/b/file.txt", and the top level answers "file.txt".
        aws.route("ListObjectsV2", [](const RecordedRequest& r) {
            return aws::HttpResponse{200, {}, pageXml({r.queryParam("prefix").value_or("") + "file.txt"})};
        });
        // The error code S3 uses for a bucket that has no lifecycle rules. Its request also serves
        // select as the sign that the chain of loads has got to its end.
        aws.answer("GetBucketLifecycleConfiguration", 404, s3ErrorXml("NoSuchLifecycleConfiguration", "none"));
        // Selecting an object fetches its preview, whose failure would land in errorMessage at
        // whatever moment it answers, over the outcome a test is looking at.
        aws.answer("GetObject", 200, "abc");
        // Comes last, since loading sends requests that need the routes above.
        loadAndWait(vm);
    }
    // Selects `bucket` and waits for its whole chain of loads.
    void select(const QString& bucket) {
        // The fake's log covers all buckets, so select waits for one more lifecycle request than
        // before. The loading flag alone could still be down because the chain had not reached
        // that load yet.
        const auto before = aws.requestsOf("GetBucketLifecycleConfiguration").size();
        vm.setSelectedBucketName(bucket);
        ASSERT_TRUE(waitUntil([&] {
            return aws.requestsOf("GetBucketLifecycleConfiguration").size() > before && !vm.lifecycleRules().isLoading();
        }));
    }
    void waitForListing() { ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingObjects(); })); }
    // Counts the listings sent so far; tests take it before and after an action to see whether the
    // folder was read again.
    std::size_t listings() { return aws.requestsOf("ListObjectsV2").size(); }

    // Declared before the view model so that it outlives it.
    S3FakeAws aws;
    S3ViewModel vm;
};

TEST(S3ObjectBrowsing, FolderHistoryAsAStack) {
    Browser b;
    b.select("bkt");
    EXPECT_EQ(keysOf(b.vm.objects()), std::vector<std::string>{"file.txt"});

    const auto sent = b.listings();
    b.vm.navigateBack();
    EXPECT_EQ(b.listings(), sent) << "an empty history sends nothing";

    // Opening a folder pushes the one being left: first "" and then "a/", which gives the history
    // checked below.
    b.vm.openFolder("a/");
    b.waitForListing();
    b.vm.openFolder("a/b/");
    b.waitForListing();
    EXPECT_EQ(b.vm.currentPrefix(), "a/b/");
    EXPECT_EQ(b.vm.prefixHistory(), QStringList({"", "a/"}));
    EXPECT_EQ(keysOf(b.vm.objects()), std::vector<std::string>{"a/b/file.txt"});
    EXPECT_EQ(b.aws.requestsOf("ListObjectsV2").back().queryParam("delimiter"), "/");

    // Jumping to a prefix found on the stack drops what lies above that entry but keeps the entry
    // itself. The folder shown and the top of the history are now both "a/", so the first step
    // back stays in place and the second reaches the top level.
    b.vm.navigateToPrefix("a/");
    b.waitForListing();
    EXPECT_EQ(b.vm.currentPrefix(), "a/");
    EXPECT_EQ(b.vm.prefixHistory(), QStringList({"", "a/"})) << "the entry equal to the target stays";
    b.vm.navigateBack();
    b.waitForListing();
    EXPECT_EQ(b.vm.currentPrefix(), "a/") << "shown once more";
    b.vm.navigateBack();
    b.waitForListing();
    EXPECT_EQ(b.vm.currentPrefix(), "");
    EXPECT_THAT(b.vm.prefixHistory(), IsEmpty());

    b.vm.openFolder("x/");
    b.waitForListing();
    // The history holds only "" at this point, so "y/" is not found on it and nothing is left to
    // go back to.
    b.vm.navigateToPrefix("y/");
    b.waitForListing();
    EXPECT_THAT(b.vm.prefixHistory(), IsEmpty()) << "a prefix not on the stack empties it";
    EXPECT_EQ(b.aws.requestsOf("ListObjectsV2").back().queryParam("prefix"), "y/");
}

TEST(S3ObjectBrowsing, NextPageReplacesThePageAndAFailureKeepsIt) {
    Browser b;
    b.aws.route("ListObjectsV2", [](const RecordedRequest& r) {
        const auto token = r.queryParam("continuation-token");
        // The tokens form a chain: no token leads to T1, T1 to T2, and T2 to a failure.
        if (!token) return aws::HttpResponse{200, {}, pageXml({"p1-a", "p1-b"}, "T1")};
        if (*token == "T1") return aws::HttpResponse{200, {}, pageXml({"p2-a"}, "T2")};
        return aws::HttpResponse{500, {}, s3ErrorXml("InternalError", "page three broke")};
    });
    b.select("bkt");
    EXPECT_TRUE(b.vm.hasNextPage());
    EXPECT_EQ(b.vm.continuationToken(), "T1");

    b.vm.setSelectedObjectKey(QString("p1-a"));
    b.vm.loadNextPage();
    b.waitForListing();
    EXPECT_EQ(keysOf(b.vm.objects()), std::vector<std::string>{"p2-a"}) << "the first page's entries are gone";
    EXPECT_EQ(b.vm.continuationToken(), "T2");

    // A failed next page leaves the rows and the token T2 alone, so the user keeps a valid page
    // and can try again.
    b.vm.loadNextPage();
    b.waitForListing();
    EXPECT_EQ(b.vm.errorMessage(), "page three broke");
    EXPECT_EQ(keysOf(b.vm.objects()), std::vector<std::string>{"p2-a"});
    EXPECT_TRUE(b.vm.hasNextPage());
    EXPECT_EQ(b.vm.continuationToken(), "T2") << "the same page can be asked for again";

    // A failed folder is handled differently from a failed page: the rows on screen belong to
    // another folder, and its token would not fit here either.
    b.aws.answer("ListObjectsV2", 403, s3ErrorXml("AccessDenied", "folder refused"));
    b.vm.openFolder("secret/");
    b.waitForListing();
    EXPECT_TRUE(b.vm.objects().empty()) << "a folder that cannot be listed shows nothing of the one before";
    EXPECT_FALSE(b.vm.hasNextPage());
    EXPECT_EQ(b.vm.errorMessage(), "folder refused");

    b.aws.route("ListObjectsV2", [](const RecordedRequest&) { return aws::HttpResponse{200, {}, pageXml({"only"})}; });
    b.vm.navigateToPrefix("");
    b.waitForListing();
    EXPECT_FALSE(b.vm.hasNextPage());
    const auto sent = b.listings();
    // Called with no token left, so it must return without asking for the first page again.
    b.vm.loadNextPage();
    EXPECT_EQ(b.listings(), sent) << "no next page, no request";
}

// Files a.txt, b.txt, c.txt in a temporary folder.
struct LocalFiles {
    LocalFiles() {
        // The directory member is already built when this body runs, so path works here. Each
        // stream is a temporary that closes at the end of the statement, which puts the text on
        // disk before an upload reads it.
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) std::ofstream(path(name).toStdString()) << name << " body";
    }
    QString path(const QString& name) const { return dir.filePath(name); }
    // Removes the folder with its files when destroyed, so a LocalFiles has to live until the
    // uploads reading from it have ended.
    QTemporaryDir dir;
};

TEST(S3ObjectBrowsing, UploadsEachFileIntoTheFolderWithItsProgressThenListsAgain) {
    Browser b;
    b.aws.answer("PutObject", 200, "");
    b.select("bkt");
    b.vm.openFolder("docs/");
    b.waitForListing();
    LocalFiles files;
    std::vector<std::pair<qint64, qint64>> progress;
    QObject::connect(&b.vm, &S3ViewModel::transferChanged, [&] {
        // The signal also comes when the progress is cleared, and that one is skipped.
        if (const auto& p = b.vm.transferProgress()) progress.emplace_back(p->completedFiles, p->totalFiles);
    });
    const auto listed = b.listings();
    EXPECT_TRUE(act([&](auto done) {
        b.vm.uploadFiles("bkt", {files.path("a.txt"), files.path("b.txt"), files.path("c.txt")}, done);
    }));
    // The first number counts finished files as each new one starts, so it runs 0, 1, 2; the end
    // shows as the progress disappearing and not as a step of 3 of 3.
    EXPECT_EQ(progress, (std::vector<std::pair<qint64, qint64>>{{0, 3}, {1, 3}, {2, 3}}));
    const auto puts = b.aws.requestsOf("PutObject");
    ASSERT_EQ(puts.size(), 3u);
    // The key is the open folder's prefix followed by the bare file name, without the local
    // directory.
    EXPECT_EQ(puts[0].path(), "/docs/a.txt");
    EXPECT_EQ(puts[2].body, "c.txt body") << "the file's bytes, streamed";
    // The folder is listed once after the last file, not after each one.
    EXPECT_EQ(b.listings(), listed + 1);
    EXPECT_FALSE(b.vm.isTransferring());
    EXPECT_FALSE(b.vm.transferProgress());

    const auto sent = b.aws.transport().requests().size();
    // An empty list must not leave the transfer flag raised, since no answer would ever come to
    // lower it.
    b.vm.uploadFiles("bkt", {});
    EXPECT_FALSE(b.vm.isTransferring());
    EXPECT_EQ(b.aws.transport().requests().size(), sent) << "no files, nothing sent";
}

TEST(S3ObjectBrowsing, AnUploadKeepsTheBucketAndFolderItStartedInWhateverIsChosenMeanwhile) {
    Browser b;
    b.select("bkt");
    b.vm.openFolder("docs/");
    b.waitForListing();
    LocalFiles files;
    Gate put;
    // Holding the first answer stops the upload after one file, because files go one after
    // another. The second and third are therefore sent after the bucket has been changed.
    b.aws.answerAfter("PutObject", put, 200, "");
    std::optional<bool> uploaded;
    b.vm.uploadFiles("bkt", {files.path("a.txt"), files.path("b.txt"), files.path("c.txt")},
                     [&](AsyncResult<void> r) { uploaded = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return b.aws.requestsOf("PutObject").size() == 1; }));
    b.select("other");
    // Taken after the switch, whose own listing must not be counted.
    const auto listed = b.listings();
    put.open();
    ASSERT_TRUE(waitUntil([&] { return uploaded.has_value(); }));
    EXPECT_TRUE(*uploaded);
    std::vector<std::string> sent;
    for (const RecordedRequest& r : b.aws.requestsOf("PutObject")) sent.push_back(bucketOf(r) + r.path());
    // The bucket and folder are those of the moment the upload began. Reading the current ones for
    // each file would have sent b.txt and c.txt to the top of "other".
    EXPECT_THAT(sent, ElementsAre("bkt/docs/a.txt", "bkt/docs/b.txt", "bkt/docs/c.txt"));
    EXPECT_EQ(b.listings(), listed) << "the bucket shown now is not listed again";
    EXPECT_EQ(b.vm.currentPrefix(), "");
}

TEST(S3ObjectBrowsing, AnUnreadableFileEndsTheUploadWithoutAReload) {
    Browser b;
    b.aws.answer("PutObject", 200, "");
    b.select("bkt");
    LocalFiles files;
    const auto listed = b.listings();
    EXPECT_FALSE(act([&](auto done) {
        b.vm.uploadFiles("bkt", {files.path("a.txt"), files.path("missing.txt"), files.path("c.txt")}, done);
    }));
    // Files sent before the failure stay in the bucket; the upload neither goes on nor takes them
    // back.
    const auto puts = b.aws.requestsOf("PutObject");
    ASSERT_EQ(puts.size(), 1u) << "the third file is never sent";
    EXPECT_EQ(puts[0].path(), "/a.txt");
    ASSERT_TRUE(b.vm.errorMessage());
    // The message has to name the file, as a list of several was given.
    EXPECT_THAT(b.vm.errorMessage()->toStdString(), ::testing::HasSubstr("missing.txt"));
    EXPECT_FALSE(b.vm.transferProgress());
    EXPECT_FALSE(b.vm.isTransferring());
    EXPECT_EQ(b.listings(), listed);
}

TEST(S3ObjectBrowsing, WriteActionsAndTheirFollowUp) {
    Browser b;
    b.select("bkt");
    b.vm.openFolder("data/");
    b.waitForListing();
    b.aws.answer("PutObject", 200, "");
    b.aws.answer("DeleteObject", 204, "");
    b.aws.answer("CopyObject", 200, "<CopyObjectResult><ETag>\"e\"</ETag></CopyObjectResult>");

    // Every write that changes the folder's entries clears the selected object.
    b.vm.setSelectedObjectKey(QString("data/file.txt"));
    // The name is trimmed and placed under the open folder with a closing slash: "  reports\t" in
    // "data/" becomes the empty object "data/reports/".
    EXPECT_TRUE(act([&](auto done) { b.vm.createFolder("bkt", "  reports\t", done); }));
    EXPECT_EQ(b.aws.requestsOf("PutObject").back().path(), "/data/reports/");
    EXPECT_EQ(b.aws.requestsOf("PutObject").back().body, "");
    EXPECT_FALSE(b.vm.selectedObjectKey()) << "after Create Folder";
    b.vm.setSelectedObjectKey(QString("data/file.txt"));
    EXPECT_TRUE(act([&](auto done) { b.vm.duplicateObject("bkt", "data/file.txt", "data/copy.txt", done); }));
    EXPECT_FALSE(b.vm.selectedObjectKey()) << "after Duplicate";
    LocalFiles files;
    b.vm.setSelectedObjectKey(QString("data/file.txt"));
    EXPECT_TRUE(act([&](auto done) { b.vm.uploadFiles("bkt", {files.path("a.txt")}, done); }));
    EXPECT_FALSE(b.vm.selectedObjectKey()) << "after an upload";

    // A rename deletes its source only after the copy succeeded.
    b.aws.answer("CopyObject", 200, s3ErrorXml("InternalError", "copy failed late"));
    b.vm.setSelectedObjectKey(QString("data/file.txt"));
    const auto listed = b.listings();
    EXPECT_FALSE(act([&](auto done) { b.vm.renameObject("bkt", "data/file.txt", "data/new.txt", done); }));
    // The copy was answered with status 200 and an error in its body, which S3 can do once it has
    // begun a copy. Judging by the status alone would delete the source with no copy made.
    EXPECT_THAT(b.aws.requestsOf("DeleteObject"), IsEmpty());
    EXPECT_EQ(b.vm.errorMessage(), "copy failed late");
    EXPECT_EQ(b.vm.selectedObjectKey(), "data/file.txt") << "a failure keeps the selection";
    EXPECT_EQ(b.listings(), listed) << "and reloads nothing";
    EXPECT_FALSE(b.vm.isPerformingAction());

    b.aws.answer("CopyObject", 200, "<CopyObjectResult><ETag>\"e\"</ETag></CopyObjectResult>");
    EXPECT_TRUE(act([&](auto done) { b.vm.renameObject("bkt", "data/my file+1.txt", "data/b.txt", done); }));
    // The source header needs percent encoding, a space as %20 and a plus as %2B, while the
    // slashes between bucket, folder and name stay. The delete's path must be encoded the same way
    // to hit the same object.
    EXPECT_EQ(b.aws.requestsOf("CopyObject").back().header("x-amz-copy-source"), "bkt/data/my%20file%2B1.txt");
    EXPECT_EQ(b.aws.requestsOf("DeleteObject").back().path(), "/data/my%20file%2B1.txt");
    EXPECT_FALSE(b.vm.selectedObjectKey());
    EXPECT_EQ(b.listings(), listed + 1);

    // A rename whose delete is refused lists the folder again, where both keys now are, and says
    // the copy was made.
    b.aws.answer("DeleteObject", 403, s3ErrorXml("AccessDenied", "Access Denied"));
    b.vm.setSelectedObjectKey(QString("data/file.txt"));
    // A success would store an empty text, which fails the comparison below, so this one value
    // covers both outcome and message.
    std::optional<QString> failure;
    b.vm.renameObject("bkt", "data/file.txt", "data/moved.txt", [&](AsyncResult<void> r) {
        failure = r.ok() ? QString() : userFacingMessage(r.error());
    });
    ASSERT_TRUE(waitUntil([&] { return failure.has_value(); }));
    const QString said = "Copied to \"data/moved.txt\", but the original could not be deleted: Access Denied";
    EXPECT_EQ(*failure, said);
    EXPECT_EQ(b.vm.errorMessage(), said);
    // One listing came from the successful rename above and one from this half-finished one, which
    // did change the folder.
    EXPECT_EQ(b.listings(), listed + 2) << "listed again";
    EXPECT_FALSE(b.vm.selectedObjectKey());
    EXPECT_FALSE(b.vm.isPerformingAction());
    // Ends the refusal, which was meant for the rename alone.
    b.aws.answer("DeleteObject", 204, "");

    // Many keys go in batches of at most 1,000.
    b.aws.route("DeleteObjects", &test::allDeleted);
    QStringList keys;
    // One key above the limit gives k0 to k999 in the first batch and k1000 alone in the second.
    for (int i = 0; i < 1001; ++i) keys << QString("k%1").arg(i);
    EXPECT_TRUE(act([&](auto done) { b.vm.deleteObjects("bkt", keys, done); }));
    const auto batches = b.aws.requestsOf("DeleteObjects");
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(deletedKeys(batches[0]).size(), 1000u);
    EXPECT_THAT(deletedKeys(batches[1]), ElementsAre("k1000"));
}

// ListObjectsV2 without a delimiter answers `count` keys 1,000 a page.
void answerAllKeys(S3FakeAws& aws, int count) {
    // The count is captured by value, since the handler is called after this function has
    // returned.
    aws.route("ListObjectsV2", [count](const RecordedRequest& r) {
        // The browser lists with a delimiter and emptying lists without one, so the two can be
        // told apart and get different answers.
        if (r.queryParam("delimiter")) return aws::HttpResponse{200, {}, pageXml({"top.txt"})};
        // The token is simply the index the next page starts at, so "1000" resumes at key-1000.
        const int start = r.queryParam("continuation-token") ? std::stoi(*r.queryParam("continuation-token")) : 0;
        std::vector<std::string> keys;
        for (int i = start; i < std::min(count, start + 1000); ++i) keys.push_back("key-" + std::to_string(i));
        // For 2,500 keys the pages start at 0, 1000 and 2000; the last has 500 keys and no token
        // because 3000 is not below 2500.
        const bool more = start + 1000 < count;
        return aws::HttpResponse{
            200, {}, pageXml(keys, more ? std::optional<std::string>(std::to_string(start + 1000)) : std::nullopt)};
    });
}

TEST(S3ObjectBrowsing, EmptyingDeletesEachPageBeforeListingTheNextThenShowsTheTopLevel) {
    Browser b;
    answerAllKeys(b.aws, 2500);
    b.aws.route("DeleteObjects", &test::allDeleted);
    b.select("bkt");
    b.vm.openFolder("sub/");
    b.waitForListing();
    // Forgets the listings of select and openFolder, so the log holds only what emptying sends.
    b.aws.transport().clearRequests();
    EXPECT_TRUE(act([&](auto done) { b.vm.emptyBucket("bkt", done); }));
    std::vector<std::string> sent;
    for (const RecordedRequest& r : b.aws.transport().requests()) {
        const std::string op = b.aws.classify(r);
        // Reduces each request to a word and its token or first key, which makes the order
        // comparable. The browser's own listing has a delimiter and is left out.
        if (op == "ListObjectsV2" && !r.queryParam("delimiter")) sent.push_back("list " + r.queryParam("continuation-token").value_or("-"));
        if (op == "DeleteObjects") sent.push_back("delete " + deletedKeys(r).front());
    }
    EXPECT_THAT(sent, ElementsAre("list -", "delete key-0", "list 1000", "delete key-1000", "list 2000", "delete key-2000"));
    const auto batches = b.aws.requestsOf("DeleteObjects");
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(deletedKeys(batches[0]).size(), 1000u);
    EXPECT_EQ(deletedKeys(batches[1]).front(), "key-1000");
    EXPECT_EQ(deletedKeys(batches[2]).size(), 500u);
    EXPECT_EQ(deletedKeys(batches[2]).back(), "key-2499");
    EXPECT_EQ(b.vm.currentPrefix(), "");
    EXPECT_THAT(b.vm.prefixHistory(), IsEmpty());
    // The callback may run while the top level is still being listed, so the rows are checked only
    // after this wait.
    ASSERT_TRUE(waitUntil([&] { return !b.vm.isLoadingObjects(); }));
    EXPECT_EQ(keysOf(b.vm.objects()), std::vector<std::string>{"top.txt"});
}

// Emptying a versioned bucket leaves each object's earlier versions under a delete marker: once the
// keys are deleted the banner says so, and a bucket never versioned ends without a word.
TEST(S3ObjectBrowsing, EmptyingAVersionedBucketSaysItsEarlierVersionsRemain) {
    // The banner is empty for the case that must end without a message.
    struct Case {
        const char* name;
        std::string answer;
        std::optional<QString> banner;
    };
    const std::string xmlns = "xmlns=\"http://s3.amazonaws.com/doc/2006-03-01/\"";
    const Case cases[] = {
        {"Enabled", "<VersioningConfiguration " + xmlns + "><Status>Enabled</Status></VersioningConfiguration>",
         QStringLiteral("The objects of \"bkt\" were deleted, but versioning is enabled: each has a delete marker and "
                        "its earlier versions remain, so the bucket is not empty.")},
        {"Suspended", "<VersioningConfiguration " + xmlns + "><Status>Suspended</Status></VersioningConfiguration>",
         QStringLiteral("The objects of \"bkt\" were deleted, but versioning is suspended: each has a delete marker "
                        "and the versions kept while it was enabled remain, so the bucket is not empty.")},
        {"never versioned", "<VersioningConfiguration " + xmlns + "/>", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new browser for each case starts with an empty request log, so the count of one delete
        // below holds every time.
        Browser b;
        answerAllKeys(b.aws, 3);
        b.aws.route("DeleteObjects", &test::allDeleted);
        b.aws.answer("GetBucketVersioning", 200, c.answer);
        b.select("bkt");
        b.waitForListing();
        // The action counts as a success in all three cases; the remaining versions are reported
        // only through the banner.
        EXPECT_TRUE(act([&](auto done) { b.vm.emptyBucket("bkt", done); }));
        ASSERT_EQ(b.aws.requestsOf("DeleteObjects").size(), 1u);
        ASSERT_TRUE(waitUntil([&] { return !b.vm.isLoadingObjects(); }));
        // Checked after the listing has ended, so reloading the top level must not wipe the
        // banner.
        EXPECT_EQ(b.vm.errorMessage(), c.banner);
        EXPECT_EQ(keysOf(b.vm.objects()), std::vector<std::string>{"top.txt"}) << "the browser shows the top level";
    }
}

TEST(S3ObjectBrowsing, EmptyingStopsAtTheFirstBatchWithRefusedKeys) {
    Browser b;
    answerAllKeys(b.aws, 2500);
    int batch = 0;
    b.aws.route("DeleteObjects", [&batch](const RecordedRequest& r) {
        // The first batch succeeds in full, so the refusal meets a run that has already deleted
        // 1,000 keys. The second answers with status 200 and names the refused key only in its
        // body.
        if (++batch == 1) return test::allDeleted(r);
        return aws::HttpResponse{200, {},
                                 "<DeleteResult><Error><Key>key-1000</Key><Code>AccessDenied</Code>"
                                 "<Message>Access Denied</Message></Error></DeleteResult>"};
    });
    b.select("bkt");
    b.vm.openFolder("sub/");
    b.waitForListing();
    const auto listed = b.listings();
    EXPECT_FALSE(act([&](auto done) { b.vm.emptyBucket("bkt", done); }));
    EXPECT_EQ(b.aws.requestsOf("DeleteObjects").size(), 2u) << "no batch after the refused one";
    ASSERT_TRUE(b.vm.errorMessage());
    EXPECT_THAT(b.vm.errorMessage()->toStdString(), ::testing::HasSubstr("key-1000"));
    EXPECT_EQ(b.vm.currentPrefix(), "sub/") << "neither reset";
    // The two listings are the pages starting at 0 and 1000. The third page is not asked for, and
    // the folder on screen is not read again.
    EXPECT_EQ(b.listings(), listed + 2) << "nor listed again, nor beyond the page refused";
}

const char* tagging(const std::string& pairs) {
    // One string is shared by all calls, and each call overwrites it, so a returned pointer is
    // good only until the next one.
    static std::string xml;
    xml = "<Tagging><TagSet>" + pairs + "</TagSet></Tagging>";
    return xml.c_str();
}
// Key and value go in unescaped, so callers must pass plain text.
std::string tag(const std::string& k, const std::string& v) {
    return "<Tag><Key>" + k + "</Key><Value>" + v + "</Value></Tag>";
}

TEST(S3ObjectBrowsing, RemovingTheLastTagDeletesTheTagging) {
    Browser b;
    // Bucket and object each start with a single tag, so removing it leaves an empty set.
    b.aws.answer("GetBucketTagging", 200, tagging(tag("env", "prod")));
    b.aws.answer("DeleteBucketTagging", 204, "");
    b.aws.answer("GetObjectTagging", 200, tagging(tag("team", "a")));
    b.aws.answer("DeleteObjectTagging", 204, "");
    b.select("bkt");
    b.vm.setSelectedObjectKey(QString("file.txt"));

    EXPECT_TRUE(act([&](auto done) { b.vm.removeBucketTag("bkt", "env", done); }));
    EXPECT_EQ(b.aws.requestsOf("DeleteBucketTagging").size(), 1u);
    EXPECT_THAT(b.aws.requestsOf("PutBucketTagging"), IsEmpty()) << "an empty tag set is never written";

    EXPECT_TRUE(act([&](auto done) { b.vm.removeObjectTag("bkt", "file.txt", "team", done); }));
    // Objects follow the same rule as buckets: the last removal is a delete of the tagging, not a
    // write of an empty one.
    EXPECT_EQ(b.aws.requestsOf("DeleteObjectTagging").size(), 1u);
    EXPECT_THAT(b.aws.requestsOf("PutObjectTagging"), IsEmpty());
}

TEST(S3ObjectBrowsing, ATagChangeAfterAFailedLoadReadsTheTagsFirstAndWritesNothingWhenThatFails) {
    Browser b;
    b.aws.answer("GetBucketTagging", 500, s3ErrorXml("InternalError", "tags unavailable"));
    b.select("bkt");
    // The empty value here means that the tags are unknown, not that there are none. A change
    // built on it would lose the existing tags.
    EXPECT_TRUE(b.vm.bucketTags().value().empty()) << "the load failed";

    b.aws.answer("PutBucketTagging", 204, "");
    EXPECT_FALSE(act([&](auto done) { b.vm.addBucketTag("bkt", "new", "1", done); }));
    // A put replaces the whole tag set, so writing only the new tag would erase the rest. The
    // change therefore reads first and gives up if that read fails.
    EXPECT_THAT(b.aws.requestsOf("PutBucketTagging"), IsEmpty()) << "nothing written without the current set";
    EXPECT_EQ(b.vm.errorMessage(), "tags unavailable");

    b.aws.answer("GetBucketTagging", 200, tagging(tag("keep", "me")));
    EXPECT_TRUE(act([&](auto done) { b.vm.addBucketTag("bkt", "new", "1", done); }));
    const auto puts = b.aws.requestsOf("PutBucketTagging");
    ASSERT_EQ(puts.size(), 1u);
    // The tag already on the bucket must travel along with the added one.
    EXPECT_THAT(puts[0].body, ::testing::HasSubstr("<Key>keep</Key>"));
    EXPECT_THAT(puts[0].body, ::testing::HasSubstr("<Key>new</Key>"));
    ASSERT_TRUE(waitUntil([&] { return !b.vm.bucketTags().isLoading(); }));
    EXPECT_EQ(b.vm.bucketTags().value().size(), 1u) << "reloaded (the fake still answers the old set)";

    // A bucket without tags answers NoSuchTagSet: an empty set, not a failure.
    b.aws.answer("GetBucketTagging", 404, s3ErrorXml("NoSuchTagSet", "The TagSet does not exist"));
    EXPECT_TRUE(act([&](auto done) { b.vm.addBucketTag("bkt", "first", "1", done); }));
    // Here the read does answer, and it says there are no tags, so the new set holds only the
    // added tag and nothing remembered from the earlier read.
    EXPECT_THAT(b.aws.requestsOf("PutBucketTagging").back().body, ::testing::Not(::testing::HasSubstr("keep")));
}

TEST(S3ObjectBrowsing, LateAnswersOfAFormerBucketOrObjectLandNowhere) {
    Browser b;
    b.aws.answer("GetObjectTagging", 200, tagging(tag("of", "file")));
    b.select("bkt");
    b.vm.setSelectedObjectKey(QString("file.txt"));
    // The object's loads (unanswered ones are tried three times) end before the write starts.
    ASSERT_TRUE(waitUntil([&] { return b.aws.requestsOf("ListObjectVersions").size() == 3 && !b.vm.objectVersions().isLoading(); }));

    // A tag write that ends after another object was chosen reloads nobody's tags.
    Gate put;
    b.aws.answerAfter("PutObjectTagging", put, 200, "");
    std::optional<bool> tagged;
    b.vm.addObjectTag("bkt", "file.txt", "k", "v", [&](AsyncResult<void> r) { tagged = r.ok(); });
    // Waits until the write is on its way, so that the selection changes between its request and
    // its answer.
    ASSERT_TRUE(waitUntil([&] { return b.aws.requestsOf("PutObjectTagging").size() == 1; }));
    b.vm.setSelectedObjectKey(std::nullopt);
    // Taken after the selection was cleared and before the gate opens, so only a read caused by
    // the finished write could raise it.
    const auto reads = b.aws.requestsOf("GetObjectTagging").size();
    put.open();
    ASSERT_TRUE(waitUntil([&] { return tagged.has_value(); }));
    EXPECT_EQ(b.aws.requestsOf("GetObjectTagging").size(), reads);
    EXPECT_TRUE(b.vm.objectTags().value().empty());

    // A delete on one bucket that ends after a switch to another neither clears nor lists there.
    Gate del;
    b.aws.answerAfter("DeleteObjects", del, 200, "<DeleteResult><Deleted><Key>file.txt</Key></Deleted></DeleteResult>");
    std::optional<bool> deleted;
    b.vm.deleteObjects("bkt", {"file.txt"}, [&](AsyncResult<void> r) { deleted = r.ok(); });
    ASSERT_TRUE(waitUntil([&] { return b.aws.requestsOf("DeleteObjects").size() == 1; }));
    b.select("other");
    // The same key is chosen in the other bucket on purpose: a follow-up that compared only keys
    // would take it for the deleted object and clear the selection.
    b.vm.setSelectedObjectKey(QString("file.txt"));
    const auto listed = b.listings();
    del.open();
    ASSERT_TRUE(waitUntil([&] { return deleted.has_value(); }));
    // The outcome still reaches the caller, but the bucket now on screen is neither listed nor
    // changed.
    EXPECT_EQ(b.listings(), listed);
    EXPECT_EQ(b.vm.selectedObjectKey(), "file.txt");
    EXPECT_EQ(bucketOf(b.aws.requestsOf("DeleteObjects")[0]), "bkt");
}

TEST(S3ObjectBrowsing, DownloadStreamsIntoTheFileAndAFailureLeavesTheOldOne) {
    Browser b;
    b.select("bkt");
    QTemporaryDir dir;
    const QString path = dir.filePath("report.txt");
    // An earlier file at the target path shows whether a failed download touches it.
    std::ofstream(path.toStdString()) << "old";
    S3Object object;
    object.key = "docs/report.txt";

    std::vector<QString> shown;
    // Collects the text of each progress step; the signal that ends the transfer has no progress
    // and adds nothing.
    QObject::connect(&b.vm, &S3ViewModel::transferChanged, [&] {
        if (const auto& p = b.vm.transferProgress()) shown.push_back(p->displayText());
    });
    b.aws.answer("GetObject", 403, s3ErrorXml("AccessDenied", "Access Denied"));
    EXPECT_FALSE(act([&](auto done) { b.vm.downloadObject("bkt", object, path, done); }));
    EXPECT_EQ(b.vm.errorMessage(), "Access Denied");
    // The refusal must not be written into the file, nor the file emptied before the answer is
    // known to be good.
    EXPECT_EQ(test::readFile(path.toStdString()), "old");
    EXPECT_FALSE(b.vm.isTransferring());
    // The text shows the last part of the key, "report.txt", without its folder "docs/".
    EXPECT_THAT(shown, ElementsAre("Downloading report.txt..."));

    b.aws.answer("GetObject", 200, "new content");
    EXPECT_TRUE(act([&](auto done) { b.vm.downloadObject("bkt", object, path, done); }));
    EXPECT_EQ(test::readFile(path.toStdString()), "new content");
    // The message of the refused attempt must be gone once a later download succeeds.
    EXPECT_FALSE(b.vm.errorMessage());
}

}  // namespace
}  // namespace pelko
