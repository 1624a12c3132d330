#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/models/ec2/EC2Mapping.h"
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
        EXPECT_EQ(ec2::firstNameTag(record.item()), c.firstName) << c.tags;
    }
}

TEST(EC2Mapping, ReadsMembersOrTreatsThemAsMissing) {
    const auto record = ec2Record(
        "<count>42</count><negative>-7</negative><padded> 12 </padded><notANumber>12abc</notANumber>"
        "<huge>99999999999999999999</huge><empty></empty><yes>true</yes><no>false</no><shout>TRUE</shout>"
        "<when>2024-05-14T09:21:37.000Z</when><badWhen>yesterday</badWhen>"
        "<ids><item>a</item><item></item><item>c</item></ids>");
    const auto item = record.item();

    EXPECT_EQ(ec2::optionalInt(item, "count"), 42);
    EXPECT_EQ(ec2::optionalInt(item, "negative"), -7);
    EXPECT_EQ(ec2::optionalInt(item, "padded"), 12);
    EXPECT_EQ(ec2::optionalInt(item, "notANumber"), std::nullopt);
    EXPECT_EQ(ec2::optionalInt(item, "huge"), std::nullopt);
    EXPECT_EQ(ec2::optionalInt(item, "empty"), std::nullopt);
    EXPECT_EQ(ec2::optionalInt(item, "missing"), std::nullopt);

    EXPECT_EQ(ec2::optionalBool(item, "yes"), true);
    EXPECT_EQ(ec2::optionalBool(item, "no"), false);
    EXPECT_EQ(ec2::optionalBool(item, "shout"), std::nullopt);
    EXPECT_EQ(ec2::optionalBool(item, "missing"), std::nullopt);

    ASSERT_TRUE(ec2::optionalTime(item, "when").has_value());
    EXPECT_EQ(pelko::aws::formatRfc3339(*ec2::optionalTime(item, "when")), "2024-05-14T09:21:37Z");
    EXPECT_EQ(ec2::optionalTime(item, "badWhen"), std::nullopt);

    EXPECT_EQ(ec2::textOr(item, "empty", "-"), "");  // present but empty stays empty
    EXPECT_EQ(ec2::textOr(item, "missing", "-"), "-");
    EXPECT_EQ(ec2::textItems(item, "ids"), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_TRUE(ec2::textItems(item, "missing").empty());

    // An invalid node reads as missing everywhere.
    const pelko::aws::XmlNode none;
    EXPECT_EQ(ec2::textOr(none, "x", "unknown"), "unknown");
    EXPECT_EQ(ec2::optionalInt(none, "x"), std::nullopt);
    EXPECT_TRUE(ec2::items(none, "x").empty());
    EXPECT_TRUE(ec2::tagMap(none).empty());
}

TEST(EC2Mapping, NumberTextsArePrintfForms) {
    struct Case {
        double value;
        const char* significant4;
        const char* fixed0;
    };
    const Case cases[] = {
        {0.0104, "0.0104", "0"},     {1.0584, "1.058", "1"},      {24.48, "24.48", "24"},
        {0.096, "0.096", "0"},       {7.592, "7.592", "8"},       {17870.4, "1.787e+04", "17870"},
        {0.00001, "1e-05", "0"},     {2.5, "2.5", "2"},           {3.5, "3.5", "4"},
        {100.0, "100", "100"},       {-1.5, "-1.5", "-2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ec2::formatSignificant(c.value, 4), c.significant4) << c.value;
        EXPECT_EQ(ec2::formatFixed(c.value, 0), c.fixed0) << c.value;
    }
    // The same texts as printf in the C locale (the test process never changes its locale) for
    // every price of the table and its monthly figure.
    for (const auto& [type, price] : pelko::EC2Instance::instanceTypePriceList()) {
        char hourly[64];
        char monthly[64];
        std::snprintf(hourly, sizeof hourly, "%.4g", price);
        std::snprintf(monthly, sizeof monthly, "%.0f", price * 730);
        EXPECT_EQ(ec2::formatSignificant(price, 4), hourly) << type;
        EXPECT_EQ(ec2::formatFixed(price * 730, 0), monthly) << type;
    }
    EXPECT_EQ(ec2::formatFixed(80.0, 1), "80.0");
    EXPECT_EQ(ec2::formatInteger(-1), "-1");
    EXPECT_EQ(ec2::formatInteger(65535), "65535");
}

TEST(UUID, RandomVersion4InUpperCaseText) {
    static const std::regex pattern("^[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const pelko::UUID uuid = pelko::UUID::random();
        const std::string text = uuid.uuidString();
        EXPECT_TRUE(std::regex_match(text, pattern)) << text;
        EXPECT_TRUE(seen.insert(text).second) << "repeated " << text;
    }
    const pelko::UUID a = pelko::UUID::random();
    const pelko::UUID copy = a;
    EXPECT_EQ(a, copy);
    EXPECT_NE(a, pelko::UUID::random());
    EXPECT_EQ(pelko::UUID().uuidString(), "00000000-0000-0000-0000-000000000000");
}
