#pragma once
// The rules every IAM record shares when it is built from an IAM API record (query protocol XML,
// element names as the API writes them: "UserName", "Tags", "member"):
//   - defaults: a missing id, name, ARN, key id or serial number reads "unknown", a missing path
//     "/", a missing description the empty text; dates stay absent;
//   - tags: the list is read in order, a tag without a key is skipped, one without a value gets
//     the empty text, and of two tags with one key the later wins;
//   - documents (a role's trust policy, a policy version): AWS sends them percent-encoded.

#include "Pelko/aws/XmlRecord.h"
#include "Pelko/models/TagMap.h"

#include <string>
#include <string_view>

namespace pelko::iam {

inline constexpr std::string_view kUnknown = "unknown";
inline constexpr std::string_view kRootPath = "/";

// The tags of `record`'s list `listName` ("Tags"), by the rule above.
TagMap tagMap(const aws::XmlNode& record, std::string_view listName = "Tags");

// Every "%" followed by two hexadecimal digits becomes the byte they name; "+" stays "+". When the
// text holds a "%" without two hexadecimal digits after it, or the bytes are not UTF-8, the text
// is returned exactly as it came.
std::string percentDecoded(std::string_view text);

}  // namespace pelko::iam
