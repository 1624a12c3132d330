// S3ViewModel against a fake S3: the bucket load and its failures, the search, creating and
// deleting buckets, the selected bucket's and object's chains of loads (late answers of a former
// selection dropped), a change of account, the transfer text and the S3 URI.

#include "Pelko/viewmodels/s3/S3ViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/s3/S3TestSupport.h"

#include <QClipboard>
#include <QGuiApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::act;
using test::bucketOf;
using test::bucketsXml;
using test::Gate;
using test::ids;
using test::loadAndWait;
using test::objectsXml;
using test::RecordedRequest;
using test::S3FakeAws;
using test::s3ErrorXml;
using test::waitUntil;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The operations of the requests sent, in order.
std::vector<std::string> sentOperations(S3FakeAws& aws) {
    // Names come from the same function that S3FakeAws installs as its classifier, so they match
    // the names passed to answer() and route(). The list covers every request still recorded, so a
    // test that compares it whole first calls clearRequests().
    std::vector<std::string> ops;
    for (const RecordedRequest& r : aws.transport().requests()) ops.push_back(test::s3OperationOf(r));
    return ops;
}

// Every bucket load answers with data; the objects of bucket "b" are "<b>-file.txt" and "<b>/".
void answerBucketData(S3FakeAws& aws) {
    // Routed rather than answered because the body depends on the bucket addressed. For "media"
    // the page holds the folder "media/" and the keys "media-file.txt" and "media-photo.png",
    // three rows in all.
    aws.route("ListObjectsV2", [](const RecordedRequest& r) {
        const std::string b = bucketOf(r);
        return aws::HttpResponse{200, {}, objectsXml({b + "/"}, {b + "-file.txt", b + "-photo.png"})};
    });
    aws.answer("GetBucketLocation", 200, "<LocationConstraint>eu-west-1</LocationConstraint>");
    aws.answer("GetBucketVersioning", 200, "<VersioningConfiguration><Status>Enabled</Status></VersioningConfiguration>");
    // S3 reports an unset configuration as a 404 with its own error code. The view model has to
    // read this one as encryption "None", not as a failure to show.
    aws.answer("GetBucketEncryption", 404, s3ErrorXml("ServerSideEncryptionConfigurationNotFoundError", "none"));
    aws.answer("GetPublicAccessBlock", 404, s3ErrorXml("NoSuchPublicAccessBlockConfiguration", "none"));
    aws.answer("GetBucketTagging", 200, "<Tagging><TagSet><Tag><Key>env</Key><Value>prod</Value></Tag></TagSet></Tagging>");
    aws.answer("GetBucketPolicy", 404, s3ErrorXml("NoSuchBucketPolicy", "The bucket policy does not exist"));
    aws.answer("GetBucketCors", 200, "<CORSConfiguration><CORSRule><ID>web</ID><AllowedMethod>GET</AllowedMethod></CORSRule></CORSConfiguration>");
    // At least one rule is needed here: bucketChainDone() takes a non-empty rule list as the sign
    // that the chain has ended.
    aws.answer("GetBucketLifecycleConfiguration", 200,
               "<LifecycleConfiguration><Rule><ID>old</ID><Status>Enabled</Status></Rule></LifecycleConfiguration>");
}

// The order matters, since the test compares it one to one with the requests sent. The lifecycle
// request comes last, which is why its value can stand for the whole chain.
const std::vector<std::string> kBucketChain = {
    "ListObjectsV2",    "GetBucketLocation", "GetBucketVersioning", "GetBucketEncryption",
    "GetPublicAccessBlock", "GetBucketTagging", "GetBucketPolicy",  "GetBucketCors",
    "GetBucketLifecycleConfiguration"};

// Both halves are needed. While earlier loads of the chain run, the lifecycle load may not have
// begun and so is not loading either; the non-empty value tells finished from not started. A
// bucket without lifecycle rules would make a wait on this time out.
bool bucketChainDone(S3ViewModel& vm) {
    return !vm.lifecycleRules().value().empty() && !vm.lifecycleRules().isLoading();
}

