#pragma once
// One Systems Manager parameter as the parameter screen lists it, read from a ParameterMetadata
// record of DescribeParameters. The value is never part of it: the screen reads it on demand.
//
// Texts AWS leaves out read "-" (a present empty text stays empty). `keyId` is kept so that saving
// a SecureString value names the key it is encrypted with: without it AWS would re-encrypt the
// value under the account's default key.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"
#include "Pelko/models/NamedColor.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

struct SSMParameter {
    // In the order the create sheet offers them.
    enum class ParameterType { string, stringList, secureString };
    static constexpr std::array<ParameterType, 3> kAllTypes{ParameterType::string, ParameterType::stringList,
                                                            ParameterType::secureString};

    std::string name = "-";
    std::string arn = "-";
    ParameterType type = ParameterType::string;
    // Standard, Advanced, Intelligent-Tiering or any other text AWS sends; "-" without one.
    std::string tier = "-";
    std::int64_t version = 0;
    std::optional<aws::TimePoint> lastModifiedDate;
    std::string lastModifiedUser = "-";
    std::string description = "-";
    std::string dataType = "-";
    std::string allowedPattern = "-";
    // The KMS key of a SecureString; none for the other types or when AWS names none.
    std::optional<std::string> keyId;

    static SSMParameter fromParameterMetadata(aws::JsonValue record);

    // "String", "StringList", "SecureString": also the Type AWS sends and receives. An unknown or
    // missing Type reads as a String.
    static std::string_view displayName(ParameterType type);
    static ParameterType typeFromApi(std::string_view text);
    // Blue, purple, orange.
    static NamedColor color(ParameterType type);

    bool operator==(const SSMParameter&) const = default;
};

}  // namespace pelko
