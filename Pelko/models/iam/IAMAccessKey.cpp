#include "Pelko/models/iam/IAMAccessKey.h"

#include "Pelko/models/iam/IAMMapping.h"

namespace pelko {

IAMAccessKey IAMAccessKey::from(const aws::XmlNode& key) {
    IAMAccessKey k;
    k.accessKeyId = aws::textOr(key, "AccessKeyId", iam::kUnknown);
    k.userName = aws::textOr(key, "UserName", iam::kUnknown);
    k.status = aws::textOr(key, "Status", iam::kUnknown);
    k.createdDate = aws::optionalTime(key, "CreateDate");
    return k;
}

}  // namespace pelko
