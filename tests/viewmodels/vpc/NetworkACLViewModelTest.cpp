// NetworkACLViewModel against a fake EC2: the recorded pages, the search, and the quiet reload of
// an equal (empty) list.

#include "Pelko/viewmodels/vpc/NetworkACLViewModel.h"

#include "viewmodels/vpc/NetworkTestSupport.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace pelko {
namespace {

using test::AclSpec;
using test::ids;
using test::loadAndWait;
using test::RoutedFakeAws;

TEST(NetworkACLViewModel, LoadsEveryRecordedPageAndSearchesNameIdAndVpc) {
    RoutedFakeAws aws;
    test::answerRecordedPages(aws, "DescribeNetworkAcls");
    NetworkACLViewModel vm;
    loadAndWait(vm);
    EXPECT_EQ(ids(vm.networkACLs()), (std::vector<std::string>{"acl-0aaaaaaaaaaaaaaa1", "acl-0aaaaaaaaaaaaaaa2"}));
    // The token from page one has to come back unchanged in the second request. The fake serves
    // page two for any non-empty token, so the two ids above don't prove this.
    EXPECT_EQ(aws.requestsOf("DescribeNetworkAcls")[1].form("NextToken"), "bmV4dC1wYWdlLXRva2Vu");

    // Replaces the recorded pages. This answer has no token, so the next load ends after one
    // request and holds just these two ACLs.
    aws.answer("DescribeNetworkAcls", 200,
               test::networkAclsXml({
                   {.id = "acl-0a", .vpcId = "vpc-0one", .tags = {{"Name", "Public"}, {"team", "edge"}}},
                   {.id = "acl-0b", .vpcId = "vpc-0two", .isDefault = true},
               }));
    loadAndWait(vm);
    // Matching ignores case and accepts part of a field: vpc-0t is enough for vpc-0two. The Name
    // value Public can be found, while edge, the value of the team tag, finds nothing.
    const std::pair<QString, std::vector<std::string>> cases[] = {
        {"PUBLIC", {"acl-0a"}}, {"ACL-0B", {"acl-0b"}}, {"vpc-0t", {"acl-0b"}},
        {"edge", {}},           {"yes", {}},             {"acl", {"acl-0a", "acl-0b"}},
    };
    for (const auto& [search, found] : cases) {
        vm.setSearchText(search);
        EXPECT_EQ(ids(vm.filteredACLs()), found) << "search \"" << search.toStdString() << "\"";
    }
}

TEST(NetworkACLViewModel, AnEqualListIsStoredSilently) {
    RoutedFakeAws aws;
    aws.answer("DescribeNetworkAcls", 200, test::networkAclsXml({}));
    NetworkACLViewModel vm;
    QSignalSpy changed(&vm, &ListViewModelBase::itemsChanged);
    loadAndWait(vm);
    loadAndWait(vm);
    EXPECT_EQ(changed.count(), 0) << "an empty list replacing an empty one";

    // Without entries, two loads map equal ACLs; with entries, each load's entries are new.
    aws.answer("DescribeNetworkAcls", 200,
               test::networkAclsXml({{.id = "acl-0a", .associations = {{"aclassoc-0a", "subnet-0a"}}}}));
    loadAndWait(vm);
    loadAndWait(vm);
    // The first of the two loads replaces the empty list and notifies; the second maps an ACL
    // equal to the one held, association included, and stays silent.
    EXPECT_EQ(changed.count(), 1);
    aws.answer("DescribeNetworkAcls", 200, test::networkAclsXml({{.id = "acl-0a", .entries = {{.ruleNumber = 100}}}}));
    loadAndWait(vm);
    loadAndWait(vm);
    // Both loads notify, 1 + 2 = 3, although the same XML answered them.
    EXPECT_EQ(changed.count(), 3);
}

}  // namespace
}  // namespace pelko
