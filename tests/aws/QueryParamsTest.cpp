#include "Pelko/aws/QueryParams.h"

#include <gtest/gtest.h>

using namespace pelko::aws;

namespace {

TEST(QueryParams, EncodesStrictlyInInsertionOrder) {
    QueryParams params{{"Action", "DescribeInstances"}, {"Version", "2016-11-15"}};
    params.add("Filter.1.Name", "tag:Name").add("Filter.1.Value.1", "a b&c=d+e/f~%*");
    EXPECT_EQ(params.encode(),
              "Action=DescribeInstances&Version=2016-11-15&Filter.1.Name=tag%3AName"
              "&Filter.1.Value.1=a%20b%26c%3Dd%2Be%2Ff~%25%2A");
}

TEST(QueryParams, EncodesKeysAndNonAsciiValues) {
    QueryParams params;
    params.add("Tag Key", "\xE1\x88\xB4").add("Empty", "");
    EXPECT_EQ(params.encode(), "Tag%20Key=%E1%88%B4&Empty=");
}

TEST(QueryParams, SortedFormOrdersByEncodedKeyThenEncodedValue) {
    QueryParams params;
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
