/*
 * Asks STS whose credentials the bound client carries and returns the identity only once its
 * account id has passed a format check. The partition is cut from the stored ARN, without another
 * request.
 */
#include "Pelko/services/STSService.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace pelko {

STSService::STSService() : RegionalService(aws::services::sts()) {}

std::string STSService::CallerIdentity::partition() const {
    constexpr std::string_view kScheme = "arn:";
    if (!arn.starts_with(kScheme)) return {};
    // For "arn:aws-cn:sts::1" the search starts at index 4 and finds the colon at 10, so substr(4,
    // 6) gives "aws-cn".
    const std::size_t end = arn.find(':', kScheme.size());
    if (end == std::string::npos) return {};
    return arn.substr(kScheme.size(), end - kScheme.size());
}

STSService::CallerIdentity STSService::callerIdentity() const {
    auto handle = client();
    const aws::XmlDocument answer = handle->callQuery("GetCallerIdentity", {});
    const aws::XmlNode output = handle->queryOutput(answer, "GetCallerIdentity");
    CallerIdentity identity{output.childText("Account"), output.childText("Arn"), output.childText("UserId")};
    // The size test is needed because all_of is true for an empty string. The lambda takes
    // unsigned char since isdigit is undefined for negative values.
    const bool twelveDigits = identity.account.size() == 12 &&
                              std::all_of(identity.account.begin(), identity.account.end(),
                                          [](unsigned char c) { return std::isdigit(c) != 0; });
    if (!twelveDigits) throw Error::unexpectedResponse();
    return identity;
}

}  // namespace pelko
