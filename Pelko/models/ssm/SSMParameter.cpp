#include "Pelko/models/ssm/SSMParameter.h"

#include "Pelko/aws/JsonRecord.h"

namespace pelko {

SSMParameter SSMParameter::fromParameterMetadata(aws::JsonValue record) {
    SSMParameter p;
    p.name = aws::textOr(record, "Name", "-");
    p.arn = aws::textOr(record, "ARN", "-");
    p.type = typeFromApi(aws::textOr(record, "Type", ""));
    p.tier = aws::textOr(record, "Tier", "-");
    p.version = aws::optionalInt(record, "Version").value_or(0);
    p.lastModifiedDate = aws::optionalEpochTime(record, "LastModifiedDate");
    p.lastModifiedUser = aws::textOr(record, "LastModifiedUser", "-");
    p.description = aws::textOr(record, "Description", "-");
    p.dataType = aws::textOr(record, "DataType", "-");
    p.allowedPattern = aws::textOr(record, "AllowedPattern", "-");
    p.keyId = aws::optionalText(record, "KeyId");
    return p;
}

std::string_view SSMParameter::displayName(ParameterType type) {
    switch (type) {
        case ParameterType::stringList: return "StringList";
        case ParameterType::secureString: return "SecureString";
        case ParameterType::string: break;
    }
    return "String";
}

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
