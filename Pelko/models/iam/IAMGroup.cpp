/*
 * Builds an IAMGroup from a Group record, where a missing path becomes the root path, not
 * "unknown", and a missing creation date stays empty.
 */
#include "Pelko/models/iam/IAMGroup.h"

#include "Pelko/models/iam/IAMMapping.h"

namespace pelko {

IAMGroup IAMGroup::from(const aws::XmlNode& group) {
    IAMGroup g;
    g.groupId = aws::textOr(group, "GroupId", iam::kUnknown);
    g.groupName = aws::textOr(group, "GroupName", iam::kUnknown);
    g.arn = aws::textOr(group, "Arn", iam::kUnknown);
    g.path = aws::textOr(group, "Path", iam::kRootPath);
    g.createdDate = aws::optionalTime(group, "CreateDate");
    return g;
}

}  // namespace pelko
