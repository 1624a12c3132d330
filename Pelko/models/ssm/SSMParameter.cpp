/*
 * Maps a parameter's JSON metadata to a row and translates its type between AWS text, enum and
 * color, with the plain string type as the fallback in all three translations.
 */
#include "Pelko/models/ssm/SSMParameter.h"

#include "Pelko/aws/JsonRecord.h"

namespace pelko {

namespace {

constexpr aws::JsonFieldNames<11> kMetadataFields{"Name", "ARN", "Type", "Tier", "Version", "LastModifiedDate",
                                                  "LastModifiedUser", "Description", "DataType", "AllowedPattern",
                                                  "KeyId"};
// Positions in kMetadataFields: a name added or moved there needs the same change here, or members
// would silently receive each other's values.
enum : size_t {
    kName, kArn, kType, kTier, kVersion, kLastModifiedDate, kLastModifiedUser, kDescription, kDataType,
    kAllowedPattern, kKeyId
};

}  // namespace

SSMParameter SSMParameter::fromParameterMetadata(aws::JsonValue record) {
    const aws::JsonFields<kMetadataFields> fields(record);
    SSMParameter p;
    p.name = fields.textOr(kName, "-");
    p.arn = fields.textOr(kArn, "-");
    // A missing type is passed on as empty text, which typeFromApi turns into the plain string
    // type.
    p.type = typeFromApi(fields.textView(kType).value_or(""));
    p.tier = fields.textOr(kTier, "-");
    p.version = fields.integer(kVersion).value_or(0);
    p.lastModifiedDate = fields.epochTime(kLastModifiedDate);
    p.lastModifiedUser = fields.textOr(kLastModifiedUser, "-");
    p.description = fields.textOr(kDescription, "-");
    p.dataType = fields.textOr(kDataType, "-");
    p.allowedPattern = fields.textOr(kAllowedPattern, "-");
    // Stays an optional instead of falling back to "-", so a missing key cannot be mistaken for a
    // key id.
    p.keyId = fields.text(kKeyId);
    return p;
}

std::string_view SSMParameter::displayName(ParameterType type) {
    switch (type) {
        case ParameterType::stringList: return "StringList";
        case ParameterType::secureString: return "SecureString";
        // Leaves the switch for the shared return below, which also covers a value outside the
        // enumerators.
        case ParameterType::string: break;
    }
    return "String";
}

// The match is exact and case-sensitive, so "securestring" would read as a plain string.
SSMParameter::ParameterType SSMParameter::typeFromApi(std::string_view text) {
    if (text == "SecureString") return ParameterType::secureString;
    if (text == "StringList") return ParameterType::stringList;
    return ParameterType::string;
}

NamedColor SSMParameter::color(ParameterType type) {
    switch (type) {
        case ParameterType::stringList: return NamedColor::purple;
        case ParameterType::secureString: return NamedColor::orange;
        case ParameterType::string: break;
    }
    return NamedColor::blue;
}

}  // namespace pelko
