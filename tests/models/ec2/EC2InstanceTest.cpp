/*
 * Checks EC2 instances from XML record to displayed text: field mapping, defaults, state names and
 * the built-in price list. The recorded answer nests instances inside reservations, so a helper
 * flattens it before EC2Instance::from reads each item. State helpers are then tested on their
 * own, including the way back from raw text to state. Price lookups take the instance type as
 * plain text, so an unknown or misspelt type simply has no price.
 */
#include "Pelko/models/ec2/EC2Instance.h"
#include "models/ec2/EC2ModelTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

using pelko::EC2Instance;
using pelko::EC2InstanceState;
using pelko::NamedColor;
using pelko::test::ec2Page;
using pelko::test::ec2Record;
using State = EC2Instance::InstanceState;

namespace {

// Instances sit one level below the page records: each reservation has its own instancesSet, and
// their items are appended in document order. The tests rely on that order when they pick
// instances by index.
std::vector<EC2Instance> recordedInstances() {
    const auto page = ec2Page("models-DescribeInstances.xml", "reservationSet");
    std::vector<EC2Instance> instances;
    for (const auto& reservation : page.records) {
        for (const auto& item : reservation.list("instancesSet", "item")) instances.push_back(EC2Instance::from(item));
    }
    // The values are returned after `page` is destroyed, so each instance must own its data.
    return instances;
}

}  // namespace

TEST(EC2Instance, MapsARecordedInstance) {
    const auto instances = recordedInstances();
    // A mismatch stops the test before `instances[0]` is bound to a reference.
    ASSERT_EQ(instances.size(), 3u);
    const EC2Instance& i = instances[0];
    EXPECT_EQ(i.instanceId, "i-0abcd1234efgh5678");
    EXPECT_EQ(i.id(), "i-0abcd1234efgh5678");
    EXPECT_EQ(i.instanceType, "t3.micro");
    EXPECT_EQ(i.state, State::running);
    EXPECT_EQ(i.publicIP, "54.210.167.204");
    EXPECT_EQ(i.publicDnsName, "ec2-54-210-167-204.compute-1.amazonaws.com");
    EXPECT_EQ(i.privateIP, "10.0.1.25");
    // Guards the dereference of the launch time below.
    ASSERT_TRUE(i.launchTime.has_value());
    EXPECT_EQ(pelko::aws::formatRfc3339(*i.launchTime), "2024-05-14T09:21:37Z");
    EXPECT_EQ(i.availabilityZone, "us-east-1a");
    EXPECT_EQ(i.vpcId, "vpc-0a1b2c3d4e5f67890");
    EXPECT_EQ(i.subnetId, "subnet-0123456789abcdef0");
    EXPECT_EQ(i.platform, "Linux/UNIX");
    EXPECT_EQ(i.architecture, "x86_64");
    EXPECT_EQ(i.imageId, "ami-0c02fb55956c7d316");
    EXPECT_EQ(i.keyName, "deploy-key");
    // The record gives the profile as an ARN; what is stored is its last part.
    EXPECT_EQ(i.iamInstanceProfile, "web-profile");

    // A group without a name shows its id twice; one without an id is left out.
    ASSERT_EQ(i.securityGroups.size(), 2u);
    EXPECT_EQ(i.securityGroups[0].groupId, "sg-0a1b2c3d4e5f67890");
    EXPECT_EQ(i.securityGroups[0].groupName, "web-servers");
    EXPECT_EQ(i.securityGroups[1].groupId, "sg-0fedcba9876543210");
    EXPECT_EQ(i.securityGroups[1].groupName, "sg-0fedcba9876543210");
    EXPECT_EQ(i.securityGroups[1].id(), "sg-0fedcba9876543210");

    // The instance-store device and the EBS device without a volume id are left out; a missing
    // attachment status reads "unknown"; the same volume on two devices gives two identities.
    ASSERT_EQ(i.blockDeviceMappings.size(), 2u);
    EXPECT_EQ(i.blockDeviceMappings[0].deviceName, "/dev/xvda");
    EXPECT_EQ(i.blockDeviceMappings[0].volumeId, "vol-049df61146c4d7901");
    EXPECT_EQ(i.blockDeviceMappings[0].status, "attached");
    // Volume id and device are joined, because the volume id by itself would be the same for both
    // mappings.
    EXPECT_EQ(i.blockDeviceMappings[0].id(), "vol-049df61146c4d7901-/dev/xvda");
    EXPECT_EQ(i.blockDeviceMappings[1].status, "unknown");
    EXPECT_EQ(i.blockDeviceMappings[1].id(), "vol-049df61146c4d7901-/dev/sdb");

    // Tags without key or value are skipped; the later "Name" wins; "name" is another key.
    const pelko::TagMap expectedTags{
        {"Name", "web-1-renamed"}, {"Environment", "production"}, {"name", "lower-case key"}};
    EXPECT_EQ(i.tags, expectedTags);
    EXPECT_EQ(i.name, "web-1-renamed");

    // The three check results stay unset after from(), which leaves "not known" distinct from a
    // real status.
    EXPECT_FALSE(i.systemStatus.has_value());
    EXPECT_FALSE(i.instanceStatus.has_value());
    EXPECT_FALSE(i.attachedEbsStatus.has_value());
}

