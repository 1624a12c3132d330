/*
 * These tests fix the exact text that request parameters turn into for the AWS query-style
 * protocols. Pairs collect in a QueryParams, which encodes them in insertion order or sorted. A
 * QueryWriter sits on top, holding a key prefix and a protocol, and adds its pairs to the
 * QueryParams it was built on, so the result is read from the params and not from the writer.
 * Expected strings are compared whole, so order, numbering and escaping are checked together.
 */
#include "Pelko/aws/QueryParams.h"

#include <gtest/gtest.h>

using namespace pelko::aws;

namespace {

TEST(QueryParams, EncodesStrictlyInInsertionOrder) {
    QueryParams params{{"Action", "DescribeInstances"}, {"Version", "2016-11-15"}};
    // A space becomes %20 and a literal plus becomes %2B, so neither can be taken for the other.
    // The tilde and the dots in keys stay as they are, while the asterisk is escaped.
    params.add("Filter.1.Name", "tag:Name").add("Filter.1.Value.1", "a b&c=d+e/f~%*");
    EXPECT_EQ(params.encode(),
              "Action=DescribeInstances&Version=2016-11-15&Filter.1.Name=tag%3AName"
              "&Filter.1.Value.1=a%20b%26c%3Dd%2Be%2Ff~%25%2A");
}

TEST(QueryParams, EncodesKeysAndNonAsciiValues) {
    QueryParams params;
    // The value is one character of three UTF-8 bytes, and each byte is escaped by itself in
    // upper-case hex. An empty value still writes its key and the equals sign.
    params.add("Tag Key", "\xE1\x88\xB4").add("Empty", "");
    EXPECT_EQ(params.encode(), "Tag%20Key=%E1%88%B4&Empty=");
}

TEST(QueryParams, SortedFormOrdersByEncodedKeyThenEncodedValue) {
    QueryParams params;
    // The escape's percent sign is byte 0x25, below "1" at 0x31, while a raw "=" is 0x3D. Sorting
    // before encoding would therefore put "a1" ahead of "a=" and fail here.
    params.add("b", "2").add("a1", "x").add("a=", "y").add("B", "1").add("b", "1").add("Filter.10", "t").add(
        "Filter.2", "u");
    // Encoded "a%3D" sorts before "a1" although "=" comes after "1"; upper case before lower case;
    // equal keys by value; "Filter.10" before "Filter.2" (plain byte order, as SigV4 wants).
    EXPECT_EQ(params.encodeSorted(), "B=1&Filter.10=t&Filter.2=u&a%3D=y&a1=x&b=1&b=2");
    // The insertion-order form is untouched by sorting.
    EXPECT_EQ(params.encode(), "b=2&a1=x&a%3D=y&B=1&b=1&Filter.10=t&Filter.2=u");
}

TEST(QueryParams, AddListNumbersFromOne) {
    QueryParams params;
    // The caller supplies ".member" as part of the name, and addList appends just a dot and the
    // number. Three, one and zero values make four items, so the empty list leaves no trace at
    // this level.
    params.addList("InstanceId", {"i-1", "i-2", "i-3"}).addList("Names.member", {"x y"}).addList("None", {});
    ASSERT_EQ(params.items().size(), 4u);
    EXPECT_EQ(params.encode(), "InstanceId.1=i-1&InstanceId.2=i-2&InstanceId.3=i-3&Names.member.1=x%20y");
}

TEST(QueryParams, EmptyParamsEncodeToNothing) {
    QueryParams params;
    EXPECT_TRUE(params.empty());
    EXPECT_EQ(params.encode(), "");
    EXPECT_EQ(params.encodeSorted(), "");
}

}  // namespace

namespace {

struct Dimension {
    std::string name;
    std::string value;
};

// Writes the same request members in a protocol's style.
std::string written(pelko::aws::Protocol protocol, const std::vector<Dimension>& dimensions,
                    const std::vector<std::string>& statistics) {
    using pelko::aws::QueryWriter;
    QueryParams params;
    // The writer puts its pairs into params, so params has to outlive it.
    QueryWriter request(params, protocol);
    request.add("Namespace", "AWS/EC2");
    // The callback gets a writer already placed at the element. For the first one under the query
    // protocol, adding "Name" yields the key "Dimensions.member.1.Name".
    request.addList("Dimensions", dimensions, [](QueryWriter& dimension, const Dimension& d) {
        dimension.add("Name", d.name).add("Value", d.value);
    });
    // Plain strings need no callback: the value goes straight onto the numbered key, such as
    // "Statistics.member.1".
    request.addList("Statistics", statistics);
    return params.encode();
}

}  // namespace

