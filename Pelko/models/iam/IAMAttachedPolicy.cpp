/*
 * Fills the ARN and the name of an attached policy from its record, in the field order of the
 * struct.
 */
#include "Pelko/models/iam/IAMAttachedPolicy.h"

#include "Pelko/models/iam/IAMMapping.h"

namespace pelko {

IAMAttachedPolicy IAMAttachedPolicy::from(const aws::XmlNode& attached) {
    return {aws::textOr(attached, "PolicyArn", iam::kUnknown), aws::textOr(attached, "PolicyName", iam::kUnknown)};
}

}  // namespace pelko
