#include "Pelko/services/STSService.h"

#include <algorithm>
#include <cctype>

namespace pelko {

STSService::STSService() : RegionalService(aws::services::sts()) {}

STSService::CallerIdentity STSService::callerIdentity() const {
    auto handle = client();
    const aws::XmlDocument answer = handle->callQuery("GetCallerIdentity", {});
    const aws::XmlNode output = handle->queryOutput(answer, "GetCallerIdentity");
    CallerIdentity identity{output.childText("Account"), output.childText("Arn"), output.childText("UserId")};
    const bool twelveDigits = identity.account.size() == 12 &&
                              std::all_of(identity.account.begin(), identity.account.end(),
                                          [](unsigned char c) { return std::isdigit(c) != 0; });
    if (!twelveDigits) throw Error::unexpectedResponse();
    return identity;
}

}  // namespace pelko
