#pragma once
// The inspector of the replication group screen: the group's id and status, "Delete" after the
// "Delete Replication Group" confirmation (the member clusters go with it), its properties with a
// copy button for the ARN and its cluster mode, its encryption, its member clusters and each shard
// with its endpoints and nodes, the primary marked. The deletion goes through the list's view
// model, which reloads the list afterwards.

#include "Pelko/models/elasticache/ElastiCacheReplicationGroup.h"
#include "Pelko/views/elasticache/ElastiCacheInspectorText.h"
#include "Pelko/views/frame/ResourceInspector.h"
#include "Pelko/views/frame/PropertyRowList.h"

#include <optional>

namespace pelko {

class ElastiCacheReplicationGroupViewModel;

class ElastiCacheReplicationGroupDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit ElastiCacheReplicationGroupDetailView(ElastiCacheReplicationGroupViewModel* viewModel,
                                                   QWidget* parent = nullptr);

    void setGroup(const ElastiCacheReplicationGroup& group);
    const std::optional<ElastiCacheReplicationGroup>& group() const { return group_; }

    // What "Delete" does.
    void confirmDelete();

    CapsuleBadge* clusterModeBadge() const { return clusterMode_; }
    QWidget* memberClustersSection() const { return membersSection_; }
    QWidget* nodeGroupsSection() const { return shardsSection_; }
    // The texts of the member cluster lines, and of each shard card's lines, in order (for tests).
    QStringList memberClusterTexts() const;
    QStringList shardTexts() const;

private:
    ElastiCacheReplicationGroupViewModel* vm_;
    std::optional<ElastiCacheReplicationGroup> group_;
    PropertyRowList properties_;
    CapsuleBadge* clusterMode_;
    PropertyRowList settings_;
    PropertyRow* created_;
    PropertyRowList encryption_;
    QWidget* membersSection_;
    QVBoxLayout* membersHost_ = nullptr;
    QWidget* membersList_ = nullptr;
    QWidget* shardsSection_;
    QVBoxLayout* shardsHost_ = nullptr;
    QWidget* shardsList_ = nullptr;
};

}  // namespace pelko
