#pragma once
// How a failure reaches the user. Every view model turns a caught error into screen state with these
// two functions, so every screen words its failures alike:
//
//   catch (...) / AsyncResult::error():
//     if (isAccessDeniedError(error)) setIsAccessDenied(true);      // list loads only
//     else setErrorMessage(userFacingMessage(error));
//
// ListViewModelBase (ListViewModelBase.h) already does this for loads and actions; call these
// directly only from code that runs outside it (sheets, the application state).

#include <QString>

#include <array>
#include <exception>
#include <string_view>

namespace pelko {

// The AWS error codes that mean the profile may not do what was asked (or its credentials are no
// longer accepted). Compared exactly and case-sensitively.
inline constexpr std::array<std::string_view, 9> accessDeniedErrorCodes = {
    "AccessDenied",
    "AccessDeniedException",
    "UnauthorizedOperation",
    "ForbiddenException",
    "AuthorizationError",
    "AuthorizationErrorException",
    "InvalidClientTokenId",
    "ExpiredTokenException",
    "Forbidden",
};

// The text shown to the user for any error, never empty-handed:
// 1. an AWS service error: its message when it has one, else its error code;
// 2. any std::exception: its what() text when it has one;
// 3. otherwise a generic sentence.
QString userFacingMessage(const std::exception_ptr& error);
QString userFacingMessage(const std::exception& error);

// True exactly for an AWS service error whose code is one of accessDeniedErrorCodes. The message,
// the HTTP status and every other kind of error play no part.
bool isAccessDeniedError(const std::exception_ptr& error);
bool isAccessDeniedError(const std::exception& error);

// The generic sentence of step 3 above.
QString genericErrorMessage();

// True when the error is OperationCancelled: work stopped on request, which is no failure to show.
bool isCancellation(const std::exception_ptr& error);

}  // namespace pelko
