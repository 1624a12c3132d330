#pragma once
// A resource's tags as AWS gives them: key to value, in key order. EC2 and VPC resources carry
// them in their records, S3 reads and writes them through its tagging operations.

#include <map>
#include <string>

namespace pelko {

using TagMap = std::map<std::string, std::string>;

}  // namespace pelko
