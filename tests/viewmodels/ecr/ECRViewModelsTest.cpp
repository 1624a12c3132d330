// ECRRepositoryViewModel and ECRImageViewModel against a fake ECR: the loads and their failures,
// the searches, create and delete with their reloads, the image delete's failure entries, answers
// that come after their repository or account was left, and actions before any load.

#include "Pelko/viewmodels/ecr/ECRImageViewModel.h"
#include "Pelko/viewmodels/ecr/ECRRepositoryViewModel.h"

#include "viewmodels/ecr/ECRTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace pelko {
namespace {

using nlohmann::json;
using test::Gate;
using test::RecordedRequest;
using test::RoutedFakeAws;
using test::waitUntil;
using test::ecr::digest;
using test::ecr::ecrError;
using test::ecr::ImageSpec;
using test::ecr::imagesJson;
using test::ecr::repositoriesJson;
using test::ecr::RepositorySpec;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The exact text both view models show when an action or load comes before a profile and region
// are known.
const QString kNotConfigured = QStringLiteral("ECR service is not configured. Please select a profile and region.");

template <typename T>
std::vector<std::string> idsOf(const std::vector<T>& items) {
    std::vector<std::string> ids;
    for (const T& item : items) ids.push_back(item.id());
    return ids;
}

// Runs an action to its end; true when it succeeded.
bool act(const std::function<void(ListViewModelBase::ActionDone<void>)>& action) {
    // Empty until the callback runs, which keeps "not finished" apart from "failed".
    std::optional<bool> ok;
    // The callback writes to a local by reference, so the function has to wait for it before
    // returning.
    action([&](AsyncResult<void> result) { ok = result.ok(); });
    EXPECT_TRUE(waitUntil([&] { return ok.has_value(); }));
    return ok.value_or(false);
}

// --- Repositories

class RepositoryVM : public ::testing::Test {
protected:
    void load() {
        vm.load("work", "eu-central-1");
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    }
    // Members are built in this order and destroyed in reverse, so the fake is in place before the
    // view model exists and outlives it.
    RoutedFakeAws aws;
    ECRRepositoryViewModel vm;
};

TEST_F(RepositoryVM, LoadsInTheServiceOrderAndSearchesNameUriAndArn) {
    // These names are not in ascending order, so the result shows that the list isn't sorted. The
    // image view model does sort its names.
    aws.answer("DescribeRepositories", 200, repositoriesJson({{"web"}, {"App"}, {"api"}}));
    load();
    EXPECT_THAT(idsOf(vm.repositories()), ElementsAre("web", "App", "api"));
    EXPECT_EQ(vm.errorMessage(), std::nullopt);

    struct Case {
        QString search;
        std::vector<std::string> expected;
    } cases[] = {
        {"", {"web", "App", "api"}},
        {"APP", {"App"}},                          // upper case finds lower case
        {"123456789012", {"web", "App", "api"}},   // the account, in the URIs and ARNs
        {"eu-central-1", {"web", "App", "api"}},   // the region
        {"repository/a", {"App", "api"}},          // only in the ARNs
        {".amazonaws.com/we", {"web"}},            // only in the URI
        {" ", {}},                                 // blanks are not trimmed
        {"nothing", {}},
    };
    for (const Case& c : cases) {
        vm.setSearchText(c.search);
        EXPECT_THAT(idsOf(vm.filteredRepositories()), ::testing::ElementsAreArray(c.expected)) << c.search.toStdString();
    }
    // A selection hidden by the search is still the selected repository.
    vm.setSearchText("web");
    vm.setSelectedId("api");
    ASSERT_NE(vm.selectedRepository(), nullptr);
    EXPECT_EQ(vm.selectedRepository()->repositoryName, "api");
}

TEST_F(RepositoryVM, ARefusedLoadIsAccessDeniedWithoutABanner) {
    // ECR reports a denial with status 400, as it does other errors, so the code in the body has
    // to decide. The second answer below has the same status with another code and must give a
    // banner instead.
    aws.answer("DescribeRepositories", 400, ecrError("AccessDeniedException", "not authorized"));
    load();
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), std::nullopt);
    EXPECT_THAT(vm.repositories(), IsEmpty());

    aws.answer("DescribeRepositories", 400, ecrError("ServerException", "Internal failure"));
    load();
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("Internal failure"));
}