TEST(QueryWriter, ListsByProtocolWithTheEmptyListRule) {
    using pelko::aws::Protocol;
    struct Case {
        Protocol protocol;
        std::vector<Dimension> dimensions;
        std::vector<std::string> statistics;
        const char* expected;
    };
    const Case cases[] = {
        {Protocol::query, {{"InstanceId", "i-1"}, {"Az", "a b"}}, {"Average", "Maximum"},
         "Namespace=AWS%2FEC2&Dimensions.member.1.Name=InstanceId&Dimensions.member.1.Value=i-1"
         "&Dimensions.member.2.Name=Az&Dimensions.member.2.Value=a%20b"
         "&Statistics.member.1=Average&Statistics.member.2=Maximum"},
        // The query protocol sends an empty list as its bare name ...
        {Protocol::query, {}, {}, "Namespace=AWS%2FEC2&Dimensions=&Statistics="},
        {Protocol::ec2, {{"InstanceId", "i-1"}}, {"Average"},
         "Namespace=AWS%2FEC2&Dimensions.1.Name=InstanceId&Dimensions.1.Value=i-1&Statistics.1=Average"},
        // ... and ec2 leaves it out.
        {Protocol::ec2, {}, {}, "Namespace=AWS%2FEC2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.protocol, c.dimensions, c.statistics), c.expected);
    }
}

TEST(QueryWriter, NestedStructuresListMembersAndMaps) {
    using pelko::aws::Protocol;
    using pelko::aws::QueryWriter;
    QueryParams ec2;
    // The writer built here is a temporary that ends with this statement, yet mapping is used
    // afterwards. A child writer must therefore not depend on its parent still existing.
    QueryWriter mapping = QueryWriter(ec2, Protocol::ec2).listMember("BlockDeviceMapping", 1);
    mapping.add("DeviceName", "/dev/xvda");
    mapping.member("Ebs").add("VolumeSize", "20");
    // The caller chooses the number, and it is written as given: 2 appears although no element 1
    // was added.
    QueryWriter(ec2, Protocol::ec2).listMember("TagSpecification", 2).listMember("Tag", 1).add("Key", "Name");
    EXPECT_EQ(ec2.encode(),
              "BlockDeviceMapping.1.DeviceName=%2Fdev%2Fxvda&BlockDeviceMapping.1.Ebs.VolumeSize=20"
              "&TagSpecification.2.Tag.1.Key=Name");

    QueryParams query;
    // addMap hands back a writer at the request's level, so the next key starts with "Tags" and
    // not with "Attributes". The two map keys are already in alphabetical order, so this case
    // holds whether a map is sent sorted or as given.
    QueryWriter(query, Protocol::query)
        .addMap("Attributes", {{"DelaySeconds", "5"}, {"Policy", "{}"}})
        .listMember("Tags", 1)
        .add("Key", "env");
    EXPECT_EQ(query.encode(),
              "Attributes.entry.1.key=DelaySeconds&Attributes.entry.1.value=5"
              "&Attributes.entry.2.key=Policy&Attributes.entry.2.value=%7B%7D&Tags.member.1.Key=env");
}

TEST(QueryWriter, ListsWhoseModelNamesTheirMembers) {
    using pelko::aws::Protocol;
    using pelko::aws::QueryWriter;
    using Tag = std::pair<std::string, std::string>;
    // This lambda hides the function of the same name above, and puts both kinds of named list,
    // structures and plain strings, through one chain.
    const auto written = [](Protocol protocol, const std::vector<Tag>& tags, const std::vector<std::string>& ids) {
        QueryParams params;
        QueryWriter(params, protocol)
            .addNamedList("Tags", "Tag", tags, [](QueryWriter& tag, const Tag& t) { tag.add("Key", t.first).add("Value", t.second); })
            .addNamedList("VpcSecurityGroupIds", "VpcSecurityGroupId", ids);
        return params.encode();
    };
    EXPECT_EQ(written(Protocol::query, {{"env", "prod"}}, {"sg-1", "sg-2"}),
              "Tags.Tag.1.Key=env&Tags.Tag.1.Value=prod"
              "&VpcSecurityGroupIds.VpcSecurityGroupId.1=sg-1&VpcSecurityGroupIds.VpcSecurityGroupId.2=sg-2");
    // The empty-list rule is the same as for member lists; ec2 numbers its lists without a name.
    EXPECT_EQ(written(Protocol::query, {}, {}), "Tags=&VpcSecurityGroupIds=");
    // The same call drops "Tag" from the key under ec2, giving "Tags.1.Key" where query gives
    // "Tags.Tag.1.Key".
    EXPECT_EQ(written(Protocol::ec2, {{"env", "prod"}}, {"sg-1"}),
              "Tags.1.Key=env&Tags.1.Value=prod&VpcSecurityGroupIds.1=sg-1");
}