// Loads the buckets, selects `bucket` and waits for its chain of loads to end.
void showBucket(S3ViewModel& vm, const QString& bucket) {
    // The list must be loaded first, because selecting a name that is not listed sends no
    // requests. A failed ASSERT leaves only this helper, so the calling test still runs on after
    // it.
    loadAndWait(vm);
    vm.setSelectedBucketName(bucket);
    ASSERT_TRUE(waitUntil([&] { return bucketChainDone(vm); })) << "the bucket's loads did not end";
}

// The object loads answer: the tag set given, no content type, no versions.
void answerObjectData(S3FakeAws& aws, const std::string& tagSet) {
    // The tag set is pasted in as raw XML, so an empty string means an object without tags.
    // GetObject gets no answer here; a test that expects a preview sets its own.
    aws.answer("GetObjectTagging", 200, "<Tagging><TagSet>" + tagSet + "</TagSet></Tagging>");
    aws.answer("HeadObject", 200, "");
    aws.answer("ListObjectVersions", 200, "<ListVersionsResult/>");
}

TEST(S3ViewModel, LoadsBucketsInS3sOrderAndSearchesTheirNames) {
    S3FakeAws aws;
    aws.answer("ListBuckets", 200, bucketsXml({"zeta", "my-prod-logs", "has space", "Alpha"}));
    S3ViewModel vm;
    loadAndWait(vm);
    // Neither sorted nor case-folded: "zeta" stays ahead of "Alpha", just as the answer lists
    // them.
    EXPECT_EQ(ids(vm.buckets()), (std::vector<std::string>{"zeta", "my-prod-logs", "has space", "Alpha"}));
    EXPECT_EQ(aws.requestsOf("ListBuckets")[0].host(), "s3.eu-west-1.amazonaws.com");

    // The search matches any part of the name without regard to case, so "PROD" finds
    // "my-prod-logs". It is not trimmed either: a single space is a real search and finds "has
    // space".
    struct Case {
        QString search;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {"zeta", "my-prod-logs", "has space", "Alpha"}},
        {"PROD", {"my-prod-logs"}},
        {" ", {"has space"}},
        {"alp", {"Alpha"}},
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        vm.setSearchText(c.search);
        EXPECT_EQ(ids(vm.filteredBuckets()), c.expected) << c.search.toStdString();
    }

    vm.setSelectedBucketName("gone");
    EXPECT_EQ(vm.selectedBucket(), nullptr) << "a name the load did not return";
    // The last search, "nothing", is still in force and hides every bucket, yet the selection
    // resolves: it is looked up in the loaded list, not in the filtered one.
    vm.setSelectedBucketName("zeta");
    ASSERT_NE(vm.selectedBucket(), nullptr);
    EXPECT_EQ(vm.selectedBucket()->name, "zeta");
}

