/*
 * Collects request parameters as raw name and value pairs in one flat list and turns that list
 * into a percent-encoded string at the end. A QueryWriter owns no parameters: it holds a pointer
 * to a QueryParams and a name prefix, and the nested writers it hands out append to that same
 * list, so the QueryParams must outlive them all. The order of the calls is the order of the list,
 * which encode keeps and encodeSorted replaces.
 */
#include "Pelko/aws/QueryParams.h"

#include "Pelko/aws/Url.h"

#include <algorithm>

namespace pelko::aws {

namespace {

// Escapes nothing, so both halves of each pair must be encoded already. An empty first key still
// leaves "=" in out, so the separator check holds from the second pair on.
std::string join(const std::vector<std::pair<std::string, std::string>>& encoded) {
    std::string out;
    for (const auto& [key, value] : encoded) {
        if (!out.empty()) out.push_back('&');
        out += key;
        out.push_back('=');
        out += value;
    }
    return out;
}

// Keys are encoded as well as values, so a "&" inside either becomes "%26" and can't pass for one
// of join's separators.
std::vector<std::pair<std::string, std::string>> encodedPairs(
    const std::vector<std::pair<std::string, std::string>>& params) {
    std::vector<std::pair<std::string, std::string>> encoded;
    encoded.reserve(params.size());
    for (const auto& [key, value] : params) encoded.emplace_back(uriEncode(key), uriEncode(value));
    return encoded;
}

}  // namespace

QueryParams& QueryParams::add(std::string key, std::string value) {
    params_.emplace_back(std::move(key), std::move(value));
    return *this;
}

// An empty list adds nothing here, unlike QueryWriter::addList, which may send the bare name.
QueryParams& QueryParams::addList(const std::string& prefix, const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        params_.emplace_back(prefix + "." + std::to_string(i + 1), values[i]);
    }
    return *this;
}

std::string QueryWriter::key(std::string_view member) const { return prefix_ + std::string(member); }

QueryWriter& QueryWriter::add(std::string_view member, std::string value) {
    params_->add(key(member), std::move(value));
    return *this;
}

QueryWriter& QueryWriter::addList(std::string_view member, const std::vector<std::string>& values) {
    if (values.empty()) return addEmptyList(member);
    for (size_t i = 0; i < values.size(); ++i) params_->add(listKey(member, i + 1), values[i]);
    return *this;
}

QueryWriter& QueryWriter::addNamedList(std::string_view member, std::string_view memberName,
                                       const std::vector<std::string>& values) {
    if (values.empty()) return addEmptyList(member);
    for (size_t i = 0; i < values.size(); ++i) params_->add(listKey(member, i + 1, memberName), values[i]);
    return *this;
}

QueryWriter& QueryWriter::addEmptyList(std::string_view member) {
    // The query protocol sends an empty list as its bare name, so the service sees it was given and
    // is empty; ec2 leaves it out.
    if (protocol_ != Protocol::ec2) params_->add(key(member), std::string());
    return *this;
}

// An empty map leaves no trace in either protocol. The second entry of "Attributes" becomes
// "Attributes.entry.2.key" and "Attributes.entry.2.value".
QueryWriter& QueryWriter::addMap(std::string_view member, const std::vector<std::pair<std::string, std::string>>& entries) {
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string entry = key(member) + ".entry." + std::to_string(i + 1) + ".";
        params_->add(entry + "key", entries[i].first);
        params_->add(entry + "value", entries[i].second);
    }
    return *this;
}

// The trailing dot is needed because key() only glues prefix and name together.
QueryWriter QueryWriter::member(std::string_view member) const {
    return QueryWriter(*params_, protocol_, key(member) + ".");
}

// With prefix "Outer.", member "Tags", memberName "Tag" and index 2 this gives "Outer.Tags.Tag.2",
// or "Outer.Tags.2" for ec2, where memberName is ignored.
std::string QueryWriter::listKey(std::string_view member, size_t index, std::string_view memberName) const {
    if (protocol_ == Protocol::ec2) return key(member) + "." + std::to_string(index);
    return key(member) + "." + std::string(memberName) + "." + std::to_string(index);
}

// The index is used as given, so the caller counts from 1. A caller with no items gets no bare
// name unless it adds one.
QueryWriter QueryWriter::listMember(std::string_view member, size_t index, std::string_view memberName) const {
    return QueryWriter(*params_, protocol_, listKey(member, index, memberName) + ".");
}

std::string QueryParams::encode() const { return join(encodedPairs(params_)); }

std::string QueryParams::encodeSorted() const {
    auto encoded = encodedPairs(params_);
    // Sorting has to follow encoding, as the two orders differ: raw "a:" comes after "a1", but
    // "a%3A" comes before it.
    std::sort(encoded.begin(), encoded.end());
    return join(encoded);
}

}  // namespace pelko::aws
