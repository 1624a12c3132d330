#pragma once
// The inspector of the ECS services screen: the service's name and status, "Update Desired Count"
// (which the screen answers with its sheet) and "Delete" after the "Delete Service" confirmation,
// its properties with a copy button for the ARN, its task counts and its creation time.

#include "Pelko/models/ecs/ECSServiceResource.h"
#include "Pelko/views/ecs/ECSInspectorText.h"
#include "Pelko/views/frame/ResourceInspector.h"
#include "Pelko/views/frame/PropertyRowList.h"

#include <optional>

namespace pelko {

class ECSServiceViewModel;

class ECSServiceDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit ECSServiceDetailView(ECSServiceViewModel* viewModel, QWidget* parent = nullptr);

    void setService(const ECSServiceResource& service);
    const std::optional<ECSServiceResource>& service() const { return service_; }
    QPushButton* updateDesiredCountButton() const { return update_; }

    // What "Delete" does.
    void confirmDelete();

signals:
    // "Update Desired Count" was pressed for the shown service.
    void updateDesiredCountRequested(const ECSServiceResource& service);

private:
    ECSServiceViewModel* vm_;
    std::optional<ECSServiceResource> service_;
    QPushButton* update_;
    QPushButton* delete_;
    PropertyRowList properties_;
    PropertyRowList counts_;
    PropertyRowList timeline_;
};

}  // namespace pelko
