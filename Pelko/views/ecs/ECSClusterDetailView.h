#pragma once
// The inspector of the ECS cluster screen: the cluster's name and status, "Delete" after the
// "Delete Cluster" confirmation, its properties with a copy button for the ARN, its counts and its
// configuration. The deletion goes through the list's view model, which reloads the list afterwards.

#include "Pelko/models/ecs/ECSCluster.h"
#include "Pelko/views/ecs/ECSInspectorText.h"
#include "Pelko/views/frame/ResourceInspector.h"
#include "Pelko/views/frame/PropertyRowList.h"

#include <optional>

namespace pelko {

class ECSClusterViewModel;

class ECSClusterDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit ECSClusterDetailView(ECSClusterViewModel* viewModel, QWidget* parent = nullptr);

    void setCluster(const ECSCluster& cluster);
    const std::optional<ECSCluster>& cluster() const { return cluster_; }

    // What "Delete" does.
    void confirmDelete();

private:
    ECSClusterViewModel* vm_;
    std::optional<ECSCluster> cluster_;
    QPushButton* delete_;
    PropertyRowList properties_;
    PropertyRowList counts_;
    PropertyRowList configuration_;
};

}  // namespace pelko
