// ECRService against moto over real HTTP, in a region no other test of the run uses for ECR:
// repositories created with each setting, listed and force-deleted with an image still in them;
// 130 images pushed, listed in full and one deleted by its digest; an unknown digest answered with
// a failure entry instead of an error. moto answers both lists in one page, so the paging over
// several pages and the scan results are covered by recorded answers elsewhere.

#include "Pelko/aws/JsonDocument.h"
#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/ServiceInfo.h"
#include "Pelko/services/ECRService.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace pelko::test {
namespace {

using aws::AwsServiceError;
using nlohmann::json;

constexpr const char* kRegion = "eu-north-1";

const ECRRepository* named(const std::vector<ECRRepository>& repositories, const std::string& name) {
    auto it = std::find_if(repositories.begin(), repositories.end(),
                           [&](const ECRRepository& r) { return r.repositoryName == name; });
    return it == repositories.end() ? nullptr : &*it;
}

class ECRIntegration : public MotoTest {
protected:
    // Pushes a small manifest of its own under `tag`, as a registry client would.
    void putImage(const std::string& repository, const std::string& tag) const {
        const json manifest = {
            {"schemaVersion", 2},
            {"mediaType", "application/vnd.docker.distribution.manifest.v2+json"},
            {"config", {{"mediaType", "application/vnd.docker.container.image.v1+json"}, {"size", 1000 + tag.size()},
                        {"digest", "sha256:" + std::string(64 - tag.size(), 'c') + tag}}},
            {"layers", json::array({{{"mediaType", "application/vnd.docker.image.rootfs.diff.tar.gzip"},
                                     {"size", 2048},
                                     {"digest", "sha256:" + std::string(64 - tag.size(), 'a') + tag}}})},
        };
        client(aws::services::ecr(), kRegion)
            .callJson("PutImage", {{"repositoryName", repository}, {"imageManifest", manifest.dump()}, {"imageTag", tag}});
    }
};

TEST_F(ECRIntegration, RepositoriesAreCreatedListedAndForceDeleted) {
    auto service = ECRService().configure(kProfile, kRegion);
    const std::string locked = uniqueName("pelko-locked");
    const std::string open = uniqueName("pelko-open");
    service->createRepository(locked, ECRImageTagMutability::immutable, false);
    service->createRepository(open, ECRImageTagMutability::mutable_, true);

    const auto repositories = service->describeRepositories();
    const ECRRepository* l = named(repositories, locked);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->imageTagMutability, ECRImageTagMutability::immutable);
    EXPECT_FALSE(l->scanOnPush);
    EXPECT_NE(l->repositoryArn.find(locked), std::string::npos);
    EXPECT_NE(l->repositoryUri.find(locked), std::string::npos);
    EXPECT_TRUE(l->createdAt.has_value());
    EXPECT_EQ(l->encryptionType, "AES-256");
    const ECRRepository* o = named(repositories, open);
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->imageTagMutability, ECRImageTagMutability::mutable_);
    EXPECT_TRUE(o->scanOnPush);

    const auto names = service->listRepositoryNames();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

    try {
        service->createRepository(locked, ECRImageTagMutability::mutable_, true);
        ADD_FAILURE() << "a second repository of one name is refused";
    } catch (const AwsServiceError& e) {
        EXPECT_EQ(e.code(), "RepositoryAlreadyExistsException");
    }

    // Force: a repository that still holds an image goes with it.
    putImage(open, "v1");
    service->deleteRepository(open);
    service->deleteRepository(locked);
    const auto after = service->describeRepositories();
    EXPECT_EQ(named(after, open), nullptr);
    EXPECT_EQ(named(after, locked), nullptr);
}

TEST_F(ECRIntegration, ImagesAreListedInFullAndDeletedByDigest) {
    auto service = ECRService().configure(kProfile, kRegion);
    const std::string repository = uniqueName("pelko-images");
    service->createRepository(repository, ECRImageTagMutability::mutable_, false);
    for (int i = 0; i < 130; ++i) putImage(repository, "t" + std::to_string(i));

    const auto images = service->describeImages(repository);
    ASSERT_EQ(images.size(), 130u);
    std::set<std::string> digests;
    std::set<std::string> tags;
    for (const ECRImage& image : images) {
        digests.insert(image.imageDigest);
        for (const std::string& tag : image.imageTags) tags.insert(tag);
        EXPECT_EQ(image.repositoryName, repository);
        EXPECT_GT(image.imageSizeInBytes, 0);
    }
    EXPECT_EQ(digests.size(), 130u);
    EXPECT_EQ(tags.size(), 130u);

    const std::string gone = images.front().imageDigest;
    EXPECT_TRUE(service->batchDeleteImage(repository, gone).empty());
    const auto left = service->describeImages(repository);
    EXPECT_EQ(left.size(), 129u);
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), [&](const ECRImage& i) { return i.imageDigest == gone; }));

    // A digest that is not there is a failure entry, not an error.
    const auto failures = service->batchDeleteImage(repository, "sha256:" + std::string(64, '0'));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(failures[0].failureCode, "ImageNotFound");
    EXPECT_EQ(failures[0].text(), "Requested image not found");

    service->deleteRepository(repository);
}

}  // namespace
}  // namespace pelko::test
