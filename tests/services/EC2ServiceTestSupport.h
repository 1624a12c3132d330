/*
 * Pairs calls on an EC2Service with the ordered form fields they must put on the wire, so that a
 * test can loop over one table instead of spelling out each request. A test derives from the
 * fixture, calls configure() to fill bound_, gives the fake transport an answer, runs a case's
 * call and compares the recorded request, reduced by memberParams(), with the case's params.
 * emptyEc2Answer() derives its answer from the request itself, so one responder serves all cases.
 * The transport and bound_ are the state that the steps share, which is why configure() has to
 * come before a call through bound_.
 */
#pragma once
// Shared setup of the EC2Service tests: a temporary HOME with the profile "test", a fake transport
// behind every client the service builds, and the table of every operation with the exact request
// it must send.

#include "Pelko/services/EC2Service.h"
#include "support/FakeTransport.h"
#include "support/ProfileServiceTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pelko::test {

using FormParams = std::vector<std::pair<std::string, std::string>>;

// An empty but well-formed answer of the ec2 protocol for any action.
inline aws::HttpResponse emptyEc2Answer(const RecordedRequest& request) {
    // The answer's root element is named after the action that was asked for, so the caller need
    // not know which operation is running: a request with Action=DescribeVpcs gets
    // DescribeVpcsResponse.
    const std::string action = request.form("Action");
    // Status 200 with no headers and a self-closed root element. The operations therefore meet an
    // answer in which all members are absent, lists as well as single values.
    return aws::HttpResponse{200, {}, "<" + action + "Response xmlns=\"http://ec2.amazonaws.com/doc/2016-11-15/\"/>"};
}

// The form fields of a request other than Action and Version, in the order sent.
inline FormParams memberParams(const RecordedRequest& request) {
    // A vector of pairs rather than a map keeps the order of the fields and any repeated key, so a
    // comparison with OperationCase::params also fails on a wrong order or a field sent twice.
    FormParams out;
    // The non-const reference lets the strings be moved out of the decoded list rather than
    // copied. The recorded request stays as it was, because decodeForm() only gets to read its
    // body.
    for (auto& [key, value] : decodeForm(request.body)) {
        // Just these two names are dropped. A ClientToken stays in the result, so for a case with
        // clientToken set it has to be taken out before the rest is compared with params.
        if (key != "Action" && key != "Version") out.emplace_back(std::move(key), std::move(value));
    }
    return out;
}

// Fixture for tests that talk to an EC2Service through the fake transport. SetUp() only writes the
// profile; nothing is bound until the test calls configure(), which leaves room for tests of the
// unconfigured state.
class EC2ServiceTestBase : public ProfileServiceTest<EC2Service> {
protected:
    void SetUp() override {
        // GoogleTest calls just the most derived SetUp(), so the base version has to be called by
        // hand. It goes first because the profile is written on top of what it prepares.
        ProfileServiceTest::SetUp();
        // The region matches the default argument of configure(), so a test that names no region
        // works in the profile's own one.
        writeProfile("test", "AKIDEC2TEST", "us-east-1", "secret");
    }

    // Binds the service to the profile from SetUp() and keeps the result in bound_ for the test's
    // calls. A second call replaces bound_, for example to go on in another region.
    void configure(const std::string& region = "us-east-1") { bound_ = service_.configure("test", region); }
    // Hands the transport a 200 answer whose body is the named file under ec2/. It has to run
    // before the operation that is to receive the answer.
    void respondFixture(const std::string& name) { transport_->respond(200, fixture("ec2/" + name)); }
};

// One operation with the request it must send. `clientToken`: the request also carries a fresh
// ClientToken (not part of `params`, whose order is the order sent).
struct OperationCase {
    // Tells cases apart in failure output, which the action cannot do: four cases share
    // RunInstances. It is free text with spaces and quotes, so it cannot serve unchanged as a
    // GoogleTest parameter name, which allows only letters, digits and underscores.
    std::string name;
    // Runs the operation and drops its result, since the case is about the request alone. The
    // service comes in as an argument, so the table can be built before a service is configured.
    std::function<void(const EC2Service&)> call;
    // The expected Action field, held apart from params because memberParams() leaves it out. It
    // need not resemble the method name: modifyInstanceType and setTerminationProtection both send
    // ModifyInstanceAttribute.
    std::string action;
    // Decoded values in sending order. List members are numbered from 1, as in SecurityGroupId.1
    // and SecurityGroupId.2, and numbers and booleans appear as text such as "30" and "true". An
    // empty list means that no field besides Action and Version may be sent.
    FormParams params;
    // Set for the RunInstances and CreateVolume cases. The token is new for each request, so its
    // value cannot stand in the table; a test can check no more than its presence and form. Being
    // last with a default, the member can be left out of the other rows.
    bool clientToken = false;
};

