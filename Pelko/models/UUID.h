#pragma once
// A random (version 4) universally unique identifier. Records that have no id of their own in the
// AWS API (routes, network ACL entries, DNS entries, security-group permissions...) get a new one
// each time they are mapped, so they can stand as rows of a table.

#include <array>
#include <cstdint>
#include <string>

namespace pelko {

class UUID {
public:
    // A new random identifier (RFC 4122 version 4, variant 1), from a per-thread generator seeded
    // from the system's random device.
    static UUID random();

    // The all-zero identifier; only useful as a placeholder before a real one is assigned.
    UUID() = default;
    explicit UUID(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

    // 36 characters: upper-case hexadecimal digits in groups of 8, 4, 4, 4 and 12 joined by "-",
    // such as "E621E1F8-C36C-495A-93FC-0C247A3E6E5F".
    std::string uuidString() const;

    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

    bool operator==(const UUID&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace pelko