// Two kinds of default meet here: id and type are replaced by "unknown", while optional members
// stay unset so that a caller can tell they were absent.
TEST(EC2Instance, SparseRecordsTakeTheirDefaults) {
    const auto instances = recordedInstances();
    ASSERT_EQ(instances.size(), 3u);

    // No id, no type, a state without a name, an empty DNS name, an ARN of slashes only.
    const EC2Instance& bare = instances[1];
    EXPECT_EQ(bare.instanceId, "unknown");
    EXPECT_EQ(bare.instanceType, "unknown");
    EXPECT_EQ(bare.state, State::unknown);
    // Received but empty is kept apart from missing: this optional holds "", while publicIP below
    // holds nothing.
    EXPECT_EQ(bare.publicDnsName, std::optional<std::string>(""));  // stored as received
    EXPECT_FALSE(bare.publicIP.has_value());
    EXPECT_FALSE(bare.privateIP.has_value());
    EXPECT_FALSE(bare.launchTime.has_value());
    EXPECT_FALSE(bare.availabilityZone.has_value());
    EXPECT_FALSE(bare.architecture.has_value());  // no "-" put in
    EXPECT_FALSE(bare.platform.has_value());
    // An ARN made of slashes has no non-empty part, so no profile name results.
    EXPECT_FALSE(bare.iamInstanceProfile.has_value());
    EXPECT_TRUE(bare.securityGroups.empty());
    EXPECT_TRUE(bare.blockDeviceMappings.empty());
    EXPECT_TRUE(bare.tags.empty());
    EXPECT_EQ(bare.name, "");
    // The placeholder type "unknown" is not in the price list, so no price is shown for it.
    EXPECT_FALSE(EC2Instance::hourlyPriceText(bare.instanceType).has_value());

    const EC2Instance& stopping = instances[2];
    // The raw text "shutting-down" becomes an enum value whose display name is two capitalised
    // words.
    EXPECT_EQ(stopping.state, State::shuttingDown);
    EXPECT_EQ(pelko::displayName(stopping.state), "Shutting Down");
    EXPECT_EQ(stopping.architecture, "arm64_mac");
    EXPECT_EQ(stopping.platform, "Windows");
    EXPECT_FALSE(stopping.iamInstanceProfile.has_value());  // profile without an ARN
    EXPECT_EQ(EC2Instance::hourlyPriceText(stopping.instanceType), "$0.1008/hr");
}

// The placeholder id is not unique. Code that keys a list or a selection by id() would treat such
// instances as the same one, even when their other fields differ.
TEST(EC2Instance, TwoInstancesWithoutIdShareOneIdentity) {
    const auto a = EC2Instance::from(ec2Record("<instanceType>t3.nano</instanceType>").item());
    const auto b = EC2Instance::from(ec2Record("").item());
    EXPECT_EQ(a.id(), "unknown");
    EXPECT_EQ(a.id(), b.id());
}

