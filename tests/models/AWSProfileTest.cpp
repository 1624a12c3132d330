/*
 * Pins down when credential kinds, SSO configurations and profiles count as equal, using values
 * built in memory with no AWS call. Most checks start from one base value, change a single field
 * in a copy and expect the two to differ, so a field left out of a comparison shows up by itself.
 * Absent and empty text are kept apart throughout.
 */
#include "Pelko/models/AWSProfile.h"
#include "Pelko/models/AWSRegion.h"
#include "support/Equality.h"

#include <gtest/gtest.h>

using pelko::AWSCredentialKind;
using pelko::AWSProfile;
using pelko::AWSRegion;
using pelko::AWSSSOConfiguration;

TEST(AWSCredentialKind, EqualityComparesCaseAndPayload) {
    using K = AWSCredentialKind;
    EXPECT_EQ(K::assumeRole(std::nullopt), K::assumeRole(std::nullopt));
    // No source and an empty source are different values; treating nullopt as "" would merge them.
    EXPECT_NE(K::assumeRole(std::nullopt), K::assumeRole(std::string()));
    EXPECT_EQ(K::assumeRole("base"), K::assumeRole("base"));
    EXPECT_NE(K::assumeRole("base"), K::assumeRole("Base"));
    EXPECT_NE(K::sso("one"), K::sso("two"));
    EXPECT_EQ(K::sso("one"), K::sso("one"));
    // An empty session name does not turn the sso case into the legacy one: the case is compared
    // as well as the payload.
    EXPECT_NE(K::sso(""), K::ssoLegacy());
    EXPECT_EQ(K(), K::unknown());
    EXPECT_NE(K::process(), K::webIdentity());

    EXPECT_EQ(K::staticKeys(), K::staticKeys());
    pelko::test::expectPairwiseDistinct<K>(
        {K::assumeRole(std::nullopt), K::assumeRole(std::string()), K::sso("a"), K::sso("b"), K::staticKeys()});
}

TEST(AWSCredentialKind, AccessorsGiveThePayloadOfTheirOwnCaseOnly) {
    EXPECT_EQ(AWSCredentialKind::sso("corp").sessionName(), "corp");
    EXPECT_EQ(AWSCredentialKind::assumeRole("Ec2InstanceMetadata").source(), "Ec2InstanceMetadata");
    // Asked of the wrong case, sessionName gives an empty string while source gives nullopt. An
    // empty session name therefore does not tell which case it is; use is() for that.
    EXPECT_EQ(AWSCredentialKind::assumeRole("x").sessionName(), "");
    EXPECT_EQ(AWSCredentialKind::sso("x").source(), std::nullopt);
    EXPECT_TRUE(AWSCredentialKind::process().is(AWSCredentialKind::Kind::process));
}

TEST(AWSProfile, EqualityUsesAllFieldsButIdIsTheName) {
    AWSSSOConfiguration sso{"corp", "https://corp.awsapps.com/start", "eu-west-1", "111122223333", "Admin"};
    AWSProfile a{"dev", "eu-west-1", AWSCredentialKind::sso("corp"), sso};
    AWSProfile b = a;
    EXPECT_EQ(a, b);

    AWSProfile otherRegion = a;
    otherRegion.region = "eu-west-2";
    EXPECT_NE(a, otherRegion);
    // Two profiles can share an id and still be unequal, so an equal id does not mean that nothing
    // changed.
    EXPECT_EQ(a.id(), otherRegion.id());

    AWSProfile noRegion = a;
    noRegion.region = std::nullopt;
    AWSProfile emptyRegion = a;
    emptyRegion.region = std::string();
    EXPECT_NE(noRegion, emptyRegion);

    AWSProfile otherRole = a;
    // The copy has an SSO configuration of its own, so this write leaves the one in a as it was.
    otherRole.sso->roleName = "ReadOnly";
    EXPECT_NE(a, otherRole);

    AWSProfile noSSO = a;
    noSSO.sso = std::nullopt;
    EXPECT_NE(a, noSSO);

    pelko::test::expectPairwiseDistinct<AWSProfile>({a, otherRegion, noRegion, emptyRegion, otherRole, noSSO});
}

// A profile holds its region as text and accepts an id that AWSRegion does not list; only the
// conversion by fromRawValue yields nothing.
TEST(AWSProfile, RegionTextWithoutCaseIsKeptAsIs) {
    AWSProfile p{"odd", "mars-north-1", AWSCredentialKind::staticKeys(), std::nullopt};
    EXPECT_EQ(p.region, "mars-north-1");
    EXPECT_EQ(AWSRegion::fromRawValue(*p.region), std::nullopt);
}

TEST(AWSSSOConfiguration, EqualityComparesAllFiveFields) {
    AWSSSOConfiguration base{std::nullopt, "https://x/start", "us-east-1", std::nullopt, std::nullopt};
    // Each call works on a fresh copy of base, so the changes do not add up and every comparison
    // below tests one field.
    auto changed = [&](auto mutate) {
        AWSSSOConfiguration c = base;
        mutate(c);
        return c;
    };
    EXPECT_EQ(base, changed([](auto&) {}));
    EXPECT_NE(base, changed([](auto& c) { c.sessionName = ""; }));
    // The URL is compared as plain text: a trailing slash alone makes a different configuration.
    EXPECT_NE(base, changed([](auto& c) { c.startUrl = "https://x/start/"; }));
    EXPECT_NE(base, changed([](auto& c) { c.ssoRegion = "us-east-2"; }));
    EXPECT_NE(base, changed([](auto& c) { c.accountId = "1"; }));
    EXPECT_NE(base, changed([](auto& c) { c.roleName = ""; }));
}
