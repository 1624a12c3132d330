#include "Pelko/aws/AwsError.h"
#include "Pelko/services/EC2Service.h"
#include "Pelko/viewmodels/shared/ErrorHelpers.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace pelko {
namespace {

using aws::AwsClientError;
using aws::AwsServiceError;

std::exception_ptr serviceError(const std::string& code, const std::string& message, int status = 400) {
    return std::make_exception_ptr(AwsServiceError(code, message, status));
}

TEST(ErrorHelpers, EveryAccessDeniedCodeCountsAndNearMissesDoNot) {
    struct Case {
        std::string code;
        bool denied;
    };
    const Case cases[] = {
        {"AccessDenied", true},
        {"AccessDeniedException", true},
        {"UnauthorizedOperation", true},
        {"ForbiddenException", true},
        {"AuthorizationError", true},
        {"AuthorizationErrorException", true},
        {"InvalidClientTokenId", true},
        {"ExpiredTokenException", true},
        {"Forbidden", true},
        {"accessdenied", false},
        {"ACCESSDENIED", false},
        {"AccessDenied ", false},
        {" AccessDenied", false},
        {"ThrottlingException", false},
        {"UnrecognizedClientException", false},
        {"", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isAccessDeniedError(serviceError(c.code, "some message", 403)), c.denied)
            << "code \"" << c.code << "\" expected " << (c.denied ? "denied" : "not denied");
    }
}

TEST(ErrorHelpers, OnlyTheCodeDecidesAccessDenial) {
    // A message that talks about access does not make a throttling error a denial...
    EXPECT_FALSE(isAccessDeniedError(serviceError("ThrottlingException", "AccessDenied: not authorized", 403)));
    // ...and neither does a client error, whatever its text or kind.
    EXPECT_FALSE(isAccessDeniedError(std::make_exception_ptr(
        AwsClientError(AwsClientError::Kind::credentials, "AccessDenied"))));
    EXPECT_FALSE(isAccessDeniedError(std::make_exception_ptr(std::runtime_error("AccessDenied"))));
    EXPECT_FALSE(isAccessDeniedError(std::make_exception_ptr(42)));
    EXPECT_FALSE(isAccessDeniedError(std::exception_ptr()));
}

TEST(ErrorHelpers, UserFacingMessageFallsBackFromMessageToCodeToDescription) {
    struct Case {
        const char* what;
        std::exception_ptr error;
        QString expected;
    };
    const Case cases[] = {
        {"service error with code and message", serviceError("AccessDenied", "User is not authorized"),
         "User is not authorized"},
        {"service error without message", serviceError("ThrottlingException", ""), "ThrottlingException"},
        {"service error with neither: its own description", serviceError("", "", 503), "HTTP 503"},
        {"client error", std::make_exception_ptr(AwsClientError(AwsClientError::Kind::transport, "Could not connect")),
         "Could not connect"},
        {"any std::exception", std::make_exception_ptr(std::runtime_error("The default profile cannot be deleted.")),
         "The default profile cannot be deleted."},
        {"a service object's not-configured error", std::make_exception_ptr(EC2ServiceError::notConfigured()),
         "EC2 service is not configured. Please select a profile and region."},
        {"exception with an empty text", std::make_exception_ptr(std::runtime_error("")), genericErrorMessage()},
        {"not a std::exception", std::make_exception_ptr(42), genericErrorMessage()},
        {"no error at all", std::exception_ptr(), genericErrorMessage()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(userFacingMessage(c.error), c.expected) << c.what;
    }
}

TEST(ErrorHelpers, MessagesKeepNonAsciiText) {
    EXPECT_EQ(userFacingMessage(serviceError("ValidationError", "Name \xC3\xA4\xE2\x82\xAC is invalid")),
              QString::fromUtf8("Name \xC3\xA4\xE2\x82\xAC is invalid"));
}

}  // namespace
}  // namespace pelko
