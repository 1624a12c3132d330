#pragma once
// The application's access to the Amazon EC2 API: one blocking, thread-safe operation per EC2 action
// that the EC2 and VPC screens (and the RDS create form) perform, returning models, never wire
// records. Every view model that needs EC2 owns one; there is no shared instance.
//
// Every operation first takes the client (EC2ServiceError::notConfigured before any request or
// argument check when none was ever built), sets only the request members it documents (never
// DryRun, never MaxResults), and lets errors of AWS and of the client layer through unchanged.
// Paged lists follow NextToken through all pages in order; a failing page fails the whole list.

#include "Pelko/models/ec2/AMI.h"
#include "Pelko/models/ec2/EBSSnapshot.h"
#include "Pelko/models/ec2/EBSVolume.h"
#include "Pelko/models/ec2/EC2Instance.h"
#include "Pelko/models/ec2/ElasticIP.h"
#include "Pelko/models/vpc/InternetGateway.h"
#include "Pelko/models/ec2/KeyPair.h"
#include "Pelko/models/vpc/NATGateway.h"
#include "Pelko/models/vpc/NetworkACL.h"
#include "Pelko/models/vpc/NetworkInterface.h"
#include "Pelko/models/ec2/SecurityGroup.h"
#include "Pelko/models/ec2/SecurityGroupRule.h"
#include "Pelko/models/vpc/VPC.h"
#include "Pelko/models/vpc/VPCEndpoint.h"
#include "Pelko/models/vpc/VPCRouteTable.h"
#include "Pelko/models/vpc/VPCSubnet.h"
#include "Pelko/services/EC2ServiceError.h"
#include "Pelko/services/RunInstancesParams.h"
#include "Pelko/services/ServiceBase.h"
#include "Pelko/services/Waiter.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pelko {

class EC2Service : public RegionalService<EC2Service> {
public:
    static constexpr const char* kDisplayName = "EC2";

    // The three status checks of one instance: "ok", "impaired", "initializing", "insufficient-data",
    // "not-applicable" or any other text AWS sends; "unknown" when a summary is missing, and for ebs
    // "not_applicable" (with an underscore) when its summary is missing.
    struct InstanceStatusChecks {
        std::string system;
        std::string instance;
        std::string ebs;
        bool operator==(const InstanceStatusChecks&) const = default;
    };

    struct TagPair {
        std::string key;
        std::string value;
        bool operator==(const TagPair&) const = default;
    };

    EC2Service();

    // ---- instances and tags

    // DescribeInstances, paged; the reservations flattened in order, no instance left out.
    std::vector<EC2Instance> describeInstances() const;
    // How describeInstances turns its answers into instances, one reservation (or whole answer)
    // at a time, in order.
    class InstanceMapping {
    public:
        // The instances of one reservationSet item.
        void addReservation(const aws::XmlNode& reservation);
        // Every reservation of one DescribeInstancesResponse document.
        void addPage(std::string_view answer);
        // The instances, without spare room (the screen keeps them as long as it shows them).
        std::vector<EC2Instance> finish() &&;

    private:
        std::vector<EC2Instance> out_;
    };
    // DescribeInstanceStatus with IncludeAllInstances, paged: instance id to its checks. Records
    // without an instance id are skipped; a later record for an id replaces an earlier one.
    std::map<std::string, InstanceStatusChecks> describeInstanceStatus() const;
    // Looks at the instances (DescribeInstances, after each of the waiter's intervals) until the
    // instance is in `state`; false when the waiter's attempts ran out first. A failing look, or
    // the waiter's cancellation, ends the wait with its error.
    bool waitForInstanceState(const std::string& instanceId, EC2InstanceState state, const Waiter& waiter) const;
    // ModifyInstanceAttribute InstanceType.Value; neither stops nor starts the instance.
    void modifyInstanceType(const std::string& instanceId, const std::string& instanceType) const;
    // ModifyInstanceAttribute DisableApiTermination.Value; true turns the protection on.
    void setTerminationProtection(const std::string& instanceId, bool enabled) const;
    // RunInstances, sent once; the ids of the launched instances, in order.
    std::vector<std::string> runInstances(const RunInstancesParams& params) const;
    void createTags(const std::vector<std::string>& resourceIds, const std::vector<TagPair>& tags) const;
    // Removes the tags with these keys whatever their values.
    void deleteTags(const std::vector<std::string>& resourceIds, const std::vector<std::string>& keys) const;
    void startInstances(const std::vector<std::string>& instanceIds) const;
    void stopInstances(const std::vector<std::string>& instanceIds) const;
    void rebootInstances(const std::vector<std::string>& instanceIds) const;
    void terminateInstances(const std::vector<std::string>& instanceIds) const;
    // The console output as UTF-8 text; none when absent, not Base64 or not UTF-8.
    std::optional<std::string> getConsoleOutput(const std::string& instanceId) const;
    // DescribeInstanceAttribute disableApiTermination; false when the answer lacks it.
    bool getTerminationProtection(const std::string& instanceId) const;
    void createImage(const std::string& instanceId, const std::string& name,
                     const std::optional<std::string>& description, bool noReboot) const;

