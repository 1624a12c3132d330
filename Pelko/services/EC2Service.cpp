/*
 * Carries out the program's EC2 operations, each as a Query-protocol request whose XML answer is
 * turned into model objects, plain ids or nothing. A method takes a client from client(), fills
 * QueryParams (nested members through a QueryWriter that adds the prefixes) and hands both to
 * callQuery or to a list helper. Lists read to their last page go through describeAll or
 * forEachQueryRecord, single-answer lists through describeOnce. Calls that create, repeat or
 * delete something also pass a constant naming the kind of call, which must match what a second
 * sending would do. Nothing is cached between calls, so a change shows up only when the list is
 * read again.
 */
#include "Pelko/services/EC2Service.h"

#include "Pelko/aws/Crypto.h"
#include "Pelko/aws/Text.h"
#include "Pelko/models/UUID.h"
#include "Pelko/services/PagedList.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace pelko {

namespace {

using aws::AwsClient;
using aws::QueryParams;
using aws::XmlDocument;
using aws::XmlNode;

// Request members are texts and EC2 spells its booleans in lower-case words; std::to_string(true)
// would give "1".
std::string boolText(bool value) { return value ? "true" : "false"; }
std::string intText(std::int64_t value) { return std::to_string(value); }

// One request; any next-page token in the answer is ignored.
template <typename T>
std::vector<T> describeOnce(AwsClient& client, std::string_view action, const QueryParams& params,
                            std::string_view listName) {
    // The named document outlives the loop below. Called inside the range expression, it would be
    // a temporary destroyed before the first pass in language versions before C++23.
    XmlDocument answer = client.callQuery(action, params);
    std::vector<T> out;
    for (const XmlNode& item : aws::members(answer.root(), listName)) out.push_back(T::from(item));
    return out;
}

// A paged list whose every record of `listName` becomes one T, in the order received.
template <typename T>
std::vector<T> describeAll(AwsClient& client, std::string_view action, const QueryParams& params,
                           std::string_view listName) {
    return collectQueryList<T>(client, action, params, listName, [](const XmlNode& item) { return T::from(item); });
}

// The page size of a list read whole: the largest the operation allows, where it names one.
QueryParams pageOf(int maxResults) { return {{"MaxResults", std::to_string(maxResults)}}; }

// The text of a root member of an answer, or "" when it is missing.
std::string rootText(const XmlDocument& answer, std::string_view name) {
    // A missing member is no error here: the methods that return a new id through this give "" for
    // it, so callers must be ready for an empty id.
    return aws::textOr(answer.root(), name, "");
}

// The members of an ec2 request, written by the protocol's rules.
aws::QueryWriter ec2Request(QueryParams& params) { return aws::QueryWriter(params, aws::Protocol::ec2); }

// A request whose one member is a list of texts (InstanceId.1, InstanceId.2 ...).
QueryParams listRequest(std::string_view member, const std::vector<std::string>& values) {
    QueryParams params;
    // The writer takes params by reference, so this temporary writes straight into the local
    // returned below.
    ec2Request(params).addList(member, values);
    return params;
}

// EC2 joins the values of one filter with "or" and separate filters with "and", so alternatives
// belong in `values` and further restrictions in another Filter.
struct Filter {
    std::string name;
    std::vector<std::string> values;
};

// Filter.N.Name / Filter.N.Value.M, in the given order.
void addFilters(QueryParams& params, const std::vector<Filter>& filters) {
    // The callback gets a writer already placed at its own Filter.N. For {"name", {"web*"}} and
    // {"state", {"available"}} the result is Filter.1.Name=name, Filter.1.Value.1=web*,
    // Filter.2.Name=state, Filter.2.Value.1=available.
    ec2Request(params).addList("Filter", filters, [](aws::QueryWriter& filter, const Filter& f) {
        filter.add("Name", f.name).addList("Value", f.values);
    });
}

// The one permission of the four rule operations, with a single IPv4 range and its description
// when there is one.
QueryParams rulePermission(const std::string& groupId, const std::string& ipProtocol, std::int64_t fromPort,
                           std::int64_t toPort, const std::string& cidrIp,
                           const std::optional<std::string>& description = std::nullopt) {
    QueryParams params;
    aws::QueryWriter request = ec2Request(params);
    request.add("GroupId", groupId);
    aws::QueryWriter permission = request.listMember("IpPermissions", 1);
    permission.add("IpProtocol", ipProtocol).add("FromPort", intText(fromPort)).add("ToPort", intText(toPort));
    aws::QueryWriter range = permission.listMember("IpRanges", 1);
    range.add("CidrIp", cidrIp);
    // The description belongs to the range, not to the permission. The revoke operations leave it
    // out and name a rule by protocol, ports and range alone.
    if (description) range.add("Description", *description);
    return params;
}

// A status summary's status text: `missing` when the summary or its status is absent.
std::string summaryStatus(const XmlNode& record, std::string_view summary, std::string_view missing) {
    return aws::textOr(record.child(summary), "status", missing);
}

// A root device name a model could not read is not a device to map.
bool isKnownDeviceName(const std::optional<std::string>& name) {
    // Presence is tested first because the other two tests dereference the optional.
    return name && !name->empty() && *name != ec2::kDash;
}

}  // namespace

