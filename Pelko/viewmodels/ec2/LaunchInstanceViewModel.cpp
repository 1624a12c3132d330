/*
 * Keeps the launch form's dependent choices consistent and turns them into request values. Each
 * select method stores a choice and drops what belonged to the earlier one: a new operating system
 * clears the image and its root device, a new VPC clears the subnet and the ticked groups.
 * isValid() and params() read the same fields through the same trimming, so the form is judged on
 * the texts that are sent. One table of operating systems drives the image query and the
 * conversion between titles and enum values. The filters and labels work on lists passed in by the
 * caller and change no state.
 */
#include "Pelko/viewmodels/ec2/LaunchInstanceViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include "Pelko/models/ec2/EC2Mapping.h"
#include "Pelko/models/ec2/InstanceTypeCatalogue.h"
#include "Pelko/viewmodels/shared/TextTrimming.h"


namespace pelko {

namespace {

// One row per operating system. The title is both what the picker shows and the key that
// amiosFromRawValue looks up, so two rows must not share a title.
struct AMIOSEntry {
    AMIOS os;
    const char* title;
    const char* namePattern;
    const char* owner;
};

// A new operating system needs a row here and an element in allAMIOSes(), with both array sizes
// raised. The first row is also what entry() falls back to.
constexpr std::array<AMIOSEntry, 6> kAMIOSes{{
    {AMIOS::amazonLinux, "Amazon Linux", "al2023-ami-*", "amazon"},
    {AMIOS::ubuntu, "Ubuntu", "ubuntu/images/hvm-ssd-gp3/*", "099720109477"},
    {AMIOS::windows, "Windows", "Windows_Server-2022-English-Full-Base-*", "amazon"},
    {AMIOS::redHat, "Red Hat", "RHEL-9*", "309956199498"},
    {AMIOS::macOS, "macOS", "amzn-ec2-macos-*", "amazon"},
    {AMIOS::myAMIs, "My AMIs", "", "self"},
}};

// Gives a reference into the constant table, so it stays valid for the whole run. A value without
// a row gets the first one, Amazon Linux, rather than an error.
const AMIOSEntry& entry(AMIOS os) {
    for (const AMIOSEntry& e : kAMIOSes) {
        if (e.os == os) return e;
    }
    return kAMIOSes.front();
}

// An empty Name tag counts as none, so a label never starts with a blank where the id could stand.
QString nameOr(const TagMap& tags, const std::string& fallback) {
    const std::string name = ec2::nameTag(tags);
    return qs(name.empty() ? fallback : name);
}

}  // namespace

const std::array<AMIOS, 6>& allAMIOSes() {
    static const std::array<AMIOS, 6> all{AMIOS::amazonLinux, AMIOS::ubuntu, AMIOS::windows,
                                          AMIOS::redHat,      AMIOS::macOS,  AMIOS::myAMIs};
    return all;
}

QString amiosRawValue(AMIOS os) { return qs(entry(os).title); }

// The comparison is case-sensitive and does no trimming: "Ubuntu" gives AMIOS::ubuntu, "ubuntu"
// gives none.
std::optional<AMIOS> amiosFromRawValue(const QString& rawValue) {
    for (const AMIOSEntry& e : kAMIOSes) {
        if (rawValue == qs(e.title)) return e.os;
    }
    return std::nullopt;
}

AMIQuery amiQuery(AMIOS os) {
    const AMIOSEntry& e = entry(os);
    AMIQuery query;
    // The account's own images are asked for by the flag alone; returning here leaves the query's
    // owners and name pattern at their defaults.
    if (os == AMIOS::myAMIs) {
        query.ownImages = true;
        return query;
    }
    query.owners = {e.owner};
    query.namePattern = e.namePattern;
    return query;
}

// The root device goes together with the image: if it stayed, params() could pair the device name
// of the old image with the next one.
void LaunchInstanceViewModel::selectOS(AMIOS os) {
    selectedOS = os;
    selectedAMI.clear();
    amiId.clear();
    rootDeviceName.reset();
}

// The picked id also overwrites amiId, the field that params() sends. Without a known image the
// device is unset, so a device name from the image picked before never goes with this id.
void LaunchInstanceViewModel::selectAMI(const QString& imageId, const AMI* image) {
    selectedAMI = imageId;
    amiId = imageId;
    if (image != nullptr && !imageId.isEmpty()) rootDeviceName = image->rootDeviceName;
    else rootDeviceName.reset();
}

void LaunchInstanceViewModel::selectCategory(const QString& category) {
    typeSelection.categoryChanged(utf8(category));
}

// Subnets and security groups belong to one VPC, so ids kept from the old one would not fit the
// new. The clearing also happens when the same VPC is chosen again.
void LaunchInstanceViewModel::selectVpc(const QString& vpcId) {
    selectedVpcId = vpcId;
    selectedSubnetId.clear();
    selectedSecurityGroupIds.clear();
}

// The set makes repeated calls harmless: ticking a group twice keeps one entry, and unticking an
// absent group does nothing.
void LaunchInstanceViewModel::setSecurityGroupTicked(const QString& groupId, bool ticked) {
    if (ticked) selectedSecurityGroupIds.insert(groupId);
    else selectedSecurityGroupIds.erase(groupId);
}

QStringList LaunchInstanceViewModel::availableInstanceTypes() const {
    QStringList types;
    for (std::string_view type : typeSelection.typesInSelectedCategory()) types << qs(type);
    return types;
}

bool LaunchInstanceViewModel::isValid() const {
    // An id of spaces alone counts as no image, because params() trims it in the same way.
    return !trimmedText(amiId).isEmpty() && !effectiveInstanceType().isEmpty();
}

RunInstancesParams LaunchInstanceViewModel::params() const {
    RunInstancesParams p;
    p.imageId = utf8(trimmedText(amiId));
    p.instanceType = utf8(effectiveInstanceType());
    // Here and below, an empty choice leaves its request field at the default instead of sending
    // an empty text.
    if (!selectedKeyPair.isEmpty()) p.keyName = utf8(selectedKeyPair);
    if (!selectedSecurityGroupIds.empty()) {
        std::vector<std::string> ids;
        // The set iterates in sorted order, so the ids go out sorted and not in the order in which
        // they were ticked.
        for (const QString& id : selectedSecurityGroupIds) ids.push_back(utf8(id));
        p.securityGroupIds = std::move(ids);
    }
    if (!selectedSubnetId.isEmpty()) p.subnetId = utf8(selectedSubnetId);
    // Equal minimum and maximum make the launch all or nothing: with 3, EC2 starts three instances
    // or none.
    p.minCount = instanceCount;
    p.maxCount = instanceCount;
    const QString name = trimmedText(nameTag);
    if (!name.isEmpty()) p.nameTag = utf8(name);
    // Spaces and line breaks at the ends go; everything between is sent as typed.
    const QString script = userData.trimmed();
    if (!script.isEmpty()) p.userData = utf8(script);
    p.rootVolumeSize = rootVolumeSize;
    p.rootVolumeType = utf8(rootVolumeType);
    p.rootVolumeEncrypted = rootVolumeEncrypted;
    // Stays unset when the image was not known to selectAMI.
    p.rootDeviceName = rootDeviceName;
    return p;
}

std::vector<VPCSubnet> LaunchInstanceViewModel::filteredSubnets(const std::vector<VPCSubnet>& subnets) const {
    // No chosen VPC means no filter: the whole list comes back. Otherwise the matches keep their
    // order.
    if (selectedVpcId.isEmpty()) return subnets;
    std::vector<VPCSubnet> result;
    const std::string vpc = utf8(selectedVpcId);
    for (const VPCSubnet& subnet : subnets) {
        if (subnet.vpcId == vpc) result.push_back(subnet);
    }
    return result;
}

std::vector<SecurityGroup> LaunchInstanceViewModel::filteredSecurityGroups(
    const std::vector<SecurityGroup>& groups) const {
    if (selectedVpcId.isEmpty()) return groups;
    std::vector<SecurityGroup> result;
    const std::string vpc = utf8(selectedVpcId);
    for (const SecurityGroup& group : groups) {
        // A group without a VPC id is left out as soon as a VPC is chosen.
        if (group.vpcId && *group.vpcId == vpc) result.push_back(group);
    }
    return result;
}

QString LaunchInstanceViewModel::amiLabel(const AMI& image) {
    QString text = qs(!image.amiDescription.empty() ? image.amiDescription
                     : !image.name.empty()         ? image.name
                                                   : image.imageId);
    int total = 0;
    // The limits fit together: 57 characters plus three dots make 60. A text of 60 stays whole,
    // while one of 61 is cut to 57 and shown with the dots.
    const QString head = leadingGraphemes(text, 57, &total);
    if (total > 60) text = head + QStringLiteral("...");
    int dateTotal = 0;
    // The first ten characters of an ISO timestamp are its year, month and day; the time after
    // them is dropped.
    const QString date = leadingGraphemes(qs(image.creationDate), 10, &dateTotal);
    return text + QStringLiteral(" [") + qs(image.architecture) + QStringLiteral("] ") + date;
}

QString LaunchInstanceViewModel::vpcLabel(const VPC& vpc) {
    return nameOr(vpc.tags, vpc.vpcId) + QStringLiteral(" (") + qs(vpc.cidrBlock) + QStringLiteral(")");
}

QString LaunchInstanceViewModel::subnetLabel(const VPCSubnet& subnet) {
    return nameOr(subnet.tags, subnet.subnetId) + QStringLiteral(" (") + qs(subnet.availabilityZone) +
           QStringLiteral(")");
}

QString LaunchInstanceViewModel::securityGroupLabel(const SecurityGroup& group) {
    return qs(group.groupName) + QStringLiteral(" (") + qs(group.groupId) + QStringLiteral(")");
}

// The second text of a pair becomes rootVolumeType and reaches AWS unchanged, so it must be an EC2
// volume type name. The list is built on the first call and the reference stays valid.
const std::vector<std::pair<QString, QString>>& LaunchInstanceViewModel::volumeTypes() {
    static const std::vector<std::pair<QString, QString>> types{
        {QStringLiteral("gp3 (General Purpose SSD)"), QStringLiteral("gp3")},
        {QStringLiteral("gp2 (General Purpose SSD)"), QStringLiteral("gp2")},
        {QStringLiteral("io1 (Provisioned IOPS SSD)"), QStringLiteral("io1")},
        {QStringLiteral("io2 (Provisioned IOPS SSD)"), QStringLiteral("io2")},
        {QStringLiteral("st1 (Throughput Optimized HDD)"), QStringLiteral("st1")},
        {QStringLiteral("sc1 (Cold HDD)"), QStringLiteral("sc1")},
    };
    return types;
}

}  // namespace pelko
