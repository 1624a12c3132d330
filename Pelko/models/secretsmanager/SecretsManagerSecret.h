#pragma once
// One Secrets Manager secret as the secret screen lists it, read from a SecretListEntry record of
// ListSecrets. The secret's value is never part of it: the screen reads it on demand.
//
// Texts AWS leaves out read "-" (a present empty text stays empty), so the table, the inspector and
// the search all see the same words.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"
#include "Pelko/models/TagMap.h"

#include <optional>
#include <string>

namespace pelko {

struct SecretsManagerSecret {
    std::string name = "-";
    std::string arn = "-";
    std::string description = "-";
    std::string kmsKeyId = "-";
    bool rotationEnabled = false;
    std::string rotationLambdaARN = "-";
    std::optional<aws::TimePoint> lastAccessedDate;
    std::optional<aws::TimePoint> lastChangedDate;
    std::optional<aws::TimePoint> lastRotatedDate;
    std::optional<aws::TimePoint> createdDate;
    std::string primaryRegion = "-";
    // From the Tags list in its order: an entry without Key or Value is left out, a repeated key
    // takes the later value.
    TagMap tags;

    static SecretsManagerSecret fromSecretListEntry(aws::JsonValue record);

    bool operator==(const SecretsManagerSecret&) const = default;
};

}  // namespace pelko
