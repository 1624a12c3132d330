/*
 * Shows one replication group and starts its deletion. The constructor lays out the fixed rows
 * once with the values of an empty group; setGroup() then overwrites those values and rebuilds the
 * two parts whose length varies, the member clusters and the shard cards. The free functions turn
 * model values into row entries or widgets and keep no state. group_ holds a copy of the group
 * last set, which confirmDelete() reads, so the inspector shows and deletes the same one.
 */
#include "Pelko/views/elasticache/ElastiCacheReplicationGroupDetailView.h"

#include "Pelko/viewmodels/elasticache/ElastiCacheReplicationGroupViewModel.h"
#include "Pelko/viewmodels/shared/QtText.h"
#include "Pelko/views/frame/CapsuleBadge.h"
#include "Pelko/views/frame/DateText.h"
#include "Pelko/views/frame/Divider.h"
#include "Pelko/views/frame/FilledBox.h"
#include "Pelko/views/frame/InspectorContent.h"
#include "Pelko/views/frame/PropertyRow.h"
#include "Pelko/views/frame/SystemColors.h"
#include "Pelko/views/frame/TextStyles.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pelko {

namespace {

using Group = ElastiCacheReplicationGroup;

// Used both to create the rows and to refresh them, which keeps labels and order the same in the
// two calls. The status label comes from the same state table as the header's capsule, so the two
// agree.
PropertyRowList::Entries propertyRows(const Group& g) {
    return {
        {QStringLiteral("Replication Group ID"), qs(g.replicationGroupId)},
        {QStringLiteral("ARN"), qs(g.arn)},
        {QStringLiteral("Description"), qs(g.description)},
        {QStringLiteral("Engine"), qs(g.engine)},
        {QStringLiteral("Node Type"), qs(g.cacheNodeType)},
        {QStringLiteral("Status"), qs(stateRowOf(g.status).label)},
    };
}

// These two settings are texts in the model and are shown as they stand, unlike the encryption
// flags, which are booleans and go through enabledText().
PropertyRowList::Entries settingRows(const Group& g) {
    return {{QStringLiteral("Automatic Failover"), qs(g.automaticFailover)}, {QStringLiteral("Multi-AZ"), qs(g.multiAZ)}};
}

PropertyRowList::Entries encryptionRows(const Group& g) {
    return {{QStringLiteral("At Rest"), enabledText(g.atRestEncryptionEnabled)},
            {QStringLiteral("In Transit"), enabledText(g.transitEncryptionEnabled)}};
}

QLabel* monoLabel(const QString& text, qreal scale, bool secondary = false) {
    QLabel* label = plainLabel(text);
    label->setFont(monospacedFont(scale));
    // Lets the user mark and copy an id or endpoint, which a QLabel doesn't allow by default.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (secondary) setSecondaryText(label);
    return label;
}

// One node of a shard: its role capsule, then its cluster id above "zone · read endpoint".
QWidget* memberLine(const Group::NodeGroupMember& member) {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("memberLine"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // One flag picks both the capsule's text and its colour, so they can't disagree: blue PRIMARY
    // or gray REPLICA.
    const bool primary = member.isPrimary();
    row->addWidget(new CapsuleBadge(primary ? QStringLiteral("PRIMARY") : QStringLiteral("REPLICA"),
                                    systemColor(primary ? SystemColor::blue : SystemColor::gray)),
                   0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(1);
    texts->addWidget(monoLabel(qs(member.cacheClusterId), 0.85));
    texts->addWidget(monoLabel(qs(member.availabilityZone) + QStringLiteral(" \u00B7 ") + qs(member.readEndpoint), 0.75, true));
    // The stretch gives the texts the spare width, so the capsule keeps its own size at the left.
    row->addLayout(texts, 1);
    return line;
}

// One shard: "Shard: id" with its state, its slots (when AWS gave them), endpoints and nodes.
QWidget* shardCard(const Group::NodeGroup& shard) {
    FilledBox* card = FilledBox::withColumn(8, 8);
    card->setObjectName(QStringLiteral("shardCard"));
    QVBoxLayout* column = card->column();
    column->setContentsMargins(10, 10, 10, 10);
    auto* heading = new QHBoxLayout;
    QLabel* title = plainLabel(QStringLiteral("Shard: ") + qs(shard.nodeGroupId));
    // The weight is changed on a copy of the label's own font, which keeps the family and size.
    QFont font = title->font();
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    heading->addWidget(title);
    heading->addStretch(1);
    heading->addWidget(captionLabel(qs(shard.status)));
    column->addLayout(heading);
    // "-" is the text that stands for no slot range here; the row is then left out rather than
    // shown with a dash.
    if (shard.slotRange != "-") column->addWidget(propertyRowBody(QStringLiteral("Slots"), qs(shard.slotRange)));
    column->addWidget(new PropertyRow(QStringLiteral("Primary Endpoint"), qs(shard.primaryEndpoint),
                                      QStringLiteral("Primary Endpoint")));
    column->addWidget(new PropertyRow(QStringLiteral("Reader Endpoint"), qs(shard.readerEndpoint),
                                      QStringLiteral("Reader Endpoint")));
    // A shard without nodes gets no "Members" caption either, so no heading stands above an empty
    // list.
    if (!shard.members.empty()) {
        auto* members = new QVBoxLayout;
        members->setSpacing(6);
        members->addWidget(captionLabel(QStringLiteral("Members")));
        for (const Group::NodeGroupMember& member : shard.members) members->addWidget(memberLine(member));
        column->addLayout(members);
    }
    return card;
}

// Collects label texts at any depth below `root`, skipping empty ones. `root` is null until the
// first setGroup() has built the list, and the result is then empty.
QStringList labelTexts(const QWidget* root) {
    QStringList texts;
    if (!root) return texts;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts << label->text();
    }
    return texts;
}

}  // namespace

ElastiCacheReplicationGroupDetailView::ElastiCacheReplicationGroupDetailView(
    ElastiCacheReplicationGroupViewModel* viewModel, QWidget* parent)
    : ResourceInspector(viewModel, parent),
      vm_(viewModel),
      clusterMode_(new CapsuleBadge),
      created_(propertyRowBody(QStringLiteral("Created"), QString())) {
    addHeader({.status = true});
    addActions({actionButton(QStringLiteral("trash.fill"), QStringLiteral("Delete"), QStringLiteral("deleteButton"))});
    setObjectName(QStringLiteral("elastiCacheReplicationGroupDetailView"));
    // An empty group supplies the labels while there is nothing to show yet; setGroup() fills in
    // the real values.
    const Group none;
    QVBoxLayout* properties = addInspectorSection(column(), QStringLiteral("Properties"));
    properties_.add(properties, propertyRows(none), {QStringLiteral("ARN")});
    clusterMode_->setObjectName(QStringLiteral("clusterModeBadge"));
    auto* badgeRow = new QWidget;
    auto* badgeLayout = new QHBoxLayout(badgeRow);
    badgeLayout->setContentsMargins(0, 0, 0, 0);
    badgeLayout->addWidget(clusterMode_);
    badgeLayout->addStretch(1);
    // The cluster mode is a capsule, not a text row, and stands between the two row lists. That is
    // why the properties and the settings are separate lists although they share one section.
    properties->addWidget(propertyBlock(QStringLiteral("Cluster Mode"), badgeRow));
    settings_.add(properties, settingRows(none));
    properties->addWidget(created_);
    column()->addWidget(horizontalDivider());
    encryption_.add(addInspectorSection(column(), QStringLiteral("Encryption")), encryptionRows(none));
    // The call sets membersHost_ through its reference parameter, so the layout may be used only
    // after it; the same goes for shardsHost_ below.
    membersSection_ = addOptionalSection(QStringLiteral("Member Clusters"), membersHost_);
    shardsSection_ = addOptionalSection(QStringLiteral("Node Groups (Shards)"), shardsHost_);
    shardsHost_->setSpacing(16);
    // The stretch comes last to take up spare height, which keeps the sections together at the
    // top.
    column()->addStretch(1);

    // Has to follow addActions(), which is given the "Delete" button created above.
    connect(deleteButton(), &QPushButton::clicked, this, &ElastiCacheReplicationGroupDetailView::confirmDelete);
}

void ElastiCacheReplicationGroupDetailView::setGroup(const ElastiCacheReplicationGroup& group) {
    group_ = group;
    showHeader(qs(group.replicationGroupId), stateRowOf(group.status));
    properties_.setValues(propertyRows(group));
    clusterMode_->setText(enabledText(group.clusterEnabled));
    clusterMode_->setColor(systemColor(group.clusterEnabled ? SystemColor::green : SystemColor::gray));
    settings_.setValues(settingRows(group));
    // Without a creation time the row is hidden and keeps its old text, which is out of sight
    // until a later group brings a new one.
    created_->setVisible(group.createdTime.has_value());
    if (group.createdTime) created_->setValue(abbreviatedDateTime(*group.createdTime));
    encryption_.setValues(encryptionRows(group));

    membersSection_->setVisible(!group.memberClusters.empty());
    // The list is replaced even when the group has no member clusters. Otherwise the previous
    // group's ids would stay in the hidden section and memberClusterTexts() would still return
    // them.
    QVBoxLayout* members = replaceInspectorContent(membersHost_, membersList_);
    members->setContentsMargins(0, 0, 0, 0);
    members->setSpacing(12);
    for (const std::string& id : group.memberClusters) members->addWidget(monoLabel(qs(id), 1.0));

    shardsSection_->setVisible(!group.nodeGroups.empty());
    QVBoxLayout* shards = replaceInspectorContent(shardsHost_, shardsList_);
    shards->setContentsMargins(0, 0, 0, 0);
    shards->setSpacing(16);
    // Two shards with a primary and one replica each give two cards, each with two member lines.
    for (const Group::NodeGroup& shard : group.nodeGroups) shards->addWidget(shardCard(shard));
}

QStringList ElastiCacheReplicationGroupDetailView::memberClusterTexts() const { return labelTexts(membersList_); }

QStringList ElastiCacheReplicationGroupDetailView::shardTexts() const { return labelTexts(shardsList_); }

void ElastiCacheReplicationGroupDetailView::confirmDelete() {
    if (!group_) return;
    // The id is copied when the question is asked, so showing another group while it is open
    // doesn't change which group is deleted.
    confirmDeletion(QStringLiteral("Delete Replication Group"),
                QStringLiteral("Are you sure you want to delete this replication group? This will delete all member "
                               "clusters. This action cannot be undone."),
                [vm = vm_, id = qs(group_->replicationGroupId)] { vm->deleteReplicationGroup(id); });
}

}  // namespace pelko

#include "moc_ElastiCacheReplicationGroupDetailView.cpp"
