#pragma once
// Flat parameters of the query and ec2 protocols ("Filter.1.Name=instance-state-name"), and the
// query string of REST requests. Values are kept raw and encoded strictly once, when sent: every
// byte but A-Z a-z 0-9 - _ . ~ is percent-encoded, so "&", "=", "+" and spaces arrive intact.

#include "Pelko/aws/ServiceInfo.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko::aws {

class QueryParams {
public:
    QueryParams() = default;
    QueryParams(std::initializer_list<std::pair<std::string, std::string>> init) : params_(init) {}

    QueryParams& add(std::string key, std::string value);
    // Adds prefix.1, prefix.2, ... (ec2 style, or query style when the caller passes "Names.member").
    QueryParams& addList(const std::string& prefix, const std::vector<std::string>& values);
    bool empty() const { return params_.empty(); }
    const std::vector<std::pair<std::string, std::string>>& items() const { return params_; }

    // key=value&... in insertion order, strictly percent-encoded.
    std::string encode() const;
    // The same, sorted by encoded key then value (the canonical query string of SigV4).
    std::string encodeSorted() const;

private:
    std::vector<std::pair<std::string, std::string>> params_;
};

// Writes the members of a query or ec2 request as its protocol flattens them, so no operation
// spells out "Dimensions.member.1.Name" itself:
//   - a structure's members as prefix.Member (`member`);
//   - a list as Name.member.1, Name.member.2 ... (query) or Name.1, Name.2 ... (ec2); an empty list
//     as the bare name "Name=" in the query protocol, and not at all in ec2 (as botocore and AWS
//     SDKs serialise them); a query list whose model names its members (the member's locationName,
//     as RDS's "Tags.Tag.1" and "VpcSecurityGroupIds.VpcSecurityGroupId.1") through addNamedList;
//   - a map as Name.entry.1.key, Name.entry.1.value ...
// Member names are the wire names of botocore's model (ec2: the queryName, such as "Filter").
class QueryWriter {
public:
    QueryWriter(QueryParams& params, Protocol protocol) : QueryWriter(params, protocol, std::string()) {}

    QueryWriter& add(std::string_view member, std::string value);
    // A list of texts.
    QueryWriter& addList(std::string_view member, const std::vector<std::string>& values);
    // A list of structures: `write(memberWriter, item)` writes the members of each item.
    template <typename T, typename Write>
    QueryWriter& addList(std::string_view member, const std::vector<T>& items, Write&& write) {
        if (items.empty()) return addEmptyList(member);
        for (size_t i = 0; i < items.size(); ++i) {
            QueryWriter item = listMember(member, i + 1);
            write(item, items[i]);
        }
        return *this;
    }
    // A query list whose members the model names `memberName` ("Tag" for "Tags.Tag.1.Key").
    QueryWriter& addNamedList(std::string_view member, std::string_view memberName,
                              const std::vector<std::string>& values);
    template <typename T, typename Write>
    QueryWriter& addNamedList(std::string_view member, std::string_view memberName, const std::vector<T>& items,
                              Write&& write) {
        if (items.empty()) return addEmptyList(member);
        for (size_t i = 0; i < items.size(); ++i) {
            QueryWriter item = listMember(member, i + 1, memberName);
            write(item, items[i]);
        }
        return *this;
    }
    // A map of texts, in the given order.
    QueryWriter& addMap(std::string_view member, const std::vector<std::pair<std::string, std::string>>& entries);
    // The writer of a nested structure member.
    QueryWriter member(std::string_view member) const;
    // The writer of the list member's structure number `index` (from 1), for a list built item by item.
    QueryWriter listMember(std::string_view member, size_t index, std::string_view memberName = "member") const;

private:
    QueryWriter(QueryParams& params, Protocol protocol, std::string prefix)
        : params_(&params), protocol_(protocol), prefix_(std::move(prefix)) {}
    std::string key(std::string_view member) const;
    // "Name.member.N" (or "Name.<memberName>.N") in the query protocol, "Name.N" in ec2.
    std::string listKey(std::string_view member, size_t index, std::string_view memberName = "member") const;
    QueryWriter& addEmptyList(std::string_view member);

    QueryParams* params_;
    Protocol protocol_;
    std::string prefix_;  // "" or "Outer.member.1." with its trailing dot
};

}  // namespace pelko::aws
