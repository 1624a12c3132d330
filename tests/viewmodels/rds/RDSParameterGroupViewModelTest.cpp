// RDSParameterGroupViewModel and RDSSubnetGroupViewModel against a fake AWS: loads and access
// denial, their searches, every page of a group's parameters, a late answer for the previous group
// dropped, a failed parameter read in the banner, and a change of account dropping the parameters.

#include "Pelko/viewmodels/rds/RDSParameterGroupViewModel.h"
#include "Pelko/viewmodels/rds/RDSSubnetGroupViewModel.h"

#include "viewmodels/ec2/ResourceViewModelTestSupport.h"
#include "viewmodels/rds/RDSTestSupport.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pelko {
namespace {

using test::ids;
using test::ParameterSpec;
using test::RoutedFakeAws;
using test::waitUntil;

// The rows are built so that the searches below can be told apart: mysql8 is in the first group's
// name and family, but in the second only as MYSQL8 within its description. Only the first group
// has an ARN, which lets a search for ARN text show whether that field is looked at.
const std::vector<test::ParameterGroupSpec> kGroups = {
    {"default.mysql8.0", "mysql8.0", "Default parameter group for mysql8.0",
     "arn:aws:rds:eu-west-1:123456789012:pg:default.mysql8.0"},
    {"orders-params", "postgres16", "Tuned for the MYSQL8 migration"},
    {"reports", "postgres16", "Reporting, availability first"},
};

std::vector<std::string> names(const std::vector<DBParameter>& parameters) {
    std::vector<std::string> result;
    for (const auto& p : parameters) result.push_back(p.parameterName);
    return result;
}

TEST(RDSParameterGroupViewModel, LoadsSearchesAndReportsAccessDenial) {
    RoutedFakeAws aws;
    aws.answer("DescribeDBParameterGroups", 200, test::parameterGroupsXml(kGroups));
    RDSParameterGroupViewModel vm;
    test::loadAndWait(vm);
    EXPECT_EQ(ids(vm.parameterGroups()), (std::vector<std::string>{"default.mysql8.0", "orders-params", "reports"}));

    // Searches ignore case and cover name, family and description: POSTGRES16 finds two groups by
    // family, and avail finds reports through "availability". The ARN prefix finds nothing
    // although the first group has one. A single space matches all three because each description
    // contains one, so the text is not trimmed first.
    const std::vector<std::pair<QString, std::vector<std::string>>> cases = {
        {"", {"default.mysql8.0", "orders-params", "reports"}},
        {"mysql8", {"default.mysql8.0", "orders-params"}},
        {"PROD", {}},
        {"avail", {"reports"}},
        {"POSTGRES16", {"orders-params", "reports"}},
        {"arn:aws:rds", {}},
        {" ", {"default.mysql8.0", "orders-params", "reports"}},
    };
    for (const auto& [search, expected] : cases) {
        vm.setSearchText(search);
        EXPECT_EQ(ids(vm.filteredParameterGroups()), expected) << "search \"" << search.toStdString() << "\"";
    }
    // The search for mysql leaves default.mysql8.0 and orders-params, so reports is hidden;
    // selectedGroup must look in the full list, not in the filtered one.
    vm.setSelectedId("reports");
    vm.setSearchText("mysql");
    EXPECT_NE(vm.selectedGroup(), nullptr) << "a group the search hides stays selected";

    // Equal groups again: nothing redraws.
    QSignalSpy changes(&vm, &ListViewModelBase::itemsChanged);
    test::loadAndWait(vm);
    EXPECT_EQ(changes.count(), 0);

    // A denial empties the list and raises its own flag in place of a message. The selected id
    // outlives the rows, so selectedGroup has to return null when the id matches nothing.
    aws.answer("DescribeDBParameterGroups", 403, test::errorXml("AccessDenied", "no"));
    test::loadAndWait(vm);
    EXPECT_TRUE(vm.parameterGroups().empty());
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_FALSE(vm.errorMessage().has_value());
    EXPECT_EQ(vm.selectedId(), "reports");
    EXPECT_EQ(vm.selectedGroup(), nullptr);
}

TEST(RDSParameterGroupViewModel, ReadsEveryPageOfTheParametersAndFiltersThemByName) {
    RoutedFakeAws aws;
    aws.answer("DescribeDBParameterGroups", 200, test::parameterGroupsXml(kGroups));
    // The fake pages by marker: no marker gives the first page and p2, p2 gives the second and p3,
    // and the last page carries no marker, which ends the read.
    aws.route("DescribeDBParameters", [](const test::RecordedRequest& request) {
        const std::string marker = request.form("Marker");
        if (marker.empty())
            return aws::HttpResponse{200, {}, test::parametersXml({{"autocommit", "1"}, {"innodb_buffer_pool_size", "{DBInstanceClassMemory*3/4}"}}, "p2")};
        // max_connections goes out with no ParameterValue element and with "buffer" in its
        // description; wait_timeout on the last page has "buffer" as its value. Neither may turn
        // up in the name filter below.
        if (marker == "p2")
            return aws::HttpResponse{200, {}, test::parametersXml({{"max_connections", "", "sizes the buffer of each"}, {"Key_Buffer_Size"}}, "p3")};
        return aws::HttpResponse{200, {}, test::parametersXml({{"sort_buffer_size"}, {"wait_timeout", "buffer"}})};
    });
    RDSParameterGroupViewModel vm;
    test::loadAndWait(vm);
    vm.loadParameters("default.mysql8.0");
    // The flag has to be up as soon as loadParameters returns; otherwise the wait on the next line
    // would pass at once and the list would be read before the pages arrive.
    EXPECT_TRUE(vm.isLoadingParameters());
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingParameters(); }));
    EXPECT_EQ(names(vm.parameters().value()), (std::vector<std::string>{"autocommit", "innodb_buffer_pool_size",
                                                                        "max_connections", "Key_Buffer_Size",
                                                                        "sort_buffer_size", "wait_timeout"}));
    const auto sent = aws.requestsOf("DescribeDBParameters");
    // The size is asserted before indexing, as sent[2] would be out of range if a page had been
    // skipped. Comparing the whole first body also shows that the first request has no Marker
    // field.
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].body, "Action=DescribeDBParameters&Version=2014-10-31&DBParameterGroupName=default.mysql8.0");
    EXPECT_EQ(sent[2].form("Marker"), "p3");
    EXPECT_EQ(vm.parameters().value()[2].parameterValue, "");

    // The filter ignores case and looks at names alone: BUFFER finds three, while 1, the value of
    // autocommit, finds none. The leading space in " buffer" counts, since no name contains one.
    const std::vector<std::pair<QString, std::vector<std::string>>> cases = {
        {"BUFFER", {"innodb_buffer_pool_size", "Key_Buffer_Size", "sort_buffer_size"}},
        {"", {"autocommit", "innodb_buffer_pool_size", "max_connections", "Key_Buffer_Size", "sort_buffer_size", "wait_timeout"}},
        {" buffer", {}},
        {"1", {}},
    };
    for (const auto& [search, expected] : cases) {
        vm.setParameterSearchText(search);
        EXPECT_EQ(names(vm.filteredParameters()), expected) << "filter \"" << search.toStdString() << "\"";
    }
}

