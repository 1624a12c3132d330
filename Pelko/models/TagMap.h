#pragma once
// A resource's tags as AWS gives them: key to value, in key order. EC2 and VPC resources carry
// them in their records, S3 reads and writes them through its tagging operations.
//
// A resource has a few tags (AWS allows 50), and a list screen holds them for every row of up to
// 100,000 resources: one sorted array of pairs takes about half the memory of a tree's nodes and is
// quicker to walk, find in and compare. The interface is the part of std::map the app uses.

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelko {

class TagMap {
public:
    using key_type = std::string;
    using mapped_type = std::string;
    using value_type = std::pair<std::string, std::string>;
    using container_type = std::vector<value_type>;
    using iterator = container_type::iterator;
    using const_iterator = container_type::const_iterator;
    using size_type = std::size_t;

    TagMap() = default;
    // Pairs in any order; of a key given twice the first value counts, as in a map.
    TagMap(std::initializer_list<value_type> pairs) {
        for (const value_type& pair : pairs) insert(pair);
    }
    template <typename InputIt>
    TagMap(InputIt first, InputIt last) {
        for (; first != last; ++first) insert(value_type(first->first, first->second));
    }

    iterator begin() { return pairs_.begin(); }
    iterator end() { return pairs_.end(); }
    const_iterator begin() const { return pairs_.begin(); }
    const_iterator end() const { return pairs_.end(); }
    const_iterator cbegin() const { return pairs_.cbegin(); }
    const_iterator cend() const { return pairs_.cend(); }

    bool empty() const { return pairs_.empty(); }
    size_type size() const { return pairs_.size(); }
    void clear() { pairs_.clear(); }
    void reserve(size_type count) { pairs_.reserve(count); }
    void shrink_to_fit() { pairs_.shrink_to_fit(); }

    iterator lower_bound(std::string_view key) {
        return std::lower_bound(pairs_.begin(), pairs_.end(), key, keyLess);
    }
    const_iterator lower_bound(std::string_view key) const {
        return std::lower_bound(pairs_.begin(), pairs_.end(), key, keyLess);
    }
    iterator find(std::string_view key) {
        const iterator it = lower_bound(key);
        return it != pairs_.end() && it->first == key ? it : pairs_.end();
    }
    const_iterator find(std::string_view key) const {
        const const_iterator it = lower_bound(key);
        return it != pairs_.end() && it->first == key ? it : pairs_.end();
    }
    bool contains(std::string_view key) const { return find(key) != end(); }
    size_type count(std::string_view key) const { return contains(key) ? 1 : 0; }

    const std::string& at(std::string_view key) const {
        const const_iterator it = find(key);
        if (it == end()) throw std::out_of_range("TagMap::at: no such key");
        return it->second;
    }
    std::string& at(std::string_view key) {
        const iterator it = find(key);
        if (it == end()) throw std::out_of_range("TagMap::at: no such key");
        return it->second;
    }
    std::string& operator[](std::string_view key) { return try_emplace(std::string(key)).first->second; }

    // Adds the pair unless the key is there already (then nothing changes), as std::map does.
    std::pair<iterator, bool> insert(value_type pair) {
        iterator it = lower_bound(pair.first);
        if (it != pairs_.end() && it->first == pair.first) return {it, false};
        return {pairs_.insert(it, std::move(pair)), true};
    }
    template <typename Value>
    std::pair<iterator, bool> emplace(std::string key, Value&& value) {
        return insert(value_type(std::move(key), std::string(std::forward<Value>(value))));
    }
    std::pair<iterator, bool> try_emplace(std::string key) { return insert(value_type(std::move(key), std::string())); }
    template <typename Value>
    std::pair<iterator, bool> insert_or_assign(std::string key, Value&& value) {
        iterator it = lower_bound(key);
        if (it != pairs_.end() && it->first == key) {
            it->second = std::forward<Value>(value);
            return {it, false};
        }
        return {pairs_.insert(it, value_type(std::move(key), std::string(std::forward<Value>(value)))), true};
    }

    size_type erase(std::string_view key) {
        const iterator it = find(key);
        if (it == end()) return 0;
        pairs_.erase(it);
        return 1;
    }
    iterator erase(const_iterator position) { return pairs_.erase(position); }

    bool operator==(const TagMap&) const = default;

private:
    static bool keyLess(const value_type& pair, std::string_view key) { return std::string_view(pair.first) < key; }

    container_type pairs_;  // sorted by key, keys unique
};

}  // namespace pelko
