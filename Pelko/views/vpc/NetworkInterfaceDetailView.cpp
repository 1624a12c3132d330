/*
 * Fills the inspector for one network interface and keeps its tag section editable. The
 * constructor does the one-time wiring: status badge into the header, tag section into the footer,
 * tag changes bound to the view model. After that each setInterface call stores the interface,
 * updates the lasting header, badge and tags in place, and builds the property rows and list
 * sections anew. Sections for an attachment, security groups and IPv6 addresses appear only when
 * the interface has them, so sectionTitles reads the headings back from the widgets instead of
 * keeping a list.
 */
#include "Pelko/views/vpc/NetworkInterfaceDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/viewmodels/vpc/NetworkInterfaceViewModel.h"
#include "Pelko/views/frame/ResourceTags.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/TagSection.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

NetworkInterfaceDetailView::NetworkInterfaceDetailView(AppViewModel& app, NetworkInterfaceViewModel* viewModel,
                                                       QWidget* parent)
    : NetworkInspector({.idLabel = QStringLiteral("ENI ID"), .copyInHeader = true}, &app, parent),
      badge_(new StatusBadgeView) {
    setObjectName(QStringLiteral("networkInterfaceDetailView"));
    setHeaderBadge(badge_);
    setFooter(tags_);
    // The id is looked up through eni_ whenever the callback runs, so the one binding made here
    // follows later selections. Until the first setInterface it yields an empty string.
    bindResourceTags(*tags_, *viewModel, [this] { return eni_ ? qs(eni_->networkInterfaceId) : QString(); });
}

void NetworkInterfaceDetailView::setInterface(const NetworkInterface& eni) {
    // Stored before anything is shown, because the tag binding takes its id from eni_: tags filled
    // in below must belong to the interface the callback names.
    eni_ = eni;
    showResource(eni.name(), eni.networkInterfaceId);
    badge_->setBadge(qs(label(eni.status)), color(eni.status));
    tags_->setTags(tagEntries(eni.tags));
    // Properties and sections are filled from the top down; the order of the calls below is the
    // order on screen.
    const Content content = rebuild();
    // Every section's rows 12 px apart, as in Properties.
    auto addSection = [&content](const QString& heading) {
        QVBoxLayout* box = addListSection(content.sections, heading);
        box->setSpacing(12);
        return box;
    };

    QVBoxLayout* properties = content.properties;
    addRow(properties, QStringLiteral("ENI ID"), qs(eni.networkInterfaceId));
    addRow(properties, QStringLiteral("Description"), eni.description.empty() ? QStringLiteral("-") : qs(eni.description));
    addRow(properties, QStringLiteral("Status"), qs(label(eni.status)));
    addRow(properties, QStringLiteral("Interface Type"), qsOrDash(eni.interfaceType));
    addRow(properties, QStringLiteral("MAC Address"), qsOrDash(eni.macAddress));
    addRow(properties, QStringLiteral("Availability Zone"), qsOrDash(eni.availabilityZone));
    addRow(properties, QStringLiteral("Source/Dest Check"),
           eni.sourceDestCheck ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
    addRow(properties, QStringLiteral("Private IP"), qsOrDash(eni.privateIpAddress));
    addRow(properties, QStringLiteral("Private DNS Name"), qsOrDash(eni.privateDnsName));

    QVBoxLayout* network = addSection(QStringLiteral("VPC / Subnet"));
    addLinkRow(network, QStringLiteral("VPC ID"), NavigationItem::vpcs, eni.vpcId);
    addLinkRow(network, QStringLiteral("Subnet ID"), NavigationItem::subnets, eni.subnetId);

    // The attachment id decides whether the whole section exists, so it can be dereferenced
    // inside; the other attachment fields are handled as possibly absent even then.
    if (eni.attachmentId) {
        QVBoxLayout* attachment = addSection(QStringLiteral("Attachment"));
        addLinkRow(attachment, QStringLiteral("Instance ID"), NavigationItem::ec2, eni.instanceId);
        addRow(attachment, QStringLiteral("Attachment ID"), qs(*eni.attachmentId));
        // Tests for presence, not for the value: index 0 shows "0", and only a missing index shows
        // "-".
        addRow(attachment, QStringLiteral("Device Index"),
               eni.deviceIndex ? QString::number(*eni.deviceIndex) : QStringLiteral("-"));
        addRow(attachment, QStringLiteral("Attachment Status"), qsOrDash(eni.attachmentStatus));
    }

    if (!eni.securityGroups.empty()) {
        QVBoxLayout* groups = addSection(QStringLiteral("Security Groups"));
        for (const NetworkInterface::SecurityGroupRef& group : eni.securityGroups) {
            // The group's name over its id; a group without a name shows an empty first line.
            ResourceLinkButton* link = makeLink(NavigationItem::securityGroups, qs(group.id));
            link->setText(qs(group.name));
            link->setSubtitle(qs(group.id));
            link->setTextFont(QApplication::font());
            // The id in the object name tells the links apart even when groups share a name or
            // have none.
            link->setObjectName(QStringLiteral("securityGroup:") + qs(group.id));
            groups->addWidget(link, 0, Qt::AlignLeft);
        }
    }

    if (!eni.ipv6Addresses.empty()) {
        QVBoxLayout* addresses = addSection(QStringLiteral("IPv6 Addresses"));
        for (const std::string& address : eni.ipv6Addresses) {
            QLabel* text = plainLabel(qs(address));
            text->setFont(monospacedFont());
            text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            text->setObjectName(QStringLiteral("ipv6Address"));
            addresses->addWidget(text);
        }
    }
}

// "Properties" and "Tags" are added by hand, since they are always there; the rest comes from the
// heading labels in the sections widget. An unattached interface with one security group and no
// IPv6 address gives Properties, VPC / Subnet, Security Groups, Tags. With no sections widget only
// the two fixed titles remain.
QStringList NetworkInterfaceDetailView::sectionTitles() const {
    QStringList titles{QStringLiteral("Properties")};
    if (sectionsWidget()) {
        for (QLabel* label : sectionsWidget()->findChildren<QLabel*>()) {
            if (label->objectName() == QLatin1String("sectionHeading")) titles << label->text();
        }
    }
    titles << QStringLiteral("Tags");
    return titles;
}

}  // namespace pelko

#include "moc_NetworkInterfaceDetailView.cpp"
