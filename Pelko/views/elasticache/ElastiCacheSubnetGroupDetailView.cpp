/*
 * Shows one subnet group: a fixed block of properties and a list of subnets whose length varies.
 * The constructor lays out the property rows from an empty group, and setGroup refills them,
 * updates the count in the heading and builds the subnet lines anew. subnetTexts reads the
 * finished widgets back, finding the lines by the object name that subnetLine gives them.
 */
#include "Pelko/views/elasticache/ElastiCacheSubnetGroupDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

namespace {

using Group = ElastiCacheSubnetGroup;

// The labels and their order do not depend on the group, since the rows are built from an empty
// one and later only get new values.
PropertyRowList::Entries propertyRows(const Group& g) {
    return {{QStringLiteral("Name"), qs(g.cacheSubnetGroupName)},
            {QStringLiteral("ARN"), qs(g.arn)},
            {QStringLiteral("Description"), qs(g.cacheSubnetGroupDescription)},
            {QStringLiteral("VPC ID"), qs(g.vpcId)}};
}

// One subnet: its id and its zone side by side.
QWidget* subnetLine(const Group::SubnetInfo& subnet) {
    auto* line = new QWidget;
    // subnetTexts looks the lines up by this name, so the two have to change together.
    line->setObjectName(QStringLiteral("subnetLine"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    row->addWidget(propertyRowBody(QStringLiteral("Subnet ID"), qs(subnet.subnetId)));
    row->addWidget(propertyRowBody(QStringLiteral("AZ"), qs(subnet.availabilityZone)));
    row->addStretch(1);
    return line;
}

}  // namespace

ElastiCacheSubnetGroupDetailView::ElastiCacheSubnetGroupDetailView(QWidget* parent)
    : ResourceInspector(parent) {
    addHeader();
    setObjectName(QStringLiteral("elastiCacheSubnetGroupDetailView"));
    properties_.add(addInspectorSection(column(), QStringLiteral("Properties")), propertyRows(Group{}), {QStringLiteral("ARN")});
    column()->addWidget(horizontalDivider());
    subnetsHost_ = addInspectorSection(column(), QString());
    // Relies on the section's first layout item being its heading label, even for an empty title.
    // setGroup writes the count through this pointer.
    subnetsHeading_ = qobject_cast<QLabel*>(subnetsHost_->itemAt(0)->widget());
    column()->addStretch(1);
}

void ElastiCacheSubnetGroupDetailView::setGroup(const ElastiCacheSubnetGroup& group) {
    showHeader(qs(group.cacheSubnetGroupName));
    properties_.setValues(propertyRows(group));
    subnetsHeading_->setText(QStringLiteral("Subnets (%1)").arg(group.subnets.size()));
    // The former list gives way to a new one held in subnetsList_, so no lines of the previous
    // group remain. With no subnets the list is empty and the heading reads "Subnets (0)".
    QVBoxLayout* lines = replaceInspectorContent(subnetsHost_, subnetsList_);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(12);
    for (const Group::SubnetInfo& subnet : group.subnets) lines->addWidget(subnetLine(subnet));
}

QStringList ElastiCacheSubnetGroupDetailView::subnetTexts() const {
    QStringList texts;
    // No list exists before the first setGroup, so the result is empty.
    if (!subnetsList_) return texts;
    for (const QWidget* line : subnetsList_->findChildren<QWidget*>(QStringLiteral("subnetLine"))) {
        QStringList values;
        for (const PropertyRow* row : line->findChildren<PropertyRow*>()) values << row->value();
        texts << values.join(QLatin1Char(' '));
    }
    return texts;
}

}  // namespace pelko

#include "moc_ElastiCacheSubnetGroupDetailView.cpp"