    // ---- images, storage, keys, addresses, security groups, zones

    // The account's own images (Owner "self"); one request.
    std::vector<AMI> describeImages() const;
    // Available x86_64 images of these owners whose name matches the pattern ("al2023-ami-*"),
    // newest first by creation date (stable for equal dates); one request.
    std::vector<AMI> describeImagesFiltered(const std::vector<std::string>& owners, const std::string& namePattern) const;
    // Keeps the image's snapshots.
    void deregisterImage(const std::string& imageId) const;
    // The account's own snapshots, paged.
    std::vector<EBSSnapshot> describeSnapshots() const;
    // The new snapshot's id, or "" when the answer lacks it. Without a description the snapshot
    // gets none (no Description member is sent).
    std::string createSnapshot(const std::string& volumeId, const std::optional<std::string>& description) const;
    void deleteSnapshot(const std::string& snapshotId) const;
    std::vector<EBSVolume> describeVolumes() const;
    void createVolume(const std::string& availabilityZone, const std::optional<std::int64_t>& size,
                      const std::string& volumeType, const std::optional<std::int64_t>& iops,
                      const std::optional<std::int64_t>& throughput, bool encrypted,
                      const std::optional<std::string>& snapshotId) const;
    void attachVolume(const std::string& volumeId, const std::string& instanceId, const std::string& device) const;
    void detachVolume(const std::string& volumeId) const;
    void deleteVolume(const std::string& volumeId) const;
    std::vector<KeyPair> describeKeyPairs() const;
    // (key pair id, private key material), each "" when the answer lacks it. keyType "rsa" or
    // "ed25519"; any other text is passed on unchanged.
    std::pair<std::string, std::string> createKeyPair(const std::string& keyName, const std::string& keyType) const;
    // publicKeyMaterial: the public key's bytes. The new key pair's id, or "".
    std::string importKeyPair(const std::string& keyName, const std::string& publicKeyMaterial) const;
    // Addressed by id, not by name.
    void deleteKeyPair(const std::string& keyPairId) const;
    std::vector<ElasticIP> describeAddresses() const;
    // An address in the VPC domain; its allocation id, or "".
    std::string allocateAddress() const;
    std::string associateAddress(const std::string& allocationId, const std::string& instanceId) const;
    void disassociateAddress(const std::string& associationId) const;
    void releaseAddress(const std::string& allocationId) const;
    std::vector<SecurityGroup> describeSecurityGroups() const;
    // The rules of one group, paged.
    std::vector<SecurityGroupRule> describeSecurityGroupRules(const std::string& groupId) const;
    // VpcId only when one is given (without it AWS picks the default VPC or EC2-Classic). The new
    // group's id, or "".
    std::string createSecurityGroup(const std::string& groupName, const std::string& description,
                                    const std::optional<std::string>& vpcId) const;
    void deleteSecurityGroup(const std::string& groupId) const;
    // One permission with one IPv4 range, which carries the description when one is given; the
    // rule travels only inside IpPermissions.
    void authorizeSecurityGroupIngress(const std::string& groupId, const std::string& ipProtocol, std::int64_t fromPort,
                                       std::int64_t toPort, const std::string& cidrIp,
                                       const std::optional<std::string>& description = std::nullopt) const;
    void authorizeSecurityGroupEgress(const std::string& groupId, const std::string& ipProtocol, std::int64_t fromPort,
                                      std::int64_t toPort, const std::string& cidrIp,
                                      const std::optional<std::string>& description = std::nullopt) const;
    // The same permission without a description; never a rule id.
    void revokeSecurityGroupIngress(const std::string& groupId, const std::string& ipProtocol, std::int64_t fromPort,
                                    std::int64_t toPort, const std::string& cidrIp) const;
    void revokeSecurityGroupEgress(const std::string& groupId, const std::string& ipProtocol, std::int64_t fromPort,
                                   std::int64_t toPort, const std::string& cidrIp) const;
    // Zone names, ascending; zones without a name are left out.
    std::vector<std::string> describeAvailabilityZones() const;

    // ---- VPCs and network objects (all paged but describeRouteTablesById; nothing filtered out)

    std::vector<VPC> describeVpcs() const;
    std::vector<VPCSubnet> describeSubnets() const;
    std::vector<InternetGateway> describeInternetGateways() const;
    std::vector<NATGateway> describeNatGateways() const;
    void deleteNatGateway(const std::string& natGatewayId) const;
    std::vector<VPCRouteTable> describeRouteTables() const;
    // One request for these route tables; no request at all for an empty list.
    std::vector<VPCRouteTable> describeRouteTablesById(const std::vector<std::string>& routeTableIds) const;
    std::vector<VPCEndpoint> describeVpcEndpoints() const;
    std::vector<NetworkACL> describeNetworkAcls() const;
    std::vector<NetworkInterface> describeNetworkInterfaces() const;
};

}  // namespace pelko
