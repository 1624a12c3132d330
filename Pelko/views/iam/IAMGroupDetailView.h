#pragma once
// The inspector of the IAM groups screen: the group's name, "Delete" after the "Delete Group?"
// confirmation (members removed, managed policies detached, inline policies deleted, then the
// group), and the group's properties ("Group Name", "Group ID", "ARN" with its copy button,
// "Created"). The delete goes through the screen's IAMViewModel, which drops the row and the
// selection afterwards.

#include "Pelko/models/iam/IAMGroup.h"
#include "Pelko/views/frame/PropertyRowList.h"
#include "Pelko/views/frame/ResourceInspector.h"

#include <optional>

namespace pelko {

class IAMViewModel;

class IAMGroupDetailView : public ResourceInspector {
    Q_OBJECT
public:
    explicit IAMGroupDetailView(IAMViewModel* viewModel, QWidget* parent = nullptr);

    void setGroup(const IAMGroup& group);
    const std::optional<IAMGroup>& group() const { return group_; }

    static QString deleteMessage(const IAMGroup& group);
    void confirmDelete();

private:
    IAMViewModel* vm_;
    std::optional<IAMGroup> group_;
    PropertyRowList properties_;
};

}  // namespace pelko