EC2Service::EC2Service() : RegionalService(aws::services::ec2()) {}

// ---- instances and tags

std::vector<EC2Instance> EC2Service::describeInstances() const {
    // The handle is a local, so the client behind *api stays available until the last page is
    // read.
    auto api = client();
    InstanceMapping mapping;
    // EC2 groups instances by the launch request that made them. The groups are flattened here: a
    // reservation of two instances followed by one of a single instance gives three entries, in
    // that order.
    forEachQueryRecord(*api, "DescribeInstances", {}, "reservationSet",
                       [&](const XmlNode& reservation) { mapping.addReservation(reservation); });
    // finish() can be called only on an rvalue, hence the std::move; `mapping` is spent
    // afterwards.
    return std::move(mapping).finish();
}

// Both ways in, the paged read of describeInstances and the raw text of addPage, end here, so an
// instance is mapped alike in either. Records are appended, which keeps the order of the answer.
void EC2Service::InstanceMapping::addReservation(const XmlNode& reservation) {
    for (const XmlNode& item : aws::members(reservation, "instancesSet")) out_.push_back(EC2Instance::from(item));
}

// Maps one answer given as XML text. A next-page token in it is not looked at: whoever feeds pages
// must fetch each one and add them in order before finish().
void EC2Service::InstanceMapping::addPage(std::string_view answer) {
    const XmlDocument document = XmlDocument::parse(answer);
    for (const XmlNode& reservation : aws::members(document.root(), "reservationSet")) addReservation(reservation);
}

std::vector<EC2Instance> EC2Service::InstanceMapping::finish() && {
    // The list is kept as long as the screen shows it: without the room its growth left behind
    // (up to half again of the records at some counts).
    out_.shrink_to_fit();
    // out_ is a member, so a plain return would copy the whole list; the move hands over its
    // storage.
    return std::move(out_);
}

// Every probe reads the complete instance list and looks for the id in it. An instance that is not
// listed counts as "not yet", the same as one in another state, so a wait for an unknown id goes
// on until the waiter gives up.
bool EC2Service::waitForInstanceState(const std::string& instanceId, EC2InstanceState state,
                                      const Waiter& waiter) const {
    return waiter.wait([this] { return describeInstances(); },
                       [&](const std::vector<EC2Instance>& instances) {
                           return std::any_of(instances.begin(), instances.end(), [&](const EC2Instance& i) {
                               return i.instanceId == instanceId && i.state == state;
                           });
                       });
}

