// ECRService against recorded json 1.1 answers: the requests it sends and the models it returns.

#include "Pelko/services/ECRService.h"

#include "Pelko/aws/AwsError.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace pelko {
namespace {

using aws::AwsServiceError;
using nlohmann::json;
using test::fixture;
using test::RecordedRequest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Fixture that queues recorded answers, binds the service on demand and checks the requests
// afterwards. Answers are used up in the order they were queued, so a test queues them before it
// makes the call.
class ECRServiceTest : public test::ProfileServiceTest<ECRService> {
protected:
    void SetUp() override {
        ProfileServiceTest::SetUp();
        writeProfile("work", "AKIDECR");
    }

    // A status other than 200 turns the fixture into an error answer, as the tests of failing
    // calls do with 400.
    void respondWith(const std::string& fixtureName, int status = 200) {
        transport_->respond(status, fixture("ecr/" + fixtureName), {{"Content-Type", "application/x-amz-json-1.1"}});
    }
    void respondEmpty() { transport_->respond(200, "{}", {{"Content-Type", "application/x-amz-json-1.1"}}); }

    // Hides the base method of the same name, hence the qualified call, and fixes the expected
    // error and its text so the tests pass just the operation.
    void expectNotConfigured(const std::function<void(const ECRService&)>& call) {
        ProfileServiceTest::expectNotConfigured(call, ECRServiceError::notConfigured(),
                                                "ECR service is not configured. Please select a profile and region.");
    }

    // Binds anew on each call, while the transport's record of requests goes on growing. Tests
    // with several calls therefore look at requests().back().
    const ECRService& configured() {
        bound_ = service_.configure("work", "eu-central-1");
        return *bound_;
    }

    // The host contains the region that configured() chose, so the two must change together.
    static void expectCall(const RecordedRequest& request, const std::string& operation, const json& body) {
        EXPECT_EQ(request.method, "POST");
        EXPECT_EQ(request.host(), "api.ecr.eu-central-1.amazonaws.com");
        EXPECT_EQ(request.header("X-Amz-Target"), "AmazonEC2ContainerRegistry_V20150921." + operation);
        EXPECT_EQ(request.header("Content-Type"), "application/x-amz-json-1.1");
        // Compares the whole body, so an extra member fails as surely as a missing one. The order
        // of members does not matter, since nlohmann::json compares objects by key.
        EXPECT_EQ(request.json(), body) << "body of " << operation;
    }
};

// Nothing is configured or queued here: each operation has to fail before it needs an answer. A
// new operation should get a row.
TEST_F(ECRServiceTest, EveryOperationNeedsAClient) {
    expectNotConfigured([](const ECRService& s) { s.describeRepositories(); });
    expectNotConfigured([](const ECRService& s) { s.listRepositoryNames(); });
    expectNotConfigured([](const ECRService& s) { s.createRepository("r", ECRImageTagMutability::mutable_, true); });
    expectNotConfigured([](const ECRService& s) { s.deleteRepository("r"); });
    expectNotConfigured([](const ECRService& s) { s.describeImages("r"); });
    expectNotConfigured([](const ECRService& s) { s.batchDeleteImage("r", "sha256:abc"); });
}

TEST_F(ECRServiceTest, DescribeRepositoriesFollowsEveryPageInOrder) {
    respondWith("DescribeRepositories-page1.json");
    respondWith("DescribeRepositories-page2.json");
    respondWith("DescribeRepositories-page3.json");

    const auto repositories = configured().describeRepositories();

    const auto requests = transport_->requests();
    // Stops the test on a wrong count, since the indexes below would otherwise run past the end.
    ASSERT_EQ(requests.size(), 3u);
    // The largest page and the page token: no registry or names.
    expectCall(requests[0], "DescribeRepositories", json{{"maxResults", 1000}});
    // Later pages repeat maxResults and add the token taken from the answer before.
    expectCall(requests[1], "DescribeRepositories",
               json{{"maxResults", 1000}, {"nextToken", "ukD72mdD/mC8b5xV3susmJzzaTgp3hKwR9nRUW1yHZ6KVtiXb2ZH+1A5"}});
    expectCall(requests[2], "DescribeRepositories",
               json{{"maxResults", 1000}, {"nextToken", "AQICAHjCg2bhWmq0/ZcrJ0aGcx0KkUSzkOWfd3WGyRh52lQgnQFp1Xg"}});
    std::vector<std::string> names;
    for (const auto& r : repositories) names.push_back(r.repositoryName);
    // The service's own order, page after page. It is not sorted, unlike the result of
    // listRepositoryNames().
    EXPECT_THAT(names, ElementsAre("web", "App", "api", "legacy/builder"));
    EXPECT_EQ(repositories[2].encryptionType, "KMS-DSSE");
    // The repository "api" shows a mutability mapped to the unknown enumerator, while its
    // encryption type above is kept as text.
    EXPECT_EQ(repositories[2].imageTagMutability, ECRImageTagMutability::unknown);
}

// The first page succeeds and the second fails. The error must reach the caller instead of a list
// cut short after page one.
TEST_F(ECRServiceTest, AFailingPageFailsTheWholeList) {
    respondWith("DescribeRepositories-page1.json");
    respondWith("error-AccessDeniedException.json", 400);
    try {
        configured().describeRepositories();
        FAIL() << "expected the second page's error";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "AccessDeniedException");
        EXPECT_THAT(e.message(), ::testing::HasSubstr("ecr:DescribeRepositories"));
    }
    // One request for each page: the refused one is not repeated.
    EXPECT_EQ(transport_->requestCount(), 2u);
}

