#include "Pelko/aws/AwsError.h"

namespace pelko::aws {

namespace {
// "Code: message", or whichever of the two exists. AWS messages describe the failure; they never
// echo credentials, so they are fit for an error text.
std::string describe(const std::string& code, const std::string& message, int httpStatus) {
    if (!code.empty() && !message.empty()) return code + ": " + message;
    if (!code.empty()) return code;
    if (!message.empty()) return message;
    return "HTTP " + std::to_string(httpStatus);
}
}  // namespace

AwsServiceError::AwsServiceError(std::string code, std::string message, int httpStatus, std::string requestId)
    : AwsError(describe(code, message, httpStatus)),
      code_(std::move(code)),
      message_(std::move(message)),
      httpStatus_(httpStatus),
      requestId_(std::move(requestId)) {}

}  // namespace pelko::aws