std::map<std::string, EC2Service::InstanceStatusChecks> EC2Service::describeInstanceStatus() const {
    auto api = client();
    std::map<std::string, InstanceStatusChecks> out;
    // Without IncludeAllInstances EC2 reports on running instances only, and stopped ones would be
    // missing from the map.
    forEachQueryRecord(*api, "DescribeInstanceStatus", {{"IncludeAllInstances", "true"}}, "instanceStatusSet",
                       [&](const XmlNode& record) {
                           auto instanceId = aws::optionalText(record, "instanceId");
                           // The map is keyed by id, so a record without one has no place in it.
                           // The return leaves only the callback; the remaining records are still
                           // read.
                           if (!instanceId) return;
                           // The attached-EBS check exists only for some instances, so its absence
                           // reads as "not_applicable", while a missing system or instance check
                           // reads as "unknown". A later record of the same id replaces the
                           // earlier one.
                           out[*instanceId] = InstanceStatusChecks{
                               summaryStatus(record, "systemStatus", "unknown"),
                               summaryStatus(record, "instanceStatus", "unknown"),
                               summaryStatus(record, "attachedEbsStatus", "not_applicable")};
                       });
    return out;
}

// EC2 changes the type only of a stopped instance, and this method neither stops it nor checks.
// Callers stop it first and can use waitForInstanceState to learn when it has stopped.
void EC2Service::modifyInstanceType(const std::string& instanceId, const std::string& instanceType) const {
    auto api = client();
    api->callQuery("ModifyInstanceAttribute", {{"InstanceId", instanceId}, {"InstanceType.Value", instanceType}});
}

// The attribute is phrased as a prohibition: enabled = true sends
// DisableApiTermination.Value=true, after which EC2 refuses terminateInstances for this instance
// until it is set back to false.
void EC2Service::setTerminationProtection(const std::string& instanceId, bool enabled) const {
    auto api = client();
    api->callQuery("ModifyInstanceAttribute",
                   {{"InstanceId", instanceId}, {"DisableApiTermination.Value", boolText(enabled)}});
}

// Launches instances and returns the ids EC2 assigned. Optional settings are sent only when
// present, which leaves the rest to the defaults of EC2 and of the image.
std::vector<std::string> EC2Service::runInstances(const RunInstancesParams& p) const {
    auto api = client();
    QueryParams params;
    params.add("ImageId", p.imageId);
    params.add("InstanceType", p.instanceType);
    if (p.keyName) params.add("KeyName", *p.keyName);
    if (p.securityGroupIds) ec2Request(params).addList("SecurityGroupId", *p.securityGroupIds);
    if (p.subnetId) params.add("SubnetId", *p.subnetId);
    // EC2 launches as many instances as it can up to MaxCount and none at all if it cannot reach
    // MinCount. With 2 and 5 the returned list may hold three ids, so callers should count the ids
    // rather than assume maxCount.
    params.add("MinCount", intText(p.minCount));
    params.add("MaxCount", intText(p.maxCount));
    // Naming the instances within the launch spares a later createTags that could fail on its own.
    // For "web" this sends TagSpecification.1.ResourceType=instance,
    // TagSpecification.1.Tag.1.Key=Name and TagSpecification.1.Tag.1.Value=web; the volumes get no
    // tag. An empty name counts as none.
    if (p.nameTag && !p.nameTag->empty()) {
        aws::QueryWriter tagging = ec2Request(params).listMember("TagSpecification", 1);
        tagging.add("ResourceType", "instance");
        tagging.listMember("Tag", 1).add("Key", "Name").add("Value", *p.nameTag);
    }
    // EC2 expects user data in Base64. Callers pass the plain script; text encoded beforehand
    // would be encoded twice.
    if (p.userData && !p.userData->empty()) params.add("UserData", aws::base64Encode(*p.userData));
    // One setting is enough to need the mapping. A size of 20 alone gives
    // BlockDeviceMapping.1.DeviceName and BlockDeviceMapping.1.Ebs.VolumeSize=20, and type and
    // encryption are left out.
    if (p.rootVolumeSize || p.rootVolumeType || p.rootVolumeEncrypted) {
        // The root volume settings apply to the image's own root device; a mapping for another name
        // would attach an extra empty volume instead.
        aws::QueryWriter mapping = ec2Request(params).listMember("BlockDeviceMapping", 1);
        // The fallback fits images whose root device is /dev/xvda, such as Amazon Linux. For an
        // image rooted at another name, such as /dev/sda1, the caller has to supply
        // rootDeviceName.
        mapping.add("DeviceName", isKnownDeviceName(p.rootDeviceName) ? *p.rootDeviceName : "/dev/xvda");
        aws::QueryWriter ebs = mapping.member("Ebs");
        if (p.rootVolumeSize) ebs.add("VolumeSize", intText(*p.rootVolumeSize));
        if (p.rootVolumeType) ebs.add("VolumeType", *p.rootVolumeType);
        // Presence decides, not the value: a given false is sent as "false" and by itself already
        // causes the mapping to be written.
        if (p.rootVolumeEncrypted) ebs.add("Encrypted", boolText(*p.rootVolumeEncrypted));
    }
    // The idempotency token AWS SDKs fill in: the client layer retries a request whose answer was
    // lost, and without it such a retry would launch a second set of instances.
    params.add("ClientToken", UUID::random().uuidString());

    // kTokenedCall goes with the ClientToken in params. The token is made once per runInstances
    // call, so repeated sendings of this request share it, while a new call gets a fresh one and
    // launches again.
    XmlDocument answer = api->callQuery("RunInstances", params, aws::kTokenedCall);
    std::vector<std::string> ids;
    for (const XmlNode& instance : aws::members(answer.root(), "instancesSet")) {
        if (auto id = aws::optionalText(instance, "instanceId")) ids.push_back(*id);
    }
    return ids;
}

