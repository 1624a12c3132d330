/*
 * Builds an IAMPolicy from a Policy record, with a fallback that suits each member: "unknown" for
 * identifiers, the root path, an empty description, a zero count and "v1" for the default version.
 * The two dates are read separately, so either can be absent alone.
 */
#include "Pelko/models/iam/IAMPolicy.h"

#include "Pelko/models/iam/IAMMapping.h"

namespace pelko {

IAMPolicy IAMPolicy::from(const aws::XmlNode& policy) {
    IAMPolicy p;
    p.policyId = aws::textOr(policy, "PolicyId", iam::kUnknown);
    p.policyName = aws::textOr(policy, "PolicyName", iam::kUnknown);
    p.arn = aws::textOr(policy, "Arn", iam::kUnknown);
    p.path = aws::textOr(policy, "Path", iam::kRootPath);
    p.description = aws::textOr(policy, "Description", "");
    p.attachmentCount = aws::optionalInt(policy, "AttachmentCount").value_or(0);
    p.createdDate = aws::optionalTime(policy, "CreateDate");
    p.updatedDate = aws::optionalTime(policy, "UpdateDate");
    p.defaultVersionId = aws::textOr(policy, "DefaultVersionId", "v1");
    return p;
}

}  // namespace pelko