TEST_F(RepositoryVM, CreateSendsTheFormAsTypedAndStaysBusyUntilTheRereadEnds) {
    aws.answer("DescribeRepositories", 200, repositoriesJson({{"web"}}));
    load();
    struct Case {
        QString name;
        QString choice;
        bool scanOnPush;
        const char* sent;
    } cases[] = {
        {"repo1", "IMMUTABLE", false, "IMMUTABLE"},
        {"repo2", "immutable", true, "MUTABLE"},  // only the exact choice is IMMUTABLE
        {" spaced ", "MUTABLE", true, "MUTABLE"},
        {"", "", false, "MUTABLE"},
    };
    for (const Case& c : cases) {
        aws.answer("CreateRepository", 200, "{}");
        // The gate holds back the list's answer, so the time between the creation and the end of
        // the re-read can be looked at.
        Gate reload;
        aws.answerAfter("DescribeRepositories", reload, 200, repositoriesJson({{"web"}, {c.name.toStdString()}}));
        std::optional<bool> ok;
        // The fake keeps its requests over all cases, so the wait below looks for growth. In the
        // first case one list request is recorded already, and the second one is the re-read.
        const size_t listed = aws.requestsOf("DescribeRepositories").size();
        vm.createRepository(c.name, c.choice, c.scanOnPush, [&](AsyncResult<void> r) { ok = r.ok(); });
        EXPECT_TRUE(vm.isPerformingAction());
        // Once the list is asked for again the creation has been answered, and the gate is still
        // closed.
        ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeRepositories").size() > listed; }));
        EXPECT_TRUE(vm.isPerformingAction()) << "busy until the re-read ends";
        EXPECT_FALSE(vm.isLoading()) << "a quiet re-read: the table stays on screen";
        reload.open();
        ASSERT_TRUE(waitUntil([&] { return ok.has_value(); }));
        EXPECT_TRUE(*ok);
        EXPECT_FALSE(vm.isPerformingAction());
        EXPECT_FALSE(vm.isLoading());
        // The new list is in place by the time done is called. The names " spaced " and "" come
        // through untouched: the view model neither trims nor refuses them.
        EXPECT_THAT(idsOf(vm.repositories()), ElementsAre("web", c.name.toStdString()));
        EXPECT_EQ(aws.requestsOf("CreateRepository").back().json(),
                  (json{{"repositoryName", c.name.toStdString()},
                        {"imageTagMutability", c.sent},
                        {"imageScanningConfiguration", {{"scanOnPush", c.scanOnPush}}}}))
            << c.name.toStdString();
    }
    EXPECT_EQ(ECRRepositoryViewModel::mutabilityForChoice("IMMUTABLE"), ECRImageTagMutability::immutable);
    EXPECT_EQ(ECRRepositoryViewModel::mutabilityForChoice("Immutable"), ECRImageTagMutability::mutable_);
}

TEST_F(RepositoryVM, ARefusedCreateIsABannerAndKeepsTheList) {
    aws.answer("DescribeRepositories", 200, repositoriesJson({{"web"}}));
    load();
    // This code switches a refused load to the access-denied state; for an action it must end up
    // as a banner, because the list itself could be read.
    aws.answer("CreateRepository", 400, ecrError("AccessDeniedException", "not allowed to create"));
    EXPECT_FALSE(act([&](auto done) { vm.createRepository("repo1", "MUTABLE", true, done); }));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("not allowed to create"));
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_THAT(idsOf(vm.repositories()), ElementsAre("web"));
    EXPECT_EQ(aws.requestsOf("DescribeRepositories").size(), 1u) << "no reload after a failure";
}