// Every tag is put on every resource: two ids and three tags make six assignments in one request.
// A tag whose key the resource already has gets the new value.
void EC2Service::createTags(const std::vector<std::string>& resourceIds, const std::vector<TagPair>& tags) const {
    auto api = client();
    QueryParams params;
    ec2Request(params).addList("ResourceId", resourceIds).addList("Tag", tags, [](aws::QueryWriter& tag, const TagPair& t) {
        tag.add("Key", t.key).add("Value", t.value);
    });
    api->callQuery("CreateTags", params);
}

void EC2Service::deleteTags(const std::vector<std::string>& resourceIds, const std::vector<std::string>& keys) const {
    auto api = client();
    QueryParams params;
    // A key without a value removes the tag whatever its value is.
    ec2Request(params).addList("ResourceId", resourceIds).addList("Tag", keys, [](aws::QueryWriter& tag, const std::string& key) {
        // Sending an empty Value would not mean the same: EC2 would then remove the tag only where
        // its value is the empty string.
        tag.add("Key", key);
    });
    api->callQuery("DeleteTags", params, aws::kDeletionCall);
}

void EC2Service::startInstances(const std::vector<std::string>& instanceIds) const {
    auto api = client();
    api->callQuery("StartInstances", listRequest("InstanceId", instanceIds));
}

void EC2Service::stopInstances(const std::vector<std::string>& instanceIds) const {
    auto api = client();
    api->callQuery("StopInstances", listRequest("InstanceId", instanceIds));
}

// A second reboot request reboots again, unlike a second start or stop, hence kNotIdempotentCall.
void EC2Service::rebootInstances(const std::vector<std::string>& instanceIds) const {
    auto api = client();
    api->callQuery("RebootInstances", listRequest("InstanceId", instanceIds), aws::kNotIdempotentCall);
}

// Termination cannot be undone, and EC2 refuses it for an instance whose termination protection is
// on; setTerminationProtection has to switch that off first.
void EC2Service::terminateInstances(const std::vector<std::string>& instanceIds) const {
    auto api = client();
    api->callQuery("TerminateInstances", listRequest("InstanceId", instanceIds), aws::kDeletionCall);
}

// Returns the console text, or nullopt in three cases callers cannot tell apart: no output in the
// answer, output that is not valid Base64, and decoded bytes that are not UTF-8. A failing request
// still throws.
std::optional<std::string> EC2Service::getConsoleOutput(const std::string& instanceId) const {
    auto api = client();
    XmlDocument answer = api->callQuery("GetConsoleOutput", {{"InstanceId", instanceId}});
    auto encoded = aws::optionalText(answer.root(), "output");
    if (!encoded) return std::nullopt;
    std::string decoded;
    try {
        decoded = aws::base64Decode(*encoded);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    }
    // One malformed sequence, such as a lone 0xFF byte from a booting machine, discards the whole
    // text rather than passing invalid UTF-8 on.
    if (!aws::isValidUtf8(decoded)) return std::nullopt;
    return decoded;
}

