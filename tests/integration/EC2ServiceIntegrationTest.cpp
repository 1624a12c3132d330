// EC2Service over real HTTP against moto, through a profile whose endpoint_url points there. Each
// test works in a region of its own so that the lists it reads hold only what it made (and what
// moto puts in every region: the default VPC with its subnets, route table, ACL and group).
//
// Not here, because moto does not serve them as AWS does: DeleteKeyPair, which addresses the key by
// KeyPairId (moto reads only KeyName), and DetachVolume with VolumeId alone (moto needs InstanceId).
// Both are tested against recorded answers in the unit tests.

#include "support/MotoServer.h"

#include "Pelko/aws/AwsError.h"
#include "Pelko/services/EC2Service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace pelko::test {
namespace {

using aws::AwsServiceError;
using aws::QueryParams;
using ::testing::Contains;
using ::testing::IsSupersetOf;
using ::testing::Not;

// Drives EC2Service through instances, images, volumes, keys, addresses, security groups and
// networks, each test creating resources and then reading the lists again to see the effect. A
// test first calls configureFor, which binds service_ to its region; the other helpers use that
// pointer and must not run before it. Results are matched by id through idsOf and findById,
// because the lists come in no assumed order and may hold entries the region had from the start.
// Where a call returns no id, the new resource is found by comparing lists or by a property that
// sets it apart.
template <typename T>
std::vector<std::string> idsOf(const std::vector<T>& models) {
    std::vector<std::string> ids;
    for (const auto& m : models) ids.push_back(std::string(m.id()));
    return ids;
}

// Gives a pointer into the vector passed in, or null if no model has the id. The vector must
// outlive the pointer, which is why callers keep a list in a variable before searching it and
// search again after assigning a new list.
template <typename T>
const T* findById(const std::vector<T>& models, const std::string& id) {
    auto it = std::find_if(models.begin(), models.end(), [&](const T& m) { return m.id() == id; });
    return it == models.end() ? nullptr : &*it;
}

class EC2ServiceIntegration : public MotoTest {
protected:
    // One of moto's Amazon Linux images: available, x86_64, root device /dev/xvda.
    static constexpr const char* kAmazonOwner = "137112412989";

    // Must be the first call of a test, since service_ is null until then. The earlier
    // configuration is dropped before the new region is bound.
    void configureFor(const std::string& region) {
        region_ = region;
        unbound_.resetConfiguration();
        service_ = unbound_.configure(kProfile, region);
    }

    // Launches `count` instances of a moto image, named `name`.
    std::vector<std::string> launch(int count, const std::string& name) {
        auto images = service_->describeImagesFiltered({kAmazonOwner}, "al2022-ami-*");
        // Without an image the failure is recorded and an empty list returned. Callers therefore
        // assert the number of ids before they use the first one.
        if (images.empty()) {
            ADD_FAILURE() << "moto offers no al2022 image";
            return {};
        }
        RunInstancesParams params;
        params.imageId = images.front().imageId;
        params.instanceType = "t3.micro";
        // With equal minimum and maximum, EC2 launches the full count or nothing, so a success
        // never yields fewer instances.
        params.minCount = count;
        params.maxCount = count;
        params.nameTag = name;
        return service_->runInstances(params);
    }

    // Fetches the list anew on each call, so the state is current. The result is a copy because
    // the list is local; a missing id records a failure and gives an empty instance, so the test
    // goes on to its own checks.
    EC2Instance instance(const std::string& id) {
        auto all = service_->describeInstances();
        const EC2Instance* found = findById(all, id);
        if (!found) {
            ADD_FAILURE() << "instance " << id << " is not listed";
            return EC2Instance{};
        }
        return *found;
    }

    // Gives an empty id, with a failure recorded, when no VPC of the region is marked as default.
    std::string defaultVpcId() {
        for (const VPC& vpc : service_->describeVpcs()) {
            if (vpc.isDefault) return vpc.vpcId;
        }
        ADD_FAILURE() << "moto's region has no default VPC";
        return {};
    }