TEST_F(RepositoryVM, DeleteForcesReloadsAndLeavesTheSelectionOnTheDeletedName) {
    aws.answer("DescribeRepositories", 200, repositoriesJson({{"web"}, {"api"}}));
    load();
    vm.setSelectedId("api");
    aws.answer("DeleteRepository", 200, "{}");
    aws.answer("DescribeRepositories", 200, repositoriesJson({{"web"}}));
    EXPECT_TRUE(act([&](auto done) { vm.deleteRepository("api", done); }));
    // force makes ECR delete the repository even when it still holds images.
    EXPECT_EQ(aws.requestsOf("DeleteRepository").at(0).json(), (json{{"repositoryName", "api"}, {"force", true}}));
    EXPECT_THAT(idsOf(vm.repositories()), ElementsAre("web"));
    // The name stays while its repository is gone, so selectedRepository gives null with a name
    // still set, and users of it have to check.
    EXPECT_EQ(vm.selectedRepositoryName(), QStringLiteral("api"));
    EXPECT_EQ(vm.selectedRepository(), nullptr);

    aws.answer("DeleteRepository", 400, ecrError("RepositoryNotFoundException", "The repository does not exist"));
    EXPECT_FALSE(act([&](auto done) { vm.deleteRepository("gone", done); }));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("The repository does not exist"));
    EXPECT_THAT(idsOf(vm.repositories()), ElementsAre("web"));
}

TEST(ECRViewModels, ActionsBeforeAnyLoadFailWithoutSendingAnything) {
    RoutedFakeAws aws;
    ECRRepositoryViewModel repositories;
    EXPECT_FALSE(act([&](auto done) { repositories.createRepository("repo1", "MUTABLE", true, done); }));
    EXPECT_EQ(repositories.errorMessage(), kNotConfigured);
    EXPECT_FALSE(act([&](auto done) { repositories.deleteRepository("web", done); }));
    EXPECT_EQ(repositories.errorMessage(), kNotConfigured);

    ECRImageViewModel images;
    // Without a repository there is nothing to delete from: nothing happens at all.
    bool called = false;
    // done is never called on this path, so act can't be used: it would wait for a callback that
    // doesn't come.
    images.deleteImage(qs(digest("ab")), [&](AsyncResult<void>) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(images.isPerformingAction());
    EXPECT_EQ(images.errorMessage(), std::nullopt);
    // A repository chosen before any load has no account to be asked in.
    images.setSelectedRepositoryName("web");
    EXPECT_FALSE(act([&](auto done) { images.deleteImage(qs(digest("ab")), done); }));
    EXPECT_EQ(images.errorMessage(), kNotConfigured);
    images.loadImages();
    ASSERT_TRUE(waitUntil([&] { return !images.isLoadingImages(); }));
    EXPECT_EQ(images.errorMessage(), kNotConfigured);
    EXPECT_THAT(images.images(), IsEmpty());

    // One count for both view models: none of the calls above may reach the transport.
    EXPECT_EQ(aws.transport().requestCount(), 0u);
    EXPECT_EQ(repositories.notConfiguredText(), kNotConfigured);
    EXPECT_EQ(images.notConfiguredText(), kNotConfigured);
}

// --- Images

class ImageVM : public ::testing::Test {
protected:
    // Each image test starts with the names loaded, since loading them is what gives the view
    // model its profile and region.
    void SetUp() override {
        aws.answer("DescribeRepositories", 200, repositoriesJson({{"web"}, {"App"}, {"api"}}));
        loadNames();
        // The names are sorted by character code: "App" comes before "api" because a capital A is
        // less than a small a, where ignoring case would put "api" first.
        ASSERT_EQ(vm.repositoryNames(), (QStringList{"App", "api", "web"}));
    }
    // Names and images load apart, each with its own flag, so this waits for the names alone.
    // Calling it with the same defaults is a reload; another profile or region is a change of
    // account.
    void loadNames(const QString& profile = "work", const QString& region = "eu-central-1") {
        vm.load(profile, region);
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRepositoryNames(); }));
    }
    // Sets the repository, then asks for its images in a call of its own, and returns once they
    // have loaded or failed.
    void choose(const QString& name) {
        vm.setSelectedRepositoryName(name);
        vm.loadImages();
        ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingImages(); }));
    }
    RoutedFakeAws aws;
    ECRImageViewModel vm;
};

