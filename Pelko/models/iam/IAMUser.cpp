/*
 * Turns one User element into a self-contained IAMUser: the identity texts fall back to fixed
 * defaults, while the two dates stay optional so an absent one remains distinguishable from a real
 * time.
 */
#include "Pelko/models/iam/IAMUser.h"

#include "Pelko/models/iam/IAMMapping.h"

namespace pelko {

IAMUser IAMUser::from(const aws::XmlNode& user) {
    IAMUser u;
    u.userId = aws::textOr(user, "UserId", iam::kUnknown);
    u.userName = aws::textOr(user, "UserName", iam::kUnknown);
    u.arn = aws::textOr(user, "Arn", iam::kUnknown);
    u.path = aws::textOr(user, "Path", iam::kRootPath);
    u.createdDate = aws::optionalTime(user, "CreateDate");
    u.passwordLastUsed = aws::optionalTime(user, "PasswordLastUsed");
    u.tags = iam::tagMap(user);
    return u;
}

}  // namespace pelko
