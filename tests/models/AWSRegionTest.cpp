#include "Pelko/models/AWSRegion.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using pelko::AWSRegion;

TEST(AWSRegion, FromRawValueMatchesExactlyOrNothing) {
    EXPECT_EQ(AWSRegion::fromRawValue("us-east-1"), AWSRegion::usEast1);
    EXPECT_EQ(AWSRegion::fromRawValue("eu-west-1"), AWSRegion::euWest1);
    for (const char* text : {"US-EAST-1", " us-east-1", "us-east-1 ", "us-east-9", "", "Us-East-1", "moon-1"})
        EXPECT_EQ(AWSRegion::fromRawValue(text), std::nullopt) << "for \"" << text << "\"";
}

TEST(AWSRegion, AllCasesInMenuOrderAndEveryIdRoundTrips) {
    const auto& all = AWSRegion::allCases();
    ASSERT_EQ(all.size(), 29u);
    EXPECT_EQ(all.front(), AWSRegion::usEast1);
    EXPECT_EQ(all.back(), AWSRegion::saEast1);
    std::set<std::string> ids;
    std::set<std::string> names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        AWSRegion r = all[i];
        EXPECT_EQ(static_cast<std::size_t>(r.value()), i) << "allCases out of declaration order at " << i;
        EXPECT_EQ(AWSRegion::fromRawValue(r.rawValue()), r) << r.rawValue();
        EXPECT_EQ(r.id(), r.rawValue());
        ids.insert(std::string(r.rawValue()));
        names.insert(std::string(r.displayName()));
    }
    EXPECT_EQ(ids.size(), 29u) << "ids must be unique";
    EXPECT_EQ(names.size(), 29u) << "display names must be unique";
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.region.rawValue(), c.id);
        EXPECT_EQ(c.region.displayName(), c.name);
    }
}

TEST(AWSRegion, EqualityByCase) {
    AWSRegion a = AWSRegion::euCentral1;
    AWSRegion b = *AWSRegion::fromRawValue("eu-central-1");
    EXPECT_EQ(a, b);
    EXPECT_NE(a, AWSRegion(AWSRegion::euCentral2));
    EXPECT_NE(a, AWSRegion(AWSRegion::usEast1));
}