TEST_F(ImageVM, ChoosingARepositoryLoadsEveryPageOfItsImages) {
    aws.route("DescribeImages", [](const RecordedRequest& request) {
        const json body = request.json();
        // The first request has no nextToken key. The second answer gives no token, so the load
        // stops after two pages.
        if (!body.contains("nextToken"))
            return aws::HttpResponse{200, {}, imagesJson({{digest("a1"), {"v2"}}}, "page2")};
        return aws::HttpResponse{200, {}, imagesJson({{digest("b2")}})};
    });
    EXPECT_TRUE(vm.selectedRepositoryName().isEmpty()) << "the view model never picks a repository itself";
    choose("web");
    EXPECT_THAT(idsOf(vm.images()), ElementsAre(digest("a1"), digest("b2")));
    const auto requests = aws.requestsOf("DescribeImages");
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].json(), (json{{"maxResults", 1000}, {"repositoryName", "web"}}));
    EXPECT_EQ(requests[1].json(), (json{{"maxResults", 1000}, {"repositoryName", "web"}, {"nextToken", "page2"}}));

    // Reloading the names keeps the chosen repository, also when the list no longer has it.
    aws.answer("DescribeRepositories", 200, repositoriesJson({{"api"}}));
    loadNames();
    EXPECT_EQ(vm.selectedRepositoryName(), QStringLiteral("web"));
    // The reload of the names leaves the images alone: both pages are still there though "web" is
    // no longer listed.
    EXPECT_EQ(vm.images().size(), 2u);
}

TEST_F(ImageVM, ARefusedNameLoadIsAccessDeniedButARefusedImageLoadIsABanner) {
    aws.answer("DescribeRepositories", 400, ecrError("AccessDeniedException", "no names for you"));
    loadNames();
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_EQ(vm.errorMessage(), std::nullopt);
    EXPECT_THAT(vm.repositoryNames(), IsEmpty());

    aws.answer("DescribeRepositories", 200, repositoriesJson({{"web"}}));
    loadNames();
    EXPECT_FALSE(vm.isAccessDenied());
    // The names were refused with this same code above; only a refusal of the names decides the
    // access-denied state.
    aws.answer("DescribeImages", 400, ecrError("AccessDeniedException", "no images for you"));
    choose("web");
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("no images for you"));
    EXPECT_FALSE(vm.isAccessDenied());
    EXPECT_THAT(vm.images(), IsEmpty());
}

TEST_F(ImageVM, ALateAnswerForThePreviousRepositoryIsDropped) {
    Gate slow;
    // Only the answer for api waits for the gate, so the older request ends after the newer one.
    aws.route("DescribeImages", [opened = slow.future()](const RecordedRequest& request) {
        if (request.json()["repositoryName"] == "api") {
            opened.wait();
            return aws::HttpResponse{200, {}, imagesJson({{digest("01d"), {}, "COMPLETE", 1, {}, {}, "api"}})};
        }
        return aws::HttpResponse{200, {}, imagesJson({{digest("eb")}})};
    });
    vm.setSelectedRepositoryName("api");
    vm.loadImages();
    // api's request has to be on its way before the choice changes; otherwise there might be no
    // late answer to drop.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeImages").size() == 1; }));
    choose("web");
    EXPECT_THAT(idsOf(vm.images()), ElementsAre(digest("eb")));
    slow.open();
    // Lets the late answer come through. Without this the next check could pass just because it
    // ran too early.
    test::drainAsync();
    EXPECT_THAT(idsOf(vm.images()), ElementsAre(digest("eb")));
    EXPECT_EQ(vm.selectedRepositoryName(), QStringLiteral("web"));
    EXPECT_FALSE(vm.isLoadingImages());
}

