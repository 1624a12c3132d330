/*
 * Checks how the tags of an EC2 record become a map and a name, and the text form of random UUIDs.
 * The tag test feeds each inline tagSet to tagMap, passes the resulting map to nameTag, and has
 * firstNameTag read the record directly, so the two name lookups can differ on the same input.
 */
#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/models/ec2/EC2Mapping.h"
#include "Pelko/models/DecimalText.h"
#include "Pelko/models/UUID.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <set>

using pelko::TagMap;
using pelko::test::ec2Record;
using pelko::test::tagSetXml;
namespace ec2 = pelko::ec2;

TEST(EC2Mapping, TagMapRule) {
    struct Case {
        std::string tags;
        TagMap expected;
        std::string name;
        std::string firstName;
    };
    // A tag without a key or value is dropped, while an empty value is kept. Among duplicates the
    // last usable one wins: k=1, k=2, k=3 leaves k=3. Keys are case-sensitive.
    const Case cases[] = {
        {"", {}, "", ""},
        {"<tagSet/>", {}, "", ""},
        {tagSetXml({{"Name", "web"}, {"Env", "prod"}}), {{"Name", "web"}, {"Env", "prod"}}, "web", "web"},
        {tagSetXml({{"Name", "a"}, {"Name", "b"}}), {{"Name", "b"}}, "b", "a"},
        {tagSetXml({{"Name", nullptr}}), {}, "", ""},
        {tagSetXml({{nullptr, "v"}, {"k", nullptr}}), {}, "", ""},
        {tagSetXml({{"Name", ""}}), {{"Name", ""}}, "", ""},
        {tagSetXml({{"name", "x"}, {"NAME", "y"}}), {{"name", "x"}, {"NAME", "y"}}, "", ""},
        {tagSetXml({{"Name", nullptr}, {"Name", "later"}}), {{"Name", "later"}}, "later", ""},
        {tagSetXml({{"k", "1"}, {"k", "2"}, {"k", "3"}}), {{"k", "3"}}, "", ""},
    };
    for (const Case& c : cases) {
        const auto record = ec2Record(c.tags);
        const TagMap tags = ec2::tagMap(record.item());
        EXPECT_EQ(tags, c.expected) << c.tags;
        EXPECT_EQ(ec2::nameTag(tags), c.name) << c.tags;
        // The first "Name" tag decides here even when it has no value: no value followed by
        // "later" gives "", while the map gives "later".
        EXPECT_EQ(ec2::firstNameTag(record.item()), c.firstName) << c.tags;
    }
}

TEST(UUID, RandomVersion4InUpperCaseText) {
    static const std::regex pattern("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const pelko::UUID uuid = pelko::UUID::random();
        const std::string text = uuid.uuidString();
        EXPECT_TRUE(std::regex_match(text, pattern)) << text;
        // insert().second is false when the text is already in the set, so a repeat fails.
        EXPECT_TRUE(seen.insert(text).second) << "repeated " << text;
    }
    const pelko::UUID a = pelko::UUID::random();
    const pelko::UUID copy = a;
    EXPECT_EQ(a, copy);
    EXPECT_NE(a, pelko::UUID::random());
    EXPECT_EQ(pelko::UUID().uuidString(), "00000000-0000-0000-0000-000000000000");
}
