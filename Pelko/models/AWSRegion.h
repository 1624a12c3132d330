#pragma once
// The regions the application offers (those of the aws partition), in menu order. A region is a small value: the case names the
// region, `rawValue()` / `id()` is the id every AWS client receives and the app stores.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pelko {

class AWSRegion {
public:
    enum Value : std::uint8_t {
        usEast1,
        usEast2,
        usWest1,
        usWest2,
        afSouth1,
        apEast1,
        apEast2,
        apSouth1,
        apSouth2,
        apSoutheast1,
        apSoutheast2,
        apSoutheast3,
        apSoutheast4,
        apSoutheast5,
        apSoutheast6,
        apSoutheast7,
        apNortheast1,
        apNortheast2,
        apNortheast3,
        caCentral1,
        caWest1,
        euCentral1,
        euCentral2,
        euWest1,
        euWest2,
        euWest3,
        euSouth1,
        euSouth2,
        euNorth1,
        ilCentral1,
        meCentral1,
        meSouth1,
        mxCentral1,
        saEast1,
    };
    static constexpr std::size_t caseCount = 34;

    constexpr AWSRegion(Value value) : value_(value) {}  // NOLINT: implicit, so AWSRegion r = AWSRegion::euWest1 works
    constexpr Value value() const { return value_; }
    // Allows switch (region) and comparison with cases and other regions.
    constexpr operator Value() const { return value_; }

    // "eu-west-1".
    std::string_view rawValue() const;
    std::string_view id() const { return rawValue(); }
    // "Europe (Ireland)".
    std::string_view displayName() const;

    // Every case in declaration order (usEast1 first, saEast1 last).
    static const std::array<AWSRegion, caseCount>& allCases();
    // The case whose id equals the text exactly (no trimming, letter case counts); otherwise none.
    static std::optional<AWSRegion> fromRawValue(std::string_view rawValue);
    // Whether the text can name a region at all (as the AWS SDKs check a region before they build
    // a host from it: letters, digits and inner hyphens, 1 to 63 characters). A region the app does
    // not list yet passes and is used as written.
    static bool isWellFormedId(std::string_view id);
    // What a menu or form shows for a region id: the listed region's name, or for any other id the
    // id itself marked as unknown, never another region's name.
    static std::string displayNameForId(std::string_view id);

private:
    Value value_;
};

}  // namespace pelko
