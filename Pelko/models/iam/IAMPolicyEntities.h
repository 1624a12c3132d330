#pragma once
// The users, groups and roles one managed policy is attached to, by name, in AWS's order
// (ListEntitiesForPolicy over all its pages; entries without a name are left out).

#include <string>
#include <vector>

namespace pelko {

struct IAMPolicyEntities {
    std::vector<std::string> users;
    std::vector<std::string> groups;
    std::vector<std::string> roles;

    bool operator==(const IAMPolicyEntities&) const = default;
};

}  // namespace pelko
