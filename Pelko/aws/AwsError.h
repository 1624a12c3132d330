#pragma once
// The errors of the client layer. Every AWS error answer becomes one AwsServiceError, whatever the
// protocol; everything else that goes wrong before an answer arrives is an AwsClientError.
// Neither ever carries a secret in its text.

#include <stdexcept>
#include <string>

namespace pelko::aws {

class AwsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AwsServiceError : public AwsError {
public:
    AwsServiceError(std::string code, std::string message, int httpStatus, std::string requestId = {});
    // The AWS error code, such as "AccessDenied" or "ThrottlingException" (namespace prefixes such as
    // "com.amazonaws.dynamodb.v20120810#" and suffixes after ":" already removed).
    const std::string& code() const { return code_; }
    // The AWS message; may be empty.
    const std::string& message() const { return message_; }
    int httpStatus() const { return httpStatus_; }
    const std::string& requestId() const { return requestId_; }
private:
    std::string code_;
    std::string message_;
    int httpStatus_;
    std::string requestId_;
};

// Failures of the client itself: credentials that cannot be resolved, a transport failure after the
// last retry, an answer that cannot be parsed.
class AwsClientError : public AwsError {
public:
    enum class Kind { credentials, transport, parse, configuration };
    AwsClientError(Kind kind, const std::string& message) : AwsError(message), kind_(kind) {}
    Kind kind() const { return kind_; }
private:
    Kind kind_;
};

}  // namespace pelko::aws