TEST(EC2Instance, StateNamesAndInstanceProfiles) {
    struct Case {
        const char* body;
        State state;
        std::optional<std::string> profile;
    };
    // State names must match exactly, so "Running" and a state with a numeric code but no name
    // both give unknown. The profile is the last non-empty part of the ARN: "a//b/" gives "b" and
    // text without a slash is kept whole. An empty ARN yields no profile at all.
    const Case cases[] = {
        {"<instanceState><name>pending</name></instanceState>", State::pending, std::nullopt},
        {"<instanceState><name>running</name></instanceState>", State::running, std::nullopt},
        {"<instanceState><name>shutting-down</name></instanceState>", State::shuttingDown, std::nullopt},
        {"<instanceState><name>stopping</name></instanceState>", State::stopping, std::nullopt},
        {"<instanceState><name>stopped</name></instanceState>", State::stopped, std::nullopt},
        {"<instanceState><name>terminated</name></instanceState>", State::terminated, std::nullopt},
        {"<instanceState><name>hibernating</name></instanceState>", State::unknown, std::nullopt},
        {"<instanceState><name>Running</name></instanceState>", State::unknown, std::nullopt},
        {"<instanceState><code>16</code></instanceState>", State::unknown, std::nullopt},
        {"<iamInstanceProfile><arn>arn:aws:iam::1:instance-profile/web</arn></iamInstanceProfile>", State::unknown,
         "web"},
        {"<iamInstanceProfile><arn>arn:aws:iam::1:instance-profile/a//b/</arn></iamInstanceProfile>", State::unknown,
         "b"},
        {"<iamInstanceProfile><arn>no-slash</arn></iamInstanceProfile>", State::unknown, "no-slash"},
        {"<iamInstanceProfile><arn></arn></iamInstanceProfile>", State::unknown, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto instance = EC2Instance::from(ec2Record(c.body).item());
        // The raw value is streamed so that a failure shows which state came out instead.
        EXPECT_EQ(instance.state, c.state) << c.body << ": got " << pelko::rawValue(instance.state);
        EXPECT_EQ(instance.iamInstanceProfile, c.profile) << c.body;
    }
}

// Runs each state out to its raw text and back again, so the two directions cannot drift apart.
TEST(EC2InstanceState, RawValuesLabelsAndTermination) {
    struct Case {
        State state;
        const char* raw;
        const char* label;
        NamedColor color;
        bool notTerminating;
    };
    // Only shutting-down and terminated count as terminating; stopping and stopped do not, since a
    // stopped instance can be started again. The unknown state also passes as not terminating.
    const Case cases[] = {
        {State::pending, "pending", "Pending", NamedColor::orange, true},
        {State::running, "running", "Running", NamedColor::green, true},
        {State::shuttingDown, "shutting-down", "Shutting Down", NamedColor::orange, false},
        {State::terminated, "terminated", "Terminated", NamedColor::gray, false},
        {State::stopping, "stopping", "Stopping", NamedColor::orange, true},
        {State::stopped, "stopped", "Stopped", NamedColor::red, true},
        {State::unknown, "unknown", "Unknown", NamedColor::gray, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pelko::rawValue(c.state), c.raw);
        EXPECT_EQ(pelko::displayName(c.state), c.label) << c.raw;
        EXPECT_EQ(pelko::color(c.state), c.color) << c.raw;
        EXPECT_EQ(pelko::isNotTerminating(c.state), c.notTerminating) << c.raw;
        // The text "unknown" is itself a valid raw value and returns the unknown state.
        EXPECT_EQ(EC2Instance::stateFromRawValue(c.raw), c.state) << c.raw;
    }
    // Only the exact raw texts make a state.
    for (const char* text : {"Running", "shutting_down", "Shutting-Down", " running", "", "RUNNING"}) {
        EXPECT_FALSE(EC2Instance::stateFromRawValue(text).has_value()) << "'" << text << "' made a state";
    }
}

// The hourly text and the longer one with a monthly estimate come from the same lookup, so a type
// has both or neither.
TEST(EC2InstancePrices, PriceTexts) {
    struct Case {
        const char* type;
        std::optional<std::string> hourly;
        std::optional<std::string> monthly;
    };
    // The estimates fit 730 hours a month, rounded to whole dollars: 0.0104 * 730 is 7.59, shown
    // as 8, and 0.0116 * 730 is 8.47, also 8. The hourly text can be rounded too: for r7i.4xlarge
    // the displayed 1.058 would give 772.34, yet 773 is expected, so the month has to be worked
    // from the stored price and not from the text. Lookup neither trims blanks nor ignores case.
    const Case cases[] = {
        {"t3.micro", "$0.0104/hr", "$0.0104/hr (~$8/mo)"},
        {"t2.micro", "$0.0116/hr", "$0.0116/hr (~$8/mo)"},
        {"t3.nano", "$0.0052/hr", "$0.0052/hr (~$4/mo)"},
        {"t4g.nano", "$0.0042/hr", "$0.0042/hr (~$3/mo)"},
        {"m5.large", "$0.096/hr", "$0.096/hr (~$70/mo)"},
        {"m7i.large", "$0.1008/hr", "$0.1008/hr (~$74/mo)"},
        {"r7i.4xlarge", "$1.058/hr", "$1.058/hr (~$773/mo)"},
        {"p3.8xlarge", "$12.24/hr", "$12.24/hr (~$8935/mo)"},
        {"p3.16xlarge", "$24.48/hr", "$24.48/hr (~$17870/mo)"},
        {"T3.MICRO", std::nullopt, std::nullopt},
        {" t3.micro", std::nullopt, std::nullopt},
        {"t3.micro ", std::nullopt, std::nullopt},
        {"x2iedn.xlarge", std::nullopt, std::nullopt},
        {"unknown", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EC2Instance::hourlyPriceText(c.type), c.hourly) << "type '" << c.type << "'";
        EXPECT_EQ(EC2Instance::priceText(c.type), c.monthly) << "type '" << c.type << "'";
    }
}

// Guards the price list against edits that drop, repeat or reorder a type. A new type needs the
// count and the family table below changed together, and perhaps the cheapest or dearest type.
TEST(EC2InstancePrices, TableHoldsTheCatalogueTypesOnce) {
    const auto& list = EC2Instance::instanceTypePriceList();
    // This also makes the front() calls below valid, as they need a list that is not empty.
    ASSERT_EQ(list.size(), 124u);
    // The set holds views and copies no text, so it depends on the list entries staying alive,
    // which they do for the whole test.
    std::set<std::string_view> keys;
    // Both extremes start from the first entry, so no artificial start value is needed.
    double cheapest = list.front().second;
    double dearest = list.front().second;
    std::string_view cheapestType = list.front().first;
    std::string_view dearestType = list.front().first;
    for (const auto& [type, price] : list) {
        // insert() reports false in `second` when the type was already there, which exposes a
        // duplicate that a lookup by type would hide.
        EXPECT_TRUE(keys.insert(type).second) << "duplicate type " << type;
        EXPECT_GT(price, 0.0) << type;
        // Looking a type up must return the very number listed, so an exact comparison of doubles
        // is right here.
        EXPECT_EQ(EC2Instance::hourlyPrice(type), price) << type;
        // The comma keeps both assignments under the one condition, so price and type move
        // together. The comparison is strict, so the earlier entry would stay on a tie.
        if (price < cheapest) cheapest = price, cheapestType = type;
        if (price > dearest) dearest = price, dearestType = type;
    }
    // The end points are compared by name, so a misplaced decimal point that makes some other type
    // cheapest or dearest shows up here.
    EXPECT_EQ(cheapestType, "t4g.nano");
    EXPECT_EQ(dearestType, "p3.16xlarge");

    // Families and sizes in catalogue order.
    const std::vector<std::pair<std::string, std::vector<std::string>>> families{
        {"t2", {"micro", "small", "medium", "large", "xlarge", "2xlarge"}},
        {"t3", {"nano", "micro", "small", "medium", "large", "xlarge", "2xlarge"}},
        {"t3a", {"nano", "micro", "small", "medium", "large", "xlarge", "2xlarge"}},
        {"t4g", {"nano", "micro", "small", "medium", "large", "xlarge", "2xlarge"}},
        {"m5", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"m5a", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"m6i", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"m6g", {"medium", "large", "xlarge", "2xlarge", "4xlarge"}},
        {"m7i", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"m7g", {"medium", "large", "xlarge", "2xlarge", "4xlarge"}},
        {"c5", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"c5a", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"c6i", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"c6g", {"medium", "large", "xlarge", "2xlarge", "4xlarge"}},
        {"c7i", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"c7g", {"medium", "large", "xlarge", "2xlarge", "4xlarge"}},
        {"r5", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"r5a", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"r6i", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"r6g", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"r7i", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"r7g", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"i3", {"large", "xlarge", "2xlarge", "4xlarge"}},
        {"i3en", {"large", "xlarge", "2xlarge"}},
        {"d3", {"xlarge", "2xlarge", "4xlarge"}},
        {"g4dn", {"xlarge", "2xlarge", "4xlarge", "8xlarge"}},
        {"g5", {"xlarge", "2xlarge", "4xlarge", "8xlarge"}},
        {"p3", {"2xlarge", "8xlarge", "16xlarge"}},
    };
    // Family and size are joined with a dot, so "t2" and "micro" give "t2.micro", the same
    // spelling the lookup expects.
    std::vector<std::string> expected;
    for (const auto& [family, sizes] : families) {
        for (const auto& size : sizes) expected.push_back(family + "." + size);
    }
    std::vector<std::string> actual;
    // The views are copied into strings so that both sides have the same type for the comparison.
    for (const auto& entry : list) actual.emplace_back(entry.first);
    // Comparing whole vectors checks order as well as content, which the set above cannot do.
    EXPECT_EQ(actual, expected);
}
