/*
 * Turns one JSON record into a row in a single pass, with a fallback for texts and the rotation
 * flag, while dates remain optionals so that "no date" differs from a real one.
 */
#include "Pelko/models/secretsmanager/SecretsManagerSecret.h"

#include "Pelko/aws/JsonRecord.h"

namespace pelko {

SecretsManagerSecret SecretsManagerSecret::fromSecretListEntry(aws::JsonValue record) {
    SecretsManagerSecret s;
    s.name = aws::textOr(record, "Name", "-");
    s.arn = aws::textOr(record, "ARN", "-");
    s.description = aws::textOr(record, "Description", "-");
    s.kmsKeyId = aws::textOr(record, "KmsKeyId", "-");
    s.rotationEnabled = aws::optionalBool(record, "RotationEnabled").value_or(false);
    s.rotationLambdaARN = aws::textOr(record, "RotationLambdaARN", "-");
    s.lastAccessedDate = aws::optionalEpochTime(record, "LastAccessedDate");
    s.lastChangedDate = aws::optionalEpochTime(record, "LastChangedDate");
    s.lastRotatedDate = aws::optionalEpochTime(record, "LastRotatedDate");
    s.createdDate = aws::optionalEpochTime(record, "CreatedDate");
    s.primaryRegion = aws::textOr(record, "PrimaryRegion", "-");
    for (aws::JsonValue tag : aws::members(record, "Tags")) {
        auto key = aws::optionalText(tag, "Key");
        auto value = aws::optionalText(tag, "Value");
        // Both optionals are tested before either is moved from. The test is on presence, so an
        // optional holding an empty text still makes a tag.
        if (key && value) s.tags.insert_or_assign(std::move(*key), std::move(*value));
    }
    return s;
}

}  // namespace pelko