    std::string region_;
    EC2Service unbound_;
    std::shared_ptr<const EC2Service> service_;
};

TEST_F(EC2ServiceIntegration, ImageSearchFindsOnlyAvailableX86ImagesNewestFirst) {
    configureFor("ap-south-1");
    auto images = service_->describeImagesFiltered({kAmazonOwner}, "al2022-ami-*");
    ASSERT_FALSE(images.empty());
    for (const AMI& image : images) {
        EXPECT_EQ(image.architecture, "x86_64") << image.imageId;
        EXPECT_TRUE(image.state.is(AMI::AMIState::Case::available)) << image.imageId;
        // Searching backwards from position 0 can only match at the start, so this tests for the
        // prefix.
        EXPECT_EQ(image.name.rfind("al2022-ami-", 0), 0u) << image.name;
    }
    // Compares neighbours only, which is enough for the whole list; images of the same date may
    // follow each other.
    for (size_t i = 1; i < images.size(); ++i) EXPECT_GE(images[i - 1].creationDate, images[i].creationDate);
    // The account owns no image yet: public images are never listed as its own.
    EXPECT_TRUE(service_->describeImages().empty());
}

TEST_F(EC2ServiceIntegration, InstancesRunTagStopStartRebootAndTerminate) {
    configureFor("ap-northeast-2");
    auto images = service_->describeImagesFiltered({kAmazonOwner}, "al2022-ami-*");
    ASSERT_FALSE(images.empty());
    RunInstancesParams params;
    params.imageId = images.front().imageId;
    params.instanceType = "t3.micro";
    params.minCount = 2;
    params.maxCount = 2;
    params.nameTag = "pelko-web";
    params.userData = "#!/bin/sh\necho hello\n";
    params.rootVolumeSize = 20;
    params.rootVolumeType = "gp3";
    // The size and type of the root volume apply to a device name. Taking the name from the image
    // makes them change its root disk; another name would describe an additional one.
    params.rootDeviceName = images.front().rootDeviceName;
    auto ids = service_->runInstances(params);
    ASSERT_EQ(ids.size(), 2u);

    auto listed = service_->describeInstances();
    // A superset is enough, since the test needs its two instances in the list and not an
    // otherwise empty region.
    EXPECT_THAT(idsOf(listed), IsSupersetOf(ids));
    EC2Instance first = instance(ids[0]);
    EXPECT_EQ(first.name, "pelko-web");
    EXPECT_EQ(first.instanceType, "t3.micro");
    EXPECT_EQ(first.state, EC2InstanceState::running);

    // Tags
    service_->createTags({ids[0]}, {{"Env", "test & more"}, {"Name", "renamed"}});
    // Name was replaced and Env added in one call. The ampersand has to survive the encoding of
    // the request and the XML of the answer.
    first = instance(ids[0]);
    EXPECT_EQ(first.name, "renamed");
    EXPECT_EQ(first.tags["Env"], "test & more");
    service_->deleteTags({ids[0]}, {"Name"});
    first = instance(ids[0]);
    // With the Name tag gone the name is empty and not the earlier value, while the Env tag is
    // untouched.
    EXPECT_EQ(first.name, "");
    EXPECT_EQ(first.tags.count("Name"), 0u);
    EXPECT_EQ(first.tags.count("Env"), 1u);

    // Status checks of instances in every state
    auto statuses = service_->describeInstanceStatus();
    ASSERT_EQ(statuses.count(ids[0]), 1u);
    EXPECT_EQ(statuses.count(ids[1]), 1u);

    // Stop, change the type, protect, start, reboot
    service_->stopInstances(ids);
    // Stopping takes time on AWS, so the state on the way is accepted as well as the final one.
    // The same holds for starting and terminating below.
    EXPECT_THAT(instance(ids[0]).state, ::testing::AnyOf(EC2InstanceState::stopping, EC2InstanceState::stopped));
    // EC2 changes the type only of a stopped instance, so this stands between the stop and the
    // start.
    service_->modifyInstanceType(ids[0], "t3.large");
    EXPECT_EQ(instance(ids[0]).instanceType, "t3.large");
    // Read before it is set, so that the later true is known to come from the call in between.
    EXPECT_FALSE(service_->getTerminationProtection(ids[0]));
    service_->setTerminationProtection(ids[0], true);
    EXPECT_TRUE(service_->getTerminationProtection(ids[0]));
    service_->startInstances(ids);
    EXPECT_THAT(instance(ids[0]).state, ::testing::AnyOf(EC2InstanceState::pending, EC2InstanceState::running));
    service_->rebootInstances({ids[1]});

    auto console = service_->getConsoleOutput(ids[1]);
    ASSERT_TRUE(console.has_value());
    EXPECT_FALSE(console->empty());

    // A protected instance cannot be terminated; unprotected it can.
    EXPECT_THROW(service_->terminateInstances({ids[0]}), AwsServiceError);
    // Protection has to be lifted first, or the call for both instances would be refused because
    // of this one.
    service_->setTerminationProtection(ids[0], false);
    service_->terminateInstances(ids);
    EXPECT_THAT(instance(ids[0]).state, ::testing::AnyOf(EC2InstanceState::shuttingDown, EC2InstanceState::terminated));
    EXPECT_THAT(idsOf(service_->describeInstances()), IsSupersetOf(ids)) << "terminated instances stay listed";
}

TEST_F(EC2ServiceIntegration, OwnImagesAreCreatedListedAndDeregistered) {
    configureFor("eu-north-1");
    auto ids = launch(1, "image-source");
    ASSERT_EQ(ids.size(), 1u);
    service_->createImage(ids[0], "pelko-backup", "nightly backup", true);
    service_->createImage(ids[0], "pelko-backup-2", std::nullopt, false);
    auto own = service_->describeImages();
    // An exact count is possible because images owned by the account are made in this region by
    // this test alone.
    ASSERT_EQ(own.size(), 2u);
    const AMI* backup = nullptr;
    for (const AMI& image : own) {
        if (image.name == "pelko-backup") backup = &image;
    }
    ASSERT_NE(backup, nullptr);
    EXPECT_EQ(backup->amiDescription, "nightly backup");
    // The id is copied because it is still needed after the image is gone, independent of the list
    // that backup points into.
    std::string backupId = backup->imageId;
    service_->deregisterImage(backupId);
    EXPECT_THAT(idsOf(service_->describeImages()), Not(Contains(backupId)));
}

TEST_F(EC2ServiceIntegration, VolumesAndSnapshots) {
    configureFor("eu-west-3");
    auto zones = service_->describeAvailabilityZones();
    ASSERT_FALSE(zones.empty());
    // The names come sorted, so front and back below are the first and the last zone of the
    // region.
    EXPECT_TRUE(std::is_sorted(zones.begin(), zones.end()));
    EXPECT_THAT(zones, Contains("eu-west-3a"));

    // Creating a volume is not asked for an id here, so the ids present beforehand are kept and
    // the one that is not among them is the new volume.
    const auto before = idsOf(service_->describeVolumes());
    service_->createVolume(zones.front(), 10, "gp3", 3000, 125, true, std::nullopt);
    auto volumes = service_->describeVolumes();
    std::string volumeId;
    for (const EBSVolume& v : volumes) {
        if (std::find(before.begin(), before.end(), v.volumeId) == before.end()) volumeId = v.volumeId;
    }
    ASSERT_FALSE(volumeId.empty()) << "the new volume is not listed";
    // Needs no null check, since the id was taken from this same list just above.
    const EBSVolume* volume = findById(volumes, volumeId);
    EXPECT_EQ(volume->size, 10);
    EXPECT_EQ(volume->volumeType, "gp3");
    EXPECT_TRUE(volume->encrypted);

    // Attach to an instance of the same zone. (Detaching sends VolumeId alone, as AWS allows; moto
    // fails without InstanceId, so detaching is tested against recorded answers only.)
    auto instanceIds = launch(1, "volume-host");
    ASSERT_EQ(instanceIds.size(), 1u);
    // EC2 attaches a volume only to an instance in the same zone, so the zone is read from the
    // instance after launch. An instance without a zone gives an empty string.
    const std::string instanceZone = instance(instanceIds[0]).availabilityZone.value_or("");
    service_->createVolume(instanceZone, 5, "gp2", std::nullopt, std::nullopt, false, std::nullopt);
    std::string attachable;
    for (const EBSVolume& v : service_->describeVolumes()) {
        // Zone and size identify the volume: 5 sets it apart from the volume of size 10 made
        // earlier, which may be in the same zone.
        if (v.availabilityZone == instanceZone && v.size == 5) attachable = v.volumeId;
    }
    ASSERT_FALSE(attachable.empty());
    service_->attachVolume(attachable, instanceIds[0], "/dev/sdf");
    // The attachment shows only in a new list; the ones read earlier are copies from before the
    // call.
    auto afterAttach = service_->describeVolumes();
    const EBSVolume* attached = findById(afterAttach, attachable);
    ASSERT_NE(attached, nullptr);
    ASSERT_FALSE(attached->attachments.empty());
    EXPECT_EQ(attached->attachments.front().instanceId, instanceIds[0]);
    EXPECT_EQ(attached->attachments.front().device, "/dev/sdf");

    // Snapshot, a volume from it, and clean-up
    const std::string snapshotId = service_->createSnapshot(volumeId, "pelko snapshot");
    ASSERT_FALSE(snapshotId.empty());
    auto snapshots = service_->describeSnapshots();
    const EBSSnapshot* snapshot = findById(snapshots, snapshotId);
    ASSERT_NE(snapshot, nullptr) << "the account's own snapshot is listed";
    EXPECT_EQ(snapshot->volumeId, volumeId);
    EXPECT_EQ(snapshot->snapshotDescription, "pelko snapshot");

    // Counted again at this point, because the launch and the second volume have added to the list
    // since the first count.
    const auto beforeRestore = service_->describeVolumes().size();
    // No size is given, so the volume takes that of the snapshot. Snapshots belong to the region
    // and not to a zone, so the last zone can be used although the source volume is in the first.
    service_->createVolume(zones.back(), std::nullopt, "gp3", std::nullopt, std::nullopt, false, snapshotId);
    EXPECT_EQ(service_->describeVolumes().size(), beforeRestore + 1);

    service_->deleteSnapshot(snapshotId);
    EXPECT_THAT(idsOf(service_->describeSnapshots()), Not(Contains(snapshotId)));
    // This volume was never attached. The one attached above could not be deleted in the same way,
    // as EC2 refuses that for a volume in use.
    service_->deleteVolume(volumeId);
    EXPECT_THAT(idsOf(service_->describeVolumes()), Not(Contains(volumeId)));
}

TEST_F(EC2ServiceIntegration, KeyPairsAreCreatedImportedAndListed) {
    configureFor("ca-central-1");
    // The private key is part of the answer to the creation only; later lists give the id and name
    // but not the key, so it has to be checked here.
    auto [rsaId, rsaMaterial] = service_->createKeyPair("pelko-rsa", "rsa");
    EXPECT_FALSE(rsaId.empty());
    EXPECT_NE(rsaMaterial.find("PRIVATE KEY"), std::string::npos);
    auto [edId, edMaterial] = service_->createKeyPair("pelko-ed", "ed25519");
    EXPECT_FALSE(edId.empty());
    EXPECT_NE(edMaterial.find("PRIVATE KEY"), std::string::npos);

    // An import sends just the public key, so there is no private material to return and only the
    // id comes back.
    const std::string importedId = service_->importKeyPair(
        "pelko-imported",
        "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIMP1KaAiwsdxe1HhliEL0O0gBhhiGwLKIztJN/iUylrS pelko-integration\n");
    EXPECT_FALSE(importedId.empty());

    auto pairs = service_->describeKeyPairs();
    EXPECT_THAT(idsOf(pairs), IsSupersetOf({rsaId, edId, importedId}));
    // Looking up one id and checking its name shows that ids and names are paired correctly, which
    // the superset check cannot tell.
    const KeyPair* ed = findById(pairs, edId);
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->keyName, "pelko-ed");
}

