#pragma once
// The inspector of the cache cluster screen: the cluster's id and status, "Delete" after the
// "Delete Cluster" confirmation, its properties with a copy button for the ARN, its encryption and
// snapshot retention and, when it has one, its endpoint to copy as "host:port". The deletion goes
// through the list's view model, which reloads the list afterwards.

#include "Pelko/models/elasticache/ElastiCacheCluster.h"
#include "Pelko/views/elasticache/ElastiCacheInspectorText.h"
#include "Pelko/views/frame/ResourceInspector.h"
#include "Pelko/views/frame/PropertyRowList.h"

#include <optional>

namespace pelko {

class ElastiCacheClusterViewModel;

class ElastiCacheClusterDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit ElastiCacheClusterDetailView(ElastiCacheClusterViewModel* viewModel, QWidget* parent = nullptr);

    void setCluster(const ElastiCacheCluster& cluster);
    const std::optional<ElastiCacheCluster>& cluster() const { return cluster_; }

    // What "Delete" does.
    void confirmDelete();

    QWidget* endpointSection() const { return endpointSection_; }

private:
    ElastiCacheClusterViewModel* vm_;
    std::optional<ElastiCacheCluster> cluster_;
    PropertyRowList properties_;
    PropertyRowList encryption_;
    PropertyRowList snapshot_;
    QWidget* endpointSection_;
    PropertyRow* address_;
};

}  // namespace pelko