bool EC2Service::getTerminationProtection(const std::string& instanceId) const {
    auto api = client();
    XmlDocument answer =
        api->callQuery("DescribeInstanceAttribute", {{"InstanceId", instanceId}, {"Attribute", "disableApiTermination"}});
    // Comparing the optional with true folds "absent" and "false" together: without a value in the
    // answer the instance is reported as unprotected.
    return aws::optionalBool(answer.root().child("disableApiTermination"), "value") == true;
}

void EC2Service::createImage(const std::string& instanceId, const std::string& name,
                             const std::optional<std::string>& description, bool noReboot) const {
    auto api = client();
    QueryParams params;
    params.add("InstanceId", instanceId);
    params.add("Name", name);
    if (description) params.add("Description", *description);
    // Sent even when false, the value that lets EC2 restart the instance to capture a consistent
    // file system. With true the instance keeps running and that consistency is not guaranteed.
    params.add("NoReboot", boolText(noReboot));
    api->callQuery("CreateImage", params, aws::kNotIdempotentCall);
}

// ---- images, storage, keys, addresses, security groups, zones

std::vector<AMI> EC2Service::describeImages() const {
    auto api = client();
    return describeOnce<AMI>(*api, "DescribeImages", listRequest("Owner", {"self"}), "imagesSet");
}

// Lists available x86_64 images of the given owners whose name matches `namePattern`, in which EC2
// understands * and ? as wildcards. The filtering happens at EC2 and the sorting here; the stable
// sort leaves images of equal creation time in the order received.
std::vector<AMI> EC2Service::describeImagesFiltered(const std::vector<std::string>& owners, const std::string& namePattern) const {
    auto api = client();
    QueryParams params;
    ec2Request(params).addList("Owner", owners);
    addFilters(params, {{"name", {namePattern}}, {"state", {"available"}}, {"architecture", {"x86_64"}}});
    std::vector<AMI> images = describeOnce<AMI>(*api, "DescribeImages", params, "imagesSet");
    // ISO 8601 creation times compare as texts: descending puts the newest first.
    std::stable_sort(images.begin(), images.end(),
                     [](const AMI& a, const AMI& b) { return a.creationDate > b.creationDate; });
    return images;
}

// The snapshots behind the image remain and go on costing storage. deleteSnapshot can remove them
// only afterwards, since EC2 refuses to delete a snapshot that a registered image uses.
void EC2Service::deregisterImage(const std::string& imageId) const {
    auto api = client();
    api->callQuery("DeregisterImage", {{"ImageId", imageId}}, aws::kDeletionCall);
}

std::vector<EBSSnapshot> EC2Service::describeSnapshots() const {
    auto api = client();
    // Without the "self" owner the answer would also take in public snapshots of other accounts.
    return describeAll<EBSSnapshot>(*api, "DescribeSnapshots", listRequest("Owner", {"self"}), "snapshotSet");
}

std::string EC2Service::createSnapshot(const std::string& volumeId, const std::optional<std::string>& description) const {
    auto api = client();
    QueryParams params;
    params.add("VolumeId", volumeId);
    if (description) params.add("Description", *description);
    // The id arrives as soon as EC2 accepts the request, while the snapshot itself is still being
    // made. The request carries no token, so a second sending would make a second snapshot.
    return rootText(api->callQuery("CreateSnapshot", params, aws::kNotIdempotentCall), "snapshotId");
}

void EC2Service::deleteSnapshot(const std::string& snapshotId) const {
    auto api = client();
    api->callQuery("DeleteSnapshot", {{"SnapshotId", snapshotId}}, aws::kDeletionCall);
}

