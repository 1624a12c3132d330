#pragma once
// The one error of EC2Service itself: an operation was asked for before any client was built.
// Errors of AWS and of the client layer reach callers unchanged, never wrapped in this type.

#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>

namespace pelko {

class EC2ServiceError : public std::runtime_error {
public:
    enum class Kind { notConfigured };

    explicit EC2ServiceError(Kind kind) : std::runtime_error(message(kind)), kind_(kind) {}
    static EC2ServiceError notConfigured() { return EC2ServiceError(Kind::notConfigured); }

    Kind kind() const { return kind_; }
    // The text the screens show; no failure reason, recovery suggestion or help anchor.
    std::string errorDescription() const { return what(); }

    static std::string message(Kind kind) {
        switch (kind) {
        case Kind::notConfigured:
            break;
        }
        return "EC2 service is not configured. Please select a profile and region.";
    }

    friend bool operator==(const EC2ServiceError& a, const EC2ServiceError& b) { return a.kind_ == b.kind_; }

private:
    Kind kind_;
};

}  // namespace pelko

template <>
struct std::hash<pelko::EC2ServiceError> {
    std::size_t operator()(const pelko::EC2ServiceError& error) const noexcept {
        return std::hash<int>{}(static_cast<int>(error.kind()));
    }
};
