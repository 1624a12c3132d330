/*
 * Checks the CSV and JSON exports of instance rows, first through the free functions and then
 * through the view model. fixtureInstances() supplies the rows for both, and tests pick rows by
 * position, so their order and the stored fixture files must change together. The exports are
 * compared byte for byte; the JSON is also parsed back, so that escaping is judged by its result.
 * The last test checks that the view model exports the filtered rows, not its whole list.
 */
#include "Pelko/viewmodels/ec2/EC2InstanceExport.h"

#include "Pelko/aws/DateTime.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "support/FakeTransport.h"

#include <gtest/gtest.h>


#include <nlohmann/json.hpp>

namespace pelko {
namespace {

EC2Instance bare(std::string id, std::string name, std::string type, EC2InstanceState state) {
    EC2Instance i;
    i.instanceId = std::move(id);
    i.name = std::move(name);
    i.instanceType = std::move(type);
    i.state = state;
    return i;
}

// The rows of the fixtures: one with every field, then the quoting cases.
std::vector<EC2Instance> fixtureInstances() {
    EC2Instance full = bare("i-0aaa", "web/1", "t3.micro", EC2InstanceState::running);
    full.publicIP = "54.1.2.3";
    full.privateIP = "10.0.0.1";
    full.vpcId = "vpc-1";
    full.subnetId = "subnet-1";
    full.availabilityZone = "us-east-1a";
    full.platform = "Linux/UNIX";
    full.architecture = "x86_64";
    full.imageId = "ami-1";
    full.keyName = "deploy";
    full.iamInstanceProfile = "web-role";
    full.securityGroups = {{"sg-1", "web"}, {"sg-2", "db"}};
    full.launchTime = aws::parseRfc3339Strict("2024-03-05T14:07:09Z");
    // The quotes and the backslash test JSON escaping; the CSV has no tags column.
    full.tags = {{"Name", "web/1"}, {"env", "prod \"blue\""}, {"path", "a\\b"}};
    full.publicDnsName = "ec2-54-1-2-3.compute-1.amazonaws.com";  // never exported

    // Each name from here on holds a character that forces CSV quoting: comma, quote, line feed,
    // carriage return.
    EC2Instance comma = bare("i-0bbb", "a,b", "t3.small", EC2InstanceState::shuttingDown);
    EC2Instance quote = bare("i-0ccc", "say \"hi\"", "m5.large", EC2InstanceState::stopped);
    quote.securityGroups = {{"sg-9", "x,y"}};
    EC2Instance lineFeed = bare("i-0ddd", "two\nlines", "t2.nano", EC2InstanceState::pending);
    EC2Instance carriageReturn = bare("i-0eee", "cr\rname", "t2.nano", EC2InstanceState::unknown);
    return {full, comma, quote, lineFeed, carriageReturn};
}

TEST(EC2InstanceExport, CSVMatchesTheFixtureByteForByte) {
    const std::string expected = test::fixture("ec2/export-instances.csv");
    const std::string csv = ec2InstancesCSV(fixtureInstances());
    EXPECT_EQ(csv, expected);
    EXPECT_NE(csv.back(), '\n') << "no line feed after the last line";
    EXPECT_EQ(ec2InstancesCSV({}),
              "Name,Instance ID,Instance Type,State,Public IP,Private IP,VPC ID,Subnet ID,Availability Zone,"
              "Platform,Architecture,Image ID,Key Name,IAM Profile,Security Groups,Launch Time")
        << "no instances: the header alone";
}

TEST(EC2InstanceExport, JSONMatchesTheFixtureByteForByte) {
    const auto instances = fixtureInstances();
    // The fixture file holds these two rows alone; rows 3 and 4 are checked below by parsing.
    const auto json = ec2InstancesJSON({instances[0], instances[1]});
    ASSERT_TRUE(json.has_value());
    EXPECT_EQ(*json, test::fixture("ec2/export-instances.json"));

    // Whatever the layout, the document parses back to what was exported.
    const auto all = ec2InstancesJSON(instances);
    ASSERT_TRUE(all.has_value());
    const nlohmann::json parsed = nlohmann::json::parse(*all);
    ASSERT_EQ(parsed.size(), instances.size());
    // A raw line feed inside a JSON string would not parse, so this also shows that it was
    // escaped.
    EXPECT_EQ(parsed[3]["name"], "two\nlines");
    EXPECT_EQ(parsed[4]["name"], "cr\rname");
    EXPECT_EQ(parsed[4]["state"], "Unknown");
    EXPECT_FALSE(parsed[1].contains("publicIP")) << "absent values leave their key out";
    EXPECT_FALSE(parsed[1].contains("launchTime"));
    // An empty list is a valid document, "[]"; nullopt is kept for a refusal.
    EXPECT_EQ(ec2InstancesJSON({}), std::optional<std::string>("[]"));
}

TEST(EC2InstanceExport, JSONOfTextThatIsNotUTF8IsRefused) {
    // The length 4 includes the byte 0xFF, which no UTF-8 text contains. One such name refuses the
    // whole document.
    EC2Instance broken = bare("i-1", std::string("bad\xff", 4), "t3.micro", EC2InstanceState::running);
    EXPECT_FALSE(ec2InstancesJSON({broken}).has_value());
    EC2Instance fine = bare("i-1", "caf\xc3\xa9 \xf0\x9f\x9a\x80", "t3.micro", EC2InstanceState::running);
    const auto json = ec2InstancesJSON({fine});
    ASSERT_TRUE(json.has_value());
    EXPECT_NE(json->find("caf\xc3\xa9 \xf0\x9f\x9a\x80"), std::string::npos) << "UTF-8 is written as it is";
}

TEST(EC2InstanceExport, ViewModelExportsOnlyTheRowsFiltersAndSearchLeave) {
    EC2ViewModel vm;
    vm.setItems(fixtureInstances());
    vm.setFilterState(EC2InstanceState::running);
    // One line feed means two lines, since the last line has none. The count works because the
    // running row has no line feed in its own fields, unlike i-0ddd.
    EXPECT_EQ(vm.exportCSV().count('\n'), 1) << "header and the one running instance";
    // Needed before the search: i-0ccc is stopped, so the running filter would leave nothing to
    // find.
    vm.clearFilters();
    vm.setSearchText("i-0c");
    const auto json = vm.exportJSON();
    ASSERT_TRUE(json.has_value());
    const auto parsed = nlohmann::json::parse(json->toStdString());
    ASSERT_EQ(parsed.size(), 1u);
    EXPECT_EQ(parsed[0]["instanceId"], "i-0ccc");
}

}  // namespace
}  // namespace pelko