TEST_F(EC2ServiceIntegration, ElasticIPsAreAllocatedAssociatedAndReleased) {
    configureFor("sa-east-1");
    auto instanceIds = launch(1, "eip-host");
    ASSERT_EQ(instanceIds.size(), 1u);
    // Two ids are in play: the allocation id stands for the address and is used to release it, the
    // association id stands for its link to an instance and is used to undo that link.
    const std::string allocationId = service_->allocateAddress();
    ASSERT_FALSE(allocationId.empty());
    const std::string associationId = service_->associateAddress(allocationId, instanceIds[0]);
    ASSERT_FALSE(associationId.empty());

    auto addresses = service_->describeAddresses();
    const ElasticIP* address = findById(addresses, allocationId);
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->instanceId, std::optional<std::string>(instanceIds[0]));
    EXPECT_EQ(address->associationId, std::optional<std::string>(associationId));
    EXPECT_EQ(address->domain, "vpc");

    // The link has to go first, as EC2 does not release an address that is still associated.
    service_->disassociateAddress(associationId);
    // Assigning the new list makes the earlier address pointer invalid, so the entry is searched
    // again below.
    addresses = service_->describeAddresses();
    // AWS drops the member; moto sends it empty.
    EXPECT_EQ(findById(addresses, allocationId)->instanceId.value_or(""), "");
    service_->releaseAddress(allocationId);
    EXPECT_THAT(idsOf(service_->describeAddresses()), Not(Contains(allocationId)));
}