TEST_F(ImageVM, SearchesTheTagsTextTheDigestAndTheScanStatus) {
    // The four images differ in tags and scan status, and the digests start with different pairs
    // of digits. Joined, the first one's tags read "v1.4.2, latest", which is why "2, lat" finds
    // it.
    aws.answer("DescribeImages", 200,
               imagesJson({{digest("aa"), {"v1.4.2", "latest"}},
                           {digest("bb"), {}, "IN_PROGRESS"},
                           {digest("cc"), {"untagged-build"}, "FAILED"},
                           {digest("dd"), {}, "LIMIT_EXCEEDED"}}));
    choose("web");
    struct Case {
        QString search;
        std::vector<std::string> expected;
    } cases[] = {
        {"UNTAGGED", {digest("bb"), digest("cc"), digest("dd")}},  // "<untagged>" and a tag holding the word
        {"<untagged>", {digest("bb"), digest("dd")}},
        {"2, lat", {digest("aa")}},                                // across the separator
        {"progress", {digest("bb")}},
        {"SHA256:CC", {digest("cc")}},                             // upper case finds the lower-case digest
        {"failed", {digest("cc")}},
        {"-", {digest("cc"), digest("dd")}},                       // "untagged-build", and the "-" of an unshown scan status
        {"web", {}},                                               // the repository is not searched
    };
    // The spec's default repository is "web", so every record holds the word and the last case
    // shows that it isn't searched.
    for (const Case& c : cases) {
        vm.setSearchText(c.search);
        EXPECT_THAT(idsOf(vm.filteredImages()), ::testing::ElementsAreArray(c.expected)) << c.search.toStdString();
    }
    vm.setSearchText("latest");
    vm.setSelectedId(qs(digest("bb")));
    ASSERT_NE(vm.selectedImage(), nullptr) << "a hidden image stays selected";
}

TEST_F(ImageVM, DeleteNamesTheDigestOnlyReloadsAndClearsTheSelection) {
    aws.answer("DescribeImages", 200, imagesJson({{digest("aa"), {"v1"}}, {digest("bb")}}));
    choose("api");
    vm.setSelectedId(qs(digest("aa")));
    aws.answer("BatchDeleteImage", 200, test::fixture("ecr/BatchDeleteImage.json"));
    aws.answer("DescribeImages", 200, imagesJson({{digest("bb")}}));
    EXPECT_TRUE(act([&](auto done) { vm.deleteImage(qs(digest("aa")), done); }));
    // The image has the tag v1, but the request names it by digest. ECR then deletes the image
    // with all its tags, whereas a tag alone may only remove that tag.
    EXPECT_EQ(aws.requestsOf("BatchDeleteImage").at(0).json(),
              (json{{"repositoryName", "api"}, {"imageIds", json::array({{{"imageDigest", digest("aa")}}})}}));
    EXPECT_THAT(idsOf(vm.images()), ElementsAre(digest("bb")));
    // Unlike a deleted repository, a deleted image gives up the selection.
    EXPECT_TRUE(vm.selectedImageDigest().isEmpty());
    EXPECT_EQ(vm.errorMessage(), std::nullopt);
    EXPECT_FALSE(vm.isPerformingAction());
}