TEST(RDSParameterGroupViewModel, OnlyTheNewestGroupsParametersLand) {
    RoutedFakeAws aws;
    aws.answer("DescribeDBParameterGroups", 200, test::parameterGroupsXml(kGroups));
    test::Gate gate;
    auto opened = gate.future();
    // The handler blocks on its own copy of the future, so the old group's second page stays
    // unanswered until gate.open(). Requests for reports skip the wait and are answered at once.
    aws.route("DescribeDBParameters", [opened](const test::RecordedRequest& request) {
        const std::string group = request.form("DBParameterGroupName");
        // The first group's last page comes late.
        if (group == "orders-params" && request.form("Marker") == "p2") opened.wait();
        if (group == "orders-params" && request.form("Marker").empty())
            return aws::HttpResponse{200, {}, test::parametersXml({{"old_1"}}, "p2")};
        if (group == "orders-params") return aws::HttpResponse{200, {}, test::parametersXml({{"old_2"}})};
        return aws::HttpResponse{200, {}, test::parametersXml({{"new_1", "on"}})};
    });
    RDSParameterGroupViewModel vm;
    test::loadAndWait(vm);
    vm.loadParameters("orders-params");
    // Two recorded requests mean that page one has been read and the old read now hangs on p2, so
    // the next call really overtakes a read in flight.
    ASSERT_TRUE(waitUntil([&] { return aws.requestsOf("DescribeDBParameters").size() == 2; }));
    vm.loadParameters("reports");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingParameters(); }));
    // The gate opens only after new_1 has landed, and drainAsync lets the late page be handled
    // before the check. Otherwise the test could pass merely because the late answer had not come
    // yet.
    gate.open();
    test::drainAsync();
    EXPECT_EQ(names(vm.parameters().value()), (std::vector<std::string>{"new_1"}));

    // A failed read shows in the banner, whatever the error, and leaves the list empty.
    aws.answer("DescribeDBParameters", 403, test::errorXml("AccessDenied", "not yours"));
    vm.loadParameters("reports");
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoadingParameters(); }));
    EXPECT_TRUE(vm.parameters().value().empty());
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("not yours"));
    // Unlike a denied load of the groups, a denied parameter read leaves the access-denied flag
    // down and puts the service's text in errorMessage.
    EXPECT_FALSE(vm.isAccessDenied());
}