TEST(S3ViewModel, AFailedLoadShowsTheDenialOrTheTextAndEmptiesTheList) {
    // A denial and an error text exclude each other: AccessDenied raises the flag and leaves the
    // message unset, although its body carries the same text as the other case.
    struct Case {
        int status;
        const char* code;
        bool denied;
        std::optional<QString> message;
    } cases[] = {
        {403, "AccessDenied", true, std::nullopt},
        {500, "InternalError", false, QString("We encountered an internal error")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        S3FakeAws aws;
        aws.answer("ListBuckets", 200, bucketsXml({"a"}));
        S3ViewModel vm;
        // A successful load comes first so that there is a list to lose; without it, an empty list
        // after the failure would prove nothing.
        loadAndWait(vm);
        aws.answer("ListBuckets", c.status, s3ErrorXml(c.code, "We encountered an internal error"));
        loadAndWait(vm);
        EXPECT_EQ(vm.isAccessDenied(), c.denied);
        EXPECT_EQ(vm.errorMessage(), c.message);
        EXPECT_THAT(vm.buckets(), IsEmpty());
    }
}

TEST(S3ViewModel, CreateBucketGoesToTheChosenRegionAndReloads) {
    S3FakeAws aws;
    aws.answer("ListBuckets", 200, bucketsXml({"a"}));
    aws.answer("CreateBucket", 200, "");
    S3ViewModel vm;
    // Before any load there is no account to create it in.
    EXPECT_FALSE(act([&](auto done) { vm.createBucket("early", "us-east-1", done); }));
    EXPECT_EQ(vm.errorMessage(), QString("S3 service is not configured. Please select a profile and region."));
    EXPECT_THAT(aws.requestsOf("CreateBucket"), IsEmpty());

    // The screen's region differs from the new bucket's on purpose. The hosts checked below then
    // show that creation goes to eu-west-1 while the reload stays in us-east-1.
    loadAndWait(vm, "work", "us-east-1");
    EXPECT_TRUE(act([&](auto done) { vm.createBucket("new-bucket", "eu-west-1", done); }));
    const auto created = aws.requestsOf("CreateBucket");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(created[0].host(), "new-bucket.s3.eu-west-1.amazonaws.com");
    EXPECT_NE(created[0].body.find("<LocationConstraint>eu-west-1</LocationConstraint>"), std::string::npos);
    EXPECT_EQ(aws.requestsOf("ListBuckets").size(), 2u) << "a created bucket reloads the list";
    EXPECT_EQ(aws.requestsOf("ListBuckets")[1].host(), "s3.us-east-1.amazonaws.com") << "in the screen's region";
    EXPECT_FALSE(vm.errorMessage());

    aws.answer("CreateBucket", 409, s3ErrorXml("BucketAlreadyExists", "The requested bucket name is not available."));
    EXPECT_FALSE(act([&](auto done) { vm.createBucket("taken", "us-east-1", done); }));
    EXPECT_EQ(vm.errorMessage(), QString("The requested bucket name is not available."));
    EXPECT_EQ(aws.requestsOf("ListBuckets").size(), 2u) << "a failure reloads nothing";
    // Index 1 is the "taken" request, as the attempt before any load sent none. S3 expects no
    // LocationConstraint for us-east-1, hence the empty body.
    EXPECT_EQ(aws.requestsOf("CreateBucket")[1].body, "") << "us-east-1 sends no configuration";
}

TEST(S3ViewModel, DeleteBucketClearsTheSelectionOnlyOnSuccess) {
    S3FakeAws aws;
    aws.answer("ListBuckets", 200, bucketsXml({"alpha", "bravo"}));
    answerBucketData(aws);
    S3ViewModel vm;
    showBucket(vm, "alpha");

    // The refused deletion runs first, while "alpha" is selected with its data loaded, so that
    // anything cleared too early would show.
    aws.answer("DeleteBucket", 409, s3ErrorXml("BucketNotEmpty", "The bucket you tried to delete is not empty"));
    EXPECT_FALSE(act([&](auto done) { vm.deleteBucket("alpha", done); }));
    EXPECT_EQ(vm.selectedBucketName(), "alpha");
    EXPECT_EQ(vm.errorMessage(), QString("The bucket you tried to delete is not empty"));
    EXPECT_EQ(aws.requestsOf("ListBuckets").size(), 1u);

    aws.answer("DeleteBucket", 204, "");
    // Set before the deletion, because a successful one reloads the list. The bucket list is
    // checked right after the callback without another wait, so the callback has to come after the
    // reload.
    aws.answer("ListBuckets", 200, bucketsXml({"bravo"}));
    EXPECT_TRUE(act([&](auto done) { vm.deleteBucket("alpha", done); }));
    // Index 1, since the refused attempt was recorded as the first DeleteBucket.
    EXPECT_EQ(bucketOf(aws.requestsOf("DeleteBucket")[1]), "alpha");
    EXPECT_EQ(vm.selectedBucketName(), "");
    EXPECT_EQ(ids(vm.buckets()), std::vector<std::string>{"bravo"});
    EXPECT_THAT(vm.objects(), IsEmpty()) << "the browser of the deleted bucket is gone";
    EXPECT_FALSE(vm.bucketProperties().value());
}

TEST(S3ViewModel, SelectingABucketLoadsItsPageThenEachConfigurationInTurn) {
    S3FakeAws aws;
    aws.answer("ListBuckets", 200, bucketsXml({"media"}));
    answerBucketData(aws);
    S3ViewModel vm;
    loadAndWait(vm);
    // Drops the ListBuckets request, so that what is recorded from here on can equal kBucketChain
    // exactly.
    aws.transport().clearRequests();

    vm.setSelectedBucketName("media");
    ASSERT_TRUE(waitUntil([&] { return bucketChainDone(vm); }));
    EXPECT_EQ(sentOperations(aws), kBucketChain);
    // The parameter has to be sent even when empty: a missing one is an empty optional, which does
    // not equal "".
    EXPECT_EQ(aws.requestsOf("ListObjectsV2")[0].queryParam("prefix"), "");
    EXPECT_EQ(aws.requestsOf("ListObjectsV2")[0].queryParam("delimiter"), "/");

    // Folders go ahead of files. The order is the view model's doing: objectsXml() writes the keys
    // before the prefixes, and a plain byte sort would also put "media-file.txt" before "media/",
    // as '-' sorts below '/'.
    EXPECT_EQ(ids(vm.objects()), (std::vector<std::string>{"media/", "media-file.txt", "media-photo.png"}));
    EXPECT_FALSE(vm.isLoadingObjects());
    EXPECT_FALSE(vm.hasNextPage());
    ASSERT_TRUE(vm.bucketProperties().value());
    EXPECT_EQ(vm.bucketProperties().value()->region, "eu-west-1");
    EXPECT_EQ(vm.bucketProperties().value()->versioningStatus, "Enabled");
    EXPECT_EQ(vm.bucketProperties().value()->encryptionType, "None");
    EXPECT_EQ(vm.bucketTags().value(), (S3TagMap{{"env", "prod"}}));
    EXPECT_FALSE(vm.bucketPolicy().value()) << "no policy reads as none";
    ASSERT_EQ(vm.corsRules().value().size(), 1u);
    EXPECT_EQ(vm.corsRules().value()[0].id, "web");
    EXPECT_EQ(vm.lifecycleRules().value()[0].id, "old");
    // Three of the answers in the chain were 404s (encryption, public access block and policy),
    // and none of them may reach the screen's error message.
    EXPECT_FALSE(vm.errorMessage()) << "the inspector loads are silent";
}

TEST(S3ViewModel, ANameSelectedBeforeItIsListedLoadsOnceListedAndARefreshLoadsNothingAgain) {
    S3FakeAws aws;
    aws.answer("ListBuckets", 200, bucketsXml({"other"}));
    answerBucketData(aws);
    S3ViewModel vm;
    loadAndWait(vm);
    vm.setSelectedBucketName("media");
    // That no request was sent can be checked only after pending work has had its chance to run.
    test::drainAsync();
    EXPECT_THAT(aws.requestsOf("ListObjectsV2"), IsEmpty()) << "not listed: nothing to load";

    aws.answer("ListBuckets", 200, bucketsXml({"other", "media"}));
    // The name is not selected again: the load itself has to notice that the selected bucket is
    // now listed and start its chain.
    loadAndWait(vm);
    ASSERT_TRUE(waitUntil([&] { return bucketChainDone(vm); }));
    EXPECT_EQ(bucketOf(aws.requestsOf("ListObjectsV2")[0]), "media");

    loadAndWait(vm);
    test::drainAsync();
    EXPECT_EQ(aws.requestsOf("ListObjectsV2").size(), 1u) << "a refresh keeps the bucket's data";
    EXPECT_EQ(vm.objects().size(), 3u);
}

TEST(S3ViewModel, ALateAnswerOfThePreviousBucketIsDroppedAndItsChainStops) {
    S3FakeAws aws;
    aws.answer("ListBuckets", 200, bucketsXml({"first", "second"}));
    answerBucketData(aws);
    Gate gate;
    auto opened = gate.future();
    // Replaces the route set by answerBucketData(), so it must come after that call. Only "first"
    // waits at the gate; "second" is answered at once and can overtake it.
    aws.route("ListObjectsV2", [opened](const RecordedRequest& r) {
        const std::string b = bucketOf(r);
        if (b == "first") opened.wait();
        return aws::HttpResponse{200, {}, objectsXml({}, {b + "-only.txt"})};
    });
    S3ViewModel vm;
    loadAndWait(vm);

    vm.setSelectedBucketName("first");
    // The request for "first" must be on its way before the selection moves. Otherwise it might
    // not be sent at all, and there would be no late answer to drop.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListObjectsV2").size() == 1; }));
    vm.setSelectedBucketName("second");
    ASSERT_TRUE(waitUntil([&] { return bucketChainDone(vm); }));
    // Opened only after the chain of "second" has ended, so the answer for "first" surely arrives
    // late. The drain then lets it be handled before the checks.
    gate.open();
    test::drainAsync();

    EXPECT_EQ(ids(vm.objects()), std::vector<std::string>{"second-only.txt"});
    // ListObjectsV2 is exempt because the page of "first" was rightly requested while it was
    // selected, and ListBuckets addresses no bucket. Any later step for "first" means its chain
    // went on.
    for (const RecordedRequest& r : aws.transport().requests()) {
        if (test::s3OperationOf(r) != "ListObjectsV2" && test::s3OperationOf(r) != "ListBuckets") {
            EXPECT_EQ(bucketOf(r), "second") << test::s3OperationOf(r) << " went on for the former bucket";
        }
    }
}

TEST(S3ViewModel, APreviewIsBuiltOffTheMainThreadANewerOneDropsAnOlderOneAndAFailureIsSaid) {
    S3FakeAws aws;
    aws.answer("ListBuckets", 200, bucketsXml({"media"}));
    answerBucketData(aws);
    aws.answer("ListObjectsV2", 200, objectsXml({}, {"slow.txt", "data.json", "gone.txt"}));
    answerObjectData(aws, "");
    Gate slow;
    // Three objects, three outcomes: "slow.txt" is held until the gate opens, "gone.txt" fails,
    // and any other key gets compact JSON.
    aws.route("GetObject", [opened = slow.future()](const RecordedRequest& r) {
        if (r.path() == "/slow.txt") {
            opened.wait();
            return aws::HttpResponse{200, {}, "the older preview"};
        }
        if (r.path() == "/gone.txt") return aws::HttpResponse{404, {}, s3ErrorXml("NoSuchKey", "The key does not exist")};
        return aws::HttpResponse{200, {}, R"({"z": 1, "a": [true]})"};
    });
    S3ViewModel vm;
    showBucket(vm, "media");

    vm.setSelectedObjectKey(QString("slow.txt"));
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("GetObject").size() == 1; }));
    vm.setSelectedObjectKey(QString("data.json"));
    ASSERT_TRUE(waitUntil([&] { return vm.objectPreview().value().has_value(); }));
    // The preview is reformatted, not passed through: the body has "z" before "a" on one line,
    // while the text has sorted keys and an indent of two spaces.
    EXPECT_EQ(vm.objectPreview().value()->text, QString("{\n  \"a\": [\n    true\n  ],\n  \"z\": 1\n}"));
    slow.open();
    ASSERT_TRUE(waitUntil([&] { return !vm.objectVersions().isLoading(); }));
    test::drainAsync();
    ASSERT_TRUE(vm.objectPreview().value());
    // The kind tells the two apart: the late body "the older preview" is no JSON, so it would have
    // replaced this value with another kind.
    EXPECT_EQ(vm.objectPreview().value()->kind, S3PreviewKind::json) << "the older selection's preview is dropped";
    EXPECT_FALSE(vm.errorMessage());

    // A preview the user asked for by selecting the object says why it failed.
    vm.setSelectedObjectKey(QString("gone.txt"));
    ASSERT_TRUE(waitUntil([&] { return vm.errorMessage().has_value(); }));
    EXPECT_EQ(vm.errorMessage(), "The key does not exist");
    EXPECT_FALSE(vm.objectPreview().value());
}

