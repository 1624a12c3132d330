/*
 * Checks the region list against ids and names written out here: parsing of ids, order,
 * uniqueness, and the handling of ids the list does not hold. The list and the parser are tied
 * together by a round trip through every entry. Adding a region means changing the count of 34 and
 * the partition set as well as the list itself.
 */
#include "Pelko/models/AWSRegion.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using pelko::AWSRegion;

TEST(AWSRegion, FromRawValueMatchesExactlyOrNothing) {
    EXPECT_EQ(AWSRegion::fromRawValue("us-east-1"), AWSRegion::usEast1);
    EXPECT_EQ(AWSRegion::fromRawValue("eu-west-1"), AWSRegion::euWest1);
    // Nothing is trimmed or folded to one case: a space on either side, capitals or an unlisted
    // number each give no region.
    for (const char* text : {"US-EAST-1", " us-east-1", "us-east-1 ", "us-east-9", "", "Us-East-1", "moon-1"})
        EXPECT_EQ(AWSRegion::fromRawValue(text), std::nullopt) << "for \"" << text << "\"";
}

TEST(AWSRegion, AllCasesInMenuOrderAndEveryIdRoundTrips) {
    const auto& all = AWSRegion::allCases();
    // An ASSERT, because front() and back() below must not be called on an empty list.
    ASSERT_EQ(all.size(), 34u);
    EXPECT_EQ(all.front(), AWSRegion::usEast1);
    EXPECT_EQ(all.back(), AWSRegion::saEast1);
    std::set<std::string> ids;
    std::set<std::string> names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        AWSRegion r = all[i];
        // The numeric value of a region is its index in allCases, so usEast1 is 0 and saEast1 is
        // 33. A region inserted in the declaration must go to the same position in the list.
        EXPECT_EQ(static_cast<std::size_t>(r.value()), i) << "allCases out of declaration order at " << i;
        EXPECT_EQ(AWSRegion::fromRawValue(r.rawValue()), r) << r.rawValue();
        EXPECT_EQ(r.id(), r.rawValue());
        ids.insert(std::string(r.rawValue()));
        names.insert(std::string(r.displayName()));
    }
    // A set drops repeats, so 34 regions with two equal ids would leave 33 here.
    EXPECT_EQ(ids.size(), 34u) << "ids must be unique";
    EXPECT_EQ(names.size(), 34u) << "display names must be unique";
}

TEST(AWSRegion, SampledIdsAndDisplayNames) {
    struct Case { AWSRegion region; const char* id; const char* name; };
    const Case cases[] = {
        {AWSRegion::usEast1, "us-east-1", "US East (N. Virginia)"},
        {AWSRegion::usWest1, "us-west-1", "US West (N. California)"},
        {AWSRegion::apSoutheast4, "ap-southeast-4", "Asia Pacific (Melbourne)"},
        {AWSRegion::caWest1, "ca-west-1", "Canada West (Calgary)"},
        {AWSRegion::euSouth2, "eu-south-2", "Europe (Spain)"},
        {AWSRegion::ilCentral1, "il-central-1", "Israel (Tel Aviv)"},
        {AWSRegion::meCentral1, "me-central-1", "Middle East (UAE)"},
        {AWSRegion::saEast1, "sa-east-1", "South America (Sao Paulo)"},
        {AWSRegion::apEast2, "ap-east-2", "Asia Pacific (Taipei)"},
        {AWSRegion::apSoutheast5, "ap-southeast-5", "Asia Pacific (Malaysia)"},
        {AWSRegion::apSoutheast6, "ap-southeast-6", "Asia Pacific (New Zealand)"},
        {AWSRegion::apSoutheast7, "ap-southeast-7", "Asia Pacific (Thailand)"},
        {AWSRegion::mxCentral1, "mx-central-1", "Mexico (Central)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.region.rawValue(), c.id);
        EXPECT_EQ(c.region.displayName(), c.name);
    }
}

TEST(AWSRegion, EqualityByCase) {
    AWSRegion a = AWSRegion::euCentral1;
    // Reading the optional without a check relies on this id being listed; an unlisted one would
    // give nullopt.
    AWSRegion b = *AWSRegion::fromRawValue("eu-central-1");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, AWSRegion(AWSRegion::euCentral2));
    EXPECT_NE(a, AWSRegion(AWSRegion::usEast1));
}

// Comparing whole sets catches both a region missing from the list and one too many. Order plays
// no part, as both sets are sorted. Regions of other partitions, such as China or GovCloud, do not
// belong here.
TEST(AWSRegion, MatchesTheAwsPartitionOfTheEndpointData) {
    // The ids of the aws partition in botocore's endpoint data on a current machine.
    const std::set<std::string> partition{
        "af-south-1", "ap-east-1", "ap-east-2", "ap-northeast-1", "ap-northeast-2", "ap-northeast-3",
        "ap-south-1", "ap-south-2", "ap-southeast-1", "ap-southeast-2", "ap-southeast-3", "ap-southeast-4",
        "ap-southeast-5", "ap-southeast-6", "ap-southeast-7", "ca-central-1", "ca-west-1", "eu-central-1",
        "eu-central-2", "eu-north-1", "eu-south-1", "eu-south-2", "eu-west-1", "eu-west-2", "eu-west-3",
        "il-central-1", "me-central-1", "me-south-1", "mx-central-1", "sa-east-1", "us-east-1", "us-east-2",
        "us-west-1", "us-west-2"};
    std::set<std::string> listed;
    for (const AWSRegion r : AWSRegion::allCases()) listed.insert(std::string(r.rawValue()));
    EXPECT_EQ(listed, partition);
}

TEST(AWSRegion, UnknownIdsAreShownAsThemselvesAndMalformedOnesRefused) {
    EXPECT_EQ(AWSRegion::displayNameForId("eu-west-1"), "Europe (Ireland)");
    // An id without a display name is shown with a note added, so a region typed into a
    // configuration stays readable.
    EXPECT_EQ(AWSRegion::displayNameForId("mars-north-1"), "mars-north-1 (unknown region)");
    // Well-formed is about shape, not about being known: "mars-north-1" passes, and so does
    // "US-WEST-2", although fromRawValue does not accept capitals.
    for (const char* ok : {"mars-north-1", "us-east-1", "x", "US-WEST-2"}) EXPECT_TRUE(AWSRegion::isWellFormedId(ok)) << ok;
    // Refused are the empty text, a hyphen at either end, and a space, dot or slash anywhere.
    for (const char* bad : {"", " us-east-1", "us-east-1 ", "-us", "us-", "us.east", "us/east", "a b"})
        EXPECT_FALSE(AWSRegion::isWellFormedId(bad)) << "\"" << bad << "\"";
    // Every character here is allowed, so it is the length of 64 alone that gets it refused.
    EXPECT_FALSE(AWSRegion::isWellFormedId(std::string(64, 'a')));
}