std::vector<EBSVolume> EC2Service::describeVolumes() const {
    auto api = client();
    // No page size is asked for here; describeAll still follows the pages EC2 chooses to make.
    return describeAll<EBSVolume>(*api, "DescribeVolumes", {}, "volumeSet");
}

// EC2 needs a size or a snapshot: without `size` the volume takes that of the snapshot. Iops and
// throughput are passed on unchecked, and EC2 rejects them for volume types that do not take them.
void EC2Service::createVolume(const std::string& availabilityZone, const std::optional<std::int64_t>& size,
                              const std::string& volumeType, const std::optional<std::int64_t>& iops,
                              const std::optional<std::int64_t>& throughput, bool encrypted,
                              const std::optional<std::string>& snapshotId) const {
    auto api = client();
    QueryParams params;
    params.add("AvailabilityZone", availabilityZone);
    params.add("VolumeType", volumeType);
    params.add("Encrypted", boolText(encrypted));
    if (size) params.add("Size", intText(*size));
    if (iops) params.add("Iops", intText(*iops));
    if (throughput) params.add("Throughput", intText(*throughput));
    if (snapshotId) params.add("SnapshotId", *snapshotId);
    // As for RunInstances: a retried request must not create a second volume.
    params.add("ClientToken", UUID::random().uuidString());
    api->callQuery("CreateVolume", params, aws::kTokenedCall);
}

// Volume and instance must be in the same availability zone, and `device` must not be in use on
// the instance; EC2 checks both.
void EC2Service::attachVolume(const std::string& volumeId, const std::string& instanceId, const std::string& device) const {
    auto api = client();
    api->callQuery("AttachVolume", {{"VolumeId", volumeId}, {"InstanceId", instanceId}, {"Device", device}});
}

void EC2Service::detachVolume(const std::string& volumeId) const {
    auto api = client();
    api->callQuery("DetachVolume", {{"VolumeId", volumeId}}, aws::kDeletionCall);
}

// EC2 deletes only a volume that is no longer attached. detachVolume returns before the detaching
// is complete, so a delete sent right after it can be refused.
void EC2Service::deleteVolume(const std::string& volumeId) const {
    auto api = client();
    api->callQuery("DeleteVolume", {{"VolumeId", volumeId}}, aws::kDeletionCall);
}

std::vector<KeyPair> EC2Service::describeKeyPairs() const {
    auto api = client();
    return describeOnce<KeyPair>(*api, "DescribeKeyPairs", {}, "keySet");
}

std::pair<std::string, std::string> EC2Service::createKeyPair(const std::string& keyName, const std::string& keyType) const {
    auto api = client();
    XmlDocument answer = api->callQuery("CreateKeyPair", {{"KeyName", keyName}, {"KeyType", keyType}}, aws::kNotIdempotentCall);
    // The pair is key id, then private key. EC2 hands out the private key in this one answer and
    // never again, so the caller must store it; if it is lost, a new pair has to be made.
    return {rootText(answer, "keyPairId"), rootText(answer, "keyMaterial")};
}

std::string EC2Service::importKeyPair(const std::string& keyName, const std::string& publicKeyMaterial) const {
    auto api = client();
    // A blob member: the query protocols send its bytes Base64-encoded.
    return rootText(api->callQuery("ImportKeyPair", {{"KeyName", keyName},
                                                     {"PublicKeyMaterial", aws::base64Encode(publicKeyMaterial)}}, aws::kNotIdempotentCall),
                    "keyPairId");
}

// Removes only the public key kept by EC2. Instances launched with it still accept the private
// key.
void EC2Service::deleteKeyPair(const std::string& keyPairId) const {
    auto api = client();
    api->callQuery("DeleteKeyPair", {{"KeyPairId", keyPairId}}, aws::kDeletionCall);
}

std::vector<ElasticIP> EC2Service::describeAddresses() const {
    auto api = client();
    return describeOnce<ElasticIP>(*api, "DescribeAddresses", {}, "addressesSet");
}