TEST(S3ViewModel, AChangeOfAccountDropsTheBucketTheBrowserAndTheInspectorData) {
    S3FakeAws aws;
    aws.answer("ListBuckets", 200, bucketsXml({"media"}));
    answerBucketData(aws);
    answerObjectData(aws, "<Tag><Key>k</Key><Value>v</Value></Tag>");
    aws.answer("GetObject", 200, "hello");
    S3ViewModel vm;
    showBucket(vm, "media");
    vm.setSelectedObjectKey(QString("media-file.txt"));
    // The tags are requested after the preview, so once they are in, the inspector holds data for
    // the change of account to drop.
    ASSERT_TRUE(waitUntil([&] { return !vm.objectTags().value().empty(); }));

    // The checks below follow without a wait, so load() itself must clear the old account's data
    // before it returns, not when the new answer arrives. The region stays eu-west-1, so a changed
    // profile has to be enough.
    vm.load("other", "eu-west-1");
    EXPECT_EQ(vm.selectedBucketName(), "");
    EXPECT_THAT(vm.objects(), IsEmpty());
    EXPECT_FALSE(vm.selectedObjectKey());
    EXPECT_FALSE(vm.bucketProperties().value());
    EXPECT_THAT(vm.bucketTags().value(), IsEmpty());
    EXPECT_THAT(vm.corsRules().value(), IsEmpty());
    EXPECT_THAT(vm.objectTags().value(), IsEmpty());
    EXPECT_FALSE(vm.objectPreview().value());
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
}

