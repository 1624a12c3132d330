#pragma once
// One ECR repository, built from a Repository record of DescribeRepositories. Every text AWS left
// out is "-". Never changed once built.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"
#include "Pelko/models/StateTable.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

// Whether a repository's tags can be overwritten. `mutable_` carries the underscore only because
// `mutable` is a C++ keyword.
enum class ECRImageTagMutability { mutable_, immutable, unknown };

// The cases with their exact API texts (the raw values), the labels and badge colours the screens
// show. The exclusion variants (IMMUTABLE_WITH_EXCLUSION, MUTABLE_WITH_EXCLUSION) have no row of
// their own: they read as `unknown`.
inline constexpr std::array<StateRow<ECRImageTagMutability>, 3> kECRImageTagMutabilityRows{{
    {ECRImageTagMutability::mutable_, "MUTABLE", "Mutable", NamedColor::gray},
    {ECRImageTagMutability::immutable, "IMMUTABLE", "Immutable", NamedColor::blue},
    {ECRImageTagMutability::unknown, "UNKNOWN", "Unknown", NamedColor::gray},
}};

inline const StateRow<ECRImageTagMutability>& stateRowOf(ECRImageTagMutability value) {
    return stateRowOrLast(kECRImageTagMutabilityRows, value);
}

struct ECRRepository {
    using ImageTagMutability = ECRImageTagMutability;

    std::string repositoryName{"-"};
    std::string repositoryArn{"-"};
    std::string repositoryUri{"-"};
    std::string registryId{"-"};
    std::optional<aws::TimePoint> createdAt;
    bool scanOnPush = false;
    ImageTagMutability imageTagMutability = ImageTagMutability::unknown;
    // "AES-256", "KMS" or "KMS-DSSE".
    std::string encryptionType{"AES-256"};
    std::string kmsKey{"-"};

    // One element of a DescribeRepositories answer's `repositories`. Never fails.
    static ECRRepository fromRepository(aws::JsonValue record);

    // The case whose raw value is exactly `raw` (case-sensitive), or none.
    static std::optional<ImageTagMutability> imageTagMutabilityFromRaw(std::string_view raw);
    static std::string_view rawValue(ImageTagMutability value) { return stateRowOf(value).apiText; }

    // The two encryption types that name a KMS key.
    bool usesKmsKey() const { return encryptionType == "KMS" || encryptionType == "KMS-DSSE"; }

    const std::string& id() const { return repositoryName; }

    bool operator==(const ECRRepository&) const = default;
};

}  // namespace pelko
