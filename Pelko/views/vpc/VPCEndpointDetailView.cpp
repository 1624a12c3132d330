/*
 * Shows one VPC endpoint in the inspector, with a state and a type badge side by side in the
 * header. The badges are created once and updated by each setEndpoint call, while everything below
 * the header is rebuilt. Subnets, security groups and network interfaces are first turned into
 * plain lists of ids, so one helper can build all three link sections. DNS entries get a section
 * of their own, and the tags come last.
 */
#include "Pelko/views/vpc/VPCEndpointDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/FilledBox.h"
#include "Pelko/views/frame/ResourceLinkButton.h"
#include "Pelko/views/frame/StatusBadgeView.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

namespace {

// A full-width box on the faint fill: a link row or a DNS entry.
FilledBox* filledRow(const QString& name) {
    // The object name is the only thing in which link rows and DNS entries differ here; the
    // callers fill the box through its column.
    FilledBox* box = FilledBox::withColumn(2);
    box->setObjectName(name);
    return box;
}

}  // namespace

VPCEndpointDetailView::VPCEndpointDetailView(AppViewModel& app, QWidget* parent)
    : NetworkInspector({.idLabel = QStringLiteral("Endpoint ID"), .copyInHeader = true}, &app, parent),
      state_(new StatusBadgeView),
      type_(new CapsuleBadge) {
    setObjectName(QStringLiteral("vpcEndpointDetailView"));
    type_->setObjectName(QStringLiteral("typeBadge"));
    // The header is given a single badge widget, so the two badges share a container. The stretch
    // at the end keeps them together on the left.
    auto* badges = new QWidget;
    auto* row = new QHBoxLayout(badges);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(state_);
    row->addWidget(type_);
    row->addStretch(1);
    setHeaderBadge(badges);
}

void VPCEndpointDetailView::setEndpoint(const VPCEndpoint& endpoint) {
    endpoint_ = endpoint;
    showResource(endpoint.name(), endpoint.vpcEndpointId);
    state_->setBadge(qs(endpoint.state), endpoint.stateColor());
    const QString type = qs(endpoint.typeLabel());
    type_->setText(type);
    // Compares the raw endpoint type, not the label shown, and only the exact "Gateway" is purple.
    // "Interface" and "GatewayLoadBalancer" both come out blue.
    type_->setColor(systemColor(endpoint.endpointType == "Gateway" ? SystemColor::purple : SystemColor::blue));

    const Content content = rebuild();
    addRow(content.properties, QStringLiteral("Endpoint ID"), qs(endpoint.vpcEndpointId));
    addLinkRow(content.properties, QStringLiteral("VPC ID"), NavigationItem::vpcs, qs(endpoint.vpcId));
    addRow(content.properties, QStringLiteral("Service Name"), qs(endpoint.serviceName));
    addRow(content.properties, QStringLiteral("Type"), type);
    addRow(content.properties, QStringLiteral("State"), qs(endpoint.state));
    addRow(content.properties, QStringLiteral("Private DNS"),
           endpoint.privateDnsEnabled ? QStringLiteral("Enabled") : QStringLiteral("Disabled"));
    // Without a creation time the row is left out altogether, not shown with a dash.
    if (endpoint.creationTimestamp)
        addRow(content.properties, QStringLiteral("Created"), abbreviatedDateTime(*endpoint.creationTimestamp));

    // One section of links per kind of resource the endpoint uses, each only when there is any.
    auto addLinks = [&](const QString& heading, NavigationItem screen, const std::vector<QString>& ids) {
        // Returning before addListSection keeps an empty list from leaving a bare heading behind.
        if (ids.empty()) return;
        // The count is part of the heading: three subnet ids give "Subnets (3)".
        QVBoxLayout* box = addListSection(content.sections, heading + QStringLiteral(" (%1)").arg(ids.size()));
        for (const QString& id : ids) {
            auto* row = filledRow(QStringLiteral("linkRow"));
            ResourceLinkButton* link = makeLink(screen, id);
            // The link takes the full width of its row instead of just that of its text.
            link->setFillsWidth(true);
            row->column()->addWidget(link);
            box->addWidget(row);
        }
    };
    // Converts the id lists stored as std::string to the QString vector addLinks expects.
    auto texts = [](const std::vector<std::string>& ids) {
        std::vector<QString> result;
        for (const std::string& id : ids) result.push_back(qs(id));
        return result;
    };
    // Security groups are stored as objects, not strings, so their ids are collected separately.
    // Only the id is used, so the links show no group name.
    std::vector<QString> groups;
    for (const VPCEndpoint::SecurityGroupRef& group : endpoint.securityGroupIds) groups.push_back(qs(group.id));
    addLinks(QStringLiteral("Subnets"), NavigationItem::subnets, texts(endpoint.subnetIds));
    addLinks(QStringLiteral("Security Groups"), NavigationItem::securityGroups, groups);
    addLinks(QStringLiteral("Network Interfaces"), NavigationItem::networkInterfaces, texts(endpoint.networkInterfaceIds));

    // The same rule as for the links: no entries, no section. The heading counts entries, not the
    // labels inside them.
    if (!endpoint.dnsEntries.empty()) {
        QVBoxLayout* box = addListSection(content.sections,
                                          QStringLiteral("DNS Entries (%1)").arg(endpoint.dnsEntries.size()));
        for (const VPCEndpoint::DNSEntry& entry : endpoint.dnsEntries) {
            auto* entryBox = filledRow(QStringLiteral("dnsEntry"));
            QLabel* name = plainLabel(qs(entry.dnsName));
            name->setObjectName(QStringLiteral("dnsName"));
            name->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
            name->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
            name->setWordWrap(true);
            entryBox->column()->addWidget(name);
            // The zone is optional for each entry; without it the box holds the DNS name alone.
            if (entry.hostedZoneId) {
                QLabel* zone = plainLabel(QStringLiteral("Hosted Zone: ") + qs(*entry.hostedZoneId));
                zone->setObjectName(QStringLiteral("hostedZone"));
                zone->setFont(captionFont());
                setSecondaryText(zone);
                entryBox->column()->addWidget(zone);
            }
            box->addWidget(entryBox);
        }
    }
    // Added after all other sections, which puts the tags at the bottom of the inspector.
    addTags(content.sections, endpoint.tags);
}

}  // namespace pelko

#include "moc_VPCEndpointDetailView.cpp"
