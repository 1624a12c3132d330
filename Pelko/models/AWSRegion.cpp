/*
 * Holds the id and menu name of each region and answers lookups in both directions. A region's
 * numeric value is its row in kRegions, so reading a name is an array access, while finding a
 * region by id is a linear search. The enum, kRegions and kAllCases must keep the same order, and
 * caseCount must match them; a new region has to be added to all of these.
 */
#include "Pelko/models/AWSRegion.h"

namespace pelko {

namespace {
// Views of string literals, so the names handed out stay valid for the whole run of the program.
struct RegionInfo {
    std::string_view id;
    std::string_view displayName;
};

// Indexed by AWSRegion::Value.
constexpr std::array<RegionInfo, AWSRegion::caseCount> kRegions{{
    {"us-east-1", "US East (N. Virginia)"},
    {"us-east-2", "US East (Ohio)"},
    {"us-west-1", "US West (N. California)"},
    {"us-west-2", "US West (Oregon)"},
    {"af-south-1", "Africa (Cape Town)"},
    {"ap-east-1", "Asia Pacific (Hong Kong)"},
    {"ap-east-2", "Asia Pacific (Taipei)"},
    {"ap-south-1", "Asia Pacific (Mumbai)"},
    {"ap-south-2", "Asia Pacific (Hyderabad)"},
    {"ap-southeast-1", "Asia Pacific (Singapore)"},
    {"ap-southeast-2", "Asia Pacific (Sydney)"},
    {"ap-southeast-3", "Asia Pacific (Jakarta)"},
    {"ap-southeast-4", "Asia Pacific (Melbourne)"},
    {"ap-southeast-5", "Asia Pacific (Malaysia)"},
    {"ap-southeast-6", "Asia Pacific (New Zealand)"},
    {"ap-southeast-7", "Asia Pacific (Thailand)"},
    {"ap-northeast-1", "Asia Pacific (Tokyo)"},
    {"ap-northeast-2", "Asia Pacific (Seoul)"},
    {"ap-northeast-3", "Asia Pacific (Osaka)"},
    {"ca-central-1", "Canada (Central)"},
    {"ca-west-1", "Canada West (Calgary)"},
    {"eu-central-1", "Europe (Frankfurt)"},
    {"eu-central-2", "Europe (Zurich)"},
    {"eu-west-1", "Europe (Ireland)"},
    {"eu-west-2", "Europe (London)"},
    {"eu-west-3", "Europe (Paris)"},
    {"eu-south-1", "Europe (Milan)"},
    {"eu-south-2", "Europe (Spain)"},
    {"eu-north-1", "Europe (Stockholm)"},
    {"il-central-1", "Israel (Tel Aviv)"},
    {"me-central-1", "Middle East (UAE)"},
    {"me-south-1", "Middle East (Bahrain)"},
    {"mx-central-1", "Mexico (Central)"},
    {"sa-east-1", "South America (Sao Paulo)"},
}};

// AWSRegion has no default constructor, so a list shorter than caseCount does not compile. A short
// kRegions would compile, with empty rows at its end.
constexpr std::array<AWSRegion, AWSRegion::caseCount> kAllCases{
    AWSRegion::usEast1,
    AWSRegion::usEast2,
    AWSRegion::usWest1,
    AWSRegion::usWest2,
    AWSRegion::afSouth1,
    AWSRegion::apEast1,
    AWSRegion::apEast2,
    AWSRegion::apSouth1,
    AWSRegion::apSouth2,
    AWSRegion::apSoutheast1,
    AWSRegion::apSoutheast2,
    AWSRegion::apSoutheast3,
    AWSRegion::apSoutheast4,
    AWSRegion::apSoutheast5,
    AWSRegion::apSoutheast6,
    AWSRegion::apSoutheast7,
    AWSRegion::apNortheast1,
    AWSRegion::apNortheast2,
    AWSRegion::apNortheast3,
    AWSRegion::caCentral1,
    AWSRegion::caWest1,
    AWSRegion::euCentral1,
    AWSRegion::euCentral2,
    AWSRegion::euWest1,
    AWSRegion::euWest2,
    AWSRegion::euWest3,
    AWSRegion::euSouth1,
    AWSRegion::euSouth2,
    AWSRegion::euNorth1,
    AWSRegion::ilCentral1,
    AWSRegion::meCentral1,
    AWSRegion::meSouth1,
    AWSRegion::mxCentral1,
    AWSRegion::saEast1,
};
}  // namespace

// The index is not range-checked: a Value made by a cast must be below caseCount.
std::string_view AWSRegion::rawValue() const { return kRegions[value_].id; }

std::string_view AWSRegion::displayName() const { return kRegions[value_].displayName; }

const std::array<AWSRegion, AWSRegion::caseCount>& AWSRegion::allCases() { return kAllCases; }

std::optional<AWSRegion> AWSRegion::fromRawValue(std::string_view rawValue) {
    // The row number is the case: "eu-west-1" is found at index 23, which is euWest1.
    for (std::size_t i = 0; i < kRegions.size(); ++i)
        if (kRegions[i].id == rawValue) return AWSRegion(static_cast<Value>(i));
    return std::nullopt;
}

// Checks the form only and does not consult kRegions: "eu-west-9" passes, while "-eu", "eu-" and
// "eu.west" fail.
bool AWSRegion::isWellFormedId(std::string_view id) {
    // The empty text must be turned away first, because front() and back() below need at least one
    // character.
    if (id.empty() || id.size() > 63) return false;
    // Plain ASCII ranges do not depend on the locale, and bytes of non-ASCII letters fail them.
    auto alnum = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); };
    if (!alnum(id.front()) || !alnum(id.back())) return false;
    for (char c : id)
        if (!alnum(c) && c != '-') return false;
    return true;
}

std::string AWSRegion::displayNameForId(std::string_view id) {
    if (const auto region = fromRawValue(id)) return std::string(region->displayName());
    // "eu-west-9" becomes "eu-west-9 (unknown region)", so the user still sees which id is in use.
    return std::string(id) + " (unknown region)";
}

}  // namespace pelko