// Builds the whole table anew on each call, so a caller owns its copy. The lambdas outlive this
// function inside the returned vector, so they must capture the locals below by value; a capture
// by reference would dangle. They must also be copyable, both for std::function and because a
// vector copies its elements out of a braced list.
inline std::vector<OperationCase> allOperationCases() {
    using Tags = std::vector<EC2Service::TagPair>;
    // Two ids show the numbering of list members: the first must go out as InstanceId.1 and the
    // second as InstanceId.2. Start, stop and terminate share them.
    const std::vector<std::string> twoInstances{"i-00000000000000001", "i-00000000000000002"};

    // Sets all the optional fields the table knows, so its case fixes the position of each one in
    // the request, from ImageId to the block device mapping at the end.
    RunInstancesParams full;
    full.imageId = "ami-0abcdef1234567890";
    full.instanceType = "t3.micro";
    full.keyName = "deploy";
    // The vector type is spelled out here and for the empty list below, so the field clearly holds
    // a list, even when that list has no elements.
    full.securityGroupIds = std::vector<std::string>{"sg-1", "sg-2"};
    full.subnetId = "subnet-1";
    // The two counts differ, so a request that swapped them or sent one value twice would not
    // match "1" and "3".
    full.minCount = 1;
    full.maxCount = 3;
    // The space, ampersand, equals sign and plus all have a meaning of their own in a form body.
    // If one went out unescaped, decoding would give another value or an extra field, and the case
    // would fail.
    full.nameTag = "web & db = 1+1";
    // Plain text with line breaks and a non-ASCII letter. EC2 takes user data in Base64, so the
    // table expects the encoded form, which depends on the exact UTF-8 bytes of this literal and
    // therefore on the encoding of this source file.
    full.userData = "#!/bin/bash\necho héllo\n";
    full.rootVolumeSize = 30;
    full.rootVolumeType = "gp3";
    full.rootVolumeEncrypted = true;
    // Deliberately not /dev/xvda, the name expected where no usable device name is given, so the
    // case proves that a given name is passed through.
    full.rootDeviceName = "/dev/sda1";

    // The smallest request. Its expected fields are just the image, the type and the two counts,
    // without even a block device mapping, because no root volume field is set.
    RunInstancesParams bare;
    bare.imageId = "ami-1";
    // An instance type outside the usual names must reach the request unchanged rather than be
    // rejected or replaced.
    bare.instanceType = "x9.custom-type";
    bare.minCount = 2;
    bare.maxCount = 2;
    // Set but empty, as are the user data and the security groups below. All three must count as
    // not given: the expected request has no TagSpecification, UserData or SecurityGroupId field.
    // createTags differs, as there an empty value is sent as Tag.2.Value.
    bare.nameTag = "";
    bare.userData = "";
    bare.securityGroupIds = std::vector<std::string>{};

    // Copied from bare, as is sizeAndType, so each differs from it only in root volume fields. A
    // change to bare changes the expected fields of three cases.
    RunInstancesParams encryptedOnly = bare;
    // An explicit false is not the same as unset. With it the request carries a mapping with
    // Encrypted "false"; bare, where the field is untouched, sends no mapping at all.
    encryptedOnly.rootVolumeEncrypted = false;

    // The opposite of encryptedOnly: size and type are set and encryption is not, so the mapping
    // must hold VolumeSize and VolumeType but no Encrypted field.
    RunInstancesParams sizeAndType = bare;
    sizeAndType.rootVolumeSize = 30;
    sizeAndType.rootVolumeType = "gp3";
    // The dash must be treated like a missing name, so the expected DeviceName is /dev/xvda and
    // not "-".
    sizeAndType.rootDeviceName = "-";  // what a model holds for an image without a root device name

    // Shared by authorize and revoke for both ingress and egress, whose requests differ only in
    // the action. Both ports are 22, so these rows would not notice swapped ports.
    const FormParams rule{{"GroupId", "sg-1"},
                          {"IpPermissions.1.IpProtocol", "tcp"},
                          {"IpPermissions.1.FromPort", "22"},
                          {"IpPermissions.1.ToPort", "22"},
                          {"IpPermissions.1.IpRanges.1.CidrIp", "10.0.0.0/8"}};
    // A copy, because the description belongs to the two authorize cases that pass one, while the
    // plain rule is still needed for the other four.
    FormParams withDescription = rule;
    // Appended last, since the description has to follow CidrIp within the same IP range.
    withDescription.emplace_back("IpPermissions.1.IpRanges.1.Description", "office VPN");

    // An operation with optional arguments has a row for each shape of request, since a missing
    // argument must leave its field out rather than send it empty: createSnapshot without a
    // description sends VolumeId alone. Page sizes are part of the expectation too:
    // describeRouteTables asks for 100 where the other paged lists ask for 1000, and
    // describeRouteTablesById sends ids without MaxResults. Its ids, rtb-2 before rtb-1, must keep
    // the caller's order.
    return {
        // ---- instances and tags
        {"describeInstances", [](const EC2Service& s) { s.describeInstances(); }, "DescribeInstances", {}},
        {"describeInstanceStatus", [](const EC2Service& s) { s.describeInstanceStatus(); }, "DescribeInstanceStatus",
         {{"IncludeAllInstances", "true"}}},
        {"modifyInstanceType", [](const EC2Service& s) { s.modifyInstanceType("i-1", "m5.large"); }, "ModifyInstanceAttribute",
         {{"InstanceId", "i-1"}, {"InstanceType.Value", "m5.large"}}},
        {"setTerminationProtection on", [](const EC2Service& s) { s.setTerminationProtection("i-1", true); },
         "ModifyInstanceAttribute", {{"InstanceId", "i-1"}, {"DisableApiTermination.Value", "true"}}},
        {"setTerminationProtection off", [](const EC2Service& s) { s.setTerminationProtection("i-1", false); },
         "ModifyInstanceAttribute", {{"InstanceId", "i-1"}, {"DisableApiTermination.Value", "false"}}},
        {"runInstances with every field", [full](const EC2Service& s) { s.runInstances(full); }, "RunInstances",
         {{"ImageId", "ami-0abcdef1234567890"},
          {"InstanceType", "t3.micro"},
          {"KeyName", "deploy"},
          {"SecurityGroupId.1", "sg-1"},
          {"SecurityGroupId.2", "sg-2"},
          {"SubnetId", "subnet-1"},
          {"MinCount", "1"},
          {"MaxCount", "3"},
          {"TagSpecification.1.ResourceType", "instance"},
          {"TagSpecification.1.Tag.1.Key", "Name"},
          {"TagSpecification.1.Tag.1.Value", "web & db = 1+1"},
          {"UserData", "IyEvYmluL2Jhc2gKZWNobyBow6lsbG8K"},
          {"BlockDeviceMapping.1.DeviceName", "/dev/sda1"},
          {"BlockDeviceMapping.1.Ebs.VolumeSize", "30"},
          {"BlockDeviceMapping.1.Ebs.VolumeType", "gp3"},
          {"BlockDeviceMapping.1.Ebs.Encrypted", "true"}},
         true},
        {"runInstances with empty name tag and user data", [bare](const EC2Service& s) { s.runInstances(bare); },
         "RunInstances",
         {{"ImageId", "ami-1"}, {"InstanceType", "x9.custom-type"}, {"MinCount", "2"}, {"MaxCount", "2"}},
         true},
        {"runInstances with only encryption off, root device unknown",
         [encryptedOnly](const EC2Service& s) { s.runInstances(encryptedOnly); }, "RunInstances",
         {{"ImageId", "ami-1"},
          {"InstanceType", "x9.custom-type"},
          {"MinCount", "2"},
          {"MaxCount", "2"},
          {"BlockDeviceMapping.1.DeviceName", "/dev/xvda"},
          {"BlockDeviceMapping.1.Ebs.Encrypted", "false"}},
         true},
        {"runInstances with size and type, root device \"-\"",
         [sizeAndType](const EC2Service& s) { s.runInstances(sizeAndType); }, "RunInstances",
         {{"ImageId", "ami-1"},
          {"InstanceType", "x9.custom-type"},
          {"MinCount", "2"},
          {"MaxCount", "2"},
          {"BlockDeviceMapping.1.DeviceName", "/dev/xvda"},
          {"BlockDeviceMapping.1.Ebs.VolumeSize", "30"},
          {"BlockDeviceMapping.1.Ebs.VolumeType", "gp3"}},
         true},
        {"createTags", [](const EC2Service& s) { s.createTags({"i-1", "vol-1"}, Tags{{"Name", "web"}, {"Env", ""}}); },
         "CreateTags",
         {{"ResourceId.1", "i-1"},
          {"ResourceId.2", "vol-1"},
          {"Tag.1.Key", "Name"},
          {"Tag.1.Value", "web"},
          {"Tag.2.Key", "Env"},
          {"Tag.2.Value", ""}}},
        {"deleteTags", [](const EC2Service& s) { s.deleteTags({"i-1"}, {"Name", "Env"}); }, "DeleteTags",
         {{"ResourceId.1", "i-1"}, {"Tag.1.Key", "Name"}, {"Tag.2.Key", "Env"}}},
        {"startInstances", [twoInstances](const EC2Service& s) { s.startInstances(twoInstances); }, "StartInstances",
         {{"InstanceId.1", "i-00000000000000001"}, {"InstanceId.2", "i-00000000000000002"}}},
        {"stopInstances", [twoInstances](const EC2Service& s) { s.stopInstances(twoInstances); }, "StopInstances",
         {{"InstanceId.1", "i-00000000000000001"}, {"InstanceId.2", "i-00000000000000002"}}},
        {"rebootInstances", [](const EC2Service& s) { s.rebootInstances({"i-1"}); }, "RebootInstances",
         {{"InstanceId.1", "i-1"}}},
        {"terminateInstances", [twoInstances](const EC2Service& s) { s.terminateInstances(twoInstances); },
         "TerminateInstances", {{"InstanceId.1", "i-00000000000000001"}, {"InstanceId.2", "i-00000000000000002"}}},
        {"getConsoleOutput", [](const EC2Service& s) { s.getConsoleOutput("i-1"); }, "GetConsoleOutput",
         {{"InstanceId", "i-1"}}},
        {"getTerminationProtection", [](const EC2Service& s) { s.getTerminationProtection("i-1"); },
         "DescribeInstanceAttribute", {{"InstanceId", "i-1"}, {"Attribute", "disableApiTermination"}}},
        {"createImage with description", [](const EC2Service& s) { s.createImage("i-1", "backup 1", "nightly", true); },
         "CreateImage", {{"InstanceId", "i-1"}, {"Name", "backup 1"}, {"Description", "nightly"}, {"NoReboot", "true"}}},
        {"createImage without description",
         [](const EC2Service& s) { s.createImage("i-1", "backup 2", std::nullopt, false); }, "CreateImage",
         {{"InstanceId", "i-1"}, {"Name", "backup 2"}, {"NoReboot", "false"}}},

        // ---- images, storage, keys, addresses, security groups, zones
        {"describeImages", [](const EC2Service& s) { s.describeImages(); }, "DescribeImages", {{"Owner.1", "self"}}},
        {"describeImagesFiltered",
         [](const EC2Service& s) { s.describeImagesFiltered({"amazon", "137112412989"}, "al2023-ami-*"); }, "DescribeImages",
         {{"Owner.1", "amazon"},
          {"Owner.2", "137112412989"},
          {"Filter.1.Name", "name"},
          {"Filter.1.Value.1", "al2023-ami-*"},
          {"Filter.2.Name", "state"},
          {"Filter.2.Value.1", "available"},
          {"Filter.3.Name", "architecture"},
          {"Filter.3.Value.1", "x86_64"}}},
        {"deregisterImage", [](const EC2Service& s) { s.deregisterImage("ami-1"); }, "DeregisterImage", {{"ImageId", "ami-1"}}},
        {"describeSnapshots", [](const EC2Service& s) { s.describeSnapshots(); }, "DescribeSnapshots", {{"Owner.1", "self"}}},
        {"createSnapshot", [](const EC2Service& s) { s.createSnapshot("vol-1", "before upgrade"); }, "CreateSnapshot",
         {{"VolumeId", "vol-1"}, {"Description", "before upgrade"}}},
        {"createSnapshot without a description", [](const EC2Service& s) { s.createSnapshot("vol-1", std::nullopt); },
         "CreateSnapshot", {{"VolumeId", "vol-1"}}},
        {"deleteSnapshot", [](const EC2Service& s) { s.deleteSnapshot("snap-1"); }, "DeleteSnapshot", {{"SnapshotId", "snap-1"}}},
        {"describeVolumes", [](const EC2Service& s) { s.describeVolumes(); }, "DescribeVolumes", {}},
        {"createVolume with size, iops and throughput",
         [](const EC2Service& s) { s.createVolume("us-east-1a", 100, "gp3", 4000, 250, true, std::nullopt); }, "CreateVolume",
         {{"AvailabilityZone", "us-east-1a"},
          {"VolumeType", "gp3"},
          {"Encrypted", "true"},
          {"Size", "100"},
          {"Iops", "4000"},
          {"Throughput", "250"}},
         true},
        {"createVolume from a snapshot without size",
         [](const EC2Service& s) { s.createVolume("us-east-1b", std::nullopt, "new-type", std::nullopt, std::nullopt, false, "snap-1"); },
         "CreateVolume",
         {{"AvailabilityZone", "us-east-1b"}, {"VolumeType", "new-type"}, {"Encrypted", "false"}, {"SnapshotId", "snap-1"}},
         true},
        {"attachVolume", [](const EC2Service& s) { s.attachVolume("vol-1", "i-1", "/dev/sdf"); }, "AttachVolume",
         {{"VolumeId", "vol-1"}, {"InstanceId", "i-1"}, {"Device", "/dev/sdf"}}},
        {"detachVolume", [](const EC2Service& s) { s.detachVolume("vol-1"); }, "DetachVolume", {{"VolumeId", "vol-1"}}},
        {"deleteVolume", [](const EC2Service& s) { s.deleteVolume("vol-1"); }, "DeleteVolume", {{"VolumeId", "vol-1"}}},
        {"describeKeyPairs", [](const EC2Service& s) { s.describeKeyPairs(); }, "DescribeKeyPairs", {}},
        {"createKeyPair ed25519", [](const EC2Service& s) { s.createKeyPair("build-key", "ed25519"); }, "CreateKeyPair",
         {{"KeyName", "build-key"}, {"KeyType", "ed25519"}}},
        {"createKeyPair other type passed on", [](const EC2Service& s) { s.createKeyPair("k", "ecdsa"); }, "CreateKeyPair",
         {{"KeyName", "k"}, {"KeyType", "ecdsa"}}},
        {"importKeyPair", [](const EC2Service& s) { s.importKeyPair("laptop", "ssh-ed25519 AAAAC3Nz me@host\n"); },
         "ImportKeyPair", {{"KeyName", "laptop"}, {"PublicKeyMaterial", "c3NoLWVkMjU1MTkgQUFBQUMzTnogbWVAaG9zdAo="}}},
        {"deleteKeyPair by id", [](const EC2Service& s) { s.deleteKeyPair("key-0ccccccccccccccc1"); }, "DeleteKeyPair",
         {{"KeyPairId", "key-0ccccccccccccccc1"}}},
        {"describeAddresses", [](const EC2Service& s) { s.describeAddresses(); }, "DescribeAddresses", {}},
        {"allocateAddress", [](const EC2Service& s) { s.allocateAddress(); }, "AllocateAddress", {{"Domain", "vpc"}}},
        {"associateAddress", [](const EC2Service& s) { s.associateAddress("eipalloc-1", "i-1"); }, "AssociateAddress",
         {{"AllocationId", "eipalloc-1"}, {"InstanceId", "i-1"}}},
        {"disassociateAddress", [](const EC2Service& s) { s.disassociateAddress("eipassoc-1"); }, "DisassociateAddress",
         {{"AssociationId", "eipassoc-1"}}},
        {"releaseAddress", [](const EC2Service& s) { s.releaseAddress("eipalloc-1"); }, "ReleaseAddress",
         {{"AllocationId", "eipalloc-1"}}},
        {"describeSecurityGroups", [](const EC2Service& s) { s.describeSecurityGroups(); }, "DescribeSecurityGroups", {{"MaxResults", "1000"}}},
        {"describeSecurityGroupRules", [](const EC2Service& s) { s.describeSecurityGroupRules("sg-1"); },
         "DescribeSecurityGroupRules", {{"Filter.1.Name", "group-id"}, {"Filter.1.Value.1", "sg-1"}, {"MaxResults", "1000"}}},
        {"createSecurityGroup", [](const EC2Service& s) { s.createSecurityGroup("web", "Web servers", "vpc-1"); },
         "CreateSecurityGroup", {{"GroupName", "web"}, {"GroupDescription", "Web servers"}, {"VpcId", "vpc-1"}}},
        {"createSecurityGroup without a VPC", [](const EC2Service& s) { s.createSecurityGroup("web", "Web servers", std::nullopt); },
         "CreateSecurityGroup", {{"GroupName", "web"}, {"GroupDescription", "Web servers"}}},
        {"deleteSecurityGroup", [](const EC2Service& s) { s.deleteSecurityGroup("sg-1"); }, "DeleteSecurityGroup",
         {{"GroupId", "sg-1"}}},
        {"authorizeSecurityGroupIngress",
         [](const EC2Service& s) { s.authorizeSecurityGroupIngress("sg-1", "tcp", 22, 22, "10.0.0.0/8"); },
         "AuthorizeSecurityGroupIngress", rule},
        {"authorizeSecurityGroupEgress",
         [](const EC2Service& s) { s.authorizeSecurityGroupEgress("sg-1", "tcp", 22, 22, "10.0.0.0/8"); },
         "AuthorizeSecurityGroupEgress", rule},
        {"authorizeSecurityGroupIngress with a description",
         [](const EC2Service& s) { s.authorizeSecurityGroupIngress("sg-1", "tcp", 22, 22, "10.0.0.0/8", "office VPN"); },
         "AuthorizeSecurityGroupIngress", withDescription},
        {"authorizeSecurityGroupEgress with a description",
         [](const EC2Service& s) { s.authorizeSecurityGroupEgress("sg-1", "tcp", 22, 22, "10.0.0.0/8", "office VPN"); },
         "AuthorizeSecurityGroupEgress", withDescription},
        {"revokeSecurityGroupIngress",
         [](const EC2Service& s) { s.revokeSecurityGroupIngress("sg-1", "tcp", 22, 22, "10.0.0.0/8"); },
         "RevokeSecurityGroupIngress", rule},
        {"revokeSecurityGroupEgress",
         [](const EC2Service& s) { s.revokeSecurityGroupEgress("sg-1", "tcp", 22, 22, "10.0.0.0/8"); },
         "RevokeSecurityGroupEgress", rule},
        {"all-traffic rule", [](const EC2Service& s) { s.authorizeSecurityGroupEgress("sg-1", "-1", -1, -1, "0.0.0.0/0"); },
         "AuthorizeSecurityGroupEgress",
         {{"GroupId", "sg-1"},
          {"IpPermissions.1.IpProtocol", "-1"},
          {"IpPermissions.1.FromPort", "-1"},
          {"IpPermissions.1.ToPort", "-1"},
          {"IpPermissions.1.IpRanges.1.CidrIp", "0.0.0.0/0"}}},
        {"describeAvailabilityZones", [](const EC2Service& s) { s.describeAvailabilityZones(); }, "DescribeAvailabilityZones", {}},

        // ---- VPCs and network objects
        {"describeVpcs", [](const EC2Service& s) { s.describeVpcs(); }, "DescribeVpcs", {{"MaxResults", "1000"}}},
        {"describeSubnets", [](const EC2Service& s) { s.describeSubnets(); }, "DescribeSubnets", {{"MaxResults", "1000"}}},
        {"describeInternetGateways", [](const EC2Service& s) { s.describeInternetGateways(); }, "DescribeInternetGateways", {{"MaxResults", "1000"}}},
        {"describeNatGateways", [](const EC2Service& s) { s.describeNatGateways(); }, "DescribeNatGateways", {{"MaxResults", "1000"}}},
        {"deleteNatGateway", [](const EC2Service& s) { s.deleteNatGateway("nat-1"); }, "DeleteNatGateway",
         {{"NatGatewayId", "nat-1"}}},
        {"describeRouteTables", [](const EC2Service& s) { s.describeRouteTables(); }, "DescribeRouteTables", {{"MaxResults", "100"}}},
        {"describeRouteTablesById", [](const EC2Service& s) { s.describeRouteTablesById({"rtb-2", "rtb-1"}); },
         "DescribeRouteTables", {{"RouteTableId.1", "rtb-2"}, {"RouteTableId.2", "rtb-1"}}},
        {"describeVpcEndpoints", [](const EC2Service& s) { s.describeVpcEndpoints(); }, "DescribeVpcEndpoints", {}},
        {"describeNetworkAcls", [](const EC2Service& s) { s.describeNetworkAcls(); }, "DescribeNetworkAcls", {{"MaxResults", "1000"}}},
        {"describeNetworkInterfaces", [](const EC2Service& s) { s.describeNetworkInterfaces(); }, "DescribeNetworkInterfaces", {{"MaxResults", "1000"}}},
    };
}

}  // namespace pelko::test