TEST_F(EC2ServiceIntegration, SecurityGroupsAndTheirRules) {
    configureFor("ap-southeast-2");
    // Kept for the end of the test as well, where a group made without a VPC must turn out to be
    // in this one.
    const std::string vpcId = defaultVpcId();
    const std::string groupId = service_->createSecurityGroup("pelko-web", "Web servers", vpcId);
    ASSERT_FALSE(groupId.empty());
    auto groups = service_->describeSecurityGroups();
    const SecurityGroup* group = findById(groups, groupId);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->groupName, "pelko-web");
    EXPECT_EQ(group->vpcId, std::optional<std::string>(vpcId));

    // The from and to ports are equal, so each rule covers one port. The three rules differ in
    // port, which lets the checks below tell them apart.
    service_->authorizeSecurityGroupIngress(groupId, "tcp", 443, 443, "0.0.0.0/0");
    service_->authorizeSecurityGroupIngress(groupId, "tcp", 22, 22, "10.0.0.0/8", "office VPN");
    service_->authorizeSecurityGroupEgress(groupId, "tcp", 5432, 5432, "10.1.0.0/16", "database");

    auto rules = service_->describeSecurityGroupRules(groupId);
    // Captures rules by reference, so after the list is read again further down the same lambda
    // looks at the new rules. It asks for particular rules and not for a count, because EC2 gives
    // a new group an outbound rule of its own.
    auto has = [&](bool egress, std::int64_t port, const std::string& cidr) {
        return std::any_of(rules.begin(), rules.end(), [&](const SecurityGroupRule& r) {
            return r.groupId == groupId && r.isEgress == egress && r.fromPort == port && r.source == cidr;
        });
    };
    for (const SecurityGroupRule& r : rules) EXPECT_EQ(r.groupId, groupId) << "only the group's own rules";
    EXPECT_TRUE(has(false, 443, "0.0.0.0/0"));
    EXPECT_TRUE(has(false, 22, "10.0.0.0/8"));
    EXPECT_TRUE(has(true, 5432, "10.1.0.0/16"));
    // Ignores the source, which is enough because each port occurs once. The text for a missing
    // rule differs from an empty description, so the check of port 443 below cannot pass for a
    // rule that is not there.
    auto descriptionOf = [&](bool egress, std::int64_t port) {
        for (const SecurityGroupRule& r : rules)
            if (r.isEgress == egress && r.fromPort == port) return r.ruleDescription;
        return std::string("<no rule>");
    };
    EXPECT_EQ(descriptionOf(false, 22), "office VPN");
    EXPECT_EQ(descriptionOf(true, 5432), "database");
    EXPECT_EQ(descriptionOf(false, 443), "");

    // The rule is matched by protocol, ports and source; its description is not needed to revoke
    // it.
    service_->revokeSecurityGroupIngress(groupId, "tcp", 22, 22, "10.0.0.0/8");
    service_->revokeSecurityGroupEgress(groupId, "tcp", 5432, 5432, "10.1.0.0/16");
    rules = service_->describeSecurityGroupRules(groupId);
    // The rule for port 443 must remain, which shows that a revoke takes away only what it names.
    EXPECT_TRUE(has(false, 443, "0.0.0.0/0"));
    EXPECT_FALSE(has(false, 22, "10.0.0.0/8"));
    EXPECT_FALSE(has(true, 5432, "10.1.0.0/16"));

    service_->deleteSecurityGroup(groupId);
    EXPECT_THAT(idsOf(service_->describeSecurityGroups()), Not(Contains(groupId)));

    // Without a VPC id the group goes to the region's default VPC.
    const std::string unplaced = service_->createSecurityGroup("pelko-plain", "No VPC chosen", std::nullopt);
    // The new list replaces the one that group points into, so group must not be used from here
    // on.
    groups = service_->describeSecurityGroups();
    ASSERT_NE(findById(groups, unplaced), nullptr);
    EXPECT_EQ(findById(groups, unplaced)->vpcId, std::optional<std::string>(vpcId));
}

