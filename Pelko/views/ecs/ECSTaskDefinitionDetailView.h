#pragma once
// The inspector of the ECS task definition screen: the revision's family:revision and status,
// "Deregister" after the "Deregister Task Definition" confirmation, its properties with a copy
// button for the ARN, its IAM roles and its container definitions (shown only when it has any).

#include "Pelko/models/ecs/ECSTaskDefinition.h"
#include "Pelko/views/ecs/ECSInspectorText.h"
#include "Pelko/views/frame/ResourceInspector.h"
#include "Pelko/views/frame/PropertyRowList.h"

#include <optional>

namespace pelko {

class ECSTaskDefinitionViewModel;

class ECSTaskDefinitionDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit ECSTaskDefinitionDetailView(ECSTaskDefinitionViewModel* viewModel, QWidget* parent = nullptr);

    void setTaskDefinition(const ECSTaskDefinition& definition);
    const std::optional<ECSTaskDefinition>& taskDefinition() const { return definition_; }
    QPushButton* deregisterButton() const { return deregister_; }
    // The "Container Definitions" section with its divider (hidden when there are none).
    QWidget* containerSection() const { return containerSection_; }

    // What "Deregister" does.
    void confirmDeregister();

private:
    ECSTaskDefinitionViewModel* vm_;
    std::optional<ECSTaskDefinition> definition_;
    QPushButton* deregister_;
    PropertyRowList properties_;
    PropertyRowList roles_;
    QWidget* containerSection_;
    QVBoxLayout* containerHost_;
    QWidget* containers_ = nullptr;
};

}  // namespace pelko
