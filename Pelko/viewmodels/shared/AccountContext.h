#pragma once
// The selected account context: the profile and region every screen loads and acts in. The
// application state hands it out as one value (AppViewModel::accountContext()) with one change
// signal; a screen's view model loads with it and keeps it, and its actions run in it.

#include <QString>

#include <optional>

namespace pelko {

struct AccountContext {
    // The selected profile's name; none while no profile is selected.
    std::optional<QString> profile;
    // The selected region's id.
    QString region;

    bool hasProfile() const { return profile.has_value(); }

    // The same account as a global service's screen sees it: global services (IAM, CloudFront,
    // Route 53, Cost Explorer) always sign for us-east-1, whatever region is selected.
    AccountContext forGlobalService() const { return {profile, QStringLiteral("us-east-1")}; }

    bool operator==(const AccountContext&) const = default;
};

}  // namespace pelko