TEST_F(EC2ServiceIntegration, EveryNetworkListReadsWhatTheRegionHolds) {
    configureFor("eu-central-2");
    // The resources are made with a plain client, and service_ only reads them. Both must use the
    // same region, or the lists would not contain the new ids.
    auto raw = client(aws::services::ec2(), "eu-central-2");
    // The calls build on each other: the subnet needs the VPC, the NAT gateway needs the subnet
    // and an address, and the endpoint needs the route table. Each id is read from the XML answer
    // before the next call uses it.
    auto created = raw.callQuery("CreateVpc", QueryParams{{"CidrBlock", "10.20.0.0/16"}});
    const std::string vpcId = created.root().child("vpc").childText("vpcId");
    ASSERT_FALSE(vpcId.empty());
    auto subnet = raw.callQuery("CreateSubnet", QueryParams{{"VpcId", vpcId}, {"CidrBlock", "10.20.1.0/24"}});
    const std::string subnetId = subnet.root().child("subnet").childText("subnetId");
    auto igw = raw.callQuery("CreateInternetGateway");
    const std::string igwId = igw.root().child("internetGateway").childText("internetGatewayId");
    // On AWS a public NAT gateway needs a VPC with an internet gateway attached, so this comes
    // before it is created.
    raw.callQuery("AttachInternetGateway", QueryParams{{"InternetGatewayId", igwId}, {"VpcId", vpcId}});
    auto eip = raw.callQuery("AllocateAddress", QueryParams{{"Domain", "vpc"}});
    auto nat = raw.callQuery("CreateNatGateway", QueryParams{{"SubnetId", subnetId},
                                                             {"AllocationId", eip.root().childText("allocationId")}});
    const std::string natId = nat.root().child("natGateway").childText("natGatewayId");
    auto table = raw.callQuery("CreateRouteTable", QueryParams{{"VpcId", vpcId}});
    const std::string tableId = table.root().child("routeTable").childText("routeTableId");
    // An S3 endpoint of the gateway kind works through route tables. The query protocol numbers
    // list members from 1, hence the suffix of the parameter.
    auto endpoint = raw.callQuery("CreateVpcEndpoint", QueryParams{{"VpcId", vpcId},
                                                                   {"ServiceName", "com.amazonaws.eu-central-2.s3"},
                                                                   {"RouteTableId.1", tableId}});
    const std::string endpointId = endpoint.root().child("vpcEndpoint").childText("vpcEndpointId");
    auto eni = raw.callQuery("CreateNetworkInterface", QueryParams{{"SubnetId", subnetId}});
    const std::string eniId = eni.root().child("networkInterface").childText("networkInterfaceId");

    auto vpcs = service_->describeVpcs();
    EXPECT_THAT(idsOf(vpcs), Contains(vpcId));
    EXPECT_TRUE(std::any_of(vpcs.begin(), vpcs.end(), [](const VPC& v) { return v.isDefault; }))
        << "the default VPC is listed too";
    EXPECT_THAT(idsOf(service_->describeSubnets()), Contains(subnetId));
    EXPECT_THAT(idsOf(service_->describeInternetGateways()), Contains(igwId));
    EXPECT_THAT(idsOf(service_->describeNatGateways()), Contains(natId));
    auto tables = service_->describeRouteTables();
    EXPECT_THAT(idsOf(tables), Contains(tableId));
    EXPECT_GE(tables.size(), 3u) << "main route tables of both VPCs and the new one";
    EXPECT_THAT(idsOf(service_->describeVpcEndpoints()), Contains(endpointId));
    auto acls = service_->describeNetworkAcls();
    EXPECT_GE(acls.size(), 2u) << "the default ACLs of both VPCs";
    EXPECT_THAT(idsOf(service_->describeNetworkInterfaces()), Contains(eniId));

    auto byId = service_->describeRouteTablesById({tableId});
    // Equality and not containment: the call must return the requested table and leave out the
    // main tables that the full list also holds.
    EXPECT_EQ(idsOf(byId), std::vector<std::string>{tableId});

    service_->deleteNatGateway(natId);
    // Read after the deletion, as only then can the gateway appear in one of the two states
    // accepted below.
    auto gateways = service_->describeNatGateways();
    const NATGateway* deleted = findById(gateways, natId);
    ASSERT_NE(deleted, nullptr) << "a deleted NAT gateway that the service still reports is listed";
    EXPECT_THAT(deleted->state, ::testing::AnyOf("deleting", "deleted"));
}

TEST_F(EC2ServiceIntegration, AnUnknownResourceIsTheAwsErrorUnchanged) {
    configureFor("us-west-1");
    try {
        service_->deleteVolume("vol-00000000000000000");
        // FAIL leaves the test at once; it is reached only if the deletion returns without an
        // exception.
        FAIL() << "deleting an unknown volume should fail";
    } catch (const AwsServiceError& e) {
        // The id is well formed but belongs to no volume, so the expected error is about a missing
        // volume and not about a malformed id.
        EXPECT_EQ(e.code(), "InvalidVolume.NotFound");
    }
}

}  // namespace
}  // namespace pelko::test
