#pragma once
// One branch of an Amplify app, read from a Branch record of ListBranches. Its stage is a table of
// AWS's stage values; a stage the table does not know reads exactly as AWS sent it.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"
#include "Pelko/models/OpenStateAsSent.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace pelko {

enum class AmplifyStageCase { other, production, beta, development, experimental, pullRequest };

inline constexpr std::array<StateRow<AmplifyStageCase>, 5> kAmplifyStageRows{{
    {AmplifyStageCase::production, "PRODUCTION", "Production", NamedColor::green},
    {AmplifyStageCase::beta, "BETA", "Beta", NamedColor::orange},
    {AmplifyStageCase::development, "DEVELOPMENT", "Development", NamedColor::blue},
    {AmplifyStageCase::experimental, "EXPERIMENTAL", "Experimental", NamedColor::purple},
    {AmplifyStageCase::pullRequest, "PULL_REQUEST", "Pull Request", NamedColor::teal},
}};

struct AmplifyBranch {
    using Stage = OpenStateAsSent<AmplifyStageCase, kAmplifyStageRows>;

    std::string branchName = "unknown";
    std::string branchArn;
    std::string displayName = "-";
    Stage stage;
    std::string framework = "-";
    bool enableAutoBuild = false;
    // AWS sends the count as a decimal string; it is shown as sent.
    std::string totalNumberOfJobs = "0";
    std::optional<aws::TimePoint> createTime;
    std::optional<aws::TimePoint> updateTime;
    std::vector<std::string> customDomains;

    const std::string& id() const { return branchName; }

    static AmplifyBranch fromBranch(aws::JsonValue record);

    bool operator==(const AmplifyBranch&) const = default;
};

}  // namespace pelko
