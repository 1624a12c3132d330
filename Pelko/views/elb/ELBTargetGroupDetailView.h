#pragma once
// The inspector of the target-group screen: the group's name, "Delete" after the "Delete Target
// Group" confirmation, its properties with a copy button for the ARN, and its health-check settings.
// Every action goes through the list's ELBTargetGroupViewModel, which reloads the list afterwards.

#include "Pelko/models/elb/ELBTargetGroup.h"
#include "Pelko/views/frame/DeleteOnlyInspector.h"

#include <optional>

namespace pelko {

class ELBTargetGroupViewModel;

class ELBTargetGroupDetailView : public DeleteOnlyInspector {
    Q_OBJECT
public:
    static constexpr const char* kDeleteMessage =
        "Are you sure you want to delete this target group? This action cannot be undone.";

    explicit ELBTargetGroupDetailView(ELBTargetGroupViewModel* viewModel, QWidget* parent = nullptr);

    void setTargetGroup(const ELBTargetGroup& group);
    const std::optional<ELBTargetGroup>& targetGroup() const { return group_; }

    void confirmDelete() override;

private:
    ELBTargetGroupViewModel* vm_;
    std::optional<ELBTargetGroup> group_;
};

}  // namespace pelko
