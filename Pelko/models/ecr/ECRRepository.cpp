/*
 * Builds an ECRRepository from one parsed repository record, replacing each absent member with its
 * default. Nested configuration objects are opened only when present, otherwise the defaults of
 * the struct stand.
 */
#include "Pelko/models/ecr/ECRRepository.h"

#include "Pelko/aws/JsonRecord.h"

namespace pelko {

// Looks in the whole table, so "UNKNOWN" yields the unknown case here, whereas an unlisted text
// such as "MUTABLE_WITH_EXCLUSION" yields none.
std::optional<ECRImageTagMutability> ECRRepository::imageTagMutabilityFromRaw(std::string_view raw) {
    return stateCase(kECRImageTagMutabilityRows, raw);
}

ECRRepository ECRRepository::fromRepository(aws::JsonValue record) {
    ECRRepository repository;
    repository.repositoryName = aws::textOr(record, "repositoryName", "-");
    repository.repositoryArn = aws::textOr(record, "repositoryArn", "-");
    repository.repositoryUri = aws::textOr(record, "repositoryUri", "-");
    repository.registryId = aws::textOr(record, "registryId", "-");
    repository.createdAt = aws::optionalEpochTime(record, "createdAt");
    if (const auto scanning = aws::optionalObject(record, "imageScanningConfiguration"))
        repository.scanOnPush = aws::optionalBool(*scanning, "scanOnPush").value_or(false);

    // Only the two plain values are known; "UNKNOWN" is our own text, never AWS's.
    const auto mutability = aws::optionalText(record, "imageTagMutability");
    // An empty optional equals neither literal, so a missing member leaves the field at unknown,
    // just as an unlisted text does.
    if (mutability == "MUTABLE") repository.imageTagMutability = ImageTagMutability::mutable_;
    else if (mutability == "IMMUTABLE") repository.imageTagMutability = ImageTagMutability::immutable;

    if (const auto encryption = aws::optionalObject(record, "encryptionConfiguration")) {
        const auto type = aws::optionalText(*encryption, "encryptionType");
        // usesKmsKey compares with exactly these two texts, so the spelling with a hyphen must
        // stay the same in both places. Any other type, or none, keeps "AES-256".
        if (type == "KMS") repository.encryptionType = "KMS";
        else if (type == "KMS_DSSE") repository.encryptionType = "KMS-DSSE";
        repository.kmsKey = aws::textOr(*encryption, "kmsKey", "-");
    }
    return repository;
}

}  // namespace pelko
