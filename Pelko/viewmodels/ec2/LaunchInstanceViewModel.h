#pragma once
// The state of the launch form and the rules that turn it into one RunInstances request: the
// operating-system choice of the image search, the instance-type catalogue selection, the network
// and security choices, the root volume and the user data. A plain value the sheet keeps and edits;
// it talks to nobody. The sheet presents it and hands params() to EC2ViewModel::launchInstances.

#include "Pelko/models/ec2/AMI.h"
#include "Pelko/models/ec2/InstanceTypeCatalogue.h"
#include "Pelko/models/ec2/SecurityGroup.h"
#include "Pelko/models/vpc/VPC.h"
#include "Pelko/models/vpc/VPCSubnet.h"
#include "Pelko/services/RunInstancesParams.h"
#include "Pelko/viewmodels/ec2/EC2ViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace pelko {

// The operating systems the image search offers, in the picker's order.
enum class AMIOS { amazonLinux, ubuntu, windows, redHat, macOS, myAMIs };

const std::array<AMIOS, 6>& allAMIOSes();
// "Amazon Linux", "Ubuntu", "Windows", "Red Hat", "macOS", "My AMIs": title and identity.
QString amiosRawValue(AMIOS os);
// Exact match of a title; none otherwise.
std::optional<AMIOS> amiosFromRawValue(const QString& rawValue);
// The search for the choice: the public images of one publisher whose name matches a pattern, or
// the account's own images.
AMIQuery amiQuery(AMIOS os);

struct LaunchInstanceViewModel {
    QString nameTag;
    QString amiId;
    AMIOS selectedOS = AMIOS::amazonLinux;
    QString selectedAMI;
    // The chosen image's root device ("/dev/sda1" for Ubuntu, "/dev/xvda" for Amazon Linux): the
    // root-volume settings are sent for it, so they resize the image's real root disk.
    std::optional<std::string> rootDeviceName;
    // The catalogue's category, picked type and custom text, with the rules the change-type sheet
    // shares.
    InstanceTypeSelection typeSelection;
    QString selectedVpcId;
    QString selectedSubnetId;
    QString selectedKeyPair;
    std::set<QString> selectedSecurityGroupIds;
    std::int64_t rootVolumeSize = 8;
    QString rootVolumeType = QStringLiteral("gp3");
    bool rootVolumeEncrypted = false;
    // Any whole number, sent as typed: AWS judges it.
    std::int64_t instanceCount = 1;
    QString userData;

    // ---- Changes made by the user, with their follow-on rules.

    // Clears the image choice (a new search follows).
    void selectOS(AMIOS os);
    // The picker's image (empty: "— Select —"); `image` is that image when known.
    void selectAMI(const QString& imageId, const AMI* image);
    // A catalogue category picks its first type; "Custom" changes nothing else.
    void selectCategory(const QString& category);
    void selectInstanceType(const QString& type) { typeSelection.pickedType = utf8(type); }
    void setCustomInstanceType(const QString& text) { typeSelection.customText = utf8(text); }
    // Clears the subnet and the ticked security groups.
    void selectVpc(const QString& vpcId);
    void setSecurityGroupTicked(const QString& groupId, bool ticked);

    // ---- Derived values.

    QString instanceTypeCategory() const { return qs(typeSelection.category); }
    QString instanceType() const { return qs(typeSelection.pickedType); }
    QString customInstanceType() const { return qs(typeSelection.customText); }
    // The types of the selected category; empty for "Custom".
    QStringList availableInstanceTypes() const;
    // "Custom": the custom text trimmed of spaces; otherwise the picked type.
    QString effectiveInstanceType() const { return qs(typeSelection.effectiveInstanceType()); }
    // An image is chosen and, under "Custom", a type is typed.
    bool isValid() const;
    // The request (only meaningful when isValid()).
    RunInstancesParams params() const;

    std::vector<VPCSubnet> filteredSubnets(const std::vector<VPCSubnet>& subnets) const;
    std::vector<SecurityGroup> filteredSecurityGroups(const std::vector<SecurityGroup>& groups) const;

    // ---- Picker labels.

    // Description, else name, else id (cut to 57 characters and "..." when longer than 60), then
    // " [architecture] " and the date part of the creation date.
    static QString amiLabel(const AMI& image);
    // Name tag (or id) and " (cidr)".
    static QString vpcLabel(const VPC& vpc);
    // Name tag (or id) and " (zone)".
    static QString subnetLabel(const VPCSubnet& subnet);
    // "name (sg-...)".
    static QString securityGroupLabel(const SecurityGroup& group);
    // (shown text, value) of the volume-type picker.
    static const std::vector<std::pair<QString, QString>>& volumeTypes();
};

}  // namespace pelko
