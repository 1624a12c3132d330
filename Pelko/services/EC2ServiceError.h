#pragma once
// The one error of EC2Service itself: an operation was asked for before any client was built
// ("EC2 service is not configured. Please select a profile and region.").
// Errors of AWS and of the client layer reach callers unchanged, never wrapped in this type.

#include "Pelko/services/ServiceBase.h"

namespace pelko {

class EC2Service;
using EC2ServiceError = ServiceErrorOf<EC2Service>;

}  // namespace pelko