TEST(S3ViewModel, SelectingAnObjectLoadsPreviewTagsTypeAndVersionsButAFolderNothing) {
    S3FakeAws aws;
    aws.answer("ListBuckets", 200, bucketsXml({"media"}));
    answerBucketData(aws);
    aws.answer("GetObject", 200, "file text");
    aws.answer("GetObjectTagging", 200, "<Tagging><TagSet><Tag><Key>k</Key><Value>v</Value></Tag></TagSet></Tagging>");
    // A route is used because the content type travels in a response header, which the plain
    // answers in these tests do not set.
    aws.route("HeadObject", [](const RecordedRequest&) {
        return aws::HttpResponse{200, {{"Content-Type", "text/plain"}}, ""};
    });
    aws.answer("ListObjectVersions",
               200, "<ListVersionsResult><Version><Key>media-file.txt</Key><VersionId>v1</VersionId></Version></ListVersionsResult>");
    S3ViewModel vm;
    showBucket(vm, "media");
    aws.transport().clearRequests();

    vm.setSelectedObjectKey(QString("media-file.txt"));
    ASSERT_NE(vm.selectedObject(), nullptr);
    // The versions are the last of the four loads, so their arrival means that the others have
    // been sent and the order can be compared.
    ASSERT_TRUE(waitUntil([&] { return !vm.objectVersions().value().empty(); }));
    EXPECT_EQ(sentOperations(aws),
              (std::vector<std::string>{"GetObject", "GetObjectTagging", "HeadObject", "ListObjectVersions"}));
    ASSERT_TRUE(vm.objectPreview().value());
    EXPECT_EQ(vm.objectPreview().value()->text, QString("file text"));
    EXPECT_EQ(vm.objectTags().value(), (S3TagMap{{"k", "v"}}));
    EXPECT_EQ(vm.objectContentType().value(), QString("text/plain"));
    EXPECT_EQ(vm.objectVersions().value()[0].versionId, "v1");

    // A failing tag or head request leaves its value empty and says nothing.
    aws.answer("GetObjectTagging", 403, s3ErrorXml("AccessDenied", "Access Denied"));
    // A HEAD response has no body, so this failure comes without an error code or message to read.
    aws.answer("HeadObject", 403, "");
    aws.transport().clearRequests();
    vm.setSelectedObjectKey(QString("media-photo.png"));
    EXPECT_FALSE(vm.objectPreview().value()) << "cleared at once";
    // The request count shows that the chain got past the failing tag and head requests to its
    // last step; the loading flag shows that this step has ended. Either one alone could hold too
    // early.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListObjectVersions").size() == 1 && !vm.objectVersions().isLoading(); }));
    EXPECT_THAT(vm.objectTags().value(), IsEmpty());
    EXPECT_FALSE(vm.objectContentType().value());
    EXPECT_FALSE(vm.errorMessage());
    // AccessDenied on a single object's tags must not put the whole screen into its denied state,
    // as the same code does for ListBuckets.
    EXPECT_FALSE(vm.isAccessDenied());

    aws.transport().clearRequests();
    vm.setSelectedObjectKey(QString("media/"));
    test::drainAsync();
    EXPECT_THAT(sentOperations(aws), IsEmpty()) << "a folder loads nothing";
    EXPECT_THAT(vm.objectTags().value(), IsEmpty());
    EXPECT_THAT(vm.objectVersions().value(), IsEmpty());
}