// Each call reserves a further address. The allocation id returned is what associateAddress and
// releaseAddress need later.
std::string EC2Service::allocateAddress() const {
    auto api = client();
    return rootText(api->callQuery("AllocateAddress", {{"Domain", "vpc"}}, aws::kNotIdempotentCall), "allocationId");
}

// The association id returned is the handle for disassociateAddress and differs from the
// allocation id. An address goes through allocate, associate, disassociate and release in that
// order.
std::string EC2Service::associateAddress(const std::string& allocationId, const std::string& instanceId) const {
    auto api = client();
    return rootText(api->callQuery("AssociateAddress", {{"AllocationId", allocationId}, {"InstanceId", instanceId}}),
                    "associationId");
}

void EC2Service::disassociateAddress(const std::string& associationId) const {
    auto api = client();
    api->callQuery("DisassociateAddress", {{"AssociationId", associationId}}, aws::kDeletionCall);
}

// EC2 refuses to release an address that is still associated, so disassociateAddress comes first.
void EC2Service::releaseAddress(const std::string& allocationId) const {
    auto api = client();
    api->callQuery("ReleaseAddress", {{"AllocationId", allocationId}}, aws::kDeletionCall);
}

std::vector<SecurityGroup> EC2Service::describeSecurityGroups() const {
    auto api = client();
    return describeAll<SecurityGroup>(*api, "DescribeSecurityGroups", pageOf(1000), "securityGroupInfo");
}

std::vector<SecurityGroupRule> EC2Service::describeSecurityGroupRules(const std::string& groupId) const {
    auto api = client();
    QueryParams params;
    // The filter keeps the answer to one group; it holds the inbound and the outbound rules alike.
    addFilters(params, {{"group-id", {groupId}}});
    params.add("MaxResults", "1000");
    return describeAll<SecurityGroupRule>(*api, "DescribeSecurityGroupRules", params, "securityGroupRuleSet");
}

std::string EC2Service::createSecurityGroup(const std::string& groupName, const std::string& description,
                                            const std::optional<std::string>& vpcId) const {
    auto api = client();
    QueryParams params{{"GroupName", groupName}, {"GroupDescription", description}};
    // Without a VPC id EC2 puts the group into the default VPC.
    if (vpcId) params.add("VpcId", *vpcId);
    return rootText(api->callQuery("CreateSecurityGroup", params, aws::kNotIdempotentCall), "groupId");
}

// EC2 refuses this while a network interface uses the group or a rule of another group refers to
// it.
void EC2Service::deleteSecurityGroup(const std::string& groupId) const {
    auto api = client();
    api->callQuery("DeleteSecurityGroup", {{"GroupId", groupId}}, aws::kDeletionCall);
}

// For ICMP the two port values carry the message type and code, and -1 stands for all. EC2 rejects
// a rule that already exists, so a repeated sending would fail although the first one had worked.
void EC2Service::authorizeSecurityGroupIngress(const std::string& groupId, const std::string& ipProtocol,
                                               std::int64_t fromPort, std::int64_t toPort, const std::string& cidrIp,
                                               const std::optional<std::string>& description) const {
    auto api = client();
    api->callQuery("AuthorizeSecurityGroupIngress", rulePermission(groupId, ipProtocol, fromPort, toPort, cidrIp, description), aws::kNotIdempotentCall);
}

void EC2Service::authorizeSecurityGroupEgress(const std::string& groupId, const std::string& ipProtocol,
                                              std::int64_t fromPort, std::int64_t toPort, const std::string& cidrIp,
                                              const std::optional<std::string>& description) const {
    auto api = client();
    api->callQuery("AuthorizeSecurityGroupEgress", rulePermission(groupId, ipProtocol, fromPort, toPort, cidrIp, description), aws::kNotIdempotentCall);
}

// The values must be those of the existing rule: revoking port 443 does not cut a piece out of a
// rule for 400 to 500. Rules whose source is another group, an IPv6 range or a prefix list cannot
// be named through this method.
void EC2Service::revokeSecurityGroupIngress(const std::string& groupId, const std::string& ipProtocol,
                                            std::int64_t fromPort, std::int64_t toPort, const std::string& cidrIp) const {
    auto api = client();
    api->callQuery("RevokeSecurityGroupIngress", rulePermission(groupId, ipProtocol, fromPort, toPort, cidrIp), aws::kDeletionCall);
}

