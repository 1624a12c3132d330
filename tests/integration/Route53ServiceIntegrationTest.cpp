// Route53Service over real HTTP against moto: public and private zones, a zone of 700 record sets
// read forward and back by its markers 300 at a time, an upsert and a delete. moto accepts a
// private zone without a VPC (AWS refuses it), so that case checks what was asked, not that AWS
// would grant it.

#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/services/Route53Service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>

namespace pelko::test {
namespace {

class Route53ServiceIntegration : public MotoTest {
protected:
    void SetUp() override {
        MotoTest::SetUp();
        if (HasFatalFailure()) return;
        r53 = Route53Service().configure(kProfile);
    }

    // A zone name no other test of the run uses.
    static std::string uniqueName(const std::string& label) {
        return label + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".example.";
    }

    std::string zoneNamed(const std::string& name) {
        for (const HostedZone& zone : r53->listHostedZones())
            if (zone.name == name) return zone.id;
        return {};
    }

    std::shared_ptr<const Route53Service> r53;
};

TEST_F(Route53ServiceIntegration, CreatesPublicAndPrivateZones) {
    const std::string publicName = uniqueName("public");
    const std::string privateName = uniqueName("private");
    const std::string publicId = r53->createHostedZone(publicName, false, "Shop front");
    const std::string privateId = r53->createHostedZone(privateName, true, std::nullopt);
    EXPECT_TRUE(publicId.starts_with("/hostedzone/")) << publicId;

    const auto zones = r53->listHostedZones();
    auto find = [&](const std::string& id) {
        return std::find_if(zones.begin(), zones.end(), [&](const HostedZone& z) { return z.id == id; });
    };
    ASSERT_NE(find(publicId), zones.end());
    EXPECT_EQ(find(publicId)->name, publicName);
    EXPECT_EQ(find(publicId)->comment, "Shop front");
    EXPECT_FALSE(find(publicId)->isPrivate);
    ASSERT_NE(find(privateId), zones.end());
    EXPECT_TRUE(find(privateId)->isPrivate);
}

TEST_F(Route53ServiceIntegration, PagesSevenHundredRecordSetsForwardAndBack) {
    const std::string zone = uniqueName("paged");
    const std::string id = r53->createHostedZone(zone, false, std::nullopt);
    for (int i = 0; i < 698; ++i) {  // with the zone's own NS and SOA sets: 700
        char label[16];
        std::snprintf(label, sizeof label, "h%03d.", i);
        r53->upsertRecordSet(id, label + zone, "A", 60, {"192.0.2." + std::to_string(i % 250)});
    }

    const RecordSetPage first = r53->listResourceRecordSets(id, 300);
    ASSERT_EQ(first.records.size(), 300u);
    ASSERT_TRUE(first.isTruncated);
    const RecordSetPage second = r53->listResourceRecordSets(id, 300, first.nextRecordName, first.nextRecordType);
    ASSERT_EQ(second.records.size(), 300u);
    ASSERT_TRUE(second.isTruncated);
    const RecordSetPage third = r53->listResourceRecordSets(id, 300, second.nextRecordName, second.nextRecordType);
    EXPECT_EQ(third.records.size(), 100u);
    EXPECT_FALSE(third.isTruncated);
    EXPECT_NE(first.records.front(), second.records.front());

    const RecordSetPage again = r53->listResourceRecordSets(id, 300, first.nextRecordName, first.nextRecordType);
    EXPECT_EQ(again.records, second.records) << "going back to a marker reads the same page";
}

TEST_F(Route53ServiceIntegration, UpsertsAndDeletesARecordSet) {
    const std::string zone = uniqueName("change");
    const std::string id = r53->createHostedZone(zone, false, std::nullopt);
    const std::string name = "www." + zone;
    auto records = [&] {
        std::vector<DNSRecord> out;
        for (const DNSRecord& r : r53->listResourceRecordSets(id, 300).records)
            if (r.name == name) out.push_back(r);
        return out;
    };

    r53->upsertRecordSet(id, name, "A", 300, {"192.0.2.1"});
    r53->upsertRecordSet(id, name, "A", 120, {"192.0.2.1", "192.0.2.2"});
    ASSERT_EQ(records(), (std::vector<DNSRecord>{{name, "A", 120, {"192.0.2.1", "192.0.2.2"}}})) << "an upsert replaces";

    r53->deleteRecordSet(id, name, "A", 120, {"192.0.2.1", "192.0.2.2"});
    EXPECT_TRUE(records().empty());
}

// A new record is a CREATE: a second one of the same name and type is refused, and the set that
// exists stays as it was.
TEST_F(Route53ServiceIntegration, CreatingARecordSetThatExistsIsRefused) {
    const std::string zone = uniqueName("create");
    const std::string id = r53->createHostedZone(zone, false, std::nullopt);
    const std::string name = "www." + zone;
    r53->createRecordSet(id, name, "A", 300, {"192.0.2.1"});
    try {
        r53->createRecordSet(id, name, "A", 300, {"192.0.2.1"});
        FAIL() << "a second CREATE of the set was accepted";
    } catch (const aws::AwsServiceError& e) {
        EXPECT_EQ(e.code(), "InvalidChangeBatch");
        EXPECT_THAT(e.message(), ::testing::HasSubstr("already exists"));
    }
    std::vector<DNSRecord> sets;
    for (const DNSRecord& r : r53->listResourceRecordSets(id, 300).records)
        if (r.name == name) sets.push_back(r);
    EXPECT_EQ(sets, (std::vector<DNSRecord>{{name, "A", 300, {"192.0.2.1"}}}));
}

// Two weighted sets of one name and type and an alias, as the record screens edit and delete them:
// each set read with its members, one edited (delete as read + create, one batch) and one deleted,
// the other left as it was.
TEST_F(Route53ServiceIntegration, OneSetOfAWeightedGroupIsEditedAndDeletedAlone) {
    const std::string zone = uniqueName("weighted");
    const std::string id = r53->createHostedZone(zone, false, std::nullopt);
    const std::string name = "www." + zone;
    DNSRecord blue{name, "A", 60, {"192.0.2.1"}};
    blue.routing = DNSRouting{.setIdentifier = "blue", .weight = 70};
    DNSRecord green{name, "A", 60, {"192.0.2.2"}};
    green.routing = DNSRouting{.setIdentifier = "green", .weight = 30};
    DNSRecord alias{"alias." + zone, "A", std::nullopt, {}};
    alias.aliasTarget = DNSAliasTarget{id.substr(id.rfind('/') + 1), name, false};
    r53->changeRecordSets(id, {{RecordSetChange::Action::create, blue},
                               {RecordSetChange::Action::create, green},
                               {RecordSetChange::Action::create, alias}});
    auto sets = [&] {
        std::map<std::string, DNSRecord> out;
        for (const DNSRecord& r : r53->listResourceRecordSets(id, 300).records)
            if (r.name == name || r.name == alias.name) out.emplace(r.id(), r);
        return out;
    };
    auto read = sets();
    ASSERT_EQ(read.size(), 3u) << "each set is its own row";
    EXPECT_EQ(read.at(blue.id()), blue);
    EXPECT_EQ(read.at(green.id()), green);
    // moto answers an alias with a TTL of 0, which AWS leaves out (and a change never sends).
    EXPECT_EQ(read.at(alias.id()).aliasTarget, alias.aliasTarget) << "the alias target is read";

    DNSRecord edited = read.at(green.id());
    edited.ttl = 120;
    edited.values = {"192.0.2.9"};
    r53->replaceRecordSet(id, read.at(green.id()), edited);
    read = sets();
    ASSERT_EQ(read.size(), 3u) << "no simple set is added beside the group";
    EXPECT_EQ(read.at(green.id()), edited) << "the weight and set identifier stay";
    EXPECT_EQ(read.at(blue.id()), blue);

    r53->deleteRecordSet(id, read.at(blue.id()));
    r53->deleteRecordSet(id, read.at(alias.id()));
    read = sets();
    ASSERT_EQ(read.size(), 1u) << "the green set is not deleted with blue";
    EXPECT_EQ(read.begin()->second, edited);
}

TEST_F(Route53ServiceIntegration, ARefusedChangeReachesTheCallerAsAnAwsError) {
    const std::string id = r53->createHostedZone(uniqueName("refused"), false, std::nullopt);
    EXPECT_THROW(r53->deleteRecordSet(id, "absent." + uniqueName("refused"), "A", 300, {"192.0.2.9"}),
                 aws::AwsServiceError);
}

}  // namespace
}  // namespace pelko::test
