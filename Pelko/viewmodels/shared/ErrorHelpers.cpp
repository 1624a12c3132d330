/*
 * Sorts errors by their dynamic type rather than by their text. The exception_ptr overloads
 * rethrow what they hold inside a local try and pass a std::exception on to the reference
 * overloads, which look for an AWS service error with dynamic_cast. The rethrown error is caught
 * on the spot, so callers get a plain answer.
 */
#include "Pelko/viewmodels/shared/ErrorHelpers.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/services/CancellationToken.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <algorithm>

namespace pelko {

QString genericErrorMessage() {
    return QStringLiteral("The operation couldn't be completed.");
}

QString userFacingMessage(const std::exception& error) {
    if (const auto* service = dynamic_cast<const aws::AwsServiceError*>(&error)) {
        // Our service error cannot tell an absent message from an empty one; an empty banner helps
        // nobody, so an empty message falls through to the code.
        if (!service->message().empty()) return qs(service->message());
        if (!service->code().empty()) return qs(service->code());
    }
    const char* what = error.what();
    // what() is virtual and an override may return null or an empty string, so both are ruled out
    // before the conversion.
    if (what != nullptr && *what != '\0') return qs(what);
    return genericErrorMessage();
}

QString userFacingMessage(const std::exception_ptr& error) {
    // std::rethrow_exception requires a non-null pointer, so this test has to come first.
    if (!error) return genericErrorMessage();
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        // Caught by reference, the error keeps its full type; a copy as std::exception would hide
        // the service error from the overload's dynamic_cast.
        return userFacingMessage(e);
    } catch (...) {
        return genericErrorMessage();
    }
}

bool isAccessDeniedError(const std::exception& error) {
    const auto* service = dynamic_cast<const aws::AwsServiceError*>(&error);
    if (service == nullptr || service->code().empty()) return false;
    const std::string& code = service->code();
    return std::any_of(accessDeniedErrorCodes.begin(), accessDeniedErrorCodes.end(),
                       [&](std::string_view candidate) { return candidate == code; });
}

bool isAccessDeniedError(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return isAccessDeniedError(e);
    } catch (...) {
        return false;
    }
}

bool isCancellation(const std::exception_ptr& error) {
    if (!error) return false;
    try {
        std::rethrow_exception(error);
    } catch (const OperationCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace pelko