TEST_F(ECRServiceTest, RepositoryNamesAreInCodePointOrder) {
    respondWith("DescribeRepositories-page1.json");
    respondWith("DescribeRepositories-page2.json");
    respondWith("DescribeRepositories-page3.json");
    // Upper case sorts before lower case, as 'A' is 65 and 'a' is 97, so "App" precedes "api".
    // Sorting without regard to case would swap them, because 'i' comes before 'p'.
    EXPECT_THAT(configured().listRepositoryNames(), ElementsAre("App", "api", "legacy/builder", "web"));

    respondWith("DescribeRepositories-empty.json");
    EXPECT_THAT(configured().listRepositoryNames(), IsEmpty());
    respondEmpty();  // an answer without the member at all
    EXPECT_THAT(configured().describeRepositories(), IsEmpty());
}

// The name's outer spaces must survive, and an unknown mutability must be sent as "MUTABLE", since
// the request has to name a real setting.
TEST_F(ECRServiceTest, CreateRepositorySendsTheNameAsGivenAndOnlyTheThreeMembers) {
    struct Case {
        std::string name;
        ECRImageTagMutability mutability;
        bool scanOnPush;
        const char* sentMutability;
    } cases[] = {
        {"repo1", ECRImageTagMutability::immutable, false, "IMMUTABLE"},
        {"team/web", ECRImageTagMutability::mutable_, true, "MUTABLE"},
        {"  spaced  ", ECRImageTagMutability::unknown, true, "MUTABLE"},
    };
    for (const Case& c : cases) {
        respondWith("CreateRepository.json");
        configured().createRepository(c.name, c.mutability, c.scanOnPush);
        expectCall(transport_->requests().back(), "CreateRepository",
                   json{{"repositoryName", c.name},
                        {"imageTagMutability", c.sentMutability},
                        {"imageScanningConfiguration", {{"scanOnPush", c.scanOnPush}}}});
    }
}

// Without force, ECR refuses to delete a repository that still holds images.
TEST_F(ECRServiceTest, DeleteRepositoryAlwaysForces) {
    respondEmpty();
    configured().deleteRepository("web");
    expectCall(transport_->requests().back(), "DeleteRepository", json{{"repositoryName", "web"}, {"force", true}});

    respondWith("error-RepositoryNotFoundException.json", 400);
    try {
        configured().deleteRepository("gone");
        FAIL() << "expected RepositoryNotFoundException";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "RepositoryNotFoundException");
    }
}

TEST_F(ECRServiceTest, DescribeImagesFollowsEveryPageOfTheRepository) {
    respondWith("DescribeImages-page1.json");
    respondWith("DescribeImages-page2.json");

    const auto images = configured().describeImages("web");

    const auto requests = transport_->requests();
    ASSERT_EQ(requests.size(), 2u);
    // The repository name has to accompany each page request, not just the first.
    expectCall(requests[0], "DescribeImages", json{{"repositoryName", "web"}, {"maxResults", 1000}});
    expectCall(requests[1], "DescribeImages",
               json{{"repositoryName", "web"}, {"maxResults", 1000}, {"nextToken", "eyJyZXBvc2l0b3J5TmFtZSI6IndlYiIsInBhZ2UiOjJ9"}});
    ASSERT_EQ(images.size(), 3u);
    EXPECT_EQ(images[0].imageScanStatus, "Complete");
    EXPECT_EQ(images[1].imageScanStatus, "In Progress");
    // An image's scan status is display text, with "-" as the placeholder for the third image.
    EXPECT_EQ(images[2].imageScanStatus, "-");
    EXPECT_THAT(images[2].imageTags, ElementsAre("v1.3.0"));
}

TEST_F(ECRServiceTest, BatchDeleteImageNamesTheDigestOnlyAndReturnsTheFailures) {
    const std::string digest = "sha256:4f53cda18c2baa0c0354bb5f9a3ecbe5ed12ab4d8e11ba873c2f11161202b945";
    respondWith("BatchDeleteImage.json");
    EXPECT_THAT(configured().batchDeleteImage("web", digest), IsEmpty());
    // json::array is spelled out because nlohmann::json can read nested braces as an object;
    // imageIds has to be a list holding one object.
    expectCall(transport_->requests().back(), "BatchDeleteImage",
               json{{"repositoryName", "web"}, {"imageIds", json::array({{{"imageDigest", digest}}})}});

    struct Case {
        const char* fixture;
        const char* text;
    } cases[] = {
        {"BatchDeleteImage-notFound.json", "Requested image not found"},
        {"BatchDeleteImage-codeOnly.json", "ImageNotFound"},
    };
    // These answers have status 200, so a failed deletion comes back as a returned entry and not
    // as an exception.
    for (const Case& c : cases) {
        respondWith(c.fixture);
        const auto failures = configured().batchDeleteImage("web", "sha256:0000");
        ASSERT_EQ(failures.size(), 1u) << c.fixture;
        EXPECT_EQ(failures[0].failureCode, "ImageNotFound");
        // The digest is taken from the answer, as it differs from the shorter one passed to the
        // call.
        EXPECT_EQ(failures[0].imageDigest, "sha256:0000000000000000000000000000000000000000000000000000000000000000");
        // text() gives the message where there is one and falls back to the failure code, here
        // "ImageNotFound".
        EXPECT_EQ(failures[0].text(), c.text) << c.fixture;
    }
}

}  // namespace
}  // namespace pelko
