#pragma once
// One Amplify app of a region, read from an App record of ListApps. Texts AWS leaves out are filled
// once here ("unknown", "-" or empty), so the screens show what is stored.

#include "Pelko/aws/DateTime.h"
#include "Pelko/aws/JsonValue.h"

#include <optional>
#include <string>

namespace pelko {

struct AmplifyApp {
    std::string appId = "unknown";
    std::string appArn;
    std::string name = "-";
    std::string repository = "-";
    std::string defaultDomain = "-";
    // WEB, WEB_COMPUTE, WEB_DYNAMIC or any other value exactly as sent; "-" when absent.
    std::string platform = "-";
    std::string description;
    std::optional<aws::TimePoint> createTime;
    std::optional<aws::TimePoint> updateTime;

    const std::string& id() const { return appId; }

    static AmplifyApp fromApp(aws::JsonValue record);

    bool operator==(const AmplifyApp&) const = default;
};

}  // namespace pelko