void EC2Service::revokeSecurityGroupEgress(const std::string& groupId, const std::string& ipProtocol,
                                           std::int64_t fromPort, std::int64_t toPort, const std::string& cidrIp) const {
    auto api = client();
    api->callQuery("RevokeSecurityGroupEgress", rulePermission(groupId, ipProtocol, fromPort, toPort, cidrIp), aws::kDeletionCall);
}

std::vector<std::string> EC2Service::describeAvailabilityZones() const {
    auto api = client();
    XmlDocument answer = api->callQuery("DescribeAvailabilityZones");
    std::vector<std::string> names;
    for (const XmlNode& zone : aws::members(answer.root(), "availabilityZoneInfo")) {
        if (auto name = aws::optionalText(zone, "zoneName")) names.push_back(*name);
    }
    // Sorted here so that the names always come in the same order, whatever order the answer has.
    std::sort(names.begin(), names.end());
    return names;
}

// ---- VPCs and network objects

std::vector<VPC> EC2Service::describeVpcs() const {
    auto api = client();
    return describeAll<VPC>(*api, "DescribeVpcs", pageOf(1000), "vpcSet");
}

std::vector<VPCSubnet> EC2Service::describeSubnets() const {
    auto api = client();
    return describeAll<VPCSubnet>(*api, "DescribeSubnets", pageOf(1000), "subnetSet");
}

std::vector<InternetGateway> EC2Service::describeInternetGateways() const {
    auto api = client();
    return describeAll<InternetGateway>(*api, "DescribeInternetGateways", pageOf(1000), "internetGatewaySet");
}

std::vector<NATGateway> EC2Service::describeNatGateways() const {
    auto api = client();
    return describeAll<NATGateway>(*api, "DescribeNatGateways", pageOf(1000), "natGatewaySet");
}

// EC2 finishes the deletion in the background. The gateway's Elastic IP stays allocated and has to
// be given back with releaseAddress.
void EC2Service::deleteNatGateway(const std::string& natGatewayId) const {
    auto api = client();
    api->callQuery("DeleteNatGateway", {{"NatGatewayId", natGatewayId}}, aws::kDeletionCall);
}

std::vector<VPCRouteTable> EC2Service::describeRouteTables() const {
    auto api = client();
    // DescribeRouteTables allows at most 100 per page, where the neighbouring lists allow 1000.
    return describeAll<VPCRouteTable>(*api, "DescribeRouteTables", pageOf(100), "routeTableSet");
}

std::vector<VPCRouteTable> EC2Service::describeRouteTablesById(const std::vector<std::string>& routeTableIds) const {
    auto api = client();
    // An empty list would send no RouteTableId at all, which EC2 takes as a request for every
    // route table. The client is obtained before this test, so an error from client() surfaces
    // even for an empty list.
    if (routeTableIds.empty()) return {};
    // EC2 fails the whole request if one of the ids does not exist, so a stale id costs the other
    // tables too.
    return describeOnce<VPCRouteTable>(*api, "DescribeRouteTables", listRequest("RouteTableId", routeTableIds),
                                       "routeTableSet");
}

std::vector<VPCEndpoint> EC2Service::describeVpcEndpoints() const {
    auto api = client();
    return describeAll<VPCEndpoint>(*api, "DescribeVpcEndpoints", {}, "vpcEndpointSet");
}

std::vector<NetworkACL> EC2Service::describeNetworkAcls() const {
    auto api = client();
    return describeAll<NetworkACL>(*api, "DescribeNetworkAcls", pageOf(1000), "networkAclSet");
}

std::vector<NetworkInterface> EC2Service::describeNetworkInterfaces() const {
    auto api = client();
    return describeAll<NetworkInterface>(*api, "DescribeNetworkInterfaces", pageOf(1000), "networkInterfaceSet");
}

}  // namespace pelko