TEST(RDSParameterGroupViewModel, AChangeOfAccountDropsTheParametersAndTheirReadInFlight) {
    RoutedFakeAws aws;
    aws.answer("DescribeDBParameterGroups", 200, test::parameterGroupsXml(kGroups));
    aws.answer("DescribeDBParameters", 200, test::parametersXml({{"autocommit", "1"}}));
    RDSParameterGroupViewModel vm;
    test::loadAndWait(vm);
    vm.setSelectedId("reports");
    vm.setParameterSearchText("auto");
    vm.loadParameters("reports");
    ASSERT_TRUE(waitUntil([&] { return !vm.parameters().value().empty(); }));

    test::Gate gate;
    aws.answerAfter("DescribeDBParameters", gate, 200, test::parametersXml({{"old_account"}}));
    vm.loadParameters("reports");
    // A different profile changes the account. The checks right after it run before the gate opens
    // and without waiting, so load itself must clear the parameters, the loading flag and the
    // selection.
    vm.load("other", "eu-west-1");
    EXPECT_TRUE(vm.parameters().value().empty());
    EXPECT_FALSE(vm.isLoadingParameters());
    EXPECT_TRUE(vm.selectedId().isEmpty());
    gate.open();
    ASSERT_TRUE(waitUntil([&] { return !vm.isLoading(); }));
    test::drainAsync();
    EXPECT_TRUE(vm.parameters().value().empty());
    EXPECT_EQ(vm.parameterSearchText(), "auto") << "the parameter filter is kept across groups";

    // A read before any load fails with the service's own text and sends nothing.
    RDSParameterGroupViewModel fresh;
    const auto before = aws.transport().requestCount();
    fresh.loadParameters("reports");
    ASSERT_TRUE(waitUntil([&] { return !fresh.isLoadingParameters(); }));
    EXPECT_EQ(fresh.errorMessage(), QStringLiteral("RDS service is not configured. Please select a profile and region."));
    EXPECT_EQ(aws.transport().requestCount(), before);
}

TEST(RDSSubnetGroupViewModel, LoadsSearchesNameVpcAndDescriptionOnly) {
    RoutedFakeAws aws;
    aws.answer("DescribeDBSubnetGroups", 200,
               test::subnetGroupsXml({{"main", "vpc-0abc", "Main database subnets", {"subnet-1", "subnet-2"}},
                                      {"reports", "vpc-0ABD", "", {"subnet-3"}},
                                      {"legacy db", "vpc-0abc", "Old, available", {}}}));
    RDSSubnetGroupViewModel vm;
    test::loadAndWait(vm);
    EXPECT_EQ(ids(vm.subnetGroups()), (std::vector<std::string>{"main", "reports", "legacy db"}));
    // VPC-0ABC finds main and legacy db but not reports, whose VPC ends in 0ABD. subnet-1 is a
    // subnet id and Complete is the status subnetGroupsXml gives each group; neither is searched.
    // The space finds main by its description and legacy db by its name.
    const std::vector<std::pair<QString, std::vector<std::string>>> cases = {
        {"VPC-0ABC", {"main", "legacy db"}},
        {"subnet-1", {}},
        {"complete", {}},
        {"avail", {"legacy db"}},
        {" ", {"main", "legacy db"}},
    };
    for (const auto& [search, expected] : cases) {
        vm.setSearchText(search);
        EXPECT_EQ(ids(vm.filteredSubnetGroups()), expected) << "search \"" << search.toStdString() << "\"";
    }

    vm.setSelectedId("reports");
    aws.answer("DescribeDBSubnetGroups", 400, test::errorXml("InvalidParameterValue", "broken"));
    test::loadAndWait(vm);
    EXPECT_TRUE(vm.subnetGroups().empty());
    EXPECT_EQ(vm.errorMessage(), QStringLiteral("broken"));
    EXPECT_EQ(vm.selectedId(), "reports");
    // AccessDeniedException counts as a denial just like the AccessDenied code of the parameter
    // group test, and this load also clears the message left by the 400.
    aws.answer("DescribeDBSubnetGroups", 403, test::errorXml("AccessDeniedException", "no"));
    test::loadAndWait(vm);
    EXPECT_TRUE(vm.isAccessDenied());
    EXPECT_FALSE(vm.errorMessage().has_value());
}

}  // namespace
}  // namespace pelko