TEST(S3ViewModel, ObjectsOverThePreviewLimitAreNotFetched) {
    S3FakeAws aws;
    aws.answer("ListBuckets", 200, bucketsXml({"big"}));
    answerBucketData(aws);
    // The size comes from the listing, 5,000,001 bytes for each key, so the view model can decide
    // against a preview before requesting anything.
    aws.answer("ListObjectsV2", 200, objectsXml({}, {"huge.txt", "limit.txt"}, 5'000'001));
    answerObjectData(aws, "");
    S3ViewModel vm;
    showBucket(vm, "big");
    vm.setSelectedObjectKey(QString("huge.txt"));
    // Versions are still loaded for a large object. As the preview would be requested first in the
    // chain, its absence is certain once the versions have ended.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("ListObjectVersions").size() == 1 && !vm.objectVersions().isLoading(); }));
    EXPECT_THAT(aws.requestsOf("GetObject"), IsEmpty());
}

TEST(S3ViewModel, TransferTextAndS3URI) {
    // The first two numbers are the total and the count already done, and the text names the file
    // in progress: 3 in total with 1 done reads "2 of 3". With a total of 1 the count is left out.
    struct Case {
        TransferProgress progress;
        QString expected;
    } cases[] = {
        {{3, 1, "b.txt", false}, "Uploading 2 of 3: b.txt"},
        {{1, 0, "report.pdf", true}, "Downloading report.pdf..."},
        {{1, 0, "a.png", false}, "Uploading a.png..."},
    };
    for (const Case& c : cases) EXPECT_EQ(c.progress.displayText(), c.expected);

    S3ViewModel vm;
    int changes = 0;
    QObject::connect(&vm, &S3ViewModel::transferChanged, [&] { ++changes; });
    // Two identical progress records notify twice, and setting the flag to true twice notifies
    // once, which makes 3.
    vm.setTransferProgress(cases[0].progress);
    vm.setTransferProgress(cases[0].progress);
    vm.setIsTransferring(true);
    vm.setIsTransferring(true);
    EXPECT_EQ(changes, 3) << "the progress record notifies every time, the flag only on a change";

    // The key goes into the URI as it is: its space is not percent-encoded and its slash stays.
    vm.copyS3URI("logs", "2024/a b.txt");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "s3://logs/2024/a b.txt");
    // An empty key still leaves the slash after the bucket, giving the URI of the bucket's root.
    EXPECT_EQ(S3ViewModel::s3URI("logs", ""), "s3://logs/");
}

}  // namespace
}  // namespace pelko
