#include "Pelko/views/rds/RDSSubnetGroupDetailView.h"

#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/CopyButton.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/FilledBox.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace pelko {

namespace {

QString orDash(const std::string& text) { return text.empty() ? QStringLiteral("-") : qs(text); }

QString joined(const std::vector<std::string>& texts) {
    QStringList list;
    for (const std::string& text : texts) list << qs(text);
    return list.isEmpty() ? QStringLiteral("-") : list.join(QStringLiteral(", "));
}

PropertyRowList::Entries propertyRows(const RDSSubnetGroup& g) {
    return {
        {QStringLiteral("VPC ID"), qs(g.vpcId)},
        {QStringLiteral("Status"), qs(g.subnetGroupStatus)},
        {QStringLiteral("Description"), orDash(g.dbSubnetGroupDescription)},
        {QStringLiteral("Network Types"), joined(g.supportedNetworkTypes)},
        {QStringLiteral("ARN"), orDash(g.dbSubnetGroupArn)},
    };
}

QLabel* smallLabel(const QString& text, qreal scale, bool monospaced = false) {
    QLabel* label = plainLabel(text);
    label->setFont(monospaced ? monospacedFont(scale) : scaledFont(label->font(), scale));
    return label;
}

// One subnet: its id, then its zone and, at the right, its status; a divider below.
QWidget* subnetEntry(const RDSSubnetGroup::SubnetEntry& subnet) {
    auto* entry = new QWidget;
    auto* column = new QVBoxLayout(entry);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(2);
    QLabel* id = smallLabel(qs(subnet.subnetIdentifier), 0.85, true);
    QFont font = id->font();
    font.setWeight(QFont::Medium);
    id->setFont(font);
    id->setObjectName(QStringLiteral("subnetId"));
    column->addWidget(id);
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    QLabel* zone = smallLabel(qs(subnet.availabilityZone), 0.8);
    zone->setObjectName(QStringLiteral("subnetZone"));
    setSecondaryText(zone);
    QLabel* status = smallLabel(qs(subnet.status), 0.8);
    status->setObjectName(QStringLiteral("subnetStatus"));
    QColor tertiary = secondaryTextColor();
    tertiary.setAlphaF(tertiary.alphaF() * 0.6);
    setTextColor(status, tertiary);
    row->addWidget(zone);
    row->addStretch(1);
    row->addWidget(status);
    column->addLayout(row);
    return entry;
}

}  // namespace

RDSSubnetGroupDetailView::RDSSubnetGroupDetailView(QWidget* parent)
    : ResourceInspector(parent),
      copyName_(new CopyButton(QStringLiteral("group name"))),
      count_(new QLabel) {
    setObjectName(QStringLiteral("rdsSubnetGroupDetailView"));
    QVBoxLayout* column = this->column();
    idLabel_->setObjectName(QStringLiteral("nameLabel"));
    addHeader({.id = true, .besideId = copyName_});

    QVBoxLayout* properties = addInspectorSection(column, QStringLiteral("Properties"));
    rows_.add(properties, propertyRows(RDSSubnetGroup{}));
    column->addWidget(horizontalDivider());

    // "Subnets" with the count in a capsule at the right.
    auto* heading = new QHBoxLayout;
    heading->addWidget(sectionHeading(QStringLiteral("Subnets")));
    heading->addStretch(1);
    auto* capsule = new FilledBox(9);
    auto* capsuleRow = new QHBoxLayout(capsule);
    capsuleRow->setContentsMargins(6, 2, 6, 2);
    count_->setObjectName(QStringLiteral("subnetCount"));
    count_->setFont(captionFont());
    setSecondaryText(count_);
    capsuleRow->addWidget(count_);
    heading->addWidget(capsule);
    auto* section = new QVBoxLayout;
    section->setSpacing(8);
    section->addLayout(heading);
    subnets_ = new QVBoxLayout;
    subnets_->setSpacing(0);
    section->addLayout(subnets_);
    column->addLayout(section);
    column->addStretch(1);
}

void RDSSubnetGroupDetailView::setGroup(const RDSSubnetGroup& group) {
    const QString name = qs(group.dbSubnetGroupName);
    showHeader(name);
    idLabel_->setText(name);
    copyName_->setValue(name);
    rows_.setValues(propertyRows(group));
    count_->setText(QString::number(group.subnets.size()));

    QVBoxLayout* list = replaceInspectorContent(subnets_, subnetList_);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    if (group.subnets.empty()) {
        QLabel* none = plainLabel(QStringLiteral("No subnets"));
        none->setObjectName(QStringLiteral("noSubnets"));
        none->setFont(scaledFont(none->font(), 0.95));
        setSecondaryText(none);
        list->addWidget(none);
        return;
    }
    for (const RDSSubnetGroup::SubnetEntry& subnet : group.subnets) {
        list->addWidget(subnetEntry(subnet));
        list->addWidget(horizontalDivider());
    }
}

QStringList RDSSubnetGroupDetailView::subnetTexts() const {
    QStringList texts;
    if (!subnetList_) return texts;
    if (auto* none = subnetList_->findChild<QLabel*>(QStringLiteral("noSubnets"))) return {none->text()};
    const auto ids = subnetList_->findChildren<QLabel*>(QStringLiteral("subnetId"));
    const auto zones = subnetList_->findChildren<QLabel*>(QStringLiteral("subnetZone"));
    const auto statuses = subnetList_->findChildren<QLabel*>(QStringLiteral("subnetStatus"));
    for (qsizetype i = 0; i < ids.size(); ++i)
        texts << ids[i]->text() + QLatin1Char(' ') + zones[i]->text() + QLatin1Char(' ') + statuses[i]->text();
    return texts;
}

}  // namespace pelko

#include "moc_RDSSubnetGroupDetailView.cpp"