TEST_F(ImageVM, AnImageAwsCouldNotDeleteShowsItsReasonAfterTheReload) {
    aws.answer("DescribeImages", 200, imagesJson({{digest("aa")}}));
    choose("web");
    // banner is the text expected for the failure entry in the fixture. The second case expects
    // the bare code.
    struct Case {
        const char* fixture;
        QString banner;
    } cases[] = {
        {"ecr/BatchDeleteImage-notFound.json", "Requested image not found"},
        {"ecr/BatchDeleteImage-codeOnly.json", "ImageNotFound"},
    };
    for (const Case& c : cases) {
        // The call itself is answered with 200 and the failure stands in the body, so a good
        // status isn't enough to call the image deleted.
        aws.answer("BatchDeleteImage", 200, test::fixture(c.fixture));
        // Counted before the action, as the loads of earlier cases are still recorded; the
        // difference is this action's single reload.
        const size_t loads = aws.requestsOf("DescribeImages").size();
        act([&](auto done) { vm.deleteImage(qs(digest("00")), done); });
        EXPECT_EQ(aws.requestsOf("DescribeImages").size(), loads + 1) << "the images still reload";
        // The reload succeeds and still must not wipe the reason.
        EXPECT_EQ(vm.errorMessage(), c.banner) << c.fixture;
        EXPECT_FALSE(vm.isPerformingAction());
    }

    aws.answer("BatchDeleteImage", 400, ecrError("RepositoryNotFoundException", "no such repository"));
    vm.setSelectedId(qs(digest("aa")));
    EXPECT_FALSE(act([&](auto done) { vm.deleteImage(qs(digest("aa")), done); }));
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("no such repository"));
    EXPECT_EQ(vm.selectedImageDigest(), qs(digest("aa"))) << "a failed delete keeps the selection";
    EXPECT_EQ(vm.images().size(), 1u);
}

TEST_F(ImageVM, AChangeOfAccountDropsTheRepositoryItsImagesAndTheSelection) {
    aws.answer("DescribeImages", 200, imagesJson({{digest("aa")}}));
    choose("web");
    vm.setSelectedId(qs(digest("aa")));
    // The gate keeps the new names back, so the checks below see the view model while the load is
    // still running.
    Gate names;
    aws.answerAfter("DescribeRepositories", names, 200, repositoriesJson({{"other-web"}}));
    // Same profile, other region: that is already another account to the view model, and
    // everything old goes before load returns.
    vm.load("work", "us-west-2");
    // Before the new names arrive nothing of the old region is left to act on.
    EXPECT_TRUE(vm.selectedRepositoryName().isEmpty());
    EXPECT_THAT(vm.images(), IsEmpty());
    EXPECT_THAT(vm.repositoryNames(), IsEmpty());
    EXPECT_TRUE(vm.selectedImageDigest().isEmpty());
    names.open();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingRepositoryNames(); }));
    EXPECT_EQ(vm.repositoryNames(), QStringList{"other-web"});
}

TEST(ECRImageTexts, TitleTagsAndShortDigest) {
    ECRImage image;
    image.imageDigest = digest("4f53cda18c2b");
    // 24 characters in all: the 7 of "sha256:" and 17 hex digits, here the 12 given and 5 of the
    // padding zeros.
    EXPECT_EQ(ECRImageViewModel::shortDigest(image), QStringLiteral("sha256:4f53cda18c2b00000"));
    EXPECT_EQ(ECRImageViewModel::shortDigest(image).size(), 24);
    // Without tags the title falls back to the short digest; with tags it is the first one, "v2"
    // below, while tagsText joins them all.
    EXPECT_EQ(ECRImageViewModel::title(image), ECRImageViewModel::shortDigest(image));
    EXPECT_EQ(ECRImageViewModel::tagsText(image), QStringLiteral("<untagged>"));
    image.imageTags = {"v2", "stable"};
    EXPECT_EQ(ECRImageViewModel::title(image), QStringLiteral("v2"));
    EXPECT_EQ(ECRImageViewModel::tagsText(image), QStringLiteral("v2, stable"));
    image.imageDigest = "sha256:short";
    // At 12 characters this is under the limit and comes back whole.
    EXPECT_EQ(ECRImageViewModel::shortDigest(image), QStringLiteral("sha256:short"));
}

}  // namespace
}  // namespace pelko
