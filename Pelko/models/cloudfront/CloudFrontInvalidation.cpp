/*
 * Maps one summary element to an invalidation, reading each member on its own, so a missing time
 * leaves id and status intact.
 */
#include "Pelko/models/cloudfront/CloudFrontInvalidation.h"

#include "Pelko/aws/XmlRecord.h"

namespace pelko {

CloudFrontInvalidation CloudFrontInvalidation::fromSummary(const aws::XmlNode& summary) {
    CloudFrontInvalidation invalidation;
    invalidation.invalidationId = aws::textOr(summary, "Id", "unknown");
    invalidation.status = aws::textOr(summary, "Status", "unknown");
    invalidation.createTime = aws::optionalTime(summary, "CreateTime");
    return invalidation;
}

}  // namespace pelko
