/*
 * Builds one branch from its JSON record: texts and flags fall back to fixed values, the stage
 * goes through the shared stage table, and the custom domains are collected one by one.
 */
#include "Pelko/models/amplify/AmplifyBranch.h"

#include "Pelko/aws/JsonRecord.h"

namespace pelko {

AmplifyBranch AmplifyBranch::fromBranch(aws::JsonValue record) {
    AmplifyBranch branch;
    branch.branchName = aws::textOr(record, "branchName", "unknown");
    branch.branchArn = aws::textOr(record, "branchArn", "");
    branch.displayName = aws::textOr(record, "displayName", "-");
    // With no stage sent, the default-constructed Stage stays.
    if (const auto stage = aws::optionalText(record, "stage")) branch.stage = Stage::fromApi(*stage);
    branch.framework = aws::textOr(record, "framework", "-");
    branch.enableAutoBuild = aws::optionalBool(record, "enableAutoBuild").value_or(false);
    branch.totalNumberOfJobs = aws::textOr(record, "totalNumberOfJobs", "0");
    branch.createTime = aws::optionalEpochTime(record, "createTime");
    branch.updateTime = aws::optionalEpochTime(record, "updateTime");
    for (aws::JsonValue domain : aws::members(record, "customDomains")) {
        std::string_view text;
        // An entry that is not a string is skipped without failing the branch; emplace_back copies
        // the view, which points into the parser's memory.
        if (domain.get_string().get(text) == simdjson::SUCCESS) branch.customDomains.emplace_back(text);
    }
    return branch;
}

}  // namespace pelko
