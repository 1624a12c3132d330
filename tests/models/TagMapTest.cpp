/*
 * Compares TagMap with std::map, which serves as the model for order, duplicate keys and the
 * effect of each change. One test runs the same steps on both containers and compares their
 * contents after each step; the other covers lookup, construction from a list and equality.
 */
#include "Pelko/models/TagMap.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

using pelko::TagMap;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies the pairs in iteration order, so that comparing two results checks the order of the keys
// as well as the values.
Pairs pairsOf(const TagMap& tags) { return Pairs(tags.begin(), tags.end()); }

}  // namespace

// Every change a screen or a mapping makes to tags, against std::map doing the same: the tags stay
// in key order (byte order, so "Z" before "a" and UTF-8 after ASCII), one value per key.
TEST(TagMap, ChangesLeaveTheSamePairsAsAMap) {
    // Plain function pointers are enough because the lambdas capture nothing; the auto& of the map
    // side is settled by the pointer type it converts to.
    struct Step {
        const char* what;
        void (*onTags)(TagMap&);
        void (*onMap)(std::map<std::string, std::string>&);
    };
    // The steps build on each other and their order matters. Inserting "dev" shows something only
    // because env already holds "prod", and erasing by position needs "alpha" to be present, since
    // std::map may not erase its end position.
    const std::vector<Step> steps = {
        {"insert", [](TagMap& t) { t.insert({"env", "prod"}); }, [](auto& m) { m.insert({"env", "prod"}); }},
        {"insert keeps the first value", [](TagMap& t) { t.insert({"env", "dev"}); },
         [](auto& m) { m.insert({"env", "dev"}); }},
        {"emplace", [](TagMap& t) { t.emplace("Name", "web"); }, [](auto& m) { m.emplace("Name", "web"); }},
        {"emplace keeps the first value", [](TagMap& t) { t.emplace("Name", "db"); },
         [](auto& m) { m.emplace("Name", "db"); }},
        {"insert_or_assign replaces", [](TagMap& t) { t.insert_or_assign("env", "test"); },
         [](auto& m) { m.insert_or_assign("env", "test"); }},
        {"operator[] adds an empty value", [](TagMap& t) { t["team"]; }, [](auto& m) { m["team"]; }},
        {"operator[] assigns", [](TagMap& t) { t["team"] = "core"; }, [](auto& m) { m["team"] = "core"; }},
        {"byte order", [](TagMap& t) { t["Zeta"] = "1"; t["alpha"] = "2"; t["\xc3\xa9t\xc3\xa9"] = "3"; },
         [](auto& m) { m["Zeta"] = "1"; m["alpha"] = "2"; m["\xc3\xa9t\xc3\xa9"] = "3"; }},
        {"erase by key", [](TagMap& t) { t.erase("Name"); }, [](auto& m) { m.erase("Name"); }},
        {"erase a missing key", [](TagMap& t) { t.erase("missing"); }, [](auto& m) { m.erase("missing"); }},
        {"erase by position", [](TagMap& t) { t.erase(t.find("alpha")); }, [](auto& m) { m.erase(m.find("alpha")); }},
    };
    TagMap tags;
    std::map<std::string, std::string> map;
    for (const Step& step : steps) {
        step.onTags(tags);
        step.onMap(map);
        EXPECT_EQ(pairsOf(tags), Pairs(map.begin(), map.end())) << step.what;
        EXPECT_EQ(tags.size(), map.size()) << step.what;
    }
}

TEST(TagMap, LooksUpKeysExactly) {
    // Of two entries with the same key in the list the first stays, so three entries give two
    // pairs.
    TagMap tags{{"Name", "web"}, {"env", "prod"}, {"Name", "ignored"}};
    EXPECT_EQ(pairsOf(tags), (Pairs{{"Name", "web"}, {"env", "prod"}}));
    EXPECT_TRUE(tags.contains("Name"));
    EXPECT_FALSE(tags.contains("name"));
    EXPECT_EQ(tags.count("env"), 1u);
    // Part of a key is no match, here or in the find below.
    EXPECT_EQ(tags.count("En"), 0u);
    EXPECT_EQ(tags.find("Nam"), tags.end());
    EXPECT_EQ(tags.at("env"), "prod");
    EXPECT_THROW((void)tags.at("missing"), std::out_of_range);
    // The order in which the list names the keys does not affect equality.
    EXPECT_EQ(tags, (TagMap{{"env", "prod"}, {"Name", "web"}}));
    EXPECT_NE(tags, (TagMap{{"env", "prod"}}));
}
