#pragma once
// Who the credentials of a profile are: the account (and identity) sts:GetCallerIdentity names. The
// application shows the account id so a user sees which account an action will hit.
//
// Blocking and thread-safe (see ServiceBase).

#include "Pelko/services/ServiceBase.h"

#include <string>

namespace pelko {

class STSService : public RegionalService<STSService> {
public:
    static constexpr const char* kDisplayName = "STS";

    STSService();

    struct CallerIdentity {
        std::string account;
        std::string arn;
        std::string userId;

        // The partition the ARN names ("aws", "aws-cn", "aws-us-gov"); empty when `arn` is no ARN.
        std::string partition() const;
    };
    // Throws Error::unexpectedResponse when the answer names no twelve-digit account, so a caller
    // never shows a wrong or partial id.
    CallerIdentity callerIdentity() const;
};

}  // namespace pelko
