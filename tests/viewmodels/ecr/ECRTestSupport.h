/*
 * Turns short specs into the JSON text a fake ECR answers with, so a test names just the fields it
 * is about and leaves the rest to the defaults. The list functions build one record for each spec
 * and gather them in an array, adding nextToken when one is given; without it the answer is the
 * last page. None of it keeps state.
 */
#pragma once
// Answers of the ECR API for the view-model and screen tests, built from short specs.

#include "support/ui/RoutedFakeAws.h"

#include <nlohmann/json.hpp>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace pelko::test::ecr {

struct RepositorySpec {
    std::string name;
    std::string mutability = "MUTABLE";
    bool scanOnPush = true;
    std::optional<double> createdAt = 1714557600.0;
};

inline nlohmann::json repositoryJson(const RepositorySpec& r, const std::string& region = "eu-central-1") {
    nlohmann::json record = {
        {"repositoryName", r.name},
        {"repositoryArn", "arn:aws:ecr:" + region + ":123456789012:repository/" + r.name},
        {"repositoryUri", "123456789012.dkr.ecr." + region + ".amazonaws.com/" + r.name},
        {"registryId", "123456789012"},
        {"imageTagMutability", r.mutability},
        {"imageScanningConfiguration", {{"scanOnPush", r.scanOnPush}}},
        {"encryptionConfiguration", {{"encryptionType", "AES256"}}},
    };
    // nullopt leaves the key out, rather than sending a null.
    if (r.createdAt) record["createdAt"] = *r.createdAt;
    return record;
}

inline std::string repositoriesJson(const std::vector<RepositorySpec>& repositories, const std::string& nextToken = "") {
    // Starting from an explicit array makes an empty list come out as [] and not null.
    nlohmann::json answer = {{"repositories", nlohmann::json::array()}};
    for (const auto& r : repositories) answer["repositories"].push_back(repositoryJson(r));
    if (!nextToken.empty()) answer["nextToken"] = nextToken;
    return answer.dump();
}

// Tests fill this by position, as in {digest, {}, "COMPLETE", 1, {}, {}, "api"}, so the order of
// the members matters. There {} for pushedAt means no value, not the default.
struct ImageSpec {
    std::string digest;
    std::vector<std::string> tags = {};
    std::string scanStatus = "COMPLETE";
    std::int64_t size = 1536;
    std::optional<double> pushedAt = 1714557600.0;
    std::map<std::string, int> severities = {};
    std::string repository = "web";
};

inline nlohmann::json imageJson(const ImageSpec& i) {
    nlohmann::json record = {{"repositoryName", i.repository},
                             {"imageDigest", i.digest},
                             {"imageSizeInBytes", i.size},
                             {"imageScanStatus", {{"status", i.scanStatus}}}};
    // An untagged image has no imageTags key at all, as opposed to an empty array.
    if (!i.tags.empty()) record["imageTags"] = i.tags;
    if (i.pushedAt) record["imagePushedAt"] = *i.pushedAt;
    if (!i.severities.empty()) record["imageScanFindingsSummary"] = {{"findingSeverityCounts", i.severities}};
    return record;
}

inline std::string imagesJson(const std::vector<ImageSpec>& images, const std::string& nextToken = "") {
    nlohmann::json answer = {{"imageDetails", nlohmann::json::array()}};
    for (const auto& i : images) answer["imageDetails"].push_back(imageJson(i));
    if (!nextToken.empty()) answer["nextToken"] = nextToken;
    return answer.dump();
}

inline std::string ecrError(const std::string& code, const std::string& message) {
    return nlohmann::json{{"__type", code}, {"message", message}}.dump();
}

// A digest of 64 hex digits that starts with `start`.
inline std::string digest(const std::string& start) {
    std::string hex = start;
    // Pads with zeros: "ab" becomes ab and 62 zeros. A start beyond 64 characters would be cut.
    hex.resize(64, '0');
    return "sha256:" + hex;
}

}  // namespace pelko::test::ecr
