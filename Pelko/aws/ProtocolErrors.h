#pragma once
// Reads an AWS error answer of any protocol into one AwsServiceError: the code, message and request
// id wherever the protocol puts them, with the fallbacks for answers that carry none.

#include "Pelko/aws/AwsError.h"
#include "Pelko/aws/Http.h"
#include "Pelko/aws/ServiceInfo.h"

#include <string>
#include <string_view>

namespace pelko::aws {

// The error of a non-2xx answer (or of a 2xx answer whose body is an S3 <Error> document).
// `method` tells a HEAD answer, which never has a body, from the rest. `call` ("CloudWatch
// EnableAlarmActions") names what failed in the message of an answer that brings none of its own.
AwsServiceError parseErrorResponse(const ServiceInfo& service, const HttpResponse& response,
                                   std::string_view method = {}, std::string_view call = {});

// "com.amazonaws.dynamodb.v20120810#ResourceNotFoundException" and
// "ValidationException:http://internal.amazon.com/..." -> the bare exception name.
std::string sanitizeErrorCode(std::string_view code);

// The OAuth "error" value of an SSO OIDC answer -> its exception name ("authorization_pending" ->
// "AuthorizationPendingException"); empty when unknown.
std::string oauthErrorCodeToException(std::string_view error);

// The standard retry mode's throttling and transient error codes.
bool isThrottlingErrorCode(std::string_view code);
bool isTransientErrorCode(std::string_view code);
// Whether an error answer is worth another attempt (throttling, transient code, 500/502/503/504).
bool isRetryableError(const AwsServiceError& error);

}  // namespace pelko::aws
